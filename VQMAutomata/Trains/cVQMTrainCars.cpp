/*
 * Lays the cars of a train out behind its engine. Each animation tick the engine runs its own
 * tick, notes a spawn point while it has none, couples at most one more car there and then places
 * the cars on the rails it has driven. One backward walk serves the whole train in a tick, so the
 * cars have to be handled from front to back. While a collision is the engine's top state this
 * placing is left out. Stall counting and the full-throttle shake follow, so the shake turns the
 * poses of this frame.
 */
#include "VQMAutomata/Trains/cVQMTrain.h"

#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
constexpr float kCarTinyHeading = 0.00001f;
// A point behind the centre along the rails: the cosine between the rails
// and the way to the centre is at least this.
constexpr float kCarBehindMinCos = 0.1f;
// A draw of the shared generator at most this removes a stalled train:
// one chance in two each frame.
constexpr uint32 kStallRemovalDraw = 0x7FFFFFFE;
constexpr float kTrainFadeSeconds = 0.01f;

// The backward walk over the rails behind the engine: its current path,
// then its history from the newest entry back. Each search starts on the
// segment where the previous one succeeded.
class cTrainRailWalk
{
public:
    using Points = cVQMTrafficAutomaton::Points;
    using PathHistory = cVQMVehicle::PathHistory;

    // Starts at the far end of the current path, which may lie ahead of the engine; the cosine
    // limit handed to the intersection test is what turns down points there. The history is held
    // by reference, so a walk is built afresh for each tick.
    cTrainRailWalk(const Points* points, cIVQMNetworkOccupant* piece, uint32 key, const PathHistory& history)
        : mHistory(history), mpPoints(points), mpPiece(piece), mKey(key)
    {
        if (!mpPoints || mpPoints->size() < 2)
            mbEnded = true;
        else
            mSegment = mpPoints->size() - 2;
        mSegmentEnd = mbEnded ? cQ3DVector3{} : (*mpPoints)[mSegment + 1];
    }

    // A point at the distance from the centre behind it on the rails.
    bool Search(const cQ3DVector3& centre, float distance, cQ3DVector3& out)
    {
        // A segment that fails is dropped for good, while one that succeeds stays current, because
        // the next point may lie on it too. Centres must therefore move steadily backwards between
        // calls. Once the walk has ended, every later search fails at once.
        while (!mbEnded)
        {
            if (cVQMVehicle::FindPathIntersection((*mpPoints)[mSegment], mSegmentEnd, centre, distance, out,
                                                  kCarBehindMinCos))
                return true;
            StepBack();
        }
        return false;
    }

    cIVQMNetworkOccupant* Piece() const { return mpPiece; }
    uint32 Key() const { return mKey; }
    const Points* PathPoints() const { return mpPoints; }

private:
    void StepBack()
    {
        if (mSegment > 0)
        {
            --mSegment;
            mSegmentEnd = (*mpPoints)[mSegment + 1];
            return;
        }
        // Read before mpPoints changes below, since it becomes the end of the older path's last
        // segment and so closes a gap between the two paths.
        const cQ3DVector3 newerStart = (*mpPoints)[0];
        if (mNextHistory >= mHistory.size())
        {
            mbEnded = true;
            return;
        }
        // The newest entry is at the back: with three entries the walk reads 2, then 1, then 0.
        const cVQMVehicle::tPathNode& node = mHistory[mHistory.size() - 1 - mNextHistory++];
        cIVQMPathInfo* paths = node.piece ? node.piece->GetPathInfo() : nullptr;
        const Points* points = paths ? paths->GetPath(node.pathKey, nullptr) : nullptr;
        if (!points || points->size() < 2)
        {
            // A piece without a usable path ends the walk instead of being skipped, which would
            // join rails that do not meet. Piece and key keep their last good values for the
            // caller.
            mbEnded = true;
            return;
        }
        mpPoints = points;
        mpPiece = node.piece;
        mKey = node.pathKey;
        // The older path's last segment runs on to where the newer one begins.
        mSegment = points->size() - 2;
        mSegmentEnd = newerStart;
    }

    const PathHistory& mHistory;
    const Points* mpPoints;
    cIVQMNetworkOccupant* mpPiece;
    uint32 mKey;
    size_t mSegment = 0;
    cQ3DVector3 mSegmentEnd;
    size_t mNextHistory = 0;
    bool mbEnded = false;
};
} // namespace

bool cVQMTrain::DoAnimationTick(uint32 tickCount, float dt)
{
    const bool ticked = cVQMTrainCar::DoAnimationTick(tickCount, dt);
    // A negative x or z marks the spawn point as not yet captured.
    if (mSpawnPoint.x < 0.0f || mSpawnPoint.z < 0.0f)
        CaptureSpawnPoint();
    if (mCars.size() < GetDesiredNumCars())
        AddCarAtEnd();
    const tAutomataState* top = GetState();
    if (!top || top->type != kStateCollide)
        TickFollowingCars(dt);
    CountStall(dt);
    ShakeAtFullThrottle();
    UpdateGhostModel();
    return ticked;
}

// Point, piece and path key are taken together because AddCarAtEnd puts a new car at that point on
// that very path.
void cVQMTrain::CaptureSpawnPoint()
{
    cVQMTrainCar& last = LastCoupled();
    last.GetPosition(&mSpawnPoint.x);
    mpSpawnPiece = last.GetNetworkOccupant();
    mSpawnPathKey = last.GetPathKey();
}

void cVQMTrain::CountStall(float dt)
{
    if (!CheckAutomataFlag(kFlagStopped))
    {
        mfStallSeconds = 0.0f;
        return;
    }
    if (GetSpeedModifier() <= kPausedSpeedModifier)
        return;
    mfStallSeconds += dt / 1000.0f;
    if (mfStallSeconds >= kStallSeconds && sRandom.RandomUint32Uniform() <= kStallRemovalDraw)
        Remove(false);
}

cVQMTrainCar& cVQMTrain::LastCoupled()
{
    return mCars.empty() ? static_cast<cVQMTrainCar&>(*this) : *mCars.back();
}

bool cVQMTrain::AddCarAtEnd()
{
    cVQMTrainCar& last = LastCoupled();
    const float radius = last.GetRadius();
    // With a radius of 4 and a rear point 10 from the spawn point, 8 counts as clear.
    const float clear = (last.GetRearPoint() - mSpawnPoint).GetLength() - 0.5f * radius;
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (clear < kSpawnClearRadii * radius || !manager || mCarGroup == 0)
        return false;
    // Only the car that brings a long train to its full number gets the last-car group.
    const bool completes = mCars.size() + 1 == GetDesiredNumCars();
    const uint32 group = completes && mCarGroup == kLongTrainCarGroup ? kLongTrainLastCarGroup : mCarGroup;
    cIVQMAutomaton* created = manager->CreateAutomaton(
        group, mSpawnPoint, mAutomataFlags, cHBPersistResourceKey{}, nullptr, GetPriority(), nullptr);
    cJXAutoRefCount<cVQMTrainCar> car;
    if (!created || !created->QueryInterface(cVQMTrainCar::kIID, car.AsPPVoidParam()) || !car)
        return false;
    // The new car must not steer itself, as TickFollowingCars sets its place.
    car->SetAutomataFlag(kFlagSelfControlling, false);
    car->SetLeader(&last);
    cQ3DVector3 heading;
    last.GetOrientation(&heading.x);
    car->MoveTo(&mSpawnPoint.x, &heading.x);
    car->SetPath(mpSpawnPiece, mSpawnPathKey, nullptr, true);
    mCars.push_back(car);
    const tAutomataState* top = GetState();
    if (top && top->type == kStatePlayerDrive)
        car->PushState(kStatePlayerDrive, nullptr, 0.0f, false, 0, 0, nullptr);
    return true;
}

void cVQMTrain::TickFollowingCars(float dt)
{
    cTrainRailWalk walk(mpPathPoints, mpNetworkOccupant, mPathKey, mPathHistory);
    cQ3DVector3 reference = mRearPoint;
    // A car with no place found on the rails behind stays at the engine's
    // rear rather than jumping to the city's corner.
    cQ3DVector3 lastFound = mRearPoint;
    cVQMTrainCar* leader = this;
    const bool fading = GetOpacity() < 1.0f && CheckAutomataFlag(kFlagMarkedForRemove);
    for (size_t index = 0; index < mCars.size(); ++index)
    {
        cVQMTrainCar& car = *mCars[index];
        if (fading)
        {
            car.SetOpacity(GetOpacity(), kTrainFadeSeconds);
            car.UpdateOpacity(dt);
        }
        const float radius = car.GetRadius();
        cQ3DVector3 found;
        // The radius spans a car from front to rear here. With radii of 4 and the engine's rear at
        // 100 on straight track, the front lands at 96, the rear at 92 and the centre at 94; the
        // next front is at 88.
        if (walk.Search(reference, 0.5f * (leader->GetRadius() + radius), found))
            lastFound = found;
        const cQ3DVector3 front = lastFound;
        car.SetPathPos(front);
        cQ3DVector3 heading;
        car.GetOrientation(&heading.x);
        cQ3DVector3 rear = front - heading * radius;
        if (walk.Search(front, radius, found))
            rear = lastFound = found;
        car.SetRearPoint(rear);
        reference = lastFound;
        // Read before SetPath replaces it. Only the last car of a full train clears a cell, so the
        // cell stays marked until the tail has left it.
        cIVQMNetworkOccupant* oldPiece = car.GetNetworkOccupant();
        if (index + 1 == mCars.size() && mCars.size() == GetDesiredNumCars() && oldPiece &&
            oldPiece != walk.Piece())
            MarkTrainInCell(oldPiece, false);
        car.SetPath(walk.Piece(), walk.Key(), walk.PathPoints(), true);
        cQ3DVector3 along = front - rear;
        if (along.GetLength() < kCarTinyHeading)
        {
            // Front and rear coincide, so the car keeps its previous heading, or takes the
            // engine's if it has none.
            const cQ3DVector3& previous = car.GetPrevOrient();
            along =
                IsUninitVector(previous) || previous.GetLength() < kCarTinyHeading ? mOrientation : previous;
        }
        const cQ3DVector3 position = front - along * 0.5f;
        cQ3DVector3 unit = along;
        if (unit.GetLength() > 0.0f)
            unit.Normalize();
        car.MoveTo(&position.x, &unit.x);
        car.SetPrevOrient(unit);
        car.SetLeader(leader);
        leader = &car;
    }
}
