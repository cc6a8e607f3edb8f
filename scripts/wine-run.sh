#!/usr/bin/env bash
# Runs a Windows program under Wine in the test environment of its build tree (the
# cross-compiling emulator of ctest). The environment is found by walking up from the
# program to the build folder that holds wine-env/env.sh.
set -uo pipefail
exe=${1:?program}; shift
d=$(dirname "$(realpath "$exe")")
while [ "$d" != / ] && [ ! -f "$d/wine-env/env.sh" ]; do d=$(dirname "$d"); done
if [ ! -f "$d/wine-env/env.sh" ]; then
  echo "wine-run: no test environment; run the wine_env_up test or scripts/test-env.sh up BUILD/wine-env" >&2
  exit 2
fi
# shellcheck disable=SC1091
. "$d/wine-env/env.sh"
exec "$QUORVEL_WINE" "$exe" "$@"
