#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

// A vehicle falling out of the sky; the vehicle gives the fields meaning.
struct tAutomataStatePlummet : tAutomataState
{
    float fallSpeed = 0.0f;
    float tiltRate = 0.0f;
    float baseHeight = 0.0f;
    float tiltTime = 0.0f;
    float effectTimer = 0.0f;
    cJXAutoRefCount<cIVQMVisualEffect> effect;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.fallSpeed);
        field(self.tiltTime);
        field(self.baseHeight);
        field(self.tiltRate);
        field(self.effectTimer);
    }
};
