/*
 * Runs the dispatch tool's life cycle and its cursor text. Init announces the tool to the dispatch
 * manager, subscribes to messages and shows the number of available units; Shutdown takes this
 * back. In between, DoMessage turns tool changes into mbActive and manager messages into a fresh
 * text. The carried pylon is held by the manager, not here, so the code asks for it each time and
 * puts it back from the position and state saved at pick-up.
 */
#include "VQM000App/CityView/DispatchTool/cVQMViewInputControlDispatch.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/CityView/DispatchTool/cPylonFilter.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Drawing/VQMCountText.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <string>

namespace
{
// Subscribe and DoMessage both walk this list, so a message added here is both requested and
// handled.
constexpr uint32 kDispatchManagerMessages[] = {
    cIVQMDispatchManager::kMsgDispatchBegun, cIVQMDispatchManager::kMsgWorkingStarted,
    cIVQMDispatchManager::kMsgWorkingStopped, cIVQMDispatchManager::kMsgDispatchEnded};
} // namespace

cVQMViewInputControlDispatch::cVQMViewInputControlDispatch(uint32 dispatchType)
    : mDispatchType(dispatchType), mNormalCursorID(NormalCursorFor(dispatchType))
{
}

cVQMViewInputControlDispatch::~cVQMViewInputControlDispatch() = default;

uint32 cVQMViewInputControlDispatch::NormalCursorFor(uint32 dispatchType)
{
    switch (dispatchType)
    {
    case 0:
    case 6:
        return kPoliceCursorID;
    case 1:
    case 5:
        return kFireCursorID;
    default:
        return 1;
    }
}

bool cVQMViewInputControlDispatch::QueryInterface(uint32 iid, void** out)
{
    // The class has two interface bases at different addresses. Both IDs yield the message target
    // base, so the pointer must be cast to it before it is stored as void.
    if (iid != kUnknownIID && iid != kMessageTargetIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlDispatch::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(mNormalCursorID);
    if (WL::spDispatchManager)
        WL::spDispatchManager->BeginDispatchTool(int32(mDispatchType));
    mClickTimer.SetUnits(cJXTimer::kMilliseconds);
    if (!cVQMViewInputControl::Init())
        return false;
    Subscribe(true);
    mbActive = true;
    UpdateCursorText();
    // The counted reference keeps the filter alive until Shutdown clears it; PickPylonOccupant
    // lends it to the renderer.
    mpFilter = new cPylonFilter;
    return true;
}

bool cVQMViewInputControlDispatch::Shutdown()
{
    if (!IsInitialized())
        return true;
    if (GetView())
        GetView()->ClearCursorText(kCursorTextID);
    // Unsubscribing comes before the pylon is put back and the manager told, so that no message
    // from those steps writes the text just cleared.
    Subscribe(false);
    ClearHoverPylon();
    PutBackActivePylon();
    if (WL::spDispatchManager)
        WL::spDispatchManager->EndDispatchTool(int32(mDispatchType));
    mpFilter = nullptr;
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlDispatch::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // Adding and removing share one path, so the types removed are exactly the types added.
    auto change = [&](uint32 type)
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    };
    change(kMsgToolChanged);
    for (uint32 type : kDispatchManagerMessages)
        change(type);
}

// The availability text comes from game data, so it is never a format: the
// units available fill its integer conversions, as many as the text has up
// to two, and everything else stays as written.
void cVQMViewInputControlDispatch::UpdateCursorText()
{
    cIVQMView3DWin* view = GetView();
    if (!view || !WL::spDispatchManager)
        return;
    cJXString text;
    VQMLoadString(text, kAvailabilityTextGroup, kAvailabilityTextInstance, nullptr);
    // The count stands twice in the array because the text may hold two conversions: with 3 units,
    // "%d/%d" shows 3/3.
    const int64 available = WL::spDispatchManager->GetAvailablePylonCount(int32(mDispatchType));
    const int64 counts[] = {available, available};
    const std::string shown = VQMSubstituteCounts({text.Data(), text.Strlen()}, counts);
    mCursorText.FromChar(shown.data(), uint32(shown.size()));
    view->SetCursorText(kCursorTextID, 0, nullptr, &mCursorText, cIVQMView3DWin::kCursorTextNoIcon);
}

void cVQMViewInputControlDispatch::SendDispatchMessage(uint32 type, cIVQMPylonOccupant* pylon, uint32 data1,
                                                       uint32 data2, uint32 data3, uint32 data4)
{
    // Without a message server nothing is sent, and the caller is not told.
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetIHBUnknown(pylon);
    message->SetData1(data1);
    message->SetData2(data2);
    message->SetData3(data3);
    message->SetData4(data4);
    server->MessagePost(message, false);
}

void cVQMViewInputControlDispatch::SetHoverPylon(cIVQMPylonOccupant* pylon)
{
    // The mouse moves many times over one pylon; leaving early sets its UI state only when the
    // pylon changes.
    if (pylon == mpHoverPylon)
        return;
    // The old pylon gets its state back before the assignment below gives up the reference to it.
    // Both 1 and 3 differ from 0, the state cPylonFilter refuses, so a hovered pylon can still be
    // picked.
    if (mpHoverPylon)
        mpHoverPylon->SetUIState(1);
    mpHoverPylon = pylon;
    if (mpHoverPylon)
        mpHoverPylon->SetUIState(3);
}

void cVQMViewInputControlDispatch::ClearHoverPylon()
{
    SetHoverPylon(nullptr);
}

// A pylon carried when the tool goes away goes back where it was picked up,
// in the state it had.
void cVQMViewInputControlDispatch::PutBackActivePylon()
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    cIVQMPylonOccupant* pylon = manager ? manager->GetActivePylon() : nullptr;
    if (!pylon)
        return;
    // This does not go through DropActivePylon, so no unit is sent or called home. The saved
    // values are those PickUp stored for the pylon now active.
    pylon->AsOccupant()->SetPosition(mSavedPosition.data());
    pylon->SetDispatchState(mSavedDispatchState);
    manager->SetActivePylon(nullptr);
}

void cVQMViewInputControlDispatch::BecomeInactive()
{
    // Cleared first, so that manager messages no longer bring the text back. The subscriptions
    // stay, because the tool-changed message is what wakes the tool again.
    mbActive = false;
    if (GetView())
        GetView()->ClearCursorText(kCursorTextID);
    ClearHoverPylon();
    PutBackActivePylon();
}

bool cVQMViewInputControlDispatch::OnKeyDown(uint32 key, uint32)
{
    // True for Tab alone; the key changes nothing in the tool.
    return key == kTabKey;
}

bool cVQMViewInputControlDispatch::DoMessage(cIHBMessage2* message)
{
    // A null message counts as type 0, which is not kMsgToolChanged, so the branch below has a
    // message to query.
    const uint32 type = message ? message->GetType() : 0;
    if (type == kMsgToolChanged)
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
            return true;
        auto* previous = static_cast<cIVQMViewInputControl*>(standard->GetVoid1());
        auto* current = static_cast<cIVQMViewInputControl*>(standard->GetVoid2());
        // The message carries untyped pointers read as this base, so the tool's own pointer is
        // converted to the same base before they are compared.
        cIVQMViewInputControl* self = this;
        // The scroll tool only passes through; the dispatch tool stays ready.
        if (previous == self && current != self && !(current && current->GetID() == kCityScrollToolID))
            BecomeInactive();
        else if (current == self && !mbActive)
        {
            // Reached only after BecomeInactive cleared the flag. On the way back from the scroll
            // tool mbActive is still true, and the text was never taken away.
            mbActive = true;
            UpdateCursorText();
        }
        return true;
    }
    for (uint32 managerMessage : kDispatchManagerMessages)
        if (type == managerMessage)
        {
            // An inactive tool still answers true for the message but leaves the cursor text
            // hidden.
            if (mbActive)
                UpdateCursorText();
            return true;
        }
    return false;
}
