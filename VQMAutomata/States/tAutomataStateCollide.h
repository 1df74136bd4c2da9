#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

// The automaton gave way to its collision effect.
struct tAutomataStateCollide : tAutomataState
{
    // Stops the effect at once before the base shutdown.
    void Shutdown(cIVQMAutomaton* automaton) override;

    cJXAutoRefCount<cIVQMVisualEffect> effect;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        (void)self;
        (void)field;
    }
};
