/*
 * Moves AI boats along a plan of city cells held in mLookahead. When the plan is short,
 * Engine_AIBoatMotion has Engine_AIPickLocation add cells at its back, from a neighbour route, a
 * station route or by wandering over open water. It then aims at the midpoints between the first
 * three cell centres, and SteerAlongLookahead turns or runs the boat, with mbTurning carrying the
 * phase from one tick to the next. The front point is dropped once the boat is near the first
 * midpoint and faces the second, so a plan of fewer than three points moves nothing.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

using namespace nBoatGeometry;

namespace
{
constexpr int kDirectionCount = 8;
// Cell steps (dx, dz) of the directions 0 to 7.
constexpr int kDirSteps[kDirectionCount][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                               {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
// Candidates around a direction: straight on, then either side by turns,
// reverse last.
constexpr int kNewDirOffsets[kDirectionCount] = {0, 1, -1, 2, -2, 3, -3, 4};
constexpr int kPickAttempts = 14;
// A backtrack drops this many points from a long plan, or this few from a
// shorter one, or empties a short one.
constexpr size_t kLongBacktrack = 5;
constexpr size_t kShortBacktrack = 3;
// Headings closer than this (degrees) count as aligned.
constexpr float kCloseEnoughDegrees = 2.0f;
// Within this of a target midpoint the boat turns for the next one.
constexpr float kTurnDistance = 7.0f;
// A boat put right onto a target point has lost its way.
constexpr float kLostDistance = 0.1f;
// Degrees an AI boat turns, and metres it runs, per millisecond.
constexpr float kAITurnDegreesPerMs = 0.1f;
constexpr float kAIRunMetresPerMs = 0.0025f;

int Wrapped(int dir)
{
    // In C++ the remainder of a negative number is not positive, so a full turn is added before
    // the second remainder: -1 gives 7 and 8 gives 0.
    return ((dir % kDirectionCount) + kDirectionCount) % kDirectionCount;
}

uint8 DirBit(int dir)
{
    // Expects dir from 0 to 7, as a higher bit would not fit the uint8 mask.
    return uint8(1u << dir);
}

bool CellInCity(const cIVQMCity& city, int x, int z)
{
    return x >= 0 && z >= 0 && x < city.CellCountX() && z < city.CellCountZ();
}

// Open water for a boat of the given size; nothing outside the city is.
bool CellNavigable(int x, int z, int radius)
{
    const cIVQMCity* city = WL::City();
    return city && CellInCity(*city, x, z) && WL::spSurfaceWater &&
           WL::spSurfaceWater->IsNavigable(x, z, radius, nullptr);
}

cQ3DVector3 CellCentre(const cIVQMCity& city, const cVQMWatercraft::TravelPoint& point)
{
    cQ3DVector3 centre;
    city.CellCenterToPosition(point.x, point.z, centre.x, centre.z);
    return centre;
}

// Moves value towards target by at most step, then into [low, high].
float Approach(float value, float target, float step, float low, float high)
{
    // With value 1, target 5 and step 0.5 the result is 1.5, if the range allows it. std::clamp
    // requires that step is not negative and that low is not above high.
    return std::clamp(value + std::clamp(target - value, -step, step), low, high);
}
} // namespace

// Folds the heading onto the east or west half and measures its angle from the x axis, 0 to 90
// degrees. Below 22.5 the boat goes along x, below 67.5 diagonally, otherwise along z. A heading
// of (0.8, 0, 0.6) lies about 37 degrees off the axis, which gives direction 4, the step (1, 1).
int cVQMWatercraft::Assist_PickInitialDir()
{
    const cQ3DVector3 n = Normalized(mHeading);
    if (n.x == 0.0f)
        return n.z > 0.0f ? 5 : 1;
    const bool east = n.x > 0.0f;
    const float degrees = std::acos(std::clamp(east ? n.x : -n.x, -1.0f, 1.0f)) / kDegreesToRadians;
    if (n.z == 0.0f || degrees < 22.5f)
        return east ? 3 : 7;
    if (n.z > 0.0f)
        return degrees < 67.5f ? (east ? 4 : 6) : 5;
    return degrees < 67.5f ? (east ? 2 : 0) : 1;
}

void cVQMWatercraft::Assist_PickNewDir(int j, int dir, int& out)
{
    // Both j and the result wrap: from direction 7, candidate 1 has offset 1 and gives 0, while
    // candidate 2 has offset -1 and gives 6.
    out = Wrapped(dir + kNewDirOffsets[Wrapped(j)]);
}

void cVQMWatercraft::Assist_DirIntoCell(int dir, int& x, int& z)
{
    // A direction outside the table leaves the cell unchanged.
    if (dir < 0 || dir >= kDirectionCount)
        return;
    x += kDirSteps[dir][0];
    z += kDirSteps[dir][1];
}

int cVQMWatercraft::Assist_DirLookup(int k)
{
    // The size is cast to int before the subtraction, so a plan of fewer than two points gives a
    // negative limit instead of a huge unsigned one. The 0 returned here is also a real direction,
    // so callers cannot tell the two apart.
    if (k < 0 || k >= int(mLookahead.size()) - 2)
        return 0;
    const TravelPoint& from = mLookahead[size_t(k)];
    const TravelPoint& to = mLookahead[size_t(k) + 1];
    for (int dir = 0; dir < kDirectionCount; ++dir)
        if (to.x - from.x == kDirSteps[dir][0] && to.z - from.z == kDirSteps[dir][1])
            return dir;
    return 0;
}

bool cVQMWatercraft::Helper_OrientationCloseEnough(cQ3DVector3 v)
{
    v.Normalize();
    // Normalizes the member itself, so the call changes the boat's stored orientation; v is a copy
    // and the caller's vector stays as it was.
    mOrientation.Normalize();
    // A vector of no length gives no number, which is never close.
    return std::acos(std::clamp(Dot(v, mOrientation), -1.0f, 1.0f)) / kDegreesToRadians < kCloseEnoughDegrees;
}

bool cVQMWatercraft::InvalidateLookaheadCell(int i)
{
    if (i < 0 || size_t(i) >= mLookahead.size())
        return false;
    // The direction comes from the step to the next point, so it must be looked up before the
    // resize cuts that point off. Point i itself stays as the new end of the plan.
    mLookahead[size_t(i)].blockedDirs |= DirBit(Assist_DirLookup(i));
    mLookahead.resize(size_t(i) + 1);
    return true;
}

bool cVQMWatercraft::NextRouteCell(cVQMCompressedRouteReader& reader, TravelPoint& point)
{
    cVQMCompressedRouteReader::UncompressedData cell;
    const cIVQMCity* city = WL::City();
    if (!reader.GetNext(cell))
        return false;
    // A cell off the map ends the route for good: damaged route bytes never
    // send a boat out of the city.
    if (!city || !CellInCity(*city, cell.x, cell.z))
    {
        reader.SetData(nullptr);
        return false;
    }
    // Route points carry direction -1, since the route and not a heading chose them;
    // BacktrackLookahead tests for this before it makes a bit of the direction.
    point = {cell.x, cell.z, 0, -1};
    return true;
}

bool cVQMWatercraft::FillFromNeighborRoute()
{
    TravelPoint point;
    if (!NextRouteCell(mNeighborRouteReader, point))
    {
        // The boat has reached the city's edge and leaves.
        PushPlainState(kStateRemoveFading);
        return false;
    }
    mLookahead.push_back(point);
    return true;
}

bool cVQMWatercraft::FillFromStationRoute()
{
    if (!mCurrentStation.routeStarted)
    {
        // On the first fill the reader is moved past the routeIndex cells already used, so the
        // boat resumes where it was. With routeIndex 3, three cells are skipped, the fourth joins
        // the plan and the index becomes 4.
        mCurrentStation.routeStarted = 1;
        TravelPoint skipped;
        for (int32 i = 0; i < mCurrentStation.routeIndex && NextRouteCell(mRouteReader, skipped); ++i)
        {
        }
    }
    TravelPoint point;
    if (!NextRouteCell(mRouteReader, point))
        return false;
    mLookahead.push_back(point);
    ++mCurrentStation.routeIndex;
    return true;
}

void cVQMWatercraft::BacktrackLookahead(WanderCursor& cursor)
{
    const size_t count = mLookahead.size();
    // Ten points lose five, five points lose three and keep two, and three points are all dropped.
    const size_t drop = count > kLongBacktrack    ? kLongBacktrack
                        : count > kShortBacktrack ? kShortBacktrack
                                                  : count;
    mLookahead.resize(count - drop);
    cursor.backtrackAllowed = false;
    if (mLookahead.empty())
        return;
    TravelPoint& last = mLookahead.back();
    // The point's dir is the one that led into it, so this bars going straight on from there and
    // makes the next try bend away.
    if (last.dir >= 0 && last.dir < kDirectionCount)
        last.blockedDirs |= DirBit(last.dir);
    cursor.x = last.x;
    cursor.z = last.z;
}

bool cVQMWatercraft::FillByWandering(WanderCursor& cursor)
{
    const int size = BoatSize();
    cVQMWatercraftManager* manager = WatercraftManager();
    for (int j = 0; j < kDirectionCount; ++j)
    {
        int dir = 0;
        Assist_PickNewDir(j, cursor.dir, dir);
        // Turning straight back is ruled out: from direction 3 the last candidate is 7, and 7 plus
        // 4 wraps to 3 again. Directions blocked at the plan's last point are passed over too.
        if (Wrapped(dir + kDirectionCount / 2) == cursor.dir ||
            (!mLookahead.empty() && (mLookahead.back().blockedDirs & DirBit(dir))))
            continue;
        int x = cursor.x;
        int z = cursor.z;
        Assist_DirIntoCell(dir, x, z);
        if (CellNavigable(x, z, size) && !(manager && manager->CollisionDetection(this, {}, float(size))))
        {
            mLookahead.push_back({x, z, 0, dir});
            cursor = {x, z, dir, cursor.backtrackAllowed};
            return true;
        }
        // While backtracking is allowed, the first candidate that fails cuts the plan back at
        // once. Only after that, with the flag cleared, are the remaining directions tried in
        // turn.
        if (cursor.backtrackAllowed)
        {
            BacktrackLookahead(cursor);
            return true;
        }
    }
    // Every candidate was skipped, or all failed after a backtrack.
    return !cursor.backtrackAllowed;
}

bool cVQMWatercraft::Engine_AIPickLocation()
{
    const cIVQMCity* city = WL::City();
    if (!city)
        return true;
    // A pass that had to backtrack spends steps without adding points and may leave the plan
    // short, so another pass goes on from the new end. The limit keeps a boat in a dead end from
    // looping for ever.
    for (int attempt = 1; attempt <= kPickAttempts; ++attempt)
    {
        WanderCursor cursor;
        if (mLookahead.empty())
        {
            city->PositionToCell(cVQMAutomaton::mPosition.x, cVQMAutomaton::mPosition.z, cursor.x, cursor.z);
            cursor.dir = Assist_PickInitialDir();
        }
        else
            cursor = {mLookahead.back().x, mLookahead.back().z, mLookahead.back().dir, true};
        // Also ends a later pass once the plan is full, and keeps the subtraction below from
        // wrapping under zero.
        if (!CellInCity(*city, cursor.x, cursor.z) || mLookahead.size() >= kMaxLookahead)
            return true;
        for (size_t steps = kMaxLookahead - mLookahead.size(); steps > 0; --steps)
        {
            if (mbFollowsNeighborRoute)
            {
                if (!FillFromNeighborRoute())
                    return true;
            }
            else if (mCurrentStation.valid)
            {
                // The plan runs dry at the route's end.
                if (!FillFromStationRoute())
                    return !mLookahead.empty();
            }
            else if (!FillByWandering(cursor))
                return false;
        }
        if (cursor.backtrackAllowed)
            return true;
    }
    return true;
}

void cVQMWatercraft::MoveBoat(const cQ3DVector3& position, const cQ3DVector3& forward)
{
    // The pose is copied before MoveTo changes it and stored afterwards, so the previous fields
    // hold the pose before this step.
    const cQ3DVector3 previousPosition = mPosition;
    const cQ3DVector3 previousHeading = mHeading;
    MoveTo(&position.x, &forward.x);
    mPreviousPosition = previousPosition;
    mPreviousHeading = previousHeading;
}

void cVQMWatercraft::Engine_AIBoatMotion(float dt)
{
    // A step of no time would divide by zero below.
    if (!(dt > 0.0f))
        return;
    if (mLookahead.size() < kMaxLookahead)
    {
        const bool planned = Engine_AIPickLocation();
        // Speed and turn restart from zero on each tick that plans, even when planning succeeds.
        // If it fails, the boat keeps its place for this tick.
        mSpeed = mTurn = 0.0f;
        if (!planned)
            return;
    }
    const cIVQMCity* city = WL::City();
    if (!city || mLookahead.size() < 3)
        return;
    const cQ3DVector3 p0 = CellCentre(*city, mLookahead[0]);
    const cQ3DVector3 p1 = CellCentre(*city, mLookahead[1]);
    const cQ3DVector3 p2 = CellCentre(*city, mLookahead[2]);
    const cQ3DVector3 position = cVQMAutomaton::mPosition;
    // Aiming at midpoints cuts the corners: centres (8, 8), (24, 8) and (24, 24) give the targets
    // (16, 8) and (24, 16). Taking the boat's own height keeps the alignment test level.
    const cQ3DVector3 m1{(p0.x + p1.x) / 2.0f, position.y, (p0.z + p1.z) / 2.0f};
    const cQ3DVector3 m2{(p1.x + p2.x) / 2.0f, position.y, (p1.z + p2.z) / 2.0f};
    const float toFirst = HorizontalDistance(position, m1);
    const float toSecond = HorizontalDistance(position, m2);
    if (toFirst < kLostDistance || toSecond < kLostDistance)
    {
        mLookahead.clear();
        PushPlainState(kStateRemoveNow);
        return;
    }
    float speedTarget = 0.0f;
    float turnTarget = 0.0f;
    // The boat is not moved on this tick. Both targets stay 0, so speed and turn only ease towards
    // rest while the plan advances by one point.
    if (toFirst < kTurnDistance && Helper_OrientationCloseEnough(m2 - position))
    {
        mbTurning = false;
        mLookahead.erase(mLookahead.begin());
    }
    else
        SteerAlongLookahead(dt, m1, m2, toFirst, speedTarget, turnTarget);
    mSpeed = Approach(mSpeed, speedTarget, mAIMaxSpeedChangePerMillisecond * dt, mMinSpeed, mMaxSpeed);
    mTurn = Approach(mTurn, turnTarget, mAIMaxTurnChangePerMillisecond * dt, mMinTurn, mMaxTurn);
}

void cVQMWatercraft::SteerAlongLookahead(float dt, const cQ3DVector3& first, const cQ3DVector3& second,
                                         float toFirst, float& speedTarget, float& turnTarget)
{
    cQ3DVector3 forward = mOrientation;
    // Cleared before normalizing, since one NaN component would spread to the whole vector.
    if (std::isnan(forward.y))
        forward.y = 0.0f;
    forward.Normalize();
    cQ3DVector3 position = cVQMAutomaton::mPosition;
    // For a dt of 16 this allows 1.6 degrees of turn, and the straight run below 0.04 metres.
    const float maxTurn = kAITurnDegreesPerMs * dt;
    if (!mbTurning && !Helper_OrientationCloseEnough(first - position))
        turnTarget = mMaxTurn * TurnTowards(forward, HorizontalDirection(position, first), maxTurn) / maxTurn;
    else if (toFirst < kTurnDistance)
    {
        // Stays set until the front point is dropped. Without it the first branch would swing the
        // boat back towards the first midpoint while it turns for the second.
        mbTurning = true;
        turnTarget =
            mMaxTurn * TurnTowards(forward, HorizontalDirection(position, second), maxTurn) / maxTurn;
    }
    else
    {
        // The straight run between the targets.
        const cQ3DVector3 target{first.x, SeaLevel(), first.z};
        const cQ3DVector3 offset = target - position;
        const float distance = offset.GetLength();
        // The run never overshoots the target. A dt of 4000 allows 10 metres, so with 8 left the
        // boat runs 8 and speedTarget is 0.8 of mMaxSpeed. As the target lies at sea level, the
        // run also corrects the boat's height.
        const float run = std::min(kAIRunMetresPerMs * dt, distance);
        if (distance > 0.0f)
            position = position + offset * (run / distance);
        speedTarget = mMaxSpeed * run / (kAIRunMetresPerMs * dt);
    }
    MoveBoat(position, Normalized(forward));
}
