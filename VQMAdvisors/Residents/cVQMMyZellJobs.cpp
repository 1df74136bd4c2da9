/*
 * Moves a resident between home and work and keeps its job in step with the destination its
 * dispatch holds. LeaveForWork and ReturnHome both go through DispatchCommute, which picks the
 * next destination from the current state; only then does the caller change the state. A job is
 * either a building in this city or a neighbouring city, and take_job clears the one when it fills
 * in the other. CheckCommute tests the route from home to job, and a search that finds no path
 * ends the job and asks for a new one.
 */
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

namespace nsMyZellJobs
{
using tLocation = cVQMMyZellDispatch::cLocation;

constexpr int32 kNewJobEvent = 0xAA3EDBB1;
constexpr int32 kCommuteFailedEvent = 0xCA4553B7;
constexpr int32 kDestinationAddMode = 4;
constexpr int32 kShortStayMinutes = 5;
constexpr uint32 kWorkStarts = 8;
constexpr uint32 kWorkEnds = 17;

// How long the resident stays at work when it sets out at the hour.
int32 StayAtWork(uint32 hour)
{
    // Setting out at 9 gives (17 - 9) * 60 = 480 minutes, while 7 or 20 gives the short 5. The
    // subtraction is unsigned, so hours past 17 have to be turned away before it.
    if (hour < kWorkStarts || hour > kWorkEnds)
        return kShortStayMinutes;
    return int32(kWorkEnds - hour) * 60;
}

uint32 CurrentHour()
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    // Without a clock the hour is 0, which StayAtWork counts as outside working hours.
    return clock ? clock->GetHour() : 0;
}

tLocation ByCommute()
{
    tLocation location;
    location.SetByCommute();
    return location;
}
} // namespace nsMyZellJobs

bool cVQMMyZell::FindNewJob()
{
    return mRecord.dispatch &&
           mRecord.dispatch->SetCurrentCommuteDestination(nsMyZellJobs::ByCommute(), true);
}

void cVQMMyZell::QuitJob()
{
    if (mRecord.state == kNotInCity)
        return;
    // ReturnHome acts only while the state is still kAtWork or kGoingToWork, so it has to run
    // before the state is settled below.
    if (mRecord.job)
    {
        ReturnHome();
        mRecord.job = nullptr;
    }
    else if (mJobCity)
    {
        mJobCity = nullptr;
        // Both tiles go to 0 because restore_saved_life reads 0, 0 as having no job in a
        // neighbouring city.
        mRecord.jobCityTileX = mRecord.jobCityTileZ = 0;
    }
    // A resident that ReturnHome has just sent off keeps kGoingHome; every other state becomes
    // kAtHome at once.
    if (mRecord.state != kGoingHome)
        mRecord.state = kAtHome;
    UpdateVariables();
}

void cVQMMyZell::FailCommute()
{
    // The old job is dropped before the new search is asked for, so that QuitJob cannot wipe what
    // the search brings.
    QuitJob();
    PushEvent(nsMyZellJobs::kCommuteFailedEvent, nullptr);
    if (mRecord.dispatch)
        mRecord.dispatch->SetCurrentCommuteDestination(nsMyZellJobs::ByCommute(), true);
}

// False does not always mean the job is lost. With no home, no job or no path finder nothing
// changes; only a search without a path goes through FailCommute.
bool cVQMMyZell::CheckCommute()
{
    if (!mRecord.residence || (!mRecord.job && !mJobCity))
        return false;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cJXAutoRefCount<cIVQMPathFinder> finder;
    if (!traffic || !traffic->CreatePathFinder(reinterpret_cast<cIVQMPathFinder**>(finder.AsPPVoidParam())) ||
        !finder)
        return false;
    VQMRect<int> start;
    mRecord.residence->AsOccupant()->GetBoundingCityCells(start);
    // A job in a neighbouring city is reached at the one stored job cell. For a job in a building
    // the rectangle is replaced by the cells the building covers.
    VQMRect<int> end{mRecord.jobCellX, mRecord.jobCellZ, mRecord.jobCellX, mRecord.jobCellZ};
    if (mRecord.job)
        mRecord.job->AsOccupant()->GetBoundingCityCells(end);
    finder->SetFlag(cIVQMPathFinder::kTripSettingIgnoreCostLimit);
    finder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationRect);
    finder->SetTrafficDensity(1);
    finder->SetStartRect(start);
    finder->SetEndRect(end);
    if (finder->FindPath() == 1)
    {
        mRecord.lastCommuteTime = uint32(finder->GetTripLengthScaledForDisplay());
        return true;
    }
    FailCommute();
    return false;
}

bool cVQMMyZell::DispatchCommute()
{
    using namespace nsMyZellJobs;
    cVQMMyZellDispatch* dispatch = mRecord.dispatch;
    if (!mRecord.residence || !dispatch)
        return false;
    switch (mRecord.state)
    {
    case kMovingIn:
        // The newcomer is put at the commute location first and then sent to the default
        // destination, so it is seen to arrive from there.
        dispatch->TeleportToCommuteLocation();
        dispatch->AddDestinationLocation(dispatch->GetCurrentDefaultDestination(), kDestinationAddMode);
        break;
    case kAtHome:
    {
        tLocation work = dispatch->GetCurrentCommuteDestination();
        // A stored destination is used only when it is valid and marked byCommute, which is why
        // ChangeJob sets that mark. Anything else is replaced by an open commute location.
        if (!work.byCommute || !work.IsValid())
            work = ByCommute();
        work.stay = StayAtWork(CurrentHour());
        dispatch->AddDestinationLocation(work, kDestinationAddMode);
        break;
    }
    case kAtWork:
        dispatch->AddDestinationLocation(dispatch->GetCurrentDefaultDestination(), kDestinationAddMode);
        break;
    // The remaining states add no destination but still return true, so LeaveForWork called in
    // kGoingHome goes on to change the state.
    default:
        break;
    }
    return true;
}

void cVQMMyZell::LeaveForWork()
{
    if (mRecord.state != kMovingIn && mRecord.state != kAtHome && mRecord.state != kGoingHome)
        return;
    if (!DispatchCommute())
    {
        play_arrival_sound();
        return;
    }
    // The state changes only after DispatchCommute has returned, because that method chooses the
    // destination by the old state.
    mRecord.state = kGoingToWork;
    mTrackHandle = mRecord.dispatch->GetTrackingHandle();
}

void cVQMMyZell::ReturnHome()
{
    if (mRecord.state != kAtWork && mRecord.state != kGoingToWork)
        return;
    if (!DispatchCommute())
        return;
    mRecord.state = kGoingHome;
    mTrackHandle = mRecord.dispatch->GetTrackingHandle();
}

// Takes up the commute destination the dispatch holds at this moment, so the dispatch must exist
// and have its destination set beforehand. An early return leaves the job cells and unemployedDays
// as they were and sends no event.
void cVQMMyZell::take_job()
{
    const nsMyZellJobs::tLocation work = mRecord.dispatch->GetCurrentCommuteDestination();
    if (work.HasOccupant())
    {
        cIVQMLotManager* lots = WL::spLotManager;
        cIVQMLot* lot = lots ? lots->GetLot(work.cellX, work.cellZ, false) : nullptr;
        mRecord.job = lot ? lot->GetBuilding() : nullptr;
        if (!mRecord.job)
            return;
        mJobCity = nullptr;
        mRecord.jobCityTileX = mRecord.jobCityTileZ = 0;
    }
    else
    {
        cIVQMApp* app = WL::spVQM;
        cIVQMRegion* region = app ? app->GetRegion() : nullptr;
        cIVQMRegion::tCityHolder* holder = region ? region->GetCity(work.regionX, work.regionZ) : nullptr;
        // Nothing has been written on this branch yet, so a neighbour city that cannot be found
        // leaves the present job in place.
        if (!holder || !*holder)
            return;
        mJobCity = *holder;
        mRecord.jobCityTileX = work.regionX;
        mRecord.jobCityTileZ = work.regionZ;
        mRecord.job = nullptr;
    }
    mRecord.jobCellX = work.cellX;
    mRecord.jobCellZ = work.cellZ;
    mRecord.unemployedDays = 0;
    UpdateVariables();
    PushEvent(nsMyZellJobs::kNewJobEvent, nullptr);
}
