#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench) and runs them. Installs what is missing first.
# Arguments go to the benchmark program, e.g. ./bench.sh --benchmark_filter=Prefix
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build-bench -G Ninja -DZAV_BENCH=ON -DZAV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build build-bench -j"${JOBS:-$(nproc)}" --target zav_bench
QT_QPA_PLATFORM=offscreen exec ./build-bench/bench/zav_bench --benchmark_counters_tabular=true "$@"
