/*
 * Receives the messages the manager is registered for and turns them into calls on itself or on
 * its controllers. Occupant messages lead to creation and removal, view messages to refreshes, and
 * the clock and tick messages to time updates. mbScrolling links three of the view messages: while
 * it is set, scroll steps are ignored, and the end of the scroll makes up for them with one
 * refresh. A second DoMessage handles the cheat code that switches mbEnabled.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Helpers/VQMViewScrolledFar.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>
#include <strings.h>

namespace
{
using ControllerLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

cIVQMOccupant* FirstOccupantOf(cIHBMessage2Standard& message)
{
    return static_cast<cIVQMOccupant*>(message.GetVoid1());
}

// The payload is read as a plain unknown and queried for the occupant interface, so it may be null
// or another kind of object; both give a null occupant. The returned holder keeps its reference
// until the call it is passed to has finished.
cJXAutoRefCount<cIVQMOccupant> QueriedOccupantOf(cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (auto* unknown = static_cast<cIHBUnknown*>(message.GetVoid1()))
        unknown->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam());
    return occupant;
}
} // namespace

void cVQMAutomataControllerManager::LogDiagnostic(const char* message)
{
    if (ControllerLogPtr log; log)
        log->Output("Automata", "%s", message);
}

bool cVQMAutomataControllerManager::DoMessage(cIHBMessage2* message)
{
    auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
        if (!IsPreview(FirstOccupantOf(standard)))
            AddControllers(FirstOccupantOf(standard));
        break;
    case kMsgOccupantRemoved:
        HandleRemoveOccupant(FirstOccupantOf(standard));
        break;
    case kMsgCityInitialised:
        HandlePostCityInit();
        break;
    case kMsgNetworkFlagChanged:
        if (standard.GetVoid1() && standard.GetData1() != 0)
            InvalidateQueuePoints();
        break;
    case kMsgHourChanged:
        HandleHourChanged();
        break;
    case kMsgSourceDataChanged:
        // The loop runs over a snapshot and not over mControllers, so a controller may cause
        // others to be added or removed while it handles the call.
        for (const auto& controller : SnapshotControllers())
            controller->NotifySourceDataChanged();
        break;
    case kMsgViewZoomRotationSet:
        HandleViewChanged();
        break;
    case kMsgViewScrollSet:
        HandleViewScrolled();
        break;
    case kMsgEffectTriggerChanged:
        for (const auto& controller : SnapshotControllers())
            controller->CheckEffectTriggers();
        break;
    case kMsgScrollBegins:
        mbScrolling = true;
        break;
    case kMsgScrollEnds:
        // The flag is cleared first so that the manager is no longer in the scrolling state when
        // the controllers refresh.
        mbScrolling = false;
        HandleViewChanged();
        break;
    case kMsgOccupantGroupAdded:
        HandleOccupantGroupAdded(QueriedOccupantOf(standard), uint32(standard.GetData4()));
        break;
    case kMsgAnimationTick:
        // The float travels as raw bits in an integer field: 0x3F800000 must arrive as 1.0, where
        // a numeric conversion would give 1065353216.
        DoAnimationTick(uint32(standard.GetData2()), std::bit_cast<float>(uint32(standard.GetData3())));
        break;
    case cIVQMAutomaton::kMsgCallback:
        // Other automaton events are ignored, yet the message still counts as handled.
        if (standard.GetData2() == cIVQMAutomaton::kEventRemovedAtOnce)
            for (const auto& controller : SnapshotControllers())
                controller->HandleRemoveAutomaton(static_cast<cIVQMAutomaton*>(standard.GetVoid1()));
        break;
    default:
        return false;
    }
    return true;
}

bool cVQMAutomataControllerManager::DoMessage(cHBMessage& message)
{
    if (message.mType != cIHBCheatCodeManager::kCheatCodeEnteredMessage ||
        uint32(message.mData1) != kCheatControllers)
        return false;
    const auto* typed = reinterpret_cast<const cIHBString*>(message.mData2);
    const cJXCmdLine words(typed ? cJXString(*typed).ToChar() : "");
    // Word 0 is the cheat's own name, so the options start at 1. The last valid one wins, as in
    // "off on", which leaves the manager enabled; unknown words are skipped.
    for (int i = 1; i < words.argc(); ++i)
    {
        if (strcasecmp(words.argv(i), "off") == 0)
            mbEnabled = false;
        else if (strcasecmp(words.argv(i), "on") == 0)
            mbEnabled = true;
    }
    return true;
}

// The stored time moves only in the tick: the controllers see the coming
// hour, and midnight is still found only when the clock passes it.
void cVQMAutomataControllerManager::HandleHourChanged()
{
    const tControllerTime elapsed = ElapsedSincePreviousTick();
    // Works on a copy: at hour 10.25 the controllers are given 11.25. Normalize deals with sums
    // that run past the end of the day, such as 23.5 + 1.
    tControllerTime raised = mControllerTime;
    raised += 1.0f;
    raised.Normalize();
    for (const auto& controller : SnapshotControllers())
        controller->CheckTimeOfDay(raised, elapsed);
}

void cVQMAutomataControllerManager::HandleViewChanged()
{
    for (const auto& controller : SnapshotControllers())
        controller->HandleViewChanged();
}

void cVQMAutomataControllerManager::HandleViewScrolled()
{
    // During a scroll the distance test is not even called, so mScrollReference is left alone
    // until the scroll is over.
    if (!mbScrolling && VQMViewScrolledFar(mScrollReference, kScrollGranularitySquared))
        HandleViewChanged();
}
