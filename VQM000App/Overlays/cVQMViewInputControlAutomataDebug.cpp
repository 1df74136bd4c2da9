/*
 * Passes an automaton's removal on to the overlay it holds, if there is one, and on shutdown
 * closes and drops that overlay before the base control shuts down.
 */
#include "VQM000App/Overlays/cVQMViewInputControlAutomataDebug.h"

bool cVQMViewInputControlAutomataDebug::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMAutomataDebugView::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIVQMAutomataDebugView*>(this);
    AddRef();
    return true;
}

bool cVQMViewInputControlAutomataDebug::Shutdown()
{
    if (mpOverlay)
        mpOverlay->Shutdown();
    mpOverlay = nullptr;
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlAutomataDebug::AutomatonRemoved(cVQMAutomaton* automaton)
{
    if (mpOverlay)
        mpOverlay->ReleaseAutomaton(automaton);
}
