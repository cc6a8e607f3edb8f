// libFuzzer target for what Quorvel.scr reads from outside: the settings numbers, the
// number typed into the settings dialog's repeat box (read and rounded as the dialog saves
// it), the command line with its mode and preview handle, and Main's dispatch over both.
// scripts/test.sh runs it for a minute from the seeds in fuzz_seeds/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/command_line.h"
#include "common/number_reading.h"
#include "launcher/startup.h"

namespace {

class QuietPlatform : public quorvel::StartupPlatform {
 public:
  explicit QuietPlatform(std::string arguments) : arguments_(std::move(arguments)) {}
  bool WindowTitled(const char*) override { return false; }
  std::string CommandLineArguments() override { return arguments_; }
  std::string ApplicationFolder() override { return "C:\\Savers"; }
  void LoadSettings() override {}
  bool FileExists(const std::string& path) override { return path.size() % 2 == 0; }
  void ShowMessage(const char*, const char*) override {}
  int32_t HideCursor() override { return -1; }
  void ShowPreview(int32_t) override {}
  void ShowSettingsDialog() override {}
  void LoadRunForm() override {}
  void EndProgram() override {}

 private:
  std::string arguments_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  quorvel::ReadSettingNumber(text);
  quorvel::RoundToInt32(quorvel::ReadLeadingNumber(text));
  if (const auto typed = quorvel::ReadTypedNumber(text)) quorvel::RoundToInt32(*typed);
  quorvel::ReadWholeNumber(text);
  const std::string_view arguments = quorvel::ArgumentsOf(text);
  quorvel::ModeOf(arguments);
  quorvel::PreviewHostOf(arguments);
  QuietPlatform platform{std::string(arguments)};
  int32_t savedCursorCount = 0;
  quorvel::Main(platform, savedCursorCount);
  return 0;
}
