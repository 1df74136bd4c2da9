#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"

#include <tuple>

namespace
{
// x, z and the travel byte of one route cell.
constexpr uint64 kSavedRouteCellBytes = 3;

// The traffic fields of a record, read apart from the automaton so that a
// refused record leaves them as they were.
struct tTrafficAutomatonSavedRecord
{
    cJXAutoRefCount<cIVQMAutomaton> mpLeader;
    uint32 mPopulateLayer = 0;
    uint8 mCellLifespan = 0;
    cJXAutoRefCount<cIVQMNetworkOccupant> mpNetworkOccupant;
    uint32 mPathKey = 0;
    int32 mPathPosIndex = 0;
    cVQMTrafficAutomaton::RouteDeque mRoute;
};
} // namespace

template <class tSelf> auto cVQMTrafficAutomaton::SavedTrafficFields(tSelf& self)
{
    return std::tie(self.mpLeader, self.mPopulateLayer, self.mCellLifespan, self.mpNetworkOccupant,
                    self.mPathKey, self.mPathPosIndex);
}

bool cVQMTrafficAutomaton::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kTrafficRecordVersion);
    if (!cVQMAutomaton::Write(stream))
        return false;
    cVQMAutomatonFieldWriter writer(stream);
    std::apply([&writer](const auto&... field) { (writer(field), ...); }, SavedTrafficFields(*this));
    writer(uint32(mRoute.size()));
    for (const cIVQMPathFinder::RouteData& cell : mRoute)
    {
        writer(uint8(cell.x));
        writer(uint8(cell.z));
        writer(cell.travelType);
    }
    return !stream.GetError();
}

bool cVQMTrafficAutomaton::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kTrafficRecordVersion || !cVQMAutomaton::Read(stream))
        return false;
    tTrafficAutomatonSavedRecord record;
    cVQMAutomatonFieldReader reader(stream);
    std::apply([&reader](auto&... field) { (reader(field), ...); }, SavedTrafficFields(record));
    uint32 count = 0;
    // The count is held to the bytes left before a cell is taken.
    if (!reader.ReadCount(kSavedRouteCellBytes, count))
        return false;
    for (uint32 index = 0; index < count && reader.IsSound(); ++index)
    {
        uint8 x = 0;
        uint8 z = 0;
        uint8 travel = 0;
        reader(x);
        reader(z);
        reader(travel);
        record.mRoute.push_back({int16(x), int16(z), travel});
    }
    if (!reader.IsSound())
        return false;
    SavedTrafficFields(*this) = SavedTrafficFields(record);
    mRoute = std::move(record.mRoute);
    return true;
}
