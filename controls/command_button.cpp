#include "controls/command_button.h"

#include <optional>

namespace quorvel::controls {
namespace {

constexpr int kLastSystemColour = 0x18;

// The stored properties' defaults. "FirstRun", "FontColour" and "Visible" are stored as
// texts and compare with the numbers by value.
const PropertyValue kEnabledDefault = true;
const PropertyValue kCaptionDefault = std::string(kDefaultCaption);
const PropertyValue kFirstRunDefault = std::string("1");
const PropertyValue kFontColourDefault = std::string("0");
const PropertyValue kVisibleDefault = std::string("1");

// A stored colour as the caption takes it. A colour number is stored as the signed 32-bit
// number of its bits, so a system colour (0x800000nn) is negative; earlier saves stored it
// unsigned, 2147483648 + n. Both read back.
std::optional<uint32_t> StoredColourNumber(const PropertyValue& stored) {
  const auto number = AsWholeNumber(stored);
  if (!number || *number < INT32_MIN || *number > int64_t{UINT32_MAX}) return std::nullopt;
  const auto colour = static_cast<uint32_t>(*number);
  if (!IsColourNumber(colour)) return std::nullopt;
  return colour;
}

}  // namespace

bool IsColourNumber(uint32_t colour) {
  if (colour <= 0xFFFFFFu) return true;
  return IsSystemColour(colour) && SystemColourIndex(colour) <= kLastSystemColour;
}

void CommandButton::Initialize() {
  buttonState_ = 1;
  platform_.StartMouseTimer(kMouseTimerMs);
}

// ---- Properties ----------------------------------------------------------------------

void CommandButton::SetCaption(const std::string& caption) {
  caption_.text = caption;
  platform_.CaptionChanged();
  platform_.ReportChange("Caption");
}

void CommandButton::SetFont(const forms::FontDescription& font) {
  caption_.font = font;
  platform_.CaptionChanged();
  platform_.ReportChange("Font");
}

uint32_t CommandButton::ReadFontColour() {
  const uint32_t colour = caption_.colour;
  RefreshNormal();
  return colour;
}

void CommandButton::SetFontColour(uint32_t colour) {
  if (!IsColourNumber(colour)) {
    // The caption cannot take it: repaint, and report nothing.
    RefreshNormal();
    return;
  }
  caption_.colour = colour;
  platform_.CaptionChanged();
  RefreshNormal();
  platform_.ReportChange("FontColour");
}

bool CommandButton::ReadEnabled() {
  if (firstRun_ == 0) {
    // A control that its container never loaded turns itself on at the first reading.
    RefreshNormal();
    firstRun_ = 1;
    enabled_ = true;
  }
  const bool result = enabled_;
  ApplyEnabled();
  return result;
}

void CommandButton::SetEnabled(bool enabled) {
  enabled_ = enabled;
  platform_.ReportChange("Enabled");
  ApplyEnabled();
}

uint8_t CommandButton::ReadBackgroundStyle() {
  if (!opaque_) return 0;
  RefreshNormal();
  return 255;
}

void CommandButton::SetBackgroundStyle(uint8_t style) {
  opaque_ = style != 0;
  platform_.BackgroundChanged();
  if (opaque_) RefreshNormal();
  platform_.ReportChange("Visible");
}

// ---- Stored properties ----------------------------------------------------------------

void CommandButton::ReadProperties(PropertyBag& bag, const forms::FontDescription& ambientFont) {
  // A value that does not convert to its field's type leaves the field as it was.
  if (const auto enabled = AsBoolean(ReadProperty(bag, "Enabled", kEnabledDefault))) enabled_ = *enabled;
  if (const auto caption = AsText(ReadProperty(bag, "Caption", kCaptionDefault))) caption_.text = *caption;
  if (const auto font = AsFont(ReadProperty(bag, "Font", ambientFont))) caption_.font = *font;
  if (const auto firstRun = AsWholeNumber(ReadProperty(bag, "FirstRun", kFirstRunDefault));
      firstRun && *firstRun >= 0 && *firstRun <= 255) {
    firstRun_ = static_cast<uint8_t>(*firstRun);
  }
  if (const auto colour = StoredColourNumber(ReadProperty(bag, "FontColour", kFontColourDefault))) {
    caption_.colour = *colour;
  }
  if (const auto style = AsWholeNumber(ReadProperty(bag, "Visible", kVisibleDefault));
      style && (*style == 0 || *style == 1)) {
    opaque_ = *style == 1;
  }
  platform_.CaptionChanged();
  platform_.BackgroundChanged();
  RefreshNormal();
}

void CommandButton::WriteProperties(PropertyBag& bag, const forms::FontDescription& ambientFont) {
  WriteProperty(bag, "Enabled", enabled_, kEnabledDefault);
  WriteProperty(bag, "Caption", caption_.text, kCaptionDefault);
  WriteProperty(bag, "FirstRun", int64_t{firstRun_}, kFirstRunDefault);
  WriteProperty(bag, "Font", caption_.font, ambientFont);
  WriteProperty(bag, "FontColour", int64_t{static_cast<int32_t>(caption_.colour)}, kFontColourDefault);
  WriteProperty(bag, "Visible", int64_t{opaque_ ? 1 : 0}, kVisibleDefault);
  RefreshNormal();
}

// ---- Events ----------------------------------------------------------------------------

void CommandButton::MouseMove() {
  if (!enabled_) return;
  if (buttonState_ == 1) {
    buttonState_ = 2;
    Draw(SkinPicture::HighLight);
  }
  if (buttonState_ == 3 && !mouseHeld_) {
    buttonState_ = 4;
    Draw(SkinPicture::HighLightSelect);
  }
}

void CommandButton::MouseDown(int button) {
  if (!enabled_) return;
  pressesSeen_ |= button;
  if (button != 1) return;
  mouseHeld_ = true;
  Draw(SkinPicture::Pressed);
}

void CommandButton::MouseUp(int button, bool pointerOver) {
  const bool pressSeen = (pressesSeen_ & button) != 0;
  pressesSeen_ &= ~button;
  if (!enabled_) return;
  if (button == 1) mouseHeld_ = false;
  if (!pressSeen || !pointerOver) {
    // A press that began elsewhere (a double-click that closed a window above us, a press
    // on the form) or a drag off the button: no Click, whatever the last tick saw.
    ReleaseWithoutClick(pressSeen && button == 1 && lastPicture_ == SkinPicture::Pressed, pointerOver);
    return;
  }
  if (button == 1) {
    if (buttonState_ == 2) {
      Draw(SkinPicture::Normal);
    } else if (buttonState_ == 4) {
      Draw(SkinPicture::HighLightSelect);
    }
  }
  if (buttonState_ != 3) platform_.RaiseClick();
}

void CommandButton::GotFocus() {
  if (!enabled_) return;
  if (buttonState_ != 2) {
    buttonState_ = 3;
    Draw(SkinPicture::Selected);
  } else {
    buttonState_ = 4;
    Draw(SkinPicture::Pressed);
  }
}

void CommandButton::LostFocus() {
  if (!enabled_ || buttonState_ == 1) return;
  buttonState_ = 1;
  Draw(SkinPicture::Normal);
}

void CommandButton::TimerTick() {
  if (!platform_.PointerOverControl()) CheckLeave();
}

void CommandButton::Resize() { ApplyEnabled(); }

// ---- Operations ------------------------------------------------------------------------

void CommandButton::CheckLeave() {
  if (!enabled_) return;
  if (buttonState_ == 2) {
    buttonState_ = 1;
    Draw(SkinPicture::Normal);
  } else if (buttonState_ == 4) {
    buttonState_ = 3;
    Draw(SkinPicture::Selected);
  }
}

// The release tells where the pointer is: over the button it lights as a move would, off
// it the hover goes as a tick outside would. The Pressed look of a left press must not
// outlast its release, so a state the pointer did not change shows its own look again.
void CommandButton::ReleaseWithoutClick(bool pressedLookShown, bool pointerOver) {
  const uint8_t before = buttonState_;
  if (pointerOver) {
    MouseMove();
  } else {
    CheckLeave();
  }
  if (pressedLookShown && buttonState_ == before) Draw(LookOfState());
}

SkinPicture CommandButton::LookOfState() const {
  switch (buttonState_) {
    case 2: return SkinPicture::HighLight;
    case 3: return SkinPicture::Selected;
    case 4: return SkinPicture::HighLightSelect;
    default: return SkinPicture::Normal;
  }
}

void CommandButton::ApplyEnabled() {
  caption_.enabled = enabled_;
  Draw(enabled_ ? SkinPicture::Normal : SkinPicture::Disable);
  platform_.CaptionChanged();
}

void CommandButton::RefreshNormal() {
  if (!enabled_) return;
  caption_.enabled = true;
  if (firstRun_ == 0) caption_.colour = 0;
  platform_.CaptionChanged();
  Draw(SkinPicture::Normal);
}

}  // namespace quorvel::controls
