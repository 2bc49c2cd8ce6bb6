#!/usr/bin/env bash
# Builds the programs and starts Zavarov on the program folder build/program.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Quick
cmake --build build -j"${JOBS:-$(nproc)}" --target Zavarov program_folder $( [ -d src/help ] && ls src/help/*.cpp >/dev/null 2>&1 && echo Ajuda )
exec ./build/program/Zavarov "$@"
