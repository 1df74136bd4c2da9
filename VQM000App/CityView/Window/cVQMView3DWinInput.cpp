#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/cVQMViewInputControlCityScroll.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstdlib>

// Every walk offers the event to a copy of its list, each control held for
// its call: a tool may end itself or others while it handles an event.

namespace
{
// Last added first; the list is a copy.
template <class List, class Handler>
bool OfferView3DControlsUntilConsumed(const List controls, Handler handler)
{
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        if (handler(static_cast<cIVQMViewInputControl*>(*control)))
            return true;
    return false;
}
} // namespace

template <class Handler> bool cVQMView3DWin::OfferPersistentUntilConsumed(Handler handler)
{
    return OfferView3DControlsUntilConsumed(mPersistentControls, handler);
}

template <class Handler> bool cVQMView3DWin::OfferPersistentToAll(Handler handler)
{
    const tControlList controls = mPersistentControls;
    bool consumed = false;
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        consumed = handler(static_cast<cIVQMViewInputControl*>(*control)) || consumed;
    return consumed;
}

template <class Handler> bool cVQMView3DWin::OfferStackUntilConsumed(Handler handler)
{
    return OfferView3DControlsUntilConsumed(mToolStack, handler);
}

template <class Handler> bool cVQMView3DWin::OfferPersistentThenStack(Handler handler)
{
    return OfferPersistentUntilConsumed(handler) || OfferStackUntilConsumed(handler);
}

template <class Handler> bool cVQMView3DWin::OfferStackThenAllPersistent(Handler handler)
{
    const bool byStack = OfferStackUntilConsumed(handler);
    return OfferPersistentToAll(handler) || byStack;
}

bool cVQMView3DWin::FilterTutorialClick(int32& x, int32& y, int mode)
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    if (!tutorial || !tutorial->IsTutorial())
        return true;
    int filteredX = x, filteredY = y;
    const bool passed = tutorial->FilterLeftMouseClick(filteredX, filteredY, mode);
    x = filteredX;
    y = filteredY;
    return passed;
}

bool cVQMView3DWin::IsEdgeScrollingAllowed()
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    return !tutorial || tutorial->IsEdgeScrollingAllowed();
}

bool cVQMView3DWin::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    if (!FilterTutorialClick(x, y, -1))
        return true;
    OfferPersistentThenStack([=](cIVQMViewInputControl* c) { return c->OnMouseDownL(x, y, modifiers); });
    return true;
}

bool cVQMView3DWin::HBOnMouseDownR(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    HBSetCapture();
    // Every press starts a click of its own, whoever takes it.
    mRightPressX = x;
    mRightPressY = y;
    mbMovedSinceRightPress = false;
    if (!OfferPersistentThenStack([=](cIVQMViewInputControl* c) { return c->OnMouseDownR(x, y, modifiers); }))
        PushCityScrollControl(x, y);
    return true;
}

void cVQMView3DWin::PushCityScrollControl(int32 x, int32 y)
{
    cJXAutoRefCount<cVQMViewInputControlCityScroll> scroll(new cVQMViewInputControlCityScroll);
    SetCurrentViewInputControl(scroll, kPushControl);
    scroll->SetMouseScroll(x, y);
}

bool cVQMView3DWin::HBOnMouseUpL(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    cIVQMViewInputControl* top = GetCurrentViewInputControl();
    if (HBAmCapturing() && top && !top->IsSelfScrollingView() && top->AmCapturing())
        RecalcScrollVelocity();
    if (!FilterTutorialClick(x, y, 1))
        return true;
    OfferPersistentThenStack([=](cIVQMViewInputControl* c) { return c->OnMouseUpL(x, y, modifiers); });
    return true;
}

bool cVQMView3DWin::HBOnMouseUpR(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    if (HBAmCapturing())
        HBReleaseCapture();
    if ((modifiers & kNoCentringModifiers) == 0 && !mbMovedSinceRightPress)
        CentreViewAt(x, y);
    OfferPersistentThenStack([=](cIVQMViewInputControl* c) { return c->OnMouseUpR(x, y, modifiers); });
    return true;
}

// On a model the view centres on its box, else on the ground under the point.
void cVQMView3DWin::CentreViewAt(int32 x, int32 y)
{
    cVQMCameraControl* camera = CameraControl();
    if (!mpRenderer || !camera)
        return;
    cIQ3DModelInstance* model = nullptr;
    if (mpRenderer->Pick(x, y, nullptr, model) && model)
    {
        cQ3DBoundingBox box;
        model->GetWorldBounds(box);
        model->Release();
        camera->SetViewTargetPosition({(box.minimum.x + box.maximum.x) * 0.5f,
                                       (box.minimum.y + box.maximum.y) * 0.5f,
                                       (box.minimum.z + box.maximum.z) * 0.5f});
        return;
    }
    float ground[3] = {};
    if (mpRenderer->PickTerrain(x, y, ground, false, false))
        camera->SetViewTargetPosition({ground[0], ground[1], ground[2]});
}

bool cVQMView3DWin::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    if (!FilterTutorialClick(x, y, 0))
        return true;
    const bool edgeScrolling = IsEdgeScrollingAllowed();
    if (std::abs(x - mRightPressX) >= kRightDragDistance || std::abs(y - mRightPressY) >= kRightDragDistance)
        mbMovedSinceRightPress = true;
    UpdateCursorTextPositions(x, y);
    OfferPersistentToAll([=](cIVQMViewInputControl* c) { return c->OnMouseMove(x, y, modifiers); });
    OfferStackUntilConsumed([=](cIVQMViewInputControl* c) { return c->OnMouseMove(x, y, modifiers); });
    EdgeScrollAt(x, y, edgeScrolling);
    return true;
}

bool cVQMView3DWin::HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta)
{
    mLastModifiers = modifiers;
    auto wheel = [=](cIVQMViewInputControl* c) { return c->OnMouseWheel(x, y, modifiers, delta); };
    if (OfferStackUntilConsumed(wheel))
        return true;
    OfferPersistentToAll(wheel);
    if (delta >= 1)
        ZoomIn();
    else
        ZoomOut();
    return true;
}

bool cVQMView3DWin::HBOnMouseExit(cIHBWin*)
{
    RecalcScrollVelocity();
    UpdateCursorTextPositions(-10000, -10000);
    if (cJXAutoRefCount<cIVQMViewInputControl> top = GetCurrentViewInputControl())
        top->OnMouseExit();
    OfferPersistentToAll([](cIVQMViewInputControl* c) { return c->OnMouseExit(); });
    return true;
}

bool cVQMView3DWin::HBOnCharacter(char character)
{
    auto offer = [=](cIVQMViewInputControl* c) { return c->OnCharacter(character); };
    return OfferStackUntilConsumed(offer) || OfferPersistentToAll(offer);
}

bool cVQMView3DWin::ProcessKeyDown(uint32 key, uint32 modifiers)
{
    mLastModifiers = modifiers;
    return OfferStackThenAllPersistent([=](cIVQMViewInputControl* c)
                                       { return c->OnKeyDown(key, modifiers); });
}

bool cVQMView3DWin::ProcessKeyUp(uint32 key, uint32 modifiers)
{
    mLastModifiers = modifiers;
    return OfferStackThenAllPersistent([=](cIVQMViewInputControl* c) { return c->OnKeyUp(key, modifiers); });
}

// A key or character no focused window took reaches the view through its
// parent chain.
bool cVQMView3DWin::HandleUnhandledKey(const cHBMessage& notice)
{
    const uint32 kind = uint32(notice.mData2);
    const auto* wrapped = reinterpret_cast<const cHBMessage*>(uintptr_t(notice.mData3));
    if (!wrapped)
        return false;
    const uint32 key = uint32(wrapped->mData1);
    const uint32 modifiers = uint32(wrapped->mData2);
    switch (kind)
    {
    case cHBMessage::KeyDown:
        return ProcessKeyDown(key, modifiers) || RunAccelerator(*wrapped, true);
    case cHBMessage::KeyUp:
        return ProcessKeyUp(key, modifiers) || RunAccelerator(*wrapped, false);
    case cHBMessage::Character:
        return ProcessKeyDown(key, modifiers | kCharacterKeyFlag);
    default:
        return false;
    }
}

// The bound message's type is the command; its three parameters go along.
bool cVQMView3DWin::RunAccelerator(const cHBMessage& key, bool down)
{
    cHBMessage bound;
    if (!mpKeyAccelerator ||
        !mpKeyAccelerator->TestForAccelerator(uint32(key.mData1), uint32(key.mData2), down, bound))
        return false;
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return true;
    cIHBCommandParameterSet* created = nullptr;
    server->CreateCommandParameterSet(&created);
    cJXAutoRefCount<cIHBCommandParameterSet> parameters;
    *parameters.AsPPVoidParam() = created;
    if (parameters)
        for (uint64 value : {bound.mData1, bound.mData2, bound.mData3})
            parameters->AppendParameter(cJXVariant(value));
    server->ExecuteCommand(bound.mType, parameters, nullptr);
    return true;
}

// An advice's script opens an occupant's query dialog as the query tool does.
bool cVQMView3DWin::DoQueryDialog(cIVQMOccupant* occupant)
{
    return cVQMViewInputControlQuery::DoQueryDialog(occupant);
}
