// Waiting in tests: for a condition, handling this thread's messages meanwhile or not, and
// for another program's thread to have handled what was queued for one of its windows.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace quorvel::test {

// Polls `condition` every 5 ms until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// The same, handling this thread's messages meanwhile: the test's own windows must
// answer the messages that the program under test sends them. A test that holds forms
// passes the program's own loop step (forms::ProcessMessage), so that keys reach its
// forms as they would in the program; by default messages are just dispatched.
using MessageStep = void (*)(MSG& message);
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               MessageStep step = nullptr);
void PumpMessagesFor(std::chrono::milliseconds duration, MessageStep step = nullptr);

// Returns once the thread of `window` has handled what was queued for it before the call,
// as far as three round trips of a sent message can tell: a thread takes sent messages
// whenever it looks at its queue, and its input and posted messages in between.
void WaitUntilHandled(HWND window);

}  // namespace quorvel::test
