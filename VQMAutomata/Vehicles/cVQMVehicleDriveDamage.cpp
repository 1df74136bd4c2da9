#include "Q3DLib/cQ3DTransform.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMAutomata/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/tAutomataStatePlayerDrive.h"
#include "VQMEffects/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

// Damage shows as smoke from half the car's hit points and wrecks it at
// all of them.

namespace
{
constexpr auto kDamageEventWrecked = cIVQMAutomaton::tAutomataEvent(11);
// The accident a wreck leaves: its radius in cells and how long it lasts.
constexpr int kDamageAccidentRadius = 2;
constexpr uint32 kDamageAccidentMs = 30000;
} // namespace

void cVQMVehicle::UpdateAfterDamage(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params)
{
    const float damage = float(state->damage);
    if (damage < params->mHitPoints * 0.5f)
        return;
    if (damage < params->mHitPoints)
    {
        ShowDamageEffect(state, "zorvanit_injured");
        return;
    }
    if (cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager())
        state->accident = manager->GetTrafficEffects()->CreateAccident(AsOccupant(), kDamageAccidentRadius,
                                                                       kDamageAccidentMs);
    SetAutomataFlag(kFlagDisabled, true);
    SendCallbackMessage(kDamageEventWrecked, 1);
    ShowDamageEffect(state, "zorvanit_crash");
}

void cVQMVehicle::ShowDamageEffect(tAutomataStatePlayerDrive* state, const char* name)
{
    cIVQMVisualEffect* created = nullptr;
    if (!WL::spEffectsManager || !WL::spEffectsManager->CreateVisualEffect(name, &created) || !created)
        return;
    if (state->damageEffect)
        state->damageEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
    state->damageEffect = created;
    created->Release();
    state->damageEffect->SetEffectTransform(EffectTransform());
    state->damageEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}
