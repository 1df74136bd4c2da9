#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Overlays/cVQMAutomataMarkedCellView.h"
#include "VQMAutomata/Managers/cIVQMAutomataDebugView.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

// The city view's automata debug tool: it keeps one overlay about a
// followed automaton and hears from the automata managers when an automaton
// goes, so that the overlay never holds a removed one.
class cVQMViewInputControlAutomataDebug : public cVQMViewInputControl, public cIVQMAutomataDebugView
{
public:
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    // Shuts the overlay down and lets it go.
    bool Shutdown() override;
    void AutomatonRemoved(cVQMAutomaton* automaton) override;

    // Takes a reference; null lets the overlay go.
    void SetOverlay(cVQMAutomataMarkedCellView* overlay) { mpOverlay = overlay; }
    cVQMAutomataMarkedCellView* GetOverlay() const { return mpOverlay; }

protected:
    ~cVQMViewInputControlAutomataDebug() override = default;

private:
    cJXAutoRefCount<cVQMAutomataMarkedCellView> mpOverlay;
};
