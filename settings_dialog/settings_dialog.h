// The settings dialog Kesmo_P ("<Quorvel>"): the user picks the background music of a
// saver run (none, a music CD with a track to repeat, or an MP3/WAV file), "設定" writes it
// to Quorvel.ini, "ｷｬﾝｾﾙ" and the close box leave the file alone, "その他の作品" opens the
// maker's web page. Its rules live here; DialogView is its form and DialogPlatform
// everything outside it, so the Win32 form (settings_dialog/win32/) stays a thin adapter.
//
//   Load        centre the window across and a third down; Initialize the four buttons in
//               walk order; markers, the repeat box and the file button by BgmMode; the
//               repeat text and its 31 entries; the file name; the cursor anchor; the
//               opening animation; the default pointer. A failing step is skipped.
//   Options     a press of any mouse button on a marker or its label picks its mode.
//   Cmd_BGM     the file-open dialog; a chosen file becomes BgmFile at once. A path too
//               long for the dialog's buffer says so and keeps the earlier file.
//   Cmd_Set     writes "BGM区分", "BGMﾘﾋﾟｰﾄ", "BGMﾌｧｲﾙ" in that order, then closes. A save
//               that fails says so, writes nothing further, puts back what it had written,
//               and keeps the dialog open with the choices as they were.
//   Cmd_Can     closes without writing (the close box does the same).
//   Cmd_Etc     the web page, under the hourglass.
//   Resize      the sine gradient of the form, then of the panel, drawn once onto their
//               persistent surfaces.
//   Unload      the closing animation back to the cursor anchor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/bgm_settings.h"
#include "common/screen_rect.h"
#include "settings/settings_store.h"

namespace quorvel {

// The two surfaces that carry a gradient.
enum class GradientSurface { Form, Panel };

// The dialog's form and controls.
class DialogView {
 public:
  virtual ~DialogView() = default;
  // The screen's and the window's size, and the window's place, in twips.
  virtual int32_t ScreenWidthTwips() = 0;
  virtual int32_t ScreenHeightTwips() = 0;
  virtual int32_t WindowWidthTwips() = 0;
  virtual int32_t WindowHeightTwips() = 0;
  virtual void MoveWindowTwips(int32_t left, int32_t top) = 0;
  // Initialize on every skinned button, in the order a walk over the form's controls
  // visits them.
  virtual void InitializeButtons() = 0;
  virtual void SetFileButtonEnabled(bool enabled) = 0;  // Cmd_BGM's own Enabled
  virtual void SetRepeatBoxEnabled(bool enabled) = 0;   // BGM_Repeat
  // Img_BGM(index) takes the on or the off marker picture.
  virtual void SetMarker(int index, bool on) = 0;
  virtual std::string RepeatText() = 0;
  virtual void SetRepeatText(const std::string& text) = 0;
  virtual void AddRepeatEntry(const std::string& entry) = 0;
  virtual void SetFileLabel(const std::string& text) = 0;  // lbl_Fname
  // The client area in pixels, and one line of a gradient across it.
  virtual int SurfaceWidth(GradientSurface surface) = 0;
  virtual int SurfaceHeight(GradientSurface surface) = 0;
  virtual void DrawLine(GradientSurface surface, int y, int width, uint8_t red, uint8_t green,
                        uint8_t blue) = 0;
  // Unloads the dialog (its Unload runs).
  virtual void Close() = 0;
};

enum class ScreenPointer { Default, Hourglass };

struct FileChoice {
  int32_t result = 0;        // what the file dialog returned: 0 when cancelled or failed
  std::string path;          // the chosen file, UTF-8 (any character)
  bool pathTooLong = false;  // failed: the chosen file's path did not fit the buffer
};

// The platform outside the form.
class DialogPlatform {
 public:
  virtual ~DialogPlatform() = default;
  // The program's folder in UTF-8: the settings file's folder.
  virtual std::string ApplicationFolder() = 0;
  // GetCursorPos: the call's result (0 on failure) and the position.
  virtual int32_t CursorPosition(int32_t& x, int32_t& y) = 0;
  virtual ScreenRect WindowRectangle() = 0;  // GetWindowRect of the dialog
  // DrawAnimatedRects with IDANI_CAPTION from one rectangle to the other.
  virtual void AnimateCaption(const ScreenRect& from, const ScreenRect& to) = 0;
  virtual void SetScreenPointer(ScreenPointer pointer) = 0;
  // The system's file-open dialog, owned by the dialog, for MP3 and WAV files.
  virtual FileChoice ChooseMusicFile() = 0;
  // The file's short (8.3) path, UTF-8; "" when the volume keeps no short names.
  virtual std::string ShortPath(const std::string& path) = 0;
  // ShellExecuteA "open" on the address, owned by the dialog; the result is ignored.
  virtual void OpenWebPage(const std::string& address) = 0;
  // A message box with an OK button, owned by the dialog; Shift-JIS texts.
  virtual void ShowMessage(const char* text, const char* caption) = 0;
};

// Our message when a save could not be written (Shift-JIS bytes); it is shown with the
// program's caption. The dialog's title is the instance mark kSettingsDialogTitle.
extern const char kSaveFailedText[];
// Our message when the chosen file's path is longer than the file dialog's buffer.
extern const char kPathTooLongText[];
// Our message when the chosen file's path has a character Quorvel.ini cannot hold and no
// short path stands in for it.
extern const char kUnusableFileText[];
// The longest path Quorvel.ini keeps for the music file, in Shift-JIS bytes: the file
// dialog's buffer of 255 with its closing NUL.
constexpr std::size_t kMaxMusicPathBytes = 254;
constexpr int kRepeatEntries = 31;  // 0 (shown empty) to 30
constexpr int kGradientAmplitude = 220;
constexpr double kGradientPeriodDivisor = 3.142;

class SettingsDialog {
 public:
  // The shared values are the process's own, passed in: the settings, the cursor anchor
  // and the last platform result. `store` reads and writes Quorvel.ini.
  SettingsDialog(DialogView& view, DialogPlatform& platform, SettingsPlatform& store, BgmSettings& settings,
                 ScreenPoint16& cursorAnchor, int32_t& lastApiResult, std::string webPage);

  void Load();
  void OptionMouseDown(int index);  // Img_BGM(index) or lbl_BGM(index), any button
  void FileButtonClick();           // Cmd_BGM
  void SaveClick();                 // Cmd_Set
  void CancelClick();               // Cmd_Can
  void OtherWorksClick();           // Cmd_Etc
  void Resize();                    // paints the gradients
  void Unload();                    // the closing animation

  // The repeat box's text as the saved track: a number rounded to the nearest whole one
  // (a half to the even one) within 16 bits; anything else, out-of-range numbers too, is 0.
  static int16_t RepeatTrackOf(const std::string& text);

 private:
  void ShowMode(int16_t mode);
  void AnimateOpen();
  void AnimateClose();
  ScreenRect AnchorRect() const;
  bool WriteSettings();
  // The chosen file's path (UTF-8) as Quorvel.ini keeps it, in Shift-JIS, or nothing
  // when no form of it can be kept there.
  std::optional<std::string> StorablePath(const std::string& path);
  void PaintGradient(GradientSurface surface);

  DialogView& view_;
  DialogPlatform& platform_;
  SettingsPlatform& store_;
  BgmSettings& settings_;
  ScreenPoint16& cursorAnchor_;
  int32_t& lastApiResult_;
  std::string webPage_;
};

}  // namespace quorvel
