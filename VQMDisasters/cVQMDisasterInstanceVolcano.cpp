/*
 * Drives one volcano as a state machine, from its eruption effect through its lava to its removal
 * from the manager's list. Init goes no further than kStateStarted; the eruption begins when a
 * caller sets kStateErupting. From there SetState and OnState call each other, so one call can
 * pass through several states before it returns. Two events move things on afterwards: the
 * effect's finish message and the animation tick that finds the lava time used up. They may come
 * in either order, and mbEndRequested and mbLavaFlowing record which is still awaited.
 */
#include "VQMDisasters/cVQMDisasterInstanceVolcano.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMDisasters/VQMDisasterInstanceNumbers.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kVolcanoTickPriority = 192;
// Curve outputs are in hundred-thousandths of the rate.
constexpr float kVolcanoRateScale = 100000.0f;
constexpr float kVolcanoMicrosecondsPerSecond = 1000000.0f;

// A curve without points gives no rate.
float VolcanoCurveRate(const cVQMResponseCurve& curve, float fraction)
{
    float last = 0.0f;
    // The maximum is fetched just to learn whether the curve has points. An output of 250000
    // becomes a rate of 2.5.
    return curve.GetMaxInputValue(last) ? curve.GetOutputValue(fraction) / kVolcanoRateScale : 0.0f;
}

cJXAutoRefCount<cITRNVolcanoLava> MakeVolcanoLava()
{
    cJXAutoRefCount<cITRNVolcanoLava> lava;
    cIHBCOM* registry = ZADID();
    // A missing registry and a failed lookup both give null, and the volcano then runs without
    // lava.
    if (!registry ||
        !registry->GetClassObject(cITRNVolcanoLava::kCLSID, cITRNVolcanoLava::kIID, lava.AsPPVoidParam()))
        return nullptr;
    return lava;
}
} // namespace

cVQMDisasterInstanceVolcano::cVQMDisasterInstanceVolcano(cIVQMDisasterManager* manager)
    : mNumber(VQMNextDisasterInstanceNumber()), mpFallbackManager(manager)
{
}

cVQMDisasterInstanceVolcano::~cVQMDisasterInstanceVolcano()
{
    // Tells Shutdown not to hand the manager an instance that is already being destroyed.
    mbDestroying = true;
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterInstanceVolcano::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDisasterInstance::kIID)
        *out = static_cast<cIVQMDisasterInstance*>(this);
    else if (iid == cIVQMDisasterInstanceVolcano::kIID)
        *out = static_cast<cIVQMDisasterInstanceVolcano*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMDisasterInstanceVolcano::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterInstanceVolcano::Release()
{
    return cJXUnknown::Release();
}

bool cVQMDisasterInstanceVolcano::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    cIVQMDisasterManager* manager = layer ? layer->GetDisasterManager(kDisasterID) : nullptr;
    mpManager = manager ? manager : mpFallbackManager;
    Subscribe(true);
    // Comes before the effect position and the registration, which both use the result. An unset
    // location of -1 becomes 0 here.
    ClampLocation();
    // LavaShouldFlow reads the tuning, so it has to be filled before the eruption starts.
    mTuning.Read();
    mElapsedLavaTime = 0;
    // Remembers whether the tick manager accepted the volcano, so Shutdown takes back just what
    // was added.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        mbTicking = ticks->AddTickableObject(this, kVolcanoTickPriority);
    // The effect's place is fixed here; a later SetLocation changes mX and mZ but not this copy.
    mEffectX = float(mX);
    mEffectZ = float(mZ);
    SetState(kStateStarted);
    // Registered before DisasterHasBegun, because the layer looks up this instance's location for
    // the message it posts there.
    RegisterLocation();
    if (layer)
        layer->DisasterHasBegun(this);
    // Set while the layer is still owed a DisasterHasEnded; EndVolcanoLava clears it.
    mbAnnounced = true;
    return true;
}

bool cVQMDisasterInstanceVolcano::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared before the steps below, so a call back into Shutdown returns at once and DoMessage
    // ignores a finish message that still arrives.
    mbInitialized = false;
    if (mbTicking)
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->RemoveTickableObject(this, kVolcanoTickPriority);
    mbTicking = false;
    if (const cJXAutoRefCount<cIVQMVisualEffect> effect = std::move(mpControlEffect))
        effect->Stop(cIVQMVisualEffect::kTransitionHard);
    Subscribe(false);
    // Either flag alone is reason enough: a volcano whose tuning has no lava still has to report
    // its end to the layer.
    if (mbLavaFlowing || mbAnnounced)
        EndVolcanoLava();
    // The list may hold the last reference: nothing of the instance is
    // touched after it lets go.
    const cJXAutoRefCount<cIVQMDisasterManager> manager = std::move(mpManager);
    if (manager && !mbDestroying)
        manager->RemoveInstanceFromList(this);
    return true;
}

cIVQMDisasterInstance::ePhase cVQMDisasterInstanceVolcano::GetPhase()
{
    // Works on the numeric value of the state; values other than 0, 2, 3 and 4 count as dormant.
    switch (uint32(mState))
    {
    case 0:
        return kPhaseNotBegun;
    case 2:
    case 3:
        return kPhaseActive;
    case 4:
        return kPhaseEnded;
    default:
        return kPhaseDormant;
    }
}

void cVQMDisasterInstanceVolcano::SetLocation(int32 x, int32 z)
{
    mX = x;
    mZ = z;
    // The camera may jump to every place registered: none lies off the city.
    ClampLocation();
    RegisterLocation();
}

float cVQMDisasterInstanceVolcano::GetLavaHeightByCityCell(int x, int z)
{
    // Zero both before the lava is made and after EndVolcanoLava has let it go.
    return mpLava ? mpLava->GetLavaHeightByCityCell(x, z) : 0.0f;
}

bool cVQMDisasterInstanceVolcano::SetState(eState state)
{
    if (state == mState)
        return false;
    // Stored before OnState runs, since OnState may set a further state and the outer call must
    // not overwrite it. Setting the current state again does nothing, so each change is handled
    // once.
    mState = state;
    OnState();
    return true;
}

void cVQMDisasterInstanceVolcano::OnState()
{
    switch (mState)
    {
    case kStateErupting:
        StartDeformation();
        // mbLavaEnded stops a second flow when DoAnimationTick returns to kStateErupting after the
        // lava time. On the first pass the nested SetState has already started the lava when it
        // returns here.
        if (LavaShouldFlow() && !mbLavaEnded && !mbLavaFlowing)
        {
            InitializeVolcanoLava();
            SetState(kStateLavaFlowing);
        }
        // Without an eruption effect nothing would ever say it finished.
        if (!mpControlEffect && mbInitialized && !mbEndRequested)
            SetState(kStateEruptionOver);
        break;
    case kStateLavaFlowing:
        // The state is entered again when the eruption finishes before the lava; the flag keeps
        // the flow and its clock from restarting.
        if (LavaShouldFlow() && !mbLavaFlowing)
            StartLavaProduction();
        break;
    case kStateEruptionOver:
        // Kept for later: if lava still flows, the state goes back to kStateLavaFlowing, and the
        // tick that ends the lava reads this flag and moves to kStateEnding.
        mbEndRequested = true;
        SetState(LavaShouldFlow() && mbLavaFlowing ? kStateLavaFlowing : kStateEnding);
        break;
    case kStateEnding:
        // Must come before EndDeformation, which does nothing while lava flows.
        if (LavaShouldFlow())
            EndVolcanoLava();
        EndDeformation();
        break;
    default:
        break;
    }
}

bool cVQMDisasterInstanceVolcano::DoMessage(cIHBMessage2* message)
{
    if (!message || !mbInitialized)
        return true;
    // Alive to the end of the delivery, whoever held the last reference.
    const cJXAutoRefCount<cIVQMDisasterInstanceVolcano> self(this);
    // A tick carries the elapsed microseconds in data 2. A finish counts only with this volcano's
    // number in data 1, because the message type is the same for every volcano.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    if (message->GetType() == kVQMMessageAnimationTick)
        DoAnimationTick(uint32(standard->GetData2()));
    else if (message->GetType() == kMsgEruptionFinished && uint32(standard->GetData1()) == mNumber)
        SetState(kStateEruptionOver);
    return true;
}

void cVQMDisasterInstanceVolcano::DoAnimationTick(uint32 microseconds)
{
    if (!LavaShouldFlow() || !mbLavaFlowing)
        return;
    // With a lava time of 60 seconds, a total of 30000000 gives 30 seconds and a fraction of 0.5.
    // The clock runs in any state while lava flows; only the rates depend on the state.
    mElapsedLavaTime += microseconds;
    const float seconds = float(double(mElapsedLavaTime) / kVolcanoMicrosecondsPerSecond);
    if (seconds > mTuning.mLavaTime)
    {
        // The lava ends first so that kStateEnding can go through to Shutdown. If the eruption is
        // still running, the volcano waits in kStateErupting for its finish.
        EndVolcanoLava();
        SetState(mbEndRequested ? kStateEnding : kStateErupting);
        return;
    }
    if (mState == kStateLavaFlowing)
        SetLavaRates(seconds / mTuning.mLavaTime);
}

void cVQMDisasterInstanceVolcano::SetLavaRates(float fraction)
{
    if (!mpLava)
        return;
    // The production scale applies to production alone; solidification follows its curve unscaled.
    const float produced = VolcanoCurveRate(mTuning.mProductionCurve, fraction) * mTuning.mProductionScale;
    const float solidified = VolcanoCurveRate(mTuning.mSolidificationCurve, fraction);
    // A rate past any number would spoil every lava depth it touches.
    mpLava->SetLavaProductionRate(std::isfinite(produced) ? produced : 0.0f);
    mpLava->SetSolidificationRate(std::isfinite(solidified) ? solidified : 0.0f);
}

void cVQMDisasterInstanceVolcano::ClampLocation()
{
    cIVQMCity* city = WL::City();
    // A size of 1024 allows 0 to 1023. The floor of 0 keeps the upper bound from falling below the
    // lower one, which std::clamp forbids; without a city the location becomes 0.
    const int32 lastX = city ? std::max(int32(city->SizeX()) - 1, 0) : 0;
    const int32 lastZ = city ? std::max(int32(city->SizeZ()) - 1, 0) : 0;
    mX = std::clamp(mX, 0, lastX);
    mZ = std::clamp(mZ, 0, lastZ);
}

void cVQMDisasterInstanceVolcano::RegisterLocation()
{
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    cIVQMCity* city = WL::City();
    if (!layer || !city)
        return;
    int cellX = 0;
    int cellZ = 0;
    city->PositionToCell(float(mX), float(mZ), cellX, cellZ);
    layer->RegisterDisasterLocation(this, cellX, cellZ, nullptr, 0, false);
}

void cVQMDisasterInstanceVolcano::Subscribe(bool subscribe)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    subscribe ? server->AddNotification(this, kMsgEruptionFinished)
              : server->RemoveNotification(this, kMsgEruptionFinished);
}

void cVQMDisasterInstanceVolcano::StartDeformation()
{
    if (mbControlEffectMade)
        return;
    // Set even if creation fails, so the effect is tried once and does not play again when the
    // state returns to kStateErupting.
    mbControlEffectMade = true;
    mpControlEffect = CreateParticleEffect(kEruptionEffect, mEffectX, mEffectZ);
}

void cVQMDisasterInstanceVolcano::EndDeformation()
{
    if (mbLavaFlowing)
        return;
    // The list may hold the last reference, and Shutdown still has to run after the removal.
    const cJXAutoRefCount<cIVQMDisasterInstanceVolcano> self(this);
    if (cIVQMDisasterManager* manager = mpManager)
        manager->RemoveInstanceFromList(this);
    Shutdown();
}

cJXAutoRefCount<cIVQMVisualEffect> cVQMDisasterInstanceVolcano::CreateParticleEffect(const char* name,
                                                                                     float x, float z)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects ||
        !effects->CreateVisualEffect(name, reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())) ||
        !effect)
        return nullptr;
    // Set before Start, so that a finish can already be reported with this volcano's number.
    effect->SetFinishNotifyMessage(kMsgEruptionFinished, mNumber);
    cQ3DTransform source;
    cITRNTerrain* terrain = WL::spTerrain;
    source.translation = {x, terrain ? terrain->GetAltitude(x, z) : 0.0f, z};
    source.partMask |= cQ3DTransform::kTranslation;
    effect->SetSourceTransform(source);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    return effect;
}

void cVQMDisasterInstanceVolcano::InitializeVolcanoLava()
{
    mpLava = MakeVolcanoLava();
    if (!mpLava)
        return;
    // Both rates stay at zero until a tick in kStateLavaFlowing sets them from the curves.
    mpLava->Init();
    mpLava->SetLavaProductionRate(0.0f);
    mpLava->SetSolidificationRate(0.0f);
}

void cVQMDisasterInstanceVolcano::StartLavaProduction()
{
    // Without a lava simulation the volcano ends with its eruption.
    if (!mpLava)
        return;
    mElapsedLavaTime = 0;
    mpLava->StartLavaFlow(float(mX), float(mZ), float(mTuning.mOrificeRadius), true);
    mbLavaFlowing = true;
}

void cVQMDisasterInstanceVolcano::EndVolcanoLava()
{
    // Two independent halves, each behind its own flag, so repeated calls do nothing more. The
    // layer hears of the end when the lava is over, even if the eruption effect still plays;
    // Shutdown then finds mbAnnounced cleared.
    if (mbLavaFlowing)
    {
        if (const cJXAutoRefCount<cITRNVolcanoLava> lava = std::move(mpLava))
            lava->Shutdown();
        mbLavaFlowing = false;
        mbLavaEnded = true;
    }
    if (!mbAnnounced)
        return;
    mbAnnounced = false;
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
    {
        layer->DisasterHasEnded();
        layer->UnregisterDisasterLocations(this);
    }
}
