/*
 * Runs one rigid-body particle for a visual effect and dresses it with other effects. Start turns
 * the model's bounds, the placement, the velocity and the description into a body, so these must
 * be set beforehand; ApplyEffect then moves the slave effect along with the particle, plays hits
 * and stops once the body is gone. All instances share one particle system: a successful Start
 * inits it once and the matching Stop shuts it down once, which keeps its count balanced. The
 * particle belongs to that system, and the pointer to it is valid only between the two.
 */
#include "VQMEffects/Particles/cVQMDynamicParticleEffect.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Particles/cVQMDynamicParticleSystem.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <ctime>

namespace
{
using ObjectDesc = cVQMRigidBodySimulator2D::ObjectDesc;
constexpr uint32 kNoModel = 0xFFFFFFFF;

// The local time of day in seconds, which seeds the choice of models.
uint32 SecondsOfTheDay()
{
    const std::time_t now = JXSeedTime();
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    // At 01:02:03 this gives 3600 + 120 + 3 = 3723.
    return uint32(local.tm_hour) * 3600u + uint32(local.tm_min) * 60u + uint32(local.tm_sec);
}
} // namespace

cVQMDynamicParticleSystem* cVQMDynamicParticleEffect::spDynamicSystem = nullptr;

cJXRandom& cVQMDynamicParticleEffect::Random()
{
    // Seeded once, on the first call, and shared by all effects from then on.
    static cJXRandom sRandom(SecondsOfTheDay());
    return sRandom;
}

cVQMDynamicParticleSystem* cVQMDynamicParticleEffect::InitDynamicParticleSystem()
{
    if (!spDynamicSystem)
    {
        spDynamicSystem = new cVQMDynamicParticleSystem();
        // This one reference stands for all users of the system; the users themselves are counted
        // by Init.
        spDynamicSystem->AddRef();
    }
    spDynamicSystem->Init();
    return spDynamicSystem;
}

void cVQMDynamicParticleEffect::ShutdownDynamicParticleSystem()
{
    if (!spDynamicSystem || !spDynamicSystem->Shutdown())
        return;
    // Cleared before the release, so the shared pointer never names a system being destroyed, and
    // a later Start makes a new one.
    cVQMDynamicParticleSystem* system = spDynamicSystem;
    spDynamicSystem = nullptr;
    system->Release();
}

cVQMDynamicParticleEffect::~cVQMDynamicParticleEffect()
{
    // Gives back the particle and the system's init count when the owner never called Stop.
    if (mbStarted)
        Stop(cIVQMVisualEffect::kTransitionHard);
}

cJXAutoRefCount<cIVQMVisualEffect> cVQMDynamicParticleEffect::CreateEffect(const char* name)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* made = nullptr;
    if (effects && effects->CreateVisualEffect(name, &made) && made)
    {
        // The holder has its own reference, so the one that came with creation is given back.
        effect = made;
        made->Release();
    }
    return effect;
}

void cVQMDynamicParticleEffect::SetModel(cIQ3DModelInstance* model)
{
    mpModel = model;
}

void cVQMDynamicParticleEffect::SetModel(uint32 id)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    if (id == 0 || !resources)
        return;
    const cHBPersistResourceKey key{cIQ3DResModel::kType, kModelGroup, id};
    // mpModel changes only when both steps succeed, so a failed load keeps the earlier model.
    cJXAutoRefCount<cIQ3DResModel> model;
    cJXAutoRefCount<cIQ3DModelInstance> instance;
    if (resources->GetResource(key, cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr) && model &&
        model->GetModelInstance(0, reinterpret_cast<cIQ3DModelInstance**>(instance.AsPPVoidParam())) &&
        instance)
        mpModel = instance;
}

void cVQMDynamicParticleEffect::SetDescription(cVQMDynamicParticleDescription* description)
{
    mpDescription = description;
    if (!description)
        return;
    // A list, when it has entries, wins over the single ID, and one entry is drawn at random.
    const std::vector<uint32>& models = description->mModelIDList;
    if (!models.empty())
        SetModel(models[Random().RandomUint32Uniform(uint32(models.size()))]);
    else if (description->mModelID != 0 && description->mModelID != kNoModel)
        SetModel(description->mModelID);
    cJXString collide;
    collide.Sprintf("%s_collide", description->mEffectBase.ToChar());
    const cIVQMEffectsManager* effects = WL::spEffectsManager;
    // Looked up once here, so ApplyEffect tests a flag instead of building a name on each call.
    mbCollide = effects && effects->HasVisualEffect(collide.ToChar());
}

void cVQMDynamicParticleEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    for (int i = 0; i < 2; ++i)
    {
        mTransforms[i] = i == 0 ? source : effect;
        ++mTransforms[i].changeCounter;
    }
}

void cVQMDynamicParticleEffect::Start(tTransitionType transition)
{
    if (!mpModel)
    {
        mbStarted = false;
        return;
    }
    if (mbStarted)
        return;
    mbStarted = true;
    cVQMDynamicParticleSystem* system = InitDynamicParticleSystem();

    cQ3DBoundingBox bounds;
    mpModel->GetBounds(bounds);
    // The shrink is taken from the full side: bounds 4 long give 3.5, a half length of 1.75.
    const float length = (bounds.maximum.x - bounds.minimum.x) - kBodyShrink;
    const float width = (bounds.maximum.z - bounds.minimum.z) - kBodyShrink;
    const float halfHeight = 0.5f * (bounds.maximum.y - bounds.minimum.y);
    const cQ3DTransform& place = mTransforms[0];
    ObjectDesc desc;
    desc.mX = place.translation.x;
    desc.mZ = place.translation.z;
    // A body is placed by its centre, so a model standing at height 10 and 4 tall gets 12.
    desc.mY = place.translation.y + halfHeight;
    desc.mVX = mVelocity[0];
    desc.mVY = mVelocity[1];
    desc.mVZ = mVelocity[2];
    desc.mAngle = -std::atan2(place.rotation[0][0], place.rotation[0][2]);
    desc.mHalfLength = 0.5f * length;
    desc.mHalfWidth = 0.5f * width;
    desc.mHalfHeight = halfHeight;
    const cVQMDynamicParticleDescription fallback;
    const cVQMDynamicParticleDescription& description = mpDescription ? *mpDescription : fallback;
    desc.mInverseMass = description.InverseMass();
    desc.mForwardFriction = description.mFrictionForward;
    desc.mSideFriction = description.mFrictionSide;
    desc.mAngularFriction = description.mAngularFriction;
    desc.mbFriction =
        desc.mForwardFriction > 0.0f || desc.mSideFriction > 0.0f || desc.mAngularFriction > 0.0f;
    // The particle takes the model held now; a model set later shows at the next Start.
    mpParticle = system->AddParticle(desc, mpModel);
    if (description.mEffectBase.Strlen() > 0)
        StartSlaveEffect(transition);
}

void cVQMDynamicParticleEffect::StartSlaveEffect(tTransitionType transition)
{
    mpSlaveEffect = nullptr;
    cJXString name;
    name.Sprintf("%s_slave", mpDescription->mEffectBase.ToChar());
    mpSlaveEffect = CreateEffect(name.ToChar());
    if (!mpSlaveEffect)
        return;
    mpSlaveEffect->Start(transition);
    if (mpSlaveEffect->IsStarted())
        mpSlaveEffect->SetSourceTransform(mpParticle->mTransform);
}

void cVQMDynamicParticleEffect::ApplyEffect(float)
{
    if (!mpParticle)
        return;
    // The system has dropped a body that left the map or failed; the particle record stays until
    // Stop deletes it.
    if (!mpParticle->mpBody)
    {
        Stop(cIVQMVisualEffect::kTransitionSoft);
        return;
    }
    if (mpSlaveEffect && mpSlaveEffect->IsStarted())
        mpSlaveEffect->SetSourceTransform(mpParticle->mTransform);
    const cVQMRigidBodySimulator2D::Object& body = *mpParticle->mpBody;
    // Only speed over the ground counts: 0.03 and 0.04 make 0.05, which passes, while a purely
    // vertical fall gives 0 and stays silent.
    if (body.mContactCount > 0 && mbCollide && std::hypot(body.mVX, body.mVZ) > kCollideSpeed)
        PlayCollision();
}

void cVQMDynamicParticleEffect::PlayCollision()
{
    cVQMRigidBodySimulator2D::Object& body = *mpParticle->mpBody;
    // Cleared even when no effect can be made, so contacts already counted do not trigger another
    // attempt.
    body.mContactCount = 0;
    cJXString name;
    name.Sprintf("%s_collide", mpDescription->mEffectBase.ToChar());
    const cJXAutoRefCount<cIVQMVisualEffect> effect = CreateEffect(name.ToChar());
    if (!effect)
        return;
    float nx = body.mContactNormalX, nz = body.mContactNormalZ;
    const float length = std::hypot(nx, nz);
    if (length > 0.0f)
    {
        nx /= length;
        nz /= length;
    }
    cQ3DTransform place;
    // A turn about the vertical whose first column is the contact normal: for nx = 0 and nz = 1
    // the columns are (0, 0, 1), (0, 1, 0) and (-1, 0, 0).
    place.rotation[0][0] = nx;
    place.rotation[0][1] = 0.0f;
    place.rotation[0][2] = -nz;
    place.rotation[1][0] = 0.0f;
    place.rotation[1][1] = 1.0f;
    place.rotation[1][2] = 0.0f;
    place.rotation[2][0] = nz;
    place.rotation[2][1] = 0.0f;
    place.rotation[2][2] = nx;
    place.translation = {body.mContactX, body.mContactY, body.mContactZ};
    place.scale = 1.0f;
    effect->SetSourceTransform(place);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMDynamicParticleEffect::Stop(tTransitionType transition)
{
    if (!mbStarted)
        return;
    // Falls first, so a repeated Stop returns early and cannot shut the shared system down twice
    // for one Start.
    mbStarted = false;
    if (mpSlaveEffect)
        mpSlaveEffect->Stop(transition);
    mpSlaveEffect = nullptr;
    // The particle goes before the shutdown below, which may destroy the system that owns it.
    if (spDynamicSystem && mpParticle)
        spDynamicSystem->DeleteParticle(mpParticle);
    mpParticle = nullptr;
    ShutdownDynamicParticleSystem();
}

bool cVQMDynamicParticleEffect::SetFloatParams(tParamType type, const float* values, int count)
{
    if (type != kVelocityParam || count < 3)
        return false;
    // Read by Start alone; a particle already moving keeps its velocity.
    for (int i = 0; i < 3; ++i)
        mVelocity[i] = values[i];
    return true;
}

bool cVQMDynamicParticleEffect::SetVoidParams(tParamType type, void* const* values, int count)
{
    switch (type)
    {
    case kModelParam:
        if (count < 1)
            return false;
        SetModel(static_cast<cIQ3DModelInstance*>(values[0]));
        return true;
    case kLinkIDParam:
        // Links need a particle, which only a started effect has.
        if (count < 1 || !mpParticle || !values[0])
            return false;
        mpParticle->mLinkID = *static_cast<const uint32*>(values[0]);
        return true;
    case kLinkToParam:
        if (count < 1 || !mpParticle || !values[0] || !spDynamicSystem)
            return false;
        // The named particle becomes the first end and this one the second, so both IDs have to be
        // given beforehand.
        spDynamicSystem->LinkParticles(*static_cast<const uint32*>(values[0]), mpParticle->mLinkID);
        return true;
    case kSlaveEffectParam:
        if (count < 2)
            return false;
        AttachSlaveEffect(static_cast<cIVQMVisualEffect*>(values[0]),
                          static_cast<const cQ3DTransform*>(values[1]));
        return true;
    default:
        return false;
    }
}

void cVQMDynamicParticleEffect::AttachSlaveEffect(cIVQMVisualEffect* effect, const cQ3DTransform* transform)
{
    if (!mpSlaveEffect)
    {
        // A slave is made on demand here, so an extra component can ride along even when Start
        // made none.
        mpSlaveEffect = CreateEffect(kDefaultSlave);
        if (mpSlaveEffect)
            mpSlaveEffect->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    if (!mpSlaveEffect || !effect)
        return;
    cIVQMComponentEffect* component = nullptr;
    if (!effect->QueryInterface(cIVQMComponentEffect::kIID, reinterpret_cast<void**>(&component)) ||
        !component)
        return;
    cQ3DTransform placed = transform ? *transform : cQ3DTransform();
    mpSlaveEffect->AddComponentEffect(component, &placed);
    component->Release();
}
