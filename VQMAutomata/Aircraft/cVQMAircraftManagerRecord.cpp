// The aircraft manager's record: the automata manager's record, then the
// hosted pairs and the runway markers.
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

namespace
{
// The least a saved entry takes: two references of their 32-bit identity
// alone; a marker: three floats and its number.
constexpr uint64 kReferenceBytes = 4;
constexpr uint64 kHostedEntryBytes = 2 * kReferenceBytes;
constexpr uint64 kRunwayMarkerBytes = 3 * 4 + 1;
} // namespace

bool cVQMAircraftManager::Write(cIHBOStream& stream) const
{
    // The version goes ahead of the base class's record because Read chooses the layout from it
    // before reading anything else.
    stream.SetUint16(kRecordVersion);
    if (stream.GetError() || !cVQMAutomataManager::Write(stream))
        return false;
    return WriteHostedAircraft(stream) && !stream.GetError();
}

bool cVQMAircraftManager::WriteHostedAircraft(cIHBOStream& stream) const
{
    // The serials are not saved, just the pairs in map order, so Read numbers them afresh: serials
    // 2, 5 and 9 come back as 0, 1 and 2.
    stream.SetUint32(uint32(mHostedAircraft.size()));
    for (const auto& [serial, entry] : mHostedAircraft)
        if (!VQMWriteHBSerializable(stream, entry.occupant) ||
            !VQMWriteHBSerializable(stream, entry.aircraft))
            return false;
    stream.SetUint32(uint32(mRunwayMarkers.size()));
    for (const RunwayMarker& marker : mRunwayMarkers)
    {
        VQMWriteFloat3(stream, &marker.position.x);
        stream.SetUint8(marker.number);
    }
    return !stream.GetError();
}

bool cVQMAircraftManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version))
        return false;
    // Pairs and markers are gathered in locals and moved into the members after the last check, so
    // a failed read leaves the old ones in place. The base class's part may already have changed
    // by then.
    tHostedAircraftMap hosted;
    std::vector<RunwayMarker> markers;
    // Records this old bring no pairs or markers, so loading one empties both lists. A version
    // that is neither old nor current fails.
    if (version <= kLastBaseOnlyVersion)
    {
        if (!ReadInternal(stream, version))
            return false;
    }
    else if (version != kRecordVersion || !cVQMAutomataManager::Read(stream) ||
             !ReadHostedAircraft(stream, hosted, markers))
        return false;
    mHostedAircraft = std::move(hosted);
    // The next serial must lie above the keys in use. With three saved pairs and the middle one
    // left out, the keys are 0 and 2 and the next serial is 3.
    mNextHostedSerial = mHostedAircraft.empty() ? 0 : mHostedAircraft.rbegin()->first + 1;
    mRunwayMarkers = std::move(markers);
    return true;
}

bool cVQMAircraftManager::ReadHostedAircraft(cIHBIStream& stream, tHostedAircraftMap& hosted,
                                             std::vector<RunwayMarker>& markers)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kHostedEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMOccupant> occupant;
        cJXAutoRefCount<cIVQMAutomaton> aircraft;
        // Both references are read before either is judged; stopping after a failed first one
        // would leave the second to be taken for the next entry.
        const bool occupantRead =
            VQMReadHBSerializable(stream, cIVQMOccupant::kIID, occupant.AsPPVoidParam());
        const bool aircraftRead =
            VQMReadHBSerializable(stream, cIVQMAutomaton::kIID, aircraft.AsPPVoidParam());
        // A pair missing either side is left out; the rest of the record
        // still reads.
        if (occupantRead && aircraftRead && occupant && aircraft)
            hosted.emplace(i, HostedAircraft{occupant, aircraft});
    }
    // The loop above does not stop on a stream error, so it is caught here before count is reused.
    if (stream.GetError() || !VQMReadBoundedCount(stream, kRunwayMarkerBytes, count))
        return false;
    markers.reserve(count);
    for (uint32 i = 0; i < count; ++i)
    {
        RunwayMarker marker;
        VQMReadFloat3(stream, &marker.position.x);
        stream.GetUint8(marker.number);
        // Number 0 marks no runway.
        if (marker.number != 0)
            markers.push_back(marker);
    }
    return !stream.GetError();
}
