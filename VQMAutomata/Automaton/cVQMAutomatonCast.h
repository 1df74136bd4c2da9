#pragma once

#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

#include <typeinfo>

// Casts listed automata to their base class, asking the run-time type
// system once per most-derived type rather than once per automaton: a walk
// over a manager's list meets the same few types over and over.
class cVQMAutomatonCast
{
public:
    cVQMAutomaton* operator()(cIVQMAutomaton* automaton)
    {
        if (!automaton)
            return nullptr;
        const std::type_info* type = &typeid(*automaton);
        if (type != mpType)
        {
            mpType = type;
            mbIsBase = dynamic_cast<cVQMAutomaton*>(automaton) != nullptr;
        }
        return mbIsBase ? static_cast<cVQMAutomaton*>(automaton) : nullptr;
    }

private:
    const std::type_info* mpType = nullptr;
    bool mbIsBase = false;
};
