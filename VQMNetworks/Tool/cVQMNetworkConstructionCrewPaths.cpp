/*
 * Works out the point inside a piece that a crew vehicle drives to. Cells of neighbouring pieces
 * become edge numbers, a pair of edges becomes a path key, and the key yields the path's midpoint.
 * GetPathMidpoint leads: it fills in a missing edge through SearchForEdge, then lets
 * FindMidpointOfType try the car paths before the crew's own path type. Without a usable path it
 * answers with the piece's position and false, which the vehicle code reads as being off the
 * paths.
 */
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"

// Where the crew's vehicles drive: the midpoints of the paths that carry
// traffic from one piece of the drag into the next.

cJXRandomSuper cVQMNetworkConstructionCrew::sRandom;

// The generator is static, so one seed sets the draws of all crews, running ones included.
void cVQMNetworkConstructionCrew::SeedDraws(uint32 seed)
{
    sRandom.Seed(seed);
}

namespace
{
constexpr uint32 kCrewCarPathType = 1;
// The crew's path type that borrows the car paths.
constexpr uint32 kCrewCopiedPathType = 5;
} // namespace

cQ3DVector3 cVQMNetworkConstructionCrew::PiecePosition(cIVQMNetworkOccupant* piece)
{
    // A null piece, or one without an occupant, yields the origin.
    float position[3] = {0, 0, 0};
    if (cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr)
        occupant->GetPosition(position);
    return {position[0], position[1], position[2]};
}

uint8 cVQMNetworkConstructionCrew::GetEdge(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* other)
{
    // Cells are unsigned, so the code adds 1 to the smaller side rather than subtracting: piece
    // (5,7) and other (4,7) match on 4 + 1 == 5 and give edge 0. The same cell, a diagonal
    // neighbour or a more distant cell gives kNoEdge.
    const tCell from = OccupiedCell(piece), to = OccupiedCell(other);
    if (to.z == from.z && to.x + 1 == from.x)
        return 0;
    if (to.x == from.x && to.z + 1 == from.z)
        return 1;
    if (to.z == from.z && to.x == from.x + 1)
        return 2;
    if (to.x == from.x && to.z == from.z + 1)
        return 3;
    return VQMPathKey::kNoEdge;
}

uint8 cVQMNetworkConstructionCrew::SearchForEdge(cIVQMNetworkOccupant* piece, uint8 edge, bool reverse)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (!paths)
        return VQMPathKey::kNoEdge;
    // Straight on first, then the turns, then back the way it came.
    for (uint32 turn : {2u, 3u, 5u, 0u})
    {
        // For edge 0 the candidates come out as 2, 3, 1 and 0; the 5 stands for a turn of one that
        // wraps round.
        const uint8 candidate = uint8((edge + turn) % 4);
        for (uint32 type : {kCrewCarPathType, mPathType})
            for (uint8 lane : {uint8(0), uint8(1)})
            {
                const uint8 from = reverse ? candidate : edge, to = reverse ? edge : candidate;
                if (paths->GetPath(type, from, to, lane, nullptr))
                    return candidate;
            }
    }
    return VQMPathKey::kNoEdge;
}

bool cVQMNetworkConstructionCrew::GetPathMidpoint(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* previous,
                                                  cIVQMNetworkOccupant* next, cQ3DVector3& point, uint32& key)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (paths)
    {
        // The copy has to come before SearchForEdge and the midpoint lookups, since both ask for
        // paths of the crew's type.
        if (mPathType == kCrewCopiedPathType)
            paths->CopyPaths(VQMPathKey::kAnyLane, kCrewCarPathType, kCrewCopiedPathType, true);
        uint8 entry = previous ? GetEdge(piece, previous) : VQMPathKey::kNoEdge;
        uint8 exit = next ? GetEdge(piece, next) : VQMPathKey::kNoEdge;
        if (!previous && next)
            entry = SearchForEdge(piece, exit, true);
        else if (previous && !next)
            exit = SearchForEdge(piece, entry, false);
        // Two known edges name one path; otherwise a path is drawn at random from the shared
        // generator.
        const bool exact = (previous || next) && entry != VQMPathKey::kNoEdge && exit != VQMPathKey::kNoEdge;
        for (uint32 type : {kCrewCarPathType, mPathType})
            if (FindMidpointOfType(*paths, type, entry, exit, exact, point, key))
                return true;
    }
    point = PiecePosition(piece);
    key = 0;
    return false;
}

bool cVQMNetworkConstructionCrew::FindMidpointOfType(cIVQMPathInfo& paths, uint32 type, uint8 entry,
                                                     uint8 exit, bool exact, cQ3DVector3& point, uint32& key)
{
    if (exact)
        key = paths.GetCenterLane(type, entry, exit);
    else if (!paths.GetRandomPathWildcard(type, entry, exit, sRandom, &key, nullptr))
        return false;
    // A centre lane key is not checked when it is fetched; a null lookup here is what rejects it.
    const cIVQMPathInfo::Points* points = paths.GetPath(key, nullptr);
    return points && paths.GetPathMidpoint(points, point);
}
