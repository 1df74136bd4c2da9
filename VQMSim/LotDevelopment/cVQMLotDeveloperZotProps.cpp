// Zot props: the signs over a lot that lacks power, water, a road or a
// commute. A lot shows one at most, the lowest code first; the lot keeps the
// code it shows, and each sign carries its own code.
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

namespace
{
// The sign floats this far above the roof, or above the lot's middle.
constexpr float kZotPropHeight = 3.0f;
// Removed with the lot and with its building.
constexpr int kZotPropRemovalFlags = 3;
constexpr uint64 kRoadAccessZotShown = 1;
constexpr uint64 kRoadAccessZotCleared = 2;

void PostRoadAccessZot(cIVQMLot* lot, uint64 change)
{
    VQMPostMessage2(cVQMLotDeveloper::kMsgRoadAccessZot, change, 0, 0, 0, lot);
}
} // namespace

void cVQMLotDeveloper::AddBuildingZotProp(cIVQMLot* lot, uint32 propType, uint32 code)
{
    if (code == kZotNoRoad)
        PostRoadAccessZot(lot, kRoadAccessZotShown);
    // Without properties the lot could not tell its sign again.
    if (!lot->AsPropertyHolder())
        return;
    const uint32 current = GetLotCounter(lot, kLotZotCode);
    if (current != 0 && code >= current)
        return;
    if (current != 0)
        RemoveLotProp(lot, current);
    SetLotCounter(lot, kLotZotCode, code);
    float position[3] = {};
    GetZotPropPosition(lot, position);
    // The sign faces the viewer.
    int zoom = 0;
    int rotation = 0;
    if (cIVQMViewUtilities* view = WL::ViewUtilities())
        view->GetZoomAndRotation(zoom, rotation);
    cIVQMOccupant* prop = mpPropManager->AddLotProp(propType, position, rotation);
    if (!prop)
        return;
    prop->SetRemovalFlags(kZotPropRemovalFlags);
    if (cIKZPropertyHolder* properties = prop->AsPropertyHolder())
        properties->AddProperty(kZotPropCode, code, false);
}

// Over the building's roof where the configuration places one, else over
// the lot's middle.
void cVQMLotDeveloper::GetZotPropPosition(cIVQMLot* lot, float position[3])
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    int orientation = 0;
    if (building && configuration && configuration->GetPrimaryBuildingConfigurationObject() &&
        GetPositionForBuilding(lot, position, orientation))
    {
        float min[3] = {};
        float max[3] = {};
        building->AsOccupant()->GetBoundingBox(min, max);
        position[1] = max[1];
    }
    else
        lot->GetCenter(position);
    position[1] += kZotPropHeight;
}

void cVQMLotDeveloper::RemoveBuildingZotProp(cIVQMLot* lot)
{
    RemoveBuildingZotProp(lot, 0);
}

// Code 0 removes whatever sign the lot shows; any other only its own.
void cVQMLotDeveloper::RemoveBuildingZotProp(cIVQMLot* lot, uint32 code)
{
    uint32 current = 0;
    if (!FindLotCounter(lot, kLotZotCode, current))
        return;
    if (code == kZotNoRoad)
        PostRoadAccessZot(lot, kRoadAccessZotCleared);
    const uint32 removed = code == 0 ? current : code;
    if (current != removed)
        return;
    if (removed != 0)
        RemoveLotProp(lot, removed);
    SetLotCounter(lot, kLotZotCode, 0);
}

// Props without a code are the lot's own and stay.
bool cVQMLotDeveloper::RemoveLotProp(cIVQMLot* lot, uint32 code)
{
    ilist<cIVQMOccupant*> props;
    mpPropManager->GetLotProps(props, lot);
    bool removed = false;
    for (cIVQMOccupant* prop : props)
    {
        uint32 propCode = 0;
        const cIKZPropertyHolder* properties = prop->AsPropertyHolder();
        if (properties && properties->GetProperty(kZotPropCode, propCode) && propCode == code)
            removed = mpPropManager->RemovePropA(prop) || removed;
        prop->Release();
    }
    return removed;
}
