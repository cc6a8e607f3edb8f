#!/usr/bin/env bash
# The habits that keep the code as it is written, checked:
#   check-style.sh format        every C++ source and header against .clang-format
#   check-style.sh reformat      rewrites them all in that format
#   check-style.sh tidy <kind>   clang-tidy (.clang-tidy) over the sources of build/<kind>
#                                (run scripts/build.sh <kind> first): native for the
#                                portable code, its tests and tools; win64 for the win32/
#                                folders alone, as x86_64-w64-mingw32 against MinGW's headers.
# Exits 1 on any finding. The build's Shift-JIS character set is one clang does not know;
# the texts' bytes do not matter to the checks, so it is left out of their commands.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
what=${1:?format or tidy}

sources() { git ls-files -- '*.cpp' '*.h'; }

case "$what" in
  format)
    sources | xargs -r clang-format --dry-run -Werror
    ;;
  reformat)
    sources | xargs -r clang-format -i
    ;;
  tidy)
    kind=${2:?native or win64}
    database="$root/build/$kind/compile_commands.json"
    [ -f "$database" ] || { echo "no $database: run scripts/build.sh $kind first" >&2; exit 2; }
    checked="$root/build/$kind/tidy"
    mkdir -p "$checked"
    # The Windows build's database says which win32/ sources exist; the portable ones are
    # checked natively.
    python3 - "$database" "$checked/compile_commands.json" "$kind" <<'PY'
import json, re, subprocess, sys
source, target, kind = sys.argv[1:]
entries = [e for e in json.load(open(source)) if e["file"].endswith((".c", ".cpp"))]
extra = ""
if kind != "native":
    # clang reads MinGW's C headers by itself, but not the C++ library of the g++ that
    # the build uses: its folders are asked of that compiler.
    compiler = entries[0]["command"].split()[0]
    search = subprocess.run([compiler, "-E", "-x", "c++", "-", "-v"], input="",
                            capture_output=True, text=True).stderr
    folders = [line.strip() for line in search.splitlines() if "/include/c++" in line]
    extra = " --target=x86_64-w64-mingw32" + "".join(" -isystem " + f for f in folders)
commands = []
for entry in entries:
    if kind != "native" and "/win32/" not in entry["file"]:
        continue
    command = re.sub(r"\s-f(input|exec)-charset=\S+", "", entry["command"])
    first, rest = command.split(" ", 1)
    entry["command"] = first + extra + " " + rest
    commands.append(entry)
json.dump(commands, open(target, "w"), indent=1)
PY
    run-clang-tidy -p "$checked" -quiet -j "$(nproc)" >"$checked/findings.txt" 2>&1 || true
    if grep -E '(warning|error):' "$checked/findings.txt"; then
      echo "clang-tidy findings: $checked/findings.txt" >&2
      exit 1
    fi
    ;;
  *) echo "unknown check: $what" >&2; exit 2 ;;
esac
