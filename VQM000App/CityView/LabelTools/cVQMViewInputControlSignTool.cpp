/*
 * Runs the signpost tool's mouse side as a small state machine around one selected sign. Pressing
 * on a sign enters kPressed, a move turns that into kDragging, and a release without a move starts
 * editing; pressing on bare ground puts up a new sign and goes straight to kEditing. The
 * selection, mState and the text in mEntry are shared with the keyboard handlers, which write to
 * the selected sign. SetSelection is where an abandoned empty sign is taken down, so a change of
 * selection normally goes through it.
 */
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignTool.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/System/cIHBClipboardManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cVQMSignpostFilter.h"
#include "VQM000App/CityView/LabelTools/VQMSignAndLabelTools.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"

#include <algorithm>
#include <cmath>

cVQMViewInputControlSignTool::cVQMViewInputControlSignTool() = default;

cVQMViewInputControlSignTool::~cVQMViewInputControlSignTool() = default;

// The class has two bases with interfaces of their own. The message target is answered here
// because the cast must yield that base's address; other IDs go to the view control.
bool cVQMViewInputControlSignTool::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBMessageTarget::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlSignTool::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    mpFilter = new cVQMSignpostFilter;
    // The clipboard is optional: without it mpClipboard stays empty and pasting does nothing.
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(kClipboardManagerService, cIHBClipboardManager::kIID,
                                    mpClipboard.AsPPVoidParam());
    Subscribe(true);
    if (cIVQMPropDeveloper* developer = WL::spPropDeveloper)
        developer->ShowSignsAndLabels(true);
    return cVQMViewInputControl::Init();
}

bool cVQMViewInputControlSignTool::Shutdown()
{
    if (!IsInitialized())
        return cVQMViewInputControl::Shutdown();
    // Editing ends while the sign is still selected, since LeaveEditing works on mpSelection.
    // Clearing the selection next takes the sign down if it has no text.
    if (mState == kEditing)
        LeaveEditing();
    SetSelection(nullptr);
    mpClipboard = nullptr;
    Subscribe(false);
    mpFilter = nullptr;
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlSignTool::Subscribe(bool on)
{
    cIHBMessageServer* server = WL::spMS;
    if (!server)
        return;
    if (on)
        server->AddNotification(this, kMsgTextInputPosition);
    else
        server->RemoveNotification(this, kMsgTextInputPosition);
}

void cVQMViewInputControlSignTool::SetSelection(cIVQMSignpostOccupant* sign)
{
    // Without this early return, hovering over a selected sign that is still empty would take it
    // down and then select it again.
    if (sign == mpSelection)
        return;
    if (mpSelection)
    {
        cJXString text;
        mpSelection->GetText(text);
        if (text.Strlen() != 0)
            mpSelection->SetDynamic(false);
        else
            TakeDown(mpSelection);
    }
    mpSelection = sign;
    if (mpSelection)
        mpSelection->SetDynamic(true);
}

void cVQMViewInputControlSignTool::TakeDown(cIVQMSignpostOccupant* sign)
{
    if (cIVQMPropManager* props = WL::spPropManager)
        props->RemovePropA(sign->AsOccupant());
}

cIVQMViewUtilities* cVQMViewInputControlSignTool::ViewUtilities()
{
    cIVQMView3DWin* view = GetView();
    cIVQM3DRender* renderer = view ? view->GetRenderer() : nullptr;
    return renderer ? renderer->GetViewUtilities() : nullptr;
}

// The result of PickOwner is not needed: an empty reference means no sign was hit.
cJXAutoRefCount<cIVQMSignpostOccupant> cVQMViewInputControlSignTool::PickSign(int32 x, int32 y)
{
    cJXAutoRefCount<cIVQMSignpostOccupant> sign;
    VQMSignAndLabelTools::PickOwner(GetView(), x, y, mpFilter, cIVQMSignpostOccupant::kIID,
                                    sign.AsPPVoidParam());
    return sign;
}

// Returns false and leaves x and y untouched when there is no renderer or view utilities;
// PressOnSign relies on that.
bool cVQMViewInputControlSignTool::ProjectToScreen(const float* world, int32& x, int32& y)
{
    cIVQMViewUtilities* utilities = ViewUtilities();
    if (!utilities)
        return false;
    // A copy, because the projection overwrites the point it is given and the caller's world
    // position must survive.
    float point[3] = {world[0], world[1], world[2]};
    utilities->ProjectPointToViewportCoordinates(point);
    x = int32(std::lround(point[0]));
    y = int32(std::lround(point[1]));
    return true;
}

bool cVQMViewInputControlSignTool::OnMouseDownL(int32 x, int32 y, uint32)
{
    // A click during editing only ends it; it neither selects another sign nor puts one up.
    if (mState == kEditing)
    {
        LeaveEditing();
        return true;
    }
    cIVQMView3DWin* view = GetView();
    if (!view || !view->GetRenderer())
        return true;
    if (const auto sign = PickSign(x, y))
    {
        PressOnSign(sign, x, y);
        return true;
    }
    float point[3];
    if (!VQMSignAndLabelTools::PickTerrain(GetView(), x, y, point))
        return false;
    PutUpSign(point);
    return true;
}

void cVQMViewInputControlSignTool::PressOnSign(cIVQMSignpostOccupant* sign, int32 x, int32 y)
{
    mState = kPressed;
    SetSelection(sign);
    float position[3];
    sign->AsOccupant()->GetPosition(position);
    // Starting from the pointer makes the drag offset zero if projection fails.
    int32 screenX = x;
    int32 screenY = y;
    ProjectToScreen(position, screenX, screenY);
    // Keeps the sign from jumping to the pointer. A sign at screen (110, 205) pressed at (100,
    // 200) gives (10, 5), so a move to (150, 200) looks up the terrain at (160, 205).
    mDragOffsetX = screenX - x;
    mDragOffsetY = screenY - y;
    VQMSignAndLabelTools::StartSound(VQMSignAndLabelTools::kPickUpSound);
}

void cVQMViewInputControlSignTool::PutUpSign(const float* point)
{
    cJXAutoRefCount<cIVQMSignpostOccupant> sign(new cVQMSignpostOccupant);
    cIVQMPropManager* props = WL::spPropManager;
    // A sign the city does not accept is dropped here, with selection and state unchanged.
    if (!props || !props->AddCityProp(sign->AsOccupant()))
        return;
    // Selection comes before ShowEditText, which writes to mpSelection, and it also takes down a
    // previous sign left empty.
    SetSelection(sign);
    // A sign on a lake stands on its surface, not on the lake bottom.
    float height = point[1];
    if (cITRNTerrainMap* terrain = WL::spTerrainMap)
        height = std::max(terrain->GetAltitude(point[0], point[2]), terrain->GetSeaLevel());
    // With terrain at 240 and sea level at 250 the sign stands at 250. Without a terrain map the
    // picked height is used.
    const float position[3] = {point[0], height, point[2]};
    sign->AsOccupant()->SetPosition(position);
    mState = kEditing;
    mEntry.Clear();
    ShowEditText();
    sign->SetEditMode(true);
    TakeTheKeyboard();
    VQMSignAndLabelTools::StartSound(VQMSignAndLabelTools::kPutDownSound);
}

bool cVQMViewInputControlSignTool::OnMouseMove(int32 x, int32 y, uint32)
{
    if (mState == kPressed)
    {
        if (!mpSelection)
            return true;
        // Any move after the press starts the drag, with no minimum distance, and this same call
        // already moves the sign.
        mState = kDragging;
    }
    if (mState == kDragging && mpSelection)
    {
        float point[3];
        // When the terrain pick misses, the sign stays at its last position.
        if (VQMSignAndLabelTools::PickTerrain(GetView(), x + mDragOffsetX, y + mDragOffsetY, point))
            mpSelection->AsOccupant()->SetPosition(point);
    }
    else if (mState == kIdle)
    {
        // A sign left empty goes when the pointer leaves it, not before.
        SetSelection(PickSign(x, y));
    }
    return true;
}

bool cVQMViewInputControlSignTool::OnMouseUpL(int32, int32, uint32)
{
    if (mState == kDragging)
    {
        VQMSignAndLabelTools::StartSound(VQMSignAndLabelTools::kPutDownSound);
        cJXString text;
        if (mpSelection)
            mpSelection->GetText(text);
        // A moved sign that has text is finished; one without text goes on to editing.
        if (text.Strlen() != 0)
            mState = kIdle;
        else
            BeginEditing();
    }
    else if (mState == kPressed)
        BeginEditing();
    else if (mState != kEditing)
        mState = kIdle;
    return true;
}

void cVQMViewInputControlSignTool::BeginEditing()
{
    mState = kEditing;
    cJXString text;
    if (mpSelection)
    {
        mpSelection->GetText(text);
        mpSelection->SetEditMode(true);
    }
    // Passes the length explicitly, so the entry starts from the sign's full current text.
    mEntry.Begin(std::string(text.Data(), text.Strlen()));
    TakeTheKeyboard();
}

// The text is typed into the city, so the city view takes the keys from
// whichever window had them; else they would run the game's keys instead.
void cVQMViewInputControlSignTool::TakeTheKeyboard()
{
    cIVQMView3DWin* view = GetView();
    cIHBWin* window = view ? view->AsIHBWin() : nullptr;
    if (cIHBWinMgr* manager = window ? WindowManager() : nullptr)
        manager->HBSetFocus(window);
}

// Leaves the text alone, since ShowEditText has already put it on the sign. The sign stays
// selected, hence still dynamic, and an empty one goes only when the selection changes.
void cVQMViewInputControlSignTool::LeaveEditing()
{
    mState = kIdle;
    if (!mpSelection)
        return;
    mpSelection->SetEditMode(false);
    mpSelection->SetDynamic(true);
}
