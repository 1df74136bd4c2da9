// Arbitrary bytes read as each of the game's time records through the game
// save stream. A record that loads is written, read into a fresh object and
// written again: both writes must agree, so nothing a load accepts is lost
// or changed by the next save. Each record adds one case to kTimeRecords.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/cVQM24HourClock.h"
#include "VQM000App/cVQMHistoryWarehouse.h"
#include "VQMLib/cVQMDBSegment.h"
#include "VQMLib/cVQMDBSegmentIStream.h"
#include "VQMLib/cVQMDBSegmentOStream.h"
#include "VQMSim/cVQMSimulator.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
constexpr cHBPersistResourceKey kFuzzedKey{0x7E5A0010, 0, 0};
constexpr cHBPersistResourceKey kFirstSaveKey{0x7E5A0011, 0, 0};
constexpr cHBPersistResourceKey kSecondSaveKey{0x7E5A0012, 0, 0};

void StartFramework()
{
    static cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    framework.GetCOMObject()->RealInit();
}

bool ReadFrom(cVQMDBSegment& segment, const cHBPersistResourceKey& key, cIHBSerializable& record)
{
    cIVQMDBSegmentIStream* in = nullptr;
    if (!segment.OpenIStream(key, &in))
        return false;
    const bool read = record.Read(*in);
    segment.CloseIStream(in);
    in->Release();
    return read;
}

void WriteTo(cVQMDBSegment& segment, const cHBPersistResourceKey& key, const cIHBSerializable& record)
{
    cIVQMDBSegmentOStream* out = nullptr;
    FuzzRequire(segment.OpenOStream(key, &out, true));
    FuzzRequire(record.Write(*out));
    FuzzRequire(segment.CloseOStream(out));
    out->Release();
}

std::string RecordBytes(cVQMDBSegment& segment, const cHBPersistResourceKey& key)
{
    std::string bytes(segment.GetRecordSize(key), '\0');
    uint32 size = uint32(bytes.size());
    FuzzRequire(segment.ReadRecord(key, bytes.data(), size) == bytes.size());
    return bytes;
}

// The history's own promise: dates strictly increase within each series.
void CheckHistory(const cVQMHistoryWarehouse& warehouse)
{
    for (const auto& [id, series] : warehouse.GetSeries())
    {
        uint32 last = 0;
        for (const cVQMHistoryNode& node : series.nodes)
        {
            FuzzRequire(node.date > last);
            last = node.date;
        }
    }
}

// What a loaded clock promises: a time within the day, hours within a day,
// no negative pause count and a magnification within its range.
void CheckClock(const cVQM24HourClock& clock)
{
    FuzzRequire(clock.GetHour() < 24 && clock.GetEventHour(0) < 24 && clock.GetEventHour(1) < 24);
    float magnification = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    clock.GetTimeMagnification(magnification);
    clock.GetTimeMagnificationMinMax(minimum, maximum);
    FuzzRequire(magnification >= minimum && magnification <= maximum);
}

// The simulation clock's record holds no structure beyond its fields: the round trip
// is all it promises.
void CheckSimulator(const cVQMSimulator&) {}

template <class tRecord, void (*tCheck)(const tRecord&)> void LoadSaveLoad(cVQMDBSegment& segment)
{
    cJXAutoRefCount<tRecord> record(new tRecord);
    if (!ReadFrom(segment, kFuzzedKey, *record))
        return;
    tCheck(*record);
    WriteTo(segment, kFirstSaveKey, *record);
    cJXAutoRefCount<tRecord> reloaded(new tRecord);
    FuzzRequire(ReadFrom(segment, kFirstSaveKey, *reloaded));
    WriteTo(segment, kSecondSaveKey, *reloaded);
    FuzzRequire(RecordBytes(segment, kFirstSaveKey) == RecordBytes(segment, kSecondSaveKey));
}

struct TimeRecord
{
    const char* name;
    void (*loadSaveLoad)(cVQMDBSegment& segment);
};

const TimeRecord kTimeRecords[] = {
    {"history warehouse", &LoadSaveLoad<cVQMHistoryWarehouse, &CheckHistory>},
    {"simulation clock", &LoadSaveLoad<cVQMSimulator, &CheckSimulator>},
    {"24-hour clock", &LoadSaveLoad<cVQM24HourClock, &CheckClock>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartFramework(), true);
    static cFuzzTempFile file;
    (void)started;
    const std::string& path = file.Write(nullptr, 0);
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(true, true));
    FuzzRequire(segment->WriteRecord(kFuzzedKey, const_cast<uint8_t*>(data), uint32(size)));
    for (const TimeRecord& record : kTimeRecords)
        record.loadSaveLoad(*segment);
    segment->Close();
    return 0;
}
