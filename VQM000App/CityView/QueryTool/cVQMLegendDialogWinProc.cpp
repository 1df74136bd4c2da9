/*
 * Handles the messages of the traffic query's route legend. Attaching the legend window selects
 * the first route, and button notifications are passed by control id to OnCommand, which drives
 * the query tool. The tool keeps the legend window and the drawn paths; this class holds only a
 * pointer to it and a reference count.
 */
#include "VQM000App/CityView/QueryTool/cVQMLegendDialogWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"

#include <algorithm>

bool cVQMLegendDialogWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID)
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMLegendDialogWinProc::Release()
{
    // Testing before the decrement keeps the unsigned count from wrapping when it is still 0.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMLegendDialogWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    // Only the toggles are set here; the paths are not updated until a button is used.
    if (message.mType == cIHBWinProc::kAttached && window && window->GetID() == kLegendWindowID)
        ChooseRouteToggle(window, true);
    else if (message.mType == cHBMessage::Command &&
             uint32(message.mData1) == cHBMessage::kStandardNotification)
        OnCommand(uint32(message.mData2));
    return false;
}

void cVQMLegendDialogWinProc::OnCommand(uint32 control)
{
    switch (control)
    {
    case kRestoreButton:
        mpTool->SetLegendMinimized(false);
        return;
    case kMinimizeButton:
        mpTool->SetLegendMinimized(true);
        return;
    case kFirstRouteToggle:
    case kSecondRouteToggle:
        // The toggles are set before the update, so the new choice is in place when the paths are
        // redrawn.
        ChooseRouteToggle(mpTool->GetLegendWindow(), control == kFirstRouteToggle);
        mpTool->UpdatePaths();
        return;
    default:
        if (std::ranges::find(kRouteKindButtons, control) != std::end(kRouteKindButtons))
            mpTool->UpdatePaths();
    }
}

// Sets both toggles outright instead of flipping them, so pressing the one already on leaves it
// on. Each is looked up separately, and a missing one is skipped.
void cVQMLegendDialogWinProc::ChooseRouteToggle(cIHBWin* legend, bool first)
{
    cJXAutoRefCount<cIHBWinBtn> firstToggle;
    cJXAutoRefCount<cIHBWinBtn> secondToggle;
    if (!legend)
        return;
    if (legend->GetChildAsRecursive(kFirstRouteToggle, cIHBWinBtn::kIID, firstToggle.AsPPVoidParam()) &&
        firstToggle)
        first ? firstToggle->ToggleOn() : firstToggle->ToggleOff();
    if (legend->GetChildAsRecursive(kSecondRouteToggle, cIHBWinBtn::kIID, secondToggle.AsPPVoidParam()) &&
        secondToggle)
        first ? secondToggle->ToggleOff() : secondToggle->ToggleOn();
}
