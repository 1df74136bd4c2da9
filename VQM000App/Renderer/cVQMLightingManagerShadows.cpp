/*
 * Supplies what shadow drawing needs: strength and colour settings, a fade for ground already in
 * hill shade, the matrix that lays a shadow texture along the light, and the terrain cells the
 * shadow may reach. The matrix comes from a least-squares fit of texture coordinates to points
 * seen along the light; the cells come from walking outwards from a box while its shadow is still
 * above the ground. Both use mShadowDirection, which must already be turned for the current view,
 * and the walk and the fade also read mHillShadows.
 */
#include "VQM000App/Renderer/cVQMLightingManager.h"

#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"

#include <algorithm>
#include <cmath>

namespace
{
// Points that are too few or lie on one line bring the determinant to about zero, and no unique
// fit exists.
constexpr float kSmallestDeterminant = 0.01f;

// The sums of the least-squares normal equations over (a, b, 1).
struct NormalEquations
{
    // Symmetric, with the number of points in m[2][2]. Points (0,0), (1,0) and (0,1) give rows
    // {1,0,1}, {0,1,1}, {1,1,3} and a determinant of 1.
    float m[3][3] = {};
    cQ3DVector3 u;
    cQ3DVector3 v;

    void Add(float a, float b, const cQ3DVector2& uv)
    {
        const float row[3] = {a, b, 1.0f};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] += row[i] * row[j];
        u = u + cQ3DVector3{a, b, 1.0f} * uv.x;
        v = v + cQ3DVector3{a, b, 1.0f} * uv.y;
    }
    float Determinant() const
    {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
    // The coefficients (of a, of b, constant) that fit the right-hand side,
    // by Cramer's rule.
    cQ3DVector3 Solve(const cQ3DVector3& rhs, float determinant) const
    {
        cQ3DVector3 solution;
        for (int column = 0; column < 3; ++column)
        {
            // A fresh copy for each column, because only one column at a time may hold the
            // right-hand side.
            NormalEquations replaced = *this;
            for (int row = 0; row < 3; ++row)
                replaced.m[row][column] = rhs[row];
            solution[column] = replaced.Determinant() / determinant;
        }
        return solution;
    }
};

cQ3DVector3 FrameRow(const cQ3DMatrix3& m, int row)
{
    return {m[row][0], m[row][1], m[row][2]};
}
} // namespace

void cVQMLightingManager::GetShadowParams(float* strength, float* threshold, cQ3DVector3* color)
{
    *strength = mTuning.mShadowStrength;
    *threshold = mTuning.mShadowThreshold;
    *color = mTuning.mShadowColor;
}

void cVQMLightingManager::GetDecalShadowParams(cIKZPropertyHolder* holder, uint32* textureID, float* strength,
                                               float* threshold, float* size, cQ3DVector2* offset,
                                               cQ3DVector3* color)
{
    // A copy takes the holder's values, so one decal's settings do not alter the tuning shared by
    // the others.
    VQMLightingTuning values = mTuning;
    values.ReadDecalShadow(holder);
    *textureID = values.mShadowTextureID;
    *strength = values.mShadowStrength;
    *threshold = values.mShadowThreshold;
    *size = values.mShadowSize;
    *offset = values.mShadowOffset;
    *color = values.mShadowColor;
}

float cVQMLightingManager::GetShadowStrengthFromLocation(const cQ3DVector2& xz)
{
    float depth = 0.0f;
    if (!mHillShadows.IsEmpty())
        depth = mHillShadows.ShadowDepth(VertexX(xz.x), VertexZ(xz.y));
    const float fade = mTuning.mHillShadowFadeDepth;
    if (depth > fade)
        return 0.0f;
    float strength = 1.0f - mTuning.mNightShadowFade * mNightFactor;
    // Strength falls evenly with depth: with a fade depth of 10, a depth of 4 leaves 0.6 of it. A
    // depth above zero that got past the test above means fade is above zero too, so the division
    // holds.
    if (depth > 0.0f)
        strength *= 1.0f - depth / fade;
    return strength;
}

bool cVQMLightingManager::CalcShadowProjection(int count, const cQ3DVector3* points, const cQ3DVector2* uvs,
                                               const cQ3DTransform& transform, cQ3DMatrix4* out)
{
    // The transpose of a rotation is its inverse. It takes the light direction into the model's
    // own space, where the points are given.
    const cQ3DMatrix3 inverseRotation = transform.rotation.Transposed();
    cQ3DMatrix3 frame;
    // With z along the light, the first two rows measure position across it, so points on one
    // light ray get the same pair and the same texture coordinate.
    nQ3D::AlignDirToZWithYUp(inverseRotation * -mShadowDirection, frame);
    NormalEquations equations;
    for (int i = 0; i < count; ++i)
        equations.Add(FrameRow(frame, 0).dot(points[i]), FrameRow(frame, 1).dot(points[i]), uvs[i]);
    const float determinant = equations.Determinant();
    // Written as a negation so that a NaN determinant is refused too. The output matrix is left
    // untouched on failure.
    if (!(determinant >= kSmallestDeterminant))
        return false;
    const cQ3DVector3 fitU = equations.Solve(equations.u, determinant);
    const cQ3DVector3 fitV = equations.Solve(equations.v, determinant);

    // World to frame: frame x inverse rotation x (world - translation) / scale.
    const cQ3DMatrix3 toFrame = frame * inverseRotation;
    const float inverseScale = transform.scale != 0.0f ? 1.0f / transform.scale : 1.0f;
    const cQ3DVector3 uRow = (FrameRow(toFrame, 0) * fitU.x + FrameRow(toFrame, 1) * fitU.y) * inverseScale;
    const cQ3DVector3 vRow = (FrameRow(toFrame, 0) * fitV.x + FrameRow(toFrame, 1) * fitV.y) * inverseScale;
    // Stored column by column: m[column][row].
    *out = {};
    for (int column = 0; column < 3; ++column)
    {
        out->m[column][0] = uRow[column];
        out->m[column][1] = vRow[column];
    }
    out->m[2][2] = 1.0f;
    // Moves the translation into the constant. With uRow (0.1, 0, 0), translation x 50 and fitU.z
    // 0.5 this is -4.5, so world x 60 gives u 1.5, the same as 0.5 + 0.1 * 10.
    out->m[3][0] = fitU.z - uRow.dot(transform.translation);
    out->m[3][1] = fitV.z - vRow.dot(transform.translation);
    out->m[3][3] = 1.0f;
    return true;
}

void cVQMLightingManager::CalcShadowTerrainRect(int, const cQ3DVector3*, const cQ3DBoundingBox& box,
                                                cJXRect* out)
{
    // Held at zero or above for a map without cells, because std::clamp needs its low bound not to
    // exceed the high one.
    const int lastX = std::max(mCellCountX - 1, 0);
    const int lastZ = std::max(mCellCountZ - 1, 0);
    auto cell = [this](float position, int last)
    { return int(std::clamp(std::floor(position / mCellSize), 0.0f, float(last))); };
    cJXRect cells{cell(box.minimum.x, lastX), cell(box.minimum.z, lastZ), cell(box.maximum.x, lastX),
                  cell(box.maximum.z, lastZ)};
    const cQ3DVector3 s = mShadowDirection;
    if (!mHillShadows.IsEmpty())
    {
        // How far the shadow's top falls over one cell along each axis.
        const float fallX = s.x != 0.0f ? s.y / std::fabs(s.x) * mCellSize : 0.0f;
        const float fallZ = s.z != 0.0f ? s.y / std::fabs(s.z) * mCellSize : 0.0f;
        float top = box.maximum.y;
        if (s.x > 0.0f)
            while (cells.right < lastX && (top += fallX) > LowestHeightAlongZ(cells.right + 1, cells))
                ++cells.right;
        top = box.maximum.y;
        if (s.x < 0.0f)
            while (cells.left > 0 && (top += fallX) > LowestHeightAlongZ(cells.left, cells))
                --cells.left;
        top = box.maximum.y;
        // The rows tested here span the columns already widened above, so the walk along x has to
        // come first.
        if (s.z > 0.0f)
            while (cells.bottom < lastZ && (top += fallZ) > LowestHeightAlongX(cells.bottom + 1, cells))
                ++cells.bottom;
        top = box.maximum.y;
        if (s.z < 0.0f)
            while (cells.top > 0 && (top += fallZ) > LowestHeightAlongX(cells.top, cells))
                --cells.top;
    }
    *out = cells;
}

float cVQMLightingManager::LowestHeightAlongZ(int x, const cJXRect& cells) const
{
    float lowest = mHillShadows.Height(x, cells.top);
    // Runs to bottom + 1 because a span of cells has one more vertex than cells. The lowest vertex
    // decides, so the shadow goes on while any part of the edge lies beneath it.
    for (int z = cells.top + 1; z <= cells.bottom + 1; ++z)
        lowest = std::min(lowest, mHillShadows.Height(x, z));
    return lowest;
}

float cVQMLightingManager::LowestHeightAlongX(int z, const cJXRect& cells) const
{
    float lowest = mHillShadows.Height(cells.left, z);
    for (int x = cells.left + 1; x <= cells.right + 1; ++x)
        lowest = std::min(lowest, mHillShadows.Height(x, z));
    return lowest;
}
