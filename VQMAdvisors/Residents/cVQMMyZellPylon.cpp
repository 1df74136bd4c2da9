/*
 * Runs the tool with which the player places a pylon and sends the resident to it.
 * DispatchToolBegin makes the pylon if there is none, DispatchToolLockPylon orders the trip
 * through send_to_pylon, and DispatchToolEnd releases a pylon that was not locked. The pylon and
 * its lock live in mRecord, and the lock decides whether is_pylon_location recognizes a
 * destination. CancelViewInput and ShareViewInput manage a counted reference to the tool on the
 * city view.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

// The pylon the player places to send a resident somewhere, and the tool
// residents share on the city view.

namespace nsMyZellPylon
{
// The pylon's dispatch states.
constexpr cIVQMPylonOccupant::tDispatchState kPylonNew = 0;
constexpr cIVQMPylonOccupant::tDispatchState kPylonNoTrip = 1;
constexpr cIVQMPylonOccupant::tDispatchState kPylonTripOrdered = 3;
constexpr cIVQMPylonOccupant::tDispatchType kResidentDispatch = 4;
constexpr cIVQMPylonOccupant::tUIState kPylonShownToTools = 1;

cJXAutoRefCount<cIVQMPylonOccupant> MakePylon()
{
    cJXAutoRefCount<cIVQMPylonOccupant> pylon;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(cIVQMPylonOccupant::kClassID, cIVQMPylonOccupant::kIID,
                                               pylon.AsPPVoidParam()))
        return nullptr;
    return pylon;
}

// Both being null counts as the same place.
bool SameOccupant(const cVQMMyZellDispatch::cLocation& a, const cVQMMyZellDispatch::cLocation& b)
{
    return a.occupant == b.occupant;
}
} // namespace nsMyZellPylon

cJXString cVQMMyZell::portrait_path() const
{
    cJXString path;
    cIVQMApp* app = WL::spVQM;
    // A non-zero bitmapID means the portrait is a resource, so no path is given; SetBitmapInfo
    // receives both values.
    if (mRecord.bitmapID != 0 || !app || !app->GetMyZellDirectory(path))
        return cJXString();
    path.Append(mRecord.bitmapFile);
    return path;
}

cIVQMPylonOccupant* cVQMMyZell::DispatchToolBegin()
{
    using namespace nsMyZellPylon;
    if (!mRecord.pylon)
    {
        cJXAutoRefCount<cIVQMPylonOccupant> pylon = MakePylon();
        if (pylon && pylon->Init())
        {
            pylon->SetDispatchState(kPylonNew);
            pylon->SetDispatchType(kResidentDispatch);
            pylon->SetUIState(kPylonShownToTools);
            const float origin[3] = {0.0f, 0.0f, 0.0f};
            pylon->AsOccupant()->SetPosition(origin);
            pylon->SetBitmapInfo(int32(mRecord.bitmapID), portrait_path());
            pylon->SetPylonOwner(static_cast<cIVQMMyZell*>(this));
            // Stored last, so mRecord never holds a pylon whose Init failed or which is half set
            // up. On failure the caller gets null, though the tool still counts as active.
            mRecord.pylon = pylon;
        }
        mRecord.pylonLocked = false;
    }
    mbDispatchToolActive = true;
    // The dispatch tool that began is the one on the view.
    if (cIVQMView3DWin* view = WL::spView3D)
        ShareViewInput(view->GetCurrentViewInputControl());
    return mRecord.pylon;
}

void cVQMMyZell::DispatchToolEnd()
{
    // A locked pylon outlives the tool because a trip may still lead to it. A second call does
    // nothing, as the active flag is already cleared.
    if (mbDispatchToolActive && !mRecord.pylonLocked && mRecord.dispatch && mRecord.pylon)
        release_pylon();
    mbDispatchToolActive = false;
}

bool cVQMMyZell::DispatchToolIsPylonLocked()
{
    return mRecord.pylonLocked;
}

cIVQMPylonOccupant* cVQMMyZell::DispatchToolGetPylon()
{
    return mRecord.pylon;
}

void cVQMMyZell::DispatchToolLockPylon(bool lock)
{
    cVQMMyZellDispatch* dispatch = mRecord.dispatch;
    cIVQMPylonOccupant* pylon = mRecord.pylon;
    // The trip is ordered before the lock is stored, so during a first lock is_pylon_location
    // still answers false to anything that asks from within GoTo.
    if (dispatch && pylon && lock)
        send_to_pylon(*dispatch, *pylon);
    mRecord.pylonLocked = lock;
    // Forgets the building that send_to_pylon recorded, so the pylon no longer stands for it.
    if (!lock && pylon)
        pylon->SetSourceOccupant(nullptr);
}

void cVQMMyZell::send_to_pylon(cVQMMyZellDispatch& dispatch, cIVQMPylonOccupant& pylon)
{
    using namespace nsMyZellPylon;
    cVQMMyZellDispatch::cLocation target;
    target.SetByOccupant(pylon.AsOccupant());
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(target.cellX, target.cellZ, false) : nullptr;
    // If the pylon stands on a lot with a building, the building becomes the target and is
    // remembered in the pylon; is_pylon_location later accepts either of them.
    if (cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr)
    {
        pylon.SetSourceOccupant(building->AsOccupant());
        target.SetByOccupant(building->AsOccupant());
    }
    const cVQMMyZellDispatch::cLocation& headedFor = dispatch.GetCurrentDestination();
    // Another cell is always elsewhere. In the same cell both places must have an occupant and
    // these must differ: heading for cell 10, 12 without an occupant and then choosing a building
    // there orders no new trip.
    const bool elsewhere =
        headedFor.cellX != target.cellX || headedFor.cellZ != target.cellZ ||
        (headedFor.HasOccupant() && target.HasOccupant() && !SameOccupant(headedFor, target));
    // A trip is ordered only to a new place of the same side of the border.
    if (headedFor.inCity != target.inCity || !elsewhere)
        return;
    if (!dispatch.GoTo(target))
    {
        pylon.SetDispatchState(kPylonNoTrip);
        return;
    }
    pylon.SetDispatchState(kPylonTripOrdered);
    post_resident_changed();
    // Set after GoTo, so it replaces any state a route notice gave during that call.
    mRecord.state = kOnTrip;
    cIVQMSimulator* simulator = WL::spSimulator;
    mRecord.lastPlayerTripDay = simulator ? int32(simulator->GetSimDateNumber()) : 0;
}

void cVQMMyZell::DispatchToolSetFollowCamera(bool follow)
{
    if (mRecord.dispatch)
        mRecord.dispatch->SetCameraFollow(follow);
}

bool cVQMMyZell::DispatchToolCanDispatch(float x, float z)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    // Strictly above the sea: ground at exactly sea level is refused, and so is everything when
    // there is no terrain.
    return terrain && terrain->GetAltitude(x, z) > terrain->GetSeaLevel();
}

bool cVQMMyZell::is_pylon_location(const cIVQMOccupant* occupant) const
{
    cIVQMPylonOccupant* pylon = mRecord.pylon;
    // The null test on occupant matters: an unset source occupant is also null and would otherwise
    // match a destination that has none.
    if (!pylon || !mRecord.pylonLocked || !occupant)
        return false;
    return occupant == pylon->AsOccupant() || occupant == pylon->GetSourceOccupant();
}

void cVQMMyZell::SetPylonVisibility(bool visible)
{
    if (mRecord.pylon)
        mRecord.pylon->AsOccupant()->SetVisibility(visible, true);
}

void cVQMMyZell::CancelViewInput()
{
    cIVQMViewInputControl* tool = mspViewInputControl;
    // Cleared before the view is called, so a nested call finds no tool and cannot release the
    // same reference twice.
    mspViewInputControl = nullptr;
    // The view's tool is removed only if it is still the shared one; a tool that has since taken
    // its place is left running.
    if (cIVQMView3DWin* view = WL::spView3D; view && tool && view->GetCurrentViewInputControl() == tool)
        view->RemoveCurrentViewInputControl(false);
    if (tool)
        tool->Release();
}

void cVQMMyZell::ShareViewInput(cIVQMViewInputControl* tool)
{
    // The new reference is taken before the old one is dropped. When the same tool is shared again
    // its count goes from 1 to 2 and back to 1, never through 0. Passing null just lets go of the
    // previous tool.
    if (tool)
        tool->AddRef();
    cIVQMViewInputControl* previous = mspViewInputControl;
    mspViewInputControl = tool;
    if (previous)
        previous->Release();
}
