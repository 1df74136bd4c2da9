/*
 * Reports a complete walk over zero network lots: the visitor is never called, yet the result is
 * true.
 */
#pragma once
#include "VQMNetworks/cIVQMNetworkLotManager.h"

// A city without network lots.
class cNullVQMNetworkLotManager : public cIVQMNetworkLotManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IterateAllNetworkLots(NetworkLotVisitor, void*) override { return true; }
    void RedevelopLot(uint32, uint32, cVQMNetworkLot*) override {}
};
