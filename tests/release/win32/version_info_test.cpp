// The version resource of both programs, read the way Explorer's Properties sheet reads
// it: every number and text carries the project's version.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvel_version.h"
#include "support/win32/process.h"

namespace quorvel::test {
namespace {

class VersionResource {
 public:
  explicit VersionResource(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data_.data())) data_.clear();
  }

  bool Found() const { return !data_.empty(); }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data_.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  // A text of the Japanese, code page 932 block, or "(none)".
  std::string Text(const char* name) const {
    const std::string key = std::string("\\StringFileInfo\\041103a4\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data_.data(), key.c_str(), &value, &length) || length == 0) return "(none)";
    return static_cast<const char*>(value);
  }

 private:
  std::vector<char> data_;
};

TEST(VersionInfo, BothProgramsCarryTheProjectsVersion) {
  const char* const programs[] = {"Quorvel.scr", "Quorvel.dll"};
  const DWORD expectedMs = MAKELONG(QUORVEL_VERSION_MINOR, QUORVEL_VERSION_MAJOR);
  const DWORD expectedLs = MAKELONG(0, QUORVEL_VERSION_PATCH);
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    const VersionResource version(ProductFolder() + program);
    ASSERT_TRUE(version.Found()) << "no version resource";
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwFileVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwProductVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwProductVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(version.Text("FileVersion"), QUORVEL_VERSION_TEXT);
    EXPECT_EQ(version.Text("ProductVersion"), QUORVEL_VERSION_TEXT);
    EXPECT_EQ(version.Text("ProductName"), "Quorvel");
    EXPECT_EQ(version.Text("OriginalFilename"), program);
    EXPECT_NE(version.Text("LegalCopyright").find("the Quorvel authors"), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel::test
