/*
 * Takes a ferry through its stops: choosing the next station, asking for a berth, sliding into it
 * and backing away from a prop. mCurrentStation is the station whose route is being sailed, and
 * DestinationStation derives the other end from it, so Ferry_SwitchActiveStation turns the trip
 * round by making the destination current. The manager grants berths and waiting places, and the
 * boat's top state records which of them it has. The two tick methods return true while their
 * manoeuvre goes on.
 */
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

using namespace nBoatGeometry;

namespace
{
// Cells at a terminal's end of a route lie in the terminal's own water.
constexpr int32 kTerminalCellsSkipped = 2;
// Station positions this close on every axis are the same station.
constexpr float kSameStationTolerance = 0.0001f;
// Docking ends within this distance (m) and angle (degrees) of the berth.
constexpr float kDockedDistance = 1.0f;
constexpr float kDockedDegrees = 1.0f;
// An undocking boat needs this many cells of open water around it.
constexpr int kUndockingWaterRadius = 2;
// It backs off to this many radii from its prop, to within a metre.
constexpr float kUndockingRadii = 2.0f;
constexpr float kUndockedDistance = 1.0f;

cQ3DVector3 LotCentre(cIVQMLot& lot)
{
    cQ3DVector3 centre;
    // GetCenter gets only the address of x, so this relies on y and z following it in memory.
    lot.GetCenter(&centre.x);
    return centre;
}

bool SameStationPosition(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::fabs(a.x - b.x) <= kSameStationTolerance && std::fabs(a.y - b.y) <= kSameStationTolerance &&
           std::fabs(a.z - b.z) <= kSameStationTolerance;
}

// Moves from towards to by at most step metres.
cQ3DVector3 MovedTowards(const cQ3DVector3& from, const cQ3DVector3& to, float step)
{
    const cQ3DVector3 offset = to - from;
    const float distance = offset.GetLength();
    // Guards the division below. With 5 metres to go, a step of 2 covers 0.4 of the offset, while
    // a step of 8 is cut to the full offset and cannot overshoot.
    if (distance == 0.0f)
        return from;
    return from + offset * (std::min(distance, step) / distance);
}
} // namespace

void cVQMWatercraft::Ferry_InitializeCurrentRoute(const FerryStationInformation& station)
{
    mCurrentStation = station;
    mCurrentStation.holdsBerth = 1;
    if (mCurrentStation.routeIndex == 0)
        mCurrentStation.routeIndex = kTerminalCellsSkipped;
    mCurrentStation.routeStarted = 0;
    // The reader is given the route inside mCurrentStation, not the one in the argument, so the
    // station has to be copied first. Lookahead gathered for the earlier route is then dropped.
    mRouteReader.SetData(&mCurrentStation.route);
    mLookahead.clear();
}

const cVQMWatercraft::FerryStationInformation& cVQMWatercraft::DestinationStation() const
{
    // Stations are told apart by position alone. A current station that matches neither end also
    // leads to the first one.
    return SameStationPosition(mCurrentStation.position, mFirstStation.position) ? mSecondStation
                                                                                 : mFirstStation;
}

cVQMWatercraft::FerryStationInformation cVQMWatercraft::Ferry_OtherStationInformation() const
{
    return DestinationStation();
}

void cVQMWatercraft::Ferry_SwitchActiveStation()
{
    if (mFirstStation.valid && mSecondStation.valid)
        Ferry_InitializeCurrentRoute(DestinationStation());
    else
        Remove(true);
}

void cVQMWatercraft::Ferry_DockRequests()
{
    cIVQMLot* lot = DestinationStation().lot;
    cVQMWatercraftManager* manager = WatercraftManager();
    // The open-water end of a route to a neighbour has no berth.
    if (!lot || !manager)
        return;
    if ((cVQMAutomaton::mPosition - LotCentre(*lot)).GetLength() >= mFerryQueueDistance)
        return;
    const bool berthFree = manager->RequestPermissionToDock(lot, this);
    if (TopStateIs(kStateWaiting))
    {
        if (berthFree)
        {
            // Waiting is popped first, so that docking replaces it and does not lie on top of it.
            PopState();
            PushPlainState(kStateDocking);
        }
        return;
    }
    // Without a berth the ferry asks for a waiting place, and without that it fades out.
    if (berthFree)
        PushPlainState(kStateDocking);
    else if (manager->RequestPermissionToWait(lot, this))
        PushPlainState(kStateWaiting);
    else
        PushPlainState(kStateRemoveFading);
}

void cVQMWatercraft::Ferry_ClearDockRequests()
{
    // The berth to give up belongs to the station being left, so this reads mCurrentStation and
    // not the destination. It is held until the boat is beyond mFerryQueueDistance.
    cIVQMLot* lot = mCurrentStation.lot;
    if (lot && mCurrentStation.holdsBerth &&
        (cVQMAutomaton::mPosition - LotCentre(*lot)).GetLength() > mFerryQueueDistance)
        EndDocking();
}

bool cVQMWatercraft::DoDockingTick(float dt)
{
    // A step of no time changes nothing, and the ferry docks on.
    if (!(dt > 0.0f))
        return true;
    const FerryStationInformation& berth = DestinationStation();
    if (OnLand())
        PushPlainState(kStateRemoveNow);
    cQ3DVector3 forward = Normalized({mOrientation.x, 0.0f, mOrientation.z});
    // Measured before the boat moves, so a ferry that reaches the berth in this tick is found
    // docked in a later one.
    const float distance = (cVQMAutomaton::mPosition - berth.position).GetLength();
    if (distance > mFerryDockDistance)
    {
        // With a limit of 100, a 250 ms frame sails only 100 ms. The slide into the berth below
        // uses the full dt.
        const float step = std::clamp(dt, 0.0f, mMaxMillisecondDelta);
        Engine_AIBoatMotion(step);
        Movement_PositionNew(step);
        Engine_DetectCollision();
        return true;
    }
    const cQ3DVector3 heading = Normalized(berth.heading);
    // Both must hold: a ferry in place but still turned away goes on turning.
    if (distance < kDockedDistance && DegreesBetween(forward, heading) < kDockedDegrees)
        return false;
    const cQ3DVector3 position = MovedTowards(cVQMAutomaton::mPosition, berth.position,
                                              mFerryMaxDockingPositionChangePerMillisecond * dt);
    TurnTowards(forward, heading, mFerryMaxDockingOrientationChangePerMillisecond * dt);
    MoveBoat(position, forward);
    return true;
}

cIVQMLot* cVQMWatercraft::SourceLot()
{
    if (!mbFollowsNeighborRoute || !mSourceOccupant || !WL::spLotManager)
        return nullptr;
    cQ3DVector3 source;
    mSourceOccupant->GetPosition(&source.x);
    return WL::spLotManager->GetLot(source);
}

bool cVQMWatercraft::DoUndockingTick(float dt)
{
    if (!Engine_MovementPossible())
        return false;
    if (!WL::spSurfaceWater ||
        !WL::spSurfaceWater->IsNavigable(cVQMAutomaton::mPosition, kUndockingWaterRadius, SourceLot()))
        return false;
    if (!mSourceOccupant)
        return false;
    cQ3DVector3 source;
    mSourceOccupant->GetPosition(&source.x);
    // Puts the prop at sea level, so its own height does not add to the distance.
    source.y = SeaLevel();
    const cQ3DVector3 position = cVQMAutomaton::mPosition;
    const float clearance = kUndockingRadii * GetRadius();
    if (OnLand())
        PushPlainState(kStateRemoveNow);
    if ((position - source).GetLength() >= clearance)
        return false;
    // With a radius of 10 the clearance is 20, so a boat 12 metres from the prop makes for a point
    // 8 metres farther out on the same line.
    cQ3DVector3 target = source + HorizontalDirection(source, position) * clearance;
    target.y = SeaLevel();
    // Ends the manoeuvre just short of the clearance, for example at 19.5 of 20 metres.
    if ((target - position).GetLength() < kUndockedDistance)
        return false;
    cQ3DVector3 moved = MovedTowards(position, target, mFerryMaxDockingPositionChangePerMillisecond * dt);
    moved.y = SeaLevel();
    MoveBoat(moved, mOrientation);
    return true;
}
