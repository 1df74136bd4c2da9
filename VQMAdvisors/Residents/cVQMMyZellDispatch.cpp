/*
 * Keeps track of where one resident is, where it is going and how it travels, and tells the owner
 * about changes of state and flags by message. DoMessage is the way in: the animation tick drives
 * updateState, the five-minute message moves the clock, and callbacks from the held automaton end
 * a leg, follow its position or replace it when it is removed. State and flags normally change
 * through setState and setFlags, which notify the owner; Reset and Shutdown write them directly
 * and so stay silent. Init has to run before ticks have an effect.
 */
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cstdint>

namespace nsMyZellDispatch
{
// The animation tick reaches residents after everything that moves them.
constexpr uint32 kTickPriority = 255;
// What the dispatch hears on message server 2 while initialised.
constexpr uint32 kSubscriptions[] = {
    cVQMMyZellDispatch::kMsgFiveMinutes, cVQMMyZellDispatch::kMsgCameraFollow,
    cVQMMyZellDispatch::kMsgViewChanged, cVQMMyZellDispatch::kMsgViewChangedOther};
} // namespace nsMyZellDispatch

cVQMMyZellDispatch::cVQMMyZellDispatch(cIVQMMyZell* owner) : mpOwner(owner) {}

// Only the wait for the end of city loading is ended here; the other subscriptions are ended by
// Shutdown.
cVQMMyZellDispatch::~cVQMMyZellDispatch()
{
    if (cIHBMessageServer2* server = WL::spMS2; server && mbNeedsPostLoadInit)
        server->RemoveNotification(this, kMsgPostCityInit);
}

// Each interface is a separate base with its own address inside the object, hence the casts before
// the pointer goes into a void pointer. A successful answer carries a reference that the caller
// must release.
bool cVQMMyZellDispatch::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case kIID:
        *out = this;
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    default:
        return cJXUnknown::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cVQMMyZellDispatch::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMMyZellDispatch::Release()
{
    return cJXUnknown::Release();
}

// A repeated call with the same value does nothing, which keeps additions and removals paired.
void cVQMMyZellDispatch::subscribe(bool on)
{
    if (mbSubscribed == on)
        return;
    mbSubscribed = on;
    if (cIHBMessageServer2* server = WL::spMS2)
        for (uint32 type : nsMyZellDispatch::kSubscriptions)
            on ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        on ? ticks->AddTickableObject(this, nsMyZellDispatch::kTickPriority)
           : ticks->RemoveTickableObject(this, nsMyZellDispatch::kTickPriority);
}

// Subscribes and asks for a path finder only while it has none. After a load it stops before the
// reset below, so that the loaded locations and state survive.
bool cVQMMyZellDispatch::Init()
{
    if (!mpPathFinder)
    {
        subscribe(true);
        if (cIVQMTrafficSimulator* traffic = WL::spTrafficSim)
            traffic->CreatePathFinder(reinterpret_cast<cIVQMPathFinder**>(mpPathFinder.AsPPVoidParam()));
    }
    if (mbNeedsPostLoadInit)
        return true;
    mp24HourClock = WL::sp24HourClock;
    mDefaultDestination = cLocation();
    mCommuteDestination = cLocation();
    mCommuteDestination.SetByCommute();
    mCurrentLocation = mCommuteDestination;
    setState(kStateAtLocation);
    resetPath();
    mbCameraFollow = false;
    return true;
}

// Dropping the path finder is also what lets a later Init subscribe again.
bool cVQMMyZellDispatch::Shutdown()
{
    if (mbSubscribed)
        subscribe(false);
    StopTracking();
    Reset();
    mp24HourClock = nullptr;
    mpPathFinder = nullptr;
    mFlags = 0;
    return true;
}

// The automaton is removed from the city before its reference is released, because removeAutomaton
// reaches it through mAutomaton.
bool cVQMMyZellDispatch::Reset()
{
    StopTracking();
    removeAutomaton();
    mFlags = 0;
    mDestinations.clear();
    mCurrentLocation = cLocation();
    mCurrentDestination = cLocation();
    mDefaultDestination = cLocation();
    mTravelType = kTravelNone;
    mState = kStateIdle;
    resetPath();
    releaseAutomaton();
    return true;
}

// The owner's DoMessage runs inside this call, so it may ask the dispatch for values before the
// caller goes on. Callers therefore store the new values first. An owner that is null or takes no
// messages is passed over.
void cVQMMyZellDispatch::notifyMyZell(uint32 code, uint32 a, uint32 b, uint32 c)
{
    cJXAutoRefCount<cIHBMessageTarget2> target;
    if (!mpOwner || !mpOwner->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()) || !target)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgNotify);
    message->SetData1(code);
    message->SetData2(a);
    message->SetData3(b);
    message->SetData4(c);
    target->DoMessage(message);
}

// The owner hears only of real changes, with the old and new flag words. Clearing 0x4 in 0x5
// reports 5 and 1; clearing it again reports nothing.
bool cVQMMyZellDispatch::setFlags(uint32 mask, bool on)
{
    const uint32 old = mFlags;
    mFlags = on ? (mFlags | mask) : (mFlags & ~mask);
    if (mFlags != old)
    {
        ++mChangeCounter;
        notifyMyZell(kNotifyFlagsChanged, old, mFlags);
    }
    return true;
}

// The previous state is recorded even when the state stays the same, so after a repeated call both
// are equal. Arriving sets the at-location flag, and its message goes out before the state
// message, when mState already has the new value; leaving that state does not clear the flag here.
bool cVQMMyZellDispatch::setState(int32 state)
{
    const int32 old = mState;
    mPreviousState = old;
    mState = state;
    if (state == kStateAtLocation)
        setFlags(kFlagAtLocation, true);
    if (state != old)
    {
        ++mChangeCounter;
        notifyMyZell(kNotifyStateChanged, uint32(old), uint32(state));
    }
    return true;
}

void cVQMMyZellDispatch::setTravelType(int32 travelType)
{
    if (travelType != mTravelType)
        ++mChangeCounter;
    mTravelType = travelType;
}

// Adds in 64 bits and stops at the limits of int32: a clock of 2147483645 plus 5 gives 2147483647
// instead of wrapping round to a negative time.
int32 cVQMMyZellDispatch::clockIn(int64 minutes) const
{
    return int32(std::clamp<int64>(mClock + minutes, INT32_MIN, INT32_MAX));
}

// Returns the clock time at which the wait began, not its length, and forgets it after 16 minutes
// unless the transit switch flag is set. With a start of 100 it returns 100 up to clock 115, and 0
// from 116 on.
int32 cVQMMyZellDispatch::GetTransitSwitchWaitTimeMunutes()
{
    if (CheckFlags(kFlagTransitSwitch) || int64(mClock) - mTransitWaitStart < 16)
        return mTransitWaitStart;
    mTransitWaitStart = 0;
    return 0;
}

// A refused location leaves the old default in place but still clears the has-home flag.
bool cVQMMyZellDispatch::SetDefaultDestination(const cLocation& location)
{
    const bool accepted = location.IsValid() && location.inCity && !location.byCommute;
    if (accepted)
    {
        // Must be compared before the default is overwritten: a resident standing at the old
        // default gives up the occupant recorded for it.
        if (mCurrentLocation == mDefaultDestination)
            mCurrentLocation.occupant = nullptr;
        mDefaultDestination = location;
        ++mChangeCounter;
    }
    setFlags(kFlagHasHome, accepted);
    return accepted;
}

// Works on a copy that validateCommuteLocation can fill in. An invalid location is accepted only
// with notify set, and then either unchecked while travelling or after validation succeeds.
bool cVQMMyZellDispatch::SetCurrentCommuteDestination(const cLocation& location, bool notify)
{
    cLocation filled = location;
    const bool accepted =
        filled.IsValid() || (notify && (mState == kStateTravelling || validateCommuteLocation(filled)));
    if (!accepted)
        return false;
    mCommuteDestination = filled;
    if (notify)
        notifyMyZell(kNotifyCommuteSet);
    return true;
}

// Bit 0x4 empties the list first and bit 0x1 puts the location in front instead of at the end.
// Mode 0 appends, and mode 0x4 leaves the new location as the only one.
bool cVQMMyZellDispatch::AddDestinationLocation(const cLocation& location, uint32 mode)
{
    if (mode & 0x4)
        mDestinations.clear();
    if (mode & 0x1)
        mDestinations.push_front(location);
    else
        mDestinations.push_back(location);
    return true;
}

// Arrives without any path or automaton. With the clock at 600 and a stay of 480, the leave time
// is 1080. The state is set last so that the owner, when notified, finds the new location in
// place.
bool cVQMMyZellDispatch::TeleportToCommuteLocation()
{
    mCurrentLocation = mCommuteDestination;
    setTravelType(kTravelAtLocation);
    mCurrentLocation.leaveTime = clockIn(mCurrentLocation.stay);
    setState(kStateAtLocation);
    return true;
}

void cVQMMyZellDispatch::SetModelBaseResKey(int32 modelType, const cHBPersistResourceKey& key, int32 offset)
{
    mModels[modelType] = cModel{key, offset};
}

// False means either an unknown model type or, with apply set, that no animation was started; in
// the second case the offset has been stored all the same.
bool cVQMMyZellDispatch::SetModelOffset(int32 modelType, int32 offset, bool apply)
{
    const auto entry = mModels.find(modelType);
    if (entry == mModels.end())
        return false;
    entry->second.offset = offset;
    if (!apply)
        return true;
    cIVQMAutomaton* automaton = heldAutomaton();
    return automaton && automaton->PlayAnim(uint32(offset));
}

int32 cVQMMyZellDispatch::modelOffset(int32 modelType) const
{
    const auto entry = mModels.find(modelType);
    return entry == mModels.end() ? -1 : entry->second.offset;
}

cIVQMAutomaton* cVQMMyZellDispatch::heldAutomaton() const
{
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (!mAutomaton || !mAutomaton->QueryInterface(cIVQMAutomaton::kIID, automaton.AsPPVoidParam()))
        return nullptr;
    // The occupant keeps the automaton alive as long as the dispatch holds it.
    return automaton;
}

// Also null when the held automaton is of another kind. The pointer is not counted for the caller,
// so it is good only as long as mAutomaton is held.
cVQMTrafficAutomaton* cVQMMyZellDispatch::heldTrafficAutomaton() const
{
    cJXAutoRefCount<cVQMTrafficAutomaton> traffic;
    if (!mAutomaton || !mAutomaton->QueryInterface(cVQMTrafficAutomaton::kIID, traffic.AsPPVoidParam()))
        return nullptr;
    return traffic;
}

void cVQMMyZellDispatch::removeAutomaton()
{
    if (cIVQMAutomaton* automaton = heldAutomaton())
    {
        // The callback goes first, so that the removal does not come back as kEventRemoved and
        // send the resident off again through GoTo.
        automaton->RemoveCallback(this);
        automaton->Remove(false);
    }
}

void cVQMMyZellDispatch::releaseAutomaton()
{
    if (mAutomaton)
        ++mChangeCounter;
    mAutomaton = nullptr;
}

void cVQMMyZellDispatch::takeAutomatonPosition(cIVQMAutomaton* automaton)
{
    float position[3] = {};
    automaton->GetPosition(position);
    mCurrentLocation.SetWorldPosition(position);
}

// A message without the standard interface reads as zero data, so a camera message of that kind
// turns following off.
bool cVQMMyZellDispatch::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    const uint64 data1 = standard ? standard->GetData1() : 0;
    const uint64 data2 = standard ? standard->GetData2() : 0;
    switch (message->GetType())
    {
    case kMsgAnimationTick:
        if (IsInitialized())
            updateState();
        break;
    case kMsgFiveMinutes:
        if (IsInitialized())
            mClock = clockIn(5);
        break;
    case kMsgCameraFollow:
        mbCameraFollow = data1 != 0;
        break;
    case kMsgViewChanged:
    case kMsgViewChangedOther:
        viewChanged();
        break;
    case kMsgPostCityInit:
        postLoadInit();
        break;
    case kMsgPlayerDriveEnded:
        if (CheckFlags(kFlagDriving) && data2 == 1)
            ExitZorvanit();
        break;
    case cIVQMAutomaton::kMsgCallback:
        if (standard)
            handleAutomatonEvent(static_cast<cIVQMAutomaton*>(standard->GetVoid1()), uint32(data2));
        break;
    default:
        break;
    }
    return true;
}

// Init runs while mbNeedsPostLoadInit is still set, which makes it return before it resets the
// locations; clearing the flag first would wipe what was loaded. The owner is then told the whole
// flag word and state, as if they had just changed.
void cVQMMyZellDispatch::postLoadInit()
{
    if (!mbNeedsPostLoadInit)
        return;
    Init();
    mbNeedsPostLoadInit = false;
    if (cIHBMessageServer2* server = WL::spMS2)
        server->RemoveNotification(this, kMsgPostCityInit);
    notifyMyZell(kNotifyFlagsChanged, 0, mFlags);
    notifyMyZell(kNotifyStateChanged, uint32(kStateLoaded), uint32(mState));
}

// Removal, route end and movement count only when they come from the automaton held now, since one
// already replaced may still report. The end of an animation is taken from any sender while the
// resident is walking.
void cVQMMyZellDispatch::handleAutomatonEvent(cIVQMAutomaton* automaton, uint32 event)
{
    const bool held = automaton && mAutomaton && automaton->AsOccupant() == mAutomaton;
    switch (event)
    {
    case cIVQMAutomaton::kEventAnimationEnded:
        if (CheckFlags(kFlagWalking))
        {
            setFlags(kFlagWandering, true);
            updateState();
        }
        break;
    case cIVQMAutomaton::kEventRemoved:
        if (!held)
            break;
        if (CheckFlags(kFlagDriving))
            ExitZorvanit();
        else
        {
            // GoTo gets a copy, so it does not read its argument from the member it may be
            // changing.
            GoTo(cLocation(mCurrentDestination));
            setFlags(kFlagWalking | kFlagSwitchPending, true);
        }
        break;
    case cIVQMAutomaton::kEventReachedRouteDestination:
        if (held)
            automatonReachedRouteEnd(automaton);
        break;
    case cIVQMAutomaton::kEventMoved:
        if (held)
            automatonMoved(automaton);
        break;
    default:
        break;
    }
}

// A traffic automaton with several route entries loses the first and carries on: with three left
// it continues with two. At the last entry, or with another kind of automaton, the leg ends.
// Nothing happens in driving mode.
void cVQMMyZellDispatch::automatonReachedRouteEnd(cIVQMAutomaton* automaton)
{
    if (mState != kStateTravelling || CheckFlags(kFlagDriving))
        return;
    if (cVQMTrafficAutomaton* traffic = heldTrafficAutomaton();
        traffic && traffic->GetRouteInfo().size() >= 2)
    {
        tRoute rest(traffic->GetRouteInfo().begin() + 1, traffic->GetRouteInfo().end());
        traffic->SetRouteInfo(rest, true, false);
        return;
    }
    // The position is stored before the next leg is set, so that mCurrentLocation is where this
    // leg really ended.
    takeAutomatonPosition(automaton);
    setFlags(kFlagLegFinished | kFlagSwitchPending, true);
    setNextPathLeg();
    updateState();
}

void cVQMMyZellDispatch::automatonMoved(cIVQMAutomaton* automaton)
{
    // Once the automaton moves, the resident is no longer at the occupant recorded for its
    // location.
    if (mCurrentLocation.occupant)
    {
        mCurrentLocation.occupant = nullptr;
        ++mChangeCounter;
    }
    if (CheckFlags(kFlagDriveRequested))
    {
        // Cleared before entering, so that one request leads to one entry even if further moves
        // are reported.
        setFlags(kFlagDriveRequested, false);
        EnterZorvanit();
    }
    float position[3] = {};
    automaton->GetPosition(position);
    cLocation moved;
    moved.SetWorldPosition(position);
    // Worked out only on entering another cell, and before the current location is overwritten
    // below. Squares are compared, which needs no root: with an approach distance of 10, offsets 6
    // and 7 give 85 < 100 and set the flag, while 6 and 8 give 100 and clear it.
    if (!CheckFlags(kFlagDriving) &&
        (moved.cellX != mCurrentLocation.cellX || moved.cellZ != mCurrentLocation.cellZ))
    {
        const int64 dx = moved.cellX - mCurrentDestination.cellX;
        const int64 dz = moved.cellZ - mCurrentDestination.cellZ;
        const int64 reach = int64(mApproachDistance) * mApproachDistance;
        setFlags(kFlagApproaching, dx * dx + dz * dz < reach);
    }
    mCurrentLocation.SetWorldPosition(position);
}

// A change of view ends the following of this resident, but not while the manager is updating the
// follow itself or is in driving mode; otherwise following could end itself.
void cVQMMyZellDispatch::viewChanged()
{
    cIVQMAutomataManager* vehicles = WL::spVehicleManager;
    if (!mbCameraFollow || !vehicles || vehicles->IsCameraFollowUpdating() || vehicles->IsDrivingMode())
        return;
    vehicles->SetCameraFollow(nullptr);
    mbCameraFollow = false;
}

// No owner is passed and no reference is added here; the caller gets the object through its
// serializable base.
cIHBUnknown* ZADID_CreatecVQMMyZellDispatch()
{
    return static_cast<cIHBSerializable*>(new cVQMMyZellDispatch);
}
