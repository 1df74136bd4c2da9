/*
 * Drives the visual effects attached to the automaton by forwarding to the list that RegEffects()
 * returns. BuildEffectsList binds that list to the first model, initialises it, places it and
 * starts what should run. StartAllEffects then asks ShouldRunEffect about each entry, which weighs
 * the effect's own flag against the group's key effects and the player-drive state. InitKeyEffects
 * adds the key effects, and StopKeyEffects ends those whose command is not active.
 */
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"

// The effects at the registration points of the primary model, and the
// key effects the automata group runs while the player drives.

namespace
{
using tRegTransition = cIVQMVisualEffect::tTransitionType;

// An effect whose description keeps it off until something restarts it.
constexpr uint32 kEffectFlagBitManualRestart = cIVQMVisualEffect::kFlagBitManualRestart;

tRegTransition RegTransition(int transition)
{
    // Only 0 is soft; 1, 2 or a negative number all give a hard transition.
    return transition == 0 ? cIVQMVisualEffect::kTransitionSoft : cIVQMVisualEffect::kTransitionHard;
}

bool IsKeyEffectActive(const tAutomataStatePlayerDrive* drive, uint8 command)
{
    // The order matters: a null drive state counts as inactive, and the range check keeps the
    // command from indexing past the array.
    return drive && command < tAutomataStatePlayerDrive::kCommandCount && drive->keyEffectActive[command];
}
} // namespace

cVQMModelRegEffects& cVQMAutomaton::RegEffects()
{
    return mEffects;
}

cIVQMVisualEffect* cVQMAutomaton::AddRegEffect(const cJXString& regPoint, const cJXString& effectName)
{
    cIVQMVisualEffect* effect = RegEffects().AddRegEffect(regPoint, effectName);
    // A null effect is passed back to the caller without being started.
    if (effect)
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
    return effect;
}

cIVQMVisualEffect* cVQMAutomaton::FindRegEffect(const cJXString& regPoint)
{
    return RegEffects().FindRegEffect(regPoint);
}

bool cVQMAutomaton::RemoveRegEffect(const cJXString& regPoint)
{
    RegEffects().RemoveRegEffect(regPoint);
    // True regardless of whether an effect stood at that point.
    return true;
}

bool cVQMAutomaton::StartNamedEffects(const cJXString& name, int transition, bool flag)
{
    return RegEffects().StartNamedEffects(name, RegTransition(transition), flag);
}

bool cVQMAutomaton::StopNamedEffects(const cJXString& name, int transition)
{
    RegEffects().StopNamedEffects(name, RegTransition(transition));
    UpdateEffects();
    return true;
}

bool cVQMAutomaton::ToggleNamedEffects(const cJXString& name, int transition, bool flag)
{
    RegEffects().ToggleNamedEffects(name, RegTransition(transition), flag);
    UpdateEffects();
    return true;
}

bool cVQMAutomaton::RecreateNamedEffects(const cJXString& name, int transition, bool flag)
{
    RegEffects().RecreateNamedEffects(name, RegTransition(transition), flag);
    UpdateEffects();
    return true;
}

void cVQMAutomaton::UpdateEffects()
{
    RegEffects().Update(mPosition, mOrientation, mfActualSpeed);
}

void cVQMAutomaton::BuildEffectsList()
{
    cVQMModelRegEffects& effects = RegEffects();
    // Without models the list gets a null model. The model is set before Init, and the position is
    // updated before anything starts.
    effects.SetModel(mModels.empty() ? nullptr : static_cast<cIQ3DModelInstance*>(mModels.front()));
    effects.Init();
    UpdateEffects();
    StartAllEffects();
}

tAutomataStatePlayerDrive* cVQMAutomaton::PlayerDriveState()
{
    return tAutomataState::As<tAutomataStatePlayerDrive>(FindState(tAutomataState::kTypePlayerDrive),
                                                         tAutomataState::kTypePlayerDrive);
}

// The entry's effect must not be null; StartAllEffects checks that before it calls.
bool cVQMAutomaton::ShouldRunEffect(const cVQMModelRegEffects::tRegEffect& entry)
{
    if (entry.mpEffect->CheckEffectFlag(kEffectFlagBitManualRestart))
        return false;
    const cVQMOccupantGroupTemplate* group = GetAutomataGroup();
    if (!group)
        return true;
    const tAutomataStatePlayerDrive* drive = PlayerDriveState();
    for (const auto& [command, key] : group->mKeyEffects)
    {
        if (!key.mEffectName.IsEqual(entry.mEffectName, false))
            continue;
        // The first key effect with this name decides. Without a player-drive state it is off,
        // while an effect that matches no key effect runs.
        return IsKeyEffectActive(drive, command);
    }
    return true;
}

void cVQMAutomaton::StartAllEffects()
{
    for (const auto& [point, entry] : RegEffects().GetRegEffects())
    {
        cIVQMVisualEffect* effect = entry.mpEffect;
        if (!effect)
            continue;
        // Safe to repeat as a refresh: running effects are not started again, and those that
        // should no longer run fade out softly.
        if (!ShouldRunEffect(entry))
            effect->Stop(cIVQMVisualEffect::kTransitionSoft);
        else if (!effect->IsStarted())
            effect->Start(cIVQMVisualEffect::kTransitionHard);
    }
}

void cVQMAutomaton::StopAllEffects(int transition)
{
    RegEffects().StopAllEffects(RegTransition(transition));
}

void cVQMAutomaton::DetachEffectsFromModel()
{
    RegEffects().SetModel(nullptr);
}

void cVQMAutomaton::InitKeyEffects()
{
    const cVQMOccupantGroupTemplate* group = GetAutomataGroup();
    if (!group)
        return;
    // Adds straight to the list, bypassing the automaton's own AddRegEffect, so nothing is started
    // here. Entries without a bone name are skipped.
    for (const auto& [command, key] : group->mKeyEffects)
        if (key.mBoneName.Strlen() != 0)
            RegEffects().AddRegEffect(key.mBoneName, key.mEffectName);
}

void cVQMAutomaton::StopKeyEffects()
{
    const cVQMOccupantGroupTemplate* group = GetAutomataGroup();
    if (!group)
        return;
    const tAutomataStatePlayerDrive* drive = PlayerDriveState();
    // With no player-drive state every command counts as inactive, so all the group's key effects
    // are stopped by name.
    for (const auto& [command, key] : group->mKeyEffects)
        if (!IsKeyEffectActive(drive, command))
            RegEffects().StopNamedEffects(key.mEffectName, cIVQMVisualEffect::kTransitionHard);
}
