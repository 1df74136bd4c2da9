#pragma once
#include "VQM000App/Terrain/cTRNEdgeReconcilePrompt.h"

// Tells the player that the city's edges already meet its neighbours'.
class cTRNEdgeReconcileInformNoMismatch : public cTRNEdgeReconcilePrompt
{
public:
    static constexpr uint32 kLayoutInstance = 0x0A4D0C43;

    cTRNEdgeReconcileInformNoMismatch() : cTRNEdgeReconcilePrompt(kLayoutInstance, false) {}

protected:
    ~cTRNEdgeReconcileInformNoMismatch() override = default;
};
