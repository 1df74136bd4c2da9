#pragma once
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

// A traffic automaton on a path of a populate layer.
class cNetworkMapTestAutomaton : public cVQMTrafficAutomaton
{
public:
    cNetworkMapTestAutomaton(uint32 layer, uint32 key) : cVQMTrafficAutomaton(nullptr, {})
    {
        mPopulateLayer = layer;
        mPathKey = key;
    }
    uint32 GetHBCLSID() const override { return 0x7E57A0B1; }
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override { return nullptr; }
    void FollowPath(uint32 key) { mPathKey = key; }
};
