/*
 * Puts a new automaton on one lane of a network piece, and recalls a random one from a tile. Both
 * spawn calls first let ChooseSpawnLane settle path type, group, entry edge, lane key and start
 * point in a tSpawnLane, then hand it to StartSpawnedAutomaton, which creates the automaton,
 * starts its trip and fades it in. The timed call also keeps a clock per lane in the traffic
 * network map; the untimed one instead declines a start close to the followed automaton. Lanes,
 * lifespans and recalls are drawn from the shared mRandom.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>

// Putting a new automaton on a piece of the visible network, and taking one
// off again.

namespace
{
// Spawned automata control themselves.
constexpr uint32 kSpawnFlags = 0x2;
// Trains keep this many cells clear around a piece before another starts
// on it.
constexpr int kSpawnTrainClearance = 2;
constexpr float kSpawnCellMetres = 16.0f;
// Automata that a recall leaves alone: collision class, emergency and
// attracted ones.
constexpr uint32 kRecallSparedFlags = 0x200000 | 0x80 | 0x2000000;
// Only an automaton that has fully faded in may be recalled.
constexpr float kRecallMinOpacity = 0.95f;
// Train groups that run longer trains.
constexpr uint32 kLongTrainGroups[] = {0x4216, 0x4230, 0x4233};

// Layers for which StartSpawnedAutomaton refuses to spawn while a train is near the piece.
bool IsLaneTimedLayer(uint32 layer)
{
    return layer == 4 || layer == 5 || layer == 6 || layer == 9 || layer == 10;
}

// Layers whose automata get a random cell lifespan when they are spawned.
bool HasLifespanLayer(uint32 layer)
{
    return layer == 7 || layer == 8;
}

// Null for an automaton that is not of the traffic kind, so callers must test the result.
cVQMTrafficAutomaton* AsSpawnedTraffic(cIVQMAutomaton* automaton)
{
    return dynamic_cast<cVQMTrafficAutomaton*>(automaton);
}

// Both ends of the rectangle are inclusive, so a single cell with x1 equal to x2 still matches.
bool IsInSpawnCells(cIVQMAutomaton* automaton, const VQMRect<int>& cells)
{
    float position[3] = {};
    automaton->GetPosition(position);
    // Rounding down keeps negative coordinates in the right cell: x = 40 gives cell 2 and x = -1
    // gives cell -1, where a plain cast would give 0.
    const int x = int(std::floor(position[0] / kSpawnCellMetres));
    const int z = int(std::floor(position[2] / kSpawnCellMetres));
    return x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2;
}

// The bounding cells of the occupant, or the one occupied cell as a 1 by 1 rectangle when the
// piece offers no occupant.
VQMRect<int> PieceCells(cIVQMNetworkOccupant* piece)
{
    VQMRect<int> cells;
    if (cIVQMOccupant* occupant = piece->AsOccupant())
        occupant->GetBoundingCityCells(cells);
    else
    {
        uint32 x = 0;
        uint32 z = 0;
        piece->GetOccupiedCell(x, z);
        cells = {int(x), int(z), int(x), int(z)};
    }
    return cells;
}
} // namespace

// Spawns only when the lane holds no automaton and its clock has reached 1000 / rate milliseconds.
// A rate of 0.5 needs 2000 ms; a rate of 0 gives an infinite interval, so nothing spawns. Returns
// true only if an automaton was started.
bool cVQMTrafficAutomataManager::MaybeSpawnAutomaton(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo*,
                                                     uint32 layer, uint8 entry, uint8 exit, float elapsedMs,
                                                     double rate, float weight)
{
    tSpawnLane lane;
    if (!ChooseSpawnLane(piece, layer, entry, exit, lane))
        return false;
    // A reference into the map, so the added time persists between calls. It belongs to the entry
    // edge that was chosen, which may differ from the one asked for, and it grows even while the
    // lane is occupied.
    float& tick = mpTrafficNetworkMap->GetLaneTick(piece, layer, lane.pathType, lane.entry, exit);
    tick += elapsedMs;
    if (mpTrafficNetworkMap->GetAutomataCountForLane(piece, lane.key) != 0 || double(tick) < 1000.0 / rate)
        return false;
    cVQMTrafficAutomaton* spawned = StartSpawnedAutomaton(piece, layer, lane);
    if (spawned && IsTrainGroup(lane.group))
        SetDesiredCarCount(spawned, TrainCarCount(lane.group, weight));
    return spawned != nullptr;
}

// Spawns without looking at the lane's clock or its automata count, and does not report a failure.
void cVQMTrafficAutomataManager::SpawnAutomaton(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo*,
                                                uint32 layer, uint8 entry, uint8 exit, float)
{
    tSpawnLane lane;
    // The order matters: lane.start is filled in only once ChooseSpawnLane has succeeded.
    if (!ChooseSpawnLane(piece, layer, entry, exit, lane) || IsNearFollowedAutomaton(lane.start))
        return;
    StartSpawnedAutomaton(piece, layer, lane);
}

// Fills the lane step by step, so after a false result it may be half written and must not be
// used.
bool cVQMTrafficAutomataManager::ChooseSpawnLane(cIVQMNetworkOccupant* piece, uint32 layer, uint8 entry,
                                                 uint8 exit, tSpawnLane& lane)
{
    // The exit has to be a real edge, 0 to 3; the entry may be 255 and is sorted out by
    // ChooseSpawnEntry.
    if (!piece || !mpTrafficNetworkMap || exit > 3)
        return false;
    cIVQMPathInfo* paths = piece->GetPathInfo();
    if (!paths)
        return false;
    lane.pathType = GetPathTypeForLayer(layer);
    lane.group = GetAutomataGroupForLayer(layer);
    if (!ChooseSpawnEntry(piece, paths, lane.pathType, entry, exit, lane.entry))
        return false;
    const uint32 lanes = paths->GetLaneCount(lane.pathType, lane.entry, exit);
    if (lanes == 0)
        return false;
    // A single lane is taken without drawing, which leaves the random sequence untouched.
    const uint32 chosen = lanes == 1 ? 0 : mRandom.RandomUint32Uniform(lanes);
    // For path type 1, lane 2, entry 0 and exit 3 the key is 0x01020003; a path that starts inside
    // the cell carries 0xFF as its entry byte.
    lane.key = VQMPathKey::Make(VQMPathKey::kKindPath, lane.pathType, chosen, lane.entry, exit);
    const cIVQMPathInfo::Points* points = paths->GetPath(lane.key, nullptr);
    // A missing or empty path does not fail the choice; the start is then a default vector.
    lane.start = points && !points->empty() ? points->front() : cQ3DVector3{};
    return true;
}

// Tries the requested entry, then the edge opposite the exit, then the remaining edges in rising
// order, and last a path without an entry edge. For exit 1 the opposite edge is 3. The requested
// entry may equal the exit; the later search skips that case.
bool cVQMTrafficAutomataManager::ChooseSpawnEntry(cIVQMNetworkOccupant* piece, cIVQMPathInfo* paths,
                                                  uint32 pathType, uint8 entry, uint8 exit, uint8& chosen)
{
    // The range test comes first so that an entry of 255 never reaches PathConnectionExists.
    auto connects = [&](uint8 from)
    { return from < 4 && piece->PathConnectionExists(int(pathType), from, exit); };
    const uint8 opposite = uint8((exit + 2) % 4);
    if (connects(entry) || connects(opposite))
    {
        chosen = connects(entry) ? entry : opposite;
        return true;
    }
    for (uint8 other = 0; other < 4; ++other)
        if (other != exit && connects(other))
            return chosen = other, true;
    // A path that begins inside the cell, as at a dead end's turn.
    const uint32 inside = VQMPathKey::Make(VQMPathKey::kKindPath, pathType, 0, VQMPathKey::kNoEdge, exit);
    // Only lane 0 is looked up to decide whether such a path exists.
    if (!paths->GetPath(inside, nullptr))
        return false;
    chosen = VQMPathKey::kNoEdge;
    return true;
}

// Returns null when a nearby train, the lack of a model, a failed creation or a refused trip
// prevents the spawn. The first two are checked before anything is created, so they need no
// undoing.
cVQMTrafficAutomaton* cVQMTrafficAutomataManager::StartSpawnedAutomaton(cIVQMNetworkOccupant* piece,
                                                                        uint32 layer, const tSpawnLane& lane)
{
    if (IsLaneTimedLayer(layer) && IsTrainNearPiece(piece))
        return nullptr;
    cHBPersistResourceKey model;
    if (!ChooseRandomModel(lane.group, piece, layer, model))
        return nullptr;
    cVQMTrafficAutomaton* spawned =
        AsSpawnedTraffic(CreateAutomaton(lane.group, lane.start, kSpawnFlags, model, nullptr, 0, nullptr));
    if (!spawned)
        return nullptr;
    spawned->SetPopulateLayer(layer);
    // The automaton already exists here, so a refused trip has to take it out again before
    // returning.
    if (!spawned->StartTrip(piece, lane.key, false))
    {
        RemoveAutomaton(spawned, true);
        return nullptr;
    }
    // Opacity is first set to 0 with no duration, then sent to 1 over the fade time. Until it
    // passes kRecallMinOpacity the automaton cannot be chosen for a recall.
    spawned->SetOpacity(0.0f, 0.0f);
    spawned->SetOpacity(1.0f, sTuningParams.GetFadeDuration());
    // The draw is narrowed to 8 bits, so both tuning bounds have to stay within 0 to 255.
    if (HasLifespanLayer(layer))
        spawned->SetCellLifespan(uint8(mRandom.RandomSint32RangeUniform(
            int32(sTuningParams.mSpawnCountLow), int32(sTuningParams.mSpawnCountHigh))));
    return spawned;
}

bool cVQMTrafficAutomataManager::IsTrainNearPiece(cIVQMNetworkOccupant* piece)
{
    VQMRect<int> cells = PieceCells(piece);
    // A piece on the single cell (10, 20) is checked over x 8 to 12 and z 18 to 22, a block of 5
    // by 5 cells.
    cells = {cells.x1 - kSpawnTrainClearance, cells.z1 - kSpawnTrainClearance,
             cells.x2 + kSpawnTrainClearance, cells.z2 + kSpawnTrainClearance};
    return std::any_of(mAutomata.begin(), mAutomata.end(),
                       [&](cIVQMAutomaton* automaton)
                       {
                           cVQMTrafficAutomaton* traffic = AsSpawnedTraffic(automaton);
                           return traffic && traffic->IsTrain() && IsInSpawnCells(traffic, cells);
                       });
}

// Near means closer than twice the followed automaton's radius, measured in all three dimensions.
// With radius 3 the squared distance must be below 36; exactly 36 counts as away. False when
// nothing is followed.
bool cVQMTrafficAutomataManager::IsNearFollowedAutomaton(const cQ3DVector3& point) const
{
    if (!spCamFollow)
        return false;
    float position[3] = {};
    spCamFollow->GetPosition(position);
    const float reach = 2.0f * spCamFollow->GetRadius();
    const float dx = point.x - position[0];
    const float dy = point.y - position[1];
    const float dz = point.z - position[2];
    return dx * dx + dy * dy + dz * dz < reach * reach;
}

// Whole cars covered by the weight, held between the limits of the group's train kind. With 50 per
// car, a weight of 170 gives 3 cars, which a low limit of 4 raises to 4. The high limit is applied
// last and wins if the two conflict.
uint32 cVQMTrafficAutomataManager::TrainCarCount(uint32 group, float weight) const
{
    const bool longTrain = std::find(std::begin(kLongTrainGroups), std::end(kLongTrainGroups), group) !=
                           std::end(kLongTrainGroups);
    const uint32 low = longTrain ? sTuningParams.mSpawnByteLow : sTuningParams.mThirdByteLow;
    const uint32 high = longTrain ? sTuningParams.mSpawnByteHigh : sTuningParams.mThirdByteHigh;
    const uint32 perCar = sTuningParams.mSpawnLimit;
    // The guard prevents a division by zero and keeps a negative quotient from being converted to
    // an unsigned number, which is undefined in C++.
    const uint32 cars = perCar == 0 || weight <= 0.0f ? 0 : uint32(std::floor(weight / float(perCar)));
    return std::min(std::max(cars, low), high);
}

void cVQMTrafficAutomataManager::SetDesiredCarCount(cVQMTrafficAutomaton*, uint32) {}

// Instance 0 stands for no model. The exemplar is chosen for the low corner of the piece's cells,
// not for its centre.
bool cVQMTrafficAutomataManager::ChooseRandomModel(uint32 group, cIVQMNetworkOccupant* piece, uint32 layer,
                                                   cHBPersistResourceKey& key)
{
    const VQMRect<int> cells = PieceCells(piece);
    const tExemplarData* exemplar = ChooseRandomExemplar(group, layer, cells.x1, cells.z1);
    if (exemplar)
        key = exemplar->modelKey;
    else
        key.instance = 0;
    return key.instance != 0;
}

// Removes at most one automaton per call, drawn evenly from those on the tile that follow the path
// type and pass the flag and opacity tests.
void cVQMTrafficAutomataManager::RecallAutomatonFromNetwork(tVQMTrafficTileInfo* tile, uint32 pathType)
{
    if (!tile)
        return;
    std::vector<cVQMTrafficAutomaton*> candidates;
    for (cVQMTrafficAutomaton* automaton : tile->automata)
        if (automaton && VQMPathKey::Type(automaton->GetPathKey()) == pathType &&
            automaton->CheckAutomataFlag(kSpawnFlags) && !automaton->CheckAutomataFlag(kRecallSparedFlags) &&
            automaton->GetOpacity() > kRecallMinOpacity)
            candidates.push_back(automaton);
    if (candidates.empty())
        return;
    // The removal waits until the walk over the tile's automata is finished, so it cannot disturb
    // that loop.
    candidates[mRandom.RandomUint32Uniform(uint32(candidates.size()))]->Remove(false);
}
