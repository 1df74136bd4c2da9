// The landfill developer's save record: its version and its zones.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"

#include <limits>

namespace
{
// Version, rectangle, heap grid sides, road access and the sign's reference.
constexpr uint64 kSmallestZoneRecord = 2 + 16 + 8 + 1 + 4;

void ReleaseAll(cVQMLandfillDeveloper::ZoneList& zones)
{
    for (cVQMLandfillZone* zone : zones)
        zone->Release();
    zones.clear();
}
} // namespace

bool cVQMLandfillDeveloper::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetSint32(int32(mZones.size()));
    for (const cVQMLandfillZone* zone : mZones)
        if (!zone->Write(stream))
            return false;
    return !stream.GetError();
}

bool cVQMLandfillDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // A negative count reads as one no record can hold.
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, count, uint32(std::numeric_limits<int32>::max()), kSmallestZoneRecord))
        return false;
    ZoneList zones;
    for (uint32 index = 0; index < count && !stream.GetError(); ++index)
    {
        cVQMLandfillZone* zone = new cVQMLandfillZone();
        zone->AddRef();
        if (zone->Read(stream))
            zones.push_back(zone);
        else
            zone->Release();
    }
    if (stream.GetError())
    {
        ReleaseAll(zones);
        return false;
    }
    ReleaseZones();
    mZones.swap(zones);
    mbLoaded = true;
    return true;
}
