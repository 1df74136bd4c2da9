/*
 * Creates, drives and removes the two vehicles of a crew. The placing methods put a vehicle on a
 * piece and aim it at the next; FindNextStop picks the piece after that for SetVehicleEndPoint,
 * which gives a new target, and MoveVehicleToNextCell, which changes paths. AnimateVehicle moves a
 * vehicle each tick until mbArrived is set, and a cleared mbFollowingPath makes it change pieces
 * first. A vehicle holds a reference to its automaton and its piece until DestroyVehicle lets both
 * go.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/TrafficAutomaton/cIVQMPathFollower.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"

// The crew's lead and trailing vehicles: they drive from the middle of one
// piece to the middle of the next, the lead ahead of the workers and the
// trailing one behind them.

namespace
{
constexpr float kCrewDirectionEpsilon = 0.00001f;
constexpr float kCrewCellMetres = 16.0f;

cJXAutoRefCount<cIVQMPathFollower> CrewPathFollower(cIVQMAutomaton* automaton)
{
    cJXAutoRefCount<cIVQMPathFollower> follower;
    if (automaton)
        automaton->QueryInterface(cIVQMPathFollower::kIID, follower.AsPPVoidParam());
    return follower;
}

// Over water, or with no ground to stand on, a vehicle off the paths is
// not shown.
bool CrewVehicleShownAt(const cQ3DVector3& point)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    // Negative coordinates must not reach the unsigned casts below; with a terrain present they
    // count as shown.
    if (!terrain || point.x < 0 || point.z < 0)
        return terrain != nullptr;
    // Metres become cells by dropping the fraction: a point at x 40 and z 100 lies in cell (2,6).
    return !terrain->CellHasWater(uint32(point.x / kCrewCellMetres), uint32(point.z / kCrewCellMetres));
}

// Takes over a reference handed out.
cJXAutoRefCount<cIVQMNetworkOccupant> CrewAdopted(cIVQMNetworkOccupant* piece)
{
    // The holder takes its own reference before the one handed out is released, so the piece
    // cannot go in between.
    cJXAutoRefCount<cIVQMNetworkOccupant> held(piece);
    if (piece)
        piece->Release();
    return held;
}

void CrewMakeVisible(cIVQMNetworkOccupant* piece)
{
    if (cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr)
        occupant->SetVisibility(true, true);
}
} // namespace

// On failure the vehicle is left unchanged and without an automaton, which the other methods take
// as having no vehicle.
bool cVQMNetworkConstructionCrew::CreateConstructionVehicle(cIVQMNetworkOccupant* piece,
                                                            tVehicleInfo& vehicle)
{
    cIVQMAutomataManager* vehicles = WL::spVehicleManager;
    if (!vehicles)
        return false;
    const cHBPersistResourceKey model(kVehicleModelType, kVehicleModelGroup, vehicle.mModel);
    cIVQMAutomaton* automaton = vehicles->CreateAutomaton(kVehicleGroup, PiecePosition(piece), kVehicleFlags,
                                                          model, nullptr, kVehiclePriority, nullptr);
    if (!automaton)
        return false;
    // The crew moves its vehicles itself.
    automaton->SetAutomataFlag(kAutomatonFlagSelfMoving, false);
    // This is the crew's own reference, given back in DestroyVehicle.
    automaton->AddRef();
    vehicle.mpAutomaton = automaton;
    vehicle.mbFollowingPath = true;
    SetVehiclePiece(vehicle, piece);
    return true;
}

void cVQMNetworkConstructionCrew::PlaceVehicle(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* next,
                                               tVehicleInfo& vehicle)
{
    if (!vehicle.mpAutomaton && !CreateConstructionVehicle(piece, vehicle))
        return;
    cQ3DVector3 from, to;
    uint32 fromKey = 0, toKey = 0;
    bool onPath = GetPathMidpoint(piece, nullptr, next, from, fromKey);
    // With a next piece, its path and not the first piece's decides whether the vehicle counts as
    // on a path.
    if (next)
        onPath = GetPathMidpoint(next, piece, nullptr, to, toKey);
    else
        to = from;
    SetVehiclePiece(vehicle, piece);
    if (!onPath)
        vehicle.mpAutomaton->SetOpacity(CrewVehicleShownAt(from) ? 1.0f : 0.0f, 0.0f);
    vehicle.mEndPoint = to;
    cQ3DVector3 direction = to - from;
    // Without a next piece both points are the same and there is no direction to normalise, so the
    // automaton keeps its present orientation.
    if (direction.GetLength() > kCrewDirectionEpsilon)
        direction.Normalize();
    else
        vehicle.mpAutomaton->GetOrientation(&direction.x);
    vehicle.mpAutomaton->MoveTo(&from.x, &direction.x);
    if (!onPath)
    {
        // Nothing to drive on: the piece needs no waiting for.
        MarkOccupantUsable(vehicle.mpPiece);
        vehicle.mbArrived = true;
        vehicle.mbFollowingPath = false;
        return;
    }
    if (cJXAutoRefCount<cIVQMPathFollower> follower = CrewPathFollower(vehicle.mpAutomaton))
    {
        follower->SetPath(piece, fromKey, nullptr, true);
        follower->SetPathOffset(0.0f);
    }
    // With nowhere further to go the vehicle is parked at once.
    vehicle.mbArrived = next == nullptr;
    vehicle.mbFollowingPath = true;
}

void cVQMNetworkConstructionCrew::PlaceLeadVehicle(const tPieceList& pieces, cIVQMNetworkOccupant* piece,
                                                   tVehicleInfo& vehicle)
{
    bool sideBySide = false;
    cJXAutoRefCount<cIVQMNetworkOccupant> next =
        CrewAdopted(GetNextNetworkOccupant(pieces, piece, sideBySide));
    // A next piece that does not adjoin this one cannot be driven to, so the vehicle is placed as
    // if it were the last.
    if (!sideBySide)
        next = nullptr;
    PlaceVehicle(piece, next, vehicle);
    // Overrides what PlaceVehicle decided. A lead off the paths but with a next piece is not
    // parked: its cleared mbFollowingPath sends it on to that piece at the next tick.
    vehicle.mbArrived = !next;
    CrewMakeVisible(vehicle.mpPiece);
}

void cVQMNetworkConstructionCrew::StartLeadVehicleMoving(tConstructionCrewData& crew)
{
    tVehicleInfo& lead = crew.mLeadVehicle;
    // A lead standing on the trailing vehicle's piece has fallen behind; it is removed and placed
    // afresh on the crew's current piece.
    if (lead.mpAutomaton && lead.mpPiece == crew.mTrailingVehicle.mpPiece)
        DestroyVehicle(lead);
    if (lead.mpAutomaton)
        SetVehicleEndPoint(crew.mPieces, crew.mpCurrentPiece, lead);
    else
        PlaceLeadVehicle(crew.mPieces, crew.mpCurrentPiece, lead);
}

void cVQMNetworkConstructionCrew::PlaceTrailingVehicle(tConstructionCrewData& crew,
                                                       cIVQMNetworkOccupant* finished, bool sideBySide)
{
    tVehicleInfo& trailing = crew.mTrailingVehicle;
    // A gap in the drag cannot be driven across, so the trailing vehicle goes and a later call
    // places a new one.
    if (!sideBySide)
        DestroyVehicle(trailing);
    else if (trailing.mpAutomaton)
        SetVehicleEndPoint(crew.mPieces, crew.mpCurrentPiece, trailing);
    else
    {
        PlaceVehicle(finished, crew.mpCurrentPiece, trailing);
        // PlaceVehicle has aimed it at the crew's piece; this holds it on the finished one until a
        // later call sets a new end point.
        trailing.mbArrived = true;
    }
}

// More than a lookup: it may remove the vehicle or place it anew, so callers must look at
// mpAutomaton again afterwards.
bool cVQMNetworkConstructionCrew::FindNextStop(const tPieceList& pieces, tVehicleInfo& vehicle,
                                               cIVQMNetworkOccupant* crewPiece, tNextStop& stop)
{
    if (!vehicle.mpAutomaton || !vehicle.mpPiece)
        return false;
    stop.piece = CrewAdopted(GetNextNetworkOccupant(pieces, vehicle.mpPiece, stop.sideBySide));
    if (!stop.piece)
    {
        DestroyVehicle(vehicle);
        return false;
    }
    if (vehicle.mbTrailing && stop.piece == crewPiece)
    {
        // The trailing vehicle waits behind the workers.
        DestroyVehicle(vehicle);
        // The stop holds its own reference to the piece, so it outlasts the removal just above;
        // PlaceVehicle then creates a new automaton there.
        PlaceVehicle(stop.piece, nullptr, vehicle);
        vehicle.mbArrived = true;
        return false;
    }
    // Pieces that are not side by side skip the path search, leaving the midpoint and key unset.
    stop.onPath =
        stop.sideBySide && GetPathMidpoint(stop.piece, vehicle.mpPiece, nullptr, stop.midpoint, stop.key);
    return true;
}

bool cVQMNetworkConstructionCrew::SetVehicleEndPoint(const tPieceList& pieces,
                                                     cIVQMNetworkOccupant* crewPiece, tVehicleInfo& vehicle)
{
    tNextStop stop;
    if (!FindNextStop(pieces, vehicle, crewPiece, stop))
        return false;
    if (stop.onPath)
    {
        // Only the target changes here. The vehicle keeps its present piece and path, and changes
        // over in MoveVehicleToNextCell once that path runs out.
        vehicle.mEndPoint = stop.midpoint;
        vehicle.mbArrived = false;
    }
    else
    {
        PlaceVehicle(stop.piece, nullptr, vehicle);
        vehicle.mbArrived = true;
    }
    // The lead runs ahead of the crew, so the piece it heads for is shown before work on it
    // begins.
    if (!vehicle.mbTrailing)
        CrewMakeVisible(stop.piece);
    return true;
}

bool cVQMNetworkConstructionCrew::MoveVehicleToNextCell(const tPieceList& pieces, tVehicleInfo& vehicle,
                                                        cIVQMNetworkOccupant* crewPiece)
{
    tNextStop stop;
    if (!FindNextStop(pieces, vehicle, crewPiece, stop))
        return false;
    // A piece without a usable path is jumped to rather than driven to.
    if (!stop.onPath)
    {
        PlaceVehicle(stop.piece, nullptr, vehicle);
        if (stop.sideBySide)
            vehicle.mbArrived = true;
        return true;
    }
    if (cJXAutoRefCount<cIVQMPathFollower> follower = CrewPathFollower(vehicle.mpAutomaton))
    {
        follower->SetPath(stop.piece, stop.key, nullptr, true);
        follower->SetPathOffset(0.0f);
    }
    // The end point stays as it was; the vehicle now nears it along the new piece's path.
    SetVehiclePiece(vehicle, stop.piece);
    return true;
}

void cVQMNetworkConstructionCrew::AnimateVehicle(uint32 microseconds, tVehicleInfo& vehicle,
                                                 tConstructionCrewData& crew)
{
    if (!vehicle.mpAutomaton || vehicle.mbArrived)
        return;
    const float distance = float(microseconds) * mSpeedFactor;
    if (!vehicle.mbFollowingPath)
    {
        MoveVehicleToNextCell(crew.mPieces, vehicle, crew.mpCurrentPiece);
        // Reaching the end of the list removes the vehicle in the call above.
        if (!vehicle.mpAutomaton)
            return;
    }
    cQ3DVector3 position, along;
    vehicle.mpAutomaton->GetPosition(&position.x);
    // Without a path follower the vehicle stays where it is, unless the end point is within this
    // tick's distance.
    along = position;
    cJXAutoRefCount<cIVQMPathFollower> follower = CrewPathFollower(vehicle.mpAutomaton);
    // Running off the path's end moves the vehicle onto the next piece's
    // path at the next tick.
    vehicle.mbFollowingPath = follower && follower->InterpolateAlongPath(distance, position, along);
    // A tick that would carry the vehicle too far, say 1.2 with 0.9 left, puts it on the end point
    // instead.
    const cQ3DVector3 target =
        distance > (vehicle.mEndPoint - position).GetLength() ? vehicle.mEndPoint : along;
    cQ3DVector3 heading = vehicle.mEndPoint - target;
    const float remaining = heading.GetLength();
    if (remaining > kCrewDirectionEpsilon)
        heading.Normalize();
    // At its end point the vehicle keeps the way it faced.
    vehicle.mpAutomaton->MoveTo(&target.x, remaining > kCrewDirectionEpsilon ? &heading.x : nullptr);
    // Measured after the move: 0.5 left counts as arrived, 0.6 or more does not.
    if (remaining < kArrivedDistance)
        vehicle.mbArrived = true;
}

void cVQMNetworkConstructionCrew::SetVehiclePiece(tVehicleInfo& vehicle, cIVQMNetworkOccupant* piece)
{
    if (vehicle.mpPiece == piece)
        return;
    // The new piece is referenced before the old one is let go; null just lets go.
    if (piece)
        piece->AddRef();
    if (vehicle.mpPiece)
        vehicle.mpPiece->Release();
    vehicle.mpPiece = piece;
}

void cVQMNetworkConstructionCrew::DestroyVehicle(tVehicleInfo& vehicle)
{
    if (vehicle.mpAutomaton)
    {
        // The crew's reference keeps the automaton alive through these calls and is released last.
        // The model and the trailing mark are kept, so the same vehicle can be placed again, and a
        // second call changes nothing.
        vehicle.mpAutomaton->RemoveCallback(this);
        if (cIVQMAutomataManager* vehicles = WL::spVehicleManager)
            vehicles->RemoveAutomaton(vehicle.mpAutomaton, false);
        vehicle.mpAutomaton->Release();
        vehicle.mpAutomaton = nullptr;
    }
    SetVehiclePiece(vehicle, nullptr);
}

bool cVQMNetworkConstructionCrew::IsVehicleDriving(const tVehicleInfo& vehicle) const
{
    // Both tests are needed, as removing a vehicle leaves mbArrived as it was.
    return vehicle.mpAutomaton && !vehicle.mbArrived;
}
