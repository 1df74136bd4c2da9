/*
 * Runs the lava simulation tick by tick. The orifice adds lava, then each vertex with lava passes
 * some to its lowest neighbour, or drains at the city's edge, and turns a share of the rest into
 * ground. The display step follows, and then the terrain is redisplayed where it rose. Depths
 * change in place in a single pass, so the scan order affects how far lava gets in one tick. Work
 * is confined to the active rectangle, which must therefore cover all vertices with lava.
 */
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"

#include <algorithm>

namespace
{
// Share of the lava on the city's edge that leaves the city per microsecond.
constexpr float kEdgeDrainRate = 1e-7f;
// Thin lava thins by a tenth per tick and vanishes below this depth.
constexpr float kThinLavaFactor = 0.9f;
constexpr float kVanishingDepth = 0.1f;
constexpr uint32 kRedisplayTag = 3;

bool IsEmptyLavaRect(const VQMRect<int>& r)
{
    return r.x1 > r.x2 || r.z1 > r.z2;
}
} // namespace

void cTRNVolcanoLava::DoAnimationTick(uint32 dt)
{
    AdvanceFrame(dt);
    DoLavaFlow(dt);
    if (mProductionRate > 0.0f)
        BurnSurroundingStuff();
    TickDecals(dt);
}

void cTRNVolcanoLava::AdvanceFrame(uint32 dt)
{
    const cQ3DTextureBinding* texture = spSurfaceTextures[CurrentZoom()];
    if (!texture)
        return;
    mFrameTimer += dt;
    if (mFrameTimer <= sTuning.kAnimationFrameDuration)
        return;
    // The excess time is dropped, so a long tick advances the animation by one frame at most.
    mFrameTimer = 0;
    // A texture without frames stays on its first.
    const uint32 frames = texture->GetImageCount();
    mFrame = frames > 0 ? (mFrame + 1) % frames : 0;
}

void cTRNVolcanoLava::DoLavaFlow(uint32 dt)
{
    if (!mbInitialized)
        return;
    TakeVertexRecords();
    // The fraction of a vertex's lava that turns solid in this tick: a rate of 1e-8 over 50000
    // microseconds gives 0.0005.
    const float share = mSolidificationRate * float(dt);
    const float shareInWater = sTuning.kUnderWaterSolidificationMultiple * share;
    // Comes before the scan because it also adds the orifice to the active rectangle, so that
    // fresh lava flows in the same tick.
    ProduceLava(dt);
    VQMRect<int> changed = kNoVertices;
    for (int z = mActiveRect.z1; z <= mActiveRect.z2; ++z)
        for (int x = mActiveRect.x1; x <= mActiveRect.x2; ++x)
        {
            if (mLavaDepth[size_t(Index(x, z))] <= 0.0f)
                continue;
            FlowFrom(x, z, dt);
            if (share > 0.0f && Solidify(x, z, share, shareInWater))
                changed.UnionRect(changed, {x, z, x, z});
        }
    // The rectangle stays fixed during the scan and lava moves to a neighbour, so it can have got
    // out by one vertex at most. PrepareForDisplay then shrinks the rectangle again.
    mActiveRect = GrownByOne(mActiveRect);
    PrepareForDisplay();
    if (!IsEmptyLavaRect(changed))
        RedisplaySolidified(changed);
}

void cTRNVolcanoLava::ProduceLava(uint32 dt)
{
    if (IsEmptyLavaRect(mOrificeRect))
        return;
    const float produced = mProductionRate * float(dt);
    for (int z = mOrificeRect.z1; z <= mOrificeRect.z2; ++z)
        for (int x = mOrificeRect.x1; x <= mOrificeRect.x2; ++x)
            mLavaDepth[size_t(Index(x, z))] += produced;
    mActiveRect.UnionRect(mActiveRect, mOrificeRect);
}

void cTRNVolcanoLava::FlowFrom(int x, int z, uint32 dt)
{
    const int vertex = Index(x, z);
    float& lava = mLavaDepth[size_t(vertex)];
    float moved = 0.0f;
    if (IsOnCityEdge(x, z))
        // Leaves the city; a long tick cannot take more than there is.
        moved = std::min(lava, lava * kEdgeDrainRate * float(dt));
    else
    {
        const int target = GetNeighborWithLowestLavaLevel(vertex);
        if (target < 0)
            return;
        // Moving half the difference levels the two surfaces: 12 and 8 both become 10. Moving more
        // would make the lava slosh back.
        const float half = (LavaSurface(vertex) - LavaSurface(target)) / 2.0f;
        const float movable = std::min(lava, half);
        // The rate grows in proportion to the height difference until it reaches its maximum.
        const float rate = half >= sTuning.kHtDiffForMaxFlowRate
                               ? sTuning.kMaxFlowRate
                               : sTuning.kMaxFlowRate * half / sTuning.kHtDiffForMaxFlowRate;
        // The cap keeps a long tick from moving more than levels the surfaces or more than the
        // vertex holds.
        moved = std::min(movable, rate * movable * float(dt));
        if (!(moved > 0.0f))
            return;
        // Must come before the target's depth changes, since it compares the depth before with the
        // depth after.
        SetThingsOnFire(target, mLavaDepth[size_t(target)], moved);
        mLavaDepth[size_t(target)] += moved;
    }
    if (moved > 0.0f)
        lava -= moved;
}

bool cTRNVolcanoLava::Solidify(int x, int z, float share, float shareInWater)
{
    const int vertex = Index(x, z);
    float& lava = mLavaDepth[size_t(vertex)];
    // Lava this thin leaves no ground. A depth of 0.5 shrinks to 0.45, then 0.405, and is set to
    // zero once below 0.1; shrinking alone would keep the vertex active far longer.
    if (lava < sTuning.kMinAmountForDepositToHappen)
    {
        lava = lava < kVanishingDepth ? 0.0f : lava * kThinLavaFactor;
        return false;
    }
    const bool inWater = mpTerrain->IsWaterVertex(uint32(x), uint32(z));
    // The share is capped at 1, so that a long tick or the multiple for water cannot leave a
    // negative depth.
    const float solidified = std::min(1.0f, inWater ? shareInWater : share) * lava;
    lava -= solidified;
    AddDecal(x, z);
    // With 4 m of lava, a share of 0.05 and a conversion factor of 0.5, 0.2 m of lava goes and the
    // ground rises by 0.1 m.
    mpTerrain->RaiseVertex(vertex, solidified * sTuning.kLiquidToSolidConversionFactor);
    return true;
}

void cTRNVolcanoLava::RedisplaySolidified(const VQMRect<int>& changed)
{
    mpTerrain->RedisplayTerrain(true, true, changed, kRedisplayTag);
    // The surface textures of what was redisplayed are assigned in batches.
    if (mRedisplayCount++ >= 99)
    {
        // The counter is tested before it is raised, so after a reset the hundredth call is the
        // next to get here.
        mpTerrain->StopAccumulatingTextureUpdates();
        mRedisplayCount = 0;
    }
    // Called every time, so accumulation resumes after a batch has been applied.
    mpTerrain->StartAccumulatingTextureUpdates();
}

int cTRNVolcanoLava::GetNeighborWithLowestLavaLevel(int vertex) const
{
    // The terrain compares the neighbours by ground plus lava and answers with a direction, which
    // still has to be turned into a vertex index.
    const int direction = mpTerrain->LowestNeighborBy(vertex, [this](int v) { return LavaSurface(v); });
    return direction < 0 ? -1 : mpTerrain->NeighborInDirection(vertex, direction);
}
