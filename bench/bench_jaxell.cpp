/*
 * Times nJXHash::CRC24 on one fixed name of 31 characters, its result kept from being optimized
 * away.
 */
#include "HBFrame/Jaxell/JXHash.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_CRC24OfAName(benchmark::State& state)
{
    const std::string name = "Residential_HighWealth_Tower_07";
    for (auto _ : state)
        benchmark::DoNotOptimize(nJXHash::CRC24(name.c_str()));
}
BENCHMARK(BM_CRC24OfAName);
