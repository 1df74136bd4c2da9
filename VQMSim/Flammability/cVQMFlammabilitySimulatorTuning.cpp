// The flammability tuning, read once from the simulators' tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"

#include <vector>

// Replaces the class's default tuning with the exemplar's values; without the exemplar the values
// stay as they are. The daily step, the hotspot grouping and the fire draw then use them.
void cVQMFlammabilitySimulator::ReadSimulatorTunableValues()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropSeasonFactor, mfSeasonFactor);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropConditionFactor, mfConditionFactor);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropUnwateredFactor, mfUnwateredFactor);
    // Threshold, radius and least count come together or not at all.
    std::vector<uint32> limits;
    // A list of any other length is passed over whole. With the defaults 196, 8 and 16, tracts
    // from 197 up are grouped when less than 8 apart, and a group needs 16 of them to be kept.
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropHotspotLimits, limits) && limits.size() == 3)
    {
        mnHotspotThreshold = limits[0];
        mnHotspotRadius = limits[1];
        mnHotspotMinCount = limits[2];
    }
    cKZPropertyHelp::GetPropertyValue(tuning, kPropRandomFireChance, mfRandomFireChance);
    // With no curve ever read the pointer stays null, and hotspots then start no fires.
    if (cIKZProperty* curve = tuning->GetProperty(kPropHotspotFireCurve))
    {
        mpHotspotFireCurve = std::make_unique<cVQMResponseCurve>();
        mpHotspotFireCurve->SetResponseCurveData(curve);
    }
}
