// A stand-in for a host's preview pane (XScreenSaver's settings tool, a desktop's
// screensaver dialog): a small mapped window of its own, whose id it prints, resized and
// destroyed on command while a program draws into it.
//
//   preview_host WIDTH HEIGHT     prints "0x<id>", then reads lines from standard input:
//     size W H                    resizes the pane, as a user dragging the dialog does
//     destroy                     destroys the pane under the program drawing into it
// It ends at the end of its input.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: preview_host WIDTH HEIGHT\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screen = DefaultScreen(display);
  const Window pane = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, atoi(argv[1]),
                                          atoi(argv[2]), 0, 0, BlackPixel(display, screen));
  XStoreName(display, pane, "preview host");
  XMapWindow(display, pane);
  XSync(display, False);
  printf("0x%lx\n", pane);
  fflush(stdout);

  std::string line;
  while (std::getline(std::cin, line)) {
    int width = 0, height = 0;
    if (sscanf(line.c_str(), "size %d %d", &width, &height) == 2) {
      XResizeWindow(display, pane, width, height);
    } else if (line == "destroy") {
      XDestroyWindow(display, pane);
    }
    XSync(display, False);
    puts("done");
    fflush(stdout);
  }
  XCloseDisplay(display);
  return 0;
}
