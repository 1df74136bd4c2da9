#pragma once
#include "bench/QMBenchmark.h"

#include <string>

// Pairs a benchmark with the strong baseline it answers to: after the run,
// the shared benchmark main prints ours' time divided by the baseline's
// (medians when the run has repetitions). Names are as the run prints them,
// with their arguments and without the file's area, which the macro adds
// ("BM_LogLine/level:7").
class cBenchRatio
{
public:
    cBenchRatio(std::string ours, std::string baseline);
};

#define QM_BENCH_RATIO_JOIN2(a, b) a##b
#define QM_BENCH_RATIO_JOIN(a, b) QM_BENCH_RATIO_JOIN2(a, b)
#define QM_BENCH_RATIO(ours, baseline)                                                                       \
    static const cBenchRatio QM_BENCH_RATIO_JOIN(sBenchRatio, __COUNTER__)(QM_BENCH_NAME(ours),              \
                                                                           QM_BENCH_NAME(baseline))
