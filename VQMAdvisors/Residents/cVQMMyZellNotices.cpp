/*
 * Turns the dispatch's notices into the resident's life state, its trip variables and the state of
 * its pylon. on_dispatch_notice picks the reaction by code; arrived compares the present location
 * with the home and commute destinations, and pylon_route_ended updates the pylon when the trip
 * was meant for it. Two message helpers tell the rest of the program about one changed resident or
 * about the residents as a whole.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace nsMyZellNotices
{
constexpr int32 kPylonArrived = 4;
// The same value as kPylonNoTrip, which send_to_pylon sets when a trip cannot be ordered.
constexpr int32 kPylonNotReached = 1;
} // namespace nsMyZellNotices

// The dispatch reports what happened on the way; the resident's life state
// follows.
void cVQMMyZell::on_dispatch_notice(uint32 code, uint32 oldValue, uint32 newValue)
{
    using tDispatch = cVQMMyZellDispatch;
    using namespace nsMyZellNotices;
    tDispatch* dispatch = mRecord.dispatch;
    if (!dispatch)
        return;
    switch (code)
    {
    case tDispatch::kNotifyStateChanged:
        // The arguments are new and old state, then new and old flags; -1 fills the pair this
        // notice says nothing about.
        UpdateTripVariables(int32(newValue), int32(oldValue), -1, -1, false);
        break;
    case tDispatch::kNotifyFlagsChanged:
        UpdateTripVariables(-1, -1, int32(newValue), int32(oldValue), false);
        break;
    case tDispatch::kNotifyRouteFound:
    {
        const tDispatch::cLocation destination = dispatch->GetCurrentDestination();
        if (destination == dispatch->GetCurrentDefaultDestination())
        {
            // A resident moving in keeps kMovingIn on the way home, because arrived needs that
            // state to know the move must be announced.
            if (mRecord.state != kMovingIn)
                mRecord.state = kGoingHome;
        }
        else
            mRecord.state = destination == dispatch->GetCurrentCommuteDestination() ? kGoingToWork : kOnTrip;
        post_resident_changed();
        break;
    }
    case tDispatch::kNotifyStartsWalking:
        PickIdleOffset();
        break;
    case tDispatch::kNotifyArrived:
        // The life state is settled first, so the change message is posted when the resident
        // already counts as arrived.
        arrived();
        pylon_route_ended(kPylonArrived, true);
        break;
    case tDispatch::kNotifyEndedShort:
        pylon_route_ended(kPylonNotReached, true);
        break;
    case tDispatch::kNotifyCommuteSet:
        take_job();
        break;
    case tDispatch::kNotifyTripFailed:
        pylon_route_ended(kPylonNotReached, false);
        if (dispatch->GetCurrentDestination().byCommute)
            FailCommute();
        else if (dispatch->CheckFlags(tDispatch::kFlagHasHome) && mRecord.state == kMovingIn)
        {
            // With a home but no route to it, the move is completed on the spot; otherwise the
            // resident would stay in kMovingIn.
            mRecord.state = kAtHome;
            AnnounceMoveIn();
        }
        break;
    default:
        break;
    }
}

void cVQMMyZell::arrived()
{
    const cVQMMyZellDispatch& dispatch = *mRecord.dispatch;
    const cVQMMyZellDispatch::cLocation& here = dispatch.GetCurrentLocation();
    if (here == dispatch.GetCurrentDefaultDestination())
    {
        if (mRecord.state == kMovingIn)
        {
            mRecord.state = kAtHome;
            AnnounceMoveIn();
        }
        // Set again so that the resident ends at home whatever the announcement's event did to the
        // state. At a place that is neither home nor work, the state is left alone.
        mRecord.state = kAtHome;
    }
    else if (here == dispatch.GetCurrentCommuteDestination())
        mRecord.state = kAtWork;
}

void cVQMMyZell::pylon_route_ended(int32 dispatchState, bool announce)
{
    if (!mRecord.pylon)
        return;
    // Restarts at the end of a trip to anywhere, not just one to the pylon, as long as a pylon
    // exists.
    mRecord.pylonTimer.Restart();
    if (!destination_is_pylon())
        return;
    if (announce)
        post_resident_changed();
    mRecord.pylon->SetDispatchState(cIVQMPylonOccupant::tDispatchState(dispatchState));
}

bool cVQMMyZell::destination_is_pylon() const
{
    return mRecord.dispatch && is_pylon_location(mRecord.dispatch->GetCurrentDestination().occupant);
}

void cVQMMyZell::post_resident_changed()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgResidentChanged);
    message->SetIHBUnknown(static_cast<cIVQMMyZell*>(this));
    server->MessagePost(message, false);
}

void cVQMMyZell::send_residents_changed()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgResidentsChanged);
    server->MessageSend(message);
}
