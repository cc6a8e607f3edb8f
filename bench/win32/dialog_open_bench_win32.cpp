// How long "Quorvel.scr /c" takes from the start of its process to its settings dialog
// shown and painted (the program waiting for input with nothing left to handle), beside a
// plain Win32 window of the same size with its controls built the plain way (the
// reference, plain_dialog_win32.exe), started the same way. The two take turns; medians
// are printed with their ratio beside the target (at most 1.2 times the reference).
//
//   dialog_open_bench_win32 [ROUNDS (15)]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/win32/install_folder.h"
#include "support/win32/process.h"
#include "support/win32/windows_of.h"

using namespace std::chrono_literals;
using namespace quorvel::test;

namespace {

constexpr double kTarget = 1.2;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds from the process's start to its window shown with nothing left to do, or
// a negative number when it never got there.
double OpenAndClose(const std::string& program, const std::string& arguments, const std::string& folder,
                    const char* title) {
  ChildProcess process;
  const auto start = std::chrono::steady_clock::now();
  if (!process.Start(program, arguments, folder)) return -1;
  // WaitForInputIdle returns once the program's loop waits for input with an empty queue:
  // after its first paint. Both programs wait in GetMessage.
  const DWORD idle = WaitForInputIdle(process.Handle(), 20000);
  const HWND window = FindTitled(title);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const bool shown = idle == 0 && window && IsWindowVisible(window);
  PostMessageA(window, WM_CLOSE, 0, 0);
  if (process.WaitForExit(10s) == -1) process.Kill();
  WaitUntilNoTitled(title, 5s);
  return shown ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  InstallFolder folder;  // Quorvel.scr with Quorvel.dll beside it, as installed
  const std::string plain = ProgramFolder() + "plain_dialog_win32.exe";
  OpenAndClose(folder.Scr(), "/c", folder.Path(), "<Quorvel>");  // both warm
  OpenAndClose(plain, "", "", "<Plain>");
  std::vector<double> dialog, reference;
  int failed = 0;
  for (int i = 0; i < rounds; ++i) {
    const double d = OpenAndClose(folder.Scr(), "/c", folder.Path(), "<Quorvel>");
    const double r = OpenAndClose(plain, "", "", "<Plain>");
    if (d < 0 || r < 0) {
      ++failed;
      continue;
    }
    dialog.push_back(d);
    reference.push_back(r);
  }
  const double d = Median(dialog), r = Median(reference);
  std::printf("Settings dialog open, process start to shown and painted, median of %zu rounds (%d failed):\n",
              dialog.size(), failed);
  std::printf("  Quorvel.scr /c                       %8.1f ms\n", d);
  std::printf("  reference: plain window and controls %8.1f ms\n", r);
  if (r > 0) std::printf("  ratio %.3f (target: at most %.1f)\n", d / r, kTarget);
  return 0;
}
