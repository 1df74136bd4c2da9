/*
 * Overlays the landfill tuning that the whole program shares with values from its exemplar, one
 * property at a time, so that a partial exemplar changes only the fields it names.
 */
#include "VQMSim/Landfill/VQMLandfillTuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

VQMLandfillTuning VQMLandfillTuning::sCurrent;

// Nothing is reset to the defaults first, so a second call that finds fewer properties keeps the
// values of the earlier one.
void VQMLandfillTuning::Read()
{
    // This reference has to outlive the reads below, which go through the exemplar's own property
    // holder.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropDecayRate, decayRate);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLevelTolerance, levelTolerance);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxTakePerMonth, maxTakePerMonth);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxTakePerTile, maxTakePerTile);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxDecayPerZone, maxDecayPerZone);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropDefaultTileCost, defaultTileCost);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropCostPerHeightChange, costPerHeightChange);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMoveWithTerrain, moveWithTerrain);
}
