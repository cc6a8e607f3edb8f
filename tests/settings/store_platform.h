// The settings store's platform under test: the Win32 profile calls in the Windows build,
// the portable profile-file reader natively. Both read and write real files.
#pragma once

#include <memory>

#include "settings/settings_store.h"

namespace quorvel::test {

std::unique_ptr<SettingsPlatform> MakeStorePlatform();

}  // namespace quorvel::test
