#pragma once
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"

// A traffic network map without pieces.
class cNullVQMTrafficNetworkMap : public cIVQMTrafficNetworkMap
{
public:
    cIVQMNetworkOccupant* FindNetworkOccupant(int, int, uint32, bool) override { return nullptr; }
    void UpdateIntersection(cIVQMNetworkOccupant*) override {}
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int, int) override { return nullptr; }
    float GetRoadAltitude(float, float) override { return 0.0f; }
    bool ConstrainVectorToNetworkTile(const cQ3DVector3&, cQ3DVector3&, uint32) override { return true; }
};
