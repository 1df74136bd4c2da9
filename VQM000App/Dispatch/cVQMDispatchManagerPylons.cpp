/*
 * Lays out, returns and removes the pylons that stand for units at home while a dispatch tool is
 * open. BeginDispatchTool asks the type's source for its stations and puts a pylon on the
 * station's diagonal for each unit at home; EndDispatchTool shuts the listed pylons down.
 * ReturnPylonToStation puts a pylon back at the place the layout would give it, and
 * HandleStationRemoved clears out what belonged to a station. They share mAvailablePylons,
 * mpActivePylon and mnToolDispatchType, so a pylon that is thrown away has to leave the active
 * slot as well as the list.
 */
#include "VQM000App/Dispatch/VQMDispatchGeometry.h"
#include "VQM000App/Dispatch/cVQMDispatchManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <bit>

namespace
{
// A station keeps at most this many units, one flag bit each.
constexpr uint32 kMaxStationUnits = 32;
// A pylon's place along the diagonal wraps after this many call numbers.
constexpr uint32 kDiagonalPlaces = 256;

// A source's stations, each with a reference given back at the end.
class cSourceStations
{
public:
    explicit cSourceStations(cIVQMDispatchSource& source) { mbAny = source.GetStations(mStations); }
    ~cSourceStations()
    {
        if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
            occupants->ReleaseOccupantList(mStations);
        else
            for (cIVQMOccupant* station : mStations)
                if (station)
                    station->Release();
    }
    // A copy would give the same station references back a second time.
    cSourceStations(const cSourceStations&) = delete;
    cSourceStations& operator=(const cSourceStations&) = delete;

    bool Any() const { return mbAny; }
    const ilist<cIVQMOccupant*>& List() const { return mStations; }

private:
    ilist<cIVQMOccupant*> mStations;
    bool mbAny = false;
};

// The units a station has, with one flag bit each while at home.
struct StationUnits
{
    uint32 flags = 0, base = 0, count = 0;

    bool Read(cIVQMDispatchSource& source, cIVQMOccupant* station)
    {
        const bool read = source.GetDispatchesAtStation(station, &flags, &base, &count);
        // Keeps later shifts by a unit number below 32, the width of flags.
        count = std::min(count, kMaxStationUnits);
        return read;
    }
    bool AtHome(uint32 unit) const { return (flags >> unit) & 1u; }
    uint32 HomeCount() const
    {
        // A shift by 32 is undefined, so a full station takes all ones. With count 3 the mask is
        // 0b111, and flags 0b1101 give two units at home: bit 3 lies beyond the count.
        const uint32 mask = count >= kMaxStationUnits ? ~0u : (1u << count) - 1u;
        return uint32(std::popcount(flags & mask));
    }
};

void PlacePylon(cIVQMPylonOccupant& pylon, const cQ3DVector3& at)
{
    const float position[3] = {at.x, at.y, at.z};
    pylon.AsOccupant()->SetPosition(position);
}
} // namespace

void cVQMDispatchManager::SetActivePylon(cIVQMPylonOccupant* pylon)
{
    if (pylon == mpActivePylon)
        return;
    // The former pylon is reset before the assignment below gives up the manager's reference to
    // it.
    if (mpActivePylon)
        mpActivePylon->SetUIState(kPylonShown);
    mpActivePylon = pylon;
    if (pylon)
        pylon->SetUIState(kPylonCarried);
}

bool cVQMDispatchManager::BeginDispatchTool(tDispatchType type)
{
    if (type == mnToolDispatchType)
        return true;
    // A type without a source leaves the open tool and its pylons as they were.
    cIVQMDispatchSource* source = GetDispatchSource(uint32(type));
    if (!source)
        return false;
    // Set before the layout, which stamps this type on each new pylon.
    mnToolDispatchType = type;
    ClearAvailablePylons();
    const cSourceStations stations(*source);
    if (!stations.Any())
        return true;
    for (cIVQMOccupant* station : stations.List())
        if (StationUnits units; station && units.Read(*source, station))
            LayOutStationPylons(station, units.flags, units.base, units.count);
    return true;
}

void cVQMDispatchManager::LayOutStationPylons(cIVQMOccupant* station, uint32 flags, uint32 base, uint32 count)
{
    VQMDispatchGeometry::Diagonal diagonal;
    if (count >= 2)
        diagonal = VQMDispatchGeometry::StationDiagonal(*station, count);
    else
    {
        float position[3] = {};
        station->GetPosition(position);
        diagonal.start = {position[0], position[1], position[2]};
    }
    for (uint32 unit = 0; unit < count; ++unit)
    {
        // A unit that is out leaves a gap, since call number and place come from the bit's
        // position, not from a running count. With base 40, count 3 and flags 0b101, the pylons
        // are 40 at place 1 and 42 at place 3.
        if (!((flags >> unit) & 1u))
            continue;
        cJXAutoRefCount<cVQMPylonOccupant> pylon(new cVQMPylonOccupant());
        pylon->Init();
        pylon->SetCallNumber(uint16(base + unit));
        pylon->SetDispatchState(kStateHome);
        pylon->SetDispatchType(mnToolDispatchType);
        pylon->SetUIState(kPylonShown);
        pylon->SetSourceOccupant(station);
        PlacePylon(*pylon, diagonal.At(float(unit + 1)));
        mAvailablePylons.emplace_back(static_cast<cIVQMPylonOccupant*>(pylon.operator->()));
    }
}

bool cVQMDispatchManager::EndDispatchTool(tDispatchType type)
{
    if (type != mnToolDispatchType)
        return false;
    ClearAvailablePylons();
    mnToolDispatchType = kNoDispatchTool;
    return true;
}

// Counts the home bits the source reports rather than mAvailablePylons, so it also answers for a
// type whose tool is not open.
uint32 cVQMDispatchManager::GetAvailablePylonCount(tDispatchType type) const
{
    cIVQMDispatchSource* source = GetDispatchSource(uint32(type));
    if (!source)
        return 0;
    const cSourceStations stations(*source);
    uint32 available = 0;
    for (cIVQMOccupant* station : stations.List())
        if (StationUnits units; station && units.Read(*source, station))
            available += units.HomeCount();
    return available;
}

void cVQMDispatchManager::ReturnPylonToStation(cIVQMDispatchSource* source, cIVQMPylonOccupant* pylon)
{
    if (!source || !pylon)
        return;
    // Discarding the pylon or taking it off the list may drop the last other reference while it is
    // still in use here.
    const cJXAutoRefCount<cIVQMPylonOccupant> held(pylon);
    cIVQMOccupant* station = pylon->GetSourceOccupant();
    if (!station)
    {
        DiscardPylon(pylon);
        TakeOutOfAvailable(pylon);
        return;
    }
    if (StationUnits units; units.Read(*source, station))
    {
        const VQMDispatchGeometry::Diagonal diagonal =
            VQMDispatchGeometry::StationDiagonal(*station, units.count);
        // Call number 42 with base 40 gives 2 % 256 + 1 = 3, the place the layout used. A number
        // below the base wraps: 5 with base 250 gives 11 + 1 = 12.
        const uint32 place = (uint32(pylon->GetCallNumber()) - units.base) % kDiagonalPlaces + 1;
        PlacePylon(*pylon, diagonal.At(float(place)));
        pylon->SetDispatchState(kStateHome);
        pylon->SetUIState(kPylonShown);
    }
    // Keeps a pylon that never left the list from being entered, and later shut down, twice.
    if (!IsAvailable(pylon))
        mAvailablePylons.emplace_back(pylon);
}

void cVQMDispatchManager::ClearAvailablePylons()
{
    for (const auto& pylon : mAvailablePylons)
        pylon->Shutdown();
    mAvailablePylons.clear();
}

bool cVQMDispatchManager::IsAvailable(const cIVQMPylonOccupant* pylon) const
{
    return std::find(mAvailablePylons.begin(), mAvailablePylons.end(), pylon) != mAvailablePylons.end();
}

void cVQMDispatchManager::TakeOutOfAvailable(const cIVQMPylonOccupant* pylon)
{
    const auto found = std::find(mAvailablePylons.begin(), mAvailablePylons.end(), pylon);
    if (found != mAvailablePylons.end())
        mAvailablePylons.erase(found);
}

// The caller must hold a reference, because emptying the active slot can release one before
// Shutdown is called. The list is not touched; callers remove their own entry.
void cVQMDispatchManager::DiscardPylon(cIVQMPylonOccupant* pylon)
{
    if (pylon == mpActivePylon)
        SetActivePylon(nullptr);
    pylon->Shutdown();
}

void cVQMDispatchManager::HandleStationRemoved(cIVQMOccupant* station)
{
    // The units of a demolished station vanish with it, without a word to
    // their source.
    for (auto record = mDispatches.begin(); record != mDispatches.end();)
    {
        if (record->station != station)
        {
            ++record;
            continue;
        }
        Untrack(*record);
        if (record->automaton)
            record->automaton->Remove(false);
        if (record->pylon)
            DiscardPylon(record->pylon);
        record = mDispatches.erase(record);
    }
    for (auto pylon = mAvailablePylons.begin(); pylon != mAvailablePylons.end();)
    {
        if ((*pylon)->GetSourceOccupant() != station)
        {
            ++pylon;
            continue;
        }
        // Done while the list entry still holds its reference; the erase then gives that up.
        DiscardPylon(*pylon);
        pylon = mAvailablePylons.erase(pylon);
    }
}
