// quorvel: the swarm as a screensaver program for XScreenSaver and the hosts that start
// its programs with a window. It reads its options, finds or makes its window, builds the
// same scene as the Windows renderer in a GLX context there and draws frame after frame,
// paced to the display, until SIGTERM, the user or the window's end stops it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "music/gstreamer/music_player.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"
#include "renderer/x11/frame_loop.h"
#include "renderer/x11/host_window.h"
#include "renderer/x11/stop_signals.h"
#include "xscreensaver/host_options.h"

// Mesa's OpenGL driver keeps records that it never frees; under the leak checker of
// sanitized builds they are Mesa's, not ours. The display stays open to the end (the
// process's end closes it) so that the driver is still loaded, and named, when the checker
// looks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\nleak:libGLX_mesa.so\nleak:libgallium\n";
}

namespace quorvel::x11 {
namespace {

// Held here, where the leak checker finds it, for the life of the process.
Display* TheDisplay = nullptr;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int RunSwarm(Display* display, const HostOptions& options) {
  HostWindow window(display);
  std::string error;
  const OpenResult opened = window.Open(options.window, error);
  if (opened != OpenResult::kOpened) {
    fprintf(stderr, "quorvel: %s\n", error.c_str());
    return opened == OpenResult::kNoSuchWindow ? kExitUsage : kExitFailure;
  }

  SceneState scene;
  LoadDefaultSettings(scene.Settings);
  SeedSceneRandom(scene, static_cast<uint32_t>(std::time(nullptr)));
  SetUpSceneView(scene, window.Size().width, window.Size().height);
  SetUpSceneState(scene);
  SwarmMembers members;
  if (!CreateMembers(scene, members)) {
    fputs("quorvel: no memory for the swarm\n", stderr);
    return kExitFailure;
  }

  std::unique_ptr<MusicPlayer> music = StartMusic(options.music);
  const LoopResult result = RunFrameLoop(display, window, options.pacing, scene, members, [&music] {
    if (music) music->Poll();
  });
  // The music first: it is what a user notices still going.
  if (music) music->Stop();
  DestroyMembers(members);
  if (options.pacing.showFrameRate)
    fprintf(stderr, "quorvel: %.1f frames per second\n", result.averageFramesPerSecond);
  return 0;
}

}  // namespace
}  // namespace quorvel::x11

int main(int argc, char** argv) {
  using namespace quorvel;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const HostOptionsResult parsed = ParseHostOptions(arguments, getenv("XSCREENSAVER_WINDOW"));
  if (parsed.helpWanted) {
    fputs(HostUsage(), stdout);
    return 0;
  }
  if (!parsed.options) {
    fprintf(stderr, "quorvel: %s\n%s", parsed.error.c_str(), HostUsage());
    return x11::kExitUsage;
  }
  // Before anything is opened, so that a SIGTERM during set-up still ends the program
  // through its ordinary teardown.
  if (!x11::InstallStopSignals()) return x11::kExitFailure;

  Display*& display = x11::TheDisplay;
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    fputs("quorvel: cannot open the X display (is DISPLAY set?)\n", stderr);
    return x11::kExitFailure;
  }
  x11::InstallQuietErrorHandlers();
  return x11::RunSwarm(display, *parsed.options);
}
