// The lot developer's changes to the ground under lots: cutting a lot's
// interior down, setting its whole rectangle and levelling it when its slope
// allows. Every change goes through the demolition component on behalf of
// the lot, so that other locked lots and immovable occupants are spared.
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

#include <limits>

namespace
{
// The terrain change kind of lot levelling.
constexpr uint32 kLotLevellingTerrainKind = 5;
// A caller passing this limit asks for the tuned one.
constexpr float kTunedSlopeLimit = std::numeric_limits<float>::max();
// A limit this high or higher levels whatever the slope.
constexpr float kNoSlopeLimit = 1000.0f;
} // namespace

int cVQMLotDeveloper::LevelAreaInternalVertices(const VQMRect<int>& cells, float altitude,
                                                bool skipWaterVertices, bool force, cIVQMLot* lot)
{
    if (altitude < 0.0f)
        altitude = GetAverageAreaAltitude(cells, true);
    int levelled = 0;
    for (int x = cells.x1 + 1; x <= cells.x2; ++x)
        for (int z = cells.z1 + 1; z <= cells.z2; ++z)
        {
            if (skipWaterVertices && mpTerrain && mpTerrain->IsWaterVertex(uint32(x), uint32(z)))
                continue;
            // Only what stands above the altitude is cut; hollows stay.
            if (!force && !(GetTerrainAltitudeByVertex(x, z, true) - altitude > mInteriorCutHeight))
                continue;
            ModifyTerrain(true, {x, z, x, z}, altitude, lot);
            ++levelled;
        }
    return levelled;
}

void cVQMLotDeveloper::LevelBorderingVertices(const VQMRect<int>& cells, float altitude, bool, cIVQMLot* lot)
{
    ModifyTerrain(true, {cells.x1, cells.z1, cells.x2 + 1, cells.z2 + 1}, altitude, lot);
}

bool cVQMLotDeveloper::AttemptAreaLevelling(const VQMRect<int>& cells, float, bool water, bool modifyFlag,
                                            float slopeLimit, cIVQMLot* lot)
{
    const float target = GetAverageAreaAltitude(cells, water);
    if (slopeLimit == kTunedSlopeLimit)
        slopeLimit = mLevellingSlopeLimit;
    if (slopeLimit < kNoSlopeLimit && GetAreaSlope(cells, water) > slopeLimit)
        return false;
    return ModifyTerrain(modifyFlag, {cells.x1, cells.z1, cells.x2 + 1, cells.z2 + 1}, target, lot) != 0;
}

uint32 cVQMLotDeveloper::ModifyTerrain(bool vertexMode, const VQMRect<int>& vertices, float altitude,
                                       cIVQMLot* lot)
{
    if (!mpDemolition)
        return 0;
    return mpDemolition->ModifyTerrainHeight(true, vertexMode, vertices.x1, vertices.z1, vertices.x2,
                                             vertices.z2, altitude, lot, kLotLevellingTerrainKind, nullptr);
}
