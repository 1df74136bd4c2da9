#include "VQMAutomata/cVQMAutomaton.h"

// The registration-point effects wait for the effects register to hold
// effects: until then each operation reports success and changes nothing.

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

void cVQMAutomaton::UpdateEffects() {}

void cVQMAutomaton::StartAllEffects() {}

void cVQMAutomaton::StopAllEffects(int) {}

void cVQMAutomaton::DetachEffectsFromModel() {}

void cVQMAutomaton::InitKeyEffects() {}

void cVQMAutomaton::StopKeyEffects() {}
