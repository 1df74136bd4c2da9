#pragma once
#include "VQMSim/cIVQMNeighborsSimulator.h"

// A neighbour connections simulator that keeps no connections.
class cNullVQMNeighborsSimulator : public cIVQMNeighborsSimulator
{
public:
    void CreateConnection(int, int, int, bool) override {}
    void DeleteConnection(int, int, int) override {}
    bool HasConnection(int, int, int) override { return false; }
};
