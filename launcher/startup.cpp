// Compiled with the Shift-JIS execution character set, so the message box text below
// reaches the platform's ANSI calls as the bytes of code page 932.
#include "launcher/startup.h"

#include "common/program_names.h"
#include "launcher/command_line.h"

namespace quorvel {

const char kRendererMissingText[] = "Quorvel.dll が Quorvel.scr と同じﾌｫﾙﾀﾞに見つかりません！";

void Main(StartupPlatform& platform, int32_t& savedCursorCount) {
  // Both lookups are made, whatever the first one finds.
  const bool runInProgress = platform.WindowTitled(kRunFormTitle);
  const bool dialogOpen = platform.WindowTitled(kSettingsDialogTitle);
  if (runInProgress || dialogOpen) return platform.EndProgram();

  const std::string arguments = platform.CommandLineArguments();
  const StartMode mode = ModeOf(arguments);
  if (mode == StartMode::Preview) return platform.ShowPreview(PreviewHostOf(arguments));

  platform.LoadSettings();
  if (!platform.FileExists(platform.ApplicationFolder() + "\\Quorvel.dll")) {
    platform.ShowMessage(kRendererMissingText, kProgramTitle);
    return platform.EndProgram();
  }

  switch (mode) {
    case StartMode::Configure: platform.ShowSettingsDialog(); return platform.EndProgram();
    case StartMode::SaverRunHidingCursor:
      savedCursorCount = platform.HideCursor();
      return platform.LoadRunForm();
    case StartMode::SaverRun: return platform.LoadRunForm();
    default: return platform.EndProgram();
  }
}

}  // namespace quorvel
