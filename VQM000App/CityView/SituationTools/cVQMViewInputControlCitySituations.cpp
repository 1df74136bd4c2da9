/*
 * Lets the player start an occupant's situation by pressing and releasing the left button over one
 * indicator. Init fetches the city's two managers and subscribes the tool to view messages; the
 * mouse handlers then ask the dispatch vehicle view which indicator lies at the pointer. They keep
 * its handle as hovered or pressed, and 0 stands for no indicator. DoMessage shares those two
 * handles and clears them when the view changes.
 */
#include "VQM000App/CityView/SituationTools/cVQMViewInputControlCitySituations.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kViewMessages[] = {
    cVQMViewInputControlCitySituations::kMsgViewRotatedOrZoomed,
    cVQMViewInputControlCitySituations::kMsgViewScrolled,
    cVQMViewInputControlCitySituations::kMsgViewChanged,
};
} // namespace

cVQMViewInputControlCitySituations::cVQMViewInputControlCitySituations()
{
    SetID(kToolID);
    SetCursorID(kCursorID);
}

bool cVQMViewInputControlCitySituations::QueryInterface(uint32 iid, void** out)
{
    // The class has two bases, so the cast is needed to hand out the message target part of the
    // object. AddRef gives the caller a reference of its own to release.
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlCitySituations::Init()
{
    if (IsInitialized())
        return true;
    cVQMViewInputControl::Init();
    if (cIVQMCity* city = WL::spCity)
    {
        mpSituationManager = city->GetCitySituationManager();
        mpDispatchManager = city->GetDispatchManager();
    }
    subscribe(true);
    return true;
}

bool cVQMViewInputControlCitySituations::Shutdown()
{
    if (IsInitialized())
    {
        subscribe(false);
        mpSituationManager = nullptr;
        mpDispatchManager = nullptr;
        cVQMViewInputControl::Shutdown();
    }
    return true;
}

// Adds or removes the whole list at once. mbSubscribed makes a repeated call with the same value
// do nothing, and without a message server the flag keeps its value, so a later call can still do
// the work.
void cVQMViewInputControlCitySituations::subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || mbSubscribed == on)
        return;
    for (uint32 type : kViewMessages)
        on ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
    mbSubscribed = on;
}

bool cVQMViewInputControlCitySituations::DoMessage(cIHBMessage2* message)
{
    const uint32 type = message ? message->GetType() : 0;
    if (type != kMsgViewRotatedOrZoomed && type != kMsgViewScrolled && type != kMsgViewChanged)
        return true;
    cIVQMDispatchVehicleView* view = vehicle_view();
    // The handle is needed to unlock the indicator, so this must happen before it is set to 0.
    if (view && mHoveredIndicator != 0)
    {
        view->LockIndicator(mHoveredIndicator, false);
        view->SetActiveIndicator(0, cIVQMDispatchVehicleView::kButtonNormal);
    }
    mHoveredIndicator = 0;
    // A press does not survive a view change: press on 7, scroll, release on 7, and the release no
    // longer matches, so no situation starts.
    mPressedIndicator = 0;
    return true;
}

cIVQMDispatchVehicleView* cVQMViewInputControlCitySituations::vehicle_view() const
{
    return mpDispatchManager ? mpDispatchManager->GetDispatchVehicleView() : nullptr;
}

bool cVQMViewInputControlCitySituations::at_indicator_level() const
{
    cIVQMView3DWin* view = WL::spView3D;
    return view && view->GetCurrentViewLevel() == kIndicatorViewLevel;
}

bool cVQMViewInputControlCitySituations::OnMouseDownL(int32 x, int32 y, uint32)
{
    if (!at_indicator_level())
        return false;
    // The earlier press is dropped before the lookup, so a press beside the indicators leaves 0
    // and not an old handle.
    mPressedIndicator = 0;
    cIVQMDispatchVehicleView* view = vehicle_view();
    const uint32 handle = view ? view->FindIndicatorHandle(x, y) : 0;
    if (handle == 0)
        return false;
    view->SetActiveIndicator(handle, cIVQMDispatchVehicleView::kButtonPressed);
    mPressedIndicator = handle;
    return true;
}

bool cVQMViewInputControlCitySituations::OnMouseMove(int32 x, int32 y, uint32)
{
    cIVQMDispatchVehicleView* view = vehicle_view();
    if (!view)
        return false;
    const uint32 handle = view->FindIndicatorHandle(x, y);
    // A change of indicator takes two moves. With 5 hovered and the pointer now over 8, this move
    // only unlocks 5 and stores 0; the next one locks and highlights 8.
    if (mHoveredIndicator == 0)
    {
        view->LockIndicator(handle, true);
        mHoveredIndicator = handle;
        view->SetActiveIndicator(handle, cIVQMDispatchVehicleView::kButtonHovered);
    }
    else if (handle != mHoveredIndicator)
    {
        view->LockIndicator(mHoveredIndicator, false);
        mHoveredIndicator = 0;
    }
    return false;
}

bool cVQMViewInputControlCitySituations::OnMouseUpL(int32 x, int32 y, uint32)
{
    cIVQMDispatchVehicleView* view = vehicle_view();
    if (at_indicator_level() && mpSituationManager && view)
    {
        const uint32 handle = view->FindIndicatorHandle(x, y);
        if (handle != 0)
        {
            view->SetActiveIndicator(handle, cIVQMDispatchVehicleView::kButtonNormal);
            // The occupant is asked for only if the release finds the pressed handle. Press on 5
            // and release on 8, and 8 is merely drawn normal before the press is forgotten.
            if (cIVQMOccupant* occupant = handle == mPressedIndicator ? view->GetActiveOccupant() : nullptr)
            {
                mpSituationManager->InitiateSituationForOccupant(occupant, nullptr);
                return true;
            }
        }
    }
    mPressedIndicator = 0;
    return false;
}
