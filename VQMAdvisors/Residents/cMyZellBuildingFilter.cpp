/*
 * Accepts an occupant only if it passes a chain of tests, of which the first failure refuses it.
 */
#include "VQMAdvisors/Residents/cMyZellBuildingFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

bool cMyZellBuildingFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeBuilding)
        return false;
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (!occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) || !building)
        return false;
    cIVQMLotManager* lots = WL::spLotManager;
    // A building without a lot, or a missing lot manager, skips the condition test and may still
    // pass; a lot in condition 3 passes and one in condition 4 does not.
    if (cIVQMLot* lot = lots ? lots->GetOccupantLot(occupant) : nullptr)
        if (int32(lot->GetCondition()) > kWorstCondition)
            return false;
    // Completion is a fraction, so a building at 0.99 is still refused.
    if (building->GetCompletionPercent().GetFraction() < 1.0f)
        return false;
    return !mbResidentialOnly || building->GetBuildingProfile().mPurpose == kResidentialKind;
}
