/*
 * Runs a brush from its description: ApplyBrush finds it, ApplyBrushComponents builds one context
 * for the stroke point and turns the brush, and ApplyBrushComponent stamps each component in order
 * and adds its rectangle to the affected cells. Rotation, stroke direction and loaded footprint
 * textures stay in the shared description, so one application influences the next. BeginBrushScrub
 * and EndBrushScrub enclose a series of applications; they reset the decal counts, start and stop
 * the sounds and bracket the long terrain operation, so they must be called in pairs.
 */
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/cTRNBrushFootprint.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace
{
constexpr float kBrushCellWidth = 16.0f;
constexpr float kBrushTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kQuarterTurn = 1.5707963f;
// What a brush without a description answers for its radius and cost.
constexpr float kUnknownBrushRadius = 32.0f;
constexpr int kUnknownBrushCost = 32;
// Of five draws, one turns the brush backwards.
constexpr uint32 kRotationDraws = 5;

constexpr uint32 kSoundPlay = 0xEA451903;
constexpr uint32 kSoundStop = 0x6A451908;

constexpr uint32 kFootprintTextureType = 0x7AB50E44;
constexpr uint32 kFootprintTextureGroup = 0x891B0E1A;

// The default brushes of the landscape tools, by brush type.
constexpr uint32 kDefaultBrushIDs[] = {0xEA312EF9, 0xCA313035, 0xEA312F77, 0x2A312F97,
                                       0xEA313BB9, 0x8A31301C, 0x2A31304E};

bool IsEmptyRect(const VQMRect<int>& r)
{
    // Both ends are inclusive, so a rectangle with equal corners holds one vertex and is not
    // empty.
    return r.x2 < r.x1 || r.z2 < r.z1;
}

bool AreFinite(const cITRNTerrain::tBrushParameters& parameters)
{
    return std::isfinite(parameters.startX) && std::isfinite(parameters.startZ) &&
           std::isfinite(parameters.endX) && std::isfinite(parameters.endZ);
}

// The vertex column or row under a coordinate, truncated towards zero and
// kept within -1 to limit, so that nothing far away is converted.
int BrushVertexUnder(float coordinate, uint32 limit)
{
    // Coordinate -10 truncates to 0, while -16 gives -1. A far coordinate gives the limit itself,
    // which is one past the last vertex and is refused by the caller's bounds test.
    return int(std::clamp(std::trunc(coordinate / kBrushCellWidth), -1.0f, float(limit)));
}

uint32 ClampedZoom(int zoom)
{
    return uint32(std::clamp(zoom, 0, int(tBrushComponent::kZoomLevels) - 1));
}
} // namespace

// True means that the brush is known, even if it changed nothing. The affected cells are reset
// first, so a caller never sees those of an earlier application.
bool cTRNTerrain::ApplyBrush(uint32 brushID, tBrushParameters& parameters)
{
    parameters.affectedCells = kEmptyRect;
    tBrushDescription* brush = cTRNBrushDescriptions::Find(brushID);
    if (!brush)
        return false;
    ApplyBrushComponents(*brush, parameters);
    if (parameters.redisplay && !IsEmptyRect(parameters.affectedCells))
        RedisplayTerrain(true, true, parameters.affectedCells, parameters.redisplayTag);
    return true;
}

void cTRNTerrain::ApplyBrushComponents(tBrushDescription& brush, tBrushParameters& parameters)
{
    // Points that are no numbers would turn every later stroke too.
    if (!AreFinite(parameters) || mVertices.empty())
        return;
    const int centreX = BrushVertexUnder(parameters.endX, mVertsX);
    const int centreZ = BrushVertexUnder(parameters.endZ, mVertsZ);
    // Only the end point has to lie on the grid; the start may stay just outside it.
    if (centreX < 0 || centreZ < 0 || uint32(centreX) >= mVertsX || uint32(centreZ) >= mVertsZ)
        return;
    tBrushContext context;
    context.mEndX = centreX;
    context.mEndZ = centreZ;
    context.mStartX = BrushVertexUnder(parameters.startX, mVertsX);
    context.mStartZ = BrushVertexUnder(parameters.startZ, mVertsZ);
    // A negative zoom stands for the terrain's current one. The result is clamped because it
    // indexes the size and strength arrays of the components.
    context.mZoom = int(ClampedZoom(parameters.zoom < 0 ? mZoom : parameters.zoom));
    context.mReferenceAltitude = parameters.referenceAltitude;
    context.mpParameters = &parameters;
    context.mpDescription = &brush;
    // The turn happens once per application and before the components, so that they all share the
    // same angles.
    TurnBrush(brush, parameters);

    // The rectangle starts at the centre vertex and is carried from one component to the next: one
    // that stamps nothing, such as a spring, reports what was there before.
    VQMRect<int> rect{centreX, centreZ, centreX, centreZ};
    for (tBrushComponent& component : brush.mComponents)
    {
        context.mpComponent = &component;
        // Only a footprint texture that fails to load ends the application here; components
        // already stamped keep their effect.
        if (!ApplyBrushComponent(component, context, rect))
            return;
    }
}

void cTRNTerrain::TurnBrush(tBrushDescription& brush, const tBrushParameters& parameters)
{
    if (!brush.mbRotates)
        brush.mRotation = 0.0f;
    else if (Random().RandomUint32Uniform(kRotationDraws) != 0)
    {
        brush.mRotation += brush.mRotationStep;
        // One correction is enough as long as the step is below a full turn: 6.2 plus 0.2 is 6.4,
        // which wraps to about 0.117.
        if (brush.mRotation >= kBrushTwoPi)
            brush.mRotation -= kBrushTwoPi;
    }
    else
    {
        brush.mRotation -= brush.mRotationStep;
        if (brush.mRotation < 0.0f)
            brush.mRotation += kBrushTwoPi;
    }
    // A stroke that does not move keeps its last direction, where atan2 of two zeros would swing
    // it back to a fixed angle. A stroke along positive x gives 0 plus a quarter turn.
    if (parameters.startX != parameters.endX || parameters.startZ != parameters.endZ)
        brush.mStrokeDirection =
            std::atan2(parameters.endZ - parameters.startZ, parameters.endX - parameters.startX) +
            kQuarterTurn;
}

bool cTRNTerrain::ApplyBrushComponent(tBrushComponent& component, tBrushContext& context, VQMRect<int>& rect)
{
    // Textures are loaded at first use and kept in the component. A failed load leaves the pointer
    // empty, so the next application tries again.
    if (component.mFootprintTextureID != 0 && !component.mpFootprint && !LoadFootprint(component))
        return false;
    const tBrushDescription& brush = *context.mpDescription;
    const tBrushParameters& parameters = *context.mpParameters;
    const float angle = component.mbFollowsStroke ? brush.mStrokeDirection : brush.mRotation;
    const float size = component.mSize[context.mZoom] * parameters.sizeMultiplier;
    context.mStrength = component.mStrength[context.mZoom] * parameters.strengthMultiplier;
    // With strength at most 1 and a texel of at most 255, the smoothing factor stays below 1, so
    // no pair of vertices is moved by more than its excess.
    if (component.mType == tBrushComponent::kSmooth)
        context.mStrength = std::min(context.mStrength, 1.0f);
    // A component of no size, or of values that are no numbers, covers nothing.
    if (!(size > 0.0f) || !std::isfinite(size) || !std::isfinite(context.mStrength) || !std::isfinite(angle))
        return true;

    // The footprint lives only for this call. The context merely points to it, which is why the
    // pointer is cleared again before returning.
    cTRNBrushFootprint footprint;
    context.mpFootprint = nullptr;
    if (component.mpFootprint)
    {
        if (!footprint.Set(component.mpFootprint->GetBufInfo(), component.mNeutralTexel))
            return true;
        footprint.Place(context.mEndX, context.mEndZ, size, angle);
        context.mpFootprint = &footprint;
    }
    // Components without a texture are stamped over the whole rotated square, with the texel left
    // as the context holds it.
    const auto stamp = [&](tBrushFn fn)
    {
        return context.mpFootprint ? ApplyBrushAtLocation(context, footprint, size, angle, fn)
                                   : ApplyBrushAtLocation(context, size, angle, fn);
    };
    switch (component.mType)
    {
    case tBrushComponent::kRaiseLower:
        rect = stamp(&cTRNTerrain::BrushFnRaiseLower);
        break;
    case tBrushComponent::kFlora:
        // Without any plantable flora the stamp is skipped, which also spares the random draws and
        // the water sound.
        if (InitFloraBrushInfo())
            rect = stamp(&cTRNTerrain::BrushFnFlora);
        break;
    case tBrushComponent::kSmooth:
        rect = stamp(&cTRNTerrain::BrushFnSmoothen);
        break;
    case tBrushComponent::kPaint:
        rect = stamp(&cTRNTerrain::BrushFnPaint);
        break;
    case tBrushComponent::kPlaceEffect:
        rect = stamp(&cTRNTerrain::BrushFnPlaceEffect);
        break;
    case tBrushComponent::kLevel:
        rect = stamp(&cTRNTerrain::BrushFnLevel);
        break;
    case tBrushComponent::kWaterErosion:
        rect = ApplyWaterErosionBrush(context, size);
        break;
    case tBrushComponent::kVolcanoAsh:
        rect = stamp(&cTRNTerrain::BrushFnVolcanoAsh);
        break;
    case tBrushComponent::kLakeBed:
        rect = stamp(&cTRNTerrain::BrushFnLakeBed);
        break;
    case tBrushComponent::kRain:
        rect = ApplyRainBrush(context, size, angle);
        break;
    case tBrushComponent::kSpring:
        if (mpWater)
            mpWater->CreateSpring(GetVertIndex(context.mEndX, context.mEndZ));
        break;
    default:
        break;
    }
    context.mpFootprint = nullptr;
    // This has to precede the union, because it can widen the rectangle that is reported and
    // redisplayed.
    DoPostBrushApplicationOperation(component, rect);
    context.mpParameters->affectedCells.UnionRect(context.mpParameters->affectedCells, rect);
    return true;
}

bool cTRNTerrain::LoadFootprint(tBrushComponent& component)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    const cHBPersistResourceKey key(kFootprintTextureType, kFootprintTextureGroup,
                                    component.mFootprintTextureID);
    cJXAutoRefCount<cIQ3DResTexture> texture;
    if (!resources ||
        !resources->GetResource(key, cIQ3DResTexture::kIID, texture.AsPPVoidParam(), 0, nullptr) || !texture)
        return false;
    component.mpFootprint = texture;
    return true;
}

void cTRNTerrain::DoPostBrushApplicationOperation(const tBrushComponent& component, VQMRect<int>& rect)
{
    if (component.mType == tBrushComponent::kVolcanoAsh)
        AddVolcanicAshRegion(rect);
    else if (component.mType == tBrushComponent::kSmooth)
        PadRectangle(rect, 1);
}

void cTRNTerrain::PadRectangle(VQMRect<int>& rect, int pad) const
{
    // Padding would make an empty rectangle look filled: 5 to 4 padded by 1 becomes 4 to 5.
    if (IsEmptyRect(rect))
        return;
    rect = {std::max(rect.x1 - pad, 0), std::max(rect.z1 - pad, 0), std::min(rect.x2 + pad, int(mCellsX)),
            std::min(rect.z2 + pad, int(mCellsZ))};
}

bool cTRNTerrain::GetBrushExemplarID(eBrushTypes type, uint32& brushID)
{
    // The cast makes negative types fail the same test. On failure the caller's ID is left
    // untouched.
    if (uint32(type) >= std::size(kDefaultBrushIDs))
        return false;
    brushID = kDefaultBrushIDs[type];
    return true;
}

void cTRNTerrain::PostBrushSound(uint32 type, uint32 data1, uint32 data2)
{
    if (cIHBSndSys* sounds = WL::spSS)
        sounds->PostEvent(type, data1, data2, 0, 0);
}

void cTRNTerrain::BeginBrushScrub(uint32 brushID, uint32)
{
    mDecalCounts.clear();
    const tBrushDescription* brush = cTRNBrushDescriptions::Find(brushID);
    if (brush && brush->mScrubStartSound)
        PostBrushSound(kSoundPlay, brush->mScrubStartSound, brushID);
    // The long operation begins even for an unknown brush, and EndBrushScrub ends it under the
    // same terms.
    BeginLongTerrainOperation();
}

void cTRNTerrain::EndBrushScrub(uint32 brushID, uint32 mode)
{
    mDecalCounts.clear();
    if (const tBrushDescription* brush = cTRNBrushDescriptions::Find(brushID))
    {
        // The stop event names the brush ID that was passed along when the start sound was played.
        // The end sound uses the ID plus one, so the two carry different values.
        if (brush->mScrubStartSound)
            PostBrushSound(kSoundStop, brushID, 0);
        if (brush->mScrubEndSound)
            PostBrushSound(kSoundPlay, brush->mScrubEndSound, brushID + 1);
    }
    if (mpWater)
        mpWater->EndBrushScrub(brushID, mode);
    EndLongTerrainOperation();
}

float cTRNTerrain::BrushRadius(uint32 brushID) const
{
    const tBrushDescription* brush = cTRNBrushDescriptions::Find(brushID);
    return brush ? brush->mLargestSize[ClampedZoom(mZoom)] : kUnknownBrushRadius;
}

int cTRNTerrain::GetCostPerBrushApplication(uint32 brushID) const
{
    const tBrushDescription* brush = cTRNBrushDescriptions::Find(brushID);
    if (!brush)
        return kUnknownBrushCost;
    const float cost = brush->mCost[ClampedZoom(mZoom)];
    // A cost past what an int holds is charged as the most it holds.
    if (!(std::fabs(cost) < 2147483520.0f))
        return std::isnan(cost) ? 0 : (cost > 0.0f ? INT32_MAX : INT32_MIN);
    return int(cost);
}

bool cTRNTerrain::GetUIElementsForBrush(uint32 brushID, tUIElementsForBrush& elements) const
{
    const tBrushDescription* brush = cTRNBrushDescriptions::Find(brushID);
    if (!brush)
        return false;
    elements = brush->mUIElements;
    return true;
}

int32 cTRNTerrain::ScrubDecalCount(uint32 vertex) const
{
    // Looking up with find adds no entry for a vertex that has none, unlike the index operator in
    // TakeDecalSlot.
    const auto found = mDecalCounts.find(vertex);
    return found == mDecalCounts.end() ? 0 : found->second;
}
