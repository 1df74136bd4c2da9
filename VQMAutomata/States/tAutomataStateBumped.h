#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/States/tAutomataState.h"

// Knocked aside; the subclasses tick it.
struct tAutomataStateBumped : tAutomataState
{
    cQ3DVector3 vectors[4];

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        for (auto& vector : self.vectors)
            field(vector);
    }
};
