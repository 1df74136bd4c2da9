#pragma once
#include <benchmark/benchmark.h>

#include <string>

// The benchmarks form one program. Each is named after its file's area, the
// file's name without "bench_" ("jaxell/BM_CRC24OfAName" in bench_jaxell.cpp),
// so that --benchmark_filter='^jaxell/' runs one area.
std::string QMBenchArea(const char* file);
#define QM_BENCH_NAME(suffix) (QMBenchArea(__FILE__) + "/" suffix)
#define QM_BENCHMARK(function) BENCHMARK(function)->Name(QM_BENCH_NAME(#function))
#define QM_BENCHMARK_CAPTURE(function, caseName, ...)                                                        \
    BENCHMARK_CAPTURE(function, caseName, __VA_ARGS__)->Name(QM_BENCH_NAME(#function "/" #caseName))
