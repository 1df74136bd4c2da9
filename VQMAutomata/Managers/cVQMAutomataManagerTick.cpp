/*
 * Drives the automata on each animation tick, follows changes of the view and sends incoming
 * messages to their handlers. A tick walks the list once, and TickAutomaton decides for each
 * automaton whether it is skipped, run, or taken out. View changes refresh the padded visible
 * rectangle that the onscreen test reads, then the zoom, which switches the manager on or off.
 * Building messages feed the group counts, up when a finished building appears and down when an
 * occupant goes.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Memory/JXPrefetch.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Automaton/cVQMAutomatonCast.h"
#include "VQMAutomata/Helpers/VQMViewScrolledFar.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace
{
// The first lines of an automaton, which every tick reads: its tables, its
// occupant's flags and box, its first fields. Asking for more at once
// crowds out the loads the ticking automaton waits for.
constexpr size_t kPrefetchedAutomatonBytes = 6 * 64;

// The cheap type test comes first, so other occupants cost no interface query. A fraction below 1,
// such as 0.99, is still unfinished.
bool IsFinishedBuilding(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeBuilding)
        return false;
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    return occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) && building &&
           building->GetCompletionPercent().GetFraction() >= 1.0f;
}

// The cast is unchecked, so this is only for messages whose first pointer is an occupant. It may
// return null, which the callers' handlers test for.
cIVQMOccupant* OccupantOf(cIHBMessage2Standard& message)
{
    return static_cast<cIVQMOccupant*>(message.GetVoid1());
}
} // namespace

bool cVQMAutomataManager::DoAnimationTick(uint32 tick, float milliseconds)
{
    CalculateSimSpeedModifier();
    if (mAutomataCount == 0 || mbPaused)
        return true;
    bool following = false;
    cVQMAutomatonCast asBase;
    for (mTickNext = mAutomata.begin(); mTickNext != mAutomata.end();)
    {
        // The iterator moves on before the tick, so the current automaton can be erased from the
        // list while it ticks. Erasing the entry mTickNext points to would need mTickNext moved on
        // first, since a list erase invalidates that iterator.
        cIVQMAutomaton* automaton = *mTickNext++;
        PrefetchComingAutomata(mTickNext, asBase);
        following |= automaton == spCamFollow;
        if (cVQMAutomaton* base = asBase(automaton))
            TickAutomaton(base, tick, milliseconds);
    }
    // The camera moves after the whole list has ticked, so it works from this tick's positions.
    if (following)
        UpdateCameraFollow(milliseconds);
    return true;
}

// Automata, their models and their pieces lie all over the heap, and each
// tick reads them first thing. While one automaton ticks, the coming ones
// are asked for a stage each, so that each load overlaps a tick and finds
// what it reads through already there: the list's node three ahead, the
// first lines of the automaton after next but one, the further lines of
// the one after next (its tables were asked for a tick ago), and what the
// next one points to. The nodes are read before the tick, while every one
// of them is still listed.
void cVQMAutomataManager::PrefetchComingAutomata(std::list<cIVQMAutomaton*>::const_iterator next,
                                                 cVQMAutomatonCast& asBase) const
{
    if (next == mAutomata.end())
        return;
    // The checks are nested so that a short list stops at its end. With A ticking and B to E
    // behind it, E's node, D's first lines, C's fields and B's data are asked for, in that order.
    if (const auto afterNext = std::next(next); afterNext != mAutomata.end())
    {
        if (const auto third = std::next(afterNext); third != mAutomata.end())
        {
            JXPrefetchRange(*third, kPrefetchedAutomatonBytes);
            // This is the address of the pointer stored in the node, not of the automaton it
            // points to.
            if (const auto fourth = std::next(third); fourth != mAutomata.end())
                __builtin_prefetch(&*fourth);
        }
        if (const cVQMAutomaton* later = asBase(*afterNext))
            later->PrefetchTickFields();
    }
    if (const cVQMAutomaton* coming = asBase(*next))
        coming->PrefetchTickData();
}

void cVQMAutomataManager::TickAutomaton(cVQMAutomaton* automaton, uint32 tick, float milliseconds)
{
    if (!automaton->IsFlagSet(cIVQMOccupant::kFlagVisible))
    {
        // A hidden automaton has no fade to show, so a marked one goes at once. The automaton is
        // not touched after a call with true, whereas the calls with false below are followed by
        // further reads of it.
        if (automaton->GetMarkedForRemove())
        {
            RemoveAutomaton(automaton, true);
            return;
        }
        if (sbSimSpeedPaused || !automaton->CheckAutomataFlag(kTickWhileHiddenFlags))
            return;
    }
    if (!automaton->CheckAutomataFlag(cVQMAutomaton::kFlagPostInitDone))
    {
        // Set before PostInit runs, so a failed attempt is not repeated on the next tick.
        automaton->SetAutomataFlag(cVQMAutomaton::kFlagPostInitDone, true);
        if (!automaton->PostInit())
            RemoveAutomaton(automaton, false);
    }
    // A false result from the automaton's own tick asks for its removal. The mark is tested
    // afterwards, so a removal begun in this tick is already seen there and skips the onscreen
    // test.
    if (automaton->IsInitialized() && !automaton->DoAnimationTick(tick, milliseconds))
        RemoveAutomaton(automaton, false);
    if (automaton->GetMarkedForRemove())
    {
        // Already fading: it leaves once it can no longer be seen.
        if (automaton->GetOpacity() < kRemovalOpacity)
            RemoveAutomaton(automaton, true);
        return;
    }
    if (!automaton->CheckAutomataFlag(cVQMAutomaton::kFlagDrivenOrColliding) &&
        !IsAutomatonOnscreen(automaton))
        RemoveAutomaton(automaton, false);
}

// Without a view there is nothing to judge by, so everything counts as
// shown.
bool cVQMAutomataManager::IsAutomatonOnscreen(cVQMAutomaton* automaton)
{
    if (!WL::spViewUtilities)
        return true;
    float position[3];
    automaton->GetPosition(position);
    // The rectangle holds the low x, low z, high x and high z, edges included; the height plays no
    // part.
    return position[0] >= mVisibleRect[0] && position[2] >= mVisibleRect[1] &&
           position[0] <= mVisibleRect[2] && position[2] <= mVisibleRect[3];
}

void cVQMAutomataManager::HandleViewChanged()
{
    // The old rectangle is saved before it is overwritten. The margin widens all four sides: with
    // a margin of 50, a view from 100 to 300 would become 50 to 350.
    std::copy(std::begin(mVisibleRect), std::end(mVisibleRect), mPreviousVisibleRect);
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
    {
        view->GetVisibleWorldRect(mVisibleRect);
        mVisibleRect[0] -= kVisibleMargin;
        mVisibleRect[1] -= kVisibleMargin;
        mVisibleRect[2] += kVisibleMargin;
        mVisibleRect[3] += kVisibleMargin;
    }
    UpdateZoomAndRotation();
}

void cVQMAutomataManager::HandleViewZoomChanged(int oldZoom, int newZoom)
{
    if (oldZoom != newZoom)
        HandleViewChanged();
}

void cVQMAutomataManager::UpdateZoomAndRotation()
{
    cIVQMViewUtilities* view = WL::spViewUtilities;
    if (!view)
        return;
    int zoom = 0;
    int rotation = 0;
    view->GetZoomAndRotation(zoom, rotation);
    // A driven automaton can keep the manager active below the minimum zoom. Activate is called
    // only on a change, and mbActive is read again afterwards, so automata switched on here get
    // their zoom and rotation at once.
    const bool shouldBeActive = zoom >= mMinZoom || DrivesCreatableAutomaton();
    if (shouldBeActive != mbActive)
        Activate(shouldBeActive);
    if (!mbActive)
        return;
    for (cIVQMAutomaton* automaton : mAutomata)
        if (cVQMAutomaton* base = AsAutomatonBase(automaton))
            base->SetZoomAndRotation(zoom, rotation);
}

void cVQMAutomataManager::HandleViewFilterChanged(cIVQMOccupantFilter* filter)
{
    // Without a view the active flag keeps its value, but the filter is still applied.
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
    {
        int zoom = 0;
        int rotation = 0;
        view->GetZoomAndRotation(zoom, rotation);
        mbActive = zoom >= mMinZoom;
    }
    ApplyVisibility(filter);
}

// Scrolling re-evaluates what is shown only once the view target has moved
// by the zoom level's granularity.
void cVQMAutomataManager::HandleViewScrolled()
{
    // While a scroll is in progress nothing is re-evaluated here; the message that ends it does so
    // once.
    if (!mbScrolling && VQMViewScrolledFar(mScrollReference, kScrollGranularitySquared))
        HandleViewChanged();
}

bool cVQMAutomataManager::DoMessage(cIHBMessage2* message)
{
    // Only the pointer is converted here; the standard message's data is read in the cases that
    // expect it. The result tells whether the type was handled.
    auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgViewZoomRotationSet:
        HandleViewChanged();
        break;
    case kMsgViewScrollSet:
        HandleViewScrolled();
        break;
    case kMsgViewFilterChanged:
    {
        const auto* info = reinterpret_cast<const cVQMViewFilterInformation*>(standard.GetData2());
        HandleViewFilterChanged(info ? info->mpFilter : nullptr);
        break;
    }
    case kMsgCityInitialised:
        HandlePostCityInit();
        break;
    case kMsgCityClosing:
        DestroyAutomata();
        break;
    case kMsgOccupantInserted:
        HandleInsertOccupant(OccupantOf(standard));
        break;
    case kMsgOccupantRemoved:
        HandleRemoveOccupant(OccupantOf(standard));
        break;
    case kMsgConstructionCompletionSet:
        // Completion messages for a building still under construction are passed over, so it is
        // counted only at full completion.
        if (IsFinishedBuilding(OccupantOf(standard)))
            HandleNewBuilding(OccupantOf(standard));
        break;
    case kMsgEmergencyPause:
        mbEmergencyPaused = standard.GetData1() != 0;
        break;
    case kMsgControllerRemoved:
        HandleRemoveController(static_cast<cIVQMAutomataController*>(standard.GetVoid1()));
        break;
    case kMsgRenderPropertiesChanged:
        HandleRenderPropertiesChanged();
        break;
    case kMsgScrollBegins:
        mbScrolling = true;
        break;
    case kMsgScrollEnds:
        mbScrolling = false;
        HandleViewChanged();
        break;
    case kMsgOccupantGroupAdded:
        if (auto* unknown = static_cast<cIHBUnknown*>(standard.GetVoid1()))
        {
            cJXAutoRefCount<cIVQMAutomaton> automaton;
            if (unknown->QueryInterface(cIVQMAutomaton::kIID, automaton.AsPPVoidParam()) && automaton)
                HandleOccupantGroupChanged(automaton);
        }
        break;
    case kMsgAnimationTick:
        // The float's bits travel in an integer, so they are reinterpreted, not converted:
        // 0x41800000 stands for 16.0 milliseconds, where a numeric conversion would give
        // 1098907648.
        DoAnimationTick(uint32(standard.GetData2()), std::bit_cast<float>(uint32(standard.GetData3())));
        break;
    case kMsgNetworkFlagChanged:
        if (standard.GetData1() != 0)
            HandleInsertNetworkOccupant(OccupantOf(standard));
        break;
    default:
        return false;
    }
    return true;
}

void cVQMAutomataManager::HandleInsertOccupant(cIVQMOccupant* occupant)
{
    // A building inserted before it is finished is not counted here; the completion message brings
    // it in later.
    if (IsFinishedBuilding(occupant))
        HandleNewBuilding(occupant);
}

void cVQMAutomataManager::HandleRemoveOccupant(cIVQMOccupant* occupant)
{
    if (!occupant)
        return;
    if (occupant->GetType() == cIVQMOccupant::kTypeNetwork)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        if (occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece)
            HandleRemoveNetworkOccupant(occupant);
    }
    // Runs for network pieces as well as buildings; groups without an entry in the counts are
    // ignored there.
    CountBuildingGroups(occupant, -1);
}

void cVQMAutomataManager::HandleInsertNetworkOccupant(cIVQMOccupant*) {}

void cVQMAutomataManager::HandleRemoveNetworkOccupant(cIVQMOccupant*) {}

void cVQMAutomataManager::HandleRenderPropertiesChanged() {}

void cVQMAutomataManager::HandleRemoveController(cIVQMAutomataController* controller)
{
    // The whole list is told, hidden automata included, since the visibility checks of the tick do
    // not apply here.
    for (cIVQMAutomaton* automaton : mAutomata)
        if (cVQMAutomaton* base = AsAutomatonBase(automaton))
            base->HandleRemoveController(controller);
}
