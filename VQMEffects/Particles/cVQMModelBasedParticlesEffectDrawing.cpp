// How model particles are placed, turned, animated and drawn.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/VQMParticleCurves.h"
#include "VQMEffects/Particles/cVQMMBParticle.h"
#include "VQMEffects/Particles/cVQMModelBasedParticlesEffect.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <optional>

namespace
{
using tDescription = cVQMParticlesDescription;

// Headings and spins are held in turns, so 0.25 becomes a quarter circle once multiplied by this.
constexpr float kModelFullTurn = 6.2831855f;
// A fixed step, not the frame time: heading damping advances by the same share on each call,
// whatever the frame length.
constexpr float kDampingStep = 1.0f / 15.0f;
const cQ3DVector3 kVertical{0.0f, 1.0f, 0.0f};
const cQ3DVector3 kForwardAxis{0.0f, 0.0f, 1.0f};

// The rotation followed by a turn about one of its own axes.
void TurnAbout(cQ3DMatrix3& rotation, const cQ3DVector3& axis, float radians)
{
    // A whole transform is built only to borrow its Rotate; just the rotation is copied back, so
    // its scale and translation play no part.
    cQ3DTransform turned;
    turned.rotation = rotation;
    turned.Rotate(axis, radians);
    rotation = turned.rotation;
}

cQ3DVector3 Unit(const cQ3DVector3& v)
{
    // A zero vector comes back unchanged instead of being divided by its own length.
    const float length = v.GetLength();
    return length > 0.0f ? v * (1.0f / length) : v;
}

// The view the city's camera gives, its forward from the eye to its target.
std::optional<cVQMFakePerspective::cView> ViewOf(cIVQMDrawContext& context)
{
    // Without a camera there is no view, and the caller then draws with no fake perspective at
    // all.
    cQ3DCamera* camera = context.GetCamera();
    if (!camera)
        return std::nullopt;
    cVQMFakePerspective::cView view;
    cQ3DVector3 target;
    camera->GetPosition(view.mOrigin);
    camera->GetLookAt(target);
    view.mForward = Unit(target - view.mOrigin);
    // Row 0 of the view rotation is taken as the camera's right and row 1 as its up, so neither
    // needs a cross product.
    const cQ3DMatrix3& rows = camera->ViewXform().rotation;
    view.mRight = {rows[0][0], rows[0][1], rows[0][2]};
    view.mUp = {rows[1][0], rows[1][1], rows[1][2]};
    return view;
}
} // namespace

// Reads the turn about the vertical back out of a matrix, in turns from -0.5 to 0.5. With [0][0]
// at 0 and [2][0] at -1, atan2(1, 0) is a quarter circle and the result is 0.25.
float cVQMModelBasedParticlesEffect::HeadingOf(const cQ3DMatrix3& rotation)
{
    constexpr float kTurnsPerRadian = 0.15915494f;
    return std::atan2(-rotation[2][0], rotation[0][0]) * kTurnsPerRadian;
}

float cVQMModelBasedParticlesEffect::ModelParticleSize(const cVQMMBParticle& particle, float t) const
{
    return particle.mSizeScale * kModelSizeUnit * VQMSampleCurve(mpDescription->mSizeCurve, t);
}

// Twists the cloud about a vertical line through the source. The stored position stays untwisted,
// so the twist is worked out afresh on each call and doesn't build up.
cQ3DVector3 cVQMModelBasedParticlesEffect::Screwed(const cVQMMBParticle& particle) const
{
    cQ3DVector3 p = particle.mPosition;
    const float screw = mpDescription->mScrew;
    if (screw == 0.0f)
        return p;
    const cQ3DVector3& centre = mSourceTransform.translation;
    // The angle grows with height above the source: a screw of 0.5 turns a particle 2 units up by
    // 1 radian, and one level with the source by nothing.
    const float angle = screw * (p.y - centre.y);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float x = p.x - centre.x;
    const float z = p.z - centre.z;
    p.x = x * c - z * s + centre.x;
    p.z = z * c + x * s + centre.z;
    return p;
}

// Builds the particle's local placement, then carries it through the effect transform. It also
// extends mWorldBounds, so callers must empty the bounds before the first particle of a pass.
void cVQMModelBasedParticlesEffect::ProcessModelParticle(cVQMMBParticle& particle, float t, float size,
                                                         const cQ3DVector3& position,
                                                         cQ3DTransform& transform)
{
    const tDescription& described = *mpDescription;
    cQ3DTransform local;
    local.scale = size;
    if (size != 1.0f)
        local.partMask |= cQ3DTransform::kScale;
    cQ3DMatrix3 rotation = cQ3DMatrix3::Identity();
    // mHeading has two roles: here it is a fixed heading for particles that ignore their motion,
    // while motion-aligned ones use it to remember the last damped heading.
    if (AlignsToMotion(described.mAlignMode))
        AlignToMotion(particle, rotation);
    else
        TurnAbout(rotation, kVertical, kModelFullTurn * particle.mHeading);
    // The spin comes after the alignment, so it turns the model about its own vertical axis, even
    // when that axis has been tilted by the motion.
    TurnAbout(rotation, kVertical,
              kModelFullTurn * particle.mRotation * VQMSampleCurve(described.mRotateCurve, t));
    cQ3DVector3 at = position;
    // A warped model has its shape deformed in AnimateModel, so the whole-particle sway is left
    // out. Each wave takes its phase from the unswayed position, which makes the order of the
    // wiggles irrelevant and lets neighbours sway out of step.
    if (!(described.mFlags3 & tDescription::kParticleWarp))
        for (const tDescription::cWiggle& wiggle : described.mWiggles)
            at = at + wiggle.mAmplitude *
                          std::sin(wiggle.mRate * float(mElapsed) + wiggle.mWaveVector.dot(position));
    local.rotation = rotation;
    local.translation = at;
    local.partMask |= cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    transform = mEffectTransform;
    transform *= local;
    mWorldBounds.Extend(transform.translation);
}

bool cVQMModelBasedParticlesEffect::AlignsToMotion(uint8 mode)
{
    return mode == tDescription::kAlignDirX || mode == tDescription::kAlignDirY ||
           mode == tDescription::kAlignDirZ;
}

// Damping has to come before banking: it reads the heading from the matrix, and a roll already
// applied could leak into the heading that is remembered.
void cVQMModelBasedParticlesEffect::AlignToMotion(cVQMMBParticle& particle, cQ3DMatrix3& rotation)
{
    const tDescription& described = *mpDescription;
    const cQ3DVector3 d = Unit(particle.mVelocity);
    if (described.mAlignMode == tDescription::kAlignDirX)
        nQ3D::AlignXToDirWithYUp(d, rotation);
    else if (described.mAlignMode == tDescription::kAlignDirY)
        nQ3D::AlignYToDir(d, rotation);
    else
        nQ3D::AlignZToDirWithYUp(d, rotation);
    if (described.mAlignDamping > 0.0f)
        DampHeading(particle, rotation);
    if (described.mBank.x != 0.0f)
        Bank(particle, d, rotation);
}

// Eases the heading towards the direction of motion and stores the result for the next call. With
// mAlignDamping at 1, one fifteenth of the gap closes per call.
void cVQMModelBasedParticlesEffect::DampHeading(cVQMMBParticle& particle, cQ3DMatrix3& rotation)
{
    const float h = HeadingOf(rotation);
    float heading = h;
    // With no earlier heading to ease from, the particle takes the direction of motion at once.
    if (particle.mHeading != cVQMMBParticle::kUnknownHeading)
    {
        float from = particle.mHeading;
        // Shifts the old heading by a full turn when that gives the shorter way round. From 0.45
        // to -0.45 the gap is 0.9, so 0.45 becomes -0.55 and only 0.1 of a turn is left to cover.
        if (from - h > 0.5f)
            from -= 1.0f;
        else if (h - from > 0.5f)
            from += 1.0f;
        heading = from + (h - from) * (kDampingStep / mpDescription->mAlignDamping);
    }
    // The matrix already faces h, so only the difference is added.
    TurnAbout(rotation, kVertical, kModelFullTurn * (heading - h));
    particle.mHeading = heading;
}

// Rolls the model into its curves. mBank.x sets how strongly sideways acceleration adds to the
// angle, and mBank.y how fast the angle dies away.
void cVQMModelBasedParticlesEffect::Bank(cVQMMBParticle& particle, const cQ3DVector3& d,
                                         cQ3DMatrix3& rotation)
{
    const tDescription& described = *mpDescription;
    // The wind a wind bank would follow is never set, so it only decays.
    const cQ3DVector3 a =
        (described.mFlags3 & tDescription::kParticleWindBank) ? cQ3DVector3{} : mAcceleration;
    // The part of the acceleration lying across the horizontal motion, signed by side. Moving
    // along x with an acceleration of 2 along z gives 2; acceleration straight along the motion
    // gives 0.
    const float lateral = d.x * a.z - d.z * a.x;
    particle.mBankAngle -= described.mBank.y * particle.mBankAngle * mFrameTime;
    particle.mBankAngle += described.mBank.x * lateral * mFrameTime;
    TurnAbout(rotation, kForwardAxis, particle.mBankAngle);
}

// Adjusts position and size in place, before the transform is built from them. A false result
// makes the caller skip the particle, which then adds nothing to the bounds and doesn't advance
// its animation.
bool cVQMModelBasedParticlesEffect::ApplyFakePerspective(cVQMMBParticle& particle,
                                                         const cVQMFakePerspective& view,
                                                         cQ3DVector3& position, float& size)
{
    using tOutcome = cVQMFakePerspective::tOutcome;
    const tOutcome outcome = view.Apply(position, size, particle.mVelocity);
    if (outcome == tOutcome::kHidden)
    {
        // The slave is a separate effect, so it has to be stopped here or it would go on showing
        // while its particle is hidden.
        if (particle.mpSlaveEffect && particle.mpSlaveEffect->IsStarted())
            StopSlave(particle);
        return false;
    }
    if (outcome == tOutcome::kBounced)
        Bounce(position);
    return true;
}

void cVQMModelBasedParticlesEffect::Bounce(const cQ3DVector3& position)
{
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    cIVQMVisualEffect* made = nullptr;
    if (!manager || !manager->CreateVisualEffect("camera_collision", &made) || !made)
        return;
    // The holder takes its own reference before the one from CreateVisualEffect is given back, so
    // the effect stays alive through the calls below and is let go on return.
    const cJXAutoRefCount<cIVQMVisualEffect> effect(made);
    made->Release();
    cQ3DTransform at;
    at.translation = position;
    at.partMask = cQ3DTransform::kTranslation;
    effect->SetSourceTransform(at);
    effect->Start(tTransitionType(mStartTransition));
}

// Empties the bounds, lets each drawn particle extend them, and grows them last. The cast relies
// on mParticles holding nothing but cVQMMBParticle objects.
void cVQMModelBasedParticlesEffect::RenderActiveParticles(cIVQMDrawContext* drawn)
{
    if (!mpDescription || !drawn)
        return;
    cIVQMDrawContext& context = *drawn;
    mWorldBounds = cQ3DBoundingBox::Empty();
    std::optional<cVQMFakePerspective> view;
    if (mpDescription->mFlags3 & tDescription::kParticleFakePerspective)
        if (const std::optional<cVQMFakePerspective::cView> seen = ViewOf(context))
            view.emplace(*seen, Globals());
    for (cKZParticle* particle : mParticles)
        RenderParticle(context, *static_cast<cVQMMBParticle*>(particle), view ? &*view : nullptr);
    context.ResetShade();
    GrowBounds();
}

void cVQMModelBasedParticlesEffect::RenderParticle(cIVQMDrawContext& context, cVQMMBParticle& particle,
                                                   const cVQMFakePerspective* view)
{
    const tDescription& described = *mpDescription;
    // Age as a share of life, the position at which the curves are sampled. A particle without a
    // positive life stays at the start of them.
    const float t = particle.mLife > 0.0f ? particle.mAge / particle.mLife : 0.0f;
    cQ3DVector3 position = Screwed(particle);
    float size = ModelParticleSize(particle, t);
    if (view && !ApplyFakePerspective(particle, *view, position, size))
        return;
    cQ3DTransform transform;
    ProcessModelParticle(particle, t, size, position, transform);
    const cQ3DVector3 curve = VQMSampleCurve(described.mColorCurve, t);
    const cQ3DVector3 colour{curve.x * particle.mColorScale.x, curve.y * particle.mColorScale.y,
                             curve.z * particle.mColorScale.z};
    const float alpha = particle.mAlphaScale * VQMSampleCurve(described.mAlphaCurve, t) * mAlphaFactor;
    // One model instance serves all the particles, so transform, attributes and frame must be set
    // again before each Draw.
    if (mModel)
    {
        mModel->SetTransform(transform);
        VQMDrawAttributes attributes = mModel->GetDrawAttributes();
        if (described.mFlags & tDescription::kParticleLight)
            attributes.mFlags |= VQMDrawAttributes::kAttributeColor;
        attributes.mValue = alpha;
        // A curve with two or more keys keeps fading switched on even at moments when alpha is
        // exactly 1. Otherwise the flag is cleared, since the attributes read back may still carry
        // it from the particle drawn before.
        if (alpha != 1.0f || described.mAlphaCurve.size() >= 2)
            attributes.mFlags |= VQMDrawAttributes::kFade;
        else
            attributes.mFlags &= ~uint8(VQMDrawAttributes::kFade);
        AdvanceFrame(particle);
        AnimateModel(particle);
        attributes.mColor = colour;
        mModel->SetDrawAttributes(attributes);
        mModel->Draw(&context, false);
    }
    // Runs even when there is no model, so a particle can serve purely as a carrier for its slave.
    MoveSlave(particle, transform, alpha);
}

void cVQMModelBasedParticlesEffect::AdvanceFrame(cVQMMBParticle& particle)
{
    if (!mAnimatedModel || mAnimatedModel->GetFrameCount() <= 1)
        return;
    const tDescription& described = *mpDescription;
    const float q = described.mModelSpeed > 0.0f ? mFrameTime * described.mModelSpeed : mFrameTime;
    // Here distance drives the animation: frames advance with the speed of the particle, and one
    // at rest holds its pose.
    if (described.mFlags3 & tDescription::kParticleModelSpeed)
        particle.mAnimFrame += q * particle.mVelocity.GetLength();
    else if (const cQ3DAnimInfo* info = mAnimatedModel->GetAnimInfo(); info && info->mFrameRate > 0)
        particle.mAnimFrame += q * 1000.0f / float(info->mFrameRate);
}

// Picks the frame for a multi-frame model and returns; lighting and warping are reached only by
// models with a single frame or none.
void cVQMModelBasedParticlesEffect::AnimateModel(const cVQMMBParticle& particle)
{
    const tDescription& described = *mpDescription;
    const int frames = mAnimatedModel ? mAnimatedModel->GetFrameCount() : 0;
    if (frames > 1)
    {
        const float count = float(frames);
        if ((described.mFlags3 & tDescription::kParticleModelSustain) && particle.mAnimFrame >= count)
        {
            mAnimatedModel->SetFrame(frames - 1);
            return;
        }
        // Wraps into the cycle: frame 13.5 of 10 becomes 3.5 and shows frame 3. Rounding can turn
        // a tiny negative value into exactly the count, which the next test sends back to 0.
        float frame = particle.mAnimFrame - count * std::floor(particle.mAnimFrame / count);
        if (!(frame >= 0.0f && frame < count))
            frame = 0.0f;
        mAnimatedModel->SetFrame(int(frame));
        return;
    }
    if (!mbProcessorReady)
        return;
    if (described.mFlags3 & tDescription::kParticleApplyLighting)
    {
        if (cIVQMLightingManager* lighting = WL::spLightingManager)
            mProcessor.LightModel(VQMCityVertexLighting(lighting), false);
    }
    if (described.mFlags3 & tDescription::kParticleWarp)
        mProcessor.DeformModel(float(mElapsed));
}

void cVQMModelBasedParticlesEffect::MoveSlave(cVQMMBParticle& particle, const cQ3DTransform& transform,
                                              float alpha)
{
    cIVQMVisualEffect* slave = particle.mpSlaveEffect;
    if (!slave || !slave->IsStarted())
        return;
    const uint32 flags = mpDescription->mFlags3;
    if (flags & tDescription::kParticleApplyAlpha)
        slave->SetFloatParams(kSlaveAlphaParam, &alpha, 1);
    // Moving the entire slave passes on the position alone, through its effect transform.
    // Otherwise its source takes the particle's rotation and size as well.
    if (flags & tDescription::kParticleMoveEntireSlave)
    {
        cQ3DTransform at;
        at.translation = transform.translation;
        at.partMask = cQ3DTransform::kTranslation;
        slave->SetEffectTransform(at);
    }
    else
        slave->SetSourceTransform(transform);
}

// Keeps bounds and slaves current on updates that don't draw.
void cVQMModelBasedParticlesEffect::UpdateActiveParticles()
{
    if (!mpDescription)
        return;
    mWorldBounds = cQ3DBoundingBox::Empty();
    for (cKZParticle* particle : mParticles)
    {
        auto& model = *static_cast<cVQMMBParticle*>(particle);
        // The full placement is worked out only for a running slave; other particles need no more
        // than their position in the bounds.
        if (!model.mpSlaveEffect || !model.mpSlaveEffect->IsStarted())
        {
            mWorldBounds.Extend(ToWorld(model.mPosition));
            continue;
        }
        const float t = model.mLife > 0.0f ? model.mAge / model.mLife : 0.0f;
        cQ3DTransform transform;
        ProcessModelParticle(model, t, ModelParticleSize(model, t), model.mPosition, transform);
        MoveSlave(model, transform,
                  model.mAlphaScale * VQMSampleCurve(mpDescription->mAlphaCurve, t) * mAlphaFactor);
    }
    GrowBounds();
}

// The bounds were gathered from particle centres, so they are widened by a model size to take in
// the models themselves. An empty box is left empty.
void cVQMModelBasedParticlesEffect::GrowBounds()
{
    if (mWorldBounds.IsEmpty())
        return;
    const float grow = mModelSize * VQMSampleCurve(mpDescription->mSizeCurve, 0.0f) * kModelSizeUnit;
    const cQ3DVector3 around{grow, grow, grow};
    mWorldBounds.minimum = mWorldBounds.minimum - around;
    mWorldBounds.maximum = mWorldBounds.maximum + around;
}
