/*
 * Adds up the driven car's damage and turns the total into what the player sees. Collisions and
 * lava both add through AddDamage, store the sum in the state and then call UpdateAfterDamage,
 * which compares it with the tuned hit points and shows an effect or disables the car. The running
 * total and the current effect both live in the drive state, so a new effect can replace the one
 * before.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerVolcano.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <limits>

// Damage shows as smoke from half the car's hit points and wrecks it at
// all of them.

namespace
{
constexpr auto kDamageEventWrecked = cIVQMAutomaton::tAutomataEvent(11);
constexpr float kDamageLavaPerMetre = 3.0f;
constexpr float kDamageCellSide = 16.0f;
// The accident a wreck leaves: its radius in cells and how long it lasts.
constexpr int kDamageAccidentRadius = 2;
constexpr uint32 kDamageAccidentMs = 30000;
} // namespace

uint32 cVQMVehicle::AddDamage(uint32 damage, double amount)
{
    // Written as a negated test so that a NaN amount is turned away along with zero and negative
    // ones.
    if (!(amount > 0.0))
        return damage;
    // A double holds every uint32 exactly, so the sum cannot wrap and is capped instead. The cast
    // drops the fraction: 10 plus 3.7 gives 13.
    const double total = double(damage) + amount;
    constexpr double kMost = double(std::numeric_limits<uint32>::max());
    return total >= kMost ? std::numeric_limits<uint32>::max() : uint32(total);
}

void cVQMVehicle::TakeLavaDamage(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params)
{
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    if (!disasters || !disasters->IsADisasterOngoing())
        return;
    cIVQMDisasterManager* manager = disasters->GetDisasterManager(cIVQMDisasterManagerVolcano::kDisasterID);
    cIVQMDisasterManagerVolcano* volcano = nullptr;
    if (!manager ||
        !manager->QueryInterface(cIVQMDisasterManagerVolcano::kIID, reinterpret_cast<void**>(&volcano)) ||
        !volcano)
        return;
    // Floor keeps positions below zero in their own cell: -1 / 16 becomes cell -1, where a bare
    // cast would give 0.
    const float lava = volcano->GetLavaHeightByCityCell(int(std::floor(mPosition.x / kDamageCellSide)),
                                                        int(std::floor(mPosition.z / kDamageCellSide)));
    // The reference from QueryInterface is given back before the early return below, so both ways
    // out release it.
    volcano->Release();
    if (!(lava > 0.0f))
        return;
    // Rounded down to whole points: lava 2.5 high adds 7.
    state->damage = AddDamage(state->damage, std::floor(double(lava) * kDamageLavaPerMetre));
    UpdateAfterDamage(state, params);
}

// Works from the stored total, so callers must update state->damage first. With 100 hit points, 49
// shows nothing, 50 to 99 smokes and 100 wrecks.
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
    // The old effect is stopped only once the new one exists, so a failed creation leaves it
    // running.
    if (state->damageEffect)
        state->damageEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
    state->damageEffect = created;
    created->Release();
    state->damageEffect->SetEffectTransform(EffectTransform());
    state->damageEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}
