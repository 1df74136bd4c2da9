/*
 * Turns a growth term into the simulator grid behind it and passes that grid to a callback. The
 * function takes the simulators from the global accessors, picks one by the term, asks it for its
 * map and hands the map on through a null-checking helper. The callback runs at most once per
 * call, and nothing tells the caller that it didn't run.
 */
#pragma once
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Business/cIVQMCommercialSimulator.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

// Calls visit with the grid that feeds the term, of its own element type;
// nothing when the simulator or its grid is absent.
template <class Visit>
inline void VQMVisitGrowthTermSource(cVQMGrowthDeveloper::Curve term, bool intrinsicLandValue, Visit&& visit)
{
    // Generic because the grids differ in element type. Each case is compiled for each Visit, so
    // the callable must accept all the grid types returned here, even if its caller only ever
    // passes one term.
    const auto visitIf = [&visit](auto* grid)
    {
        if (grid)
            visit(grid);
    };
    // The simulators are fetched anew on each call and not kept, so a null one only silences its
    // own terms.
    cIVQMLandValueSimulator* landValue = WL::spLandValueSim;
    cIVQMResidentialSimulator* residential = WL::spResidentialSim;
    cIVQMCommercialSimulator* commercial = WL::spCommercialSim;
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    switch (term)
    {
    case cVQMGrowthDeveloper::kCurveLandValue:
        // The flag matters for this term alone; the others ignore it. Both maps must share one
        // pointer type for the conditional to compile.
        if (landValue)
            visitIf(intrinsicLandValue ? landValue->GetIntrinsicLandValueMap()
                                       : landValue->GetTotalLandValueMap());
        break;
    case cVQMGrowthDeveloper::kCurveSlope:
        if (landValue)
            visitIf(landValue->GetSlopeMap());
        break;
    case cVQMGrowthDeveloper::kCurveLowWealthProximity:
    case cVQMGrowthDeveloper::kCurveMediumWealthProximity:
    case cVQMGrowthDeveloper::kCurveHighWealthProximity:
        // The subtraction needs the three proximity enumerators to be consecutive and in this
        // order: low gives 0 + 1 = 1, medium 2 and high 3. Reordering the enum would silently pick
        // another wealth's map.
        if (residential)
            visitIf(residential->GetProximityMap(
                int32(term - cVQMGrowthDeveloper::kCurveLowWealthProximity + 1)));
        break;
    case cVQMGrowthDeveloper::kCurveMediumCommerceProximity:
        if (commercial)
            visitIf(commercial->GetProximityMap(0x3320));
        break;
    case cVQMGrowthDeveloper::kCurveHighCommerceProximity:
        if (commercial)
            visitIf(commercial->GetProximityMap(0x3330));
        break;
    case cVQMGrowthDeveloper::kCurvePark:
        if (aura)
            visitIf(aura->GetParkMap());
        break;
    case cVQMGrowthDeveloper::kCurvePollution0:
    case cVQMGrowthDeveloper::kCurvePollution1:
    case cVQMGrowthDeveloper::kCurvePollution2:
    case cVQMGrowthDeveloper::kCurvePollution3:
        // The same reliance on consecutive enumerators, but counted from zero: kCurvePollution0
        // asks for grid 0 and kCurvePollution3 for grid 3.
        if (pollution)
            visitIf(pollution->GetPollutionGrid(uint32(term - cVQMGrowthDeveloper::kCurvePollution0)));
        break;
    case cVQMGrowthDeveloper::kCurveSchool:
        if (residential)
            visitIf(residential->GetSchoolAverageGradeMap());
        break;
    case cVQMGrowthDeveloper::kCurveHospital:
        if (residential)
            visitIf(residential->GetHospitalAverageGradeMap());
        break;
    case cVQMGrowthDeveloper::kCurveCrime:
        if (crime)
            visitIf(crime->GetCrimeGrid());
        break;
    case cVQMGrowthDeveloper::kCurveTraffic:
        if (traffic)
            visitIf(traffic->GetCommercialTrafficMap());
        break;
    case cVQMGrowthDeveloper::kCurveLandmark:
        if (aura)
            visitIf(aura->GetLandmarkMap());
        break;
    case cVQMGrowthDeveloper::kCurveTransient:
        if (aura)
            visitIf(aura->GetTransientAuraGrid());
        break;
    // A term without a grid here is ignored and the callback isn't run.
    default:
        break;
    }
}
