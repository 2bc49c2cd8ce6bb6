#!/bin/bash
# The Esc tour on a bare X server (Xvfb, no window manager), after a build:
#  1. the window rules test that opens every window, presses Esc in each and compares every
#     file of the program folder before and after, run on the xcb platform;
#  2. the program itself on a scratch folder: each tile of the main window (F1..F6) opened,
#     every window it shows left with Esc, then every file of the folder compared.
# Usage: tools/esctour.sh [BUILD_DIR]        Needs Xvfb and xdotool.
set -u
build=$(cd "${1:-build}" && pwd)
display=:$((100 + $$ % 100))
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; [ -n "${prog:-}" ] && kill $prog 2>/dev/null; rm -rf "$home"' EXIT
sleep 1
export DISPLAY=$display
failed=0

QT_QPA_PLATFORM=xcb "$build/tests/tests_shell" \
    --gtest_filter='WindowRulesTest.Esc*:WindowRulesTest.WithAList*' >"$home/test.log" 2>&1 || failed=1
grep -E '^\[  (PASSED|FAILED) ' "$home/test.log"

shown() {   # the windows on show: id and title
    xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
        n=$(xdotool getwindowname "$w" 2>/dev/null) && [ -n "$n" ] && echo "$w $n"
    done
}
sums() { (cd "$home/data" && find . -type f ! -name '*-journal' | sort | xargs -d '\n' sha1sum); }

mkdir -p "$home/data"
LANG=${LANG:-C.UTF-8} ZAVAROV_HOME="$home/data" QT_QPA_PLATFORM=xcb "$build/program/Zavarov" >/dev/null 2>&1 &
prog=$!
sleep 4
main=$(xdotool search --onlyvisible --name 'Vivuvuzodid' | head -1)
[ -n "$main" ] || { echo "the main window did not open"; exit 1; }
# A first round opens every file a window creates; the second is compared.
for round in 1 2; do
    [ "$round" = 2 ] && sums >"$home/before"
    for key in F1 F2 F3 F4 F5 F6; do
        xdotool windowfocus "$main"; xdotool key "$key"; sleep 1.5
        for pass in 1 2 3; do
            shown | while read -r w title; do
                [ "$w" = "$main" ] && continue
                echo "$title" >>"$home/closed"
                xdotool windowfocus "$w" 2>/dev/null; sleep 0.2; xdotool key Escape; sleep 0.5
            done
        done
        left=$(shown | grep -v "^$main ")
        if [ -n "$left" ]; then echo "$key: still open after Esc: $left"; failed=1; fi
    done
done
sums >"$home/after"
if ! diff "$home/before" "$home/after"; then echo "files changed by the tour"; failed=1; fi
echo "windows left with Esc: $(sort -u "$home/closed" 2>/dev/null | tr '\n' ';')"
[ "$failed" = 0 ] && echo "tour: every window left with Esc, every file unchanged"
exit $failed
