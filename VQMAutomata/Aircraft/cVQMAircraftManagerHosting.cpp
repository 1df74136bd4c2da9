// Hosted aircraft and runway markers: what occupants coming and going make
// of the city's aircraft and runways.
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"

#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Per hosting property value 1 to 5: the group of the exemplar chosen and
// the state the new aircraft starts in (0: none).
struct HostedKind
{
    // Used only to choose the exemplar; the automaton itself is created in the group that
    // HandleOccupantInserted passes.
    uint32 exemplarGroup;
    // Pushed once the aircraft has been hosted.
    uint32 state;
};
// Sizes both tables and bounds the property value, so a new row needs this count raised and an
// entry in each table.
constexpr uint32 kHostedKindCount = 5;
constexpr HostedKind kHostedAircraftKinds[kHostedKindCount] = {
    {0x4301, 54}, {0x4305, 56}, {0x4304, 55}, {0x4307, 0}, {0x4308, 0}};
// None of these gets a starting state.
constexpr HostedKind kHostedServiceAircraftKinds[kHostedKindCount] = {
    {0x4306, 0}, {0x4303, 0}, {0x4311, 0}, {0x4312, 0}, {0x4313, 0}};

// A hosted aircraft faces along the hosting prop's orientation 0 to 3.
constexpr cQ3DVector3 kFacingByOrientation[4] = {
    {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}};

// Marker positions within this on each axis are the same place.
constexpr float kSamePlaceTolerance = 0.0001f;

// A difference equal to the tolerance still counts as the same place here.
bool SamePlace(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::fabs(a.x - b.x) <= kSamePlaceTolerance && std::fabs(a.y - b.y) <= kSamePlaceTolerance &&
           std::fabs(a.z - b.z) <= kSamePlaceTolerance;
}

uint8 PropertyByte(cIVQMOccupant* occupant, uint32 property)
{
    // A missing holder, a missing property and a stored 0 all give 0, which the callers take to
    // mean that the property does not apply.
    uint8 value = 0;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && cKZPropertyHelp::GetPropertyValue(holder, property, value) ? value : 0;
}

cQ3DVector3 OccupantPosition(cIVQMOccupant* occupant)
{
    cQ3DVector3 position;
    occupant->GetPosition(&position.x);
    return position;
}

// An occupant that is no prop counts as facing 0.
cQ3DVector3 HostedFacing(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    if (!occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()) || !prop)
        return kFacingByOrientation[0];
    const uint32 orientation = uint32(prop->GetOrientation()) % 4;
    return kFacingByOrientation[orientation];
}
} // namespace

void cVQMAircraftManager::HandleOccupantInserted(cIVQMOccupant* occupant)
{
    // An occupant may carry both hosting properties. The second aircraft then takes over the
    // entry, and the first is no longer found through the occupant.
    CreateHostedAircraft(occupant, kPropHostedAircraft, kHostedAircraftGroup);
    CreateHostedAircraft(occupant, kPropHostedServiceAircraft, kHostedServiceAircraftGroup);
    AddRunwayMarker(occupant);
}

void cVQMAircraftManager::HandleOccupantRemoved(cIVQMOccupant* occupant)
{
    if (auto found = FindHosted(occupant); found != mHostedAircraft.end())
    {
        // The entry may hold the last reference, so one is taken before the erase to keep the
        // aircraft alive for Remove. By the time Remove runs, the pair can no longer be found.
        cJXAutoRefCount<cIVQMAutomaton> aircraft = found->second.aircraft;
        mHostedAircraft.erase(found);
        aircraft->Remove(false);
    }
    RemoveRunwayMarker(occupant);
}

void cVQMAircraftManager::CreateHostedAircraft(cIVQMOccupant* occupant, uint32 property, uint32 automataGroup)
{
    const uint8 value = PropertyByte(occupant, property);
    if (value < 1 || value > kHostedKindCount)
        return;
    // Values count from 1 and the table from 0: a value of 3 in kPropHostedAircraft picks the
    // third row, exemplar group 0x4304 with starting state 55. Values of 0 or above 5 have already
    // been turned away.
    const HostedKind& kind = property == kPropHostedAircraft ? kHostedAircraftKinds[value - 1]
                                                             : kHostedServiceAircraftKinds[value - 1];
    const tExemplarData* exemplar = ChooseRandomExemplar(kind.exemplarGroup, 0, -1, -1);
    if (!exemplar)
        return;
    cQ3DVector3 position = OccupantPosition(occupant);
    cQ3DVector3 boxMin;
    cQ3DVector3 boxMax;
    occupant->GetBoundingBox(&boxMin.x, &boxMax.x);
    // The aircraft is placed at the bottom of the occupant's box, whatever height the occupant's
    // own position has.
    position.y = boxMin.y;
    const cQ3DVector3 facing = HostedFacing(occupant);
    cIVQMAutomaton* aircraft = CreateAutomaton(automataGroup, position, kHostedCreationFlags,
                                               exemplar->modelKey, nullptr, 0, &facing);
    if (!aircraft)
        return;
    // Hosted before the state is pushed, so GetHostedAircraft already finds the aircraft when the
    // state starts.
    Host(occupant, aircraft);
    if (kind.state != 0)
        aircraft->PushState(kind.state, nullptr, -1.0f, false, 0, 0, nullptr);
}

cVQMAircraftManager::tHostedAircraftMap::iterator cVQMAircraftManager::FindHosted(cIVQMOccupant* occupant)
{
    // The map is keyed by serial, so finding an occupant means walking it.
    return std::ranges::find_if(mHostedAircraft,
                                [occupant](const auto& entry) { return entry.second.occupant == occupant; });
}

void cVQMAircraftManager::Host(cIVQMOccupant* occupant, cIVQMAutomaton* aircraft)
{
    // One aircraft per occupant: an earlier one gives up its entry and the
    // entry's references, and flies on unhosted.
    if (auto earlier = FindHosted(occupant); earlier != mHostedAircraft.end())
        mHostedAircraft.erase(earlier);
    // The serial only counts up, so a replacement goes to the end of the order instead of taking
    // its predecessor's place.
    mHostedAircraft.emplace(mNextHostedSerial++, HostedAircraft{occupant, aircraft});
}

cIVQMAutomaton* cVQMAircraftManager::GetHostedAircraft(cIVQMOccupant* occupant) const
{
    // The pointer returned is not counted for the caller and stays good only while the entry, or
    // someone else, holds the aircraft.
    for (const auto& [serial, entry] : mHostedAircraft)
        if (entry.occupant == occupant)
            return entry.aircraft;
    return nullptr;
}

std::vector<std::pair<cIVQMOccupant*, cIVQMAutomaton*>> cVQMAircraftManager::GetHostedPairs() const
{
    // These are plain pointers too; a caller that keeps them past a removal must take its own
    // references.
    std::vector<std::pair<cIVQMOccupant*, cIVQMAutomaton*>> pairs;
    for (const auto& [serial, entry] : mHostedAircraft)
        pairs.emplace_back(entry.occupant, entry.aircraft);
    return pairs;
}

void cVQMAircraftManager::AddRunwayMarker(cIVQMOccupant* occupant)
{
    // The marker stores a copy of the position and no link to the occupant, so removal has to
    // recognise it by number and place.
    if (const uint8 number = PropertyByte(occupant, kPropRunwayNumber); number != 0)
        mRunwayMarkers.push_back({OccupantPosition(occupant), number});
}

void cVQMAircraftManager::RemoveRunwayMarker(cIVQMOccupant* occupant)
{
    const uint8 number = PropertyByte(occupant, kPropRunwayNumber);
    if (number == 0)
        return;
    // The match works only if the occupant still has the number and position it was inserted with.
    // Just one entry goes, so of two equal markers the other stays until its own occupant is
    // removed.
    const cQ3DVector3 position = OccupantPosition(occupant);
    const auto marker =
        std::ranges::find_if(mRunwayMarkers, [&](const RunwayMarker& entry)
                             { return entry.number == number && SamePlace(entry.position, position); });
    if (marker != mRunwayMarkers.end())
        mRunwayMarkers.erase(marker);
}

void cVQMAircraftManager::GetRunwayList(const cQ3DVector3& point, std::vector<cQ3DVector3>& list)
{
    // Cleared before any check, so a point without a lot gives an empty list and not the caller's
    // old entries.
    list.clear();
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(point) : nullptr;
    if (!lot)
        return;
    for (const RunwayMarker& marker : mRunwayMarkers)
    {
        if (lots->GetLot(marker.position) != lot)
            continue;
        // Runway 3 has its ends at entries 4 and 5, so second is 5 and the list grows to 6.
        // AddRunwayMarker stores no number 0, for which this index would wrap around.
        const size_t second = size_t(marker.number) * 2 - 1;
        // The list only grows, and runways without markers on this lot keep the invalid value in
        // their entries. A lot with runway 2 alone gives four entries, the first two invalid.
        if (list.size() <= second)
            list.resize(second + 1, kInvalidRunwayEnd);
        // Taken after the resize, which may move the elements. The first marker of a number fills
        // the first end and the next one the second; a third would overwrite the second.
        cQ3DVector3& first = list[second - 1];
        (SamePlace(first, kInvalidRunwayEnd) ? first : list[second]) = marker.position;
    }
}
