// Kesmo_P, the settings dialog's form: the controls in the order the form holds them (also
// the walk and paint order), each at its twips position, with the dialog's rules
// (settings_dialog.h) behind it. The form is the rules' view and platform: it shows what
// they decide and carries out their platform calls, and decides nothing itself.
#pragma once

#include <string>

#include "common/bgm_settings.h"
#include "controls/win32/command.h"
#include "forms/win32/combo_box.h"
#include "forms/win32/control_array.h"
#include "forms/win32/form.h"
#include "forms/win32/image.h"
#include "forms/win32/label.h"
#include "forms/win32/picture.h"
#include "forms/win32/picture_box.h"
#include "forms/win32/shape.h"
#include "settings/settings_store.h"
#include "settings_dialog/settings_dialog.h"

namespace quorvel {

class SettingsForm final : public forms::FormEvents, private DialogView, private DialogPlatform {
 public:
  SettingsForm(SettingsPlatform& store, BgmSettings& settings, ScreenPoint16& cursorAnchor,
               int32_t& lastApiResult);

  // Shows the dialog and returns once it has closed, saved or cancelled.
  void ShowModal() { form_.ShowModal(); }

  // For tests that look at the dialog in their own process.
  forms::Form& DialogForm() { return form_; }
  forms::PictureBox& Panel() { return Pic_C_0; }

 private:
  // Form events.
  void OnLoad() override { dialog_.Load(); }
  void OnResize() override;
  void OnUnload() override { dialog_.Unload(); }

  // DialogView.
  int32_t ScreenWidthTwips() override;
  int32_t ScreenHeightTwips() override;
  int32_t WindowWidthTwips() override;
  int32_t WindowHeightTwips() override;
  void MoveWindowTwips(int32_t left, int32_t top) override;
  void InitializeButtons() override;
  void SetFileButtonEnabled(bool enabled) override { Cmd_BGM.SetEnabled(enabled); }
  void SetRepeatBoxEnabled(bool enabled) override { BGM_Repeat.SetEnabled(enabled); }
  void SetMarker(int index, bool on) override;
  std::string RepeatText() override { return BGM_Repeat.Text(); }
  void SetRepeatText(const std::string& text) override { BGM_Repeat.SetText(text); }
  void AddRepeatEntry(const std::string& entry) override { BGM_Repeat.AddItem(entry); }
  void SetFileLabel(const std::string& text) override { lbl_Fname.SetCaption(text); }
  int SurfaceWidth(GradientSurface surface) override;
  int SurfaceHeight(GradientSurface surface) override;
  void DrawLine(GradientSurface surface, int y, int width, uint8_t red, uint8_t green, uint8_t blue) override;
  void Close() override { form_.Unload(); }

  // DialogPlatform.
  std::string ApplicationFolder() override;
  int32_t CursorPosition(int32_t& x, int32_t& y) override;
  ScreenRect WindowRectangle() override;
  void AnimateCaption(const ScreenRect& from, const ScreenRect& to) override;
  void SetScreenPointer(ScreenPointer pointer) override;
  FileChoice ChooseMusicFile() override;
  void OpenWebPage(const std::string& address) override;
  std::string ShortPath(const std::string& path) override;
  void ShowMessage(const char* text, const char* caption) override;

  void PlaceControls();
  void LoadButtons();
  forms::Canvas* SurfaceCanvas(GradientSurface surface) const;

  forms::Form form_;
  controls::Command Cmd_Can;
  controls::Command Cmd_Set;
  forms::PictureBox Pic_C_0;
  controls::Command Cmd_BGM;
  forms::ComboBox BGM_Repeat;
  forms::Shape Shape3_3;
  forms::Label lbl_15;
  forms::Image Img_BGM_0;
  forms::Label lbl_14;
  forms::Label lbl_BGM_1;
  forms::Label lbl_BGM_2;
  forms::Image Img_BGM_1;
  forms::Label lbl_BGM_0;
  forms::Image Img_BGM_2;
  forms::Label lbl_Fname;
  controls::Command Cmd_Etc;
  forms::Image Img_Ra_0;
  forms::Image Img_Ra_1;
  forms::ControlArray<forms::Image> Img_BGM{&Img_BGM_0, &Img_BGM_1, &Img_BGM_2};
  forms::ControlArray<forms::Label> lbl_BGM{&lbl_BGM_0, &lbl_BGM_1, &lbl_BGM_2};
  forms::ControlArray<forms::Image> Img_Ra{&Img_Ra_0, &Img_Ra_1};
  forms::Picture markerOff_;
  forms::Picture markerOn_;
  SettingsDialog dialog_;
};

}  // namespace quorvel
