#pragma once
#include "VQMAutomata/States/tAutomataState.h"

// A hop straight up that lands back on the ground it started from.
struct tAutomataStatePlopJump : tAutomataState
{
    float groundHeight = 0.0f;
    // Metres per millisecond, upwards.
    float verticalSpeed = 0.0f;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.groundHeight);
        field(self.verticalSpeed);
    }
};
