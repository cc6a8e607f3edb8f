// What the program as a whole gets from the forms layer on Windows: the owner of the
// forms' process-wide state, its folder, the screen's twips, the message box, the message
// loop that lives while a form is loaded, and the immediate end.
#pragma once

#include <windows.h>

#include <string>

#include "forms/form_lifecycle.h"
#include "forms/twips.h"

namespace quorvel::forms {

// The forms' process-wide state, with a lifetime: the loaded forms and the program's end,
// and the screen's density, read once when it is made (the system's density does not
// change under a running program). Making one makes it the current one until it goes, so
// a test starts from a fresh state by holding its own; a program that makes none runs on
// one made at the first use.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Current();

  FormsProgram& Program() { return program_; }
  TwipsScale Twips() const { return twips_; }
  // Dots per inch down the screen: the fonts' density.
  int DotsPerInch() const { return dotsPerInchY_; }

 private:
  Application* outer_;
  FormsProgram program_;
  int dotsPerInchY_ = 96;
  TwipsScale twips_;
};

// The folder that holds the program, in UTF-8 (any character), without a trailing
// backslash.
std::string ApplicationFolder();

// Twips per pixel of the screen, from its real dots per inch.
TwipsScale ScreenTwips();
// The screen's dots per inch down (96 when the screen reports nothing sensible).
int ScreenDotsPerInch();

// A message box with an OK button and no icon, owned by no window; returns when the user
// has closed it. Text and caption are Shift-JIS, shown in Unicode on any system.
void ShowMessage(const char* text, const char* caption);

// Runs the message loop until no form of the current application is loaded any more (at
// once when none is).
void RunWhileFormsLoaded();

// The screen-wide mouse pointer: the hourglass over every window of the program while it
// is set, each window's own pointer again with Default.
enum class MousePointer { Default, Hourglass };
void SetScreenPointer(MousePointer pointer);
// The pointer that every window of ours shows now, or null for its own.
HCURSOR ScreenPointerOverride();

// One step of every message loop of the program: the forms' pre-translate step (the Tab
// key), then the usual translation and dispatch.
void ProcessMessage(MSG& message);

// Ends the program at once: no further event of any form runs, nothing is waited for.
[[noreturn]] void EndProgramNow();

}  // namespace quorvel::forms
