#include "settings/profile_file.h"
#include "settings/store_platform.h"

namespace quorvel::test {

std::unique_ptr<SettingsPlatform> MakeStorePlatform() {
  return std::make_unique<ProfileFileSettingsPlatform>();
}

}  // namespace quorvel::test
