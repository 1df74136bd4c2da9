/*
 * Turns mouse and key input into creating, selecting, moving and removing text labels. A press on
 * a label enters kPressed; a move then makes it a drag, while a release without a move opens the
 * edit dialog. A press on empty ground writes a new label at once and leaves the state idle, so
 * its release does nothing more. While idle, moves select whatever label lies under the cursor,
 * and that selection is what the keys act on.
 */
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlLabelTool.h"

#include "VQM000App/City/cVQMDecalFilter.h"
#include "VQM000App/CityView/LabelTools/VQMSignAndLabelTools.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMPropDeveloper.h"

namespace
{
constexpr float kLabelSelectedAlpha = 0.7f;
constexpr float kLabelShownAlpha = 0.5f;

// Where Home and End turn a label from each orientation.
constexpr int32 kLabelAfterHome[4] = {3, 2, 0, 1};
// Each End step undoes a Home step: Home runs 0, 3, 1, 2 and back to 0, and End runs the same ring
// backwards, so Home from 0 gives 3 and End from 3 gives 0.
constexpr int32 kLabelAfterEnd[4] = {2, 3, 1, 0};
} // namespace

cVQMViewInputControlLabelTool::cVQMViewInputControlLabelTool() = default;

cVQMViewInputControlLabelTool::~cVQMViewInputControlLabelTool() = default;

bool cVQMViewInputControlLabelTool::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinMessageFilter::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBWinMessageFilter*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlLabelTool::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    // FindLabel passes this filter to the occupant search, so it lives from Init to Shutdown.
    mpFilter = new cVQMDecalFilter;
    if (cIVQMPropDeveloper* developer = WL::spPropDeveloper)
        developer->ShowSignsAndLabels(true);
    cVQMViewInputControl::Init();
    return true;
}

bool cVQMViewInputControlLabelTool::Shutdown()
{
    if (IsInitialized())
    {
        // Clearing the selection first puts the label back to its unselected alpha, so it does not
        // stay highlighted after the tool is gone.
        SetSelection(nullptr);
        mpFilter = nullptr;
        cVQMViewInputControl::Shutdown();
    }
    return true;
}

void cVQMViewInputControlLabelTool::SetSelection(cIVQMTextDecalOccupant* label)
{
    // Without this return, selecting the same label again would set it to 0.7 and then straight
    // down to 0.5.
    if (label == mpSelection)
        return;
    if (label)
        label->SetAlpha(kLabelSelectedAlpha);
    if (mpSelection)
        mpSelection->SetAlpha(kLabelShownAlpha);
    mpSelection = label;
}

cJXAutoRefCount<cIVQMTextDecalOccupant> cVQMViewInputControlLabelTool::FindLabel(const float* point)
{
    cJXAutoRefCount<cIVQMTextDecalOccupant> label;
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    cIVQMOccupant* found = nullptr;
    // The search uses x and z only; the height in point[1] plays no part.
    if (occupants && occupants->GetFirstOccupantByPosition(found, point[0], point[2], mpFilter) && found)
    {
        // The query gives label its own reference, so the one from the search is released here. An
        // occupant that is no text decal leaves label null.
        found->QueryInterface(cIVQMTextDecalOccupant::kIID, label.AsPPVoidParam());
        found->Release();
    }
    return label;
}

void cVQMViewInputControlLabelTool::RemoveLabel(cIVQMTextDecalOccupant* label)
{
    if (cIVQMPropManager* props = WL::spPropManager)
        props->RemovePropA(label->AsOccupant());
}

bool cVQMViewInputControlLabelTool::OnMouseDownL(int32 x, int32 y, uint32)
{
    cIVQMView3DWin* view = GetView();
    if (!view || !view->GetRenderer())
        return true;
    float point[3];
    if (!VQMSignAndLabelTools::PickTerrain(GetView(), x, y, point))
        return false;
    // Only an existing label enters kPressed, which is what lets the coming move or release act on
    // it.
    if (const auto label = FindLabel(point))
    {
        mState = kPressed;
        SetSelection(label);
        VQMSignAndLabelTools::StartSound(VQMSignAndLabelTools::kPickUpSound);
    }
    else
        WriteNewLabel(point);
    return true;
}

// Adds the label to the city before its dialog runs, so a refused dialog has to take it out again.
// It is laid and selected only once the text is accepted.
void cVQMViewInputControlLabelTool::WriteNewLabel(const float* point)
{
    cJXAutoRefCount<cIVQMTextDecalOccupant> label(new cVQMTextDecalOccupant);
    cIVQMPropManager* props = WL::spPropManager;
    if (!props || !props->AddCityProp(label->AsOccupant()))
        return;
    if (!DoEditLabelUI(label))
    {
        RemoveLabel(label);
        return;
    }
    // Without a view the rotation stays 0, which gives orientation 1; rotations 1 and 3 give 0.
    int zoom = 0;
    int rotation = 0;
    if (cIVQMView3DWin* view = GetView())
        view->GetZoomAndRotation(zoom, rotation);
    // Labels on open ground run across the screen in every view rotation.
    mOrientation = rotation == 0 || rotation == 2 ? 1 : 0;
    UpdateTextDecal(point, label);
    SetSelection(label);
}

bool cVQMViewInputControlLabelTool::OnMouseMove(int32 x, int32 y, uint32)
{
    float point[3];
    // The first move after a press starts the drag, however short it is, so the release will no
    // longer open the dialog.
    if (mState == kPressed)
    {
        if (!mpSelection)
            return true;
        mState = kDragging;
        mpSelection->SetDynamic(true);
    }
    if (mState == kDragging)
    {
        // Off the terrain the dragged label stays where it was last laid.
        if (VQMSignAndLabelTools::PickTerrain(GetView(), x, y, point))
            UpdateTextDecal(point, mpSelection);
    }
    else if (VQMSignAndLabelTools::PickTerrain(GetView(), x, y, point))
        SetSelection(FindLabel(point));
    else
        SetSelection(nullptr);
    return true;
}

bool cVQMViewInputControlLabelTool::OnMouseUpL(int32, int32, uint32)
{
    // A drag just settles the label, while a plain click edits it and removes it when the dialog
    // says it is not to stay.
    if (mState == kDragging && mpSelection)
    {
        mpSelection->SetDynamic(false);
        VQMSignAndLabelTools::StartSound(VQMSignAndLabelTools::kPutDownSound);
    }
    else if (mState == kPressed && mpSelection && !DoEditLabelUI(mpSelection))
    {
        // Clearing the selection gives up its reference, so this one keeps the label alive until
        // RemoveLabel has used it.
        const cJXAutoRefCount<cIVQMTextDecalOccupant> label = mpSelection;
        SetSelection(nullptr);
        RemoveLabel(label);
    }
    // Reset on every release, so a press or drag whose selection has gone ends too.
    mState = kIdle;
    return true;
}

bool cVQMViewInputControlLabelTool::OnKeyDown(uint32 key, uint32)
{
    if (!mpSelection)
        return false;
    // Delete waits for kIdle, so a label cannot vanish in the middle of a press or drag.
    if (key == VQMSignAndLabelTools::kDeleteKey && mState == kIdle)
    {
        // Dropped as it is: the label leaves the city with it.
        const cJXAutoRefCount<cIVQMTextDecalOccupant> label = std::move(mpSelection);
        RemoveLabel(label);
        return true;
    }
    if (key == kHomeKey || key == kEndKey)
        TurnSelection(key);
    return false;
}

void cVQMViewInputControlLabelTool::TurnSelection(uint32 key)
{
    // The mask keeps the table index within 0 to 3. The orientation belongs to the tool, not the
    // label, so a turn starts from the last one used: from 1, Home picks 2.
    const int32 current = mOrientation & 3;
    mOrientation = key == kHomeKey ? kLabelAfterHome[current] : kLabelAfterEnd[current];
    float position[3];
    // The label is laid again at its own position, so that turning does not bring it to the
    // cursor.
    mpSelection->AsOccupant()->GetPosition(position);
    UpdateTextDecal(position, mpSelection);
}
