/*
 * Tracks the terrain's areas of volcanic ash from fall to expiry. Adding an area merges it with
 * those it touches into one region of age zero; ticking ages the regions, drops the expired ones
 * and gathers all changed ground into one rectangle, which is retextured and redisplayed once at
 * the end.
 */
#include "VQM000App/cTRNTerrain.h"
#include "VQM000App/cTRNTerrainConfig.h"

#include <limits>

namespace
{
// Sharing an edge or a corner counts, not only overlapping.
bool AshRegionsTouch(const VQMRect<int>& a, const VQMRect<int>& b)
{
    // Bounds are inclusive, so a region ending at 4 touches one starting at 5 but not one starting
    // at 6.
    return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.z1 <= b.z2 + 1 && b.z1 <= a.z2 + 1;
}

uint32 AddAshTime(uint32 time, uint32 elapsed)
{
    // Stops at the largest value instead of wrapping, which would make old ash look new.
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
    // Each merge can bring the larger rectangle up against a region already passed over, so the
    // scan repeats until a pass absorbs nothing.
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
            // Both timers start at 0, so with lifetime and interval equal, as in the built-in
            // defaults, a region expires without being renewed first.
            if (region->sinceRenewal >= tuning.kVolcanicAshUpdateInterval)
            {
                region->sinceRenewal = 0;
                dirty.UnionRect(dirty, region->rect);
            }
            ++region;
            continue;
        }
        // The rectangle must be used before the erase, which destroys the region.
        dirty.UnionRect(dirty, region->rect);
        ClearVertexPropertyFlags(region->rect, kFlagVolcanicAsh);
        region = mVolcanicAshRegions.erase(region);
    }
    // Still inverted when no region was renewed or expired, so a quiet tick redraws nothing.
    if (dirty.x2 < dirty.x1)
        return;
    AssignSurfaceTexturesAndColors(dirty);
    RedisplayTerrain(false, false, dirty, 0);
}
