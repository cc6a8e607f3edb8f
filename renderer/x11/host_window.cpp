#include "renderer/x11/host_window.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>

namespace quorvel::x11 {

namespace {

constexpr int32_t kOwnWindowWidth = 1024;
constexpr int32_t kOwnWindowHeight = 768;
constexpr char kTitle[] = "Quorvel";

bool ErrorSeen = false;

int NoteError(Display*, XErrorEvent*) {
  ErrorSeen = true;
  return 0;
}

// The display went away (the server ended): nothing left to draw into or to clean up on
// its side, and nothing to say about it.
int EndQuietly(Display*) { _exit(1); }

// Asks the server and waits for its answer, so that an error of the calls before has
// arrived by the time this returns.
bool ErrorsSince(Display* display) {
  XSync(display, False);
  const bool seen = ErrorSeen;
  ErrorSeen = false;
  return seen;
}

std::string HexId(Window window) {
  char text[24];
  snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(window));
  return text;
}

bool IsDoubleBuffered(Display* display, XVisualInfo& visual) {
  int value = 0;
  return glXGetConfig(display, &visual, GLX_DOUBLEBUFFER, &value) == 0 && value != 0;
}

}  // namespace

void InstallQuietErrorHandlers() {
  XSetErrorHandler(&NoteError);
  XSetIOErrorHandler(&EndQuietly);
}

bool TakeWindowErrorSeen() {
  const bool seen = ErrorSeen;
  ErrorSeen = false;
  return seen;
}

HostWindow::HostWindow(Display* display) : display_(display) {}

HostWindow::~HostWindow() { Close(); }

OpenResult HostWindow::Open(const WindowChoice& choice, std::string& error) {
  switch (choice.target) {
    case DrawTarget::kOwnWindow: return OpenOwnWindow(error);
    case DrawTarget::kRoot: return AdoptWindow(DefaultRootWindow(display_), error);
    case DrawTarget::kGivenWindow: return AdoptWindow(static_cast<Window>(choice.windowId), error);
  }
  return OpenResult::kNoSuchWindow;
}

OpenResult HostWindow::OpenOwnWindow(std::string& error) {
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1,   GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE,
                      1,        GLX_DEPTH_SIZE,   16,           None};
  const int screen = DefaultScreen(display_);
  XVisualInfo* visual = glXChooseVisual(display_, screen, attributes);
  if (visual == nullptr) {
    error = "no double-buffered OpenGL visual on this display";
    return OpenResult::kNoOpenGl;
  }
  const Window root = RootWindow(display_, screen);
  colormap_ = XCreateColormap(display_, root, visual->visual, AllocNone);
  XSetWindowAttributes set{};
  set.colormap = colormap_;
  set.background_pixel = BlackPixel(display_, screen);
  set.border_pixel = 0;
  set.event_mask = StructureNotifyMask | KeyPressMask | ButtonPressMask;
  window_ =
      XCreateWindow(display_, root, 0, 0, kOwnWindowWidth, kOwnWindowHeight, 0, visual->depth, InputOutput,
                    visual->visual, CWColormap | CWBackPixel | CWBorderPixel | CWEventMask, &set);
  owned_ = true;
  XStoreName(display_, window_, kTitle);
  XClassHint hint{const_cast<char*>("quorvel"), const_cast<char*>(kTitle)};
  XSetClassHint(display_, window_, &hint);
  deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display_, window_, &deleteWindow_, 1);
  size_ = {kOwnWindowWidth, kOwnWindowHeight};

  const bool made = MakeContext(*visual, error);
  XFree(visual);
  if (!made) {
    Close();
    return OpenResult::kNoOpenGl;
  }
  XMapRaised(display_, window_);
  return OpenResult::kOpened;
}

OpenResult HostWindow::AdoptWindow(Window window, std::string& error) {
  ErrorsSince(display_);
  XWindowAttributes attributes{};
  const Status found = XGetWindowAttributes(display_, window, &attributes);
  if (ErrorsSince(display_) || found == 0) {
    error = "no window with the id " + HexId(window);
    return OpenResult::kNoSuchWindow;
  }
  window_ = window;
  owned_ = false;
  size_ = {attributes.width, attributes.height};
  // Size changes and destruction only: input stays with the host.
  XSelectInput(display_, window_, StructureNotifyMask);

  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int count = 0;
  XVisualInfo* visual = XGetVisualInfo(display_, VisualIDMask, &wanted, &count);
  if (visual == nullptr) {
    error = "the window's visual is unknown to the display";
    window_ = 0;
    return OpenResult::kNoOpenGl;
  }
  const bool made = MakeContext(*visual, error);
  XFree(visual);
  if (made) return OpenResult::kOpened;
  Close();
  return OpenResult::kNoOpenGl;
}

bool HostWindow::MakeContext(XVisualInfo& visual, std::string& error) {
  int usesGl = 0;
  if (glXGetConfig(display_, &visual, GLX_USE_GL, &usesGl) != 0 || usesGl == 0) {
    error = "the window's visual has no OpenGL (start it with GL: in the program list)";
    return false;
  }
  if (!IsDoubleBuffered(display_, visual)) {
    // Drawn straight into the front buffer: the picture may flicker, but it shows.
    fputs("quorvel: the window's visual is single-buffered\n", stderr);
  }
  context_ = glXCreateContext(display_, &visual, nullptr, True);
  if (context_ == nullptr || !glXMakeCurrent(display_, window_, context_) || ErrorsSince(display_)) {
    error = "no OpenGL context on the window";
    return false;
  }
  return true;
}

WindowEvents HostWindow::TakeEvents() {
  WindowEvents events;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    switch (event.type) {
      case ConfigureNotify:
        if (event.xconfigure.window == window_ &&
            (event.xconfigure.width != size_.width || event.xconfigure.height != size_.height)) {
          size_ = {event.xconfigure.width, event.xconfigure.height};
          events.resized = true;
        }
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == window_) events.gone = true;
        break;
      case KeyPress: {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_q || key == XK_Q || key == XK_Escape) events.closeRequested = true;
        break;
      }
      case ButtonPress: events.closeRequested = true; break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) events.closeRequested = true;
        break;
      default: break;
    }
  }
  if (TakeWindowErrorSeen() && !owned_) {
    // An error while drawing into a foreign window: it may be gone, or it may only have
    // changed size under a swap. Ask the server, once the errors still in flight are in.
    ErrorsSince(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window_, &attributes) == 0 || ErrorsSince(display_))
      events.gone = true;
  }
  return events;
}

void HostWindow::SwapBuffers() { glXSwapBuffers(display_, window_); }

void HostWindow::Close() {
  if (context_ != nullptr) {
    glXMakeCurrent(display_, None, nullptr);
    glXDestroyContext(display_, context_);
    context_ = nullptr;
  }
  if (owned_ && window_ != 0) XDestroyWindow(display_, window_);
  if (colormap_ != 0) XFreeColormap(display_, colormap_);
  colormap_ = 0;
  window_ = 0;
  owned_ = false;
}

}  // namespace quorvel::x11
