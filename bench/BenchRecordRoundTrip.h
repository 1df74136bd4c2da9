#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "bench/QMBenchmark.h"

#include <cstdint>
#include <cstring>
#include <vector>

// A saved record's round trip against the plainest handling of its bytes.

// Each round saves and loads the fixture's record (its Save and Load); the
// bytes processed are the record's.
template <class tFixture> void BenchSaveAndLoadRecord(benchmark::State& state, tFixture& fixture)
{
    for (auto _ : state)
    {
        fixture.Save();
        fixture.Load();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.bytes.size()));
}

// Each round saves the fixture's record only.
template <class tFixture> void BenchSaveRecord(benchmark::State& state, tFixture& fixture)
{
    for (auto _ : state)
        fixture.Save();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.bytes.size()));
}

// Each round loads the fixture's saved record only.
template <class tFixture> void BenchLoadRecord(benchmark::State& state, tFixture& fixture)
{
    for (auto _ : state)
        fixture.Load();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.bytes.size()));
}

// Each round copies the record's bytes: the baseline of its round trip.
inline void BenchCopyRecordBytes(benchmark::State& state, const std::vector<uint8>& bytes)
{
    std::vector<uint8> copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
