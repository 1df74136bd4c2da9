// The flammability simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

namespace
{
// Saves and restores the two grids, the factor, the average and the hotspots, in a fixed order
// that writing and reading must share. Reading fills a separate record first and hands it to the
// simulator only once it is complete, so a broken stream changes nothing. The running sums and
// candidates of an unfinished cycle are not saved.
constexpr uint64 kHotspotBytes = 3 * 4;
} // namespace

bool cVQMFlammabilitySimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(mpFlammabilityGrid)) ||
        !VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(mpRawFlammabilityGrid)))
        return false;
    stream.SetFloat32(mfFlammabilityFactor);
    stream.SetUint8(mnAverageFlammability);
    stream.SetUint32(uint32(mHotspots.size()));
    for (const tHotspot& hotspot : mHotspots)
        for (int32 value : {hotspot.x, hotspot.z, hotspot.count})
            stream.SetSint32(value);
    // The plain values above are written unchecked; an error in any of them is picked up here.
    return !stream.GetError();
}

bool cVQMFlammabilitySimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // The city being loaded is read after its simulators: Init fits the
    // grids to it.
    tRecord record;
    if (!ReadRecord(stream, record) || stream.GetError())
        return false;
    AdoptRecord(record);
    return true;
}

bool cVQMFlammabilitySimulator::ReadRecord(cIHBIStream& stream, tRecord& record)
{
    uint32 count = 0;
    // The order of the tests matters: the bytes left are measured after the count is read.
    // Dividing avoids multiplying a count from the stream: with 100 bytes left, 8 hotspots fit and
    // a count of 9 is refused before the loop starts.
    if (!VQMReadSimGrid(stream, record.flammabilityGrid) || !VQMReadSimGrid(stream, record.rawGrid) ||
        !stream.GetFloat32(record.flammabilityFactor) || !stream.GetUint8(record.averageFlammability) ||
        !stream.GetUint32(count) || VQMStreamBytesLeft(stream) / kHotspotBytes < count)
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        tHotspot hotspot;
        if (!stream.GetSint32(hotspot.x) || !stream.GetSint32(hotspot.z) || !stream.GetSint32(hotspot.count))
            return false;
        record.hotspots.push_back(hotspot);
    }
    return true;
}

// Reports no failure, so it must run only after the whole record has been read and checked.
void cVQMFlammabilitySimulator::AdoptRecord(tRecord& record)
{
    ShutDownGrids();
    mpFlammabilityGrid = record.flammabilityGrid;
    mpRawFlammabilityGrid = record.rawGrid;
    mfFlammabilityFactor = record.flammabilityFactor;
    mnAverageFlammability = record.averageFlammability;
    mHotspots.splice(mHotspots.end(), record.hotspots);
}
