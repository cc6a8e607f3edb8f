// Linked into every test program that runs under several code pages: a run proves
// nothing unless Wine really gave the program the code page its environment was made
// for (a locale missing on the machine silently gives 1252).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quorvel::test {
namespace {

TEST(TestEnvironment, TheProgramRunsInTheCodePageOfItsEnvironment) {
  const char* expected = std::getenv("QUORVEL_EXPECTED_CODE_PAGE");
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::stoul(expected ? expected : "932")));
}

}  // namespace
}  // namespace quorvel::test
