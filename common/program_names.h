// The names by which Quorvel.scr, Quorvel.dll and their tests find one another: window
// titles that mark a running instance, the renderer's window classes, and the caption of
// the program's message boxes. Each side looks for the other by these texts alone.
#pragma once

namespace quorvel {

// The renderer's window: created with kRendererCreationTitle, retitled
// kRendererWindowTitle while it is being created. The saver run watches for the latter.
constexpr char kRendererClassName[] = "WindowsScreenSaverClass";
constexpr char kRendererCreationTitle[] = "Screensaver";
constexpr char kRendererWindowTitle[] = "QuorvelVC";
// The black covers over the other monitors: a class of their own, so the check for
// another saver window never finds them, and no title.
constexpr char kCoverClassName[] = "QuorvelCover";

// Quorvel.scr's marks of a busy instance: the hidden run form and the settings dialog.
constexpr char kRunFormTitle[] = "Kesmo_Main";
constexpr char kSettingsDialogTitle[] = "<Quorvel>";

// The caption of Quorvel.scr's message boxes.
constexpr char kProgramTitle[] = "Quorvel (ScreenSaver)";

}  // namespace quorvel
