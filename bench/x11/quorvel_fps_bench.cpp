// quorvel in its own window beside a raw GLX loop that draws the same display-list spheres
// in a window of the same size, taking turns in the same run; then quorvel paced to the
// display, for the processor time it takes per second of screensaving.
//
//   quorvel_fps_bench QUORVEL [SECONDS_PER_TURN] [TURNS]
//
// Both loops start from a swarm that flies in from behind the viewer and move it by the
// time that passed, so they draw the same kind of picture over a turn; the reference
// advances its swarm untimed and draws with no simulation, no events and no pacing.
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "renderer/gl_api.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"
#include "renderer/x11/frame_loop.h"
#include "renderer/x11/host_window.h"

extern char** environ;

namespace {

using quorvel::MemberPose;

constexpr double kTargetShare = 0.97;

double NowSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

uint32_t Milliseconds() { return static_cast<uint32_t>(NowSeconds() * 1000); }

struct Run {
  double framesPerSecond = 0;
  double processorSeconds = 0;
  double wallSeconds = 0;
  double endSeconds = 0;  // from SIGTERM to the process's end
};

// The reference: the scene's own set-up in a window like quorvel's, then frames that only
// clear and call the sphere list at each member's pose.
Run ReferenceTurn(Display* display, double seconds) {
  quorvel::x11::HostWindow window(display);
  std::string error;
  if (window.Open(quorvel::WindowChoice{}, error) != quorvel::x11::OpenResult::kOpened) {
    std::fprintf(stderr, "reference: %s\n", error.c_str());
    std::exit(1);
  }
  quorvel::SceneState scene;
  const quorvel::RendererSettings& settings = scene.Settings;
  quorvel::LoadDefaultSettings(scene.Settings);
  quorvel::SeedSceneRandom(scene, static_cast<uint32_t>(std::time(nullptr)));
  quorvel::SetUpSceneView(scene, window.Size().width, window.Size().height);
  quorvel::SetUpSceneState(scene);
  quorvel::SwarmMembers members;
  quorvel::CreateMembers(scene, members);
  std::vector<MemberPose> poses(settings.leaderCount + settings.followerCount);

  // Timed as quorvel times itself, from the first frame shown to the last, less the
  // untimed advances in between.
  double untimed = 0, firstShown = 0, lastShown = 0;
  int frames = 0;
  const double end = NowSeconds() + seconds;
  while (NowSeconds() < end) {
    // Untimed: the swarm moved on by the time that passed, as quorvel's is.
    double start = NowSeconds();
    quorvel::TickFrameClock(scene, &Milliseconds);
    size_t k = 0;
    for (int32_t i = 0; i < settings.leaderCount; ++i)
      poses[k++] = members.Leaders[i].Advance(scene, members.Leaders.get());
    for (int32_t i = 0; i < settings.followerCount; ++i)
      poses[k++] = members.Followers[i].Advance(scene, members.Leaders.get());
    if (frames > 0) untimed += NowSeconds() - start;

    quorvel::BeginSceneFrame(scene);
    for (const MemberPose& pose : poses) quorvel::DrawMember(pose);
    glFlush();
    window.SwapBuffers();
    window.TakeEvents();
    lastShown = NowSeconds();
    if (frames++ == 0) firstShown = lastShown;
  }
  quorvel::DestroyMembers(members);
  const double drawing = lastShown - firstShown - untimed;
  return {(frames - 1) / drawing, 0, drawing};
}

// quorvel for a while in its own window, ended by SIGTERM as the daemon ends it; its frame
// rate is the one it reports on the way out, its processor time the kernel's.
Run QuorvelTurn(const std::string& program, double seconds, std::vector<std::string> options) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> words = {program, "--window", "--fps"};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(program.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);

  const double start = NowSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double stopped = NowSeconds();
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double ended = NowSeconds();
  const double wall = ended - start;

  std::string text;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
  close(pipeEnds[0]);
  Run run;
  std::sscanf(text.c_str(), "quorvel: %lf frames per second", &run.framesPerSecond);
  run.processorSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                         usage.ru_stime.tv_usec / 1e6;
  run.wallSeconds = wall;
  run.endSeconds = ended - stopped;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: quorvel_fps_bench QUORVEL [SECONDS_PER_TURN] [TURNS]\n", stderr);
    return 2;
  }
  const std::string program = argv[1];
  const double seconds = argc > 2 ? std::atof(argv[2]) : 4;
  const int turns = argc > 3 ? std::atoi(argv[3]) : 3;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("no X display\n", stderr);
    return 1;
  }
  quorvel::x11::InstallQuietErrorHandlers();
  std::printf(
      "quorvel in its own 1024x768 window against a raw GLX loop of the same spheres, "
      "%d turns of %.0f s each, unpaced\n",
      turns, seconds);
  double referenceFrames = 0, referenceTime = 0, quorvelFrames = 0, quorvelTime = 0;
  double unpacedProcessor = 0, longestEnd = 0;
  for (int turn = 0; turn < turns; ++turn) {
    const Run reference = ReferenceTurn(display, seconds);
    const Run real = QuorvelTurn(program, seconds, {"--unpaced"});
    std::printf("  turn %d: quorvel %6.2f fps   reference %6.2f fps\n", turn + 1, real.framesPerSecond,
                reference.framesPerSecond);
    std::fflush(stdout);
    referenceFrames += reference.framesPerSecond * seconds;
    referenceTime += seconds;
    quorvelFrames += real.framesPerSecond * seconds;
    quorvelTime += seconds;
    unpacedProcessor += real.processorSeconds / real.wallSeconds;
    longestEnd = std::max(longestEnd, real.endSeconds);
  }
  const double quorvelRate = quorvelFrames / quorvelTime;
  const double referenceRate = referenceFrames / referenceTime;
  std::printf(
      "quorvel %6.2f fps   reference %6.2f fps   quorvel/reference %5.1f %%   "
      "(target >= %.0f %%)\n",
      quorvelRate, referenceRate, 100 * quorvelRate / referenceRate, 100 * kTargetShare);

  // Paced to the display (a display that reports no rate is paced to 60 Hz), and to 20
  // frames a second with XScreenSaver's --delay, which a software renderer can keep up.
  const int32_t refresh = quorvel::x11::DisplayRefreshRate(display);
  std::printf("processor time per second of screensaving (unpaced: %4.0f ms)\n",
              1000 * unpacedProcessor / turns);
  const struct {
    const char* name;
    std::vector<std::string> options;
  } pacings[] = {{"paced to the display", {}}, {"--delay 50000", {"--delay", "50000"}}};
  for (const auto& pacing : pacings) {
    const Run paced = QuorvelTurn(program, 2 * seconds, pacing.options);
    std::printf("  %-22s %6.2f fps   processor %4.0f ms per second\n", pacing.name, paced.framesPerSecond,
                1000 * paced.processorSeconds / paced.wallSeconds);
    longestEnd = std::max(longestEnd, paced.endSeconds);
  }
  std::printf("  (the display reports %d Hz)\n", refresh);
  std::printf("longest time from SIGTERM to the program's end: %.0f ms   (target <= 100 ms)\n",
              1000 * longestEnd);
  XCloseDisplay(display);
  return 0;
}
