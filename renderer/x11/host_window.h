// Where the Linux program draws: a window of its own, the root window, or a window that a
// host made (XScreenSaver's per-monitor window, a settings preview), with a GLX context
// on that window's own visual. A foreign window is only drawn into: it is never mapped,
// moved or resized, and only its structure events (size, destruction) are selected, which
// any number of clients may select beside the host's own.
#pragma once

#include <X11/Xlib.h>
#include <GL/glx.h>

#include <cstdint>
#include <string>

#include "renderer/host_drawing.h"

namespace quorvel::x11 {

struct WindowSize {
  int32_t width = 0;
  int32_t height = 0;
};

// What the events since the last look asked of the program.
struct WindowEvents {
  bool resized = false;
  bool closeRequested = false;  // own window: q, Escape, a click or the window manager
  bool gone = false;            // the window was destroyed under the program
};

enum class OpenResult {
  kOpened,
  kNoSuchWindow,  // the id names no window: a mistake on the command line
  kNoOpenGl,      // the display or the window's visual cannot draw OpenGL
};

class HostWindow {
 public:
  explicit HostWindow(Display* display);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Finds or makes the window and a context on it, and makes the context current; on
  // failure `error` says why and nothing is left behind.
  OpenResult Open(const WindowChoice& choice, std::string& error);
  // Takes every waiting event; cheap when none waits.
  WindowEvents TakeEvents();
  void SwapBuffers();

  WindowSize Size() const { return size_; }
  Window Id() const { return window_; }
  bool OwnsWindow() const { return owned_; }

 private:
  OpenResult OpenOwnWindow(std::string& error);
  OpenResult AdoptWindow(Window window, std::string& error);
  bool MakeContext(XVisualInfo& visual, std::string& error);
  void Close();

  Display* display_;
  Window window_ = 0;
  bool owned_ = false;
  Colormap colormap_ = 0;
  GLXContext context_ = nullptr;
  Atom deleteWindow_ = 0;
  WindowSize size_;
};

// Whether an X error was about `window` (or the GLX drawable on it) since the last call:
// the mark of a foreign window destroyed while the program ran. Errors never end the
// program by themselves and are never printed.
void InstallQuietErrorHandlers();
bool TakeWindowErrorSeen();

}  // namespace quorvel::x11
