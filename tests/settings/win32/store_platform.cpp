#include "settings/store_platform.h"
#include "settings/win32/profile_settings_platform.h"

namespace quorvel::test {

std::unique_ptr<SettingsPlatform> MakeStorePlatform() {
  static int32_t lastApiResult = 0;  // the program's last result; no case reads it
  return std::make_unique<Win32SettingsPlatform>(lastApiResult);
}

}  // namespace quorvel::test
