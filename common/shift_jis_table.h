// The double-byte characters of code page 932 as UTF-16 code units, indexed by lead byte
// (0x81..0x9F, then 0xE0..0xFC) and trail byte (0x40..0xFC); 0 where the pair names no
// character. Made by tools/make_shift_jis_table.py.
#pragma once

#include <cstddef>

namespace quorvel {

constexpr std::size_t kShiftJisLeadCount = 0x1F + 0x1D;   // 0x81..0x9F and 0xE0..0xFC
constexpr std::size_t kShiftJisTrailCount = 0xFD - 0x40;  // 0x40..0xFC
extern const char16_t kShiftJisDoubleByteUnits[kShiftJisLeadCount * kShiftJisTrailCount];

}  // namespace quorvel
