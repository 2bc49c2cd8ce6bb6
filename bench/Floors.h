#pragma once
// Every benchmark of ours runs beside its floor: the same work done without our layer (the bare
// SQLite statement, a bare QPainter page loop). A floor is registered under the benchmark's name
// followed by "_Floor"; main() prints, after the run, each median beside its floor's and the ratio.

#include <benchmark/benchmark.h>

#define ZAV_BENCH_REPEATS ->Repetitions(7)->ReportAggregatesOnly(true)
