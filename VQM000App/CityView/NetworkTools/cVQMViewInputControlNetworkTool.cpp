#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkTool.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMNetworks/Tool/cIVQMNetworkToolUI.h"

cVQMViewInputControlNetworkTool::cVQMViewInputControlNetworkTool(eNetworkType type) : mNetworkType(type) {}

cVQMViewInputControlNetworkTool::~cVQMViewInputControlNetworkTool() = default;

bool cVQMViewInputControlNetworkTool::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlNetworkTool::MakeToolAndUI()
{
    cIVQMNetworkManager* networks = WL::NetworkManager();
    // The manager hands a new tool over with its reference.
    cIVQMNetworkTool* tool = networks ? networks->GetNetworkTool(mNetworkType, true) : nullptr;
    if (!tool)
        return false;
    *mpTool.AsPPVoidParam() = tool;
    mpTool->Init();
    if (!mpTool->GetUITool(reinterpret_cast<cIVQMNetworkToolUI**>(mpUI.AsPPVoidParam())) || !mpUI)
    {
        mpTool->Shutdown();
        mpTool = nullptr;
        return false;
    }
    SetID(mpUI->ViewInputControlId());
    SetCursorID(mpUI->CursorId());
    return true;
}

bool cVQMViewInputControlNetworkTool::Init()
{
    if (mbControlInitialized)
        return true;
    if (!MakeToolAndUI())
        return false;
    const bool result = cVQMViewInputControl::Init();
    if (result)
    {
        mpUI->AttachToView(GetView());
        mpUI->EnterUI();
    }
    Subscribe(true);
    mCellCursor.Init();
    mbControlInitialized = true;
    return result;
}

bool cVQMViewInputControlNetworkTool::Shutdown()
{
    if (!mbControlInitialized)
        return cVQMViewInputControl::Shutdown();
    mbControlInitialized = false;
    ClearCursorFeedback();
    mCellCursor.Shutdown();
    Subscribe(false);
    mpUI->LeaveUI();
    mpUI->AttachToView(nullptr);
    mpTool->Shutdown();
    mpTool = nullptr;
    mpUI->Shutdown();
    mpUI = nullptr;
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlNetworkTool::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    if (on)
        server->AddNotification(this, kChangeInputControlMessage);
    else
        server->RemoveNotification(this, kChangeInputControlMessage);
}

bool cVQMViewInputControlNetworkTool::OnKeyDown(uint32 key, uint32)
{
    if (key != kEscapeKey || !IsOnTop())
        return false;
    // The first Escape drops the placement under way, the next one the tool.
    if (mpUI->IsActive())
        mpUI->CancelInput();
    else
        EndInput();
    return true;
}

bool cVQMViewInputControlNetworkTool::OnMouseDownL(int32 x, int32 y, uint32 flags)
{
    if (!mbControlInitialized)
        return false;
    if (cIVQMView3DWin* view = GetView())
        view->KillKeyboardScrolling();
    SetCapture();
    mbMouseDown = true;
    mCellCursor.StopOutline();
    mCellCursor.HideGrid();
    const bool result = mpUI->OnMouseDownL(x, y, flags);
    SetCursor(mpUI->CursorId());
    return result;
}

bool cVQMViewInputControlNetworkTool::OnMouseUpL(int32 x, int32 y, uint32 flags)
{
    if (!mbMouseDown || !mbControlInitialized)
        return false;
    ReleaseCapture();
    mbMouseDown = false;
    mCellCursor.StartOutline();
    const bool result = mpUI->OnMouseUpL(x, y, flags);
    SetCursor(mpUI->CursorId());
    return result;
}

bool cVQMViewInputControlNetworkTool::OnMouseMove(int32 x, int32 y, uint32 flags)
{
    if (!mbControlInitialized)
        return false;
    bool moved = false;
    const bool hit = mCellCursor.Pick(GetView(), x, y, moved);
    if (!hit || AmCapturing())
    {
        mCellCursor.StopOutline();
        mCellCursor.HideGrid();
    }
    else if (moved)
        ShowCellCursor();
    const bool result = mpUI->OnMouseMove(x, y, flags);
    if (!hit || !mbMouseDown)
        return result;
    if (!(flags & kLeftButtonFlag))
    {
        // The button came up outside the view: the drag builds nothing.
        if (mpUI->IsActive())
            mpUI->CancelInput();
        return true;
    }
    PointCursorAlongDrag();
    return result;
}

void cVQMViewInputControlNetworkTool::ShowCellCursor()
{
    int width = 1;
    int height = 1;
    mpUI->PenWidth(width, height);
    mCellCursor.ShowAt(width);
}

void cVQMViewInputControlNetworkTool::PointCursorAlongDrag()
{
    const uint32 base = mpUI->DirectionalCursorBase();
    const int32 direction = mpUI->LastDragDirection();
    if (base == 0 || direction < 0)
        return;
    int zoom = 0;
    int rotation = 0;
    if (cIVQMView3DWin* view = GetView())
        view->GetZoomAndRotation(zoom, rotation);
    // Directions are eighths of a turn in the city; the view turns in quarters.
    SetCursor(base + uint32((direction - 2 * rotation) & 7));
}

bool cVQMViewInputControlNetworkTool::OnMouseExit()
{
    ReleaseCapture();
    mCellCursor.StopOutline();
    mCellCursor.HideGrid();
    ClearCursorFeedback();
    return true;
}

void cVQMViewInputControlNetworkTool::ClearCursorFeedback()
{
    if (cIVQMView3DWin* view = GetView())
    {
        view->ClearCursorText(kCursorTextID);
        view->ClearCostIndicator(false);
    }
}

bool cVQMViewInputControlNetworkTool::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kChangeInputControlMessage)
        return false;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) ||
        !mbControlInitialized)
        return true;
    auto* current = static_cast<cIVQMViewInputControl*>(standard->GetVoid2());
    if (current == static_cast<cIVQMViewInputControl*>(this) ||
        (current && current->GetID() == kCityScrollControlID))
        return true;
    mpUI->CancelInput();
    OnMouseExit();
    mbMouseDown = false;
    return true;
}
