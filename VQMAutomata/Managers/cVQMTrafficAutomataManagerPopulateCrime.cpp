/*
 * Places criminals on the network at or beside the crime incidents in view. For a visible incident
 * without visuals a tile is found, surplus criminals there are removed, and a new one is spawned
 * if the tile is below its target. A successful spawn marks the incident in the crime simulator.
 * That mark lets the work spread over several frames, since each call starts again from the first
 * incident and skips the marked ones.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"

#include <algorithm>
#include <vector>

// Criminals are not drawn from densities: they stand where the crime
// simulator's incidents of the month are.

namespace
{
// The neighbour cells tried, in order, when an incident's own cell has no
// network.
constexpr int kCrimeNeighborX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// Read in pairs with the X table: index 0 is (-1, 0), index 1 is (-1, -1), and so on round the
// cell, so both tables must keep the same order.
constexpr int kCrimeNeighborZ[8] = {0, -1, -1, -1, 0, 1, 1, 1};
// Spawned criminals control themselves.
constexpr uint32 kCriminalFlags = 0x2;
// Used when no exemplar answers the incident's own crime type.
constexpr uint32 kFallbackCrimeType = 1;

using tCrimeIncidents = std::vector<cIVQMCrimeSimulator::tCrimeIncident>;

bool IsCrimeCellVisible(const VQMRect<int>& visible, int x, int z)
{
    return x >= visible.x1 && x <= visible.x2 && z >= visible.z1 && z <= visible.z2;
}

// Incidents that already have visuals count too, so a cell's target does not shrink as its
// criminals appear.
uint32 CountIncidentsInCell(const tCrimeIncidents& incidents, int x, int z)
{
    return uint32(std::count_if(incidents.begin(), incidents.end(),
                                [&](const cIVQMCrimeSimulator::tCrimeIncident& incident)
                                { return incident.x == x && incident.z == z; }));
}
} // namespace

bool cVQMTrafficAutomataManager::PopulateCrimeLayer(float clockMultiplier)
{
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    tCrimeIncidents incidents;
    // True means the pass is over, which also holds when there is nothing to work from; false
    // would bring the scan back to this layer next frame.
    if (!crime || !mpTrafficNetworkMap || !crime->GetCrimeIncidentArray(incidents))
        return true;
    const VQMRect<int>& visible = mpTrafficNetworkMap->GetVisibleCellRect();
    const double start = NowMs();
    for (size_t index = 0; index < incidents.size(); ++index)
    {
        const cIVQMCrimeSimulator::tCrimeIncident& incident = incidents[index];
        if (!incident.visualsCreated && IsCrimeCellVisible(visible, incident.x, incident.z))
            if (tVQMTrafficTileInfo* tile = FindCrimeTile(incident.x, incident.z))
                if (PopulateNetworkOccupantForCrimeLayer(
                        tile->piece, tile, CountIncidentsInCell(incidents, incident.x, incident.z),
                        incident.crimeType, clockMultiplier))
                    crime->SetVisualsCreated(uint32(index), true);
        // Checked after the work, so at least one incident is handled per call. The last incident
        // skips the check, so a finished pass is not reported as cut short.
        if (index + 1 < incidents.size() && NowMs() - start >= kPopulateBudgetMs)
            return false;
    }
    return true;
}

// A returned tile has a piece, so the caller may use tile->piece unchecked. The incident's own
// cell wins over its neighbours, and null means none of the nine cells qualified. The caller must
// have checked mpTrafficNetworkMap.
tVQMTrafficTileInfo* cVQMTrafficAutomataManager::FindCrimeTile(int x, int z)
{
    if (tVQMTrafficTileInfo* tile = mpTrafficNetworkMap->SafeGetTileInfoAtCell(x, z); tile && tile->piece)
        return tile;
    for (int n = 0; n < 8; ++n)
        if (tVQMTrafficTileInfo* tile =
                mpTrafficNetworkMap->SafeGetTileInfoAtCell(x + kCrimeNeighborX[n], z + kCrimeNeighborZ[n]);
            tile && tile->piece)
            return tile;
    return nullptr;
}

bool cVQMTrafficAutomataManager::PopulateNetworkOccupantForCrimeLayer(cIVQMNetworkOccupant* piece,
                                                                      tVQMTrafficTileInfo* tile,
                                                                      uint32 incidents, uint32 crimeType,
                                                                      float clockMultiplier)
{
    if (!piece || !tile)
        return false;
    const float target =
        float(incidents) * sTuningParams.mfCrimeLayerDensity * clockMultiplier * mfCrimeFactor;
    // Thinning happens even when nothing is spawned. A target of 1.5 allows a spawn with one
    // criminal present and refuses it with two; a zero or negative target always refuses.
    if (float(ThinCriminals(tile, target)) >= target)
        return false;
    cIVQMPathInfo* paths = piece->GetPathInfo();
    uint32 key = 0;
    const cIVQMPathInfo::Points* points =
        paths ? paths->GetRandomPathWildcard(mDefaultPathType, VQMPathKey::kNoEdge, VQMPathKey::kNoEdge,
                                             mRandom, &key, nullptr)
              : nullptr;
    if (!points)
        return false;
    // The key from the path draw selects the start point and is also given to SetPath, so the
    // criminal appears on the path it will follow.
    cQ3DVector3 start;
    paths->GetRandomPathPoint(key, start);
    const tExemplarData* exemplar = ChooseExemplarByCrimeType(mDefaultAutomataGroup, crimeType, kCrimeLayer);
    if (!exemplar)
        exemplar = ChooseExemplarByCrimeType(mDefaultAutomataGroup, kFallbackCrimeType, kCrimeLayer);
    if (!exemplar)
        return false;
    // The exemplar was chosen from the default automata group, but the automaton is created in
    // kCriminalGroup.
    cIVQMAutomaton* made =
        CreateAutomaton(kCriminalGroup, start, kCriminalFlags, exemplar->modelKey, nullptr, 0, nullptr);
    cVQMTrafficAutomaton* criminal =
        IsTrafficAutomaton(made) ? dynamic_cast<cVQMTrafficAutomaton*>(made) : nullptr;
    if (!criminal)
        return false;
    // ThinCriminals recognises criminals by this layer; without it the new one would not count
    // toward the target.
    criminal->SetPopulateLayer(kCrimeLayer);
    criminal->SetPath(piece, key, points, true);
    return true;
}

uint32 cVQMTrafficAutomataManager::ThinCriminals(tVQMTrafficTileInfo* tile, float target)
{
    // Fading out may take an automaton off the tile's list: gather first.
    std::vector<cVQMTrafficAutomaton*> excess;
    uint32 count = 0;
    // The limit sits one above the target, so a criminal just spawned is not removed at once: with
    // a target of 1.5 spawning stops at two and removal starts with the third. The returned count
    // includes those being removed.
    for (cVQMTrafficAutomaton* automaton : tile->automata)
        if (automaton && automaton->GetPopulateLayer() == kCrimeLayer && float(++count) > target + 1.0f)
            excess.push_back(automaton);
    for (cVQMTrafficAutomaton* automaton : excess)
        automaton->Remove(false);
    return count;
}
