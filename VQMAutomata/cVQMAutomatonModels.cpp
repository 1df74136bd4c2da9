/*
 * Answers the automaton's model, animation, sound and effect calls, many with a fixed result and
 * some by working on the model list, the key list or a single field. Instances and keys are kept
 * in separate lists: adding a model records only its key, so the key list can grow while the
 * instance list stays empty. Callers therefore need a fallback for a missing transform or
 * instance.
 */
#include "VQMAutomata/cVQMAutomaton.h"

// Models, animations, lights, effects and sounds load nothing and play
// nothing yet; each reports success so that automata live and move without
// them.

bool cVQMAutomaton::GetTransform(cQ3DTransform& transform)
{
    // The first model speaks for the whole automaton. Without one the caller's transform is left
    // untouched, and false tells it to use something else, as BoatTransform does with the
    // position.
    if (mModels.empty())
        return false;
    mModels.front()->GetTransform(transform);
    return true;
}

bool cVQMAutomaton::PlayAnim(const cHBPersistResourceKey&)
{
    return true;
}

bool cVQMAutomaton::PlayAnim(uint32)
{
    return true;
}

bool cVQMAutomaton::PlayAnimByName(const cJXString&)
{
    return true;
}

cIVQMVisualEffect* cVQMAutomaton::AddRegEffect(const cJXString&, const cJXString&)
{
    return nullptr;
}

cIVQMVisualEffect* cVQMAutomaton::FindRegEffect(const cJXString&)
{
    return nullptr;
}

bool cVQMAutomaton::RemoveRegEffect(const cJXString&)
{
    return true;
}

bool cVQMAutomaton::StartNamedEffects(const cJXString&, int, bool)
{
    return true;
}

bool cVQMAutomaton::StopNamedEffects(const cJXString&, int)
{
    return true;
}

bool cVQMAutomaton::ToggleNamedEffects(const cJXString&, int, bool)
{
    return true;
}

bool cVQMAutomaton::RecreateNamedEffects(const cJXString&, int, bool)
{
    return true;
}

// An ID of 0 stands for no sound and is refused.
bool cVQMAutomaton::StartSFX(uint32 soundID)
{
    return soundID != 0;
}

bool cVQMAutomaton::StopSFX(uint32)
{
    return true;
}

bool cVQMAutomaton::SetZoomAndRotation(int zoom, int rotation)
{
    for (auto& model : mModels)
        model->SetZoomAndRotation(zoom, rotation);
    return true;
}

// False means that no model took the transform, whereas SetZoomAndRotation reports success on an
// empty list too.
bool cVQMAutomaton::SetTransform(const cQ3DTransform& transform)
{
    for (auto& model : mModels)
        model->SetTransform(transform);
    return !mModels.empty();
}

uint32 cVQMAutomaton::GetAnimOffsetByName(const cJXString&)
{
    return 0;
}

void cVQMAutomaton::EnableActiveSound(bool on)
{
    mbActiveSoundEnabled = on;
}

void cVQMAutomaton::UpdateActiveSound(float) {}

cIQ3DModelInstanceAnimated* cVQMAutomaton::GetModelInstance()
{
    return mModels.empty() ? nullptr : mModels.front();
}

// With two keys, indexes 0 and 1 are valid; 2 or -1 gives a default key instead of a read outside
// the list.
cHBPersistResourceKey cVQMAutomaton::GetModelResourceKey(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mModelKeys.size())
        return {};
    return mModelKeys[static_cast<size_t>(index)];
}

bool cVQMAutomaton::LoadModels()
{
    return true;
}

// Only the instances go. The keys stay, so GetModelResourceKey still answers afterwards.
bool cVQMAutomaton::UnloadModels()
{
    mModels.clear();
    return true;
}

// The output is cleared before failing, so the caller is not left with an old pointer.
bool cVQMAutomaton::LoadAuxiliaryModel(AuxiliaryModelSpecifier, cIQ3DModelInstanceAnimated** out)
{
    if (out)
        *out = nullptr;
    return false;
}

// The "moved" event's timer runs with the animation.
void cVQMAutomaton::UpdateAnimation(float dt)
{
    mfCallbackTimer += dt;
}

void cVQMAutomaton::UpdateEffects() {}

void cVQMAutomaton::InitLighting() {}

void cVQMAutomaton::UpdateLighting() {}

bool cVQMAutomaton::InitGhostModel()
{
    return true;
}

bool cVQMAutomaton::ShutdownGhostModel()
{
    mpGhostModel = nullptr;
    return true;
}

bool cVQMAutomaton::UpdateGhostModel()
{
    return true;
}

// The first key accepted also becomes the primary one, which is why the empty check must come
// before the push. Duplicates are kept, and a key with instance 0 changes nothing.
bool cVQMAutomaton::AddModelInstance(const cHBPersistResourceKey& key)
{
    if (key.instance == 0)
        return false;
    if (mModelKeys.empty())
        mPrimaryModelKey = key;
    mModelKeys.push_back(key);
    return true;
}

bool cVQMAutomaton::RemoveModelInstance(cIQ3DModelInstanceAnimated*)
{
    return true;
}

bool cVQMAutomaton::ReplaceModelInstance(cIQ3DModelInstanceAnimated*, const cHBPersistResourceKey& key)
{
    mCurrentModelInstance = key.instance;
    return true;
}

void cVQMAutomaton::PositionModelInstance(cIQ3DModelInstanceAnimated*) {}

void cVQMAutomaton::StartAllEffects() {}

void cVQMAutomaton::StopAllEffects(int) {}

void cVQMAutomaton::DetachEffectsFromModel() {}

void cVQMAutomaton::InitKeyEffects() {}

void cVQMAutomaton::StopKeyEffects() {}

bool cVQMAutomaton::RegisterInGameDataRegistry()
{
    return true;
}

bool cVQMAutomaton::UnregisterInGameDataRegistry()
{
    return true;
}
