/*
 * Moves a train that runs by itself along its rail paths and keeps the record of where it has
 * been. A path tick limits the step by the distance to what is ahead, advances the front point,
 * finds the rear point one radius behind it with the help of the path history, and sets the body
 * between the two. Starting a trip and snapping to a path prepare the same front, rear and index.
 * SetPath saves the history that the rear search and the cars' layout depend on. Cells are marked
 * as the lookahead grows.
 */
#include "VQMAutomata/Trains/cVQMTrain.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kEngineTinyHeading = 0.00001f;
constexpr float kEngineLeaderSafeDistance = 16.0f;
constexpr float kEngineLeaderSpeedSeconds = 0.5f;
constexpr uint32 kAnyEdge = 0xFF;

// Rail path types by the engine's kind.
constexpr uint32 kRailPathType = 3;
constexpr uint32 kSubwayPathType = 4;
constexpr uint32 kElevatedPathType = 6;
constexpr uint32 kMonorailPathType = 7;

bool HasNaN(const cQ3DVector3& v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

// The fallback is returned as it is, without being brought to unit length.
cQ3DVector3 UnitOr(const cQ3DVector3& v, const cQ3DVector3& fallback)
{
    const float length = v.GetLength();
    return length > kEngineTinyHeading ? v * (1.0f / length) : fallback;
}
} // namespace

void cVQMTrain::MarkTrainInCell(cIVQMNetworkOccupant* piece, bool mark)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!map || !piece)
        return;
    uint32 x = 0;
    uint32 z = 0;
    piece->GetOccupiedCell(x, z);
    if (mark)
        map->MarkTrainInCell(this, int(x), int(z));
    else
        map->UnmarkTrainInCell(this, int(x), int(z));
}

// The result is not normalised, as FaceAlong needs its length. If front and rear coincide, the
// previous orientation stands in; false means that neither gives a direction, and the tick
// functions then leave the train where it is.
bool cVQMTrain::HeadingFromRear(const cQ3DVector3& front, cQ3DVector3& heading) const
{
    heading = front - mRearPoint;
    if (heading.GetLength() >= kEngineTinyHeading)
        return true;
    heading = mPrevOrientation;
    return !IsUninitVector(heading) && heading.GetLength() >= kEngineTinyHeading;
}

void cVQMTrain::FaceAlong(const cQ3DVector3& front, const cQ3DVector3& heading)
{
    const cQ3DVector3 unit = UnitOr(heading, mOrientation);
    // The centre lies half the heading behind the front: a front at x 100 and a heading of 8 along
    // x give 96.
    mDestination = front - heading * 0.5f;
    MoveTo(&mDestination.x, &unit.x);
    mPrevOrientation = unit;
    mPathPosition = front;
    SetAutomataFlag(kFlagStopped, false);
}

bool cVQMTrain::DoPathTick(float dt)
{
    mfActualSpeed = GetCurrentSpeed();
    // A special route with no stops left counts as reached only once the train stands still.
    if (CheckAutomataFlag(kFlagSpecialRoute) && mRoute.empty() && CheckAutomataFlag(kFlagStopped))
    {
        HandleReachedRouteDestination();
        return true;
    }
    const float step = GetCurrentSpeed() * GetSpeedModifier() * dt;
    // Comes before the safe distance is read, so that the distance reflects this frame's collision
    // data.
    UpdateCollision();
    const float safe = GetSafeDistance();
    if (safe < kEngineLeaderSafeDistance && mpLeader)
        SetSpeed(mpLeader->GetCurrentSpeed(), kEngineLeaderSpeedSeconds);
    // A step of 3 with only 1 free becomes 1. The result can be negative when something already
    // overlaps the train.
    const float move = std::min(step, safe);
    if (move <= 0.0f)
    {
        SetAutomataFlag(kFlagStopped, true);
        mfActualSpeed = 0.0f;
        // An overlap deeper than the radius removes the train, such as -7 with a radius of 6.
        // Special routes are exempt and simply wait.
        if (move < -mfRadius && !CheckAutomataFlag(kFlagSpecialRoute))
        {
            Remove(false);
            return false;
        }
        return true;
    }
    if (mPathPosition.x < 0.0f || mPathPosition.y < 0.0f || mPathPosition.z < 0.0f)
        mPathPosition = mPosition;
    cQ3DVector3 front;
    // When the path ends, the train is not moved in this tick. StartTrip picks up the distance
    // left over in mfPathParameter.
    if (!InterpolateAlongPath(move, mPathPosition, front, &mPathPosIndex, mpPathPoints, &mfPathParameter))
    {
        SetAutomataFlag(kFlagReachedDestination, true);
        SendCallbackMessage(kEventReachedDestination, 0);
        return true;
    }
    const cQ3DVector3 previousFront = mPathPosition;
    FindBackPosition(front, mRearPoint, mfRadius, mPathHistory);
    cQ3DVector3 heading;
    if (!HeadingFromRear(previousFront, heading))
        return true;
    FaceAlong(front, heading);
    return true;
}

void cVQMTrain::CheckRailAccident(cIVQMNetworkOccupant* piece)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!piece || !traffic)
        return;
    uint32 x = 0;
    uint32 z = 0;
    piece->GetOccupiedCell(x, z);
    if (!traffic->CheckRailAccident(int(x), int(z)))
        return;
    if (cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager())
        manager->CreateAccident(AsOccupant(), kRailAccidentRadius, kRailAccidentMs);
    if (cIHBMessageServer2* server = WL::spMS2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgRailAccident);
        message->SetData1(x);
        message->SetData2(z);
        server->MessagePost(message, false);
    }
}

bool cVQMTrain::StartTrip(cIVQMNetworkOccupant* piece, uint32 key, bool carryOver)
{
    // Asked before the trip starts, so an accident can happen on the piece even if the trip then
    // fails.
    CheckRailAccident(piece);
    const bool started = cVQMTrafficAutomaton::StartTrip(piece, key, carryOver);
    if (!started || !mpPathPoints || mpPathPoints->empty() || CheckAutomataFlag(kFlagIgnorePaths))
        return started;
    const Points& points = *mpPathPoints;
    if (!carryOver)
    {
        // A fresh trip begins at the far end of the path, on its last segment, which leaves the
        // rails behind for the rear search.
        mPathPosition = points.back();
        mPathPosIndex = int32(points.size()) - 2;
    }
    else if (mfPathParameter > 0.0f)
    {
        // The distance left from the old path is carried on, but no further than is free: 1.5 left
        // with 1 free moves 1. The parameter is cleared first because the interpolation writes it
        // anew.
        const float carried = std::min(mfPathParameter, GetSafeDistance());
        mfPathParameter = 0.0f;
        mPathPosIndex = 0;
        cQ3DVector3 front = points.front();
        InterpolateAlongPath(carried, points.front(), front, &mPathPosIndex, mpPathPoints, &mfPathParameter);
        mPathPosition = front;
    }
    else if (mpPathInfo)
    {
        mPathPosition = mPosition;
        mPathPosIndex = mpPathInfo->SnapPointToPath(mPathPosition, mpPathPoints);
    }
    FindBackPosition(mPathPosition, mRearPoint, mfRadius, mPathHistory);
    cQ3DVector3 heading = mPathPosition - mRearPoint;
    // If the rear search gave no valid point, the path's overall direction is used, scaled to the
    // radius because FaceAlong sets the centre by the heading's length.
    if (HasNaN(mRearPoint))
    {
        mPathPosition = points.back();
        heading = UnitOr(points.back() - points.front(), mOrientation) * mfRadius;
    }
    FaceAlong(mPathPosition, heading);
    return started;
}

void cVQMTrain::SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, bool keepPosition)
{
    // Must run before the base call, which replaces the path that is to be remembered.
    SavePathHistory(mPathHistory, PathHistoryLimit());
    cVQMTrainCar::SetPath(piece, key, points, keepPosition);
}

bool cVQMTrain::SnapToPath()
{
    int cellX = 0;
    int cellZ = 0;
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!map || !CellOfPosition(mPosition, cellX, cellZ))
        return false;
    cIVQMNetworkOccupant* piece = map->FindNetworkOccupant(cellX, cellZ);
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (!paths)
        return false;
    uint32 type = kRailPathType;
    // Being underground decides first; the group matters only for a train on the surface or above
    // it.
    if (mbUnderground)
        type = kSubwayPathType;
    else if (mAutomataGroup == 0x422D || mAutomataGroup == 0x422C)
        type = kElevatedPathType;
    else if (mAutomataGroup == 0x422F || mAutomataGroup == 0x422E)
        type = kMonorailPathType;
    uint32 key = 0;
    const Points* points = paths->GetBestPath(type, kAnyEdge, kAnyEdge, mPosition, &key, nullptr);
    if (!points || points->empty())
        return false;
    SetPath(piece, key, points, true);
    // Cleared after SetPath, which has just stored the old path. Otherwise the rear search and the
    // cars could run back over rails from before the snap.
    mPathHistory.clear();
    mPathPosIndex = int32(points->size()) - 1;
    mPathPosition = points->back();
    mOrientation = points->back() - points->front();
    const cQ3DVector3 lastStep = points->size() > 1
                                     ? UnitOr(points->back() - (*points)[points->size() - 2], mOrientation)
                                     : mOrientation;
    // Sets a rear straight behind the last segment as the starting value for the search along the
    // path.
    cQ3DVector3 rear = mPathPosition - lastStep * mfRadius;
    FindBackPosition(mPathPosition, rear, mfRadius, mPathHistory);
    mRearPoint = rear;
    const cQ3DVector3 heading = mPathPosition - mRearPoint;
    mDestination = mPathPosition - heading * 0.5f;
    const cQ3DVector3 unit = UnitOr(heading, lastStep);
    MoveTo(&mDestination.x, &unit.x);
    return true;
}

bool cVQMTrain::ChooseNewDestination()
{
    // Read before the base call, which may fill the lookahead.
    const bool hadLookahead = !mLookahead.empty();
    const bool chosen = cVQMTrainCar::ChooseNewDestination();
    if (mDesiredCars == 0 || mLookahead.empty())
        return chosen;
    if (hadLookahead)
    {
        // The earlier nodes were marked when they were added, so only the newest needs it. With no
        // lookahead before, the whole list and the history are marked below, covering the cells
        // under the train as well.
        MarkTrainInCell(mLookahead.back().piece.operator->(), true);
        return chosen;
    }
    for (const tLookaheadNode& node : mLookahead)
        MarkTrainInCell(node.piece.operator->(), true);
    for (const tPathNode& node : mPathHistory)
        MarkTrainInCell(node, true);
    return chosen;
}
