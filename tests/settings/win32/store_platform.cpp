#include "settings/store_platform.h"
#include "settings/win32/profile_settings_platform.h"

namespace quorvel::test {

std::unique_ptr<SettingsPlatform> MakeStorePlatform() {
  return std::make_unique<Win32SettingsPlatform>();
}

}  // namespace quorvel::test
