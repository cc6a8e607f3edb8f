// The skinned push button's behaviour: its fields, its state machine, its properties
// and its stored properties, apart from any window. The Win32 control
// (controls/win32/command.h) feeds it mouse, focus, timer and size events and carries
// out what it asks through CommandPlatform; DrawSkin (skin_painting.h) does the painting.
//
// States: 0 not yet initialised, 1 normal, 2 hovered, 3 focused, 4 focused and hovered.
//
//               move          left press  left release      other release  got focus    lost focus  tick, outside
//   0           -             Pressed     Click             Click          3 Selected   1 Normal    (no timer)
//   1           2 HighLight   Pressed     Click             Click          3 Selected   -           -
//   2           -             Pressed     Normal, Click     Click          4 Pressed    1 Normal    1 Normal
//   3           4 HighLightSelect         no Click          no Click       3 Selected   1 Normal    -
//               (not while held)
//   4           -             Pressed     HighLightSelect,  Click          3 Selected   1 Normal    3 Selected
//                                         Click
//
// The release columns hold for the release of a press that this button saw, with the
// pointer over the button at the release, as a system button clicks. Any other release (a
// press elsewhere, or a drag off the button while held) raises no Click: it only tells
// where the pointer is, so the hover look follows (over: as a move; off: as a tick
// outside), and a Pressed look left by the press gives way to the state's own look.
//
// While Enabled is off, mouse and focus events and the leaving of the pointer change
// nothing and no Click is raised. Apart from a release, the pointer's leaving is seen only
// by the 100 ms timer that Initialize starts. Keys never press the button.
#pragma once

#include <cstdint>
#include <string>

#include "controls/property_bag.h"
#include "controls/skin_painting.h"
#include "forms/font_description.h"

namespace quorvel::controls {

// The default caption serves reading and writing alike, so that a caption survives a save
// followed by a load: the caption element's own initial text.
constexpr char kDefaultCaption[] = "Command";
constexpr unsigned kMouseTimerMs = 100;

// The caption element (LblMsg) as the behaviour keeps it; the platform draws it over the
// canvas, centred and wrapped, cut at its 195-twip height.
struct CaptionElement {
  std::string text = kDefaultCaption;
  uint32_t colour = 0;  // 0x00BBGGRR, or a system colour 0x800000nn
  forms::FontDescription font = forms::JapaneseUiFont();
  bool enabled = true;  // false: drawn in the platform's disabled style
};

// True for a colour number a caption can take: 0x00BBGGRR, or one of the system colours
// 0x80000000 to 0x80000018.
bool IsColourNumber(uint32_t colour);
// True for a system colour's number (0x800000nn), whose low byte is the system's index.
constexpr bool IsSystemColour(uint32_t colour) { return (colour & 0xFFFFFF00u) == 0x80000000u; }
constexpr int SystemColourIndex(uint32_t colour) { return static_cast<int>(colour & 0xFFu); }

class CommandPlatform : public SkinSurface {
 public:
  // Starts the pointer timer (TmrMouse) with the given interval.
  virtual void StartMouseTimer(unsigned intervalMs) = 0;
  // Whether the window under the pointer is the control's own window.
  virtual bool PointerOverControl() = 0;
  // The caption element changed: the platform draws it again, nothing else.
  virtual void CaptionChanged() = 0;
  // Opaque (the control's painting shows) or transparent (the container shows through).
  virtual void BackgroundChanged() = 0;
  virtual void RaiseClick() = 0;
  // Tells the container that a property changed, under its key.
  virtual void ReportChange(const char* key) = 0;
};

class CommandButton {
 public:
  explicit CommandButton(CommandPlatform& platform) : platform_(platform) {}
  CommandButton(const CommandButton&) = delete;
  CommandButton& operator=(const CommandButton&) = delete;

  // Members for the container.
  void Initialize();
  const std::string& Caption() const { return caption_.text; }
  void SetCaption(const std::string& caption);
  const forms::FontDescription& Font() const { return caption_.font; }
  void SetFont(const forms::FontDescription& font);
  // Reading FontColour repaints with Normal, as reading Enabled and the background style do.
  uint32_t ReadFontColour();
  void SetFontColour(uint32_t colour);
  // Reading turns a control that was never loaded on, and repaints.
  bool ReadEnabled();
  void SetEnabled(bool enabled);
  // The Visible property, which is the background's style: 255 opaque (reading it then
  // repaints), 0 transparent; any value but 0 sets it opaque.
  uint8_t ReadBackgroundStyle();
  void SetBackgroundStyle(uint8_t style);

  // Repaints the whole control with `picture`, as for the given state (skin_painting.h).
  void DrawSkin(SkinPicture picture, uint8_t state) {
    controls::DrawSkin(picture, state, highlightFace_, platform_);
  }

  // The stored properties; both end with RefreshNormal.
  void ReadProperties(PropertyBag& bag, const forms::FontDescription& ambientFont);
  void WriteProperties(PropertyBag& bag, const forms::FontDescription& ambientFont);

  // Events. Buttons are 1 left, 2 right, 4 middle. A release says whether the pointer
  // was over the button where it was released.
  void MouseMove();
  void MouseDown(int button);
  void MouseUp(int button, bool pointerOver);
  void GotFocus();
  void LostFocus();
  void TimerTick();
  void Resize();

  // The fields, as they are, for painting and for tests.
  uint8_t ButtonState() const { return buttonState_; }
  bool MouseHeld() const { return mouseHeld_; }
  bool EnabledField() const { return enabled_; }
  uint8_t FirstRun() const { return firstRun_; }
  bool HighlightFace() const { return highlightFace_; }
  bool Opaque() const { return opaque_; }
  const CaptionElement& CaptionElementState() const { return caption_; }

 private:
  void CheckLeave();
  void ReleaseWithoutClick(bool pressedLookShown, bool pointerOver);
  SkinPicture LookOfState() const;
  void ApplyEnabled();
  void RefreshNormal();
  void Draw(SkinPicture picture) {
    lastPicture_ = picture;
    DrawSkin(picture, buttonState_);
  }

  CommandPlatform& platform_;
  uint8_t buttonState_ = 0;
  bool mouseHeld_ = false;
  int pressesSeen_ = 0;  // the buttons (1, 2, 4) pressed on this button and not yet released
  SkinPicture lastPicture_ = SkinPicture::Normal;
  bool enabled_ = false;
  uint8_t firstRun_ = 0;
  bool highlightFace_ = false;
  bool opaque_ = true;
  CaptionElement caption_;
};

}  // namespace quorvel::controls
