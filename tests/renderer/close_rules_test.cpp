// The renderer window's close rules, message in, action out, driven through sequences of
// messages with the cursor where the user left it.
#include "renderer/close_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quorvel {

void PrintTo(const SaverAction& action, std::ostream* out) {
  static const char* const replies[] = {"Default", "ReturnZero", "ReturnTrue"};
  *out << "{" << replies[static_cast<int>(action.reply)] << (action.hideCursor ? ", hide cursor" : "")
       << (action.postClose ? ", post close" : "") << "}";
}

namespace {

const SaverAction kPassOn{};
const SaverAction kPostClose{SaverReply::Default, false, true};
const SaverAction kRefuse{SaverReply::ReturnZero, false, false};
const SaverAction kHideAndPassOn{SaverReply::Default, true, false};
const SaverAction kHideAndReturnTrue{SaverReply::ReturnTrue, true, false};

class FakePort : public SaverInputPort {
 public:
  ScreenPoint cursor;
  bool passwordAccepted = true;
  int passwordChecks = 0;
  // Where the user leaves the mouse while the password dialog is open.
  ScreenPoint cursorAfterDialog;
  bool movesDuringDialog = false;

  ScreenPoint CursorPosition() override { return cursor; }
  bool VerifyPassword() override {
    ++passwordChecks;
    if (movesDuringDialog) cursor = cursorAfterDialog;
    return passwordAccepted;
  }
};

struct Step {
  SaverMessage message;
  ScreenPoint cursor;  // where the cursor is when the message is handled
  SaverAction expected;
};

// The window as it is right after creation: cursor captured at (500, 400).
SaverState FreshWindow() {
  SaverState state;
  state.SceneRunning = true;
  state.LastCursorPos = {500, 400};
  return state;
}

void RunSteps(const std::vector<Step>& steps, SaverState& state, FakePort& port) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    port.cursor = steps[i].cursor;
    EXPECT_EQ(ApplyCloseRules(steps[i].message, state, port), steps[i].expected);
  }
}

TEST(CloseRequest, IsRefusedUntilInputWithoutAskingForThePassword) {
  SaverState state = FreshWindow();
  FakePort port;
  EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port), kRefuse);
  EXPECT_EQ(port.passwordChecks, 0);
  EXPECT_FALSE(state.InputSeen);
}

TEST(CloseRequest, EveryInputMessageAsksToCloseAndTheRequestThenPasses) {
  const SaverMessage inputs[] = {SaverMessage::KeyDown,          SaverMessage::SystemKeyDown,
                                 SaverMessage::LeftButtonDown,   SaverMessage::RightButtonDown,
                                 SaverMessage::MiddleButtonDown, SaverMessage::AppDeactivated};
  for (SaverMessage input : inputs) {
    SCOPED_TRACE(testing::Message() << "message " << static_cast<int>(input));
    SaverState state = FreshWindow();
    FakePort port;
    port.cursor = {500, 400};
    EXPECT_EQ(ApplyCloseRules(input, state, port), kPostClose);
    EXPECT_TRUE(state.InputSeen);
    EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port), kPassOn);
    EXPECT_EQ(port.passwordChecks, 1);
  }
}

TEST(CloseRequest, MessagesThatAreNotInputNeitherCloseNorCountAsInput) {
  // Key-up and button-up arrive as Other; activation of this program is no reason to go.
  const std::vector<Step> steps = {
      {SaverMessage::Other, {500, 400}, kPassOn},
      {SaverMessage::AppActivated, {500, 400}, kPassOn},
      {SaverMessage::Hidden, {500, 400}, kPassOn},
      {SaverMessage::Shown, {500, 400}, kHideAndPassOn},
      {SaverMessage::SetCursor, {500, 400}, kHideAndReturnTrue},
      {SaverMessage::Close, {500, 400}, kRefuse},
  };
  SaverState state = FreshWindow();
  FakePort port;
  RunSteps(steps, state, port);
  EXPECT_FALSE(state.InputSeen);
}

TEST(MouseMove, TheFirstMoveNeverCountsWhateverTheDistance) {
  const std::vector<Step> steps = {
      {SaverMessage::MouseMove, {900, 10}, kPostClose},  // far: asks, but is not input
      {SaverMessage::Close, {900, 10}, kRefuse},
  };
  SaverState state = FreshWindow();
  FakePort port;
  RunSteps(steps, state, port);
  EXPECT_TRUE(state.MouseMoveSeen);
  EXPECT_FALSE(state.InputSeen);
  EXPECT_EQ(state.LastCursorPos, (ScreenPoint{500, 400})) << "a jump keeps the old reference";
}

TEST(MouseMove, OnlyAJumpOfMoreThanFourPixelsAfterTheFirstMoveCloses) {
  struct Case {
    long dx, dy;
    bool closes;
  };
  const Case cases[] = {
      {0, 0, false}, {4, 0, false}, {0, -4, false}, {2, 2, false},  {-3, 1, false},
      {5, 0, true},  {0, -5, true}, {3, 2, true},   {-4, -1, true}, {200, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "move by (" << c.dx << ", " << c.dy << ")");
    SaverState state = FreshWindow();
    FakePort port;
    port.cursor = {500, 400};
    ASSERT_EQ(ApplyCloseRules(SaverMessage::MouseMove, state, port), kPassOn);
    port.cursor = {500 + c.dx, 400 + c.dy};
    EXPECT_EQ(ApplyCloseRules(SaverMessage::MouseMove, state, port), c.closes ? kPostClose : kPassOn);
    EXPECT_TRUE(state.InputSeen) << "every move after the first is input";
    const ScreenPoint expectedReference =
        c.closes ? ScreenPoint{500, 400} : ScreenPoint{500 + c.dx, 400 + c.dy};
    EXPECT_EQ(state.LastCursorPos, expectedReference);
    EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port), kPassOn);
  }
}

TEST(MouseMove, ASlowDriftDragsTheReferenceAlongAndNeverCloses) {
  SaverState state = FreshWindow();
  FakePort port;
  port.cursor = {500, 400};
  for (int i = 1; i <= 300; ++i) {
    port.cursor = {500 + i, 400 + i / 2};
    ASSERT_EQ(ApplyCloseRules(SaverMessage::MouseMove, state, port), kPassOn) << "move " << i;
  }
  EXPECT_EQ(state.LastCursorPos, (ScreenPoint{800, 550}));
}

TEST(Password, AWrongPasswordKeepsTheWindowAndTakesTheCursorAfterTheDialogAsReference) {
  SaverState state = FreshWindow();
  FakePort port;
  port.cursor = {500, 400};
  ApplyCloseRules(SaverMessage::KeyDown, state, port);
  port.passwordAccepted = false;
  port.movesDuringDialog = true;
  port.cursorAfterDialog = {100, 700};

  EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port), kRefuse);
  EXPECT_EQ(state.LastCursorPos, (ScreenPoint{100, 700}));
  // A small move from where the dialog left the mouse does not close at once...
  port.movesDuringDialog = false;
  port.cursor = {103, 701};
  EXPECT_EQ(ApplyCloseRules(SaverMessage::MouseMove, state, port), kPassOn);
  // ...the next input starts a new check, which may pass.
  port.passwordAccepted = true;
  EXPECT_EQ(ApplyCloseRules(SaverMessage::KeyDown, state, port), kPostClose);
  EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port), kPassOn);
  EXPECT_EQ(port.passwordChecks, 2);
}

TEST(Password, WhileTheDialogIsOpenInputIsIgnoredButCloseRequestsAreStillJudged) {
  SaverState state = FreshWindow();
  state.PasswordDialogActive = true;
  FakePort port;
  const std::vector<Step> steps = {
      {SaverMessage::KeyDown, {500, 400}, kPassOn},
      {SaverMessage::LeftButtonDown, {500, 400}, kPassOn},
      {SaverMessage::AppDeactivated, {500, 400}, kPassOn},
      {SaverMessage::MouseMove, {500, 400}, kPassOn},
      {SaverMessage::MouseMove, {900, 100}, kPassOn},
      {SaverMessage::SetCursor, {900, 100}, kPassOn},
      {SaverMessage::Shown, {900, 100}, kPassOn},
      {SaverMessage::Close, {900, 100}, kRefuse},  // still no input seen
  };
  RunSteps(steps, state, port);
  EXPECT_FALSE(state.InputSeen);
  EXPECT_FALSE(state.MouseMoveSeen);
  EXPECT_EQ(state.LastCursorPos, (ScreenPoint{500, 400}));

  state.InputSeen = true;
  EXPECT_EQ(ApplyCloseRules(SaverMessage::Close, state, port), kPassOn);
  EXPECT_EQ(port.passwordChecks, 1);
}

// The swarm window covers the primary monitor, (0, 0)-(1024, 768); a cover lies right of
// it. Both windows share the one state, and the cursor is read in screen coordinates.
enum class Window { Swarm, Cover };

struct WindowStep {
  Window window;
  SaverMessage message;
  ScreenPoint cursor;
  SaverAction expected;
};

const SaverAction kCoverHandsOnClose{SaverReply::ReturnZero, false, true};

void RunWindowSteps(const std::vector<WindowStep>& steps, SaverState& state, FakePort& port) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i << " on the "
                                    << (steps[i].window == Window::Swarm ? "swarm" : "cover"));
    port.cursor = steps[i].cursor;
    const SaverAction action = steps[i].window == Window::Swarm
                                   ? ApplyCloseRules(steps[i].message, state, port)
                                   : ApplyCoverRules(steps[i].message, state, port);
    EXPECT_EQ(action, steps[i].expected);
  }
}

// Mouse moves at x, over the swarm window left of the edge and the cover right of it.
std::vector<WindowStep> DriftSteps(long from, long to, long step, long y) {
  std::vector<WindowStep> steps;
  for (long x = from; step > 0 ? x <= to : x >= to; x += step)
    steps.push_back({x < 1024 ? Window::Swarm : Window::Cover, SaverMessage::MouseMove, {x, y}, kPassOn});
  return steps;
}

TEST(AcrossWindows, OneReferencePositionAndOneJudgeOfCloseRequestsForAllWindows) {
  struct Sequence {
    const char* name;
    ScreenPoint start;  // the cursor when the swarm window was created
    std::vector<WindowStep> steps;
    int passwordChecks;
  };
  // Right across the edge, back, and over again, a few pixels at a time; then five pixels
  // on the cover, whose request the swarm window lets pass.
  std::vector<WindowStep> drift = {{Window::Swarm, SaverMessage::MouseMove, {1018, 300}, kPassOn}};
  for (const std::vector<WindowStep>& part :
       {DriftSteps(1020, 1034, 2, 300), DriftSteps(1033, 1015, -3, 301), DriftSteps(1017, 1031, 2, 301)})
    drift.insert(drift.end(), part.begin(), part.end());
  drift.push_back({Window::Cover, SaverMessage::MouseMove, {1036, 301}, kPostClose});
  drift.push_back({Window::Swarm, SaverMessage::Close, {1036, 301}, kPassOn});

  const Sequence sequences[] = {
      {"a slow drift across the edge, then a jump on the cover", {1018, 300}, drift, 1},
      {"a jump from the cover into the swarm window",
       {1500, 300},
       {{Window::Cover, SaverMessage::MouseMove, {1500, 300}, kPassOn},
        {Window::Cover, SaverMessage::MouseMove, {1502, 301}, kPassOn},
        {Window::Swarm, SaverMessage::MouseMove, {900, 301}, kPostClose},
        {Window::Swarm, SaverMessage::Close, {900, 301}, kPassOn}},
       1},
      // The cover appears under the cursor and gets the system's move; the user's first
      // real move, over the swarm window, is then input.
      {"the first move counts once for all windows",
       {500, 400},
       {{Window::Cover, SaverMessage::MouseMove, {1500, 300}, kPostClose},
        {Window::Swarm, SaverMessage::Close, {1500, 300}, kRefuse},
        {Window::Swarm, SaverMessage::MouseMove, {500, 401}, kPassOn},
        {Window::Swarm, SaverMessage::Close, {500, 401}, kPassOn}},
       1},
      // Only the swarm window asks for the password.
      {"a cover hands every close request to the swarm window",
       {500, 400},
       {{Window::Cover, SaverMessage::Close, {500, 400}, kCoverHandsOnClose},
        {Window::Swarm, SaverMessage::Close, {500, 400}, kRefuse},  // no input yet
        {Window::Cover, SaverMessage::KeyDown, {500, 400}, kPostClose},
        {Window::Cover, SaverMessage::Close, {500, 400}, kCoverHandsOnClose},
        {Window::Swarm, SaverMessage::Close, {500, 400}, kPassOn}},
       1},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    SaverState state = FreshWindow();
    state.LastCursorPos = sequence.start;
    FakePort port;
    RunWindowSteps(sequence.steps, state, port);
    EXPECT_EQ(port.passwordChecks, sequence.passwordChecks);
  }
}

TEST(AcrossWindows, ACoverTakesInputAndHidesTheCursorLikeTheSwarmWindow) {
  struct Case {
    SaverMessage message;
    SaverAction expected;
    bool input;
  };
  const Case cases[] = {
      {SaverMessage::KeyDown, kPostClose, true},
      {SaverMessage::SystemKeyDown, kPostClose, true},
      {SaverMessage::LeftButtonDown, kPostClose, true},
      {SaverMessage::RightButtonDown, kPostClose, true},
      {SaverMessage::MiddleButtonDown, kPostClose, true},
      {SaverMessage::AppDeactivated, kPostClose, true},
      {SaverMessage::AppActivated, kPassOn, false},
      {SaverMessage::Other, kPassOn, false},
      {SaverMessage::SetCursor, kHideAndReturnTrue, false},
      {SaverMessage::Shown, kHideAndPassOn, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "message " << static_cast<int>(c.message));
    SaverState state = FreshWindow();
    FakePort port;
    port.cursor = {1500, 300};
    EXPECT_EQ(ApplyCoverRules(c.message, state, port), c.expected);
    EXPECT_EQ(state.InputSeen, c.input);
  }
}

TEST(Frames, AreDrawnOnlyWhileTheSceneRunsAndNoPasswordDialogIsOpen) {
  struct Case {
    bool sceneRunning, dialogOpen, allowed;
  };
  const Case cases[] = {
      {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SaverState state;
    state.SceneRunning = c.sceneRunning;
    state.PasswordDialogActive = c.dialogOpen;
    EXPECT_EQ(FrameAllowed(state), c.allowed)
        << "scene running " << c.sceneRunning << ", dialog open " << c.dialogOpen;
  }
}

TEST(SystemCommands, OnlyStartingASaverAndWindowSwitchingAreSwallowed) {
  EXPECT_TRUE(SwallowsSystemCommand(SystemCommand::ScreenSave));
  EXPECT_TRUE(SwallowsSystemCommand(SystemCommand::NextWindow));
  EXPECT_TRUE(SwallowsSystemCommand(SystemCommand::PrevWindow));
  EXPECT_FALSE(SwallowsSystemCommand(SystemCommand::Other));
}

}  // namespace
}  // namespace quorvel
