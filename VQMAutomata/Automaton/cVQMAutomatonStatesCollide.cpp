/*
 * Puts a collision effect in the automaton's place. Entering the collide state calls
 * AddToCollisionSystem, which passes the effect the automaton's placement, velocity and model,
 * starts it, and then hands over the effects already running. After that DoCollideTick keeps the
 * automaton hidden but still filed with the occupant manager and reporting to its listeners.
 */
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/States/tAutomataStateCollide.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

// A collided automaton hides behind its collision effect until it goes.

namespace
{
constexpr uint32 kTrainGroup = 0x4005;
constexpr uint32 kTrainCarGroup = 0x4236;
constexpr float kCollideMovedEventMs = 100.0f;
// The collision effect throws its pieces along the automaton's velocity.
constexpr cIVQMVisualEffect::tParamType kCollideVelocityParam = 15;
// A speed of 0.01 metres per millisecond, 36 km/h, becomes a velocity of length 15.
constexpr float kCollideVelocityScale = 1500.0f;
// It draws the automaton's model, and the automaton's running effects with
// their placements.
constexpr cIVQMVisualEffect::tParamType kCollideModelParam = 7;
constexpr cIVQMVisualEffect::tParamType kCollideEffectsParam = 18;
} // namespace

// The car group counts only within the train group; an occupant outside the latter gets the
// vehicle effect.
const char* cVQMAutomaton::GetCollisionEffectName() const
{
    if (!IsOccupantGroup(kTrainGroup))
        return "vehicle_collide_fx";
    return IsOccupantGroup(kTrainCarGroup) ? "train_car_collide_fx" : "train_engine_collide_fx";
}

bool cVQMAutomaton::AddToCollisionSystem(tAutomataStateCollide* state)
{
    if (mModels.empty() || !WL::spEffectsManager)
        return false;
    cIVQMVisualEffect* created = nullptr;
    if (!WL::spEffectsManager->CreateVisualEffect(GetCollisionEffectName(), &created) || !created)
        return false;
    // The state takes its own reference before the one from creation is released; the other way
    // round the effect could be gone in between.
    state->effect = created;
    created->Release();
    state->effect->SetSourceTransform(EffectTransform());
    // Normalised as a copy, so that mOrientation keeps its length.
    cQ3DVector3 heading = mOrientation;
    heading.Normalize();
    const cQ3DVector3 velocity = heading * (mfActualSpeed * kCollideVelocityScale);
    const float velocityParams[3] = {velocity.x, velocity.y, velocity.z};
    state->effect->SetFloatParams(kCollideVelocityParam, velocityParams, 3);
    void* const model[1] = {static_cast<cIQ3DModelInstanceAnimated*>(mModels.front())};
    state->effect->SetVoidParams(kCollideModelParam, model, 1);
    state->effect->Start(cIVQMVisualEffect::kTransitionSoft);
    SetAutomataFlag(kFlagDrivenOrColliding | kFlagIgnorePaths | kFlagAttracted, true);
    // DoCollideTick gives up at once on an automaton marked for removal, so an earlier mark is
    // lifted.
    SetAutomataFlag(kFlagMarkedForRemove, false);
    HandOverEffects(*state->effect);
    return true;
}

cQ3DTransform cVQMAutomaton::EffectTransform() const
{
    cQ3DTransform transform;
    nQ3D::AlignDirToXWithYUp(mOrientation, transform.rotation);
    transform.translation = mPosition;
    transform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    return transform;
}

// The list is fetched before Shutdown ends the automaton's own hold on its effects.
void cVQMAutomaton::HandOverEffects(cIVQMVisualEffect& collision)
{
    std::vector<cVQMModelRegEffects::CurrentEffectItem> running;
    cVQMModelRegEffects& effects = RegEffects();
    effects.GetCurrentEffects(running);
    effects.Shutdown();
    for (cVQMModelRegEffects::CurrentEffectItem& item : running)
    {
        // Both pointers lead into the local list, so they hold only for the length of the call.
        void* const handed[2] = {static_cast<cIVQMVisualEffect*>(item.mpEffect), &item.mTransform};
        collision.SetVoidParams(kCollideEffectsParam, handed, 2);
    }
}

bool cVQMAutomaton::DoCollideTick(float)
{
    if (GetMarkedForRemove())
        return false;
    if (IsOccupantFlagSet(kFlagShown))
        SetVisible(false);
    UpdateBoundingBox();
    if (IsOccupantFlagSet(kFlagFiled) && WL::spOccupantManager)
        WL::spOccupantManager->MoveOccupant(this, false);
    // Limits the moved event to once in more than 100 ms; the timer starts from 0 after each one.
    if (mfCallbackTimer > kCollideMovedEventMs)
    {
        SendCallbackMessage(kEventMoved, 0);
        mfCallbackTimer = 0.0f;
    }
    return true;
}
