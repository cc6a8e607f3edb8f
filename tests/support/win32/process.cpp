#include "support/win32/process.h"

#include "support/win32/windows_of.h"

#include <utility>
#include <vector>

namespace quorvel::test {

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : info_(std::exchange(other.info_, PROCESS_INFORMATION{})) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Kill();
    info_ = std::exchange(other.info_, PROCESS_INFORMATION{});
  }
  return *this;
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::string& path, const std::string& arguments, const std::string& folder) {
  Kill();
  std::string commandLine = "\"" + path + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  return CreateProcessA(path.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info_) != FALSE;
}

bool ChildProcess::Start(const std::wstring& path, const std::wstring& arguments,
                         const std::wstring& folder) {
  Kill();
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info_) != FALSE;
}

bool ChildProcess::Running() const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

long ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (!info_.hProcess) return -1;
  if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return static_cast<long>(code);
}

void ChildProcess::Kill() {
  if (!info_.hProcess) return;
  if (Running()) {
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
  info_ = PROCESS_INFORMATION{};
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string ProductFolder() {
  // Test programs live below the build tree; the products in its bin/ folder.
  std::string folder = ProgramFolder();
  for (int up = 0; up < 6; ++up) {
    std::string candidate = folder + "bin\\";
    if (GetFileAttributesA((candidate + "Quorvel.dll").c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    const size_t cut = folder.find_last_of("\\/", folder.size() - 2);
    if (cut == std::string::npos) break;
    folder = folder.substr(0, cut + 1);
  }
  return ProgramFolder();
}

bool TerminateRenderer() {
  DWORD rendererProcess = 0;
  GetWindowThreadProcessId(FindTitled("QuorvelVC"), &rendererProcess);
  const HANDLE renderer = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, rendererProcess);
  if (!renderer) return false;
  const bool ended = TerminateProcess(renderer, 3) && WaitForSingleObject(renderer, 10000) == WAIT_OBJECT_0;
  CloseHandle(renderer);
  return ended;
}

}  // namespace quorvel::test
