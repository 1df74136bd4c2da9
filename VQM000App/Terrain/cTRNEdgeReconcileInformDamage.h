#pragma once
#include "VQM000App/Terrain/cTRNEdgeReconcilePrompt.h"

// Asks whether the highlighted ground may change to match the neighbours.
class cTRNEdgeReconcileInformDamage : public cTRNEdgeReconcilePrompt
{
public:
    static constexpr uint32 kLayoutInstance = 0xCA4D0B22;

    cTRNEdgeReconcileInformDamage() : cTRNEdgeReconcilePrompt(kLayoutInstance, true) {}

protected:
    ~cTRNEdgeReconcileInformDamage() override = default;
};
