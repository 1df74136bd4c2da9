/*
 * Turns mouse and key events into offers to the tools and adds the view's own answers: scrolling,
 * centring, zooming and accelerators. Left buttons and moves pass the tutorial's filter first;
 * right buttons and the wheel do not. The right button works across three handlers: the press
 * stores its point and clears the moved flag, a move sets the flag, and the release reads it, so
 * these must be changed together. Keys come in through HandleUnhandledKey, which tries the tools
 * before the accelerator table.
 */
#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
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

bool cVQMView3DWin::FilterTutorialClick(int32& x, int32& y, int mode)
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    // With no tutorial running, each event passes with its point unchanged.
    if (!tutorial || !tutorial->IsTutorial())
        return true;
    int filteredX = x, filteredY = y;
    const bool passed = tutorial->FilterLeftMouseClick(filteredX, filteredY, mode);
    // Written back even when the click is refused; the callers then return without using the
    // point.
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
    // A refused press is answered with true, so it counts as handled and no tool hears of it.
    if (!FilterTutorialClick(x, y, -1))
        return true;
    // The lambda copies x and y after the filter has run, so the tools get the point as the
    // tutorial left it.
    mToolStack.OfferPersistentThenStack([=](cIVQMViewInputControl* c)
                                        { return c->OnMouseDownL(x, y, modifiers); });
    return true;
}

bool cVQMView3DWin::HBOnMouseDownR(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    // Capture keeps the moves and the release coming here when the pointer leaves the view during
    // a drag; HBOnMouseUpR gives it back.
    HBSetCapture();
    // Every press starts a click of its own, whoever takes it.
    mRightPressX = x;
    mRightPressY = y;
    mbMovedSinceRightPress = false;
    if (!mToolStack.OfferPersistentThenStack([=](cIVQMViewInputControl* c)
                                             { return c->OnMouseDownR(x, y, modifiers); }))
        PushCityScrollControl(x, y);
    return true;
}

void cVQMView3DWin::PushCityScrollControl(int32 x, int32 y)
{
    // The local reference keeps the new control alive through SetMouseScroll, whatever the stack
    // does with it.
    cJXAutoRefCount<cVQMViewInputControlCityScroll> scroll(new cVQMViewInputControlCityScroll);
    SetCurrentViewInputControl(scroll, kPushControl);
    scroll->SetMouseScroll(x, y);
}

bool cVQMView3DWin::HBOnMouseUpL(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    cIVQMViewInputControl* top = GetCurrentViewInputControl();
    // Stands before the tutorial's filter, so the scroll velocity is brought up to date even when
    // the release is then refused. Tools that scroll the view themselves are left out.
    if (HBAmCapturing() && top && !top->IsSelfScrollingView() && top->AmCapturing())
        mScroller.RecalcScrollVelocity();
    if (!FilterTutorialClick(x, y, 1))
        return true;
    mToolStack.OfferPersistentThenStack([=](cIVQMViewInputControl* c)
                                        { return c->OnMouseUpL(x, y, modifiers); });
    return true;
}

bool cVQMView3DWin::HBOnMouseUpR(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    if (HBAmCapturing())
        HBReleaseCapture();
    // Centring comes before the tools hear of the release and does not depend on whether one of
    // them took the press. Only a held modifier or an earlier drag prevents it.
    if ((modifiers & kNoCentringModifiers) == 0 && !mbMovedSinceRightPress)
        CentreViewAt(x, y);
    mToolStack.OfferPersistentThenStack([=](cIVQMViewInputControl* c)
                                        { return c->OnMouseUpR(x, y, modifiers); });
    return true;
}

// On a model the view centres on its box, else on the ground under the point.
void cVQMView3DWin::CentreViewAt(int32 x, int32 y)
{
    cIVQM3DRender* renderer = mCity.GetRenderer();
    cVQMCameraControl* camera = mCity.CameraControl();
    if (!renderer || !camera)
        return;
    cIQ3DModelInstance* model = nullptr;
    // Both the result and the pointer are tested, since the model is used straight away.
    if (renderer->Pick(x, y, nullptr, model) && model)
    {
        cQ3DBoundingBox box;
        model->GetWorldBounds(box);
        // Pick hands over a reference with the model; it is given back once the bounds have been
        // copied out.
        model->Release();
        // The midpoint on each axis: a box from x 10 to x 30 gives 20.
        camera->SetViewTargetPosition({(box.minimum.x + box.maximum.x) * 0.5f,
                                       (box.minimum.y + box.maximum.y) * 0.5f,
                                       (box.minimum.z + box.maximum.z) * 0.5f});
        return;
    }
    float ground[3] = {};
    if (renderer->PickTerrain(x, y, ground, false, false))
        camera->SetViewTargetPosition({ground[0], ground[1], ground[2]});
}

bool cVQMView3DWin::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    mLastModifiers = modifiers;
    if (!FilterTutorialClick(x, y, 0))
        return true;
    // Asked before the tools run, so a tool that changes the tutorial's state affects edge
    // scrolling only from the next move on.
    const bool edgeScrolling = IsEdgeScrollingAllowed();
    // Measured on each axis from the last right press: an offset of (3, -3) is still a click, (4,
    // 0) is a drag. The button need not be down, because the next press clears the flag anyway.
    if (std::abs(x - mRightPressX) >= kRightDragDistance || std::abs(y - mRightPressY) >= kRightDragDistance)
        mbMovedSinceRightPress = true;
    mCursorTexts.UpdateCursorTextPositions(x, y);
    // All persistent controls get the move whatever they answer, while the stack below stops at
    // the first tool that consumes it.
    mToolStack.OfferPersistentToAll([=](cIVQMViewInputControl* c)
                                    { return c->OnMouseMove(x, y, modifiers); });
    mToolStack.OfferStackUntilConsumed([=](cIVQMViewInputControl* c)
                                       { return c->OnMouseMove(x, y, modifiers); });
    // Runs even when a tool consumed the move, so the view can still scroll at its edge while a
    // tool is at work.
    mScroller.EdgeScrollAt(x, y, edgeScrolling);
    return true;
}

// The pointer is asked of the window manager: the cursor texts' position may
// be a projected point, or far off the view after the mouse left it, and as
// a move that would scroll the view at its edge without end.
void cVQMView3DWin::OfferStillMouseMove()
{
    cIHBWinMgr* manager = GetWindowManager();
    int32 x = 0, y = 0;
    // Goes through the full move handler, tutorial filter and edge scrolling included.
    if (mbMouseInside && manager && manager->GetCursorRelativePosition(this, x, y))
        HBOnMouseMove(x, y, mLastModifiers);
}

bool cVQMView3DWin::HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta)
{
    mLastModifiers = modifiers;
    auto wheel = [=](cIVQMViewInputControl* c) { return c->OnMouseWheel(x, y, modifiers, delta); };
    // A stack tool that takes the wheel stops both the persistent controls and the zoom.
    if (mToolStack.OfferStackUntilConsumed(wheel))
        return true;
    mToolStack.OfferPersistentToAll(wheel);
    // The answers of the persistent controls do not hold back the zoom. A delta of 1 or more zooms
    // in; zero and negative values zoom out, one step for each event whatever the size.
    if (delta >= 1)
        ZoomIn();
    else
        ZoomOut();
    return true;
}

bool cVQMView3DWin::HBOnMouseExit(cIHBWin*)
{
    mScroller.RecalcScrollVelocity();
    mCursorTexts.UpdateCursorTextPositions(-10000, -10000);
    // The counted reference keeps the tool alive should it leave the stack during its own
    // OnMouseExit.
    if (cJXAutoRefCount<cIVQMViewInputControl> top = GetCurrentViewInputControl())
        top->OnMouseExit();
    mToolStack.OfferPersistentToAll([](cIVQMViewInputControl* c) { return c->OnMouseExit(); });
    return true;
}

bool cVQMView3DWin::HBOnCharacter(char character)
{
    auto offer = [=](cIVQMViewInputControl* c) { return c->OnCharacter(character); };
    // Persistent controls are offered the character only when no tool on the stack took it.
    return mToolStack.OfferStackUntilConsumed(offer) || mToolStack.OfferPersistentToAll(offer);
}

bool cVQMView3DWin::ProcessKeyDown(uint32 key, uint32 modifiers)
{
    mLastModifiers = modifiers;
    return mToolStack.OfferStackThenAllPersistent([=](cIVQMViewInputControl* c)
                                                  { return c->OnKeyDown(key, modifiers); });
}

bool cVQMView3DWin::ProcessKeyUp(uint32 key, uint32 modifiers)
{
    mLastModifiers = modifiers;
    return mToolStack.OfferStackThenAllPersistent([=](cIVQMViewInputControl* c)
                                                  { return c->OnKeyUp(key, modifiers); });
}

// A key or character no focused window took reaches the view through its
// parent chain.
bool cVQMView3DWin::HandleUnhandledKey(const cHBMessage& notice)
{
    const uint32 kind = uint32(notice.mData2);
    // The notice wraps the original message: mData2 holds its kind and mData3 its address. The
    // pointer is used only during this call and is not kept.
    const auto* wrapped = reinterpret_cast<const cHBMessage*>(uintptr_t(notice.mData3));
    if (!wrapped)
        return false;
    const uint32 key = uint32(wrapped->mData1);
    const uint32 modifiers = uint32(wrapped->mData2);
    switch (kind)
    {
    case cHBMessage::KeyDown:
        // The accelerator is tried only for a key that no tool took, so a tool can override a
        // bound key while it is active.
        return ProcessKeyDown(key, modifiers) || RunAccelerator(*wrapped, true);
    case cHBMessage::KeyUp:
        return ProcessKeyUp(key, modifiers) || RunAccelerator(*wrapped, false);
    case cHBMessage::Character:
        // The flag lets tools tell a character from a key: modifiers of 1 arrive as 0x20000001.
        // Characters are not tried as accelerators.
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
    // A matched key counts as handled even when there is no server to run its command.
    if (!server)
        return true;
    cIHBCommandParameterSet* created = nullptr;
    server->CreateCommandParameterSet(&created);
    // Takes over the reference that came with the new set; the raw store adds no second one.
    cJXAutoRefCount<cIHBCommandParameterSet> parameters;
    *parameters.AsPPVoidParam() = created;
    // The order mData1, mData2, mData3 is the order in which the command reads its parameters. If
    // no set was created, the command still runs, with a null set.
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
