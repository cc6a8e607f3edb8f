#include "renderer/close_rules.h"

#include <cstdlib>

namespace quorvel {

namespace {

constexpr SaverAction kPassOn{};
constexpr SaverAction kRequestClose{SaverReply::Default, false, true};

SaverAction OnCloseRequest(SaverState& state, SaverInputPort& port) {
  if (!state.InputSeen) return {SaverReply::ReturnZero};
  if (!port.VerifyPassword()) {
    // Wherever the mouse was left during the dialog is where the next move counts from.
    state.LastCursorPos = port.CursorPosition();
    return {SaverReply::ReturnZero};
  }
  return kPassOn;  // the default procedure destroys the window
}

SaverAction OnMouseMove(SaverState& state, SaverInputPort& port) {
  if (state.MouseMoveSeen) state.InputSeen = true;
  else state.MouseMoveSeen = true;
  const ScreenPoint now = port.CursorPosition();
  const long distance = std::labs(state.LastCursorPos.x - now.x) + std::labs(state.LastCursorPos.y - now.y);
  if (distance > MouseMoveThreshold) return kRequestClose;
  state.LastCursorPos = now;
  return kPassOn;
}

}  // namespace

SaverAction ApplyCloseRules(SaverMessage message, SaverState& state, SaverInputPort& port) {
  // Close requests are judged even while the password dialog is open.
  if (message == SaverMessage::Close) return OnCloseRequest(state, port);
  if (state.PasswordDialogActive) return kPassOn;

  switch (message) {
    case SaverMessage::Shown: return {SaverReply::Default, true, false};
    case SaverMessage::AppDeactivated:
    case SaverMessage::KeyDown:
    case SaverMessage::SystemKeyDown:
    case SaverMessage::LeftButtonDown:
    case SaverMessage::RightButtonDown:
    case SaverMessage::MiddleButtonDown: state.InputSeen = true; return kRequestClose;
    case SaverMessage::SetCursor: return {SaverReply::ReturnTrue, true, false};
    case SaverMessage::MouseMove: return OnMouseMove(state, port);
    default: return kPassOn;
  }
}

SaverAction ApplyCoverRules(SaverMessage message, SaverState& state, SaverInputPort& port) {
  // Closed alone, a cover would leave its monitor showing the desktop while the swarm runs.
  if (message == SaverMessage::Close) return {SaverReply::ReturnZero, false, true};
  return ApplyCloseRules(message, state, port);
}

bool SwallowsSystemCommand(SystemCommand command) {
  return command == SystemCommand::ScreenSave || command == SystemCommand::NextWindow ||
         command == SystemCommand::PrevWindow;
}

}  // namespace quorvel
