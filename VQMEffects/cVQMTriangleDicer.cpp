/*
 * Dices triangles by recursive halving, so that denser emission gets smaller pieces. The cut size
 * is worked out first and given to the constructor; each call to Dice then adds midpoints to the
 * caller's arrays and pieces to its list. The piece count runs on across calls, so all triangles
 * given to one dicer share its limit.
 */
#include "VQMEffects/cVQMTriangleDicer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kCutAtFullDensity = 16.0f;
} // namespace

float cVQMTriangleDicer::CutSize(float rateMultiplier, float density, float dice)
{
    // The square root makes the piece area, not the edge, shrink in proportion to the rate: a
    // multiplier of 4 with density and dice at 1 gives 8, half the edge and a quarter of the area.
    const float cut = kCutAtFullDensity / (std::sqrt(rateMultiplier * density) * dice);
    return cut > 0.0f ? cut : std::numeric_limits<float>::infinity();
}

cVQMTriangleDicer::cVQMTriangleDicer(float cutSize, uint32 maxPieces)
    : mCutSquared(cutSize > 0.0f ? cutSize * cutSize : std::numeric_limits<float>::infinity()),
      mMaxPieces(maxPieces)
{
}

bool cVQMTriangleDicer::Dice(std::vector<cQ3DVector3>& positions, std::vector<cQ3DVector2>& uvs,
                             const tTriangle& triangle, std::vector<tTriangle>& pieces)
{
    if (uvs.size() < positions.size())
        uvs.resize(positions.size());
    // Checked before Split indexes anything, so a bad triangle adds no vertices either.
    for (const uint32 corner : triangle)
        if (corner >= positions.size())
            return !IsFull();
    Split(positions, uvs, triangle, 0, pieces);
    return !IsFull();
}

int32 cVQMTriangleDicer::LongestEdge(const float lengths[3])
{
    if (lengths[2] >= std::max(lengths[0], lengths[1]))
        return 2;
    return lengths[0] <= lengths[1] ? 1 : 0;
}

void cVQMTriangleDicer::Split(std::vector<cQ3DVector3>& positions, std::vector<cQ3DVector2>& uvs,
                              const tTriangle& triangle, int32 depth, std::vector<tTriangle>& pieces)
{
    if (IsFull())
        return;
    // Squared lengths order the edges as the lengths do.
    float squared[3];
    for (int32 edge = 0; edge < 3; ++edge)
    {
        const cQ3DVector3 along = positions[triangle[(edge + 1) % 3]] - positions[triangle[edge]];
        squared[edge] = along.dot(along);
    }
    const int32 k = LongestEdge(squared);
    // Also whole: a triangle whose edges are not numbers, or one halved as
    // often as any may be.
    if (!(squared[k] >= mCutSquared) || depth >= kMaxDepth)
    {
        Keep(triangle, pieces);
        return;
    }
    const uint32 a = triangle[k];
    const uint32 b = triangle[(k + 1) % 3];
    const uint32 d = triangle[(k + 2) % 3];
    // Taken before the push, so m is the index the midpoint is about to get.
    const uint32 m = uint32(positions.size());
    positions.push_back((positions[a] + positions[b]) * 0.5f);
    uvs.push_back({(uvs[a].x + uvs[b].x) * 0.5f, (uvs[a].y + uvs[b].y) * 0.5f});
    Split(positions, uvs, {a, m, d}, depth + 1, pieces);
    Split(positions, uvs, {m, b, d}, depth + 1, pieces);
}

void cVQMTriangleDicer::Keep(const tTriangle& triangle, std::vector<tTriangle>& pieces)
{
    pieces.push_back(triangle);
    ++mPieceCount;
}
