#include "launcher/store_platform.h"
#include "launcher/win32/win32_settings_platform.h"

namespace quorvel::test {

std::unique_ptr<SettingsPlatform> MakeStorePlatform() {
  return std::make_unique<Win32SettingsPlatform>();
}

}  // namespace quorvel::test
