/*
 * Fills a model's destination vertex arrays from its source arrays for one moment in time.
 * DeformModel works out the texture shift shared by the whole model and picks the array pairs it
 * can handle, and DeformMesh then writes positions, texture coordinates and alpha vertex by
 * vertex. Positions and texture coordinates start from the source on each call, so nothing builds
 * up from frame to frame.
 */
#include "VQMEffects/cVQMEffectsModelProcessor.h"

#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "VQMEffects/VQMParticleColorByte.h"
#include "VQMEffects/VQMParticleCurves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A whole number of texture repeats, so on a repeating texture the wrap does not show.
constexpr float kWarpWrap = 8.0f;

float Wrapped(float shift)
{
    // The floor keeps negative shifts in range too: 19 gives 19 - 16 = 3, and -1 gives -1 + 8 = 7.
    return shift - kWarpWrap * std::floor(shift / kWarpWrap);
}

float Dot(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The byte offset of an element in a vertex of the array, or -1 when it has
// none that fits its stride.
int32 ElementOffset(const cQ3DVertexArray& vertices, eGDElementType kind, uint32 size)
{
    const eGDVertexFormat format = vertices.GetFormat();
    if (nJXKorGL::StandardVFNumElements(format, kind) == 0)
        return -1;
    const uint32 offset = nJXKorGL::StandardVFElementOffset(format, kind, 0);
    return offset + size <= vertices.GetStride() ? int32(offset) : -1;
}
} // namespace

void cVQMEffectsModelProcessor::DeformModel(float time)
{
    if (!mpDescription)
        return;
    if (GetNormals().empty())
        CreateVertexNormals();
    const cVQMParticlesDescription& described = *mpDescription;
    // Wrapped once here, as a shift that grew with time would swallow the fractions of the texture
    // coordinates it is added to.
    const float du = Wrapped(described.mUVWarpRate * time * described.mUVWarp.x);
    const float dv = Wrapped(described.mUVWarpRate * time * described.mUVWarp.y);
    const auto& sources = GetSourceArrays();
    const auto& destinations = GetDestArrays();
    const auto& normals = GetNormals();
    const uint32 standard = nJXKorGL::PackStandardVertexFormat(kSourceFormat);
    for (size_t i = 0; i < std::min(sources.size(), destinations.size()); ++i)
    {
        // Arrays of another format are left as they are, since DeformMesh is meant for the one
        // standard layout.
        if (!sources[i] || !destinations[i] ||
            nJXKorGL::PackStandardVertexFormat(sources[i]->GetFormat()) != standard)
            continue;
        static const std::vector<cQ3DVector3> kNoNormals;
        DeformMesh(*sources[i], *destinations[i], i < normals.size() ? normals[i] : kNoNormals, time, du, dv);
    }
}

void cVQMEffectsModelProcessor::DeformMesh(const cQ3DVertexArray& source, cQ3DVertexArray& destination,
                                           const std::vector<cQ3DVector3>& normals, float time, float du,
                                           float dv) const
{
    const cVQMParticlesDescription& described = *mpDescription;
    const int32 fromUV = ElementOffset(source, kGDElementTexCoord2, 2 * sizeof(float));
    const int32 toUV = ElementOffset(destination, kGDElementTexCoord2, 2 * sizeof(float));
    const int32 toColor = ElementOffset(destination, kGDElementColor, 4);
    const bool fades = !described.mAlphaWarpCurve.empty() && toColor >= 0;
    const uint32 count = std::min(source.GetCount(), destination.GetCount());
    for (uint32 v = 0; v < count; ++v)
    {
        const cQ3DVector3 at = source.GetPosition(v);
        cQ3DVector3 moved = at;
        // Each wave takes its phase from the source position, not from the point moved so far, so
        // the order of the wiggles does not shape the result.
        for (const cVQMParticlesDescription::cWiggle& wiggle : described.mWiggles)
            moved = moved + wiggle.mAmplitude * std::sin(wiggle.mRate * time + Dot(wiggle.mWaveVector, at));
        destination.SetPosition(v, moved);
        if (fromUV >= 0 && toUV >= 0)
        {
            float uv[2];
            std::memcpy(uv, source.GetVertex(v) + fromUV, sizeof uv);
            uv[0] += du;
            uv[1] += dv;
            std::memcpy(destination.GetVertex(v) + toUV, uv, sizeof uv);
        }
        if (fades && v < normals.size())
        {
            // For unit vectors this maps the cosine from -1..1 to 0..1: facing away gives 0, side
            // on 0.5 and straight along the direction 1.
            const float facing = (Dot(normals[v], described.mAlphaWarpDirection) + 1.0f) * 0.5f;
            // Only the fourth colour byte is written, so the other three keep what the destination
            // already held.
            destination.GetVertex(v)[toColor + 3] =
                VQMParticleColorByte(VQMSampleCurve(described.mAlphaWarpCurve, facing));
        }
    }
}
