// Committing crimes on random lots, and the crime effect of buildings that
// weakens the police around them.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>

namespace
{
// The grid's average over the lot's cells, 0 without a grid.
float CrimeLotAverage(const cIVQMSimGrid<uint8>* grid, const VQMRect<int>& cells)
{
    // Both ends of the rectangle belong to the lot, while the grid wants a start and a size, hence
    // the added 1: x1 = 4 and x2 = 6 make a width of 3 cells.
    return grid ? float(grid->GetAverageValueInCellRect(cells.x1, cells.z1, cells.x2 - cells.x1 + 1,
                                                        cells.z2 - cells.z1 + 1))
                : 0.0f;
}
} // namespace

// The count is a number of attempts, not of crimes. An attempt is used up without a crime when no
// lot is found, when the crime is prevented or when no crime type fits the lot, so the result can
// be lower than count. A count of zero or less commits nothing.
uint32 cVQMCrimeSimulator::AddCrimes(int32 count)
{
    cIVQMLotManager* lots = WL::spLotManager;
    uint32 committed = 0;
    for (int32 attempt = 0; lots && attempt < count; ++attempt)
    {
        cIVQMLot* lot = lots->GetRandomLot();
        uint8 amount = 0;
        // The order of the tests matters: a null lot stops before it is dereferenced, and a
        // prevented crime stops before AddCrimeEvent records, ignites or announces anything.
        if (!lot || IsCrimePrevented(lot) || !AddCrimeEvent(lot, amount))
            continue;
        if (amount != 0)
            RaiseCrime(lot, amount);
        ++committed;
    }
    return committed;
}

// Looks up the lot's average police power, less its average crime effect, on the prevention curve
// and compares the output with a fresh random draw. Averages of 60 and 20 are looked up at 40. A
// missing grid counts as 0, so the same lot may be spared once and hit the next time.
bool cVQMCrimeSimulator::IsCrimePrevented(cIVQMLot* lot)
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const float police =
        CrimeLotAverage(mpPoliceSimulator ? mpPoliceSimulator->GetPolicePowerGrid() : nullptr, cells);
    const float effect = CrimeLotAverage(mpCrimeEffectGrid, cells);
    const float prevention = mPreventionCurve.GetOutputValue(police - effect);
    return prevention > Random().RandomDoubleUniform();
}

// Adds the full amount to every tract the lot touches, without sharing it out, and moves the
// hotspot when a tract passes it. Cells become tracts by the shift: with a shift of 2, cells 5 to
// 9 cover tracts 1 and 2.
void cVQMCrimeSimulator::RaiseCrime(cIVQMLot* lot, uint8 amount)
{
    if (!mpCrimeGrid)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int32 shift = mpCrimeGrid->GetTractShift();
    const int32 lastX = std::min(cells.x2 >> shift, mpCrimeGrid->GetTractCountX() - 1);
    const int32 lastZ = std::min(cells.z2 >> shift, mpCrimeGrid->GetTractCountZ() - 1);
    for (int32 x = std::max(cells.x1 >> shift, 0); x <= lastX; ++x)
        for (int32 z = std::max(cells.z1 >> shift, 0); z <= lastZ; ++z)
        {
            // The sum is made in 32 bits and capped before it is narrowed: 250 plus 20 is stored
            // as 255 instead of wrapping round to 14.
            const int32 crime = std::min(mpCrimeGrid->GetTractValue(x, z) + int32(amount), 255);
            mpCrimeGrid->SetTractValue(x, z, uint8(crime));
            // A tie leaves the hotspot where it is. Its coordinates are tracts, not cells.
            if (crime > mnHotspotValue)
            {
                mnHotspotX = x;
                mnHotspotZ = z;
                mnHotspotValue = crime;
            }
        }
}

// Draws one of the types that match the lot, weighted by their weights, and leaves raising the
// grid to the caller through amount. On false nothing was recorded and amount is untouched.
bool cVQMCrimeSimulator::AddCrimeEvent(cIVQMLot* lot, uint8& amount)
{
    const tLotBits bits = GetLotBits(lot);
    // The member vector is reused between calls. Its pointers lead into sCrimeTypes and don't
    // outlive a reload of that list, so it is emptied before use.
    std::vector<const tCrimeType*>& candidates = mCandidates;
    candidates.clear();
    double total = 0.0;
    for (const tCrimeType& type : sCrimeTypes)
        if (Matches(type, bits))
        {
            candidates.push_back(&type);
            total += type.weight;
        }
    const tCrimeType* chosen = ChooseCrimeType(candidates, Random().RandomDoubleRangeUniform(0.0, total));
    if (!chosen)
        return false;
    // The type is copied out: a fire or a message may reload the list.
    const tCrimeType type = *chosen;
    // Recorded before the fire and the message, so that whatever reacts to them already finds the
    // crime in the list. The final false means that no visuals exist yet.
    mCrimeEvents.push_back({lot, type.id, type.name, type.resourceKey, false});
    if (type.arson)
        IgniteBuilding(lot);
    PostCrimeCommitted(lot, type);
    amount = type.crimeAmount;
    return true;
}

// A lot without a building leaves the manager null, and Face has to give null for that, because
// the building is dereferenced below on the strength of the fire check alone.
void cVQMCrimeSimulator::IgniteBuilding(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    cIVQMDisasterManager* manager = building && disasters
                                        ? disasters->GetDisasterManager(cIVQMDisasterManagerFire::kDisasterID)
                                        : nullptr;
    const auto fire = VQMSimNumbers::Face<cIVQMDisasterManagerFire>(manager);
    if (!fire)
        return;
    fire->IgniteOccupant(building->AsOccupant());
    fire->SetCause(kArsonFireCause);
}

void cVQMCrimeSimulator::PostCrimeCommitted(cIVQMLot* lot, const tCrimeType& type)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgCrimeCommitted);
    message->SetData1(type.id);
    message->SetIHBUnknown(lot);
    cJXAutoRefCount<cJXString> name(new cJXString(type.name.c_str()));
    message->SetString(name);
    mpMessageServer->MessagePost(message, false);
}

// The first property byte is the strength and the second the radius. Removal applies the same
// effect with the opposite sign, so the property has to read the same then as at insertion for the
// two to cancel.
void cVQMCrimeSimulator::DoOccupantChanged(cIVQMOccupant* occupant, bool inserted)
{
    std::vector<uint8> effect;
    if (!mpCrimeEffectGrid ||
        !cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropCrimeEffect, effect) ||
        effect.size() < 2)
        return;
    const float strength = inserted ? float(effect[0]) : -float(effect[0]);
    // The radius is turned into tracts, the unit of the grid: 128 with a tract size of 64 becomes
    // 2.
    const float radius = float(effect[1]) / float(mpCrimeEffectGrid->GetTractSize());
    float position[3] = {};
    occupant->GetPosition(position);
    int tractX = 0;
    int tractZ = 0;
    mpCrimeEffectGrid->PositionToTract(position[0], position[2], tractX, tractZ);
    cVQMMapUtilities::AddRadiusEffect(mpCrimeEffectGrid->GetGridData(), mpCrimeEffectGrid->GetTractCountX(),
                                      mpCrimeEffectGrid->GetTractCountZ(), tractX, tractZ, radius, strength,
                                      0.0f);
}
