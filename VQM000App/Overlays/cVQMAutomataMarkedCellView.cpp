/*
 * Holds a followed automaton, its companion and a further object as one set, which Follow replaces
 * whole and ReleaseAutomaton takes apart.
 */
#include "VQM000App/Overlays/cVQMAutomataMarkedCellView.h"

#include "Q3DLib/cIQ3DModelInstanceAnimated.h"

void cVQMAutomataMarkedCellView::Follow(cVQMAutomaton* followed, cVQMAutomaton* companion,
                                        cIHBUnknown* further)
{
    mpFollowed = followed;
    mpCompanion = companion;
    mpFurther = further;
}

void cVQMAutomataMarkedCellView::ReleaseAutomaton(cVQMAutomaton* automaton)
{
    if (!automaton || automaton != mpFollowed)
        return;
    // Each highlight is cleared while the reference is still held, since letting go may drop the
    // last one.
    if (mpCompanion)
        Unhighlight(*mpCompanion);
    mpCompanion = nullptr;
    Unhighlight(*mpFollowed);
    mpFollowed = nullptr;
    mpFurther = nullptr;
    ClearMarkedCells();
}

void cVQMAutomataMarkedCellView::Unhighlight(cVQMAutomaton& automaton)
{
    if (cIQ3DModelInstanceAnimated* model = automaton.GetModelInstance())
        model->SetHighlight(0);
}
