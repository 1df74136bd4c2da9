#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

// The automata debug tool's overlay: marked cells about one followed
// automaton, held with a companion automaton and one further object, each
// with a reference.
class cVQMAutomataMarkedCellView : public VQMMarkedCellView
{
public:
    // Takes a reference to each that is given; the followed automaton's and
    // the companion's models are highlighted by whoever chose them.
    void Follow(cVQMAutomaton* followed, cVQMAutomaton* companion, cIHBUnknown* further);

    // Lets everything go when the automaton is the followed one: the models'
    // highlights, the references and the marked cells. Any other automaton
    // changes nothing.
    void ReleaseAutomaton(cVQMAutomaton* automaton);

    cVQMAutomaton* GetFollowed() const { return mpFollowed; }
    cVQMAutomaton* GetCompanion() const { return mpCompanion; }
    cIHBUnknown* GetFurther() const { return mpFurther; }

protected:
    ~cVQMAutomataMarkedCellView() override = default;

private:
    static void Unhighlight(cVQMAutomaton& automaton);

    cJXAutoRefCount<cVQMAutomaton> mpFollowed;
    cJXAutoRefCount<cVQMAutomaton> mpCompanion;
    cJXAutoRefCount<cIHBUnknown> mpFurther;
};
