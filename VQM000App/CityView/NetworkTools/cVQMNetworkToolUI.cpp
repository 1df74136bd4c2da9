#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Views/cIVQMViewManager.h"

#include <cmath>
#include <numbers>

namespace
{
// The tick band that runs every frame, so a moved slider previews at once.
constexpr uint32 kTickPriority = 255;
} // namespace

cVQMNetworkToolUI::cVQMNetworkToolUI() = default;

cVQMNetworkToolUI::~cVQMNetworkToolUI()
{
    if (mpBridgeChooser)
        mpBridgeChooser->Release();
    if (mpSoundSystem)
        mpSoundSystem->Release();
    if (mpTool)
        mpTool->Release();
}

bool cVQMNetworkToolUI::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID || iid == cIVQMNetworkToolUI::kIID)
        *out = static_cast<cIVQMNetworkToolUI*>(this);
    else if (iid == cIHBWinProc::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMNetworkToolUI::AddRef()
{
    return cJXRefCount::AddRef();
}

uint32 cVQMNetworkToolUI::Release()
{
    return cJXRefCount::Release();
}

bool cVQMNetworkToolUI::Init(cIVQMNetworkTool* tool, eNetworkType type)
{
    if (mbInitialised || !tool)
        return false;
    mbInitialised = true;
    mpTool = tool;
    mpTool->AddRef();
    mNetworkType = type;
    mpSoundSystem = WL::spSS;
    if (mpSoundSystem)
        mpSoundSystem->AddRef();
    mpTool->GetPlacementParams(mPlacementParams);
    mbMultiAnchor = mPlacementParams.mbMultiAnchor;
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    return true;
}

bool cVQMNetworkToolUI::Shutdown()
{
    if (!mbInitialised)
        return true;
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    AbortPlacement();
    mbInitialised = false;
    return true;
}

uint32 cVQMNetworkToolUI::ViewInputControlId()
{
    return mpTool ? mpTool->ViewInputControlId() : 0;
}

uint32 cVQMNetworkToolUI::CursorId()
{
    return mpTool ? mpTool->CursorId() : 0;
}

void cVQMNetworkToolUI::PenWidth(int& width, int& height)
{
    width = 1;
    height = 1;
    if (mpTool)
        mpTool->PenWidth(width, height);
}

uint32 cVQMNetworkToolUI::DirectionalCursorBase()
{
    return mpTool ? mpTool->DirectionalCursorBase() : 0;
}

void cVQMNetworkToolUI::ShowToolView(bool show)
{
    const uint32 view = mpTool ? mpTool->GetToolViewId() : 0;
    cIVQMViewManager* views = WL::ViewManager();
    if (view == 0 || !views)
        return;
    if (show)
        views->PushView(view);
    else
        views->PopView(view);
}

bool cVQMNetworkToolUI::EnterUI()
{
    ShowToolView(true);
    return true;
}

bool cVQMNetworkToolUI::LeaveUI()
{
    ShowToolView(false);
    return true;
}

void cVQMNetworkToolUI::CancelInput()
{
    AbortPlacement();
}

bool cVQMNetworkToolUI::IsActive()
{
    return mbPlacing;
}

void cVQMNetworkToolUI::AttachToView(cIVQMView3DWin* view)
{
    AbortPlacement();
    mpView = view;
}

int32 cVQMNetworkToolUI::LastDragDirection()
{
    if (!mpTool)
        return -1;
    std::vector<VQMPoint<uint32>> cells;
    mpTool->GetDraggedCells(cells);
    if (cells.size() < 3)
        return -1;
    const VQMPoint<uint32>& last = cells.back();
    const VQMPoint<uint32>& before = cells[cells.size() - 3];
    const double dx = double(int64(last.x) - int64(before.x));
    const double dz = double(int64(last.z) - int64(before.z));
    if (dx == 0 && dz == 0)
        return -1;
    // nearbyint rounds halves to even in the default rounding mode.
    const auto octant = int64(std::nearbyint(std::atan2(dx, -dz) * 4.0 / std::numbers::pi));
    return int32(octant & 7);
}

bool cVQMNetworkToolUI::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kVQMMessageAnimationTick)
        return false;
    if (mbPreviewPending)
    {
        mbPreviewPending = false;
        UpdateIndicators(UpdatePreview());
    }
    return true;
}
