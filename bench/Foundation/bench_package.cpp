/*
 * The first call to Data() builds a fixture that all benchmarks here share: three package files in
 * a temporary folder, plus the same records kept in memory as zlib streams. Each benchmark then
 * opens what it needs and times whole passes over the records, so that the package code and its
 * baseline handle the same bytes. The fixture lives until the program exits and then deletes the
 * folder.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"
#include <zlib.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_package
{
// Opening a large package; reading its compressed records against zlib on
// the same bytes, and its stored records against pread of the same bytes
// from the same file.
namespace
{
using Bytes = std::vector<uint8>;
using Package = cJXAutoRefCount<cHBDBSegmentPackedFile>;

constexpr uint32 kIndexEntries = 100000;
constexpr uint32 kRecords = 10000;
constexpr uint32 kRecordSize = 2048;

std::string Folder()
{
    // Made once, on the first call. The Fixture constructor calls Folder() before it finishes, so
    // this string is destroyed after the fixture and its destructor can still read the path.
    static const std::string folder = []
    {
        // An empty TMPDIR counts as unset.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-bench-package-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern then holds the real name.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/";
    }();
    return folder;
}

// Property-like records: ids, types and values, many of them alike.
Bytes Record(std::mt19937& random)
{
    Bytes out;
    while (out.size() < kRecordSize)
    {
        // A braced list is evaluated from left to right, so the draws come in a fixed order and a
        // given seed gives the same records on each run. A pass adds 16 bytes, so 128 passes fill
        // a record exactly.
        const uint32 words[] = {uint32(0x27812800 + random() % 64), random() % 3 == 0 ? 0x0300u : 0x0900u, 1,
                                uint32(random() % 2 ? random() % 256 : 0x3F800000)};
        // Low byte first whatever the machine: 0x0300 becomes 00 03 00 00.
        for (uint32 word : words)
            for (int k = 0; k < 4; ++k)
                out.push_back(uint8(word >> (8 * k)));
    }
    out.resize(kRecordSize);
    return out;
}

Package OpenPackage(const std::string& path, bool write)
{
    Package package(new cHBDBSegmentPackedFile());
    package->Init();
    package->SetPath(cJXString(path.c_str()));
    if (!package->Open(true, write))
        std::abort();
    return package;
}

struct Fixture
{
    std::string largeIndex = Folder() + "index.dat";
    std::string compressed = Folder() + "records.dat";
    std::string stored = Folder() + "stored.dat";
    std::vector<Bytes> records;
    std::vector<Bytes> deflated;
    // Where each record of the stored package lies in its file.
    std::vector<uint32> storedPositions;

    Fixture()
    {
        {
            Package package = OpenPackage(largeIndex, true);
            uint8 bytes[16] = {};
            // The last key part is i itself, which keeps the keys distinct while the second part
            // cycles through 97 values: entry 100 gets 3 and 100.
            for (uint32 i = 0; i < kIndexEntries; ++i)
                package->WriteRecordRaw({0x6534284A, i % 97, i}, bytes, sizeof bytes);
            package->Close();
        }
        std::mt19937 random(7);
        Package package = OpenPackage(compressed, true);
        Package plain = OpenPackage(stored, true);
        for (uint32 i = 0; i < kRecords; ++i)
        {
            records.push_back(Record(random));
            package->WriteRecord({0x6534284A, 1, i}, records.back().data(), kRecordSize);
            plain->WriteRecordRaw({0x6534284A, 1, i}, records.back().data(), kRecordSize);
            // compress2 takes the room in length and puts the real size there, to which the block
            // is then cut.
            uLongf length = compressBound(kRecordSize);
            Bytes out(length);
            ::compress2(out.data(), &length, records.back().data(), kRecordSize, Z_DEFAULT_COMPRESSION);
            out.resize(length);
            deflated.push_back(std::move(out));
        }
        package->Close();
        plain->Close();
        // Reopened for reading, so the positions come from the finished file.
        plain = OpenPackage(stored, false);
        for (uint32 i = 0; i < kRecords; ++i)
            storedPositions.push_back(plain->GetRecordPosition({0x6534284A, 1, i}));
    }
    ~Fixture() { std::filesystem::remove_all(Folder()); }
};

const Fixture& Data()
{
    // The benchmarks reach this before their timed loops begin, so building the packages is not
    // measured, and a function that runs again finds the fixture ready.
    static const Fixture fixture;
    return fixture;
}

void BM_OpenPackageWith100000Entries(benchmark::State& state)
{
    const std::string& path = Data().largeIndex;
    for (auto _ : state)
    {
        // The package is released at the end of each pass, so the timing covers its teardown as
        // well as the opening.
        Package package = OpenPackage(path, false);
        benchmark::DoNotOptimize(package->GetRecordCount(nullptr));
    }
}
QM_BENCHMARK(BM_OpenPackageWith100000Entries)->Unit(benchmark::kMillisecond);

void BM_ReadCompressedRecords(benchmark::State& state)
{
    Package package = OpenPackage(Data().compressed, false);
    Bytes buffer(kRecordSize);
    for (auto _ : state)
        for (uint32 i = 0; i < kRecords; ++i)
        {
            // Goes in as the room in the buffer and is set again for each record.
            uint32 size = kRecordSize;
            package->ReadRecord({0x6534284A, 1, i}, buffer.data(), size);
            benchmark::DoNotOptimize(buffer.data());
        }
    // One pass is 10000 * 2048 = 20480000 bytes. The product starts from an int64_t, so it stays
    // in 64 bits over many iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * kRecords * kRecordSize);
}
QM_BENCHMARK(BM_ReadCompressedRecords)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateSameRecords(benchmark::State& state)
{
    const auto& deflated = Data().deflated;
    Bytes buffer(kRecordSize);
    for (auto _ : state)
        for (const Bytes& block : deflated)
        {
            uLongf size = kRecordSize;
            ::uncompress(buffer.data(), &size, block.data(), uLong(block.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRecords * kRecordSize);
}
QM_BENCHMARK(BM_ZlibInflateSameRecords)->Unit(benchmark::kMillisecond);

void BM_ReadStoredRecords(benchmark::State& state)
{
    Package package = OpenPackage(Data().stored, false);
    Bytes buffer(kRecordSize);
    for (auto _ : state)
        for (uint32 i = 0; i < kRecords; ++i)
        {
            uint32 size = kRecordSize;
            package->ReadRecord({0x6534284A, 1, i}, buffer.data(), size);
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRecords * kRecordSize);
}
QM_BENCHMARK(BM_ReadStoredRecords)->Unit(benchmark::kMillisecond);

// The floor: one pread per record, at the offsets the package's index gives.
void BM_PreadSameRecords(benchmark::State& state)
{
    const int descriptor = ::open(Data().stored.c_str(), O_RDONLY | O_CLOEXEC);
    Bytes buffer(kRecordSize);
    for (auto _ : state)
        for (uint32 position : Data().storedPositions)
        {
            // pread takes its own offset and returns -1 on failure, so this test catches errors as
            // well as short reads. A failed open also ends up here, as reading from descriptor -1
            // fails.
            if (::pread(descriptor, buffer.data(), kRecordSize, position) != ssize_t(kRecordSize))
                state.SkipWithError("short read");
            benchmark::DoNotOptimize(buffer.data());
        }
    ::close(descriptor);
    state.SetBytesProcessed(int64_t(state.iterations()) * kRecords * kRecordSize);
}
QM_BENCHMARK(BM_PreadSameRecords)->Unit(benchmark::kMillisecond);

// The pairs are given as strings, so renaming a benchmark function means changing them here too.
QM_BENCH_RATIO("BM_ReadStoredRecords", "BM_PreadSameRecords");
QM_BENCH_RATIO("BM_ReadCompressedRecords", "BM_ZlibInflateSameRecords");
} // namespace
} // namespace bench_package
