/*
 * Times the traffic simulator's save and load through a segment file in the temporary directory,
 * with a raw copy of the record's bytes as the yardstick. One lazily built fixture serves all four
 * benchmarks: it fills a simulator, saves it once and reads the raw record back for the copy. Its
 * Save writes that same simulator again, while its Load reads the record into a fresh one. A
 * failed open, write or read aborts the process, so a failure is not timed as a result.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"

#include "bench/BenchRecordRoundTrip.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_trafficrecord
{
// Saving and loading the traffic record of a full 256 x 256 city (a road and
// an edge density on every cell, the destination flags, switches, tunnels
// and ferries) through the game save segment, against a plain copy of the
// record's bytes.
namespace
{
using Sim = cVQMTrafficSimulator;
constexpr int kCells = 256;
constexpr cHBPersistResourceKey kTrafficKey{0x7EB50020, 0, 0};

void FillFullCity(cTestTrafficSimulator& s)
{
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
        {
            s.mRoadCells.insert(Sim::CellKey(x, z));
            if ((x + z) % 10 == 0)
                s.mDamagedRoadCells.insert(Sim::CellKey(x, z));
            Sim::TrafficEdgeDensity& density = s.mEdgeDensities[Sim::EdgeDensityKey(x, z, 0, false)];
            // The remainders spread the one filled slot over a 4 x 4 block, so neighbouring cells
            // hold different densities.
            density.mPublished[x % 4][z % 4] = uint16(x + z);
            // The largest product is 255 * 255 = 65025, which still fits in 16 bits; with kCells
            // at 257 the last one, 65536, would wrap to 0.
            density.mTotal = uint16(x * z);
        }
    s.mDestinationFlagRows = s.mDestinationFlagRowLength = kCells + 2;
    s.mDestinationFlags.assign(size_t(kCells + 2) * (kCells + 2), 0x11);
    for (uint32 id = 1; id <= 200; ++id)
        s.mTransitSwitches[id].mRules.resize(4);
    for (int i = 0; i < 100; ++i)
        s.mTunnels[Sim::CellKey(i, i)].mFarX = uint8(i + 5);
    // 10 terminals with 9 links of 300 route entries each add 27,000 entries to the record.
    for (int i = 0; i < 10; ++i)
    {
        Sim::FerryTerminal& terminal = s.mFerryTerminals.emplace_back();
        terminal.mDepartureX = uint8(i);
        terminal.mTerminalLinks.resize(9);
        for (Sim::FerryTerminalLink& link : terminal.mTerminalLinks)
            link.mRoute.assign(300, 7);
    }
}

cJXAutoRefCount<cVQMDBSegment> OpenTrafficSegment(const std::string& path)
{
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    if (!segment->Open(true, true))
        std::abort();
    return segment;
}

struct Fixture
{
    // Declared first and so destroyed last, after the simulator and the segment.
    cHBFramework framework;
    // The process id in the name keeps two runs at the same time from writing to one file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("qm-bench-traffic-" + std::to_string(::getpid()) + ".vqm"))
            .string();
    cJXAutoRefCount<cTestTrafficSimulator> simulator{new cTestTrafficSimulator(1)};
    cJXAutoRefCount<cVQMDBSegment> segment;
    std::vector<uint8> bytes;

    Fixture()
    {
        cHBFramework::sSetFrameWork(&framework);
        framework.GetCOMObject()->RealInit();
        FillFullCity(*simulator);
        segment = OpenTrafficSegment(path);
        // The record has to be saved before its size and bytes can be read back below.
        Save();
        bytes.resize(segment->GetRecordSize(kTrafficKey));
        uint32 size = uint32(bytes.size());
        if (segment->ReadRecord(kTrafficKey, bytes.data(), size) != bytes.size())
            std::abort();
    }
    ~Fixture()
    {
        // Segment and simulator are let go while the framework is still running; the file is
        // deleted only after the segment is closed.
        segment->Close();
        segment = nullptr;
        simulator = nullptr;
        framework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
        std::filesystem::remove(path);
    }
    void Save()
    {
        // The checks stop at the first failure, so Write only sees a stream that was opened. The
        // stream is closed before its reference is released.
        cIVQMDBSegmentOStream* out = nullptr;
        if (!segment->OpenOStream(kTrafficKey, &out, true) || !simulator->Write(*out) ||
            !segment->CloseOStream(out))
            std::abort();
        out->Release();
    }
    void Load()
    {
        // A new simulator for each call keeps one load from finding the last one's data; building
        // and freeing it is part of the call's cost.
        cJXAutoRefCount<cTestTrafficSimulator> loaded(new cTestTrafficSimulator(1));
        cIVQMDBSegmentIStream* in = nullptr;
        if (!segment->OpenIStream(kTrafficKey, &in) || !loaded->Read(*in))
            std::abort();
        segment->CloseIStream(in);
        in->Release();
        benchmark::DoNotOptimize(loaded->mEdgeDensities.size());
    }
};

Fixture& TheFixture()
{
    // Built on the first call, which happens while a benchmark's arguments are evaluated, so the
    // helper starts with a finished fixture.
    static Fixture fixture;
    return fixture;
}

void BM_SaveAndLoadTrafficRecord(benchmark::State& state)
{
    BenchSaveAndLoadRecord(state, TheFixture());
}

void BM_SaveTrafficRecord(benchmark::State& state)
{
    BenchSaveRecord(state, TheFixture());
}

void BM_LoadTrafficRecord(benchmark::State& state)
{
    BenchLoadRecord(state, TheFixture());
}

void BM_CopyTrafficRecordBytes(benchmark::State& state)
{
    BenchCopyRecordBytes(state, TheFixture().bytes);
}
} // namespace

QM_BENCHMARK(BM_SaveAndLoadTrafficRecord)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_SaveTrafficRecord)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_LoadTrafficRecord)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_CopyTrafficRecordBytes)->Unit(benchmark::kMillisecond);
// The benchmarks are named by string here, so renaming a function means changing its string too.
QM_BENCH_RATIO("BM_SaveAndLoadTrafficRecord", "BM_CopyTrafficRecordBytes");
} // namespace bench_trafficrecord
