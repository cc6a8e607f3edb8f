// Compiled with the Shift-JIS execution character set: the captions, the file dialog's
// texts and the face name are the bytes of code page 932, decoded by the program before
// they reach a "W" function.
#include "settings_dialog/win32/settings_form.h"

#include <windows.h>
#include <cderr.h>
#include <commdlg.h>
#include <shellapi.h>

#include <string_view>
#include <vector>

#include "common/win32/system_library.h"
#include "common/win32/wide_text.h"
#include "forms/win32/application.h"
#include "forms/win32/canvas.h"
#include "common/program_names.h"
#include "settings_dialog/win32/dialog_resources.h"

#ifndef QUORVEL_WEB_PAGE
#error "QUORVEL_WEB_PAGE names the maker's web page (a CMake cache variable)"
#endif

namespace quorvel {
namespace {

constexpr char kFileFilter[] = "BGMﾌｧｲﾙ (MP3 WAV)\0*.MP3;*.WAV\0";  // a second NUL ends it
constexpr char kFileDialogTitle[] = "ﾌｧｲﾙを開く";
constexpr int kFileBufferLength = 255;

forms::FormStyle DialogStyle() {
  forms::FormStyle style;
  style.caption = kSettingsDialogTitle;
  style.border = forms::Border::FixedSingle;
  style.controlBox = true;
  style.showInTaskbar = true;
  style.backColour = RGB(192, 192, 192);
  style.persistentCanvas = true;
  style.clientWidthTwips = 7185;
  style.clientHeightTwips = 3780;
  style.iconResource = QUORVEL_PROGRAM_ICON;
  style.font = forms::JapaneseUiFont();
  return style;
}

forms::PictureBoxStyle PanelStyle() {
  return forms::PictureBoxStyle{RGB(224, 224, 224), /*persistentCanvas=*/true, /*sunkenBorder=*/true};
}

// The dialog's stored form: the caption and font of each of its buttons. Every other
// stored property keeps its default, so the buttons load enabled, opaque, in black.
controls::MemoryPropertyBag StoredButton(const char* caption) {
  return controls::MemoryPropertyBag{{"Caption", std::string(caption)}, {"Font", forms::JapaneseUiFont()}};
}

void SetUpLabel(forms::Label& label, const char* caption, bool sized) {
  label.SetTransparent(true);
  label.SetAutoSize(sized);
  label.SetCaption(caption);
}

}  // namespace

SettingsForm::SettingsForm(SettingsPlatform& store, BgmSettings& settings, ScreenPoint16& cursorAnchor,
                           int32_t& lastApiResult)
    : form_(DialogStyle(), *this),
      Cmd_Can(form_),
      Cmd_Set(form_),
      Pic_C_0(form_, PanelStyle()),
      Cmd_BGM(Pic_C_0),
      BGM_Repeat(Pic_C_0, RGB(255, 255, 255)),
      Shape3_3(Pic_C_0),
      lbl_15(Pic_C_0),
      Img_BGM_0(Pic_C_0),
      lbl_14(Pic_C_0),
      lbl_BGM_1(Pic_C_0),
      lbl_BGM_2(Pic_C_0),
      Img_BGM_1(Pic_C_0),
      lbl_BGM_0(Pic_C_0),
      Img_BGM_2(Pic_C_0),
      lbl_Fname(Pic_C_0),
      Cmd_Etc(form_),
      Img_Ra_0(form_),
      Img_Ra_1(form_),
      markerOff_(forms::Picture::FromBitmapResource(QUORVEL_MARKER_OFF)),
      markerOn_(forms::Picture::FromBitmapResource(QUORVEL_MARKER_ON)),
      dialog_(*this, *this, store, settings, cursorAnchor, lastApiResult, QUORVEL_WEB_PAGE) {
  LoadButtons();
  PlaceControls();
  form_.SetTabOrder({&Pic_C_0, &BGM_Repeat, &Cmd_BGM, &Cmd_Set, &Cmd_Can, &Cmd_Etc});

  Img_BGM.OnMouseDown([this](std::size_t index, const forms::MouseEvent&) {
    dialog_.OptionMouseDown(static_cast<int>(index));
  });
  lbl_BGM.OnMouseDown([this](std::size_t index, const forms::MouseEvent&) {
    dialog_.OptionMouseDown(static_cast<int>(index));
  });
  Cmd_BGM.onClick = [this] { dialog_.FileButtonClick(); };
  Cmd_Set.onClick = [this] { dialog_.SaveClick(); };
  Cmd_Can.onClick = [this] { dialog_.CancelClick(); };
  Cmd_Etc.onClick = [this] { dialog_.OtherWorksClick(); };
}

void SettingsForm::LoadButtons() {
  const struct {
    controls::Command& button;
    const char* caption;
  } buttons[] = {{Cmd_Can, "ｷｬﾝｾﾙ"}, {Cmd_Set, "設定"}, {Cmd_BGM, "..."}, {Cmd_Etc, "その他の作品"}};
  for (const auto& b : buttons) {
    controls::MemoryPropertyBag stored = StoredButton(b.caption);
    b.button.Load(stored);
  }
}

void SettingsForm::PlaceControls() {
  // Left, top, width and height in twips; those in the panel are the panel's own.
  const struct {
    forms::Control& control;
    int32_t left, top, width, height;
  } places[] = {
      {Cmd_Can, 5940, 3000, 1035, 375},
      {Cmd_Set, 4800, 3000, 1095, 375},
      {Pic_C_0, 180, 240, 6795, 2535},
      {Cmd_BGM, 540, 1740, 435, 315},
      {BGM_Repeat, 1380, 780, 615, 300},
      {Shape3_3, 300, 300, 1695, 315},
      {lbl_15, 300, 360, 1665, 195},
      {Img_BGM_0, 300, 1140, 195, 195},
      {lbl_14, 2040, 840, 990, 195},
      {lbl_BGM_1, 540, 840, 645, 195},
      {lbl_BGM_2, 540, 1440, 900, 195},
      {Img_BGM_1, 300, 840, 195, 195},
      {lbl_BGM_0, 540, 1140, 345, 195},
      {Img_BGM_2, 300, 1440, 195, 195},
      {lbl_Fname, 1020, 1740, 5355, 435},
      {Cmd_Etc, 2880, 3000, 1875, 375},
      // Outside the client area, never seen: the sources of the markers' pictures.
      {Img_Ra_0, 8040, 300, 180, 180},
      {Img_Ra_1, 8040, 600, 180, 180},
  };
  for (const auto& p : places) p.control.Move(p.left, p.top, p.width, p.height);

  lbl_15.SetAlignment(forms::Alignment::Centre);
  SetUpLabel(lbl_15, "BGM", false);
  SetUpLabel(lbl_14, "曲目をﾘﾋﾟｰﾄ", true);
  SetUpLabel(lbl_BGM_1, "音楽CD", true);
  SetUpLabel(lbl_BGM_2, "MP3、WAV", true);
  SetUpLabel(lbl_BGM_0, "無し", true);
  lbl_Fname.SetBorder(forms::LabelBorder::FixedSingle);
  SetUpLabel(lbl_Fname, "", false);
  Img_Ra_0.SetPicture(&markerOff_);
  Img_Ra_1.SetPicture(&markerOn_);
}

void SettingsForm::OnResize() {
  dialog_.Resize();
  // The gradients went to the persistent surfaces; show them.
  InvalidateRect(form_.Handle(), nullptr, FALSE);
  InvalidateRect(Pic_C_0.Handle(), nullptr, FALSE);
}

// ---- DialogView ------------------------------------------------------------------------

int32_t SettingsForm::ScreenWidthTwips() {
  return form_.Scale().PixelsToTwipsX(GetSystemMetrics(SM_CXSCREEN));
}
int32_t SettingsForm::ScreenHeightTwips() {
  return form_.Scale().PixelsToTwipsY(GetSystemMetrics(SM_CYSCREEN));
}

int32_t SettingsForm::WindowWidthTwips() {
  const ScreenRect r = WindowRectangle();
  return form_.Scale().PixelsToTwipsX(r.right - r.left);
}

int32_t SettingsForm::WindowHeightTwips() {
  const ScreenRect r = WindowRectangle();
  return form_.Scale().PixelsToTwipsY(r.bottom - r.top);
}

void SettingsForm::MoveWindowTwips(int32_t left, int32_t top) {
  form_.Move(left, top, WindowWidthTwips(), WindowHeightTwips());
}

void SettingsForm::InitializeButtons() {
  for (forms::Control* control : form_.Controls()) {
    if (auto* button = dynamic_cast<controls::Command*>(control)) button->Initialize();
  }
}

void SettingsForm::SetMarker(int index, bool on) {
  Img_BGM(static_cast<std::size_t>(index)).SetPicture(Img_Ra(on ? 1 : 0).CurrentPicture());
}

// Each surface's persistent canvas has the size of its client area.
forms::Canvas* SettingsForm::SurfaceCanvas(GradientSurface surface) const {
  return surface == GradientSurface::Panel ? Pic_C_0.PersistentCanvas() : form_.PersistentCanvas();
}

int SettingsForm::SurfaceWidth(GradientSurface surface) {
  const forms::Canvas* canvas = SurfaceCanvas(surface);
  return canvas ? canvas->Width() : 0;
}

int SettingsForm::SurfaceHeight(GradientSurface surface) {
  const forms::Canvas* canvas = SurfaceCanvas(surface);
  return canvas ? canvas->Height() : 0;
}

void SettingsForm::DrawLine(GradientSurface surface, int y, int width, uint8_t red, uint8_t green,
                            uint8_t blue) {
  if (forms::Canvas* canvas = SurfaceCanvas(surface)) canvas->Line(0, y, width, y, RGB(red, green, blue));
}

// ---- DialogPlatform --------------------------------------------------------------------

std::string SettingsForm::ApplicationFolder() { return forms::ApplicationFolder(); }

int32_t SettingsForm::CursorPosition(int32_t& x, int32_t& y) {
  POINT at{};
  const BOOL result = GetCursorPos(&at);
  x = at.x;
  y = at.y;
  return result;
}

ScreenRect SettingsForm::WindowRectangle() {
  RECT r{};
  GetWindowRect(form_.Handle(), &r);
  return ScreenRect{r.left, r.top, r.right, r.bottom};
}

void SettingsForm::AnimateCaption(const ScreenRect& from, const ScreenRect& to) {
  const RECT a{from.left, from.top, from.right, from.bottom};
  const RECT b{to.left, to.top, to.right, to.bottom};
  DrawAnimatedRects(form_.Handle(), IDANI_CAPTION, &a, &b);
}

void SettingsForm::SetScreenPointer(ScreenPointer pointer) {
  forms::SetScreenPointer(pointer == ScreenPointer::Hourglass ? forms::MousePointer::Hourglass
                                                              : forms::MousePointer::Default);
}

FileChoice SettingsForm::ChooseMusicFile() {
  // The Unicode dialog: it hands back every character of the name (the "A" one puts "?"
  // for those outside the system's code page), and shows our Japanese title and filter
  // as Japanese on any system.
  const std::wstring filter = WideFromShiftJis(std::string_view(kFileFilter, sizeof kFileFilter));
  const std::wstring dialogTitle = WideFromShiftJis(kFileDialogTitle);
  std::vector<wchar_t> file(kFileBufferLength + 1, L'\0');
  std::vector<wchar_t> title(kFileBufferLength + 1, L'\0');
  OPENFILENAMEW request{};
  // The record of the pre-2000 dialog, in this build's own size: 76 bytes on 32-bit
  // Windows, 136 on 64-bit, where a 76-byte record is refused and nothing opens.
  request.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  request.hwndOwner = form_.Handle();
  request.hInstance = GetModuleHandleA(nullptr);
  request.lpstrFilter = filter.c_str();
  request.lpstrFile = file.data();
  request.nMaxFile = kFileBufferLength;
  request.lpstrFileTitle = title.data();
  request.nMaxFileTitle = kFileBufferLength;
  request.lpstrTitle = dialogTitle.c_str();
  request.Flags = 0;
  FileChoice choice;
  if (const auto open = SystemFunction<decltype(GetOpenFileNameW)>("comdlg32.dll", "GetOpenFileNameW")) {
    choice.result = open(&request);
  }
  if (choice.result == 0) {
    const auto error = SystemFunction<decltype(CommDlgExtendedError)>("comdlg32.dll", "CommDlgExtendedError");
    choice.pathTooLong = error && error() == FNERR_BUFFERTOOSMALL;
  }
  // On that failure the buffer's first characters hold the size it needed, not a path.
  if (!choice.pathTooLong) choice.path = Utf8FromWide(file.data());
  return choice;
}

std::string SettingsForm::ShortPath(const std::string& path) {
  const std::wstring longPath = WideFromUtf8(path);
  std::vector<wchar_t> shortPath(MAX_PATH, L'\0');
  const DWORD length = GetShortPathNameW(longPath.c_str(), shortPath.data(), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  return Utf8FromWide(std::wstring_view(shortPath.data(), length));
}

void SettingsForm::OpenWebPage(const std::string& address) {
  if (const auto execute = SystemFunction<decltype(ShellExecuteA)>("shell32.dll", "ShellExecuteA")) {
    execute(form_.Handle(), "open", address.c_str(), "", "", SW_SHOWNORMAL);
  }
}

void SettingsForm::ShowMessage(const char* text, const char* caption) {
  MessageBoxW(form_.Handle(), WideFromShiftJis(text).c_str(), WideFromShiftJis(caption).c_str(),
              MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace quorvel
