// Crime made visible: the share of crime props asked of the prop developer
// and which prop goes on a lot, the crimes handed to the automata as
// incidents, and the crime props and pedestrians nearest to a police unit.
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Crime/tCrimePropOccupantFilter.h"
#include "VQMSim/Crime/tCrimeSimOccupantFilter.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <cmath>
#include <limits>

namespace
{
// Answers questions about crime from the crime grid, the list of crime events and searches of the
// occupant manager. The grid decides how large a share of props to ask for, while the events
// decide which prop suits a lot and are copied out as incidents. An incident's position in the
// array is also its index for the visuals flags, so the two must be used before the event list
// changes. The two searches for the nearest occupant share one template and differ in their filter
// and acceptance test.
constexpr uint32 kEveryCrimeOccupant = 0xFFFFFFFF;

bool CrimePropIsShown(cIVQMPropOccupant* prop)
{
    return prop->GetState() == 0;
}

// FindNearest calls its test without checking for null, so a search with no further condition
// needs one that accepts everything.
bool CrimeSimIsAny(cIVQMAutomaton*)
{
    return true;
}

// An empty list gives 0, meaning no prop, and never reaches the random draw with a range of 0.
uint32 PickCrimeProp(const std::vector<uint32>& props)
{
    return props.empty() ? 0 : props[cVQMCrimeSimulator::Random().RandomUint32Uniform(uint32(props.size()))];
}
} // namespace

// The average is brought from 0 to 255 down to 0 to 1 before the curve is read: 51 is looked up at
// 0.2. Without a grid no share is requested.
int32 cVQMCrimeSimulator::GetRequestedShare(const VQMRect<int>& cells)
{
    if (!mpCrimeGrid)
        return 0;
    // The rectangle is inclusive, as everywhere else.
    const float crime = float(mpCrimeGrid->GetAverageValueInCellRect(
        cells.x1, cells.z1, cells.x2 - cells.x1 + 1, cells.z2 - cells.z1 + 1));
    return VQMSimNumbers::Truncate<int32>(
        std::nearbyint(mRequestedShareCurve.GetOutputValue(crime / 255.0f)));
}

bool cVQMCrimeSimulator::HasCrimeOnLot(const cIVQMLot* lot, uint32 crimeType) const
{
    for (const tCrimeEvent& event : mCrimeEvents)
        if (event.lot == lot && event.crimeType == crimeType)
            return true;
    return false;
}

// A prop tied to a crime type is preferred when that crime took place on the lot. Given one untied
// prop and one for type 7, a lot with a type 7 crime gets the second and any other lot the first.
// The result is 0 when neither group has a prop.
uint32 cVQMCrimeSimulator::SelectProp(const std::vector<uint32>& candidates, int x, int z)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMPropManager* props = WL::spPropManager;
    const cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
    std::vector<uint32> generic;
    std::vector<uint32> specific;
    for (uint32 candidate : candidates)
    {
        const cIVQMPropOccupant::PropProfile* profile = props ? props->GetPropProfilePtr(candidate) : nullptr;
        // A candidate without a profile counts as untied, just like one whose value is 0. A tied
        // prop whose crime didn't happen here falls into neither group.
        const uint32 crimeType = profile ? profile->mSecondFurtherValue : 0;
        if (crimeType == 0)
            generic.push_back(candidate);
        else if (lot && HasCrimeOnLot(lot, crimeType))
            specific.push_back(candidate);
    }
    return PickCrimeProp(specific.empty() ? generic : specific);
}

// A box search narrows the field, then the true distance decides. The result is null when nothing
// acceptable lies strictly within the distance.
template <class T>
T* cVQMCrimeSimulator::FindNearest(const cQ3DVector3& position, float distance, cIVQMOccupantFilter* filter,
                                   bool (*accepts)(T*))
{
    if (!mpOccupantManager)
        return nullptr;
    // The box has no limit in height, but the distance below does include it, so an occupant far
    // above or below can still be too far away.
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    const float min[3] = {position.x - distance, -kUnbounded, position.z - distance};
    const float max[3] = {position.x + distance, kUnbounded, position.z + distance};
    ilist<cIVQMOccupant*> found;
    mpOccupantManager->GetOccupantsByBBox(found, min, max, filter, kEveryCrimeOccupant);
    T* nearest = nullptr;
    // Starting at the limit cuts off the corners of the box: with a distance of 100, an occupant
    // 90 away along both x and z is about 127 away and is passed over.
    float best = distance;
    for (cIVQMOccupant* occupant : found)
    {
        float at[3] = {};
        occupant->GetPosition(at);
        const float d = std::hypot(at[0] - position.x, at[1] - position.y, at[2] - position.z);
        // Written as a negation so that a distance that isn't a number is skipped as well.
        if (!(d < best))
            continue;
        // Not counted: the occupant stays while it stays in the city.
        T* face = VQMSimNumbers::Face<T>(occupant);
        // The best distance shrinks just for accepted occupants; otherwise a nearer prop that
        // isn't shown would hide a farther one that is.
        if (face && accepts(face))
        {
            nearest = face;
            best = d;
        }
    }
    mpOccupantManager->ReleaseOccupantList(found);
    return nearest;
}

cIVQMAutomaton* cVQMCrimeSimulator::GetNearestCrimeSim(const cQ3DVector3& position, float distance)
{
    cJXAutoRefCount<tCrimeSimOccupantFilter> filter(new tCrimeSimOccupantFilter());
    return FindNearest<cIVQMAutomaton>(position, distance, filter, &CrimeSimIsAny);
}

cIVQMPropOccupant* cVQMCrimeSimulator::GetNearestCrimeProp(const cQ3DVector3& position, float distance)
{
    cJXAutoRefCount<tCrimePropOccupantFilter> filter(new tCrimePropOccupantFilter());
    return FindNearest<cIVQMPropOccupant>(position, distance, filter, &CrimePropIsShown);
}

// The array has the length and order of mCrimeEvents. An event without a lot still takes up a
// slot, because closing the gap would shift the indices that SetVisualsCreated expects. Returns
// false when there are no events.
bool cVQMCrimeSimulator::GetCrimeIncidentArray(std::vector<tCrimeIncident>& incidents)
{
    incidents.resize(mCrimeEvents.size());
    for (size_t index = 0; index < mCrimeEvents.size(); ++index)
    {
        const tCrimeEvent& event = mCrimeEvents[index];
        if (!event.lot)
            continue;
        tCrimeIncident& incident = incidents[index];
        float centre[3] = {};
        event.lot->GetCenter(centre);
        if (mpCity)
            mpCity->PositionToCell(centre[0], centre[2], incident.x, incident.z);
        incident.crimeType = event.crimeType;
        incident.visualsCreated = event.visualsCreated;
        incident.resourceKey = event.resourceKey;
    }
    return !mCrimeEvents.empty();
}

bool cVQMCrimeSimulator::SetVisualsCreated(uint32 index, bool created)
{
    if (index >= mCrimeEvents.size())
        return false;
    mCrimeEvents[index].visualsCreated = created;
    return true;
}

// False can mean either that no visuals were made or that the index is out of range.
bool cVQMCrimeSimulator::GetVisualsCreated(uint32 index) const
{
    return index < mCrimeEvents.size() && mCrimeEvents[index].visualsCreated;
}
