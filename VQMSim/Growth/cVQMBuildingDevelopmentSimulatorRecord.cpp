/*
 * Saves the simulator's growth state as one versioned record and restores it. Write and ReadState
 * go through the fields in the same order, so a change to one needs the same change in the other
 * and a new version. Read fills a temporary state through one helper per table, and TakeState
 * moves it into the simulator only when the whole record was read. Developers come before the
 * retry table, since retry entries are matched against the developers already read.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

#include <algorithm>
#include <tuple>

namespace
{
using Simulator = cVQMBuildingDevelopmentSimulator;

// The fewest bytes each counted entry takes, for checking a count against
// what the record holds; an object reference takes at least 4.
constexpr uint64 kDeveloperEntryBytes = 4 + 4;
constexpr uint64 kOccupantEntryBytes = 4;
constexpr uint64 kStageEntryBytes = 4 + 1;
// The type and its tract count: a type without tracts still takes these 8 bytes. The tracts are
// checked on their own against kTractEntryBytes.
constexpr uint64 kMarkedTypeEntryBytes = 4 + 4;
constexpr uint64 kTractEntryBytes = 4 + 4;
// In order: the developer reference, x, z, the stage byte and the day, 17 bytes in all.
constexpr uint64 kRetryEntryBytes = 4 + 4 + 4 + 1 + 4;

// An object reference read for iid: false only when the stream failed; an
// object that did not come back as iid is left null.
template <class T> bool ReadObject(cIHBIStream& stream, cJXAutoRefCount<T>& object)
{
    if (!VQMReadHBSerializable(stream, T::kIID, object.AsPPVoidParam()))
        object = nullptr;
    return !stream.GetError();
}

// Grids of every element type answer one interface: only a grid of bytes
// may stand in the building map.
bool IsByteGrid(cIHBUnknown* grid)
{
    cJXAutoRefCount<cIHBSerializable> serializable;
    // The building map is filled through rows of uint8, so a grid with wider elements would have
    // the wrong cells overwritten. A null grid also answers false.
    return grid && grid->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()) &&
           serializable->GetHBCLSID() == Simulator::kByteGridCLSID;
}

// The retry table in an order that does not depend on where its developers
// live in memory, so that saving a loaded city gives the same bytes.
std::vector<std::pair<Simulator::GrowthProfile, uint32>>
SortedRetries(const Simulator::tRetryTable& table, const Simulator::DeveloperMap& developers)
{
    // Looks a developer up by its address and gives the type it is held under. Null, or a
    // developer that the map does not hold, sorts as type 0.
    const auto typeOf = [&developers](const cIVQMGrowthDeveloper* developer)
    {
        for (const auto& [type, held] : developers)
            if (held == developer)
                return type;
        return Simulator::DeveloperType(0);
    };
    const auto key = [&typeOf](const std::pair<Simulator::GrowthProfile, uint32>& entry)
    {
        const Simulator::GrowthProfile& profile = entry.first;
        // The type stands in for the pointer and is compared first, then the position, the stage
        // and the day.
        return std::tuple(typeOf(profile.mpDeveloper), profile.mX, profile.mZ, profile.mStage, entry.second);
    };
    std::vector<std::pair<Simulator::GrowthProfile, uint32>> entries(table.begin(), table.end());
    std::sort(entries.begin(), entries.end(),
              [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    return entries;
}
} // namespace

bool Simulator::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    // The version must come first, since Read decides from it whether the record can be read and
    // which fields it ends with.
    stream.SetUint16(kRecordVersion);
    VQMWriteHBSerializable(stream, mpBuildingMap);
    VQMWriteHBSerializable(stream, mpConstructionResources);
    stream.SetUint32(uint32(mDevelopers.size()));
    for (const auto& [type, developer] : mDevelopers)
    {
        stream.SetUint32(type);
        VQMWriteHBSerializable(stream, developer);
    }
    stream.SetUint32(uint32(mSpecialBuildings.size()));
    for (const auto& occupant : mSpecialBuildings)
        VQMWriteHBSerializable(stream, occupant);
    stream.SetUint32(uint32(mHighestStages.size()));
    for (const auto& [type, stage] : mHighestStages)
    {
        stream.SetUint32(type);
        stream.SetUint8(stage);
    }
    stream.SetUint32(uint32(mGrowthMarks.size()));
    for (const auto& [type, tracts] : mGrowthMarks)
    {
        stream.SetUint32(type);
        stream.SetUint32(uint32(tracts.size()));
        for (const auto& [x, z] : tracts)
        {
            stream.SetSint32(x);
            stream.SetSint32(z);
        }
    }
    stream.SetUint32(uint32(mRetryTable.size()));
    // The count above comes from the table itself and the entries from its sorted copy, which
    // holds the same number of them.
    for (const auto& [profile, day] : SortedRetries(mRetryTable, mDevelopers))
    {
        VQMWriteHBSerializable(stream, profile.mpDeveloper);
        stream.SetSint32(profile.mX);
        stream.SetSint32(profile.mZ);
        stream.SetUint8(profile.mStage);
        stream.SetUint32(day);
    }
    // The month pass flag is worked out now, not stored in a member, and stays last because
    // records of the earlier version end just before it.
    stream << mbCheatIgnorePlumbing << mbCheatIgnorePower << mbCheatIgnoreCaps << MonthPassFinished();
    // The single writes are not checked; the stream's error flag is asked once, here, and decides
    // the result.
    return !stream.GetError();
}

// True when no pass is under way and each developer has finished its map update; with no
// developers the second part holds by itself. Entries are used without a null test, which is why
// ReadDevelopers must not store null ones.
bool Simulator::MonthPassFinished() const
{
    return mUpdateState == kUpdateIdle &&
           std::all_of(mDevelopers.begin(), mDevelopers.end(),
                       [](const auto& entry) { return entry.second->IsMapUpdateFinished(); });
}

bool Simulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (stream.GetError() || !stream.GetUint16(version) || version < kRecordVersionBeforeMonthPass ||
        version > kRecordVersion)
        return false;
    // Read whole into a copy, so that a record that fails part-way leaves
    // the simulator as it was.
    tSavedState state;
    if (!ReadState(stream, version, state))
        return false;
    TakeState(state);
    // Set only after the state was taken, so a refused or broken record does not make the
    // simulator count as loaded.
    mbLoaded = true;
    return true;
}

bool Simulator::ReadState(cIHBIStream& stream, uint16 version, tSavedState& state)
{
    if (!ReadObject(stream, state.buildingMap) || !ReadObject(stream, state.pool))
        return false;
    // A grid of the wrong kind costs only the map, not the whole record: the map is dropped and
    // reading goes on. MarkBuildingMap does nothing while there is no map.
    if (!IsByteGrid(state.buildingMap))
        state.buildingMap = nullptr;
    if (!ReadDevelopers(stream, state.developers) || !ReadSpecialBuildings(stream, state.specialBuildings) ||
        !ReadHighestStages(stream, state.highestStages) || !ReadGrowthMarks(stream, state.growthMarks) ||
        !ReadRetryTable(stream, state.developers, state.retryTable))
        return false;
    stream >> state.cheatIgnorePlumbing >> state.cheatIgnorePower >> state.cheatIgnoreCaps;
    // The earlier version has no such field, and reading one would run past its end. The flag then
    // keeps the value it had in the fresh state.
    if (version > kRecordVersionBeforeMonthPass)
        stream >> state.monthPassFinished;
    return !stream.GetError();
}

bool Simulator::ReadDevelopers(cIHBIStream& stream, DeveloperMap& developers)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kDeveloperEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        DeveloperType type = 0;
        cJXAutoRefCount<cIVQMGrowthDeveloper> developer;
        // Both parts are read before a missing developer is dropped, so the stream stands at the
        // start of the next entry. A type that comes twice keeps the later developer.
        if (!stream.GetUint32(type) || !ReadObject(stream, developer))
            return false;
        // A developer that did not come back is made again from its
        // exemplar at Init.
        if (developer)
            developers[type] = developer;
    }
    return true;
}

bool Simulator::ReadSpecialBuildings(cIHBIStream& stream, OccupantList& occupants)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kOccupantEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMOccupant> occupant;
        if (!ReadObject(stream, occupant))
            return false;
        // Buildings that did not come back are left out, so the list may be shorter than the
        // count.
        if (occupant)
            occupants.push_back(occupant);
    }
    return true;
}

bool Simulator::ReadHighestStages(cIHBIStream& stream, std::map<DeveloperType, uint8>& stages)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kStageEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        DeveloperType type = 0;
        uint8 stage = 0;
        if (!stream.GetUint32(type) || !stream.GetUint8(stage))
            return false;
        stages[type] = stage;
    }
    return true;
}

bool Simulator::ReadGrowthMarks(cIHBIStream& stream, tGrowthMarks& marks)
{
    uint32 typeCount = 0;
    if (!VQMReadBoundedCount(stream, kMarkedTypeEntryBytes, typeCount))
        return false;
    for (uint32 i = 0; i < typeCount; ++i)
    {
        DeveloperType type = 0;
        uint32 tractCount = 0;
        if (!stream.GetUint32(type) || !VQMReadBoundedCount(stream, kTractEntryBytes, tractCount))
            return false;
        // The entry is made even when no tracts follow. A type that comes twice gathers its tracts
        // in one set, where repeated tracts count once.
        std::set<tTract>& tracts = marks[type];
        for (uint32 j = 0; j < tractCount; ++j)
        {
            int32 x = 0, z = 0;
            if (!stream.GetSint32(x) || !stream.GetSint32(z))
                return false;
            tracts.insert({x, z});
        }
    }
    return true;
}

bool Simulator::ReadRetryTable(cIHBIStream& stream, const DeveloperMap& developers, tRetryTable& table)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kRetryEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMGrowthDeveloper> developer;
        GrowthProfile profile;
        uint32 day = 0;
        if (!ReadObject(stream, developer) || !stream.GetSint32(profile.mX) ||
            !stream.GetSint32(profile.mZ) || !stream.GetUint8(profile.mStage) || !stream.GetUint32(day))
            return false;
        // The table does not count its developers: it keeps only those that
        // the developers map holds.
        const bool held = std::any_of(developers.begin(), developers.end(),
                                      [&developer](const auto& entry) { return entry.second == developer; });
        // The profile keeps a plain pointer, while the counted reference ends with this pass of
        // the loop. Only a developer held by the map is sure to live on, so another one is stored
        // as null and its entry stays. Entries that become equal this way share one place, and the
        // last day read wins.
        profile.mpDeveloper = held ? static_cast<cIVQMGrowthDeveloper*>(developer) : nullptr;
        table[profile] = day;
    }
    return true;
}

void Simulator::TakeState(tSavedState& state)
{
    // The old developers are shut down while the map still holds them; after the swap they would
    // be in the temporary state.
    ShutdownDevelopers();
    // The plan names the developers that were just let go.
    mDeclinePlan.clear();
    mpBuildingMap = state.buildingMap;
    mpConstructionResources = state.pool;
    mDevelopers.swap(state.developers);
    // The old cursor belonged to the map before the swap, so it is set to the end of the new one.
    mUpdateCursor = mDevelopers.end();
    // Adds the saved buildings behind those already listed instead of replacing them. The growth
    // marks below are merged in the same way, while stages and retries are replaced.
    mSpecialBuildings.splice(mSpecialBuildings.end(), state.specialBuildings);
    mHighestStages = std::move(state.highestStages);
    for (auto& [type, tracts] : state.growthMarks)
        mGrowthMarks[type].merge(tracts);
    // Its plain pointers name developers from the same record, so it must be taken together with
    // the developers map.
    mRetryTable = std::move(state.retryTable);
    mbCheatIgnorePlumbing = state.cheatIgnorePlumbing;
    mbCheatIgnorePower = state.cheatIgnorePower;
    mbCheatIgnoreCaps = state.cheatIgnoreCaps;
    // Used up by the first simulation begin message, which then skips its monthly pass.
    mbMonthPassRestored = state.monthPassFinished;
}
