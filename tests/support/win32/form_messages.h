// Handling a test's messages as a program of forms does: through the forms' own loop step
// (forms::ProcessMessage), so that Tab and the other keys reach the forms as they would in
// the program. For test programs that hold forms.
#pragma once

#include <chrono>
#include <functional>

#include "forms/win32/application.h"
#include "support/win32/waiting.h"

namespace quorvel::test {

inline void PumpFormMessagesFor(std::chrono::milliseconds duration) {
  PumpMessagesFor(duration, &forms::ProcessMessage);
}

inline bool PumpFormMessagesUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  return PumpUntil(condition, timeout, &forms::ProcessMessage);
}

}  // namespace quorvel::test
