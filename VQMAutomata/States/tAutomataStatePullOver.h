#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/States/tAutomataState.h"

// A vehicle pulling over for an emergency vehicle.
struct tAutomataStatePullOver : tAutomataState
{
    // Milliseconds; the only field saved.
    float elapsed = 0.0f;
    cQ3DVector3 savedHeading{1.0f, 0.0f, 0.0f};
    cQ3DVector3 sideDirection{0.0f, 0.0f, 1.0f};

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.elapsed);
    }
};
