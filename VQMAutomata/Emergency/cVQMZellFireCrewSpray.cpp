#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"

#include "VQMAutomata/Emergency/VQMCompetenceLevel.h"
#include "VQMAutomata/Emergency/VQMResponderPlacement.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMDisasters/cIVQMFireOccupant.h"
#include "VQMDisasters/cIVQMToxicOccupant.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// The stream's parameter that takes the point it lands on.
constexpr cIVQMVisualEffect::tParamType kStreamTargetParam = 5;

bool IsStarted(const cJXAutoRefCount<cIVQMVisualEffect>& effect)
{
    return effect && effect->IsStarted();
}

cQ3DVector3 PositionOf(cIVQMOccupant* occupant)
{
    cQ3DVector3 position;
    if (occupant)
        occupant->GetPosition(&position.x);
    return position;
}

cJXAutoRefCount<cIVQMVisualEffect> MakeEffect(cIVQMEffectsManager& effects, const char* name)
{
    cJXAutoRefCount<cIVQMVisualEffect> held;
    cIVQMVisualEffect* made = nullptr;
    if (effects.CreateVisualEffect(name, &made) && made)
    {
        held = made;
        made->Release();
    }
    return held;
}
} // namespace

bool cVQMZellFireCrew::DoAnimationTick(uint32 tickCount, float dt)
{
    const bool result = cVQMPedestrian::DoAnimationTick(tickCount, dt);
    if (!mpFireTruck)
    {
        // The truck was not restored with the crew: nobody owns the crew.
        if (!GetMarkedForRemove())
            Remove(false);
        return result;
    }
    DoSceneTick(dt);
    ReplaceCallForHelpModelAtAnimationEnd();
    return result;
}

void cVQMZellFireCrew::DoSceneTick(float dt)
{
    const bool driven = TruckDriven();
    if (GetMarkedForRemove() || (!driven && TruckDispatchState() != 5))
    {
        SendTruckMessage(kMsgStandingBy);
        StopEffects(cIVQMVisualEffect::kTransitionHard);
        return;
    }
    cQ3DVector3 aim;
    const bool aimed = mpFireTruck->GetStreamTargetPoint(aim);
    const cJXAutoRefCount<cIVQMFireOccupant> fireBefore = mpClosestFire;
    const cJXAutoRefCount<cIVQMToxicOccupant> spillBefore = mpClosestToxicSpill;
    const bool found = FindTargetsInRadius(aimed ? &aim : nullptr);
    if (!aimed && (!found || driven))
    {
        FinishWork();
        return;
    }
    // Hidden, the crew hoses without drawing its stream.
    if (!IsFlagSet(cIVQMOccupant::kFlagVisible))
        return;
    const bool fireChanged = mpClosestFire != fireBefore;
    const bool spillChanged = mpClosestToxicSpill != spillBefore;
    Spray(aimed ? &aim : nullptr, aimed || spillChanged || (fireChanged && !driven), dt);
}

void cVQMZellFireCrew::FinishWork()
{
    StopStream(cIVQMVisualEffect::kTransitionHard);
    mfSprayTime = 0.0f;
    StopSplash(cIVQMVisualEffect::kTransitionHard);
    if (mTargetsAcquired > 0 && !mbCrowdReactionPosted)
    {
        SendFireCrewMessage(kMsgCrowdReaction, AsOccupant(), kCrowdReactionKindDone,
                            kCrowdReactionDoneRadius);
        mbCrowdReactionPosted = true;
    }
    mpFireTruck->HandleCrewFinished();
}

cQ3DVector3 cVQMZellFireCrew::SprayTarget(const cQ3DVector3* streamTarget)
{
    if (streamTarget)
        mHoseTarget = *streamTarget;
    else if (mpClosestToxicSpill)
        mHoseTarget = PositionOf(mpClosestToxicSpill->AsOccupant());
    else if (mpClosestFire)
        mHoseTarget = PositionOf(mpClosestFire->AsOccupant());
    return mHoseTarget;
}

void cVQMZellFireCrew::Spray(const cQ3DVector3* streamTarget, bool turn, float dt)
{
    cQ3DTransform nozzle;
    GetWaterHoseTransform(nozzle);
    const cQ3DVector3 target = SprayTarget(streamTarget);
    if (turn)
        FacePoint(target);
    if (!mpStreamEffect)
        CreateEffects();
    if (mpStreamEffect)
        AimStream(nozzle, target, dt);
}

void cVQMZellFireCrew::CreateEffects()
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects)
        return;
    // Water or foam is chosen once, by the first target.
    const bool foam = mpClosestToxicSpill != nullptr;
    const uint8 index = VQMCompetenceTableIndex(mCompetenceLevel);
    mpStreamEffect =
        MakeEffect(*effects, foam ? kFoamStreamEffectName[index] : kWaterStreamEffectName[index]);
    mpSplashEffect = MakeEffect(*effects, foam ? kFoamSplashEffectName : kWaterSplashEffectName);
}

void cVQMZellFireCrew::AimStream(const cQ3DTransform& nozzle, cQ3DVector3 target, float dt)
{
    cQ3DTransform source = nozzle;
    source.scale = (target - nozzle.translation).GetLength() * kStreamScalePerMetre;
    if (source.scale != 1.0f)
        source.partMask |= cQ3DTransform::kScale;
    ++source.changeCounter;
    mpStreamEffect->SetSourceTransform(source);
    if (VQMCompetenceTableIndex(mCompetenceLevel) == kUnsteadyLevel)
    {
        const float rx = float(sRandom.RandomDoubleRangeUniform(-kWanderReach, kWanderReach));
        const float rz = float(sRandom.RandomDoubleRangeUniform(-kWanderReach, kWanderReach));
        const cQ3DVector3 drift{mPosition.x + rx, mPosition.y, mPosition.z + rz};
        mWanderPoint = mWanderPoint + (drift - mWanderPoint) * (dt / kWanderMsPerWay);
        target = mWanderPoint;
    }
    else
    {
        target = target + (nozzle.translation - mPosition);
    }
    VQMClampToCityBounds(target);
    mpStreamEffect->SetVectorParams(kStreamTargetParam, &target, 1);
    if (mpSplashEffect)
    {
        cQ3DTransform splash;
        splash.translation = target;
        splash.partMask = cQ3DTransform::kTranslation;
        mpSplashEffect->SetSourceTransform(splash);
    }
    if (mpStreamEffect->IsStarted())
    {
        mfSprayTime += dt / 1000.0f;
    }
    else
    {
        mpStreamEffect->Start(cIVQMVisualEffect::kTransitionSoft);
        mfSprayTime = 0.0f;
    }
    if (mpSplashEffect && mfSprayTime >= kSplashDelay && !mpSplashEffect->IsStarted())
        mpSplashEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMZellFireCrew::StopStream(cIVQMVisualEffect::tTransitionType transition)
{
    if (IsStarted(mpStreamEffect))
        mpStreamEffect->Stop(transition);
}

void cVQMZellFireCrew::StopSplash(cIVQMVisualEffect::tTransitionType transition)
{
    if (IsStarted(mpSplashEffect))
        mpSplashEffect->Stop(transition);
}

void cVQMZellFireCrew::StopEffects(cIVQMVisualEffect::tTransitionType transition)
{
    StopStream(transition);
    StopSplash(transition);
}

void cVQMZellFireCrew::ReplaceCallForHelpModelAtAnimationEnd()
{
    if (GetMarkedForRemove() || TruckDispatchState() != 1 || mModels.empty())
        return;
    cIQ3DModelInstanceAnimated* model = mModels.front();
    if (model->GetFrame() >= model->GetFrameCount() - 1)
        ReplaceModelInstance(model, RandomCallForHelpKey());
}
