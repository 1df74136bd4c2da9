#pragma once
#include "VQMEffects/Records/cVQMEffectsCollection.h"

// A collection on its own, as its owners embed it.
class cTestCollection : public cVQMEffectsCollection
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};
