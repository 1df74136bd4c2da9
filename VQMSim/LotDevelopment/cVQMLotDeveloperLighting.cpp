// Building lights at dusk and dawn: the queue of buildings, switched a
// batch at a time or all at once.
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <utility>

namespace
{
// Props beyond this many on one lot are not looked at.
constexpr uint32 kAnyNumberOfProps = 0xFFFFFFFF;
} // namespace

// The cursor returns to the front because shuffling has reordered the queue. A change still under
// way is replaced, and the new one starts with the first building again.
void cVQMLotDeveloper::StartNightChange(eNightChangeMode mode)
{
    mNightChangeMode = mode;
    ShuffleNightChangeBuildings();
    mNightChangeCursor = 0;
}

// Walks from the back and swaps each entry with one drawn from the first i, itself included. An
// empty queue or a single building is left as it is. Pointers merely trade places, so the queue's
// references are unaffected.
void cVQMLotDeveloper::ShuffleNightChangeBuildings()
{
    cJXRandom& random = LotDeveloperRandom();
    for (size_t i = mNightChangeBuildings.size(); i > 1; --i)
        std::swap(mNightChangeBuildings[i - 1], mNightChangeBuildings[random.RandomUint32Uniform(uint32(i))]);
}

void cVQMLotDeveloper::DoAnimationTick(uint32 ms)
{
    mNightChangeElapsedMs += ms;
    if (mNightChangeElapsedMs <= kNightChangeBatchMs)
        return;
    // Time beyond the batch length is dropped rather than carried over, so one long tick switches
    // a single batch.
    mNightChangeElapsedMs = 0;
    const bool lit = mNightChangeMode == kNightChangeLightsOn;
    // The batch that finds the cursor at the end ends the change.
    for (uint32 switched = 0; switched < mNightChangeBatchSize; ++switched)
    {
        // With 8 buildings and a batch size of 4, two batches switch them all and the third ends
        // the change. With 10, the third switches the last 2 and ends it in the same batch.
        if (mNightChangeCursor >= mNightChangeBuildings.size())
        {
            mNightChangeMode = kNightChangeNone;
            return;
        }
        LightBuildingAndProps(mNightChangeBuildings[mNightChangeCursor++], lit);
    }
}

// Switches the whole queue in one call and cancels any gradual change, so no order needs to be
// drawn.
void cVQMLotDeveloper::SwitchNightChangeBuildings(eNightChangeMode mode)
{
    const bool lit = mode == kNightChangeLightsOn;
    for (cIVQMBuildingOccupant* building : mNightChangeBuildings)
        LightBuildingAndProps(building, lit);
    mNightChangeMode = kNightChangeNone;
    mNightChangeCursor = 0;
}

void cVQMLotDeveloper::LightBuildingAndProps(cIVQMBuildingOccupant* building, bool lit)
{
    // The building is switched before the checks below, so it changes even when its lot or props
    // can't be reached.
    building->SetLit(lit);
    cIVQMOccupant* occupant = building->AsOccupant();
    if (!occupant || !mpLotManager || !mpOccupantManager)
        return;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The lot is looked up at the middle cell of the building: cells 4 to 7 give (4 + 7) / 2 = 5.
    cIVQMLot* lot = mpLotManager->GetLot((cells.x1 + cells.x2) / 2, (cells.z1 + cells.z2) / 2, false);
    if (!lot)
        return;
    VQMRect<int> lotCells;
    lot->GetBoundingRect(lotCells);
    const int min[2] = {lotCells.x1, lotCells.z1};
    const int max[2] = {lotCells.x2, lotCells.z2};
    ilist<cIVQMOccupant*> props;
    if (!mpOccupantManager->GetOccupantsByStandardCityCells(props, min, max, kOccupantTypeProp,
                                                            kAnyNumberOfProps))
        return;
    for (cIVQMOccupant* prop : props)
    {
        // Declared inside the loop so that one prop's value can't carry over to the next.
        bool litAtNight = false;
        // The message goes out for lights on and off alike and does not carry the new state.
        if (cKZPropertyHelp::GetPropertyValue(prop->AsPropertyHolder(), kPropLitAtNight, litAtNight) &&
            litAtNight)
            prop->PostOccupantMessage(kMsgPropLightingChanged, 0);
    }
    mpOccupantManager->ReleaseOccupantList(props);
}

void cVQMLotDeveloper::DoOccupantInserted(cIVQMOccupant* occupant)
{
    cIVQMBuildingOccupant* building = nullptr;
    if (!occupant ||
        !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, reinterpret_cast<void**>(&building)))
        return;
    // The query's reference is the queue's.
    mNightChangeBuildings.push_back(building);
    // A new building starts in the city's current state. It also stands at the end of the queue,
    // so a change still running reaches it later.
    building->SetLit(mbBuildingsLit);
}

// With the cursor at 5, removing entry 2 moves it to 4, where the same building now stands.
// Removing entry 5 leaves the cursor at 5, which is now the following building.
void cVQMLotDeveloper::DoOccupantRemoved(cIVQMOccupant* occupant)
{
    cIVQMBuildingOccupant* building = nullptr;
    if (!occupant ||
        !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, reinterpret_cast<void**>(&building)))
        return;
    const auto found = std::find(mNightChangeBuildings.begin(), mNightChangeBuildings.end(), building);
    // This gives back the reference of the query above; the queue's own is released separately at
    // the end.
    building->Release();
    if (found == mNightChangeBuildings.end())
        return;
    // A cursor past the building keeps its building; one on it moves to the
    // next.
    if (size_t(found - mNightChangeBuildings.begin()) < mNightChangeCursor)
        --mNightChangeCursor;
    // The pointer is copied out first because erasing invalidates the iterator.
    cIVQMBuildingOccupant* queued = *found;
    mNightChangeBuildings.erase(found);
    queued->Release();
}

void cVQMLotDeveloper::ReleaseNightChangeBuildings()
{
    BuildingQueue buildings;
    // The queue is emptied before the releases, so anything a release sets off finds no
    // half-released entries in it.
    buildings.swap(mNightChangeBuildings);
    mNightChangeCursor = 0;
    for (cIVQMBuildingOccupant* building : buildings)
        building->Release();
}
