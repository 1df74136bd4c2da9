/*
 * Brings the prop developer up and down with its city and keeps the list of prop requesters. Init
 * fetches the managers, adds the wealth requester, sets up the tract scan and joins the clock, the
 * message server and the animation ticks. Shutdown takes this back, and mbInitialized makes a
 * repeated call of either do nothing. Requesters are raw pointers counted by hand, so each entry
 * in the list needs one matching Release.
 */
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Props/cVQMWealthRequester.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>

namespace
{
// The developer's generator runs 28 times the local time's seconds ahead.
constexpr uint32 kPropDeveloperSeedFactor = 28;
constexpr const char* kAgentName = "cVQMPropDeveloper";
// The idle-time and daily agent messages.
constexpr uint32 kAgentFlags = cVQMSimulator::kAgentRunsEstablished;
// Idle, daily and animation tick messages are not listed, since they come through the clock and
// the tick manager joined in JoinClockAndMessages.
constexpr uint32 kSubscribedMessages[] = {
    cVQMPropDeveloper::kMsgOccupantInserted,    cVQMPropDeveloper::kMsgOccupantRemoved,
    cVQMPropDeveloper::kMsgDayBegins,           cVQMPropDeveloper::kMsgNightBegins,
    cVQMPropDeveloper::kMsgHourChanged,         cVQMPropDeveloper::kMsgDayAndNight,
    cVQMPropDeveloper::kMsgCityInitialized,     cVQMPropDeveloper::kMsgLotHabitationChanged,
    cVQMPropDeveloper::kMsgPowerChanged,        cVQMPropDeveloper::kMsgGlobalEffectTrigger,
    cVQMPropDeveloper::kMsgLotStateProps,       cVQMPropDeveloper::kMsgTerrainChanged,
    cVQMPropDeveloper::kMsgTerrainChangedAgain,
};
} // namespace

cVQMPropDeveloper::cVQMPropDeveloper() : mRandom(kPropDeveloperSeedFactor * VQMLocalTimeSeed(0)) {}

cVQMPropDeveloper::~cVQMPropDeveloper()
{
    ReleaseRequesters();
}

bool cVQMPropDeveloper::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    if (!mpLotManager)
        mpLotManager = WL::spLotManager;
    if (!mpPropManager)
        mpPropManager = WL::spPropManager;
    if (!mpPowerSimulator)
        mpPowerSimulator = WL::spPowerSim;
    if (!mpNetworkLotManager)
        mpNetworkLotManager = WL::spNetworkLotManager;
    if (!mbWealthRequesterAdded)
    {
        // The list takes its own reference in AddPropRequester; the local one ends with this
        // block.
        cJXAutoRefCount<cIVQMPropRequester> wealth(new cVQMWealthRequester());
        AddPropRequester(wealth);
        mbWealthRequesterAdded = true;
    }
    if (mScanState == kScanIdle)
        SetUpTractScan();
    // Comes last, so that messages find the managers and the scan ready.
    JoinClockAndMessages();
    return true;
}

void cVQMPropDeveloper::JoinClockAndMessages()
{
    mLinks.JoinClock(WL::spSimulator, kAgentName, kAgentFlags,
                     {cVQMSimulator::kIntervalIdle, cVQMSimulator::kIntervalDay});
    mLinks.Subscribe(WL::spMS2, kSubscribedMessages);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
}

void cVQMPropDeveloper::LeaveClockAndMessages()
{
    mLinks.LeaveClock(WL::spSimulator);
    mLinks.Unsubscribe(WL::spMS2);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
}

void cVQMPropDeveloper::ReleasePropLists()
{
    mTriggerProps.clear();
    mTimedProps.clear();
    mDatedProps.clear();
    mPowerProps.clear();
    mNightChangeProps.clear();
}

bool cVQMPropDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    ReleasePropLists();
    LeaveClockAndMessages();
    mScanState = kScanIdle;
    mpLotManager = nullptr;
    mpPropManager = nullptr;
    mpPowerSimulator = nullptr;
    mpNetworkLotManager = nullptr;
    if (mbWealthRequesterAdded)
    {
        // Drops the whole list, not only the wealth requester, so others have to be added again
        // for the next Init. Clearing the flag lets Init make a new wealth requester.
        ReleaseRequesters();
        mbWealthRequesterAdded = false;
    }
    return true;
}

void cVQMPropDeveloper::ReleaseRequesters()
{
    // The member list is emptied before the first Release, so a requester that calls back in finds
    // no half-released entries, and a second run, as in the destructor after Shutdown, finds
    // nothing to release.
    for (cIVQMPropRequester* requester : std::exchange(mRequesters, {}))
        requester->Release();
}

bool cVQMPropDeveloper::AddPropRequester(cIVQMPropRequester* requester)
{
    if (!requester)
        return false;
    requester->AddRef();
    // Adding at the end leaves the earlier indexes unchanged; a prop keeps its requester as an
    // index in this list.
    mRequesters.push_back(requester);
    return true;
}

bool cVQMPropDeveloper::RemovePropRequester(cIVQMPropRequester* requester)
{
    const auto found = std::find(mRequesters.begin(), mRequesters.end(), requester);
    if (found == mRequesters.end())
        return false;
    // The entry goes before its reference is given back, so the list never holds a pointer that
    // may be gone.
    mRequesters.erase(found);
    requester->Release();
    return true;
}
