#pragma once
#include "VQM000App/cIVQMTrafficNetworkMap.h"

// A traffic network map without pieces.
class cNullVQMTrafficNetworkMap : public cIVQMTrafficNetworkMap
{
public:
    cIVQMNetworkOccupant* FindNetworkOccupant(int, int, uint32, bool) override { return nullptr; }
};
