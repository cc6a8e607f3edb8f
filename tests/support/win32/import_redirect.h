// Takes over one function that this program imports from a DLL, by rewriting the slot of
// its import table; the program's own calls then reach the replacement. Tests and
// benchmarks use it to see the renderer's buffer swaps from inside the process.
#pragma once

namespace quorvel::test {

// Points this program's import of `function` from `library` (any case) at `replacement`
// and returns the address it had, or null when the program does not import it by name.
void* RedirectImport(const char* library, const char* function, void* replacement);

}  // namespace quorvel::test
