#include "VQMEffects/Text/cVQMTestEffects.h"

void cVQMTestEffects::Add(cIVQMVisualEffect* effect, cIVQMVisualEffect::tTransitionType transition)
{
    mEffects.emplace_back(effect);
    mTransitions.push_back(transition);
}

void cVQMTestEffects::StartAll()
{
    for (size_t i = 0; i < mEffects.size(); ++i)
        mEffects[i]->Start(mTransitions[i]);
}

void cVQMTestEffects::StopAll()
{
    // Stopping may reach back into the parser; work on lists of our own.
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> effects;
    effects.swap(mEffects);
    mTransitions.clear();
    for (cIVQMVisualEffect* effect : effects)
        effect->Stop(cIVQMVisualEffect::kTransitionHard);
}
