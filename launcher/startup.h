// Main: where Quorvel.scr begins.
//
//   1. Another instance busy (a window titled "Kesmo_Main" or "<Quorvel>")? End at once.
//   2. "P": show the preview inside the host window and return (no settings, no renderer
//      check; previews never block anything).
//   3. Load the settings; without Quorvel.dll beside the program, say so and end. This
//      comes before the mode tests, so meaningless command lines get the message too.
//   4. "C": the settings dialog, modally; then end.
//   5. Not empty and not "S": end.
//   6. "S": hide the cursor, keeping the counter in SavedCursorCount.
//   7. Load the hidden run form; Main returns, the form's timers carry the run.
//
// The steps are portable; what they ask of the platform is StartupPlatform.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

class StartupPlatform {
 public:
  virtual ~StartupPlatform() = default;
  virtual bool WindowTitled(const char* title) = 0;
  virtual std::string CommandLineArguments() = 0;
  // The program's folder in UTF-8, as FileExists takes paths.
  virtual std::string ApplicationFolder() = 0;
  virtual void LoadSettings() = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // An OK button and no icon; returns when the user has closed it. Shift-JIS texts.
  virtual void ShowMessage(const char* text, const char* caption) = 0;
  // Returns the cursor display counter after the hide.
  virtual int32_t HideCursor() = 0;
  virtual void ShowPreview(int32_t hostWindow) = 0;
  // Returns once the dialog has closed, saved or cancelled.
  virtual void ShowSettingsDialog() = 0;
  virtual void LoadRunForm() = 0;
  // Ends the program at once: no further form event runs. Main returns right after the
  // call, for platforms (tests) where it does return.
  virtual void EndProgram() = 0;
};

// The renderer check's message box text (Shift-JIS bytes); its caption is kProgramTitle.
extern const char kRendererMissingText[];

// `savedCursorCount` receives the cursor display counter after the hide of an "S" start.
void Main(StartupPlatform& platform, int32_t& savedCursorCount);

}  // namespace quorvel
