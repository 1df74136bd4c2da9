/*
 * Runs the engine's side of a train: its speed, the number and group of its cars, and the states
 * it shares with them. The engine owns the cars through mCars, kept from front to back, and passes
 * station stops, player drive and crashes down that list. Resizing here only removes cars or
 * changes the number wanted. A crash reported by a car comes back to the engine, which then
 * crashes the whole train once.
 */
#include "VQMAutomata/Trains/cVQMTrain.h"

#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"

#include <algorithm>
#include <cmath>

namespace
{
// The car group, the car count range and the rail path type that an
// engine's group calls for.
struct tTrainGroupRow
{
    uint32 engineGroup;
    uint32 carGroup;
    bool longTrain;
};

constexpr tTrainGroupRow kTrainGroupRows[] = {
    {0x4215, 0x4201, false}, {0x4216, 0x4203, true},  {0x4217, 0x4208, false},
    {0x422C, 0x422D, false}, {0x422E, 0x422F, false},
};

const tTrainGroupRow* FindTrainGroupRow(uint32 engineGroup)
{
    for (const tTrainGroupRow& row : kTrainGroupRows)
        if (row.engineGroup == engineGroup)
            return &row;
    return nullptr;
}

uint8 RandomCarCount(uint8 low, uint8 high)
{
    // Equal or reversed tuning values give the low one, so the draw below never gets a negative
    // bound.
    if (high <= low)
        return low;
    return uint8(low + cVQMAutomaton::sRandom.RandomSint32RangeUniform(0, int32(high - low)));
}
} // namespace

cVQMTrain::cVQMTrain(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMTrainCar(manager, modelKey)
{
}

cVQMTrain::~cVQMTrain()
{
    mpSpawnPiece = nullptr;
    mCars.clear();
}

bool cVQMTrain::QueryInterface(uint32 iid, void** out)
{
    // The car's interface id is answered here as well, so any other id can go straight to
    // cVQMVehicle.
    if ((iid != kCLSID && iid != cVQMTrainCar::kIID) || !out)
        return cVQMVehicle::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMTrain::Init()
{
    if (IsInitialized())
        return true;
    const bool initialised = cVQMTrainCar::Init();
    SetAutomataFlag(kFlagRemoveCalled, false);
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    const double low = double(tuning.mTrainLow) * kKphToMetresPerMs;
    const double high = double(tuning.mTrainHigh) * kKphToMetresPerMs;
    // Replaces the whole-number speed drawn by the cVQMTrainCar constructor, this time from a
    // continuous range. The tuning is in km/h, the speed in metres per millisecond.
    mfDefaultSpeed = float(high > low ? sRandom.RandomDoubleRangeUniform(low, high) : low);
    mSpeedTween.SetDesired(mfDefaultSpeed, 0.0f);
    ChooseCarGroup();
    mfFullThrottleMs = 0.0f;
    mbFullThrottle = false;
    return initialised;
}

void cVQMTrain::ChooseCarGroup()
{
    const tTrainGroupRow* row = FindTrainGroupRow(mAutomataGroup);
    // An engine group without a row leaves the car group and the desired count as they were.
    if (!row)
        return;
    mCarGroup = row->carGroup;
    // A train read from a saved city keeps the length it was saved with.
    if (mbLoadedFromSave)
        return;
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    // Engine group 0x4216 takes cars of group 0x4203 and the mSpawnByte range; 0x4215 takes 0x4201
    // and the mThirdByte range.
    const uint8 low = row->longTrain ? tuning.mSpawnByteLow : tuning.mThirdByteLow;
    const uint8 high = row->longTrain ? tuning.mSpawnByteHigh : tuning.mThirdByteHigh;
    SetDesiredNumCars(RandomCarCount(low, high));
}

bool cVQMTrain::Shutdown()
{
    // Runs before the base shutdown, while the lookahead and the path history still name the
    // pieces whose cells were marked.
    UnmarkCoveredCells();
    const bool done = cVQMTrainCar::Shutdown();
    mpSpawnPiece = nullptr;
    for (cJXAutoRefCount<cVQMTrainCar>& car : mCars)
        car->Remove(false);
    mCars.clear();
    return done;
}

void cVQMTrain::UnmarkCoveredCells()
{
    for (const tLookaheadNode& node : mLookahead)
        MarkTrainInCell(node.piece.operator->(), false);
    for (const tPathNode& node : mPathHistory)
        MarkTrainInCell(node, false);
}

void cVQMTrain::SetNumCars(uint32 count)
{
    // Only the low byte counts, so 258 means 2 cars. Surplus cars go from the tail. A shortfall
    // creates nothing here and only sets the desired count. The two setters call each other
    // without looping, since after trimming the size is no longer below the count.
    while (mCars.size() > (count & 0xFF))
        RemoveLastCar();
    if (mCars.size() < (count & 0xFF))
        SetDesiredNumCars(count);
}

void cVQMTrain::RemoveLastCar()
{
    // This reference keeps the car alive after pop_back drops the list's own, so that Remove can
    // still be called on it.
    cJXAutoRefCount<cVQMTrainCar> last = mCars.back();
    mCars.pop_back();
    last->Remove(false);
}

void cVQMTrain::SetDesiredNumCars(uint32 count)
{
    if (mCars.size() > (count & 0xFF))
        SetNumCars(count);
    mDesiredCars = count;
}

bool cVQMTrain::ShouldCollide(cVQMAutomaton* other)
{
    for (const cJXAutoRefCount<cVQMTrainCar>& car : mCars)
        if (car.operator->() == other)
            return false;
    return cVQMTrainCar::ShouldCollide(other);
}

bool cVQMTrain::HandleEnterState(tAutomataState* state)
{
    const bool entered = cVQMTrainCar::HandleEnterState(state);
    if (state && (state->type == kStateStationStop || state->type == kStatePlayerDrive))
        PushOnCars(state->type, 0.0f, false);
    return entered;
}

bool cVQMTrain::PushOnCars(uint32 type, float timeoutMs, bool final)
{
    bool pushed = true;
    for (cJXAutoRefCount<cVQMTrainCar>& car : mCars)
    {
        const tAutomataState* top = car->GetState();
        // A car already in the state counts as a success. PushState stands left of the && so that
        // one refusal does not keep the cars behind it from being tried.
        if (!top || top->type != type)
            pushed = car->PushState(type, nullptr, timeoutMs, final, 0, 0, nullptr) && pushed;
    }
    return pushed;
}

bool cVQMTrain::HandleExitState(const tAutomataState* state)
{
    if (state && state->type == kStateStationStop)
        PopStationStopsOfCars();
    return cVQMTrainCar::HandleExitState(state);
}

void cVQMTrain::PopStationStopsOfCars()
{
    for (cJXAutoRefCount<cVQMTrainCar>& car : mCars)
    {
        const tAutomataState* top = car->GetState();
        // Only a stop on top of the stack is popped, so a car that has since entered another state
        // keeps it.
        if (top && top->type == kStateStationStop)
            car->PopState();
    }
}

bool cVQMTrain::HandleCollision(cIVQMAutomaton*, const cQ3DVector3&)
{
    const tAutomataState* top = GetState();
    // Entering the collide state leads back here through cVQMTrainCar::HandleEnterState, and so
    // does a car reporting its own crash. Once the state is on top, such calls end here instead of
    // crashing the train again.
    if (top && top->type == kStateCollide)
        return true;
    bool crashed = PushState(kStateCollide, nullptr, kCrashMs, true, 0, 0, nullptr);
    for (cJXAutoRefCount<cVQMTrainCar>& car : mCars)
        crashed = CrashCar(*car) && crashed;
    // Must follow the loop, because CrashCar gives each car the engine's current speed.
    SetSpeed(0.0f, 0.0f);
    return crashed;
}

bool cVQMTrain::CrashCar(cVQMTrainCar& car)
{
    car.SetActualSpeed(GetCurrentSpeed());
    cQ3DVector3 nudge{float(sRandom.RandomDoubleRangeUniform(-1.0, 1.0)), 0.0f,
                      float(sRandom.RandomDoubleRangeUniform(-1.0, 1.0))};
    // Scales the random sideways push to length 0.25; a zero push is left alone to avoid dividing
    // by zero. A heading of (1, 0, 0) with a push of (0, 0, 0.25) becomes about (0.97, 0, 0.24)
    // once normalised.
    if (nudge.GetLength() > 0.0f)
        nudge = nudge * (kCrashHeadingNudge / nudge.GetLength());
    cQ3DVector3 heading;
    car.GetOrientation(&heading.x);
    heading = heading + nudge;
    if (heading.GetLength() > 0.0f)
        heading.Normalize();
    car.SetOrientation(&heading.x);
    const tAutomataState* top = car.GetState();
    if (top && top->type == kStateCollide)
        return true;
    return car.PushState(kStateCollide, nullptr, kCrashMs, true, 0, 0, nullptr);
}

float cVQMTrain::GetSpeedModifier() const
{
    // The plain automaton's modifier: trains take no road curve or slope factors.
    const float modifier = cVQMAutomaton::GetSpeedModifier();
    if (!mpNetworkOccupant || CheckAutomataFlag(kFlagSpecialRoute) || mOrientation.y <= 0.0f)
        return modifier;
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    const float maxSlowdown = tuning.mfSlopeFactor;
    const float gradeAngle = tuning.mfSlopeAngle;
    // No grade tuning, no slowdown: the ratio has nothing to scale by.
    if (maxSlowdown <= 0.0f || gradeAngle <= 0.0f)
        return modifier;
    // With a slope factor of 0.4 and a slope angle of 0.5, a heading y of 0.25 gives about 0.20,
    // so the train keeps 80 percent of the modifier. A y of 0.6 gives about 0.51, which is capped
    // at 0.4 and leaves 60 percent. The clamp keeps rounding just above 1 from making asin return
    // NaN.
    const float climb = std::asin(std::clamp(mOrientation.y, -1.0f, 1.0f)) * maxSlowdown / gradeAngle;
    if (climb < 0.0f)
        return modifier;
    return modifier * (1.0f - std::min(maxSlowdown, climb));
}
