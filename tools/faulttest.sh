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
#
#   tools/faulttest.sh [ROUNDS] [BUILD_FOLDER]      (defaults: 20 rounds, build)
#   VERBOSE=1 tools/faulttest.sh ...                 (also prints each round's figures)
#
# With "copies" first, each round instead starts three copies on one folder that at the same
# time settle, delete, re-open and renew leases, enter and settle accounts, change the due date
# or the amount of rent receivables, settle, reverse and delete rent receivables through the
# accounts' and the settled accounts' windows, post and delete cash entries and take backups
# through the windows (two of them backing up at once now and then); one of them is killed in
# the middle (from outside, or from inside a commit, which leaves a hot journal and a
# super-journal for the others to meet), then the folder is checked: every installment with one
# receivable linked to it, paid exactly when that receivable is settled, with its cash entry;
# every settled rent with one net credit in the cash book; every settlement's cash entry linked
# from its record, whichever window settled it; no open receivable without its installment and
# no rent receivable linked to none; the cash book's total equal to what the copies said they
# did; every file whole; and the day's backup folder holding every database file there was when
# a backup that said it succeeded began, each whole with its tables, and no journal. It prints
# "N rounds, A actions, K kills", "L lost, D doubled, H half-written", how many backups were
# taken and how many found another under way, and how many actions failed with a message other
# than "em uso".
#
#   tools/faulttest.sh copies [ROUNDS] [BUILD_FOLDER]
set -uo pipefail

mode=suppliers
if [ "${1:-}" = copies ]; then
  mode=copies
  shift
fi
rounds=${1:-20}
build=${2:-build}
helper=$build/tests/zav_faulthelper
if [ ! -x "$helper" ]; then
  cmake --build "$build" --target zav_faulthelper -j3 >/dev/null || exit 2
fi
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$mode" = copies ]; then
  lost=0
  doubled=0
  half=0
  spurious=0
  backups=0
  busy=0
  acted=0
  kills=0
  for ((r = 1; r <= rounds; r++)); do
    dir=$work/copies$r
    mkdir -p "$dir"
    if ! "$helper" setup "$dir" 2>"$dir.setup"; then
      echo "round $r: setup failed: $(cat "$dir.setup")" >&2
      half=$((half + 1))
      continue
    fi
    pids=()
    for c in 1 2 3; do
      if ((c == 3 && r % 2 == 0)); then
        # Dies inside a commit: before a write to a file, or once the super-journal is written.
        points=(dbwrite:1 dbwrite:2 dbwrite:3 supersync)
        "$helper" work "$dir" --seed $((r * 10 + c)) --ops 12 --die-at "${points[RANDOM % 4]}" \
          --die-after $((RANDOM % 6)) >"$dir.out$c" 2>/dev/null &
      else
        # The first two copies press "Realiza BACKUP" at the same moment as they start.
        "$helper" work "$dir" --seed $((r * 10 + c)) --ops 12 --first backup >"$dir.out$c" 2>/dev/null &
      fi
      pids+=($!)
    done
    if ((r % 2)); then
      # Killed from outside at a random moment (unless it was done by then).
      sleep "$((RANDOM % 2)).$((RANDOM % 10))"
      kill -9 "${pids[2]}" 2>/dev/null && kills=$((kills + 1))
      wait "${pids[@]}" 2>/dev/null
    else
      wait "${pids[0]}" "${pids[1]}" 2>/dev/null
      # Died inside its commit, or reached the end of its actions before the chosen write.
      wait "${pids[2]}" 2>/dev/null
      (($? > 128)) && kills=$((kills + 1))
    fi
    acted=$((acted + $(cat "$dir".out? | grep -c '^\(done\|end\) ')))
    result=$(cat "$dir".out? | "$helper" check-copies "$dir" 2>"$dir.check")
    [ -n "${VERBOSE:-}" ] && echo "round $r: $result $(grep -c '^done' "$dir".out? | paste -sd' ')"
    if [[ $result =~ lost\ ([0-9]+)\ doubled\ ([0-9]+)\ half-written\ ([0-9]+)\ backups\ ([0-9]+)\ busy\ ([0-9]+) ]]; then
      lost=$((lost + BASH_REMATCH[1]))
      doubled=$((doubled + BASH_REMATCH[2]))
      half=$((half + BASH_REMATCH[3]))
      backups=$((backups + BASH_REMATCH[4]))
      busy=$((busy + BASH_REMATCH[5]))
      [[ $result != "lost 0 doubled 0 half-written 0 "* ]] && { echo "round $r: $result" >&2; cat "$dir.check" >&2; }
    else
      echo "round $r: no result ($result)" >&2
      half=$((half + 1))
    fi
    # A reversal of a rent that found no cash entry to undo: the settlement's entry was not kept.
    n=$(grep -h '^end .* rent-reverse .*Nenhum lançamento do caixa' "$dir".out? | wc -l)
    if ((n > 0)); then
      half=$((half + n))
      grep -h '^end .* rent-reverse .*Nenhum lançamento do caixa' "$dir".out? >&2
    fi
    # A failure that names no lock is a false alarm sent to the user (a recovery taken for damage).
    n=$(grep -h '^end .*Operação não realizada' "$dir".out? | grep -vc 'em uso')
    if ((n > 0)); then
      spurious=$((spurious + n))
      grep -h '^end .*Operação não realizada' "$dir".out? | grep -v 'em uso' >&2
    fi
    rm -rf "$dir" "$dir".*
  done
  echo "$rounds rounds, $acted actions, $kills kills"
  echo "$lost lost, $doubled doubled, $half half-written"
  echo "$backups backups taken, $busy found another under way"
  [ "$spurious" -gt 0 ] && echo "$spurious actions failed with a message other than \"em uso\""
  [ "$lost" -eq 0 ] && [ "$doubled" -eq 0 ] && [ "$half" -eq 0 ]
  exit
fi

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
