/*
 * Data() sets up a framework, registers the classes of the small objects and builds two object
 * sets, one of a single class and one of four, each saved to its own file. The save benchmark
 * writes a set again to another path, while the load and copy benchmarks read the files made
 * during setup. The plain serializer and zlib's CRC give the baselines. An error in setup, saving
 * or loading aborts the program, so no figure comes from a partial run.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"

#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace bench_save
{
// Saving and loading a city's worth of small objects through the game save
// segment, against a plain copy of the file it makes; and the record CRC
// against zlib's CRC on the same bytes.
namespace
{
constexpr uint32 kObjects = 100000;
// The objects spread over this many classes; one class makes a record past
// the size at which a written record moves from memory to a temporary file.
constexpr uint32 kObjectClass = 0x7EB50010;
// Also the highest index into the fixture's arrays, which are indexed by class count: slots 1 and
// 4 are filled, the others stay empty. Raising it calls for more AddCls lines in cBenchDirector,
// or some objects would have no factory for loading.
constexpr uint32 kMostClasses = 4;
constexpr cHBPersistResourceKey kRootKey{0x7EB50002, 0, 0};
constexpr uint32 kCRCBytes = 250000;

// A small saved object: a few values and a reference to another object.
class cSmallObject : public cJXCountedInterface<cIHBSerializable>
{
public:
    explicit cSmallObject(uint32 classID) : mClassID(classID) {}

    uint32 GetHBCLSID() const override { return mClassID; }

    // Read takes the fields back in this same order, so the two must change together. The stream's
    // error state is tested once at the end and covers all the writes.
    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint16(1);
        stream.SetUint32(mValue);
        stream.SetFloat32(mHeight);
        VQMWriteHBSerializable(stream, mpParent);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        uint16 version = 0;
        stream.GetUint16(version);
        stream.GetUint32(mValue);
        stream.GetFloat32(mHeight);
        cIHBSerializable* parent = nullptr;
        VQMReadHBSerializable(stream, cIHBSerializable::kIID, reinterpret_cast<void**>(&parent));
        mpParent = parent;
        // The read hands out a counted reference and mpParent has taken its own, so the first is
        // given up here. The object at the root of the tree has no parent, hence the test.
        if (parent)
            parent->Release();
        return !stream.GetError();
    }

    uint32 mClassID;
    uint32 mValue = 0;
    float mHeight = 0.0f;
    cJXAutoRefCount<cIHBSerializable> mpParent;
};

// The factory takes no arguments, so the class ID is built into each instantiation:
// MakeSmallObject<2> makes objects that report kObjectClass + 2, the ID it is registered under.
template <uint32 kIndex> cIHBUnknown* MakeSmallObject()
{
    return static_cast<cIHBSerializable*>(new cSmallObject(kObjectClass + kIndex));
}

class cBenchDirector : public cJXCOMDllDirector
{
public:
    cBenchDirector()
    {
        AddCls(kObjectClass, &MakeSmallObject<0>);
        AddCls(kObjectClass + 1, &MakeSmallObject<1>);
        AddCls(kObjectClass + 2, &MakeSmallObject<2>);
        AddCls(kObjectClass + 3, &MakeSmallObject<3>);
    }
    uint32 GetDirectorID() const override { return 0x7EB5D1; }
};

std::string Folder()
{
    static const std::string folder = []
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-bench-save-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        // Callers append a bare file name, so the path ends in a slash.
        return pattern + "/";
    }();
    return folder;
}

cJXAutoRefCount<cVQMDBSegment> OpenSegment(const std::string& path, bool read, bool write)
{
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    if (!segment->Open(read, write))
        std::abort();
    return segment;
}

// The objects in one class and spread over several (each referring to the
// one at half its index, a tree), saved once each, and a framework whose
// class registry makes them.
struct Fixture
{
    // Members are destroyed in reverse order, so the objects go before the director, and the
    // director before the framework.
    cHBFramework framework;
    cBenchDirector director;
    std::vector<cJXAutoRefCount<cSmallObject>> objects[kMostClasses + 1];
    std::string saved[kMostClasses + 1];
    std::string copy = Folder() + "copy.vqm";
    std::vector<uint8> crcBytes;

    Fixture()
    {
        // The framework is installed and its COM object initialised before the director is added,
        // and all of this precedes the first save.
        cHBFramework::sSetFrameWork(&framework);
        framework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&director);
        for (const uint32 classes : {1u, kMostClasses})
        {
            auto& made = objects[classes];
            for (uint32 i = 0; i < kObjects; ++i)
            {
                // With four classes, object 6 gets kObjectClass + 2; with one class, i % 1 is 0
                // and all objects share the first ID.
                made.emplace_back(new cSmallObject(kObjectClass + i % classes));
                made.back()->mValue = i;
                made.back()->mHeight = float(i) * 0.25f;
                // Object 5 refers to object 2, and object 1 to object 0. For i above 0, i / 2 is
                // smaller than i, so the parent already exists.
                made.back()->mpParent = i == 0 ? nullptr : made[i / 2].operator->();
            }
            // These files stay as they are for the load and copy benchmarks; the save benchmark
            // writes to a path of its own.
            saved[classes] = Folder() + "saved" + std::to_string(classes) + ".vqm";
            Save(saved[classes], classes);
        }
        std::mt19937 random(11);
        for (uint32 i = 0; i < kCRCBytes; ++i)
            crcBytes.push_back(uint8(random()));
    }
    ~Fixture()
    {
        framework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
        std::filesystem::remove_all(Folder());
    }

    // The root record refers to every object, as the occupant manager's list does.
    void Save(const std::string& path, uint32 classes) const
    {
        // Removing the old file makes each save start from nothing, so later passes do the same
        // work as the first. A missing file is no error here.
        std::filesystem::remove(path);
        auto segment = OpenSegment(path, false, true);
        cIVQMDBSegmentOStream* out = nullptr;
        if (!segment->OpenOStream(kRootKey, &out, true))
            std::abort();
        // The count goes first, since the loader needs it to know how many references to read.
        out->SetUint32(kObjects);
        for (const auto& object : objects[classes])
            out->WriteHBSerializable(object);
        // The root stream is closed first, then the class objects are saved, then the segment is
        // closed. A step that fails keeps the later ones from running.
        if (!segment->CloseOStream(out) || !segment->SaveClassObjects() || !segment->Close())
            std::abort();
        out->Release();
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_Save100000Objects(benchmark::State& state)
{
    Fixture& data = Data();
    const std::string path = Folder() + "each.vqm";
    const uint32 classes = uint32(state.range(0));
    for (auto _ : state)
        data.Save(path, classes);
    // Taken from the file made during setup, which holds the same objects written by the same
    // Save.
    state.counters["file bytes"] = double(std::filesystem::file_size(data.saved[classes]));
}
QM_BENCHMARK(BM_Save100000Objects)->Arg(1)->Arg(kMostClasses)->Unit(benchmark::kMillisecond);

void BM_Load100000Objects(benchmark::State& state)
{
    const std::string& path = Data().saved[state.range(0)];
    for (auto _ : state)
    {
        auto segment = OpenSegment(path, true, false);
        if (!segment->LoadClassObjects(66))
            std::abort();
        cIVQMDBSegmentIStream* in = nullptr;
        if (!segment->OpenIStream(kRootKey, &in))
            std::abort();
        uint32 count = 0;
        in->GetUint32(count);
        // Keeps the loaded objects alive until the end of the pass. Being declared after segment,
        // the references are dropped before it, and that teardown is timed too.
        std::vector<cJXAutoRefCount<cIHBSerializable>> roots(count);
        for (auto& root : roots)
            in->ReadHBSerializable(reinterpret_cast<cIHBSerializable**>(root.AsPPVoidParam()), false);
        // One test after the loop covers the count and all the references.
        if (in->GetError())
            std::abort();
        segment->CloseIStream(in);
        in->Release();
        segment->Close();
    }
}
QM_BENCHMARK(BM_Load100000Objects)->Arg(1)->Arg(kMostClasses)->Unit(benchmark::kMillisecond);

void BM_PlainCopyOfTheSavedFile(benchmark::State& state)
{
    const Fixture& data = Data();
    // The copy from the pass before is still there, and copy_file would report an error without
    // overwrite_existing.
    for (auto _ : state)
        std::filesystem::copy_file(data.saved[state.range(0)], data.copy,
                                   std::filesystem::copy_options::overwrite_existing);
}
QM_BENCHMARK(BM_PlainCopyOfTheSavedFile)->Arg(1)->Arg(kMostClasses)->Unit(benchmark::kMillisecond);

// The strong baseline: the same objects, their IDs and references written
// into one buffer through a hash map, and the buffer into a file.
void BM_PlainSerializer100000Objects(benchmark::State& state)
{
    const auto& objects = Data().objects[1];
    const std::string path = Folder() + "plain.bin";
    // The buffer lives across passes, and clear keeps its capacity, so only the early passes pay
    // for growth.
    std::vector<uint8> bytes;
    std::unordered_map<const void*, uint64> ids;
    const auto put = [&bytes](auto value)
    {
        const auto* raw = reinterpret_cast<const uint8*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof value);
    };
    // The first sight of an object gives it the next number, counting from 1; later calls find the
    // stored one. 0 is kept for a null reference.
    const auto idOf = [&ids](const void* object)
    { return object ? ids.try_emplace(object, ids.size() + 1).first->second : uint64(0); };
    for (auto _ : state)
    {
        bytes.clear();
        ids.clear();
        // Starting from an empty map, this numbers the objects in order: object i gets i + 1.
        for (const auto& object : objects)
            put(idOf(object));
        // Each object adds 4 + 8 + 2 + 4 + 4 + 8 + 4 = 34 bytes here and 8 in the loop above, so a
        // pass writes 4200000 bytes.
        for (const auto& object : objects)
        {
            put(uint32(26));
            put(idOf(object));
            put(uint16(1));
            put(object->mValue);
            put(object->mHeight);
            put(idOf(object->mpParent));
            put(object->mClassID);
        }
        FILE* file = std::fopen(path.c_str(), "wb");
        // fclose is checked as well, because buffered bytes may reach the file only then and a
        // full disk would show up there.
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0)
            std::abort();
    }
}
QM_BENCHMARK(BM_PlainSerializer100000Objects)->Unit(benchmark::kMillisecond);
// Both saves are set against the same single-class baseline. The number after the slash is the
// argument, so a new kMostClasses also changes the second name.
QM_BENCH_RATIO("BM_Save100000Objects/1", "BM_PlainSerializer100000Objects");
QM_BENCH_RATIO("BM_Save100000Objects/4", "BM_PlainSerializer100000Objects");

void BM_RecordCRC250000Bytes(benchmark::State& state)
{
    const auto& bytes = Data().crcBytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(nJXHash::CRC32(bytes.data(), uint32(bytes.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * kCRCBytes);
}
QM_BENCHMARK(BM_RecordCRC250000Bytes)->Unit(benchmark::kMicrosecond);

void BM_ZlibCRC250000Bytes(benchmark::State& state)
{
    const auto& bytes = Data().crcBytes;
    // 0 is the starting value zlib expects for a new CRC. The result is only kept from being
    // optimised away, not compared with that of nJXHash::CRC32.
    for (auto _ : state)
        benchmark::DoNotOptimize(::crc32(0, bytes.data(), uInt(bytes.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * kCRCBytes);
}
QM_BENCHMARK(BM_ZlibCRC250000Bytes)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace bench_save
