/*
 * Finds what lies under the cursor and keeps it highlighted. A mouse move picks a model first and
 * falls back to the lot building at the terrain hit; Hover then moves the highlight from the old
 * occupant to the new one, along with the building props on its lot, and the tip timer starts over
 * unless the button is held. The pick functions hand a reference to their caller, while mpHovered
 * keeps its own until ReleaseHovered.
 */
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cVQMHoverQueriableOccupantFilter.h"
#include "VQM000App/City/cVQMTrafficQueryOccupantFilter.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

#include <cmath>

namespace
{
constexpr float kQueryCursorTolerance = 0.0001f;

bool IsBuildingProp(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    bool value = false;
    return holder &&
           cKZPropertyHelp::GetPropertyValue(holder, cVQMViewInputControlQuery::kBuildingPropProperty,
                                             value) &&
           value;
}

cIVQMOccupant* QueryLotBuilding(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    return building ? building->AsOccupant() : nullptr;
}
} // namespace

bool cVQMViewInputControlQuery::OnMouseMove(int32 x, int32 z, uint32)
{
    mbOverSomething = false;
    if (!GetView())
        return true;
    bool hideTip = false;
    cJXAutoRefCount<cIVQMOccupant> found;
    *found.AsPPVoidParam() = FindHoveredOccupant(x, z, hideTip);
    Hover(found, hideTip);
    if (hideTip)
        HideTip();
    if (!mbButtonHeld)
    {
        // Each such move restarts the count, so the one-shot fires only after the mouse has rested
        // for mTipDelay.
        mpTipTimer->Stop();
        mbTipsEnabled = true;
        // The timer keeps no reference to the tool: its thread must not
        // touch the tool's count, and Shutdown stops the timer first.
        mpTipTimer->StartOneShot(mTipDelay, nullptr);
    }
    if (VQMWinCalloutBoxes::IsShowing(mpCalloutBox))
        PointTipAt(x, z);
    return true;
}

// The occupant comes with a reference.
cIVQMOccupant* cVQMViewInputControlQuery::FindHoveredOccupant(int32 x, int32 z, bool& hideTip)
{
    cJXAutoRefCount<cVQMOccupantFilter> filter;
    if (mQueryType == kTrafficQuery)
        filter = new cVQMTrafficQueryOccupantFilter;
    else
        filter = new cVQMHoverQueriableOccupantFilter;
    cIVQMOccupant* picked = nullptr;
    if (PickQueriableOccupant(x, z, &picked, filter))
    {
        mbOverSomething = true;
        if (mbTerrainQueryDebug)
            GetView()->PickTerrain(x, z, mCursorPosition, false);
        return picked;
    }
    float point[3] = {};
    const bool hit = GetView()->PickTerrain(x, z, point, false);
    if (hit)
        picked = LotBuildingAtCursor(point, filter);
    bool moved = false;
    // The stored position changes only once some axis is off by at least 0.0001: z going from 20
    // to 20.00005 counts as still, 20.5 as moved. Small drifts are measured from the last stored
    // point, so they add up.
    for (int axis = 0; axis < 3; ++axis)
        moved = moved || std::fabs(point[axis] - mCursorPosition[axis]) >= kQueryCursorTolerance;
    if (moved)
    {
        std::copy(point, point + 3, mCursorPosition);
        // A tip about bare terrain belongs to the old point and has to go; over a building it may
        // stay, unless Hover finds a different occupant.
        hideTip = !picked;
    }
    return picked;
}

// The traffic query takes the building its filter takes; the standard query
// takes only buildings that stand for their lot's bare terrain, but is over
// something on any terrain. With a reference.
cIVQMOccupant* cVQMViewInputControlQuery::LotBuildingAtCursor(const float* point, cIVQMOccupantFilter* filter)
{
    if (mQueryType != kTrafficQuery)
        mbOverSomething = true;
    cIVQMCity* city = WL::City();
    cIVQMLotManager* lots = WL::spLotManager;
    if (!city || !lots)
        return nullptr;
    int cellX = 0;
    int cellZ = 0;
    city->PositionToCell(point[0], point[2], cellX, cellZ);
    cIVQMOccupant* building = QueryLotBuilding(lots->GetLot(cellX, cellZ, false));
    if (!building)
        return nullptr;
    const bool taken = mQueryType == kTrafficQuery ? filter->IsOccupantIncluded(building)
                                                   : building->IsOccupantGroup(kLotTerrainGroup);
    if (!taken)
        return nullptr;
    mbOverSomething = true;
    // Matches the reference that a model pick returns, so the caller can release either result
    // alike.
    building->AddRef();
    return building;
}

void cVQMViewInputControlQuery::Hover(cIVQMOccupant* occupant, bool& hideTip)
{
    // Staying on the same occupant leaves hideTip alone, so its tip does not vanish with every
    // small move.
    if (occupant == mpHovered)
        return;
    // The order matters: the old highlight is restored while mpHovered still names the old
    // occupant, the new one's is saved before it is overwritten, and SetHighlightState finds the
    // lot through mpHovered, which must be set by then.
    ReleaseHovered();
    hideTip = true;
    if (!occupant)
        return;
    mpHovered = occupant;
    mSavedHighlight = occupant->GetHighlight();
    occupant->SetHighlight(kHoverHighlight, false);
    SetHighlightState(kHoverHighlight);
}

void cVQMViewInputControlQuery::ReleaseHovered()
{
    if (mpHovered)
    {
        mpHovered->SetHighlight(mSavedHighlight, false);
        // The occupant gets its saved value back, but the building props of its lot go to 0. Both
        // must happen before mpHovered is cleared.
        SetHighlightState(0);
    }
    mSavedHighlight = 0;
    mpHovered = nullptr;
}

void cVQMViewInputControlQuery::SetHighlightState(int32 state)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = mpHovered && lots ? lots->GetOccupantLot(mpHovered) : nullptr;
    if (!lot)
        return;
    ilist<cIVQMOccupant*> occupants;
    lot->GetLotOccupants(occupants);
    for (cIVQMOccupant* occupant : occupants)
        if (IsBuildingProp(occupant))
            occupant->SetHighlight(state, false);
    // The listed occupants carry references that have to be given back; without a manager they are
    // released one by one.
    if (cIVQMOccupantManager* manager = WL::OccupantManager())
        manager->ReleaseOccupantList(occupants);
    else
        for (cIVQMOccupant* occupant : occupants)
            occupant->Release();
}

bool cVQMViewInputControlQuery::PickQueriableOccupant(int32 x, int32 z, cIVQMOccupant** occupant,
                                                      cIVQMOccupantFilter* filter)
{
    if (!PickThrough(x, z, filter, cIVQMOccupant::kIID, reinterpret_cast<void**>(occupant)))
        return false;
    if (!IsBuildingProp(*occupant))
        return true;
    cIVQMLotManager* lots = WL::spLotManager;
    // A building prop stands for its building, so the pick is swapped for it; with no building the
    // prop itself remains the answer. Taking the new reference before dropping the old holds even
    // if both are the same object.
    if (cIVQMOccupant* building = QueryLotBuilding(lots ? lots->GetOccupantLot(*occupant) : nullptr))
    {
        building->AddRef();
        (*occupant)->Release();
        *occupant = building;
    }
    return true;
}

bool cVQMViewInputControlQuery::PickThrough(int32 x, int32 z, cIVQMOccupantFilter* filter, uint32 iid,
                                            void** out)
{
    *out = nullptr;
    cIVQMView3DWin* view = GetView();
    cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr;
    cIQ3DModelInstance* model = nullptr;
    if (!renderer || !renderer->Pick(x, z, filter, model) || !model)
        return false;
    cIHBUnknown* owner = model->GetOwner();
    const bool found = owner && owner->QueryInterface(iid, out) && *out;
    // The model is kept until its owner has been queried, since the owner is reached through it.
    // By then QueryInterface has given the caller a reference of its own.
    model->Release();
    return found;
}
