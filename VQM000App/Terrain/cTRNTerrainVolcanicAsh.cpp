/*
 * Keeps a list of rectangles of ash-covered vertices, each with its age and the time since its
 * last renewal. New ash absorbs the regions it touches, and the tick ages the list, drops regions
 * that have reached their lifetime and has the ground under renewed or dropped ones retextured in
 * one go. The spray methods add the ash texture's weight to surface vertices, weaker as a region
 * ages. The vertex flag kFlagVolcanicAsh decides which vertices of a region still act as a source.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"

#include <cmath>
#include <limits>

namespace
{
// Sharing an edge or a corner counts, not only overlapping.
bool AshRegionsTouch(const VQMRect<int>& a, const VQMRect<int>& b)
{
    // Rectangle edges are inclusive, so the + 1 makes neighbours count: x2 = 4 touches x1 = 5 but
    // not x1 = 6.
    return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.z1 <= b.z2 + 1 && b.z1 <= a.z2 + 1;
}

uint32 AddAshTime(uint32 time, uint32 elapsed)
{
    // Comparing with the remaining room avoids the unsigned sum wrapping, which would make old ash
    // look new.
    return time > std::numeric_limits<uint32>::max() - elapsed ? std::numeric_limits<uint32>::max()
                                                               : time + elapsed;
}
} // namespace

// Ash that falls on or next to older ash joins it, and the whole region
// starts fading again.
void cTRNTerrain::AddVolcanicAshRegion(const VQMRect<int>& vertexRect)
{
    if (vertexRect.x2 < vertexRect.x1 || vertexRect.z2 < vertexRect.z1)
        return;
    VQMRect<int> merged = vertexRect;
    // Each join can bring the grown rectangle up to regions this pass has already skipped.
    // Starting from x 0..4 with 10..12 listed before 5..9, the first pass joins only the second,
    // giving 0..9, and the next pass then takes 10..12.
    for (bool grew = true; grew;)
    {
        grew = false;
        for (auto region = mVolcanicAshRegions.begin(); region != mVolcanicAshRegions.end();)
        {
            if (!AshRegionsTouch(region->rect, merged))
            {
                ++region;
                continue;
            }
            merged.UnionRect(merged, region->rect);
            region = mVolcanicAshRegions.erase(region);
            grew = true;
        }
    }
    mVolcanicAshRegions.push_front({merged, 0, 0});
}

void cTRNTerrain::TickVolcanicAshRegions(uint32 elapsed)
{
    if (mVolcanicAshRegions.empty())
        return;
    const cTRNTerrainTuning& tuning = cTRNTerrainConfig::Get().Tuning();
    VQMRect<int> dirty = kEmptyRect;
    for (auto region = mVolcanicAshRegions.begin(); region != mVolcanicAshRegions.end();)
    {
        region->age = AddAshTime(region->age, elapsed);
        if (region->age < tuning.kVolcanicAshLifeTime)
        {
            region->sinceRenewal = AddAshTime(region->sinceRenewal, elapsed);
            if (region->sinceRenewal >= tuning.kVolcanicAshUpdateInterval)
            {
                region->sinceRenewal = 0;
                dirty.UnionRect(dirty, region->rect);
            }
            ++region;
            continue;
        }
        // An expired region still goes into the dirty rectangle, so that its ground is retextured.
        // Its flags are cleared before that happens, so its vertices no longer act as ash sources.
        dirty.UnionRect(dirty, region->rect);
        ClearVertexPropertyFlags(region->rect, kFlagVolcanicAsh);
        region = mVolcanicAshRegions.erase(region);
    }
    // With nothing renewed or expired the rectangle is still inverted, and the retexturing is
    // skipped.
    if (dirty.x2 < dirty.x1)
        return;
    AssignSurfaceTexturesAndColors(dirty);
    RedisplayTerrain(false, false, dirty, 0);
}

void cTRNTerrain::SprayVolcanicAsh(const VQMRect<int>& vertexRect)
{
    if (mVolcanicAshRegions.empty())
        return;
    const tSurfaceCoverInfo* ash = cTRNTerrainConfig::Get().TextureInfos().Find(kVolcanicAshTexture);
    if (!ash)
        return;
    const uint32 zoom = uint32(std::clamp(mZoom, 0, int(tSurfaceCoverInfo::kZoomLevels) - 1));
    for (tVolcanicAshRegion& region : mVolcanicAshRegions)
        SprayAshRegion(region, vertexRect, *ash, zoom);
}

// Ash vertices within reach of rect spray their fading cover into it.
void cTRNTerrain::SprayAshRegion(tVolcanicAshRegion& region, const VQMRect<int>& vertexRect,
                                 const tSurfaceCoverInfo& ash, uint32 zoom)
{
    const int radius = int(ash.mSpreadRadius[zoom]);
    // Vertices outside the requested rectangle can still spread into it, so the search is widened
    // by the radius. The upper limit is mCellsX itself because a row has one more vertex than
    // cells.
    const VQMRect<int> reach{std::max(vertexRect.x1 - radius, 0), std::max(vertexRect.z1 - radius, 0),
                             std::min(vertexRect.x2 + radius, int(mCellsX)),
                             std::min(vertexRect.z2 + radius, int(mCellsZ))};
    VQMRect<int> area;
    if (!area.IntersectRect(reach, region.rect))
        return;
    // The renewal interval starts over only if the whole region was in reach; a partial spray
    // leaves it running.
    if (area == region.rect)
        region.sinceRenewal = 0;
    // At a quarter of its lifetime a region sprays with 0.75 of the texture's strength.
    const float fade =
        (1.0f - float(region.age) / float(cTRNTerrainConfig::Get().Tuning().kVolcanicAshLifeTime)) *
        ash.mStrength;
    for (int z = area.z1; z <= area.z2; ++z)
        for (int x = area.x1; x <= area.x2; ++x)
            if (Vertex(uint32(x), uint32(z)).flags & kFlagVolcanicAsh)
                SprayAshFromVertex(x, z, vertexRect, ash.mFalloff[zoom], radius, fade);
}

void cTRNTerrain::SprayAshFromVertex(int x, int z, const VQMRect<int>& vertexRect,
                                     const cVQMResponseCurve& falloff, int radius, float fade)
{
    VQMRect<int> square;
    CreateVertRectAroundVertex(square, x, z, radius);
    if (!square.IntersectRect(square, vertexRect))
        return;
    for (int row = square.z1; row <= square.z2; ++row)
        for (int column = square.x1; column <= square.x2; ++column)
        {
            // The square's corners lie beyond the radius, at about 2.83 cells for a radius of 2,
            // so the curve gets the true distance rather than a cell count.
            const float distance = kCellWidth * std::hypot(float(column - x), float(row - z));
            const float weight = falloff.GetOutputValue(distance) * fade;
            if (weight > 0.0f)
                AddLandTypeAtVertex(uint32(GetVertIndex(column, row)), kVolcanicAshTexture, weight);
        }
}
