#!/usr/bin/env bash
# The swarm tool from the command line: CSV shape, frame selection, PNG output, the same
# output for the same seed, and refusal of bad arguments.
#   swarm_sim_test.sh PATH/TO/swarm_sim
set -uo pipefail
sim=${1:?swarm_sim}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

"$sim" --seed 3 --size 64x48 --frames 0 >"$work/f0.csv"
check "frame 0: header and 1005 members" test "$(wc -l <"$work/f0.csv")" -eq 1006
check "18 columns on every line" \
  test "$(awk -F, '{print NF}' "$work/f0.csv" | sort -u)" = 18
check "leaders first, then followers" \
  test "$(cut -d, -f3 "$work/f0.csv" | uniq -c | awk '{print $1 $2}' | tr '\n' ' ')" = \
       "1kind 5leader 1000follower "
check "at set-up every leader has all flags 1 and a one-second timer" \
  test "$(awk -F, '$3=="leader"{print $15 $16 $17, $18}' "$work/f0.csv" | sort -u)" = "111 1"

"$sim" --seed 3 --size 64x48 --frames 4 --dt 0.05 --every-frame --png "$work/last.png" \
  >"$work/all.csv"
check "--every-frame prints frames 0 to 4" \
  test "$(tail -n +2 "$work/all.csv" | cut -d, -f1 | uniq | tr '\n' ' ')" = "0 1 2 3 4 "
check "the PNG is written" \
  test "$(head -c 8 "$work/last.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a
"$sim" --seed 3 --size 64x48 --frames 4 --dt 0.05 >"$work/again.csv"
check "same seed, same last frame" \
  diff -q <(grep '^4,' "$work/all.csv") <(tail -n +2 "$work/again.csv")
"$sim" --seed 4 --size 64x48 --frames 4 --dt 0.05 >"$work/other.csv"
check "another seed, another swarm" \
  bash -c "! diff -q '$work/again.csv' '$work/other.csv' >/dev/null"

for bad in "--size 0x10" "--frames -1" "--dt -1" "--bogus" "--seed"; do
  # shellcheck disable=SC2086
  "$sim" $bad >/dev/null 2>&1
  check "refuses $bad" test $? -eq 2
done

echo "$failures failed"
exit $((failures > 0))
