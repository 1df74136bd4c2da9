#pragma once
#include "VQM000App/Terrain/cTRNEdgeReconcilePrompt.h"

// Tells the player that the city's edges do not meet its neighbours' and
// asks whether to match them. Its check box turns the question off for
// later visits.
class cTRNEdgeReconcileInformMismatch : public cTRNEdgeReconcilePrompt
{
public:
    static constexpr uint32 kLayoutInstance = 0x8A4D0A17;
    static constexpr uint32 kDontAskCheckBoxID = 0x6A4D345B;

    cTRNEdgeReconcileInformMismatch() : cTRNEdgeReconcilePrompt(kLayoutInstance, true) {}

protected:
    ~cTRNEdgeReconcileInformMismatch() override = default;

    // The preference takes the inverse of the check box, and is saved when
    // it changed.
    void AfterRun(cIHBWin& window, uint64 result) override;
};
