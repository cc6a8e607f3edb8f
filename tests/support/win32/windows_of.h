// Looking at another program's windows from a test: their texts and classes as the
// program's bytes, the dialog box (a message box, a common dialog) it shows, bytes
// written out so that a mismatch of Shift-JIS texts is readable, and waiting until the
// program has handled what was queued for one of its windows.
#pragma once

#include <windows.h>

#include <string>

namespace quorvel::test {

std::string TextOf(HWND window);
std::string ClassOf(HWND window);
// A shown dialog box window (class "#32770") of the process, or null.
HWND DialogOf(DWORD processId);
// "5b 53 ..." for the bytes of `bytes`.
std::string Hex(const std::string& bytes);

// Returns once the thread of `window` has handled what was queued for it before the call,
// as far as three round trips of a sent message can tell: a thread takes sent messages
// whenever it looks at its queue, and its input and posted messages in between.
void WaitUntilHandled(HWND window);

}  // namespace quorvel::test
