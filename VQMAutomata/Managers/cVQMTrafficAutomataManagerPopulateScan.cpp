/*
 * Decides for one network piece whether to add or take away automata. The all-layers overload
 * handles path types 1 and 2: it sums the layers' edge densities, turns their ratio to capacity
 * into a desired count, compares that with a smoothed count, and makes at most one spawn or recall
 * request per path type. The single-layer overload works through the sixteen entry and exit pairs
 * of one layer instead and has no recall step. Both keep their smoothed values in the traffic
 * network map, so a result depends on earlier passes and on the time since them.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <vector>

// What one piece of the visible network gets each pass: the scan of all
// layers keeps a smoothed count near what the densities ask and spawns or
// recalls against it; the scan of one layer spawns on each lane as its
// rate comes due.

namespace
{
using tTrafficPopulateNetwork = cIVQMNetworkOccupant::eNetworkType;

// The network types a road or pedestrian path may populate, most
// significant first.
constexpr tTrafficPopulateNetwork kTrafficPopulateRoadTypes[] = {
    cIVQMNetworkManager::kHighway, cIVQMNetworkManager::kAvenue, cIVQMNetworkManager::kRoad,
    cIVQMNetworkManager::kStreet};

// The smoothed value moves toward the present count, weighted by the time
// that passed since the last look.
float SmoothTowardCount(float value, uint16 count, float seconds)
{
    // A weighted average, so it does not overshoot the count. From 0 toward a count of 4, one
    // second gives 2 and three seconds give 3; zero seconds leave the value as it was.
    return (float(count) * seconds + value) / (1.0f + seconds);
}

// One layer's share of the all-layers draw.
struct tTrafficLayerWeights
{
    uint32 layer = 0;
    float weights[4][4] = {};
    // Must equal the sum of the sixteen weights: the layer draw and the edge pair draw both take
    // it as their range.
    float sum = 0.0f;
};

// The cell of the weights that a draw below their sum selects, row by row.
void PickWeightedEdgePair(const float weights[4][4], double draw, uint8& entry, uint8& exit)
{
    for (uint8 i = 0; i < 4; ++i)
        for (uint8 j = 0; j < 4; ++j)
        {
            // Written before the test, so if rounding leaves a little of the draw over, the last
            // pair stands. With 0.2 at [0][1] and 0.5 at [1][2], a draw of 0.4 falls to 0.2 and
            // then below zero, which selects entry 1 and exit 2.
            entry = i;
            exit = j;
            draw -= weights[i][j];
            if (draw <= 0.0)
                return;
        }
}

// A layer drawn by its share of the total, then one of its edge pairs by
// weight.
const tTrafficLayerWeights& DrawTrafficLayer(const std::vector<tTrafficLayerWeights>& entries, float total,
                                             cJXRandomSuper& random)
{
    // Starting above zero keeps a leading layer with no density from being drawn. With sums of 0.3
    // and 0.7 a draw of 0.5 selects the second layer. The list must not be empty, and the returned
    // reference lives only as long as the list does.
    double draw = random.RandomDoubleRangeUniform(0.01, total);
    for (const tTrafficLayerWeights& entry : entries)
    {
        draw -= entry.sum;
        if (draw <= 0.0)
            return entry;
    }
    // Reached only when rounding leaves part of the draw over after the last layer.
    return entries.back();
}
} // namespace

// The first match wins, so a piece that is both avenue and road counts as avenue and takes that
// type's spawn and recall tuning. Path types other than 1 to 4 have no network type here.
int32 cVQMTrafficAutomataManager::ChooseNetworkTypeForPathType(cIVQMNetworkOccupant* piece, uint32 pathType)
{
    if (!piece)
        return kNoNetworkType;
    if (pathType == 1 || pathType == 2)
    {
        for (tTrafficPopulateNetwork type : kTrafficPopulateRoadTypes)
            if (piece->IsOfType(type))
                return int32(type);
        return kNoNetworkType;
    }
    if (pathType == 3 && piece->IsOfType(cIVQMNetworkManager::kRail))
        return cIVQMNetworkManager::kRail;
    if (pathType == 4 && piece->IsOfType(cIVQMNetworkManager::kSubway))
        return cIVQMNetworkManager::kSubway;
    return kNoNetworkType;
}

bool cVQMTrafficAutomataManager::IsOffscreenEntryEdge(tVQMTrafficTileInfo*, int cellX, int cellZ, uint8 edge)
{
    static constexpr int kStepX[4] = {-1, 0, 1, 0};
    static constexpr int kStepZ[4] = {0, -1, 0, 1};
    if (edge > 3 || !mpTrafficNetworkMap)
        return true;
    // Edges 0 to 3 step to x - 1, z - 1, x + 1 and z + 1. For cell (10, 5), edge 0 looks at (9,
    // 5), which is offscreen when the visible area begins at x = 10.
    const int x = cellX + kStepX[edge];
    const int z = cellZ + kStepZ[edge];
    const VQMRect<int>& visible = mpTrafficNetworkMap->GetVisibleCellRect();
    if (x < visible.x1 || x > visible.x2 || z < visible.z1 || z > visible.z2)
        return true;
    cIVQMNetworkOccupant* neighbor = mpTrafficNetworkMap->FindNetworkOccupant(x, z);
    // Inside the visible area an edge still counts as an entry when no network lies beyond it or
    // the neighbour carries the flag.
    return !neighbor || neighbor->HasNetworkFlag(kOffscreenEntryNetworkFlag);
}

void cVQMTrafficAutomataManager::PopulateNetworkOccupant(cIVQMNetworkOccupant* piece,
                                                         tVQMTrafficTileInfo* tile, int cellX, int cellZ,
                                                         float elapsedMs)
{
    // Only a cell in both rectangles is skipped outright. With just one bit set the work goes on,
    // and the flags are handed down because each bit limits spawning or recall in its own way.
    const int flags = mpTrafficEffects->GetPopulateFlags(cellX, cellZ);
    if (flags == (cVQMTrafficEffectManager::kInInnerRect | cVQMTrafficEffectManager::kInOuterRect))
        return;
    const float seconds = elapsedMs / 1000.0f;
    for (uint32 pathType = 1; pathType <= 2; ++pathType)
        PopulatePathTypeOnPiece(piece, tile, cellX, cellZ, pathType, seconds, flags);
}

void cVQMTrafficAutomataManager::PopulatePathTypeOnPiece(cIVQMNetworkOccupant* piece,
                                                         tVQMTrafficTileInfo* tile, int cellX, int cellZ,
                                                         uint32 pathType, float seconds, int flags)
{
    const int32 network = ChooseNetworkTypeForPathType(piece, pathType);
    if (network == kNoNetworkType || !mpTrafficNetworkMap)
        return;
    // A reference into the map, so the new average is kept for the next pass. It is updated ahead
    // of the density and capacity checks, so it keeps following the count even when those end the
    // call early.
    float& smoothed = mpTrafficNetworkMap->GetAutosPerSecond(piece, pathType);
    smoothed = SmoothTowardCount(smoothed, mpTrafficNetworkMap->GetAutomataCount(piece, pathType), seconds);
    const float present = smoothed;

    std::vector<tTrafficLayerWeights> entries;
    float total = 0.0f;
    for (const tLayerEntry& entry : mLayers)
    {
        if (entry.layer == kCrimeLayer || GetPathTypeForLayer(entry.layer) != pathType)
            continue;
        // This reference holds only until the next emplace_back, which may move the entries; it
        // must not be kept beyond one turn of the loop.
        tTrafficLayerWeights& weights = entries.emplace_back();
        weights.layer = entry.layer;
        float clock = GetClockMultiplier(entry.layer);
        if (entry.layer == kBusLayer)
            clock *= sTuningParams.mfPopulationRate;
        GetEdgeDensity(piece, tile, entry.layer, clock, weights.weights);
        for (const auto& row : weights.weights)
            for (float weight : row)
                weights.sum += weight;
        total += weights.sum;
    }
    // Driving mode goes on without any matching layer, because its desired value is a fixed factor
    // and not read from the curve.
    const bool driving = IsDrivingMode();
    if (entries.empty() && !driving)
        return;
    const float capacity = CapacityForPathType(pathType, cellX, cellZ);
    // Also guards the division below. A total of 30 on a capacity of 120 enters the curve as 0.25.
    if (capacity == 0.0f)
        return;
    const cVQMAutomataTuningParams::SpawnRecallParams& params = SpawnRecallParamsFor(network);
    const float desired =
        driving ? sTuningParams.mfPopulationDensityFactor : params.mCurve.GetOutputValue(total / capacity);
    // A cell in the outer rectangle takes this branch even when it holds too many automata, so
    // nothing is recalled there.
    if ((flags & cVQMTrafficEffectManager::kInOuterRect) || present <= desired)
    {
        // desired is tested before it divides, and the random draw comes last, so it is made only
        // when the other conditions hold. With 2 present and 4 desired the ratio is 0.5, which
        // must lie below the tuned limit.
        const bool maySpawn = !(flags & cVQMTrafficEffectManager::kInInnerRect) && total > kMinSpawnDensity &&
                              desired > 0.0f && present / desired < params.mValues[kSpawnRatioLimit] &&
                              !mpTrafficNetworkMap->IsIntersection(piece) &&
                              mRandom.RandomDoubleUniform() < params.mValues[kSpawnChance];
        if (!maySpawn)
            return;
        if (entries.empty())
            return SpawnOnFirstPath(piece, tile, pathType);
        const tTrafficLayerWeights& drawn = DrawTrafficLayer(entries, total, mRandom);
        uint8 entry = 0;
        uint8 exit = 0;
        PickWeightedEdgePair(drawn.weights, mRandom.RandomDoubleRangeUniform(0.0, drawn.sum), entry, exit);
        SpawnAutomaton(piece, tile, drawn.layer, entry, exit, drawn.weights[entry][exit]);
        return;
    }
    // Zero desired is caught before the division. With a recall excess of 0.5 and 4 desired, 6
    // present gives 1.5 and is tolerated, while 7 gives 1.75 and counts as excess. This gap above
    // the desired value keeps spawning and recall from alternating.
    const bool excess = desired == 0.0f || present / desired > params.mValues[kRecallExcess] + 1.0f;
    if (excess && mRandom.RandomDoubleUniform() < params.mValues[kRecallChance])
        RecallAutomatonFromNetwork(tile, pathType);
}

// Any path type other than 1 is read as pedestrian, so callers should pass only 1 or 2. Without a
// simulator the result is 0, which makes PopulatePathTypeOnPiece stop.
float cVQMTrafficAutomataManager::CapacityForPathType(uint32 pathType, int cellX, int cellZ)
{
    if (!mpTrafficSimulator)
        return 0.0f;
    const auto kind = pathType == 1 ? cIVQMTrafficSimulator::kTransitNetworkRoad
                                    : cIVQMTrafficSimulator::kTransitNetworkPedestrian;
    return mpTrafficSimulator->GetCapacity(kind, cellX, cellZ);
}

const cVQMAutomataTuningParams::SpawnRecallParams&
cVQMTrafficAutomataManager::SpawnRecallParamsFor(int32 network)
{
    // One shared default answers for network types without tuning. Looking up with find leaves the
    // tuning table unchanged.
    static const cVQMAutomataTuningParams::SpawnRecallParams kDefaults;
    auto found = sTuningParams.mSpawnRecall.find(cVQMAutomataTuningParams::eNetworkType(network));
    return found == sTuningParams.mSpawnRecall.end() ? kDefaults : found->second;
}

// Searches by entry first and then exit, and spawns on layer 1 with zero weight at the first
// connection of this path type. A piece without one gets nothing.
void cVQMTrafficAutomataManager::SpawnOnFirstPath(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile,
                                                  uint32 pathType)
{
    for (uint8 entry = 0; entry < 4; ++entry)
        for (uint8 exit = 0; exit < 4; ++exit)
            if (piece->PathConnectionExists(int(pathType), entry, exit))
                return SpawnAutomaton(piece, tile, 1, entry, exit, 0.0f);
}

void cVQMTrafficAutomataManager::PopulateNetworkOccupant(cIVQMNetworkOccupant* piece,
                                                         tVQMTrafficTileInfo* tile, uint32 layer, int cellX,
                                                         int cellZ, float clockMultiplier,
                                                         double densityMultiplier)
{
    if (!mpTrafficNetworkMap ||
        (mpTrafficEffects->GetPopulateFlags(cellX, cellZ) & cVQMTrafficEffectManager::kInInnerRect))
        return;
    // Upper limit for each edge pair's rate: with a maximum of 0.5, a weight of 0.2 and a density
    // multiplier of 4, the product 0.8 is cut to 0.5.
    const float maxRate = GetMaxAutosPerSecond(layer);
    const uint32 pathType = GetPathTypeForLayer(layer);
    // The time since this layer's last pass ended, not the frame time. An index past the list
    // gives 0, which leaves the smoothed rates unchanged.
    const float elapsedMs = mCurrentLayer < mLayers.size() ? mLayers[mCurrentLayer].elapsedMs : 0.0f;
    const float seconds = elapsedMs / 1000.0f;
    float weights[4][4] = {};
    GetEdgeDensity(piece, tile, layer, clockMultiplier, weights);
    for (uint8 entry = 0; entry < 4; ++entry)
        for (uint8 exit = 0; exit < 4; ++exit)
        {
            // Updated before the weight test, so a pair without demand still follows its falling
            // count rather than keeping an old rate.
            float& rate = mpTrafficNetworkMap->GetAutosPerSecond(piece, layer, pathType, entry, exit);
            rate = SmoothTowardCount(
                rate, mpTrafficNetworkMap->GetAutomataCount(piece, layer, pathType, entry, exit), seconds);
            const float weight = weights[entry][exit];
            if (weight <= 0.0f)
                continue;
            if (!piece->PathConnectionExists(int(pathType), entry, exit) ||
                IsOffscreenEntryEdge(tile, cellX, cellZ, entry))
                MaybeSpawnAutomaton(piece, tile, layer, entry, exit, elapsedMs,
                                    std::min(double(maxRate), double(weight) * densityMultiplier), weight);
        }
}
