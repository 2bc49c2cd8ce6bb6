#!/usr/bin/env bash
# Builds everything and runs every test (CTest, offscreen). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Quick
cmake --build build -j"${JOBS:-$(nproc)}"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-$(nproc)}" | tee ctest.log
# setup.sh installed every tool the tests use, so a test skipped here lost what it guards.
if grep -q "The following tests did not run" ctest.log; then
  echo "Some tests were skipped on a machine set up to run them all." >&2
  exit 1
fi
