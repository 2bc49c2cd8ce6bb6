#!/usr/bin/env bash
# Fault test, run by hand (not part of the test suite): repeats, for N rounds,
#   1. a copy of the program saving suppliers with their contacts, killed at a random moment
#      (half the rounds from outside, half from inside a commit at a chosen write), after which
#      the folder must hold every supplier it reported saved, each with all its contacts;
#   2. a backup taken while two copies save suppliers, which must hold every supplier saved
#      before it began, each whole, in files that pass PRAGMA integrity_check.
# and prints "N rounds, L lost, D damaged" (and how many backups could not copy every file,
# which they report to the user, when any).
#
#   tools/faulttest.sh [ROUNDS] [BUILD_FOLDER]      (defaults: 20 rounds, build)
#   VERBOSE=1 tools/faulttest.sh ...                 (also prints each round's figures)
set -uo pipefail

rounds=${1:-20}
build=${2:-build}
helper=$build/tests/zav_faulthelper
if [ ! -x "$helper" ]; then
  cmake --build "$build" --target zav_faulthelper -j3 >/dev/null || exit 2
fi
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lost=0
damaged=0
incomplete=0
# Adds the figures of one "suppliers S lost L damaged D" line to the totals.
tally() {
  local line=$1
  if [[ $line =~ lost\ ([0-9]+)\ damaged\ ([0-9]+) ]]; then
    lost=$((lost + BASH_REMATCH[1]))
    damaged=$((damaged + BASH_REMATCH[2]))
  else
    echo "round $r: no result ($line)" >&2
    damaged=$((damaged + 1))
  fi
}

for ((r = 1; r <= rounds; r++)); do
  # 1. A save killed midway.
  dir=$work/kill$r
  mkdir -p "$dir"
  if ((r % 2)); then
    "$helper" save "$dir" >"$dir.out" 2>/dev/null &
    pid=$!
    sleep "0.$((RANDOM % 4 + 1))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  else
    points=(dbwrite:1 dbwrite:2 dbwrite:3 dbwrite:4 supersync)
    { "$helper" save "$dir" --count $((RANDOM % 20 + 1)) --die-at "${points[RANDOM % 5]}" >"$dir.out"; } 2>/dev/null
  fi
  result=$("$helper" check "$dir" <"$dir.out" 2>/dev/null)
  [ -n "${VERBOSE:-}" ] && echo "round $r, killed save: $result"
  tally "$result"

  # 2. A backup while two copies save.
  dir=$work/backup$r
  mkdir -p "$dir"
  "$helper" save "$dir" >"$dir.a" 2>/dev/null &
  a=$!
  "$helper" save "$dir" >"$dir.b" 2>/dev/null &
  b=$!
  until [ -s "$dir.a" ] && [ -s "$dir.b" ]; do sleep 0.05; done
  sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
  cat "$dir.a" "$dir.b" >"$dir.before"   # committed before the backup began
  if backup=$("$helper" backup "$dir" 2>"$dir.err"); then
    result=$("$helper" check "$backup" --backup <"$dir.before" 2>/dev/null)
    [ -n "${VERBOSE:-}" ] && echo "round $r, backup: $result"
    tally "$result"
  else
    # Said so to the user and kept the day's earlier backup: no damage, but worth knowing.
    echo "round $r: the backup could not copy every file: $(grep -v QStandardPaths "$dir.err")" >&2
    incomplete=$((incomplete + 1))
  fi
  kill -9 "$a" "$b" 2>/dev/null
  wait "$a" "$b" 2>/dev/null
done

echo "$rounds rounds, $lost lost, $damaged damaged"
[ "$incomplete" -gt 0 ] && echo "$incomplete backups could not copy every file (and said so)"
[ "$lost" -eq 0 ] && [ "$damaged" -eq 0 ] && [ "$incomplete" -eq 0 ]
