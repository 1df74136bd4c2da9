/*
 * Builds and keeps the chain of trailers behind a tractor. SetAutomataGroup only queues group ids;
 * DoAnimationTick later creates the cars through AddCarAtEnd, at most one per tick, and then
 * places the chain by path or off road. New cars appear at one remembered spawn point, once the
 * last car has moved clear of it. SetPath stores the path history that the placing on the road
 * walks back over.
 */
#include "VQMAutomata/Vehicles/cVQMTrailerVehicle.h"

#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include <algorithm>
#include <limits>

cVQMTrailerVehicle::~cVQMTrailerVehicle() = default;

bool cVQMTrailerVehicle::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMVehicle::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMTrailerVehicle::Init()
{
    SetAutomataFlag(kFlagTowing, true);
    return cVQMVehicle::Init();
}

bool cVQMTrailerVehicle::Shutdown()
{
    const bool done = cVQMVehicle::Shutdown();
    // The base shuts down first, and its result is what the caller gets; the spawn piece and the
    // trailers are let go whatever it was.
    mpSpawnPiece = nullptr;
    for (cJXAutoRefCount<cVQMVehicle>& trailer : mTrailers)
        trailer->Remove(false);
    mTrailers.clear();
    return done;
}

void cVQMTrailerVehicle::GetCollidePosition(cQ3DVector3& position)
{
    if (mTrailers.empty())
        cVQMVehicle::GetCollidePosition(position);
    else
        mTrailers.back()->GetCollidePosition(position);
}

bool cVQMTrailerVehicle::ShouldCollide(cVQMAutomaton* other)
{
    for (const cJXAutoRefCount<cVQMVehicle>& trailer : mTrailers)
        if (static_cast<cVQMAutomaton*>(trailer.operator->()) == other)
            return false;
    return cVQMVehicle::ShouldCollide(other);
}

void cVQMTrailerVehicle::SetAutomataGroup(cVQMOccupantGroupTemplate* group)
{
    cVQMVehicle::SetAutomataGroup(group);
    if (!group)
        return;
    for (uint32 trailerGroup : group->mTrailerGroupIDs)
        AddTrailer(trailerGroup);
}

void cVQMTrailerVehicle::SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points,
                                 bool keepPosition)
{
    // Must come before the base call, while the path being left is still the current one.
    SavePathHistory(mPathHistory, PathHistoryLimit());
    cVQMVehicle::SetPath(piece, key, points, keepPosition);
}

uint16 cVQMTrailerVehicle::PathHistoryLimit() const
{
    // Two trailer groups give a limit of 3. Without the cap, 65535 groups would give 65536, which
    // wraps to 0 in a uint16.
    return uint16(std::min<size_t>(mTrailerGroups.size() + 1, std::numeric_limits<uint16>::max()));
}

bool cVQMTrailerVehicle::DoAnimationTick(uint32 tickCount, float dt)
{
    const bool result = cVQMVehicle::DoAnimationTick(tickCount, dt);
    // The spawn point starts at -1 on each axis, so a negative x or z means that none was captured
    // yet.
    if (mSpawnPoint.x < 0.0f || mSpawnPoint.z < 0.0f)
        CaptureSpawnPoint();
    if (mTrailers.size() < mTrailerGroups.size())
        AddCarAtEnd();
    if (CheckAutomataFlag(kFlagIgnorePaths))
        TickFollowingCarsOffRoad(dt);
    else
        TickFollowingCars(dt);
    return result;
}

void cVQMTrailerVehicle::CaptureSpawnPoint()
{
    cVQMVehicle& last = mTrailers.empty() ? *this : *mTrailers.back();
    last.GetPosition(&mSpawnPoint.x);
    mpSpawnPiece = last.GetNetworkOccupant();
    mSpawnPathKey = last.GetPathKey();
}

bool cVQMTrailerVehicle::AddCarAtEnd()
{
    cVQMVehicle& last = mTrailers.empty() ? *this : *mTrailers.back();
    const cQ3DVector3 lastAt = last.GetPathPos();
    // A car with radius 5 must be at least 10 from the spawn point before the next one appears
    // there, or the two would overlap.
    if (lastAt.x < 0.0f || lastAt.y < 0.0f || lastAt.z < 0.0f ||
        (lastAt - mSpawnPoint).GetLength() < 2.0f * last.GetRadius())
        return false;
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (!manager || mTrailers.size() >= mTrailerGroups.size())
        return false;
    cIVQMAutomaton* made =
        manager->CreateAutomaton(mTrailerGroups[mTrailers.size()], mSpawnPoint, mAutomataFlags,
                                 cHBPersistResourceKey{}, nullptr, mPriority, nullptr);
    cVQMVehicle* trailer = nullptr;
    if (!made || !made->QueryInterface(cVQMVehicle::kCLSID, reinterpret_cast<void**>(&trailer)) || !trailer)
        return false;
    // The holder takes its own reference before the one from QueryInterface is released, so the
    // count can't reach zero in between.
    cJXAutoRefCount<cVQMVehicle> held(trailer);
    trailer->Release();
    trailer->SetAutomataFlag(kFlagSelfControlling, false);
    trailer->SetLeader(&last);
    cQ3DVector3 heading;
    last.GetOrientation(&heading.x);
    trailer->MoveTo(&mSpawnPoint.x, &heading.x);
    trailer->SetPath(mpSpawnPiece, mSpawnPathKey, nullptr, true);
    mTrailers.push_back(held);
    return true;
}
