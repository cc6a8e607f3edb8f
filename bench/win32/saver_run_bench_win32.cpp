// The end of a saver run, measured under Wine on the real programs: from the renderer's
// window disappearing to the launcher's exit and to silence in the captured audio, and
// the processor time the launcher itself takes while a saver runs. Figures are printed
// beside their targets, never asserted. A run whose end could not be measured (the
// launcher did not exit, the music was not playing at the end or never fell silent)
// yields "n/a" rather than a figure.
//
// Usage: saver_run_bench_win32 [runs (5)] [seconds of running for the CPU figure (30)]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/win32/capture_watch.h"
#include "support/win32/input.h"
#include "support/win32/install_folder.h"
#include "support/win32/music_fixtures.h"
#include "support/win32/process.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

using namespace std::chrono_literals;
using namespace quorvel::test;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Wine reports no processor times for other processes, so the launcher's are read where
// Linux keeps them: /proc/<pid>/stat of the Wine process whose command line names the
// launcher in `folder`. Returns seconds of user and system time, or -1 when not found.
double LauncherCpuSeconds(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA("Z:\\proc\\*", &entry);
  if (find == INVALID_HANDLE_VALUE) return -1;
  double seconds = -1;
  const auto read = [](const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
      std::fclose(f);
    }
    return text;
  };
  const std::string launcher =
      folder.substr(folder.find_last_of('\\', folder.size() - 2) + 1) + "Quorvel.scr";
  do {
    const std::string pid = entry.cFileName;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (read("Z:\\proc\\" + pid + "\\cmdline").find(launcher) == std::string::npos) continue;
    // Fields after the command name in parentheses: utime and stime are the 12th and 13th.
    const std::string stat = read("Z:\\proc\\" + pid + "\\stat");
    const size_t after = stat.rfind(')');
    if (after == std::string::npos) continue;
    std::vector<double> fields;
    for (size_t at = after + 2; at < stat.size();) {
      const size_t end = stat.find(' ', at);
      fields.push_back(std::atof(stat.substr(at, end - at).c_str()));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    if (fields.size() > 12) seconds = (fields[11] + fields[12]) / 100.0;  // clock ticks
  } while (seconds < 0 && FindNextFileA(find, &entry));
  FindClose(find);
  return seconds;
}

using Figure = std::optional<double>;  // empty: not measured

// The median of the runs that gave a figure.
Figure Median(const std::vector<Figure>& figures) {
  std::vector<double> values;
  for (const Figure& f : figures)
    if (f) values.push_back(*f);
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Measured(const std::vector<Figure>& figures) {
  return static_cast<int>(
      std::count_if(figures.begin(), figures.end(), [](const Figure& f) { return f.has_value(); }));
}

// `format` prints one double, with its unit.
std::string Text(const Figure& figure, const char* format) {
  if (!figure) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, format, *figure);
  return text;
}

constexpr char kMs[] = "%.1f ms";
constexpr char kPercent[] = "%.3f %%";

// How long the end is watched after the renderer's window is gone, and how long the
// capture must then stay unchanged to count as silent.
constexpr auto kEndWatch = 2s;
constexpr auto kSilenceProof = 500ms;
// How long the capture is watched before the key, to see that the music still plays.
constexpr auto kPlayingProof = 500ms;

struct EndFigures {
  Figure toExitMs;
  Figure toSilenceMs;
  Figure cpuPercent;
};

EndFigures OneRun(const std::string& mode, const std::string& file, double runSeconds) {
  EndFigures figures;
  InstallFolder folder;
  folder.WriteSettings(mode, " 0", file);
  const std::string capture = CapturePath("");
  DeleteFileA(capture.c_str());

  ChildProcess launcher;
  if (!launcher.Start(folder.Scr(), "/s", folder.Path()) || !WaitForTitled("QuorvelVC", 30s)) {
    std::printf("  the run did not start\n");
    return figures;
  }
  const HWND renderer = FindTitled("QuorvelVC");
  WaitUntil([renderer] { return GetForegroundWindow() == renderer; }, 20s);

  // The launcher's own processor time while the swarm runs, past its start.
  Sleep(1000);
  const double cpuBefore = LauncherCpuSeconds(folder.Path());
  const auto cpuFrom = Clock::now();
  const auto playingProof = std::chrono::duration_cast<std::chrono::milliseconds>(kPlayingProof);
  Sleep(static_cast<DWORD>(runSeconds * 1000) - static_cast<DWORD>(playingProof.count()));
  const uint64_t sizeBeforeProof = FileSize(capture);
  Sleep(static_cast<DWORD>(playingProof.count()));
  // A silence is only measured from music that was still playing when the key came.
  const bool playingAtTheEnd = FileSize(capture) > sizeBeforeProof;
  const double cpuUsed = LauncherCpuSeconds(folder.Path()) - cpuBefore;
  if (cpuBefore >= 0)
    figures.cpuPercent = 100.0 * cpuUsed / std::chrono::duration<double>(Clock::now() - cpuFrom).count();

  PressKey(VK_SPACE);
  ReleaseKey(VK_SPACE);
  if (!WaitUntil([renderer] { return !IsWindow(renderer); }, 10s)) {
    std::printf("  the renderer did not close on the key\n");
    return figures;
  }
  const auto gone = Clock::now();

  // Exit and silence, watched together: the capture stops growing once the stream stops.
  uint64_t size = FileSize(capture);
  auto lastGrowth = gone;
  bool exited = false;
  while (Clock::now() - gone < kEndWatch) {
    if (!exited && WaitForSingleObject(launcher.Handle(), 0) == WAIT_OBJECT_0) {
      exited = true;
      figures.toExitMs = Ms(Clock::now() - gone);
    }
    const uint64_t now = FileSize(capture);
    if (now != size) {
      size = now;
      lastGrowth = Clock::now();
    }
    Sleep(1);
  }
  const bool fellSilent = Clock::now() - lastGrowth >= kSilenceProof;
  if (playingAtTheEnd && fellSilent) figures.toSilenceMs = Ms(lastGrowth - gone);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const double runSeconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 30.0;
  const std::string mp3 = MusicFixture("short tone.mp3");

  std::vector<Figure> toExit, toSilence, cpuMusic, cpuQuiet;
  for (int run = 0; run < runs; ++run) {
    const EndFigures f = OneRun(" 2", mp3, runSeconds);
    const EndFigures quiet = OneRun(" 0", "", runSeconds);
    std::printf("  run %d: exit %s, silence %s, launcher CPU %s (MP3), %s (no music)\n", run + 1,
                Text(f.toExitMs, kMs).c_str(), Text(f.toSilenceMs, kMs).c_str(),
                Text(f.cpuPercent, kPercent).c_str(), Text(quiet.cpuPercent, kPercent).c_str());
    toExit.push_back(f.toExitMs);
    toSilence.push_back(f.toSilenceMs);
    cpuMusic.push_back(f.cpuPercent);
    cpuQuiet.push_back(quiet.cpuPercent);
  }
  // Runs without a figure are left out of a median; how many gave one is shown beside it.
  const auto line = [runs](const char* what, const std::vector<Figure>& figures, const char* format,
                           const char* target) {
    std::printf("%-56s %10s %10s   (%d of %d runs)\n", what, Text(Median(figures), format).c_str(), target,
                Measured(figures), runs);
  };
  std::printf("\n%-56s %10s %10s\n", "saver run, median of runs", "measured", "target");
  line("renderer window gone -> launcher exit", toExit, kMs, "< 100 ms");
  line("renderer window gone -> silence in the capture", toSilence, kMs, "< 250 ms");
  line("launcher CPU of one core, no music (its own work)", cpuQuiet, kPercent, "< 0.5 %");
  // With an MP3 file the platform's decoder and mixer threads run inside the launcher's
  // process too, so this figure includes the playback itself.
  line("launcher CPU of one core, MP3 playing (with decoding)", cpuMusic, kPercent, "-");
  return 0;
}
