// The reference for the settings dialog's opening: a window of the dialog's size titled
// "<Plain>", with its controls built the plain way (system buttons, a sunken panel, a
// drop-down combo box with the same 31 entries, static labels in the same font), shown
// and painted, then a message loop. The benchmark starts it like Quorvel.scr /c.
#include <windows.h>

#include <string>

namespace {

HWND Child(HWND parent, const char* kind, const char* text, DWORD style, int twipsLeft, int twipsTop,
           int twipsWidth, int twipsHeight, HFONT font) {
  HWND child =
      CreateWindowExA(0, kind, text, WS_CHILD | WS_VISIBLE | style, twipsLeft / 15, twipsTop / 15,
                      twipsWidth / 15, twipsHeight / 15, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "PlainDialog";
  RegisterClassA(&windowClass);
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  RECT frame{0, 0, 7185 / 15, 3780 / 15};
  AdjustWindowRect(&frame, style, FALSE);
  HWND window =
      CreateWindowExA(0, "PlainDialog", "<Plain>", style, CW_USEDEFAULT, 0, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  // "ＭＳ Ｐゴシック" in Shift-JIS.
  HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                           "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");
  Child(window, "BUTTON", "Cancel", BS_PUSHBUTTON, 5940, 3000, 1035, 375, font);
  Child(window, "BUTTON", "Save", BS_PUSHBUTTON, 4800, 3000, 1095, 375, font);
  HWND panel = Child(window, "STATIC", "", SS_SUNKEN, 180, 240, 6795, 2535, font);
  (void)panel;
  Child(window, "BUTTON", "...", BS_PUSHBUTTON, 720, 1980, 435, 315, font);
  HWND combo = Child(window, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL, 1560, 1020, 615, 2700, font);
  for (int i = 0; i <= 30; ++i)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(i ? std::to_string(i).c_str() : ""));
  Child(window, "STATIC", "BGM", SS_CENTER | WS_BORDER, 480, 540, 1695, 315, font);
  Child(window, "STATIC", "Repeat", 0, 2220, 1080, 990, 195, font);
  Child(window, "STATIC", "CD", 0, 720, 1080, 645, 195, font);
  Child(window, "STATIC", "MP3, WAV", 0, 720, 1680, 900, 195, font);
  Child(window, "STATIC", "None", 0, 720, 1380, 345, 195, font);
  Child(window, "STATIC", "", WS_BORDER, 1200, 1980, 5355, 435, font);
  for (int i = 0; i < 3; ++i) Child(window, "STATIC", "", SS_BLACKRECT, 480, 1080 + 300 * i, 180, 180, font);
  Child(window, "BUTTON", "Other works", BS_PUSHBUTTON, 2880, 3000, 1875, 375, font);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DeleteObject(font);
  return 0;
}
