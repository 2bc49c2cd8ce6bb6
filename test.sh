#!/usr/bin/env bash
# Builds everything and runs every test (CTest, offscreen). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Quick
cmake --build build -j"${JOBS:-$(nproc)}"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-$(nproc)}"
