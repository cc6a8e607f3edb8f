// The Windows 9x password check as the system sees it: which calls, in which order, and
// what the renderer's flags are while the dialog is open.
#include "renderer/password_check.h"

#include "renderer/close_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// A system that records every call; the dialog looks at the renderer's flags while open.
class RecordingSystem : public PasswordSystem {
 public:
  bool windows9x = true;
  bool libraryPresent = true;
  bool functionPresent = true;
  bool passwordAccepted = true;
  const SaverState* saver = nullptr;
  std::vector<std::string> calls;
  bool framesAllowedDuringDialog = true;
  bool saverRunningDuringDialog = false;
  bool saverRunning = false;

  bool IsWindows9xFamily() override {
    calls.push_back("version");
    return windows9x;
  }
  bool LoadPasswordLibrary() override {
    calls.push_back("load");
    return libraryPresent;
  }
  bool FindVerifyFunction() override {
    calls.push_back("find");
    return functionPresent;
  }
  void FreePasswordLibrary() override { calls.push_back("free"); }
  void SetScreenSaverRunning(bool running) override {
    calls.push_back(running ? "saver on" : "saver off");
    saverRunning = running;
  }
  bool RunVerifyDialog() override {
    calls.push_back("dialog");
    framesAllowedDuringDialog = FrameAllowed(*saver);
    saverRunningDuringDialog = saverRunning;
    return passwordAccepted;
  }
};

TEST(PasswordCheck, PassesAtOnceWheneverThereIsNoDialogToShow) {
  struct Case {
    const char* name;
    bool windows9x, libraryPresent, functionPresent;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"NT family or Wine", false, true, true, {"version"}},
      {"9x without PASSWORD.CPL", true, false, true, {"version", "load"}},
      {"9x without VerifyScreenSavePwd", true, true, false, {"version", "load", "find", "free"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaverState state;
    RecordingSystem system;
    system.saver = &state;
    system.windows9x = c.windows9x;
    system.libraryPresent = c.libraryPresent;
    system.functionPresent = c.functionPresent;
    system.passwordAccepted = false;  // never asked
    EXPECT_TRUE(CheckSaverPassword(system, state.PasswordDialogActive));
    EXPECT_EQ(system.calls, c.calls);
    EXPECT_FALSE(state.PasswordDialogActive);
  }
}

TEST(PasswordCheck, OnWindows9xTheDialogDecidesAndTheSystemKnowsASaverRunsOnlyMeanwhile) {
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "accepted" : "refused");
    SaverState state;
    state.SceneRunning = true;
    RecordingSystem system;
    system.saver = &state;
    system.passwordAccepted = accepted;

    EXPECT_EQ(CheckSaverPassword(system, state.PasswordDialogActive), accepted);
    const std::vector<std::string> expected = {"version", "load",      "find", "saver on",
                                               "dialog",  "saver off", "free"};
    EXPECT_EQ(system.calls, expected);
    EXPECT_TRUE(system.saverRunningDuringDialog);
    EXPECT_FALSE(system.framesAllowedDuringDialog) << "the picture stands still";
    EXPECT_FALSE(state.PasswordDialogActive);
    EXPECT_TRUE(FrameAllowed(state)) << "frames resume after the dialog";
  }
}

// The close rules with the real check behind them: a wrong password keeps the window.
class CheckingPort : public SaverInputPort {
 public:
  CheckingPort(PasswordSystem& system, SaverState& state) : system_(system), state_(state) {}
  ScreenPoint cursor;
  ScreenPoint CursorPosition() override { return cursor; }
  bool VerifyPassword() override {
    cursor = {10, 20};  // the user moved the mouse to type the password
    return CheckSaverPassword(system_, state_.PasswordDialogActive);
  }

 private:
  PasswordSystem& system_;
  SaverState& state_;
};

TEST(PasswordCheck, AWrongPasswordOnWindows9xKeepsTheWindowWithANewReference) {
  SaverState state;
  state.SceneRunning = true;
  RecordingSystem system;
  system.saver = &state;
  system.passwordAccepted = false;
  CheckingPort port(system, state);
  port.cursor = {0, 0};

  EXPECT_TRUE(ApplyCloseRules(SaverMessage::KeyDown, state, port).postClose);
  EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port).reply, SaverReply::ReturnZero);
  EXPECT_EQ(state.LastCursorPos, (ScreenPoint{10, 20}));

  system.passwordAccepted = true;
  EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port).reply, SaverReply::Default);
}

}  // namespace
}  // namespace quorvel
