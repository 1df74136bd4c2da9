#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Automaton/tSavedAsUint16.h"
#include "VQMAutomata/States/tAutomataState.h"

#include <type_traits>

// An extra animated model played on the automaton until it ends.
struct tAutomataStateAttachAnim : tAutomataState
{
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    // What the tick answers while the animation runs.
    bool handled = false;
    uint32 playMode = 0;
    // The model has no opacity getter: the fade keeps its own.
    float opacity = 0.0f;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.model);
        field(tSavedAsUint16<std::remove_reference_t<decltype((self.playMode))>>{self.playMode});
        field(self.handled);
    }
};
