#pragma once
#include "VQMAutomata/States/tAutomataState.h"

// A rioting pedestrian leading others through the cells it visits.
struct tAutomataStateRiotLeader : tAutomataState
{
    int32 cellX = -1;
    int32 cellZ = -1;
    uint8 direction = 0;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.cellX);
        field(self.cellZ);
        field(self.direction);
    }
};
