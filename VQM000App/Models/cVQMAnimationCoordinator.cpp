/*
 * Keeps the animation ticks of shown occupants in step with the view, the preferences, power and
 * funding. Init fetches the services, subscribes to the messages and builds the grid. DoMessage
 * then passes each known message on, and the power and funding handlers turn theirs into a
 * rectangle of grid squares to be decided again. View messages update the visible squares, or
 * decide everything again when the change is too large for that. Shutdown reverses Init, and the
 * destructor runs it too.
 */
#include "VQM000App/Models/cVQMAnimationCoordinator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"
#include "VQM000App/Models/cVQMVisibleAnimatableOccupantFilter.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"

#include <algorithm>

namespace
{
// Subscribe uses this one list for both adding and removing, so a new message needs an entry here
// as well as a case in DoMessage.
constexpr uint32 kAnimationCoordinatorMessages[] = {
    cVQMAnimationCoordinator::kMsgPoweredLotsChanged, cVQMAnimationCoordinator::kMsgOccupantFundingChanged,
    cVQMAnimationCoordinator::kMsgPreferencesChanged, cVQMAnimationCoordinator::kMsgViewScrolled,
    cVQMAnimationCoordinator::kMsgViewZoomedOrRotated};

// The result is empty if the message lacks the standard interface, so callers test it before
// reading data.
cJXAutoRefCount<cIHBMessage2Standard> StandardMessageOf(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    return standard;
}
} // namespace

cVQMAnimationCoordinator::cVQMAnimationCoordinator() = default;

cVQMAnimationCoordinator::~cVQMAnimationCoordinator()
{
    Shutdown();
}

bool cVQMAnimationCoordinator::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBMessageTarget2::kIID)
        return false;
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cVQMAnimationCoordinator::AddRef()
{
    return ++mRefCount;
}

// The count starts at 0, so a release at 0 or 1 deletes the object. An owner must hold a reference
// before others add and release theirs.
uint32 cVQMAnimationCoordinator::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

bool cVQMAnimationCoordinator::Init()
{
    // A second Init would subscribe again and empty the grid of its tracked occupants, so it
    // returns at once.
    if (mbInitialized)
        return true;
    mpAnimatableFilter = new cVQMAnimatableOccupantFilter;
    mpVisibleAnimatableFilter = new cVQMVisibleAnimatableOccupantFilter;
    mpTickManager = WL::ATM();
    mpOccupantManager = WL::spOccupantManager;
    mpPowerSimulator = WL::spPowerSim;
    mpBudgetSimulator = WL::spBudgetSim;
    mpLotManager = WL::spLotManager;
    Subscribe(true);
    mZoom = ReadViewZoom();
    // A grid of no squares would leave nowhere to file an occupant.
    mGridSide = std::max(1, WL::spCity ? WL::spCity->CellCountX() / kCellsPerSquare : 0);
    // One set per square, stored row by row as SetAt expects: a city 256 cells wide gives 256 / 16
    // = 16 squares a side and 256 sets. The grid comes before the visible squares, which are
    // expressed in it.
    mGrid.assign(size_t(mGridSide) * size_t(mGridSide), OccupantSet());
    mVisibleRect = ComputeVisibleOccupantSetRect();
    EvaluatePreferences();
    mbInitialized = true;
    return true;
}

bool cVQMAnimationCoordinator::Shutdown()
{
    if (!mbInitialized)
        return true;
    // The tick manager outlives this coordinator in a running game; it must
    // not keep ticking occupants nobody will take off again.
    UnregisterAll();
    Subscribe(false);
    // The pointers and the grid are dropped only after UnregisterAll, which has to reach the tick
    // manager to take the occupants off it.
    mpLotManager = nullptr;
    mpBudgetSimulator = nullptr;
    mpPowerSimulator = nullptr;
    mpOccupantManager = nullptr;
    mpTickManager = nullptr;
    mpAnimatableFilter = nullptr;
    mpVisibleAnimatableFilter = nullptr;
    mGrid.clear();
    mTrackedCount = 0;
    mbInitialized = false;
    return true;
}

void cVQMAnimationCoordinator::Subscribe(bool subscribe)
{
    if (!WL::spMS2)
        return;
    for (uint32 type : kAnimationCoordinatorMessages)
        if (subscribe)
            WL::spMS2->AddNotification(this, type);
        else
            WL::spMS2->RemoveNotification(this, type);
}

bool cVQMAnimationCoordinator::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kMsgPreferencesChanged:
        EvaluatePreferences();
        break;
    case kMsgOccupantFundingChanged:
        OnFundingChanged(message);
        break;
    case kMsgPoweredLotsChanged:
        OnPoweredLotsChanged(message);
        break;
    case kMsgViewZoomedOrRotated:
        OnViewZoomedOrRotated(message);
        break;
    case kMsgViewScrolled:
        UpdateVisibleOccupantSetRect();
        break;
    default:
        break;
    }
    return true;
}

void cVQMAnimationCoordinator::OnFundingChanged(cIHBMessage2* message)
{
    const cJXAutoRefCount<cIHBMessage2Standard> standard = StandardMessageOf(message);
    cIHBUnknown* object = standard ? standard->GetIHBUnknown() : nullptr;
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (!object || !mpLotManager || !object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        return;
    // Funding is reported for an occupant but decided again for its whole lot. A lot over cells 14
    // to 17 touches squares 0 and 1, and both are updated.
    cIVQMLot* lot = mpLotManager->GetOccupantLot(occupant);
    if (!lot)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    UpdateAnimatableOccupants(CityCellRectToOccupantSetRect(cells));
}

void cVQMAnimationCoordinator::OnPoweredLotsChanged(cIHBMessage2* message)
{
    const cJXAutoRefCount<cIHBMessage2Standard> standard = StandardMessageOf(message);
    if (!standard || mTrackedCount == 0)
        return;
    // The four data words are a cell rectangle. Going through int32 keeps the sign, so 0xFFFFFFFF
    // is read as -1 and then clamped into the grid.
    const VQMRect<int> cells{int(int32(standard->GetData1())), int(int32(standard->GetData2())),
                             int(int32(standard->GetData3())), int(int32(standard->GetData4()))};
    UpdateAnimatableOccupants(CityCellRectToOccupantSetRect(cells));
}

void cVQMAnimationCoordinator::OnViewZoomedOrRotated(cIHBMessage2* message)
{
    const cJXAutoRefCount<cIHBMessage2Standard> standard = StandardMessageOf(message);
    // The two pointers carry the view states before and after the change. Both are dereferenced
    // below, so a message lacking either is ignored.
    if (!standard || !standard->GetVoid1() || !standard->GetVoid2())
        return;
    const auto& before = *static_cast<const cVQMCameraControl::cViewState*>(standard->GetVoid1());
    const auto& after = *static_cast<const cVQMCameraControl::cViewState*>(standard->GetVoid2());
    // Stored ahead of the updates, so that they decide for the new zoom.
    mZoom = after.zoom;
    const bool wasClose = before.zoom >= kMinimumZoom;
    const bool isClose = after.zoom >= kMinimumZoom;
    // A turn matters only if both views are close enough to animate. Zoom 1 to 2 crosses the limit
    // and decides everything again, as does a turn at zoom 3, while 3 to 4 without a turn takes
    // the cheaper branch.
    const bool turnedClose = before.rotation != after.rotation && wasClose && isClose;
    if (mTrackedCount != 0 && (turnedClose || wasClose != isClose))
    {
        // No comparison with the old rectangle is needed here, because every tracked occupant is
        // decided again anyway.
        mVisibleRect = ComputeVisibleOccupantSetRect();
        UpdateAllAnimatableOccupants();
    }
    else
    {
        // Every zoom changes the ground in sight: between two animating
        // levels only the squares that enter or leave it are decided again.
        UpdateVisibleOccupantSetRect();
    }
}
