#!/usr/bin/env python3
"""Writes common/shift_jis_table.cpp: the double-byte half of Microsoft's code page 932
(the Shift-JIS of Japanese Windows) as UTF-16 code units, from Python's cp932 codec.

The programs decode and encode Shift-JIS themselves, so that their texts and
Quorvel.ini read the same whatever the system's code page is, and a Windows without the
East Asian language files still has the table. Run from the repository's root."""

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = range(0x40, 0xFD)


def unit(lead, trail):
    try:
        text = bytes([lead, trail]).decode("cp932")
    except UnicodeDecodeError:
        return 0
    return ord(text) if len(text) == 1 and ord(text) < 0x10000 else 0


def main():
    units = [unit(lead, trail) for lead in LEADS for trail in TRAILS]
    lines = [
        "// Made by tools/make_shift_jis_table.py: do not edit.",
        '#include "common/shift_jis_table.h"',
        "",
        "namespace quorvel {",
        "",
        "const char16_t kShiftJisDoubleByteUnits[kShiftJisLeadCount * kShiftJisTrailCount] = {",
    ]
    for start in range(0, len(units), 12):
        row = ", ".join(f"0x{u:04X}" for u in units[start:start + 12])
        lines.append(f"    {row},")
    lines += ["};", "", "}  // namespace quorvel", ""]
    with open("common/shift_jis_table.cpp", "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
