#include "settings_dialog/settings_dialog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "common/number_reading.h"
#include "common/unicode_text.h"
#include "forms/twips.h"
#include "common/program_names.h"

namespace quorvel {
namespace {

constexpr int kOptionCount = 3;

int16_t ToInt16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

SettingsDialog::SettingsDialog(DialogView& view, DialogPlatform& platform, SettingsPlatform& store,
                               BgmSettings& settings, ScreenPoint16& cursorAnchor, int32_t& lastApiResult,
                               std::string webPage)
    : view_(view),
      platform_(platform),
      store_(store),
      settings_(settings),
      cursorAnchor_(cursorAnchor),
      lastApiResult_(lastApiResult),
      webPage_(std::move(webPage)) {}

int16_t SettingsDialog::RepeatTrackOf(const std::string& text) {
  const std::optional<double> number = ReadTypedNumber(text);
  if (!number) return 0;
  const std::optional<int32_t> whole = RoundToInt32(*number);
  if (!whole || *whole < INT16_MIN || *whole > INT16_MAX) return 0;
  return static_cast<int16_t>(*whole);
}

void SettingsDialog::Load() {
  // Across the middle, a third of the way down; whole twips, the remainder dropped.
  view_.MoveWindowTwips((view_.ScreenWidthTwips() - view_.WindowWidthTwips()) / 2,
                        (view_.ScreenHeightTwips() - view_.WindowHeightTwips()) / 3);
  view_.InitializeButtons();
  ShowMode(settings_.BgmMode);
  view_.SetRepeatText(NumberHashFormat(settings_.BgmRepeatTrack));
  for (int entry = 0; entry < kRepeatEntries; ++entry) view_.AddRepeatEntry(NumberHashFormat(entry));
  view_.SetFileLabel(settings_.BgmFile);

  int32_t x = 0, y = 0;
  lastApiResult_ = platform_.CursorPosition(x, y);
  cursorAnchor_ = lastApiResult_ ? ScreenPoint16{ToInt16(x), ToInt16(y)} : ScreenPoint16{};
  AnimateOpen();
  platform_.SetScreenPointer(ScreenPointer::Default);
}

// Off: the file button and the repeat box, every marker; then on: what `mode` asks for. A
// mode outside 0 to 2 (from the settings file) shows no marker and enables nothing.
void SettingsDialog::ShowMode(int16_t mode) {
  view_.SetFileButtonEnabled(false);
  view_.SetRepeatBoxEnabled(false);
  for (int i = 0; i < kOptionCount; ++i) view_.SetMarker(i, false);
  if (mode >= 0 && mode < kOptionCount) view_.SetMarker(mode, true);
  if (mode == 1) view_.SetRepeatBoxEnabled(true);
  if (mode == 2) view_.SetFileButtonEnabled(true);
}

void SettingsDialog::OptionMouseDown(int index) {
  if (index < 0 || index >= kOptionCount) return;
  settings_.BgmMode = static_cast<int16_t>(index);
  ShowMode(settings_.BgmMode);
}

void SettingsDialog::FileButtonClick() {
  const FileChoice choice = platform_.ChooseMusicFile();
  lastApiResult_ = choice.result;
  if (choice.pathTooLong) {
    // The user did pick a file: say why it was not taken. The earlier one stays.
    platform_.ShowMessage(kPathTooLongText, kProgramTitle);
    return;
  }
  if (choice.result <= 0) return;  // cancelled, or the dialog could not open
  const std::optional<std::string> stored = StorablePath(choice.path);
  if (!stored) {
    platform_.ShowMessage(kUnusableFileText, kProgramTitle);
    return;
  }
  if (stored->size() > kMaxMusicPathBytes) {
    platform_.ShowMessage(kPathTooLongText, kProgramTitle);
    return;
  }
  settings_.BgmFile = *stored;
  view_.SetFileLabel(settings_.BgmFile);
}

std::optional<std::string> SettingsDialog::StorablePath(const std::string& path) {
  if (std::optional<std::string> stored = ShiftJisFromUtf8(path)) return stored;
  // A name Shift-JIS cannot hold (é, 김, emoji) is kept by its short name, which the
  // volume makes of characters it can; the music is played from that path as well.
  const std::string shortPath = platform_.ShortPath(path);
  if (shortPath.empty()) return std::nullopt;
  return ShiftJisFromUtf8(shortPath);
}

void SettingsDialog::SaveClick() {
  if (!WriteSettings()) {
    // Not written: say so, and stay, with every choice as it was, for another try.
    platform_.ShowMessage(kSaveFailedText, kProgramTitle);
    return;
  }
  view_.Close();
}

bool SettingsDialog::WriteSettings() {
  const std::string file = SettingsFilePath(platform_.ApplicationFolder());
  const char* const keys[] = {kKeyBgmMode, kKeyBgmRepeatTrack, kKeyBgmFile};
  // What the file held, to put back if a later write fails: a half-written save would
  // tell the next run something the user never confirmed. A key that was missing must
  // be missing again, not present and empty.
  std::array<std::optional<std::string>, 3> before;
  for (std::size_t i = 0; i < before.size(); ++i)
    before[i] = ReadIniKey(store_, kSettingsSection, keys[i], file);

  std::size_t written = 0;
  const auto write = [&](const std::string& value) {
    if (!WriteIniString(store_, kSettingsSection, keys[written], value, file)) return false;
    ++written;
    return true;
  };
  bool saved = write(NumberWithSignPlace(settings_.BgmMode));
  if (saved) {
    settings_.BgmRepeatTrack = RepeatTrackOf(view_.RepeatText());
    saved = write(NumberWithSignPlace(settings_.BgmRepeatTrack)) && write(settings_.BgmFile);
  }
  if (!saved) {
    for (std::size_t i = 0; i < written; ++i)
      RestoreIniKey(store_, kSettingsSection, keys[i], before[i], file);
  }
  return saved;
}

void SettingsDialog::CancelClick() { view_.Close(); }

void SettingsDialog::OtherWorksClick() {
  platform_.SetScreenPointer(ScreenPointer::Hourglass);
  platform_.OpenWebPage(webPage_);
  platform_.SetScreenPointer(ScreenPointer::Default);
}

void SettingsDialog::Resize() {
  PaintGradient(GradientSurface::Form);
  PaintGradient(GradientSurface::Panel);
}

void SettingsDialog::PaintGradient(GradientSurface surface) {
  const int height = view_.SurfaceHeight(surface);
  const int width = view_.SurfaceWidth(surface);
  // Half a sine from the top edge to the bottom one: dark at both, light in the middle.
  const double k = height / kGradientPeriodDivisor;
  for (int y = 0; y <= height; ++y) {
    const int s = forms::RoundHalfEven(std::fabs(std::sin(y / k) * kGradientAmplitude));
    const auto value = static_cast<uint8_t>(std::clamp(s, 0, kGradientAmplitude));
    const auto lifted = static_cast<uint8_t>(value + 30);
    if (surface == GradientSurface::Form) {
      view_.DrawLine(surface, y, width, value, value, lifted);
    } else {
      view_.DrawLine(surface, y, width, lifted, lifted, lifted);
    }
  }
}

void SettingsDialog::Unload() { AnimateClose(); }

ScreenRect SettingsDialog::AnchorRect() const {
  return ScreenRect{cursorAnchor_.x, cursorAnchor_.y, cursorAnchor_.x, cursorAnchor_.y};
}

void SettingsDialog::AnimateOpen() { platform_.AnimateCaption(AnchorRect(), platform_.WindowRectangle()); }

void SettingsDialog::AnimateClose() { platform_.AnimateCaption(platform_.WindowRectangle(), AnchorRect()); }

}  // namespace quorvel
