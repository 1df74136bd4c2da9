/*
 * Builds the ribbons from the terrain's shore vertices. DetectShores turns each long enough shore
 * into a list of points, and CreateRipples walks a spline along them, adding water and land
 * vertices in turn, then fades the ribbon ends and computes the rectangles used for edits. The
 * current point travels through the members mWaterTemplate and mLandTemplate: ComputeSplinePoints
 * overwrites their positions, the walk advances their u, and accepted points are copied from them
 * into the ribbon. The tuning values of mZoom shape all of this, so a new zoom shows in the
 * geometry after the next CreateRipples.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Water/cTRNWaterRipple.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kRippleRandomSalt = 0x29B3C1E5;
constexpr cHBPersistResourceKey kRippleTextureKey{0x7AB50E44, 0x891B0E1A, 0xE9A44A88};
// Radians per evaluated spline point, so one full wave of the water edge takes about 63
// evaluations.
constexpr float kRippleWobblePhaseStep = 0.1f;
// Shore points and cell rectangles are scaled with this, whereas the placement bounds come from
// the terrain's CellWidth; the two have to agree.
constexpr float kRippleCellSize = 16.0f;

cJXRandom& RippleRandom()
{
    static cJXRandom sRandom(VQMLocalTimeSeed(kRippleRandomSalt));
    return sRandom;
}

float RippleLengthSquared(float dx, float dz)
{
    return dx * dx + dz * dz;
}

// The turn between two unit directions, radians.
float RippleTurnAngle(const float (&a)[2], const float (&b)[2])
{
    // Rounding can push the dot product of unit vectors slightly past 1, where acos yields no
    // number; the clamp prevents that.
    return std::acos(std::clamp(a[0] * b[0] + a[1] * b[1], -1.0f, 1.0f));
}

// Fades start at a tenth of the full alpha, and this spreads the other nine tenths over the steps.
// Full alpha 200 with 10 steps starts at 20 and adds 18 a step. The result is at least 1, so a
// fade still rises when the alpha is low or the steps are zero.
uint8 RippleFadeIncrement(uint8 fullAlpha, uint32 steps)
{
    const int increment = steps ? int(float(fullAlpha) * 0.9f / float(steps)) : 0;
    return uint8(std::max(increment, 1));
}

// Rounds outwards so that partly covered cells count: x from 20 to 40 gives cells 1 to 3.
VQMRect<int> RippleCellRectAround(float minX, float minZ, float maxX, float maxZ)
{
    return {int(std::floor(minX / kRippleCellSize)), int(std::floor(minZ / kRippleCellSize)),
            int(std::ceil(maxX / kRippleCellSize)), int(std::ceil(maxZ / kRippleCellSize))};
}

cTRNWaterRipple::tBoundingBox RippleBoxOverCells(const VQMRect<int>& cells, float seaLevel)
{
    return {{kRippleCellSize * float(cells.x1), seaLevel, kRippleCellSize * float(cells.z1)},
            {kRippleCellSize * float(cells.x2), seaLevel, kRippleCellSize * float(cells.z2)}};
}
} // namespace

// The state of one walk along a shore's curve.
struct cTRNWaterRipple::tRibbonWalk
{
    tShore& shore;
    const int zoom;
    bool newRibbonNeeded = true;
    // Which side is due next; it keeps water and land vertices strictly alternating.
    bool waterTurn = true;
    // Counts pairs added after the opening one. The last directions below mean nothing while this
    // is zero.
    int quads = 0;
    float lastWater[2] = {0, 0};
    float lastLand[2] = {0, 0};
    float lastWaterDirection[2] = {0, 0};
    float lastLandDirection[2] = {0, 0};
    // Points into the shore's std::list, whose elements stay in place as further ribbons are
    // added.
    tRipple* current = nullptr;
};

uint32 cTRNWaterRipple::FrameCount() const
{
    return mpTexture ? mpTexture->GetImageCount() : 0;
}

uint32 cTRNWaterRipple::NewFrameDuration()
{
    return uint32(RippleRandom().RandomSint32RangeUniform(int32(sTuning.kMinMicroSecsPerFrame),
                                                          int32(sTuning.kMaxMicroSecsPerFrame)));
}

// Appends to mShores, so callers empty it first. The edit area and water count are recorded anew
// here, as the starting point for judging later changes.
void cTRNWaterRipple::DetectShores()
{
    if (!sTuning.RipplesWanted() || !mpTerrain)
        return;
    mAccumulatedEditArea = 0;
    mRecordedWaterVertexCount = mpTerrain->NumberOfWaterVertices();
    mpTerrain->DetectShoreVertices();
    cTRNTerrain::tShoreLine line;
    for (uint32 z = 0; z < mVertsZ; ++z)
        for (uint32 x = 0; x < mVertsX; ++x)
        {
            const uint16 flags = mpTerrain->GetVertexRecord(x, z).flags;
            // The walk below is given Mark1 to mark what it visits; skipping marked vertices keeps
            // one shore from being found again from each of its vertices.
            if (!(flags & cTRNTerrain::kFlagShore) || (flags & cTRNTerrain::kFlagMark1))
                continue;
            mpTerrain->GetShoreStartingAtVert(int(x + z * mVertsX), line, cTRNTerrain::kFlagMark1);
            if (line.size() > sTuning.kMinShoreSizeForPlacement)
                CreateShoreObject(line);
        }
    // Marks left behind would make the next detection skip these shores.
    mpTerrain->ClearVertexPropertyFlags(cTRNTerrain::kFlagMark1);
}

// Undoes the row by row numbering used in DetectShores. With 65 vertices in a row, index 133 is
// column 3, row 2, which lies at x 48, z 32.
void cTRNWaterRipple::CreateShoreObject(const cTRNTerrain::tShoreLine& line)
{
    tShore& shore = mShores.emplace_back();
    shore.points.reserve(line.size());
    for (const int vertex : line)
        shore.points.push_back({kRippleCellSize * float(uint32(vertex) % mVertsX),
                                kRippleCellSize * float(uint32(vertex) / mVertsX)});
}

void cTRNWaterRipple::CreateRipples()
{
    // A waiting rebuild is carried out here, since ribbons made from outdated shores would soon be
    // replaced.
    if (mbRebuildPending)
    {
        mbRebuildPending = false;
        DropShores();
        DetectShores();
    }
    if (!sTuning.RipplesWanted())
        return;
    const uint8 waterAlpha = sTuning.kWaterVertexAlpha[mZoom];
    const uint8 landAlpha = sTuning.kLandVertexAlpha[mZoom];
    mStartWaterAlpha = uint8(float(waterAlpha) * 0.1f);
    mStartLandAlpha = uint8(float(landAlpha) * 0.1f);
    mWaterAlphaIncrement = RippleFadeIncrement(waterAlpha, sTuning.kAlphaIncrementSteps);
    mLandAlphaIncrement = RippleFadeIncrement(landAlpha, sTuning.kAlphaIncrementSteps);
    // The variation is a fraction of the width: 0.25 of a width of 8 lets the water side swing
    // between 6 and 10.
    mWobbleAmplitude = sTuning.kWaterSideRibbonWidthVariation[mZoom] * sTuning.kWaterSideRibbonWidth[mZoom];
    mWobblePhase = 0.0f;
    mWaterTemplate.a = waterAlpha;
    mLandTemplate.a = landAlpha;
    for (tShore& shore : mShores)
    {
        shore.ripples.clear();
        CreateRipplesForShore(shore);
    }
    // Comes last because preparing a ribbon may still remove a vertex.
    ComputeBoundRects();
}

// Evaluates a uniform cubic B-spline over four successive points, so segment + 3 must be a valid
// index. The curve smooths the shore instead of passing through its points: at t = 0 the weights
// are 1/6, 4/6, 1/6 and 0. Each call also advances the wobble phase, so repeating one with the
// same arguments gives another water point.
void cTRNWaterRipple::ComputeSplinePoints(const tShore& shore, int segment, float t)
{
    const tShorePoint* p = &shore.points[size_t(segment)];
    const float s = 1.0f - t;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float w[4] = {s * s * s / 6.0f, (3 * t3 - 6 * t2 + 4) / 6.0f, (-3 * t3 + 3 * t2 + 3 * t + 1) / 6.0f,
                        t3 / 6.0f};
    // The derivatives of the weights above, which yield the curve's direction.
    const float d[4] = {-(s * s) / 2.0f, (3 * t2 - 4 * t) / 2.0f, (-3 * t2 + 2 * t + 1) / 2.0f, t2 / 2.0f};
    float point[2] = {0, 0};
    float tangent[2] = {0, 0};
    for (int k = 0; k < 4; ++k)
    {
        point[0] += p[k].x * w[k];
        point[1] += p[k].z * w[k];
        tangent[0] += p[k].x * d[k];
        tangent[1] += p[k].z * d[k];
    }
    const float length = std::sqrt(RippleLengthSquared(tangent[0], tangent[1]));
    // The tangent turned a quarter: heading towards +x, the water side lies towards -z, so the
    // order of the shore points decides which side is water. A zero tangent gives values that are
    // not numbers, which InPlacementBounds rejects.
    const float normal[2] = {tangent[1] / length, -tangent[0] / length};
    const float waterWidth = sTuning.kWaterSideRibbonWidth[mZoom] + mWobbleAmplitude * std::sin(mWobblePhase);
    mWobblePhase += kRippleWobblePhaseStep;
    const float landWidth = sTuning.kLandSideRibbonWidth[mZoom];
    mWaterTemplate.x = point[0] + normal[0] * waterWidth;
    mWaterTemplate.z = point[1] + normal[1] * waterWidth;
    mLandTemplate.x = point[0] - normal[0] * landWidth;
    mLandTemplate.z = point[1] - normal[1] * landWidth;
}

bool cTRNWaterRipple::InPlacementBounds(const tRippleVertex& vertex) const
{
    // Written so that a point that is not a number lies outside.
    return vertex.x >= mMinX && vertex.x <= mMaxX && vertex.z >= mMinZ && vertex.z <= mMaxZ;
}

void cTRNWaterRipple::AppendTemplate(tRipple* ripple, const tRippleVertex& vertex)
{
    if (ripple)
        ripple->vertices.push_back(vertex);
}

void cTRNWaterRipple::CreateRipplesForShore(tShore& shore)
{
    // Each segment needs four points, so 10 points give 7 segments and fewer than 4 give none.
    const int segments = int(shore.points.size()) - 3;
    if (segments <= 0)
        return;
    tRibbonWalk walk{shore, mZoom};
    const float interval = sTuning.kSplineEvaluationInterval[mZoom];
    int segment = 0;
    float t = 0.0f;
    while (segment < segments)
    {
        ComputeSplinePoints(shore, segment, t);
        WalkShoreStep(shore, walk);
        t += interval;
        // Carries the remainder into the next segment: with an interval of 0.3, t goes from 0.9 to
        // 1.2, then to 0.2 one segment on. The interval must be above zero for the walk to end.
        if (t >= 1.0f)
        {
            const float whole = std::floor(t);
            segment += int(whole);
            t -= whole;
        }
    }
    // Short ribbons are otherwise reused by StartNewRipple, so just the last one can still be too
    // short.
    if (!shore.ripples.empty() && shore.ripples.back().vertices.size() <= kShortestRibbon)
        shore.ripples.pop_back();
    for (tRipple& ripple : shore.ripples)
        PrepareRippleForDisplay(ripple);
}

// Handles one evaluated point: it breaks the ribbon, opens one, or offers the point to the side
// whose turn it is.
void cTRNWaterRipple::WalkShoreStep(tShore& shore, tRibbonWalk& walk)
{
    if (!InPlacementBounds(mWaterTemplate) || !InPlacementBounds(mLandTemplate))
    {
        // Further points outside the bounds reuse this same empty ribbon, as does the first point
        // back inside, so no empty ribbons pile up.
        StartNewRipple(shore, walk.current);
        walk.newRibbonNeeded = true;
        return;
    }
    if (walk.newRibbonNeeded)
    {
        StartNewRipple(shore, walk.current);
        mWaterTemplate.u = mLandTemplate.u = 0.0f;
        AppendTemplate(walk.current, mWaterTemplate);
        AppendTemplate(walk.current, mLandTemplate);
        walk.lastWater[0] = mWaterTemplate.x;
        walk.lastWater[1] = mWaterTemplate.z;
        walk.lastLand[0] = mLandTemplate.x;
        walk.lastLand[1] = mLandTemplate.z;
        walk.newRibbonNeeded = false;
        walk.waterTurn = true;
        walk.quads = 0;
        return;
    }
    // When the water vertex is already in and the land side is still too near, later points go
    // straight to the land side.
    if (walk.waterTurn && !TakeWaterPoint(walk))
        return;
    TakeLandPoint(walk);
}

// False when the walk waits for the next point.
bool cTRNWaterRipple::TakeWaterPoint(tRibbonWalk& walk)
{
    const float dx = mWaterTemplate.x - walk.lastWater[0];
    const float dz = mWaterTemplate.z - walk.lastWater[1];
    const float squared = RippleLengthSquared(dx, dz);
    // The tuning value is compared with the squared distance, so a value of 16 asks for a step of
    // 4.
    if (squared < sTuning.kQuadWidth[walk.zoom])
        return false;
    const float length = std::sqrt(squared);
    const float direction[2] = {dx / length, dz / length};
    if (walk.quads > 0 &&
        RippleTurnAngle(direction, walk.lastWaterDirection) > sTuning.kConcavityThresholdAngle[walk.zoom])
    {
        // The point at the sharp turn is not used; the next evaluated point opens the new ribbon.
        walk.newRibbonNeeded = true;
        return false;
    }
    AppendTemplate(walk.current, mWaterTemplate);
    walk.lastWater[0] = mWaterTemplate.x;
    walk.lastWater[1] = mWaterTemplate.z;
    std::copy_n(direction, 2, walk.lastWaterDirection);
    walk.waterTurn = false;
    return true;
}

void cTRNWaterRipple::TakeLandPoint(tRibbonWalk& walk)
{
    const float dx = mLandTemplate.x - walk.lastLand[0];
    const float dz = mLandTemplate.z - walk.lastLand[1];
    const float squared = RippleLengthSquared(dx, dz);
    if (squared < sTuning.kQuadWidth[walk.zoom])
        return;
    const float length = std::sqrt(squared);
    const float direction[2] = {dx / length, dz / length};
    if (walk.quads > 0 &&
        RippleTurnAngle(direction, walk.lastLandDirection) > sTuning.kConcavityThresholdAngle[walk.zoom])
    {
        // The water vertex just taken stays: the ribbon ends on it.
        walk.newRibbonNeeded = true;
        return;
    }
    AppendTemplate(walk.current, mLandTemplate);
    walk.lastLand[0] = mLandTemplate.x;
    walk.lastLand[1] = mLandTemplate.z;
    const float increment = sTuning.kTextureUIncrementPerQuad[walk.zoom];
    // Advanced once both sides are in, so the two vertices of a pair share the same u.
    mWaterTemplate.u += increment;
    mLandTemplate.u += increment;
    // Tested before the count goes up, so a ribbon is closed on completing its 1001st quad.
    if (walk.quads > kMaxQuadCountCheck)
        walk.newRibbonNeeded = true;
    std::copy_n(direction, 2, walk.lastLandDirection);
    walk.waterTurn = true;
    ++walk.quads;
}

void cTRNWaterRipple::TakeTexture()
{
    cIQ3DTextureBindingFactory* bindings = WL::spTextureBindingFactory;
    if (mpTexture || !bindings)
        return;
    if (!bindings->GetBinding(kRippleTextureKey, &mpTexture))
        mpTexture = nullptr;
}

void cTRNWaterRipple::ReleaseTexture()
{
    if (mpTexture)
        mpTexture->Release();
    mpTexture = nullptr;
}

void cTRNWaterRipple::StartNewRipple(tShore& shore, tRipple*& current)
{
    // Without the texture the ribbons are built all the same, only not
    // drawn; the texture is asked for again at the next ribbon.
    TakeTexture();
    // A ribbon too short to draw is emptied and kept as the current one instead of adding another
    // to the list.
    if (current && current->vertices.size() <= kShortestRibbon)
    {
        current->vertices.clear();
        return;
    }
    current = &shore.ripples.emplace_back();
}

void cTRNWaterRipple::PrepareRippleForDisplay(tRipple& ripple)
{
    ripple.currentFrame = RippleRandom().RandomUint32Uniform(FrameCount());
    ripple.frameDuration = NewFrameDuration();
    ripple.frameTimer = 0;
    // A ribbon that ended on a water vertex has an odd count; dropping that vertex leaves whole
    // pairs for the fade and the quad strip.
    if (ripple.vertices.size() % 2)
        ripple.vertices.pop_back();
    const size_t pairs = ripple.vertices.size() / 2;
    // A quarter of the vertices is half the pairs, so the two fades cannot overlap: 10 vertices
    // make 5 pairs, at most 2 fade at each end and the middle one keeps full alpha.
    const int fadePairs = int(std::min<size_t>(sTuning.kAlphaIncrementSteps, ripple.vertices.size() / 4));
    if (fadePairs <= 0)
        return;
    FadeRibbonEnd(ripple, 0, 1, fadePairs);
    FadeRibbonEnd(ripple, pairs - 1, -1, fadePairs);
}

void cTRNWaterRipple::FadeRibbonEnd(tRipple& ripple, size_t firstPair, int pairStep, int pairs)
{
    int water = mStartWaterAlpha;
    int land = mStartLandAlpha;
    size_t pair = firstPair;
    // A step of -1 wraps as size_t, and the unsigned addition wraps back, so the pair index counts
    // down correctly.
    for (int k = 0; k < pairs; ++k, pair += size_t(pairStep))
    {
        ripple.vertices[2 * pair].a = uint8(water);
        ripple.vertices[2 * pair + 1].a = uint8(land);
        // Summed as int and capped at the full alpha, because the minimum increment of 1 could
        // overshoot a low alpha.
        water = std::min(water + mWaterAlphaIncrement, int(sTuning.kWaterVertexAlpha[mZoom]));
        land = std::min(land + mLandAlphaIncrement, int(sTuning.kLandVertexAlpha[mZoom]));
    }
}

// Gathers ribbon rectangles into one per shore, which lets IntersectsRipples pass over a whole
// shore with one test. A shore without ribbons gets a rectangle that meets nothing.
void cTRNWaterRipple::ComputeBoundRects()
{
    const float seaLevel = mpTerrain ? mpTerrain->GetSeaLevel() : mWaterTemplate.y;
    for (tShore& shore : mShores)
    {
        if (shore.ripples.empty())
        {
            shore.cellRect = kNoCells;
            continue;
        }
        shore.cellRect = kEmptyRect;
        for (tRipple& ripple : shore.ripples)
        {
            ComputeBoundRectsForRipple(ripple);
            shore.cellRect.UnionRect(shore.cellRect, ripple.cellRect);
        }
        shore.box = RippleBoxOverCells(shore.cellRect, seaLevel);
    }
}

void cTRNWaterRipple::ComputeBoundRectsForRipple(tRipple& ripple)
{
    const float seaLevel = mpTerrain ? mpTerrain->GetSeaLevel() : mWaterTemplate.y;
    ripple.runRects.clear();
    ripple.cellRect = kEmptyRect;
    // Splits the vertices into runs, the last one possibly shorter: 45 vertices give runs of 20,
    // 20 and 5. An empty ribbon gets no runs.
    for (size_t first = 0; first < ripple.vertices.size(); first += kRunLength)
    {
        const size_t end = std::min(first + kRunLength, ripple.vertices.size());
        float minX = ripple.vertices[first].x, maxX = minX;
        float minZ = ripple.vertices[first].z, maxZ = minZ;
        for (size_t k = first + 1; k < end; ++k)
        {
            minX = std::min(minX, ripple.vertices[k].x);
            maxX = std::max(maxX, ripple.vertices[k].x);
            minZ = std::min(minZ, ripple.vertices[k].z);
            maxZ = std::max(maxZ, ripple.vertices[k].z);
        }
        ripple.runRects.push_back(RippleCellRectAround(minX, minZ, maxX, maxZ));
        ripple.cellRect.UnionRect(ripple.cellRect, ripple.runRects.back());
    }
    ripple.box = RippleBoxOverCells(ripple.cellRect, seaLevel);
}
