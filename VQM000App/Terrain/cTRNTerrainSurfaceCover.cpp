/*
 * Decides which textures each terrain vertex shows and how strongly, in three slots of type and
 * weight per vertex. AssignSurfaceTexturesAndColors runs the whole chain: water distances and
 * moisture are brought up to date, the slots in the affected rectangle are emptied, every vertex
 * that can reach the rectangle is classified and spreads its cover into it, and the weights are
 * scaled down to a common limit. The order matters, because classification reads the water
 * distances and balancing needs the finished weights. The water distances live in mWaterProximity
 * and are rebuilt only once enough changes have gathered.
 */
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// Proximity rebuilds wait until the changes cover this many cell units.
constexpr int64 kMinWaterProximityArea = 100;
constexpr uint16 kDeepSeaBedTexture = 19;
constexpr uint16 kShallowSeaBedTexture = 20;
// Put directly on the vertex itself, without falloff or strength, as is the beach weight.
constexpr float kCliffWeight = 50.0f;
constexpr float kBeachWeight = 1.0f;
// Balanced weights add up to at most this.
constexpr uint32 kMaxTotalCoverWeight = 250;
// The texture number keeps the lower 12 bits of the land type. Texture 19 with member 3 gives 19 +
// 3 * 4096 = 12307, and the highest member, 15, still fits in 16 bits.
constexpr uint32 kLandTypeMemberStep = 4096;
// A land type has four bits for the family member.
constexpr uint32 kMaxFamilyMembers = 16;
constexpr float kBandsAboveBeach = 30.0f;
constexpr float kLowestBandRow = 31.0f;
constexpr float kSameVertexDistanceSquared = 0.00001f;

uint32 CoverZoom(int zoom)
{
    // The result indexes the arrays per zoom level, so a zoom out of range is drawn to the nearest
    // level.
    return uint32(std::clamp(zoom, 0, int(tSurfaceCoverInfo::kZoomLevels) - 1));
}
} // namespace

// Where one vertex's cover comes from and where it may spread.
struct cTRNTerrain::tCoverSource
{
    int x;
    int z;
    uint32 texture;
    uint16 landType;
    // Seabed sets only this one, beach sets both, and other dry ground only the next.
    bool ontoWet;
    bool ontoDry;
    // Altitude up to which ground near water counts as beach; sea level 250 and the default 7 give
    // 257.
    float beachTop;
};

void cTRNTerrain::AssignSurfaceTexturesAndColors(VQMRect<int>& vertexRect)
{
    if (mVertices.empty())
        return;
    // Takes the rectangle before it is widened, as only the changed vertices matter for the water
    // distances.
    ComputeWaterProximityValues(vertexRect);
    const int spread =
        int(cTRNTerrainConfig::Get().TextureInfos().GetMaxSurfaceTextureSpread(CoverZoom(mZoom)));
    // The caller's rectangle is widened in place, since a changed vertex alters the cover of all
    // it can reach. DecideSurfaceCover widens once more for its sources: with a spread of 3, a
    // change at 10 to 12 repaints 7 to 15 and reads sources from 4 to 18, as far as the grid goes.
    if (!ClipToGrid(
            {vertexRect.x1 - spread, vertexRect.z1 - spread, vertexRect.x2 + spread, vertexRect.z2 + spread},
            vertexRect))
        return;
    UpdateMoistureValues(vertexRect);
    ClearSurfaceTextures(vertexRect);
    if (mpView)
        mpView->MarkTextureSpanInfoDirty(std::max(vertexRect.z1 - 1, 0),
                                         std::min(vertexRect.z2 + 1, int(mCellsZ) - 1));
    DecideSurfaceCover(vertexRect);
    SprayVolcanicAsh(vertexRect);
    AdjustLandTypeRatios(vertexRect);
}

void cTRNTerrain::ComputeWaterProximityValues(const VQMRect<int>& vertexRect)
{
    // Two more than the beach width, 6 for the default 4, so vertices the fill does not reach
    // count as far from water. The cap keeps the value within a byte.
    const uint8 beyond = uint8(std::min(cTRNTerrainConfig::Get().Tuning().kMaxBeachWidth + 2, 255));
    if (mWaterProximity.size() != mVertices.size())
        mWaterProximity.assign(mVertices.size(), beyond);
    mWaterProximityDirtyRect.UnionRect(mWaterProximityDirtyRect, vertexRect);
    const VQMRect<int>& dirty = mWaterProximityDirtyRect;
    // The sides are tested on their own because two negative ones would multiply to a positive
    // area. The area is in cells: 11 by 11 vertices give 100 and trigger the rebuild, while a
    // single row of vertices gives 0 and waits. The 64-bit arithmetic keeps extreme corners from
    // overflowing.
    if (int64(dirty.x2) - dirty.x1 < 0 || int64(dirty.z2) - dirty.z1 < 0 ||
        (int64(dirty.x2) - dirty.x1) * (int64(dirty.z2) - dirty.z1) < kMinWaterProximityArea)
        return;
    mWaterProximityDirtyRect = kEmptyRect;
    // Covers the entire grid, whatever the size of the gathered rectangle, so that rectangle can
    // be emptied beforehand.
    RebuildWaterProximity();
}

void cTRNTerrain::RebuildWaterProximity()
{
    const uint8 beachWidth = cTRNTerrainConfig::Get().Tuning().kMaxBeachWidth;
    const uint8 beyond = uint8(std::min(beachWidth + 2, 255));
    // Columns of rows, as the distance fill takes them.
    std::vector<std::vector<uint8>> map(mVertsX, std::vector<uint8>(mVertsZ, beyond));
    // Counted anew with each rebuild, so it is as old as the distances are.
    mWaterVertexCount = 0;
    for (uint32 z = 0; z < mVertsZ; ++z)
        for (uint32 x = 0; x < mVertsX; ++x)
            if (IsWetIndex(int(x + z * mVertsX)))
            {
                map[x][z] = 0;
                ++mWaterVertexCount;
            }
    // Without water there is nothing to measure from, and every vertex keeps the value for beyond
    // the beach.
    if (mWaterVertexCount > 0)
        cVQMMapUtilities::FloodFillDistance(map, 0, beachWidth + 1);
    for (uint32 z = 0; z < mVertsZ; ++z)
        for (uint32 x = 0; x < mVertsX; ++x)
            mWaterProximity[x + z * mVertsX] = map[x][z];
}

void cTRNTerrain::UpdateMoistureValues(const VQMRect<int>& vertexRect)
{
    if (cIVQMWeatherSimulator* weather = WL::spWeatherSim)
    {
        // The simulator is given world coordinates, so vertex numbers are multiplied by the cell
        // width. Without a simulator moisture stays out of play, and classification uses type 0.
        const int cell = int(kCellWidth);
        weather->UpdateMoisture(
            {vertexRect.x1 * cell, vertexRect.z1 * cell, vertexRect.x2 * cell, vertexRect.z2 * cell});
    }
}

void cTRNTerrain::ClearSurfaceTextures(const VQMRect<int>& vertexRect)
{
    VQMRect<int> on;
    if (!ClipToGrid(vertexRect, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
        {
            tTerrainVertex& vertex = Vertex(uint32(x), uint32(z));
            // Type 0 stands for a free slot; AdjustLandTypeRatios counts used slots up to the
            // first one.
            vertex.coverType1 = vertex.coverWeight1 = 0;
            vertex.coverType2 = vertex.coverWeight2 = 0;
            vertex.coverType3 = vertex.coverWeight3 = 0;
        }
}

void cTRNTerrain::DecideSurfaceCover(const VQMRect<int>& vertexRect)
{
    // Comes before any classification, as LandTypeOf takes the size of a texture family from the
    // view's bindings.
    if (mpView)
    {
        mpView->ChangeTerrainType(mTerrainType);
        mpView->SetUpTexturesForCurrentTerrainTypeAndZoom(mZoom);
    }
    const int spread =
        int(cTRNTerrainConfig::Get().TextureInfos().GetMaxSurfaceTextureSpread(CoverZoom(mZoom)));
    VQMRect<int> sources;
    if (!ClipToGrid(
            {vertexRect.x1 - spread, vertexRect.z1 - spread, vertexRect.x2 + spread, vertexRect.z2 + spread},
            sources))
        return;
    // Vertices outside the rectangle take part as sources because their cover can reach into it,
    // but only vertices inside receive any.
    for (int z = sources.z1; z <= sources.z2; ++z)
        for (int x = sources.x1; x <= sources.x2; ++x)
        {
            tCoverSource source;
            if (ClassifyCoverSource(x, z, vertexRect, source))
                SpreadCover(source, vertexRect);
        }
}

// Cliffs take the cliff texture and nothing else; water takes seabed; dry
// ground near water and low enough takes beach; other dry ground its
// altitude band's texture for the local moisture.
bool cTRNTerrain::ClassifyCoverSource(int x, int z, const VQMRect<int>& vertexRect, tCoverSource& source)
{
    const cTRNTerrainConfig& config = cTRNTerrainConfig::Get();
    const cTRNTerrainTuning& tuning = config.Tuning();
    const int vertex = GetVertIndex(x, z);
    const tTerrainVertex& record = mVertices[size_t(vertex)];
    const float depth = Depth(vertex);
    const bool inside = x >= vertexRect.x1 && x <= vertexRect.x2 && z >= vertexRect.z1 && z <= vertexRect.z2;
    source = {x, z, 0, 0, false, false, mSeaLevel + tuning.kMaxBeachAltitude};
    // Tested before the cliff flag. With the default tuning, water 12 deep gets the shallow
    // seabed, 15 to 30 the deep one, and anything deeper gives no cover at all.
    if (depth > tuning.kMaxWaterDepthForDeepSeaBedTexture)
        return false;
    if (record.flags & kFlagCliff)
    {
        // Only the rectangle's slots were emptied and are balanced again.
        if (inside)
            AddLandTypeAtVertex(uint32(vertex), LandTypeOf(config.Ini().sLowCliffTexResIds & 0xFFFF, x, z),
                                kCliffWeight);
        return false;
    }
    if (depth > 0.0f)
    {
        source.texture =
            depth >= tuning.kMinWaterDepthForDeepSeaBedTexture ? kDeepSeaBedTexture : kShallowSeaBedTexture;
        source.ontoWet = true;
    }
    else if (mWaterProximity[size_t(vertex)] <= tuning.kMaxBeachWidth && record.altitude <= source.beachTop)
    {
        source.texture = config.Ini().sBeachTexResIds;
        source.ontoWet = source.ontoDry = true;
        // The spreading refuses dry beach ground near water, including the source itself, so the
        // vertex's own beach cover has to be set here. Beach sources outside the rectangle still
        // spread to the ground around them.
        if (inside)
            AddLandTypeAtVertex(uint32(vertex), LandTypeOf(source.texture, x, z), kBeachWeight);
    }
    else
    {
        // With a maximum height of 1257, a beach top of 257 and a factor of 0.5, the band height
        // is 500. Ground at 350 over a sea at 250 then gives 100 / 500 * 30 = 6 and row 31 - 6 =
        // 25; higher ground gets lower rows, down to 0.
        const float bandHeight =
            (TRNCurrentHeightTuning().mMaxTerrainHeight - source.beachTop) * tuning.kTemperatureRangeFactor;
        // Ground no higher than the beach top but far from water keeps this row. The row stays a
        // float until it is clamped, because a band height of 0 gives an infinity or a NaN, which
        // must not be converted to an integer.
        float row = kLowestBandRow;
        if (record.altitude > source.beachTop)
            row = kLowestBandRow - std::floor((record.altitude - mSeaLevel) / bandHeight * kBandsAboveBeach);
        // Without a band height every band is the highest.
        row = std::isnan(row) ? kLowestBandRow : std::clamp(row, 0.0f, kLowestBandRow);
        int32 moisture = 0;
        if (const cIVQMWeatherSimulator* weather = WL::spWeatherSim)
            moisture = std::clamp(weather->GetMoistureType(kCellWidth * float(x), kCellWidth * float(z)), 0,
                                  int32(cTRNTerrainIniSettings::kMoistureTypes) - 1);
        source.texture = config.Ini().GetSurfaceCover(uint32(row), uint32(moisture));
        source.ontoDry = true;
    }
    source.landType = LandTypeOf(source.texture, x, z);
    return true;
}

void cTRNTerrain::SpreadCover(const tCoverSource& source, const VQMRect<int>& vertexRect)
{
    const tSurfaceCoverInfo* info = cTRNTerrainConfig::Get().TextureInfos().Find(source.texture);
    // A texture without spread data puts nothing down through this path.
    if (!info)
        return;
    const uint32 zoom = CoverZoom(mZoom);
    VQMRect<int> square;
    CreateVertRectAroundVertex(square, source.x, source.z, int(info->mSpreadRadius[zoom]));
    if (!square.IntersectRect(square, vertexRect))
        return;
    const float reachCells = info->mReach[zoom] / kCellWidth;
    const cVQMResponseCurve& falloff = info->mFalloff[zoom];
    for (int z = square.z1; z <= square.z2; ++z)
        for (int x = square.x1; x <= square.x2; ++x)
        {
            const float dx = float(x - source.x);
            const float dz = float(z - source.z);
            const float squared = dx * dx + dz * dz;
            const int target = GetVertIndex(x, z);
            // The square is cut to a circle whose edge is left out: with a reach of 2 cells, an
            // offset of (1, 1) is covered and (2, 0) is not.
            if (squared >= reachCells * reachCells || !TakesSpreadCover(source, target))
                continue;
            // Offsets are whole cells, so the first case is the source vertex itself. The falloff
            // curve takes world distance, not cells.
            const float distance =
                squared < kSameVertexDistanceSquared ? 0.0f : kCellWidth * std::sqrt(squared);
            const float weight = falloff.GetOutputValue(distance) * info->mStrength;
            if (weight > 0.0f)
                AddLandTypeAtVertex(uint32(target), source.landType, weight);
        }
}

// Cover does not spread onto dry ground of the beach band near water.
bool cTRNTerrain::TakesSpreadCover(const tCoverSource& source, int vertex) const
{
    const bool wet = IsWetIndex(vertex);
    // Wet and dry targets are told apart first, which keeps seabed off the land and grass or rock
    // bands out of the water.
    if (wet ? !source.ontoWet : !source.ontoDry)
        return false;
    return wet || mVertices[size_t(vertex)].altitude > source.beachTop ||
           mWaterProximity[size_t(vertex)] > cTRNTerrainConfig::Get().Tuning().kMaxBeachWidth;
}

// The texture number with the family member drawn for the vertex, out of
// the members the view has for the texture at this zoom.
uint16 cTRNTerrain::LandTypeOf(uint32 texture, int x, int z) const
{
    const uint32 zoom = CoverZoom(mZoom);
    uint32 members = 1;
    // The lower bound prevents a remainder by 0 for a binding without images; the upper one keeps
    // the member within its four bits.
    if (const cQ3DTextureBinding* binding = cTRNTerrainView3D::TerrainTextureBinding(int(zoom), texture))
        members = std::clamp<uint32>(binding->GetImageCount(), 1, kMaxFamilyMembers);
    // A drawn number of 7 with 3 members gives member 1. The draw depends only on zoom and
    // position, so a vertex gets the same member each time until the members are determined again.
    const uint32 member =
        cTRNTerrainConfig::Get().FamilyMembers().GetMember(zoom, uint32(x), uint32(z)) % members;
    return uint16(texture + kLandTypeMemberStep * member);
}

void cTRNTerrain::AdjustLandTypeRatios(const VQMRect<int>& vertexRect)
{
    VQMRect<int> on;
    if (!ClipToGrid(vertexRect, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
        {
            tTerrainVertex& vertex = Vertex(uint32(x), uint32(z));
            const uint16 types[] = {vertex.coverType1, vertex.coverType2, vertex.coverType3};
            uint16* weights[] = {&vertex.coverWeight1, &vertex.coverWeight2, &vertex.coverWeight3};
            // Slots are taken to be filled from the front, so the first type 0 ends the used ones.
            const int used =
                int(std::find(std::begin(types), std::end(types), uint16(0)) - std::begin(types));
            uint32 sum = 0;
            for (int slot = 0; slot < used; ++slot)
                sum += *weights[slot];
            if (sum <= kMaxTotalCoverWeight)
                continue;
            // Weights of 200, 200 and 100 become 100, 100 and 50. The division rounds down, so the
            // new sum can fall a little short of the limit but cannot pass it: three times 100
            // become 83 each.
            for (int slot = 0; slot < used; ++slot)
                *weights[slot] = uint16(uint32(*weights[slot]) * kMaxTotalCoverWeight / sum);
        }
}

void cTRNTerrain::DetermineTextureFamilyMembersForGridCells()
{
    cTRNTerrainConfig& config = cTRNTerrainConfig::Get();
    // Land types already stored in the vertices keep their old members until their cover is
    // assigned again.
    config.FamilyMembers().Determine(config.Tuning(), Random());
}

uint8 cTRNTerrain::WaterProximity(uint32 x, uint32 z) const
{
    // Only the combined index is tested, so x must lie within the row. Past the end, or before the
    // distances were first set up, the answer is 0, the same as for water itself.
    const size_t index = x + size_t(z) * mVertsX;
    return index < mWaterProximity.size() ? mWaterProximity[index] : 0;
}
