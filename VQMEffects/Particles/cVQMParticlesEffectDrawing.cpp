// How the particles effect draws: its render state and texture, the axes its
// quads lie along, each particle's quad and colour, and the two ways of
// handing the quads to the driver.
#include "HBFrame/Graphic/cIHBGDriverVertexBufferExtension.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/VQMParticleCurves.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Radians in one turn. Rotation values are kept in turns, so 0.25 is a quarter turn.
constexpr float kFullTurn = 6.2831855f;
// Below this horizontal length an emit direction counts as vertical, which keeps the division by
// that length in PrepareForRendering away from zero.
constexpr float kFlatGround = 0.0001f;
// Vertex layouts: V3F_C4UB_T2F in the pool, V3F_C4UB_2T2F in the driver's
// buffers (the second texture position is left as it is).
constexpr uint32 kBufferStride = 32;
// Three position floats fill bytes 0 to 11, the four colour bytes 12 to 15, and the first texture
// position 16 to 23. Colour sits at the same offset in both layouts, so WriteQuadColor serves both
// and needs just the stride.
constexpr uint32 kColorOffset = 12;
constexpr uint32 kTexOffset = 16;
constexpr uint32 kBufferZero = 0;

// Driver enumerations of the states below.
enum : int
{
    kTestLessEqual = 3,
    kTestGreater = 4,
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcColor = 2,
    kBlendSrcAlpha = 4,
    kBlendOneMinusSrcAlpha = 5,
    kTexEnvModulate = 1,
};

// The part of the render state that differs between draw modes. SetDrawMode supplies the rest as
// constants.
struct cDrawModeState
{
    bool mDepthTest;
    int mDepthFunc;
    bool mDepthWrites;
    float mAlphaRef;
    int mBlendSrc;
    int mBlendDst;
};
// Indexed directly by tDrawMode, so the rows must stay in that enumeration's order. A depth
// function of -1 goes with a disabled depth test. The alpha test is "greater", so the two rows
// that write depth let through only pixels above 0.9 or 0.5 alpha, and faint edges leave no depth
// behind. The last row multiplies what is already on screen by the source colour.
constexpr cDrawModeState kDrawModes[] = {
    {true, kTestLessEqual, false, 0.0f, kBlendSrcAlpha, kBlendOneMinusSrcAlpha},
    {true, kTestGreater, false, 0.0f, kBlendSrcAlpha, kBlendOneMinusSrcAlpha},
    {false, -1, false, 0.0f, kBlendSrcAlpha, kBlendOneMinusSrcAlpha},
    {true, kTestLessEqual, true, 0.9f, kBlendSrcAlpha, kBlendOneMinusSrcAlpha},
    {true, kTestLessEqual, true, 0.5f, kBlendSrcAlpha, kBlendOneMinusSrcAlpha},
    {true, kTestLessEqual, false, 0.0f, kBlendSrcAlpha, kBlendOne},
    {false, -1, false, 0.0f, kBlendSrcAlpha, kBlendOne},
    {true, kTestLessEqual, false, 0.0f, kBlendZero, kBlendSrcColor},
};

// Texture positions in the corner order of WriteQuadPositions; changing one order without the
// other turns or mirrors the image.
constexpr float kPlainUV[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr float kVFlipUV[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
constexpr float kHFlipUV[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};

// Picks the texture corners for the driver's buffers. The vertical flip wins when both flags are
// set, the same precedence as in SetPrimitivePoolFormat, so both drawing paths show the same
// image.
const float (*CornerUV(uint32 flags))[2]
{
    if (flags & cVQMParticlesDescription::kParticleVFlip)
        return kVFlipUV;
    if (flags & cVQMParticlesDescription::kParticleHFlip)
        return kHFlipUV;
    return kPlainUV;
}

// x times 256 to the nearest whole number, less its 256ths: 1 gives 255.
// Variation can push a component past 0 or 1, which would wrap.
uint8 ColorByte(float x)
{
    // Without the clamp, 1.2 would become 307, then 306, and wrap to 50 in a byte.
    const float clamped = std::clamp(x, 0.0f, 1.0f);
    // Rounds to nearest, as the value is not negative.
    const int n = int(clamped * 256.0f + 0.5f);
    // The integer division gives 1 only when n is 256, so 0.5 gives 128 while 1 gives 256 - 1 =
    // 255.
    return uint8(n - n / 256);
}

void WritePosition(uint8* vertex, const cQ3DVector3& position)
{
    // Copied as bytes because the target is raw vertex memory. The 12 bytes end exactly where the
    // colour begins.
    const float xyz[3] = {position.x, position.y, position.z};
    std::memcpy(vertex, xyz, sizeof xyz);
}

// The corners in quad order: corner + up, corner, corner + right, and all three.
void WriteQuadPositions(uint8* vertices, uint32 stride, const cQ3DVector3& corner, const cQ3DVector3& right,
                        const cQ3DVector3& up)
{
    // With corner (0,0,0), right (2,0,0) and up (0,3,0) the vertices are (0,3,0), (0,0,0), (2,0,0)
    // and (2,3,0). The texture corners and the triangle indices rely on this order.
    WritePosition(vertices, corner + up);
    WritePosition(vertices + stride, corner);
    WritePosition(vertices + 2 * stride, corner + right);
    WritePosition(vertices + 3 * stride, corner + right + up);
}

void WriteQuadColor(uint8* vertices, uint32 stride, const uint8* color)
{
    // The four corners share one colour, so nothing varies across the quad but the texture.
    for (uint32 corner = 0; corner < 4; ++corner)
        std::memcpy(vertices + corner * stride + kColorOffset, color, 4);
}
} // namespace

// Packs the table row for the mode into mRenderState, which DrawParticles hands to the context at
// the next draw.
void cVQMParticlesEffect::SetDrawMode(cVQMParticlesDescription::tDrawMode mode)
{
    // The cast turns a negative mode into a huge number, so one comparison rejects both ends. A
    // rejected mode leaves the previous render state in place.
    if (size_t(mode) >= std::size(kDrawModes))
        return;
    const cDrawModeState& state = kDrawModes[mode];
    // The alpha function is fixed at "greater" and the row supplies its reference; at a reference
    // of 0, fully transparent pixels are dropped. The modulate setting multiplies the texture by
    // the vertex colour, which is how a particle's colour and alpha reach the screen.
    mRenderState.PackRenderState(true, state.mDepthWrites, state.mDepthTest, true, true, 1, false,
                                 state.mDepthFunc, state.mBlendSrc, state.mBlendDst, kTestGreater,
                                 state.mAlphaRef, kTexEnvModulate, -1);
}

void cVQMParticlesEffect::SetTexture(uint32 textureID)
{
    // Cleared before the lookup, so a failed one leaves handle 0 and both render methods return
    // without drawing, instead of going on with the old texture.
    mTextureHandle = 0;
    mpTextureBinding = nullptr;
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    cQ3DTextureBinding* binding = nullptr;
    if (!factory || !factory->GetBinding(textureID, &binding) || !binding)
        return;
    mpTextureBinding = binding;
    // Gives up the reference obtained from GetBinding once the member has been set. The handle is
    // then read through the member, which must therefore hold a reference of its own.
    binding->Release();
    mTextureHandle = mpTextureBinding->GetTextureID();
}

// A non-null extension makes DrawParticles write to the driver's buffers; null sends the quads
// through the primitive pool.
void cVQMParticlesEffect::SetVertexBufferExtension(cIHBGDriverVertexBufferExtension* extension)
{
    mpVertexBufferExtension = extension;
}

// Sets the pool to four vertices and six indices a quad, that is two triangles.
// RenderActiveParticles writes positions and colours but no texture positions, so those must come
// from the init function chosen here, and the flip flags have to be settled before this call.
void cVQMParticlesEffect::SetPrimitivePoolFormat(cVQMPrimitivePool* pool)
{
    const uint32 flags = Flags();
    cVQMPrimitivePool::tVertexInit init = cVQMPrimitivePool::QuadVertexInit_V3F_C4UB_T2F;
    if (flags & cVQMParticlesDescription::kParticleVFlip)
        init = cVQMPrimitivePool::VFlip_QuadVertexInit_V3F_C4UB_T2F;
    else if (flags & cVQMParticlesDescription::kParticleHFlip)
        init = cVQMPrimitivePool::HFlip_QuadVertexInit_V3F_C4UB_T2F;
    pool->SetFormat(kGDPrimTriangles, 4, 6, kGDVertexFormatV3F_C4UB_T2F, init,
                    cVQMPrimitivePool::QuadTriListIndexInit);
}

// Works out the two axes the quads lie along and keeps them in mAlignRight and mAlignUp.
// ShapeParticle reads them when drawing, and MoveToBase reads them when a stretched particle is
// born.
void cVQMParticlesEffect::PrepareForRendering(cIVQMDrawContext* context)
{
    cQ3DCamera* camera = context ? context->GetCamera() : nullptr;
    // The axes are kept while the camera's view state is unchanged.
    if (!camera || !mpDescription || int32(camera->GetViewState()) == mCameraStamp)
        return;
    mCameraStamp = int32(camera->GetViewState());
    if (mpDescription->mAlignMode != cVQMParticlesDescription::kAlignGround)
    {
        // The first two rows of the view rotation are the camera's right and up in world space, so
        // quads built on them face the screen.
        const cQ3DMatrix3& rotation = camera->ViewXform().rotation;
        mAlignRight = {rotation[0][0], rotation[0][1], rotation[0][2]};
        mAlignUp = {rotation[1][0], rotation[1][1], rotation[1][2]};
        return;
    }
    // Ground quads lie flat and point along the horizontal part of the emit direction. The range's
    // minimum stands for the whole range.
    const cQ3DVector3& d = mpDescription->mEmitDirection.minimum;
    const float h = std::sqrt(d.x * d.x + d.z * d.z);
    // A vertical direction has no heading, so fixed axes are used: the same ones the formula below
    // gives for a direction of (1,0,0).
    if (h < kFlatGround)
    {
        mAlignRight = {0.0f, 0.0f, 1.0f};
        mAlignUp = {1.0f, 0.0f, 0.0f};
        return;
    }
    // For d = (3,5,4), h is 5, up becomes (0.6,0,0.8) and right (-0.8,0,0.6): unit length and at
    // right angles.
    mAlignRight = cQ3DVector3{-d.z, 0.0f, d.x} * (1.0f / h);
    mAlignUp = cQ3DVector3{d.x, 0.0f, d.z} * (1.0f / h);
}

void cVQMParticlesEffect::DrawParticles(cIVQMDrawContext* context)
{
    // Has to come first, as the quads below are built on the axes it sets.
    PrepareForRendering(context);
    const bool selfLit = Flags() & cVQMParticlesDescription::kParticleLight;
    if (selfLit)
        context->SetSelfLitShade({1.0f, 1.0f, 1.0f});
    // Quads are already in world space when written, so no model transform may be left to move
    // them again.
    context->ResetModelViewTransform();
    context->SetRenderState(mRenderState);
    if (mpVertexBufferExtension)
        RenderActiveParticlesVB(context);
    else
        RenderActiveParticles(context);
    // Undoes the self-lit shade set above, under the same condition.
    if (selfLit)
        context->ResetShade();
}

// Returns the displaced position and leaves the particle's own untouched, so the twist and wave
// are worked out afresh at each draw and don't build up.
cQ3DVector3 cVQMParticlesEffect::ScrewedAndWiggled(const cQ3DVector3& position) const
{
    const cVQMParticlesDescription& described = *mpDescription;
    cQ3DVector3 p = position;
    if (described.mScrew != 0.0f)
    {
        const cQ3DVector3& source = mSourceTransform.translation;
        // The twist turns about the vertical line through the source, by mScrew radians for each
        // unit of height above it: 0.1 at 10 units up is 1 radian. Height itself doesn't change.
        const float angle = described.mScrew * (p.y - source.y);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float dx = p.x - source.x;
        const float dz = p.z - source.z;
        p.x = dx * c - dz * s + source.x;
        p.z = dz * c + dx * s + source.z;
    }
    if (described.mWiggles.empty())
        return p;
    // Curve time counts loops; multiplying by the loop's length turns it into seconds.
    const float time = float(described.mRateCurveTime * mCurveTime);
    cQ3DVector3 wiggled = p;
    // Each wave takes its phase from p, not from the running sum, so one wave doesn't shift the
    // phase of the next.
    for (const auto& wiggle : described.mWiggles)
        wiggled = wiggled + wiggle.mAmplitude * std::sin(wiggle.mRate * time + wiggle.mWaveVector.dot(p));
    return wiggled;
}

// Turns a particle's state and the curves at its age into a world-space quad and an unclamped
// colour. The steps build on each other: stretch sets direction and length, then come size and
// aspect, then rotation, then the effect's transform.
void cVQMParticlesEffect::ShapeParticle(const cVQMEffectsParticle& particle, cParticleQuad& quad,
                                        float* color)
{
    const cVQMParticlesDescription& described = *mpDescription;
    // Fraction of life used up, the position at which the curves are sampled. A life of 0 reads
    // their start instead of dividing by zero.
    const float t = particle.mLife > 0.0f ? particle.mAge / particle.mLife : 0.0f;
    const cQ3DVector3 curveColor = VQMSampleCurve(described.mColorCurve, t);
    const float alpha = VQMSampleCurve(described.mAlphaCurve, t);
    const float size = VQMSampleCurve(described.mSizeCurve, t);
    const float aspect = VQMSampleCurve(described.mAspectCurve, t);
    const float rotation = VQMSampleCurve(described.mRotateCurve, t);

    const cQ3DVector3 position = ScrewedAndWiggled(particle.mPosition);
    cQ3DVector3 up = mAlignUp;
    cQ3DVector3 right = mAlignRight;
    if (described.mStretch != 0.0f)
    {
        // The quad turns in its plane so that up follows the motion, and
        // lengthens along it past the stretch speed.
        const float a = up.dot(particle.mVelocity);
        // a and b are the velocity's parts along up and right, so n is the speed seen in the
        // quad's plane. At n = 0 there is no direction to follow and the axes stay as they are.
        const float b = right.dot(particle.mVelocity);
        const float n = std::sqrt(a * a + b * b);
        if (n > 0.0f)
        {
            // Held in a temporary because the next line still needs the old right. With a = 0 and
            // b = 5, up becomes the old right and right the negated old up. Past the stretch speed
            // up also grows: a speed of 6 with a stretch of 2 makes it three times as long.
            const cQ3DVector3 turnedRight = right * (a / n) - up * (b / n);
            up = right * (b / n) + up * (a / n);
            right = turnedRight;
            if (n > described.mStretch)
                up *= n / described.mStretch;
        }
    }
    // A threshold of 0 is none set.
    const float threshold = Globals().mSizeThreshold;
    const float scaled = particle.mSizeScale * size;
    // The cap applies before aspect, so a wide quad may still exceed the threshold in width.
    const float m = threshold > 0.0f ? std::min(threshold, scaled) : scaled;
    up *= m;
    right *= particle.mAspectScale * aspect * m;
    const float turns = particle.mRotation * rotation + described.mRotateOffset;
    if (turns != 0.0f)
    {
        const float s = std::sin(kFullTurn * turns);
        const float c = std::cos(kFullTurn * turns);
        // Also a temporary, for the same reason: a quarter turn makes right the old up, and up the
        // negated old right.
        const cQ3DVector3 turnedRight = up * s + right * c;
        up = up * c - right * s;
        right = turnedRight;
    }
    quad.mWorld = position;
    // The axes take the effect's scale but not its rotation, so the quad keeps its alignment while
    // its centre moves with the effect.
    if (mEffectTransform.partMask != 0)
    {
        up *= mEffectTransform.scale;
        right *= mEffectTransform.scale;
        quad.mWorld = ToWorld(position);
    }
    quad.mRight = right;
    quad.mUp = up;
    // The particle's position is the quad's centre; half of each axis is taken off to reach the
    // corner the writers start from.
    quad.mCorner = quad.mWorld - (right + up) * 0.5f;
    color[0] = curveColor.x * particle.mColorScale.x;
    color[1] = curveColor.y * particle.mColorScale.y;
    color[2] = curveColor.z * particle.mColorScale.z;
    color[3] = particle.mAlphaScale * alpha * mAlphaFactor;
    // Collects centres alone, including those of particles too faint to be drawn. GrowBoundsBySize
    // adds room for the quads afterwards.
    mWorldBounds.Extend(quad.mWorld);
}

// Gives the colour as floats, which may lie outside 0 to 1; the byte overload below clamps them.
void cVQMParticlesEffect::ProcessParticle(const cVQMEffectsParticle& particle, cParticleQuad& quad,
                                          float* color)
{
    ShapeParticle(particle, quad, color);
}

void cVQMParticlesEffect::ProcessParticle(const cVQMEffectsParticle& particle, cParticleQuad& quad,
                                          uint8* color)
{
    float components[4];
    ShapeParticle(particle, quad, components);
    for (int i = 0; i < 4; ++i)
        color[i] = ColorByte(components[i]);
}

// Widens the box of centres by the size curve's starting value on every side: a lone particle at
// (10,10,10) with size 4 gives a box from 6 to 14 on each axis. An empty box is left alone, so it
// stays recognisable as empty.
void cVQMParticlesEffect::GrowBoundsBySize()
{
    if (mWorldBounds.IsEmpty())
        return;
    const float grow = VQMSampleCurve(mpDescription->mSizeCurve, 0.0f);
    const cQ3DVector3 around{grow, grow, grow};
    mWorldBounds.minimum = mWorldBounds.minimum - around;
    mWorldBounds.maximum = mWorldBounds.maximum + around;
}

// Draws through the primitive pool. Room is reserved for every live particle, invisible ones are
// skipped while writing, and the surplus is given back before the draw.
void cVQMParticlesEffect::RenderActiveParticles(cIVQMDrawContext* context)
{
    // Returning here leaves the bounds of the previous draw in place.
    if (mTextureHandle == 0 || !mpDescription)
        return;
    mWorldBounds = cQ3DBoundingBox::Empty();
    mPool.RestartArrays();
    const uint32 count = uint32(mParticles.size());
    uint8* vertices = mPool.GetPrimVertices(count);
    mPool.GetPrimIndices(count);
    uint32 written = 0;
    for (const cKZParticle* each : mParticles)
    {
        cParticleQuad quad;
        uint8 color[4];
        ProcessParticle(*static_cast<const cVQMEffectsParticle*>(each), quad, color);
        // Alpha below about 0.002 rounds to byte 0. As written doesn't advance, the next visible
        // particle takes this slot and the quads stay contiguous.
        if (color[3] == 0)
            continue;
        const uint32 stride = mPool.VertexStride();
        uint8* at = vertices + size_t(written) * 4 * stride;
        WriteQuadPositions(at, stride, quad.mCorner, quad.mRight, quad.mUp);
        WriteQuadColor(at, stride, color);
        ++written;
    }
    // Must precede the draw: the slots past written were reserved but not filled for this draw.
    mPool.KeepPrims(written);
    if (mPool.VerticesUsed() > 0)
    {
        context->SetTexture(int(mTextureHandle), 0);
        mPool.Draw(*context);
    }
    GrowBoundsBySize();
}

// Draws through the driver's buffers in as many batches as their capacity demands. The texture is
// set once for the lot.
void cVQMParticlesEffect::RenderActiveParticlesVB(cIVQMDrawContext* context)
{
    if (mTextureHandle == 0 || !mpDescription)
        return;
    context->SetTexture(int(mTextureHandle), 0);
    mWorldBounds = cQ3DBoundingBox::Empty();
    const float(*uv)[2] = CornerUV(Flags());
    // Capacity in whole quads. With room for 2000 vertices, 1200 particles go out as 500, 500 and
    // 200; a capacity under four vertices draws nothing.
    const uint32 largest = mpVertexBufferExtension->MaxVertices(kBufferZero) / 4;
    auto at = mParticles.cbegin();
    for (uint32 remaining = uint32(mParticles.size()); remaining > 0 && largest > 0;)
    {
        const uint32 batch = std::min(remaining, largest);
        // WriteBatch moves the iterator on, so the next batch resumes where this one stopped. On
        // failure the remaining particles are neither drawn nor counted in the bounds.
        if (!WriteBatch(at, batch, uv))
            break;
        remaining -= batch;
    }
    GrowBoundsBySize();
}

// Fills and draws one buffer of quads. Returns false, with the iterator unmoved, when the driver
// gives no vertex memory.
bool cVQMParticlesEffect::WriteBatch(tParticles::const_iterator& at, uint32 batch, const float (*uv)[2])
{
    mPool.RestartArrays();
    // The pool supplies just the indices here. Restarting its arrays for each batch makes them
    // count from the first vertex of the new buffer.
    uint16* indices = mPool.GetPrimIndices(batch);
    auto* vertices = static_cast<uint8*>(mpVertexBufferExtension->GetVertices(kBufferZero, 4 * batch));
    if (!vertices)
        return false;
    for (uint32 i = 0; i < batch; ++i, ++at)
    {
        cParticleQuad quad;
        uint8 color[4];
        // Invisible particles are written too, since the vertex and index counts were fixed by the
        // batch size beforehand.
        ProcessParticle(*static_cast<const cVQMEffectsParticle*>(*at), quad, color);
        uint8* quadStart = vertices + size_t(i) * 4 * kBufferStride;
        WriteQuadPositions(quadStart, kBufferStride, quad.mCorner, quad.mRight, quad.mUp);
        WriteQuadColor(quadStart, kBufferStride, color);
        for (uint32 corner = 0; corner < 4; ++corner)
            std::memcpy(quadStart + corner * kBufferStride + kTexOffset, uv[corner], 2 * sizeof(float));
    }
    // The buffer is handed back before the draw that reads from it. The last argument of that draw
    // is the size in bytes: 500 quads make 4 * 500 * 32 = 64000.
    mpVertexBufferExtension->ReleaseVertices(kBufferZero);
    mpVertexBufferExtension->DrawPrimsIndexed(kBufferZero, kGDPrimTriangles, mPool.IndicesUsed(), indices,
                                              vertices, 4 * batch * kBufferStride);
    return true;
}
