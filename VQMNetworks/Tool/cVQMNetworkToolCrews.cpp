/*
 * Creates a construction crew from a type's parameters and tells whether the current drag is
 * uniform enough for one.
 */
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// The crews that build a real placement piece by piece.

cVQMNetworkConstructionCrew* cVQMNetworkTool::MakeConstructionCrew(eNetworkType type) const
{
    // The range test comes first, since shifting by too large a type is undefined; the cast also
    // catches negative types.
    if (uint32(type) >= cIVQMNetworkManager::kNetworkTypeCount ||
        ((1u << type) & kNetworkMaskSurfaceTransport) == 0)
        return nullptr;
    const cVQMNetworkTypeInfo& info = sNetworkTypeInfo[type];
    const tPlacementParams& params = info.mPlacementParams;
    auto* crew = new cVQMNetworkConstructionCrew;
    // The caller receives this reference and has to release it.
    crew->AddRef();
    crew->Init(info.mPenWidth, params.mCrewSecondsPerCell, params.mCrewVehicleSpeed,
               params.mCrewLeadVehicleModel, params.mCrewTrailingVehicleModel, params.mCrewPathType);
    return crew;
}

bool cVQMNetworkTool::IsSegmentForCrew(eNetworkType type) const
{
    const cVQMNetworkTypeInfo& info = sNetworkTypeInfo[type];
    // Accepts a drag that is wholly diagonal, wholly straight, or drawn with a one-cell pen.
    return mStraightStepCount == 0 || mStraightStepCount == mValidStepCount ||
           (info.mPenWidth == 1 && info.mPenHeight == 1);
}
