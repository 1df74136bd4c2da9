// Where a plant fits, how well, and planting it: scores, the place check,
// seeds and the merging of neighbouring plants into clusters.
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Decides whether and where a plant may grow, and creates it. A seed passes the place check, the
// score threshold and a random draw before it reaches AddNewFloraOccupant, which also serves
// direct requests. Unless forced, that method first merges the newcomer with neighbours of the
// same cluster chain, which can change both its type and its position, and then checks the place
// again. PlantOccupant finally settles the height, fills in the occupant and hands it to the
// occupant manager. The random draws come from mState.mRandom, which is saved with the city.
constexpr uint32 kEveryFloraBlocker = 0xFFFFFFFF;
// The clearance box reaches this far below the ground.
constexpr float kFloraClearanceDepth = 16.0f;
constexpr int32 kFloraOrientations = 4;
constexpr uint32 kLastFloraMoistureType = cVQMStaticFloraData::kMoistureTypes - 1;
constexpr float kLastFloraHeightBand = float(cVQMStaticFloraData::kHeightBands - 1);
} // namespace

float cVQMFloraSimulator::SeaLevel() const
{
    // Without a terrain, sea level and altitude both read 0, so the elevation index is 0 as well.
    return mpTerrain ? mpTerrain->GetSeaLevel() : 0.0f;
}

float cVQMFloraSimulator::TerrainAltitude(float x, float z) const
{
    return mpTerrain ? mpTerrain->GetAltitude(x, z) : 0.0f;
}

float cVQMFloraSimulator::LotSavvyAltitude(float x, float z, bool* onLot) const
{
    // The flag is cleared first so that the caller gets a definite answer when there is no lot
    // manager to set it.
    if (onLot)
        *onLot = false;
    return mpLotManager ? mpLotManager->GetLotSavvyTerrainAltitude(x, z, onLot) : TerrainAltitude(x, z);
}

uint32 cVQMFloraSimulator::Today() const
{
    return mpSimulator ? mpSimulator->GetSimDateNumber() : 0;
}

int32 cVQMFloraSimulator::MoistureType(float x, float z) const
{
    const int32 moisture = mpWeatherSimulator ? mpWeatherSimulator->GetMoistureType(x, z) : 0;
    // The result indexes a column of the propagation table, so an out-of-range value is pulled to
    // the nearest end.
    return std::clamp(moisture, 0, int32(kLastFloraMoistureType));
}

uint32 cVQMFloraSimulator::GetElevationIndex(float x, float z, bool aquatic) const
{
    const float altitude = TerrainAltitude(x, z);
    // Bands count away from the sea surface, downwards for aquatic types and upwards for the rest.
    // With a scale of 0.05, a land height of 45 above the sea gives floor(2.25), band 2. A height
    // on the wrong side of the surface is negative and falls into band 0.
    const float depth = aquatic ? SeaLevel() - altitude : altitude - SeaLevel();
    const float band = std::floor(depth * mfHeightBandScale);
    // A height the terrain cannot give (NaN) counts as the lowest band.
    return band > 0.0f ? uint32(std::min(band, kLastFloraHeightBand)) : 0;
}

float cVQMFloraSimulator::GetPropagationScoreForFlora(uint32 floraType, float x, float z) const
{
    const cVQMStaticFloraData* data = GetStaticFloraData(floraType);
    if (!data)
        return 0.0f;
    // Table entries are bytes, so 255 reads as a score of 1.0 and 153 as 0.6.
    return float(data->mPropagationTable[GetElevationIndex(x, z, data->mbAquatic)][MoistureType(x, z)]) /
           255.0f;
}

uint32 cVQMFloraSimulator::GetBestFloraTypeForLocation(float x, float z, float& score)
{
    // Type 0 means that nothing fits: it is returned when no type scores above zero.
    uint32 best = 0;
    score = 0.0f;
    for (const auto& [floraType, data] : mStaticFloraDataMap)
    {
        if (data->mFlags & cVQMStaticFloraData::kFlagNeverChosen)
            continue;
        const float typeScore = GetPropagationScoreForFlora(floraType, x, z);
        // The strict comparison leaves a tie with the type met first in the map and keeps a zero
        // score from winning.
        if (typeScore > score)
        {
            best = floraType;
            score = typeScore;
        }
    }
    return best;
}

bool cVQMFloraSimulator::LocationIsOKForNewFlora(uint32 floraType, float x, float z, cIVQMOccupant* ignore)
{
    const cVQMStaticFloraData* data = GetStaticFloraData(floraType);
    if (!data)
        return false;
    bool onLot = false;
    const float altitude = LotSavvyAltitude(x, z, &onLot);
    // On a lot, the water and slope tests are skipped; the clearance test below applies
    // everywhere.
    if (!onLot && ((altitude < SeaLevel() && !data->mbAquatic) || !IsSlopeFit(*data, x, z)))
        return false;
    return IsClearanceFree(*data, x, altitude, z, ignore);
}

bool cVQMFloraSimulator::IsSlopeFit(const cVQMStaticFloraData& data, float x, float z) const
{
    // An upright normal is the starting value, so without a terrain the ground counts as level.
    cQ3DVector3 normal{0.0f, 1.0f, 0.0f};
    if (mpTerrain)
        mpTerrain->GetFaceNormal(x, z, normal);
    // A steeper face has a smaller normal.y. With mMaxSlope 0.3, a unit normal must have y above
    // 0.7, a tilt of up to about 45 degrees; a limit of 0 refuses even level ground.
    return normal.y > 1.0f - data.mMaxSlope;
}

bool cVQMFloraSimulator::IsClearanceFree(const cVQMStaticFloraData& data, float x, float altitude, float z,
                                         cIVQMOccupant* ignore) const
{
    const float radius = data.mClearanceRadius;
    // The whole clearance square must lie inside the city, not just the plant's centre: with
    // radius 4, a plant at x 3 is refused.
    const float min[3] = {x - radius, altitude - kFloraClearanceDepth, z - radius};
    const float max[3] = {x + radius, altitude + data.mHeight, z + radius};
    // Written so that NaN fails too.
    if (!(min[0] >= 0.0f && min[2] >= 0.0f && max[0] <= mState.mfCityWidth && max[2] <= mState.mfCityDepth))
        return false;
    if (!mpOccupantManager)
        return true;
    ilist<cIVQMOccupant*> found;
    mpOccupantManager->GetOccupantsByBBox(found, min, max, mpBlockingFilter, kEveryFloraBlocker);
    const bool blocked =
        std::any_of(found.begin(), found.end(),
                    [&](cIVQMOccupant* occupant)
                    {
                        // Being found by the query does not block by itself: the occupant's own
                        // box must meet the clearance box. The ignored occupant is a plant about
                        // to be merged away, which would otherwise block its own replacement.
                        float boxMin[3], boxMax[3];
                        occupant->GetBoundingBox(boxMin, boxMax);
                        return occupant != ignore && VQMGeometryUtilities::BoundingBoxesIntersect(
                                                         min, max, boxMin, boxMax, nullptr, nullptr);
                    });
    // The found list is handed back only after the test above has finished with its pointers.
    mpOccupantManager->ReleaseOccupantList(found);
    return !blocked;
}

bool cVQMFloraSimulator::DropSeed(uint32 floraType, float x, float z)
{
    if (!LocationIsOKForNewFlora(floraType, x, z, nullptr))
        return false;
    // This cannot be null here, because LocationIsOKForNewFlora has already refused unknown types.
    const cVQMStaticFloraData* data = GetStaticFloraData(floraType);
    const float score = GetPropagationScoreForFlora(floraType, x, z);
    const float minimum = data->mMinPropagationScore;
    if (score < minimum)
        return false;
    // The draw comes after the fixed tests, so a seed refused by them leaves the saved random
    // sequence where it was.
    const double draw = mState.mRandom.RandomDoubleUniform();
    if (!((1.0 - minimum) * data->mSeedingSuccessFactor > (score - minimum) * draw))
        return false;
    // A height of 0 asks StandOnGround to look up the ground.
    float position[3] = {x, 0.0f, z};
    AddNewFloraOccupant(floraType, position, false);
    return true;
}

uint32 cVQMFloraSimulator::AdvanceClusterType(uint32 existing, uint32 added) const
{
    // Walks the chain from one type until it meets the other, stopping at
    // an unknown type or one already visited.
    const auto reaches = [this](uint32 from, uint32 target)
    {
        // The visited set ends the walk on a chain that loops back on itself; 0 marks the end of a
        // chain.
        std::set<uint32> visited;
        for (uint32 at = from; at != 0 && visited.insert(at).second;)
        {
            const cVQMStaticFloraData* data = GetStaticFloraData(at);
            if (!data)
                return false;
            if (at == target)
                return true;
            at = data->mNextClusterType;
        }
        return false;
    };
    const auto next = [this](uint32 floraType)
    {
        const cVQMStaticFloraData* data = GetStaticFloraData(floraType);
        return data ? data->mNextClusterType : 0;
    };
    // The result is the type after whichever of the two stands later in the chain. With a chain
    // 10, 11, 12, the pairs 10 and 10 give 11, while 10 and 11 give 12 in either order. Two plants
    // of type 12 give 0, as do types from unrelated chains, and 0 means no merge.
    if (reaches(existing, added))
        return next(added);
    if (reaches(added, existing))
        return next(existing);
    return 0;
}

cIVQMOccupant* cVQMFloraSimulator::AddNewFloraOccupant(uint32 floraType, float* position, bool force)
{
    if (!position)
        return nullptr;
    // Type 0 asks for the best-scoring type at this spot.
    if (floraType == 0)
    {
        float score = 0.0f;
        floraType = GetBestFloraTypeForLocation(position[0], position[2], score);
        if (floraType == 0)
            return nullptr;
    }
    if (!GetStaticFloraData(floraType))
        return nullptr;
    if (!force)
    {
        // Merging comes before the place check because it may move the plant and change its type,
        // and the check must judge the final result. A forced plant skips both.
        floraType = MergeClusters(floraType, position);
        if (!LocationIsOKForNewFlora(floraType, position[0], position[2], nullptr))
            return nullptr;
    }
    return PlantOccupant(GetStaticFloraData(floraType), position);
}

uint32 cVQMFloraSimulator::MergeClusters(uint32 floraType, float position[3])
{
    // A merged plant has a new type and centre and may reach further neighbours, so passes repeat
    // until one merges nothing. Each merge takes a plant out of the city, which keeps the loop
    // finite.
    while (MergeClusterPass(floraType, position))
    {
    }
    return floraType;
}

bool cVQMFloraSimulator::MergeClusterPass(uint32& floraType, float position[3])
{
    const cVQMStaticFloraData* data = GetStaticFloraData(floraType);
    if (!data || !mpOccupantManager)
        return false;
    // The search box is fixed for the whole pass, although the type may advance and the centre may
    // shift as plants are taken in.
    const float ground = TerrainAltitude(position[0], position[2]);
    const float min[3] = {position[0] - data->mClusterRadius, ground - data->mClusterHeightRange,
                          position[2] - data->mClusterRadius};
    const float max[3] = {position[0] + data->mClusterRadius, ground + data->mClusterHeightRange,
                          position[2] + data->mClusterRadius};
    ilist<cIVQMOccupant*> plants;
    mpOccupantManager->GetOccupantsByBBox(plants, min, max, cIVQMOccupant::kTypeFlora, kEveryFloraBlocker);
    // Positions are summed doubled, as box corners add up to twice the centre.
    double sumX = 2.0 * position[0], sumZ = 2.0 * position[2];
    // The newcomer itself counts as the first plant.
    uint32 merged = 1;
    for (cIVQMOccupant* occupant : plants)
    {
        const auto plant = VQMSimNumbers::Face<cIVQMFloraOccupant>(occupant);
        const uint32 next = plant ? AdvanceClusterType(plant->GetFloraType(), floraType) : 0;
        if (next == 0)
            continue;
        float boxMin[3], boxMax[3];
        occupant->GetBoundingBox(boxMin, boxMax);
        const double centreX = double(boxMin[0]) + boxMax[0], centreZ = double(boxMin[2]) + boxMax[2];
        // This is the mean centre if the neighbour joins. With the newcomer at x 10 and a
        // neighbour's box from 12 to 16, it is (20 + 28) / 4 = 12.
        const double candidateX = (sumX + centreX) / (2.0 * (merged + 1));
        const double candidateZ = (sumZ + centreZ) / (2.0 * (merged + 1));
        if (!LocationIsOKForNewFlora(next, float(candidateX), float(candidateZ), occupant))
            continue;
        // The neighbour goes only once its replacement is known to fit at the new centre; the sums
        // and the type then carry over to the next candidate.
        mpOccupantManager->RemoveOccupant(occupant, true, 0);
        sumX += centreX;
        sumZ += centreZ;
        ++merged;
        floraType = next;
    }
    mpOccupantManager->ReleaseOccupantList(plants);
    position[0] = float(sumX / (2.0 * merged));
    // The old height no longer fits the moved centre, so a negative one makes StandOnGround look
    // it up again.
    position[1] = -1.0f;
    position[2] = float(sumZ / (2.0 * merged));
    return merged >= 2;
}

bool cVQMFloraSimulator::StandOnGround(const cVQMStaticFloraData& data, float position[3]) const
{
    // A positive height is taken as given; zero or less is replaced by the ground, raised to sea
    // level for land plants.
    if (position[1] <= 0.0f)
    {
        position[1] = LotSavvyAltitude(position[0], position[2], nullptr);
        if (position[1] < SeaLevel() && !data.mbAquatic)
            position[1] = SeaLevel();
    }
    return !(position[1] < 0.0f);
}

cIVQMOccupant* cVQMFloraSimulator::PlantOccupant(cVQMStaticFloraData* data, float position[3])
{
    // The orientation is drawn before the height is tested, so a plant refused for its height
    // still uses up a draw.
    const auto orientation = uint32(mState.mRandom.RandomSint32RangeUniform(0, kFloraOrientations));
    if (!StandOnGround(*data, position))
        return nullptr;
    cJXAutoRefCount<cVQMFloraOccupant> plant(new cVQMFloraOccupant());
    plant->SetFloraType(data->mFloraType);
    plant->SetOrientation(orientation);
    // The type data and position are set before Init, the order LoadObliteratedPlant keeps too.
    plant->SetStaticFloraData(data);
    plant->SetPosition(position);
    plant->SetBirthDate(Today());
    // A new plant counts its seeding interval from its birth.
    plant->SetLastSeedingDate(plant->GetBirthDate());
    plant->AsOccupant()->Init();
    // The local reference ends with this return and none is added for the caller, so a caller that
    // keeps the plant must take its own.
    return AddNewFloraOccupant(plant->AsOccupant()) ? plant->AsOccupant() : nullptr;
}

bool cVQMFloraSimulator::AddNewFloraOccupant(cIVQMOccupant* occupant)
{
    return occupant && mpOccupantManager && mpOccupantManager->InsertOccupant(occupant, 0);
}
