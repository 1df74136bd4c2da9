/*
 * Turns surface normals into colours and colours into bytes. GetColor for a normal is the core,
 * choosing between environment map A and the two fixed lights; the terrain methods first lean the
 * normal for hill shadows, and some then mix in haze. GetVertexColors takes another path and
 * blends the six colours in mAxisColors, which must be filled beforehand. The directions depend on
 * the sine and cosine of the current view rotation.
 */
#include "VQM000App/Renderer/cVQMLightingManager.h"

#include "Q3DLib/cQ3DColorARGB8.h"
#include "Q3DLib/cQ3DMatrix3.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kAmbient = 0.05f;
constexpr float kHillShadowTiltPerMetre = 0.01f;

cQ3DVector3 AtMostOne(const cQ3DVector3& c)
{
    return {std::min(c.x, 1.0f), std::min(c.y, 1.0f), std::min(c.z, 1.0f)};
}

void ToBytes(const cQ3DVector3& c, uint8& r, uint8& g, uint8& b)
{
    r = cVQMLightingManager::ColorToByte(c.x);
    g = cVQMLightingManager::ColorToByte(c.y);
    b = cVQMLightingManager::ColorToByte(c.z);
}

template <class T> T& AtStride(T* first, int stride, int index)
{
    using tByte = std::conditional_t<std::is_const_v<T>, const uint8, uint8>;
    // Strides count bytes, so the step is taken on a byte pointer, and the index is widened first
    // so that the product can't overflow an int.
    return *reinterpret_cast<T*>(reinterpret_cast<tByte*>(first) + ptrdiff_t(index) * stride);
}

// The map cell of a direction component in -1..1.
uint32 MapIndex(float component, uint32 size)
{
    const float position = std::floor((component + 1.0f) / 2.0f * float(size));
    // Also catches NaN. For a size of 64, component -1 gives cell 0, 0 gives 32, and 1 would give
    // 64 but is held to 63.
    if (!(position >= 0.0f))
        return 0;
    return position >= float(size - 1) ? size - 1 : uint32(position);
}
} // namespace

uint8 cVQMLightingManager::ColorToByte(float value)
{
    // Rounded to the nearest 256th, with 256 itself folded onto 255.
    const int n = int(std::clamp(value, 0.0f, 1.0f) * 256.0f + 0.5f);
    // The shift gives 1 for 256 and 0 for every smaller n, so only 256 loses one.
    return uint8(n - (n >> 8));
}

cQ3DVector3 cVQMLightingManager::MapColor(const cImageARGB8& map, const cQ3DVector3& normal) const
{
    // Turns the normal about the vertical axis into the view. Its height is not used: a normal
    // pointing straight up reads the middle cell.
    const float p = mCosRotation * normal.x - mSinRotation * normal.z;
    const float q = mSinRotation * normal.x + mCosRotation * normal.z;
    return map.ColorAt(MapIndex(p, map.Width()), MapIndex(q, map.Height()));
}

cQ3DVector3 cVQMLightingManager::TwoLightColor(const cQ3DVector3& normal) const
{
    const float p = mCosRotation * normal.x - mSinRotation * normal.z;
    const float q = mSinRotation * normal.x + mCosRotation * normal.z;
    const cQ3DVector3 turned{p, normal.y, q};
    cQ3DVector3 color{kAmbient, kAmbient, kAmbient};
    const float b = mLightB.dot(turned);
    // A light behind the surface adds nothing. With b = 0.5 and a = 0.5 the colour is (0.55, 0.55,
    // 0.45) after light B and (0.55, 0.60, 0.70) after light A.
    if (b > 0.0f)
        color = {b + kAmbient, b + kAmbient, 0.8f * b + kAmbient};
    const float a = mLightA.dot(turned);
    if (a > 0.0f)
    {
        color.y += 0.1f * a;
        color.z += 0.5f * a;
    }
    // Light B at full strength plus the ambient part already gives 1.05.
    return AtMostOne(color);
}

cQ3DVector3 cVQMLightingManager::GetColor(const cQ3DVector3& normal)
{
    if (mTuning.mbUseEnvironmentMap && mEnvironmentMapA && !mEnvironmentMapA->IsEmpty())
        return MapColor(*mEnvironmentMapA, normal);
    return TwoLightColor(normal);
}

cQ3DVector3 cVQMLightingManager::GetModelColor(const cQ3DVector3& normal)
{
    // Falls back to GetColor, so models take map A when map B is absent, and the two lights when
    // neither can be used.
    if (mTuning.mbUseEnvironmentMap && mEnvironmentMapA && mEnvironmentMapB && !mEnvironmentMapB->IsEmpty())
        return MapColor(*mEnvironmentMapB, normal);
    return GetColor(normal);
}

cQ3DVector3 cVQMLightingManager::GetColor()
{
    return GetColor(kUp);
}

cQ3DVector3 cVQMLightingManager::GetColor(const cQ3DVector3& normal, const cQ3DVector3& position)
{
    if (!mbHighQualityShadows)
        return GetColor(normal);
    // The point's own height is the reference: it is in shadow by as much as the shadow surface
    // lies above it.
    return GetColor(TiltForHillShadow(normal, position.x, position.z, position.y));
}

void cVQMLightingManager::GetColor(uint8& r, uint8& g, uint8& b)
{
    ToBytes(GetColor(), r, g, b);
}

void cVQMLightingManager::GetColor(const cQ3DVector3& normal, uint8& r, uint8& g, uint8& b)
{
    ToBytes(GetColor(normal), r, g, b);
}

void cVQMLightingManager::GetColor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r, uint8& g,
                                   uint8& b)
{
    // This overload takes the position first, the vector one the normal first. Both are
    // cQ3DVector3, so the compiler won't notice a swap.
    ToBytes(GetColor(normal, position), r, g, b);
}

int cVQMLightingManager::VertexX(float x) const
{
    // The upper limit is the cell count itself, as there is one more vertex than cells. With
    // 16-metre cells x = 40 gives vertex 2; positions off the map use the edge.
    return int(std::clamp(std::floor(x / mCellSize), 0.0f, float(mCellCountX)));
}

int cVQMLightingManager::VertexZ(float z) const
{
    return int(std::clamp(std::floor(z / mCellSize), 0.0f, float(mCellCountZ)));
}

cQ3DVector3 cVQMLightingManager::TiltByDepth(const cQ3DVector3& normal, float depth) const
{
    if (!(depth > 0.0f))
        return normal;
    // At strength 1 a depth of 20 adds 0.2 of light A; the sum must be brought back to unit length
    // for the colour lookup.
    cQ3DVector3 tilted = normal + mLightA * (depth * mTuning.mHillShadowStrength * kHillShadowTiltPerMetre);
    tilted.Normalize();
    return tilted;
}

cQ3DVector3 cVQMLightingManager::TiltForHillShadow(const cQ3DVector3& normal, float x, float z,
                                                   float referenceHeight) const
{
    if (mHillShadows.IsEmpty())
        return normal;
    return TiltByDepth(normal, mHillShadows.Shadow(VertexX(x), VertexZ(z)) - referenceHeight);
}

float cVQMLightingManager::Haze(const cQ3DVector3& position) const
{
    // Grows linearly along the gradient from 0 at the origin. Callers square it, so its sign has
    // no effect.
    return (position - mHazeOrigin).dot(mHazeGradient);
}

bool cVQMLightingManager::IsOnMap(float x, float z) const
{
    return x >= 0.0f && z >= 0.0f && x < mMapSizeX && z < mMapSizeZ;
}

cQ3DVector3 cVQMLightingManager::TerrainNormal(float x, float z)
{
    cQ3DVector3 normal = kUp;
    if (mpTerrainMap)
        mpTerrainMap->GetLerpedNormal(std::clamp(x, 0.0f, std::max(mMapSizeX - 0.001f, 0.0f)),
                                      std::clamp(z, 0.0f, std::max(mMapSizeZ - 0.001f, 0.0f)), normal);
    return normal;
}

cQ3DVector3 cVQMLightingManager::Modulate(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

cQ3DVector3 cVQMLightingManager::Shade(const cQ3DVector3& color, float amount) const
{
    // Blends towards white: amount 1 keeps the colour and 0 gives white. A channel of 0.4 at
    // amount 0.5 becomes 0.7.
    return color + (cQ3DVector3{1.0f, 1.0f, 1.0f} - color) * (1.0f - amount);
}

void cVQMLightingManager::GetTerrainLighting(const cQ3DVector3& position, uint8& r, uint8& g, uint8& b)
{
    cQ3DVector3 normal = TerrainNormal(position.x, position.z);
    if (mbHighQualityShadows)
        normal = TiltForHillShadow(normal, position.x, position.z, position.y);
    ToBytes(Shade(GetColor(normal), mTuning.mTerrainShadowAmount), r, g, b);
}

void cVQMLightingManager::GetTerrainColor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r,
                                          uint8& g, uint8& b)
{
    cQ3DVector3 tilted = normal;
    if (mbHighQualityShadows && !mHillShadows.IsEmpty())
        tilted = TiltByDepth(normal, mHillShadows.ShadowDepth(VertexX(position.x), VertexZ(position.z)));
    const float h = Haze(position);
    // A haze of 0.5 leaves 0.75 of the colour here, and GetTerrainColorFloor adds 0.25 of the
    // scatter colour.
    ToBytes(GetColor(tilted) * (1.0f - h * h), r, g, b);
}

void cVQMLightingManager::GetTerrainColorFloor(const cQ3DVector3& position, const cQ3DVector3& normal,
                                               uint8& r, uint8& g, uint8& b)
{
    const float h = Haze(position);
    // mTextureFloor already contains the global light, so it is not applied again.
    ToBytes(Modulate(mTextureFloor, GetColor(normal)) + mScatterColor * (h * h), r, g, b);
}

// Colours a row of vertices that runs along x at a fixed z; note that z comes first. Each vertex
// takes three floats and writes six bytes, the shaded colour and then the floor, so colorStride
// must leave room for six.
void cVQMLightingManager::GetTerrainVertexColors(int z, int x, int count, const float* firstNormal,
                                                 int normalStride, uint8* firstColor, int colorStride)
{
    const bool shadows = mbHighQualityShadows && !mHillShadows.IsEmpty();
    for (int k = 0; k < count; ++k)
    {
        const float* n = &AtStride(firstNormal, normalStride, k);
        cQ3DVector3 normal{n[0], n[1], n[2]};
        if (shadows)
            normal = TiltByDepth(normal, mHillShadows.ShadowDepth(x + k, z));
        const cQ3DVector3 color = GetColor(normal);
        cQ3DVector3 shaded = color;
        cQ3DVector3 floor = Modulate(mTextureFloor, color);
        if (shadows)
        {
            // The position is rebuilt from the grid indices with height 0, and haze is applied
            // only together with hill shadows.
            const float h = Haze({float(x + k) * mCellSize, 0.0f, float(z) * mCellSize});
            shaded = color * (1.0f - h * h);
            floor = floor + mScatterColor * (h * h);
        }
        uint8* out = &AtStride(firstColor, colorStride, k);
        ToBytes(shaded, out[0], out[1], out[2]);
        ToBytes(floor, out[3], out[4], out[5]);
    }
}

void cVQMLightingManager::GetVertexColors(int count, const cQ3DVector3* normals, int normalStride,
                                          cQ3DColorARGB8* out, int outStride, const cQ3DMatrix3& rotation)
{
    for (int k = 0; k < count; ++k)
    {
        const cQ3DVector3 n = rotation * AtStride(normals, normalStride, k);
        // Each component picks the colour of its axis side and weighs it by its size. The weights
        // can add up to more than 1, as 0.6 and 0.8 make 1.4, hence the cap.
        const cQ3DVector3 color = AtMostOne(mAxisColors[n.x >= 0.0f ? 0 : 1] * std::fabs(n.x) +
                                            mAxisColors[n.y >= 0.0f ? 2 : 3] * std::fabs(n.y) +
                                            mAxisColors[n.z >= 0.0f ? 4 : 5] * std::fabs(n.z));
        cQ3DColorARGB8& pixel = AtStride(out, outStride, k);
        ToBytes(color, pixel.r, pixel.g, pixel.b);
        pixel.a = 255;
    }
}
