// The residential simulator's messages and its monthly cycle.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Turns messages into building changes and drives a monthly cycle as a state machine. A new month
// starts a cycle if none is running, and each new day then works on one state. Long states run
// against a time limit and are resumed the next day if they did not finish, while the others
// complete in one call. Progress lives in the daily state and the scan iterator, so a cycle spans
// many days.
bool cVQMResidentialSimulator::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        if (standard->GetData3() == kBuildingOccupantType)
        {
            cJXAutoRefCount<cIVQMBuildingOccupant> building;
            // The query hands back a counted reference, which the smart pointer releases at the
            // end of the block. An occupant without this interface leaves it null and is ignored.
            if (auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1()))
                occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam());
            if (building)
                DoBuildingChanged(building, message->GetType() == kMsgOccupantInserted);
        }
        return true;
    case cVQMSimulator::kMsgNewDay:
        return DoDailySimulation(uint32(kDailySliceMilliseconds));
    case cVQMSimulator::kMsgNewMonth:
        DoMonthEnded();
        return true;
    default:
        return true;
    }
}

void cVQMResidentialSimulator::DoMonthEnded()
{
    if (meDailyState == kStateWaiting)
    {
        // Only the state changes here; the work starts with the next day message.
        meDailyState = kStateBeginCycle;
        mbCycleDirty = false;
    }
    else
        // The running cycle finishes; the overrun is remembered.
        mbCycleDirty = true;
}

// Runs the current state and moves on through kNextState once it is done. A return of false means
// the time ran out and the same state continues on the next call.
bool cVQMResidentialSimulator::DoDailySimulation(uint32 milliseconds)
{
    const uint32 state = meDailyState;
    switch (state)
    {
    case kStateBeginCycle:
        BeginCycle();
        break;
    case kStatePrepareLow:
    case kStatePrepareMedium:
    case kStatePrepareHigh:
        // The subtraction yields 0, 1 or 2 for low, medium and high, so these three states must
        // stay consecutive and in this order.
        PrepareDistanceMap(int32(state - kStatePrepareLow));
        break;
    case kStateExpandLow:
    case kStateExpandMedium:
    case kStateExpandHigh:
    case kStatePopulationPass:
        // Returning before the state is advanced is what makes the next day resume the same work.
        if (!RunTimeSlicedState(state, milliseconds))
            return false;
        break;
    case kStateBeginPopulation:
        BeginPopulationPass();
        break;
    case kStatePostPopulation:
        // The finished pass leaves the iterator at its end; without the reset, the next cycle's
        // pass would find no tracts.
        mScanIterator.Reset();
        PostPopulationChange();
        break;
    case kStateSchoolCoverage:
    case kStateHospitalCoverage:
        UpdateCoverageMaps(state == kStateSchoolCoverage);
        break;
    case kStateSchoolGrades:
    case kStateHospitalGrades:
        // Grades from the last cycle are wiped first, so tracts that no building serves any more
        // do not keep them. The buildings are graded even if there is no map.
        if (cIVQMSimGrid<float>* grades = state == kStateSchoolGrades ? mpSchoolGradeMap : mpHospitalGradeMap)
            grades->SetTractValues(0.0f);
        GradeBuildings(state == kStateSchoolGrades);
        break;
    case kStateRecordHistory:
        RecordCycleHistory();
        break;
    default:
        // Waiting for the month message; a state out of the table waits too.
        return true;
    }
    meDailyState = kNextState[state];
    return true;
}

void cVQMResidentialSimulator::BeginCycle()
{
    // The strike checks see the lists as the last cycle left them, because buildings added since
    // then are sorted in only at the end of this method.
    DoMonthlyStrikeCheck(mSchoolDepartment, mSchoolLists, kEducation);
    DoMonthlyStrikeCheck(mHealthDepartment, mHospitalLists, kHealth);
    // Cleared before the refill, so that ordinance effects from the last cycle do not carry over.
    mHealthOrdinanceEffects.clear();
    mEducationOrdinanceEffects.clear();
    GetOrdinanceEffects(mHealthOrdinanceEffects, mEducationOrdinanceEffects);
    SortNewBuildings();
}

// The four families of time-sliced work tune their clock checks apart.
bool cVQMResidentialSimulator::RunTimeSlicedState(uint32 state, uint32 milliseconds)
{
    // Static, so what a timer learns in one slice is there for the next; the timers themselves are
    // made anew for each call.
    static cVQMDynamicLimitTimer::History sTimerHistoryProximityLow;
    static cVQMDynamicLimitTimer::History sTimerHistoryProximityMedium;
    static cVQMDynamicLimitTimer::History sTimerHistoryProximityHigh;
    static cVQMDynamicLimitTimer::History sTimerHistoryPopulationChange;
    switch (state)
    {
    case kStateExpandLow:
    {
        cVQMDynamicLimitTimer timer(float(milliseconds), sTimerHistoryProximityLow);
        return ExpandDistanceMap(0, timer);
    }
    case kStateExpandMedium:
    {
        cVQMDynamicLimitTimer timer(float(milliseconds), sTimerHistoryProximityMedium);
        return ExpandDistanceMap(1, timer);
    }
    case kStateExpandHigh:
    {
        cVQMDynamicLimitTimer timer(float(milliseconds), sTimerHistoryProximityHigh);
        if (!ExpandDistanceMap(2, timer))
            return false;
        // The scratch map is dropped only after the last of the three expansions has finished, as
        // an interrupted one returns above and still needs its data.
        if (mpDistanceScratchMap)
            mpDistanceScratchMap->Shutdown();
        mpDistanceScratchMap = nullptr;
        return true;
    }
    default:
    {
        cVQMDynamicLimitTimer timer(float(milliseconds), sTimerHistoryPopulationChange);
        // BeginPopulationPass clears this flag, so the tunables are read afresh for each pass,
        // when its first slice runs.
        if (!mbPopulationTunablesRead)
            ReadTunablePopulationValues();
        return RunPopulationPass(timer);
    }
    }
}

// Zeroes the running totals once per pass and not per slice, since the slices of one pass add to
// the same sums.
void cVQMResidentialSimulator::BeginPopulationPass()
{
    mAgeBucketPopulation.fill(0);
    mAgeBucketEQSum.fill(0);
    mnLifeExpectancySum = 0;
    mnPopulationAccumulator = 0;
    mbPopulationTunablesRead = false;
}

// Returns true when all tracts are done and false when time is up. The iterator keeps its place
// between calls, so the next slice goes on with the following tract.
bool cVQMResidentialSimulator::RunPopulationPass(cVQMDynamicLimitTimer& timer)
{
    int32 x = 0, z = 0;
    // The clock is checked before a tract is taken, so none is fetched and then skipped when time
    // runs out.
    while (!timer.IsExpired())
    {
        if (!mScanIterator.Next(x, z))
            return true;
        DoPopulationChange(mPopulationTunables, x, z);
    }
    return false;
}

namespace
{
// Truncated and held within 32 bits, so that no value makes the conversion
// undefined.
int32 ResidentialHistoryValue(double value)
{
    // For example, 3000000000.0 is stored as 2147483647, and -2.7 becomes -2.
    return int32(std::clamp<int64>(VQMTruncateToInt64(value), std::numeric_limits<int32>::min(),
                                   std::numeric_limits<int32>::max()));
}
} // namespace

void cVQMResidentialSimulator::RecordCycleHistory()
{
    RecordHistoryData(kHistoryGlobalEQ, ResidentialHistoryValue(GetGlobalEQ()));
    RecordHistoryData(kHistoryGlobalHQ, ResidentialHistoryValue(GetGlobalHQ()));
    RecordHistoryData(kHistoryPopulation, mnPopulation);
    // Stored in thousandths because history values are whole numbers.
    RecordHistoryData(kHistorySchoolCoverage, PerMille(mnSchoolCoveredPopulation, mnPopulation));
    RecordHistoryData(kHistoryHospitalCoverage, PerMille(mnHospitalCoveredPopulation, mnPopulation));
}

// Returns 0 for an empty city instead of dividing by zero. Otherwise 1500 of 4000 gives 375.
int32 cVQMResidentialSimulator::PerMille(int32 part, int32 whole)
{
    if (whole <= 0)
        return 0;
    return ResidentialHistoryValue(std::nearbyint(float(part) / float(whole) * 1000.0f));
}

void cVQMResidentialSimulator::RecordHistoryData(uint32 key, int32 value)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgRecordHistory);
    message->SetData1(key);
    // Widened through int64 first so the sign survives: -1 is sent with all 64 bits set.
    message->SetData2(uint64(int64(value)));
    mpMessageServer->MessageSend(message);
}
