/*
 * Runs a particle effect from a shared description: it starts and stops it, steers its
 * acceleration, and ages, emits and bounds its particles. SetDescription resets the tuning factors
 * and must come before Start, which rewinds the clocks and draws the delay. Update then sums the
 * forces, launches timed effects, moves the existing particles, emits new ones, and finally draws
 * or just refreshes the bounds. Particles live in effect space; ToWorld and FromWorld convert
 * between that and the city, where bounds, targets and launched effects are placed. The random
 * draws share one generator, so adding or removing a draw shifts the ones after it.
 */
#include "VQMEffects/Particles/cVQMParticlesEffect.h"

#include "HBFrame/Graphic/cIHBGDriverVertexBufferExtension.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/VQMParticleCurves.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"

#include <cmath>

namespace
{
constexpr uint32 kParticlesRandomSalt = 0xEC09C261;
constexpr float kWalkFullTurn = 6.2831855f;
// Compared with a squared speed, so a walk slower than 0.001 counts as standing still.
constexpr float kLeastWalkSquared = 0.000001f;
// Widens the range of turns a little, so that a turn of 0 still draws values of both signs and the
// offset can go either way.
constexpr float kTurnSlack = 0.00001f;

float WalkDot(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

cQ3DVector3 TargetCross(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float ParticleUniform(const cVQMParticlesDescription::cVec2& range)
{
    return float(cVQMParticlesEffect::Random().RandomDoubleRangeUniform(range.x, range.y));
}

// How many values each parameter reads.
int ValuesOfParam(uint32 type)
{
    switch (type)
    {
    case cVQMParticlesEffect::kParamSpeed:
    case cVQMParticlesEffect::kParamSize:
    case cVQMParticlesEffect::kParamRate:
    case cVQMParticlesEffect::kParamAlpha:
    case cVQMParticlesEffect::kParamAttractorStrength:
        return 1;
    case cVQMParticlesEffect::kParamLODScale:
        return 2;
    case cVQMParticlesEffect::kParamColor:
    case cVQMParticlesEffect::kParamTarget:
    case cVQMParticlesEffect::kParamAttractorTarget:
    case cVQMParticlesEffect::kParamExtraVelocity:
        return 3;
    case cVQMParticlesEffect::kParamAttractorRay:
        return 6;
    default:
        return 0;
    }
}

// The angle runs from the x axis towards z, matching the atan2(z, x) that reads it back in
// UpdateRandomWalk.
cQ3DVector3 WalkHeading(float angle, float length)
{
    return cQ3DVector3{std::cos(angle), 0.0f, std::sin(angle)} * length;
}
} // namespace

cVQMParticlesEffect::cVQMParticlesEffect() = default;

cVQMParticlesEffect::~cVQMParticlesEffect()
{
    // By the time a base destructor runs, the derived part is gone, so this call reaches this
    // class's DestroyParticle even for an object created as a derived type.
    for (cKZParticle* particle : mParticles)
        DestroyParticle(particle);
    mParticles.clear();
    mLiveCount = 0;
}

cJXRandom& cVQMParticlesEffect::Random()
{
    // Seeded once, on the first call, then shared by every effect for the rest of the run.
    static cJXRandom sRandom(VQMLocalTimeSeed(kParticlesRandomSalt));
    return sRandom;
}

const cVQMGlobalEffectParams& cVQMParticlesEffect::Globals() const
{
    // Stands in when no global parameters are set, so callers such as Update can read the wind
    // without testing for null.
    static const cVQMGlobalEffectParams kNeutral;
    return mpGlobalParams ? *mpGlobalParams : kNeutral;
}

// A repeated call succeeds without doing anything. The emission volume is applied here only if a
// description is already present; otherwise SetDescription applies it later.
bool cVQMParticlesEffect::Init()
{
    if (IsInitialised())
        return true;
    mpTerrain = WL::spTerrain;
    ReadCitySize();
    if (mpDescription)
        ApplyEmitVolume();
    return cKZParticleSimulatorBase::Init();
}

void cVQMParticlesEffect::ReadCitySize()
{
    if (!mpTerrain)
        return;
    // Cells are square, so one width serves both axes: 256 cells of 16 units make 4096. Without a
    // terrain the sizes keep their earlier values.
    mCityWidth = mpTerrain->CellWidth() * float(mpTerrain->CellCountX());
    mCityDepth = mpTerrain->CellWidth() * float(mpTerrain->CellCountZ());
    mSeaLevel = mpTerrain->GetSeaLevel();
}

// Once the description is dropped, Start and Update return at once until a new one is set.
bool cVQMParticlesEffect::Shutdown()
{
    const bool done = cKZParticleSimulatorBase::Shutdown();
    mpTerrain = nullptr;
    mpDescription = nullptr;
    mpVertexBufferExtension = nullptr;
    mpTextureBinding = nullptr;
    mTextureHandle = 0;
    return done;
}

// One-shot means a limited number of loops and no sustain flag. It reads the description without a
// test, so callers must have checked it first, as Start does.
bool cVQMParticlesEffect::IsOneShot() const
{
    return mpDescription->mRateCurveLoops != 0 && !(Flags() & cVQMParticlesDescription::kParticleSustain);
}

void cVQMParticlesEffect::Start(tTransitionType transition)
{
    // A one-shot effect accepts only a soft start; any other transition leaves it unstarted.
    if (!mpDescription || (transition != cIVQMVisualEffect::kTransitionSoft && IsOneShot()))
        return;
    if (!cKZParticleSimulatorBase::Start())
        return;
    mCurveTime = 0.0;
    mLoopIndex = 0;
    mElapsed = 0.0;
    mParticleCarry = 0.0f;
    // Update recomputes this on each pass, but SetTarget may need it earlier to aim, so it begins
    // as the plain force.
    mAcceleration = mpDescription->mForce;
    StartRandomWalk();
    PreferSea();
    mDelayLeft = StartDelay();
    mStartTransition = int32(transition);
    mStopTransition = cIVQMVisualEffect::kTransitionSoft;
    // A start that isn't soft adds the preroll time to the first Update, so the effect appears to
    // have been running already.
    mbPrerollPending = transition != cIVQMVisualEffect::kTransitionSoft;
}

void cVQMParticlesEffect::StartRandomWalk()
{
    const cVQMParticlesDescription& described = *mpDescription;
    mWalkVelocity = {};
    if (!(described.mFlags & cVQMParticlesDescription::kParticleRandomWalk))
        return;
    const cQ3DBoundingBox& directions = described.mEmitDirection;
    const float x = ParticleUniform({directions.minimum.x, directions.maximum.x});
    // The y value is thrown away because the walk is horizontal, yet the draw still advances the
    // shared generator; removing it would change the values drawn after it.
    ParticleUniform({directions.minimum.y, directions.maximum.y});
    const float z = ParticleUniform({directions.minimum.z, directions.maximum.z});
    mWalkVelocity = {x, 0.0f, z};
    // With the wait flag the drawn direction is kept, scaled to a random strength, and the first
    // turn comes only after a delay.
    if (described.mFlags & cVQMParticlesDescription::kParticleRandomWalkWait)
    {
        const float strength = ParticleUniform(described.mRandomWalkStrength);
        const float length = mWalkVelocity.GetLength();
        if (length > 0.0f)
            mWalkVelocity *= strength / length;
        mWalkTimer = ParticleUniform(described.mRandomWalkDelay);
        return;
    }
    // A timer at zero makes the loop in UpdateRandomWalk run at once, so the walk gets its first
    // turn during the start.
    mWalkTimer = 0.0f;
    UpdateRandomWalk(0.0f);
}

// Points the walk towards the sea next to the emitter's cell. The earlier preference is cleared
// first, so with no sea beside the cell the direction from the description is dropped too.
void cVQMParticlesEffect::PreferSea()
{
    if (!(Flags() & cVQMParticlesDescription::kParticlePreferSea))
        return;
    mbHasPreferredDir = false;
    cIVQMSeaportDeveloper* seaport = WL::spSeaportDeveloper;
    const float cell = mpTerrain ? mpTerrain->CellWidth() : 16.0f;
    if (!seaport || !(cell > 0.0f))
        return;
    // Floor keeps cells right below zero, where a plain cast would put -0.5 into cell 0.
    const uint8 access = seaport->GetCellSeaAccess(int(std::floor(mEmitterCentre.x / cell)),
                                                   int(std::floor(mEmitterCentre.z / cell)));
    // The order settles ties, as the first matching side wins. An access of 0xC has both the 0x8
    // and 0x4 bits set and yields +z.
    static constexpr struct
    {
        uint8 bit;
        cQ3DVector3 direction;
    } kSides[] = {{0x1, {0, 0, -1}}, {0x2, {-1, 0, 0}}, {0x8, {0, 0, 1}}, {0x4, {1, 0, 0}}};
    for (const auto& side : kSides)
        if (access & side.bit)
        {
            mPreferredDir = WorldDirectionToEffect(side.direction);
            mbHasPreferredDir = true;
            return;
        }
}

// A negative lower bound marks a range as unset. The start delay comes first, then the retrigger
// range, and with neither the effect begins at once.
float cVQMParticlesEffect::StartDelay() const
{
    const cVQMParticlesDescription& described = *mpDescription;
    if (described.mDelay.x >= 0.0f)
        return ParticleUniform(described.mDelay);
    if (described.mRetrigger.x >= 0.0f)
        return ParticleUniform(described.mRetrigger);
    return 0.0f;
}

void cVQMParticlesEffect::Stop(tTransitionType transition)
{
    mStopTransition = int32(transition);
    cKZParticleSimulatorBase::Stop(transition == cIVQMVisualEffect::kTransitionSoft, false);
}

void cVQMParticlesEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    cQ3DVector3 previous = mEmitterCentre;
    mSourceTransform = source;
    mEffectTransform = effect;
    if ((Flags() & cVQMParticlesDescription::kParticleSourceCity) && !mbEmissionSuppressed)
    {
        // City-wide volumes are laid out in world coordinates already.
        for (cQ3DTransform* transform : {&mSourceTransform, &mEffectTransform})
        {
            transform->translation = {};
            transform->partMask |= cQ3DTransform::kTranslation;
            ++transform->changeCounter;
        }
        mWorldBounds = mEmitVolume;
        mEmitterCentre = previous = (mEmitVolume.minimum + mEmitVolume.maximum) * 0.5f;
    }
    UpdateEmitterCentre(previous);
}

// Slides the bounds along with the emitter until the particles are measured again. A move of 10
// along x turns bounds of -2 to 2 into 8 to 12.
void cVQMParticlesEffect::UpdateEmitterCentre(const cQ3DVector3& previous)
{
    mEmitterCentre = ToWorld(mSourceTransform.translation);
    const cQ3DVector3 moved = mEmitterCentre - previous;
    mWorldBounds.minimum = mWorldBounds.minimum + moved;
    mWorldBounds.maximum = mWorldBounds.maximum + moved;
}

// Rotates, scales, then translates. Unrotated, with scale 2 and a translation of 10, an x of 3
// becomes 16.
cQ3DVector3 cVQMParticlesEffect::ToWorld(const cQ3DVector3& position) const
{
    return mEffectTransform.rotation * position * mEffectTransform.scale + mEffectTransform.translation;
}

// Undoes ToWorld in reverse order: 16 less 10, halved, is 3 again. The transpose serves as the
// inverse of a rotation, and a scale of zero is treated as 1 to avoid dividing by it.
cQ3DVector3 cVQMParticlesEffect::FromWorld(const cQ3DVector3& position) const
{
    const float scale = mEffectTransform.scale != 0.0f ? mEffectTransform.scale : 1.0f;
    return mEffectTransform.rotation.Transposed() *
           ((position - mEffectTransform.translation) * (1.0f / scale));
}

// Like FromWorld but without the translation, since a direction has no place.
cQ3DVector3 cVQMParticlesEffect::WorldDirectionToEffect(const cQ3DVector3& direction) const
{
    const float scale = mEffectTransform.scale != 0.0f ? mEffectTransform.scale : 1.0f;
    return mEffectTransform.rotation.Transposed() * direction * (1.0f / scale);
}

// Refuses unknown types, a null array and too few values before changing anything. Surplus values
// are ignored.
bool cVQMParticlesEffect::SetFloatParams(tParamType type, const float* values, int count)
{
    const int needed = ValuesOfParam(type);
    if (needed == 0 || !values || count < needed)
        return false;
    switch (type)
    {
    case kParamSpeed:
        mSpeedFactor = values[0];
        break;
    case kParamSize:
        mSizeFactor = values[0];
        break;
    case kParamRate:
        mRateFactor = values[0];
        break;
    case kParamAlpha:
        mAlphaFactor = values[0];
        break;
    case kParamColor:
        mColorTint = {values[0], values[1], values[2]};
        break;
    case kParamTarget:
        SetTarget({values[0], values[1], values[2]});
        break;
    // Follows the ray to the horizontal plane halfway up the bounds. From a height of 100, heading
    // down by 1 per unit, with bounds from 0 to 20, it runs 90 units to reach 10. Unlike
    // kParamAttractorTarget, this also sets the strength to 1.
    case kParamAttractorRay:
    {
        const float middle = (mWorldBounds.minimum.y + mWorldBounds.maximum.y) * 0.5f;
        const cQ3DVector3 origin{values[0], values[1], values[2]};
        const cQ3DVector3 direction{values[3], values[4], values[5]};
        mAttractorTarget = origin + direction * ((middle - origin.y) / direction.y);
        mAttractorStrength = 1.0f;
        break;
    }
    case kParamAttractorTarget:
        mAttractorTarget = {values[0], values[1], values[2]};
        break;
    case kParamAttractorStrength:
        mAttractorStrength = values[0];
        break;
    case kParamExtraVelocity:
        mExtraVelocity = {values[0], values[1], values[2]};
        break;
    // Safe as a default only because types without a value count were refused above; a new type
    // needs its own case here as well as an entry in ValuesOfParam.
    default: // kParamLODScale
        mRateMultiplier = values[0];
        mSizeMultiplier = values[1];
        break;
    }
    return true;
}

bool cVQMParticlesEffect::SetVoidParams(tParamType type, void* const* values, int count)
{
    if (type != kParamModel || !values || count < 1)
        return false;
    // The type is lost in the void pointer, so the caller must have passed a cIQ3DModelInstance
    // pointer. True is returned even when SetModel ignores the model.
    SetModel(static_cast<cIQ3DModelInstance*>(values[0]));
    return true;
}

// Takes only the model's bounds as the emission volume and keeps no pointer to it. For the base
// variant the box is flattened onto its floor, so heights of 2 to 9 become 2 to 2.
void cVQMParticlesEffect::SetModel(cIQ3DModelInstance* model)
{
    const uint32 flags = Flags();
    if (!model || !(flags & (cVQMParticlesDescription::kParticleSourceModel |
                             cVQMParticlesDescription::kParticleSourceModelBase)))
        return;
    model->GetBounds(mEmitVolume);
    if (flags & cVQMParticlesDescription::kParticleSourceModelBase)
        mEmitVolume.maximum.y = mEmitVolume.minimum.y;
}

void cVQMParticlesEffect::SetDescription(cVQMParticlesDescription* description)
{
    mpDescription = description;
    mbEmissionSuppressed = false;
    if (!description)
        return;
    SetDrawMode(cVQMParticlesDescription::tDrawMode(description->mDrawMode));
    SetTexture(description->mTextureID);
    SetPrimitivePoolFormat(&mPool);
    // The inverse is kept so that later steps can multiply. The floor keeps a curve time of 0 from
    // dividing by zero and gives about a million instead.
    mInvCurveTime = 1.0 / std::max(double(description->mRateCurveTime), 0.000001);
    mCameraStamp = -1;
    mSpeedFactor = mAlphaFactor = mRateFactor = mSizeFactor = 1.0f;
    mColorTint = {1.0f, 1.0f, 1.0f};
    mEmitterCentre = {};
    mWorldBounds = {};
    mExtraVelocity = {};
    ApplyEmitVolume();
    // A zero vector in the description means no preferred direction.
    mbHasPreferredDir = !(description->mRandomWalkPreferDir == cQ3DVector3{});
    if (mbHasPreferredDir)
        mPreferredDir = description->mRandomWalkPreferDir;
    // Looks up once whether the collision effects exist: a base of "leaf" asks for "leaf_terrain"
    // and "leaf_water". Without a manager or the collide flag both stay false.
    mbHasTerrainEffect = mbHasWaterEffect = false;
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    if (manager && (description->mFlags & cVQMParticlesDescription::kParticleCollide))
    {
        const std::string base(description->mEffectBase.ToChar());
        mbHasTerrainEffect = manager->HasVisualEffect((base + "_terrain").c_str());
        mbHasWaterEffect = manager->HasVisualEffect((base + "_water").c_str());
    }
}

// Aims the source so that a particle of average life and speed ends its life at the target,
// allowing for the current acceleration.
void cVQMParticlesEffect::SetTarget(const cQ3DVector3& target)
{
    if (!mpDescription)
        return;
    const cVQMParticlesDescription& described = *mpDescription;
    const cQ3DMatrix3 toDescription = mSourceTransform.rotation.Transposed();
    const cQ3DVector3 d = toDescription * (FromWorld(target) - mSourceTransform.translation);
    const float meanLife = (described.mLife.x + described.mLife.y) * 0.5f;
    // Over a life T the path is v*T + a*T*T/2, so taking off the second part leaves v*T. For lives
    // of 1 to 3, a target 4 along x and an acceleration of -1 in y, this is (4, 2, 0), about 4.47
    // long. With a mean speed of 2 the speed factor comes to 4.47 / 2 / 2, about 1.12.
    const cQ3DVector3 launch = d - mAcceleration * (0.5f * meanLife * meanLife);
    const float length = launch.GetLength();
    const cQ3DVector3 u = length > 0.0f ? launch * (1.0f / length) : launch;
    const float h = std::sqrt(u.x * u.x + u.z * u.z);
    cQ3DVector3 third{0.0f, 0.0f, 1.0f};
    cQ3DVector3 second;
    if (h > 0.0f)
    {
        // This axis is kept horizontal so the source turns and pitches without rolling. A launch
        // along x gives the unrotated axes.
        third = cQ3DVector3{-u.z, 0.0f, u.x} * (1.0f / h);
        second = TargetCross(third, u);
    }
    mSourceTransform.rotation = cQ3DMatrix3::FromColumns(u, second, third);
    mSourceTransform.partMask |= cQ3DTransform::kRotation;
    ++mSourceTransform.changeCounter;
    // A system whose particles stand still or never age keeps its speed.
    const float meanSpeed = (described.mEmitSpeed.x + described.mEmitSpeed.y) * 0.5f;
    if (meanSpeed != 0.0f && meanLife != 0.0f)
        mSpeedFactor = length / meanSpeed / meanLife;
}

bool cVQMParticlesEffect::Update(float seconds, cIVQMDrawContext* context)
{
    if (!IsStarted() || !mpDescription)
        return false;
    // The extra reference keeps the description alive until return, even if a call made during the
    // update lets go of mpDescription.
    const cJXAutoRefCount<cVQMParticlesDescription> held(mpDescription);
    const cVQMParticlesDescription& described = *held;
    // Added once, then cleared. The preroll also goes into mFrameTime, so anything measured
    // against the frame sees one long first step.
    if (mbPrerollPending)
    {
        seconds += described.mPreroll;
        mbPrerollPending = false;
    }
    mFrameTime = seconds;
    mElapsed += seconds;
    if (mpTerrain)
        mSeaLevel = mpTerrain->GetSeaLevel();
    if (described.mFlags & cVQMParticlesDescription::kParticleCityWindySide)
        SetCitySideEmissionVolume(WindySide());
    // The attractor force has to be fresh before the sum below, and the sum must be ready before
    // the particles move.
    UpdateAttractor();
    mAcceleration =
        described.mForce + mWalkVelocity + mAttractorForce + Globals().mWind * described.mGlobalWind;
    // Must run before the particles are updated, because it looks ahead from their present age by
    // one frame.
    if (described.mFlags & cVQMParticlesDescription::kParticleTimedEffects)
        LaunchTimedEffects();
    UpdateParticles(seconds);
    // Emission follows the update, so particles born now are not also put through UpdateParticles
    // in the same pass.
    if (!mbEmissionSuppressed)
        GenerateNewParticles();
    if (context && LiveCount() > 0)
        DrawParticles(context);
    else
        UpdateActiveParticles();
    // A walk turns only while the effect is still running, and its new velocity first counts in
    // the acceleration of the next update.
    if (!CheckForStop() && (described.mFlags & cVQMParticlesDescription::kParticleRandomWalk))
        UpdateRandomWalk(seconds);
    return true;
}

void cVQMParticlesEffect::UpdateParticles(float seconds)
{
    for (auto at = mParticles.begin(); at != mParticles.end();)
    {
        auto* particle = static_cast<cVQMEffectsParticle*>(*at);
        // Unlink hands back the following position, so the iterator moves on only when a particle
        // is kept.
        if (!particle->mbAlive || !UpdateParticlePhysics(particle, seconds))
            at = Unlink(at);
        else
            ++at;
    }
}

bool cVQMParticlesEffect::UpdateParticlePhysics(cVQMEffectsParticle* particle, float seconds)
{
    // A single bit of kExtraPhysicsFlags is enough to choose the fuller physics.
    if (Flags() & kExtraPhysicsFlags)
        return UpdateParticlePhysicsExtra(*particle, seconds);
    return UpdateParticlePhysicsSimple(*particle, seconds);
}

// Measures the bounds again from particle positions, then widens them by the starting size. With
// no particles the box is left empty rather than grown.
void cVQMParticlesEffect::UpdateActiveParticles()
{
    mWorldBounds = cQ3DBoundingBox::Empty();
    for (const cKZParticle* particle : mParticles)
        mWorldBounds.Extend(ToWorld(particle->mPosition));
    if (mWorldBounds.IsEmpty() || !mpDescription)
        return;
    const float grow = VQMSampleCurve(mpDescription->mSizeCurve, 0.0f);
    const cQ3DVector3 around{grow, grow, grow};
    mWorldBounds.minimum = mWorldBounds.minimum - around;
    mWorldBounds.maximum = mWorldBounds.maximum + around;
}

// The caller owns the result and gives it back through DestroyParticle, whose cast must match the
// type created here. Without a description the particle keeps its default values.
cKZParticle* cVQMParticlesEffect::CreateParticle()
{
    auto* particle = new cVQMEffectsParticle();
    if (mpDescription)
        InitEffectsParticle(*particle);
    return particle;
}

void cVQMParticlesEffect::DestroyParticle(cKZParticle* particle)
{
    delete static_cast<cVQMEffectsParticle*>(particle);
}

// Changes the walk each time its timer runs out. A long step can use up several delays, so the
// loop repeats until the timer is positive again.
void cVQMParticlesEffect::UpdateRandomWalk(float seconds)
{
    const cVQMParticlesDescription& described = *mpDescription;
    mWalkTimer -= seconds;
    while (mWalkTimer <= 0.0f)
    {
        const float delay = ParticleUniform(described.mRandomWalkDelay);
        // Adding rather than assigning keeps the overshoot: at -0.15 a delay of 0.5 leaves 0.35.
        mWalkTimer += delay;
        // A walk at rest has no heading to turn from, so it first gets a random one.
        if (mWalkVelocity.x * mWalkVelocity.x + mWalkVelocity.z * mWalkVelocity.z < kLeastWalkSquared)
        {
            const cQ3DVector2 direction = nQ3D::RandomDirection2(Random());
            mWalkVelocity = {direction.x, 0.0f, direction.y};
        }
        const float angle = std::atan2(mWalkVelocity.z, mWalkVelocity.x);
        const float strength = ParticleUniform(described.mRandomWalkStrength);
        const float turn = described.mRandomWalkTurn;
        const float offset = described.mRandomWalkTurnOffset;
        if (!mbHasPreferredDir)
        {
            // The offset goes the same way as the drawn turn, which rules out small changes. With
            // an offset of 0.05, a draw of 0.02 turns by 0.07 of a circle and -0.02 by -0.07.
            const float r = ParticleUniform({-(turn + kTurnSlack), turn + kTurnSlack});
            mWalkVelocity = WalkHeading(
                angle + kWalkFullTurn * r + kWalkFullTurn * (r < 0.0f ? -offset : offset), strength);
        }
        else
        {
            // Tries the same turn to both sides and takes the one nearer the preferred direction,
            // but only if it beats the present heading.
            const float r = ParticleUniform({0.0f, turn});
            const cQ3DVector3 left = WalkHeading(angle + kWalkFullTurn * (r + offset), strength);
            const cQ3DVector3 right = WalkHeading(angle - kWalkFullTurn * (r + offset), strength);
            const float length = mWalkVelocity.GetLength();
            // The present heading is measured at the new strength, so the comparison is about
            // direction alone. If it wins, the velocity keeps its old length too.
            const float current =
                length > 0.0f ? WalkDot(mWalkVelocity * (strength / length), mPreferredDir) : 0.0f;
            const bool leftWins = WalkDot(left, mPreferredDir) > WalkDot(right, mPreferredDir);
            const cQ3DVector3& best = leftWins ? left : right;
            if (WalkDot(best, mPreferredDir) > current)
                mWalkVelocity = best;
        }
        // A walk without a delay changes once per update rather than for ever.
        if (!(delay > 0.0f))
        {
            mWalkTimer = 0.0f;
            break;
        }
    }
}

void cVQMParticlesEffect::LaunchTimedEffects()
{
    for (const cKZParticle* particle : mParticles)
        for (const auto& timed : mpDescription->mTimedEffects)
        {
            // Fires in the one frame that will cross the mark. For a mark at 1.0, an age of 0.95
            // and a frame of 0.1, since is -0.05 and the sum 0.05, so it fires; at an age of 1.05
            // it no longer does.
            const float since = particle->mAge - timed.mTime;
            if (since <= 0.0f && since + mFrameTime > 0.0f)
                TriggerEffect(timed.mName, ToWorld(particle->mPosition));
        }
}

void cVQMParticlesEffect::LaunchTimeZeroEffects(const cVQMEffectsParticle& particle)
{
    for (const auto& timed : mpDescription->mTimedEffects)
    {
        // Stops at the first entry with another time, so entries at zero must lead the list to be
        // launched here.
        if (timed.mTime != 0.0f)
            break;
        TriggerEffect(timed.mName, ToWorld(particle.mPosition));
    }
}

// Joins the description's base name and the suffix into the name of another effect. A name the
// manager can't create is passed over silently.
void cVQMParticlesEffect::TriggerEffect(const cJXString& suffix, const cQ3DVector3& position)
{
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    if (!manager || !mpDescription)
        return;
    const std::string name = std::string(mpDescription->mEffectBase.ToChar()) + suffix.ToChar();
    cIVQMVisualEffect* effect = nullptr;
    if (!manager->CreateVisualEffect(name.c_str(), &effect) || !effect)
        return;
    cQ3DTransform at;
    at.translation = position;
    at.partMask = cQ3DTransform::kTranslation;
    effect->SetSourceTransform(at);
    // Started softly, which is the one transition that a one-shot effect of this class accepts.
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    // Gives back the reference from CreateVisualEffect; nothing here keeps hold of the launched
    // effect.
    effect->Release();
}
