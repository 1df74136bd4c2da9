#pragma once
#include <benchmark/benchmark.h>

// The benchmarks form one program. Each is named after its file's area
// ("jaxell/BM_CRC24OfAName"), so that --benchmark_filter='^jaxell/' runs one
// area; bench/CMakeLists.txt sets QM_BENCH_AREA for every file.
#define QM_BENCHMARK(function) BENCHMARK(function)->Name(QM_BENCH_AREA "/" #function)
#define QM_BENCHMARK_CAPTURE(function, caseName, ...)                                                       \
    BENCHMARK_CAPTURE(function, caseName, __VA_ARGS__)->Name(QM_BENCH_AREA "/" #function "/" #caseName)
