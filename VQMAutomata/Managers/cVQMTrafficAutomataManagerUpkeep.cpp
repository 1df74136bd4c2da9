/*
 * Keeps the traffic automata consistent when an automaton, a network piece or an occupant goes
 * away, and links them up again after a saved city is loaded. Each removal or init hook also runs
 * the base manager's version, and its place before or after the traffic work matters. Loops whose
 * calls may change the automata list or its leaders walk a copy of mAutomata.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float kUpkeepCellMetres = 16.0f;

cVQMTrafficAutomaton* AsUpkeptTrafficAutomaton(cIVQMAutomaton* automaton)
{
    return dynamic_cast<cVQMTrafficAutomaton*>(automaton);
}

// Tests the automaton's position against whole cells, both ends included; flooring keeps negative
// coordinates in their own cell.
bool IsInCells(cIVQMAutomaton* automaton, const VQMRect<int>& cells)
{
    float position[3];
    automaton->GetPosition(position);
    const int x = int(std::floor(position[0] / kUpkeepCellMetres));
    const int z = int(std::floor(position[2] / kUpkeepCellMetres));
    return x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2;
}
} // namespace

bool cVQMTrafficAutomataManager::RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately)
{
    // The followers still compare their leader with it after the list let
    // it go.
    cJXAutoRefCount<cIVQMAutomaton> kept = automaton;
    const bool removed = cVQMAutomataManager::RemoveAutomaton(automaton, immediately);
    // The cast still needs a living object, which the reference above guarantees. For other kinds
    // of automaton it gives null and no leaders are recalculated.
    RecalculateLeaders(AsUpkeptTrafficAutomaton(automaton));
    return removed;
}

void cVQMTrafficAutomataManager::RecalculateLeaders(cVQMTrafficAutomaton* removed)
{
    if (!removed)
        return;
    cIVQMAutomaton* gone = removed;
    // Finding a leader may change leaders elsewhere: walk a copy.
    const std::vector<cIVQMAutomaton*> listed(mAutomata.begin(), mAutomata.end());
    for (cIVQMAutomaton* automaton : listed)
    {
        // Only direct followers need a new leader; those further back still follow an automaton
        // that remains.
        if (automaton == gone || automaton->GetLeader() != gone)
            continue;
        cVQMTrafficAutomaton* follower = AsUpkeptTrafficAutomaton(automaton);
        // A follower that is not a traffic automaton cannot search, so it ends up without a
        // leader.
        cVQMTrafficAutomaton* leader = follower ? follower->FindLeader() : nullptr;
        // One fading out may still stand in the tile: it leads no one.
        automaton->SetLeader(leader == removed ? nullptr : leader);
    }
}

// The path is dropped before the automaton reacts, because path points stay valid only as long as
// the piece's path set lives.
void cVQMTrafficAutomataManager::ClearRemovedPiece(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant*)
{
    automaton->SetPath(nullptr, 0, nullptr, false);
    automaton->HandleNetworkOccupantRemoved();
}

void cVQMTrafficAutomataManager::HandleRemoveNetworkOccupant(cIVQMOccupant* occupant)
{
    cVQMAutomataManager::HandleRemoveNetworkOccupant(occupant);
    if (!occupant)
        return;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // Occupants that are not network pieces need nothing beyond the base handling.
    if (!occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // Handling may remove automata from the list: walk a counted copy.
    std::vector<cJXAutoRefCount<cIVQMAutomaton>> listed(mAutomata.begin(), mAutomata.end());
    for (const auto& automaton : listed)
    {
        cVQMTrafficAutomaton* traffic = AsUpkeptTrafficAutomaton(automaton);
        if (!traffic)
            continue;
        // An automaton on this piece loses its path. One that ignores paths but not roads is not
        // tied to a piece through a path, so its position within the piece's cells decides whether
        // it is told.
        if (traffic->GetNetworkOccupant() == piece.operator->())
            ClearRemovedPiece(traffic, piece);
        else if (traffic->CheckAutomataFlag(kFlagIgnorePaths) &&
                 !traffic->CheckAutomataFlag(kFlagIgnoreRoads) && IsInCells(traffic, cells))
            traffic->HandleNetworkOccupantRemoved();
    }
}

// Pending responses for the occupant are erased first, so that UpdateResponseList can no longer
// serve a request for something that is gone.
void cVQMTrafficAutomataManager::HandleRemoveOccupant(cIVQMOccupant* occupant)
{
    std::erase_if(mResponseList, [occupant](const tResponseAutomataInfo& entry)
                  { return entry.occupant.operator->() == occupant; });
    cVQMAutomataManager::HandleRemoveOccupant(occupant);
}

void cVQMTrafficAutomataManager::HandlePostCityInit()
{
    // Read before the base handler runs. The flag is cleared at the end in either case, so a later
    // init without a new Read does not restore again.
    const bool fromSavedCity = mbTrafficRecordRead;
    cVQMAutomataManager::HandlePostCityInit();
    if (fromSavedCity)
        RestorePathsAfterLoad();
    mbTrafficRecordRead = false;
}

// Two passes are needed: FindLeader looks for other automata, so all path data is reloaded before
// the first search. Only automata that detect collisions are given a leader.
void cVQMTrafficAutomataManager::RestorePathsAfterLoad()
{
    for (cIVQMAutomaton* automaton : mAutomata)
        if (cVQMTrafficAutomaton* traffic = AsUpkeptTrafficAutomaton(automaton))
            traffic->ReloadPathData();
    for (cIVQMAutomaton* automaton : mAutomata)
        if (cVQMTrafficAutomaton* traffic = AsUpkeptTrafficAutomaton(automaton);
            traffic && traffic->CheckAutomataFlag(kFlagDetectCollisions))
            traffic->SetLeader(traffic->FindLeader());
}
