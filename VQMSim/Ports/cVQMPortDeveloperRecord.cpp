// The port developer's save record: its tuning, its zone type and each
// port's stage, type and location.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Ports/cVQMPortDeveloper.h"

namespace
{
using PortLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// Stage, type, x and z.
constexpr uint64 kSavedPortLotBytes = 10;

// One saved port, its fields in record order for both directions.
struct tPortLotRecord
{
    uint32 stage = 0;
    uint16 type = 0;
    int16 x = 0;
    int16 z = 0;

    // Shared by Write and Read, so the two can't drift apart in field order. The chain stops at
    // the first field that fails.
    template <class tSelf, class tVisitor> static bool ForEachField(tSelf& self, tVisitor& visit)
    {
        return visit(self.stage) && visit(self.type) && visit(self.x) && visit(self.z);
    }
};

// The field's type picks the overload and thereby its width in the stream: 4 bytes for the stage
// and 2 for each of the others, 10 in all. Changing a field's type changes the record format, and
// kSavedPortLotBytes with it.
class cPortFieldWriter
{
public:
    explicit cPortFieldWriter(cIHBOStream& stream) : mStream(stream) {}
    bool operator()(uint32 value) { return mStream.SetUint32(value); }
    bool operator()(uint16 value) { return mStream.SetUint16(value); }
    bool operator()(int16 value) { return mStream.SetSint16(value); }

private:
    cIHBOStream& mStream;
};

// The overloads take non-const references, so a field of a type without its own overload fails to
// compile instead of being converted.
class cPortFieldReader
{
public:
    explicit cPortFieldReader(cIHBIStream& stream) : mStream(stream) {}
    bool operator()(uint32& value) { return mStream.GetUint32(value); }
    bool operator()(uint16& value) { return mStream.GetUint16(value); }
    bool operator()(int16& value) { return mStream.GetSint16(value); }

private:
    cIHBIStream& mStream;
};

// Without a log service the port is dropped silently. The casts give the variadic call the exact
// types its format expects.
void LogDroppedPort(const tPortLotRecord& record, size_t typeCount)
{
    if (PortLogPtr log; log)
        log->Output("Simulation",
                    "A saved port at (%d, %d) of type %u, stage %u, is not among the %u port types loaded; "
                    "it is dropped\n",
                    int(record.x), int(record.z), unsigned(record.type), unsigned(record.stage),
                    unsigned(typeCount));
}
} // namespace

// Writes a 10-byte header of version, tuning, zone type and count, then 10 bytes per port, so
// three ports take 40 bytes. Read expects this same order.
bool cVQMPortDeveloper::Write(cIHBOStream& stream) const
{
    cPortFieldWriter writer(stream);
    if (!stream.SetUint16(kRecordVersion) || !stream.SetUint32(mSettings.tuningInstance) ||
        !stream.SetUint16(mSettings.zoneType) || !stream.SetUint16(uint16(mPortLots.size())))
        return false;
    for (const auto& portLot : mPortLots)
    {
        // The type is stored as its index in the tuning's list, which is why the header carries
        // the tuning instance.
        tPortLotRecord record{portLot->GetStage(), uint16(portLot->GetType().GetIndex()), portLot->GetX(),
                              portLot->GetZ()};
        if (!tPortLotRecord::ForEachField(record, writer))
            return false;
    }
    return !stream.GetError();
}

// Everything is parsed into locals and swapped into the members at the end, so each early return
// leaves the developer unchanged.
bool cVQMPortDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0, zoneType = 0, count = 0;
    uint32 tuningInstance = 0;
    // The count is checked against the bytes left before any port is built: 3 ports need 30 bytes,
    // so with 29 left the record is refused.
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint32(tuningInstance) ||
        !stream.GetUint16(zoneType) || !stream.GetUint16(count) ||
        uint64(count) * kSavedPortLotBytes > VQMStreamBytesLeft(stream))
        return false;
    // The saved types' indexes mean the saved tuning's list. A developer
    // without tuning takes the record's, once the whole record is read.
    const bool takeTuning = !mbTuningLoaded && tuningInstance != 0;
    PortTypes types;
    std::vector<uint32> instances;
    if (takeTuning)
        LoadPortTypes(tuningInstance, types, instances);
    // Declared after the types its ports point into, so it goes first.
    PortLots portLots;
    if (!ReadPortLots(stream, count, takeTuning ? types : mPortTypes, portLots))
        return false;
    if (takeTuning)
    {
        mSettings.tuningInstance = tuningInstance;
        mbTuningLoaded = true;
        // Swapping moves the owning pointers, not the port types themselves, so the ports just
        // read still point at valid types.
        mPortTypes.swap(types);
        mPortTypeInstances.swap(instances);
    }
    mSettings.zoneType = zoneType;
    // The previous ports now sit in the local list and are destroyed on return, ahead of the types
    // local declared before it.
    mPortLots.swap(portLots);
    return true;
}

bool cVQMPortDeveloper::ReadPortLots(cIHBIStream& stream, uint16 count, const PortTypes& types,
                                     PortLots& portLots)
{
    cPortFieldReader reader(stream);
    for (uint16 i = 0; i < count; ++i)
    {
        tPortLotRecord record;
        // The whole record is consumed before its type is judged, so a dropped port doesn't shift
        // the reading of the next one.
        if (!tPortLotRecord::ForEachField(record, reader))
            return false;
        // A port the loaded tuning does not describe cannot run.
        if (record.type >= types.size() || !types[record.type]->HasStage(record.stage))
        {
            LogDroppedPort(record, types.size());
            continue;
        }
        // A restored port starts from its saved location, with no lot handed to it here.
        portLots.push_back(std::make_unique<cPortLot>(*types[record.type], record.stage, record.x, record.z));
    }
    return !stream.GetError();
}
