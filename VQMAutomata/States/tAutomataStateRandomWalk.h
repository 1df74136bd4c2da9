#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/States/tAutomataState.h"

// Wandering: a heading that turns now and then, with pauses.
struct tAutomataStateRandomWalk : tAutomataState
{
    cQ3DVector3 heading;
    // Seconds until the next turn.
    float turnTimer = 0.0f;
    // Seconds: above 0 walking time left, below 0 pausing.
    float idleTimer = 0.0f;
    bool idleAnimPlaying = false;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.heading);
        field(self.turnTimer);
        field(self.idleTimer);
    }
};
