#pragma once
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

// A straight road piece whose cars and walkers cross it from west to east
// and back. Pieces get no path sets yet, so it fills its connections itself
// whenever they are asked for, as a loaded piece does from its paths.
class cThroughRoadPiece : public cVQMNetworkOccupant
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0075;
    static constexpr int kCarPaths = 1;
    static constexpr int kWalkPaths = 2;

    cIVQMPathInfo* GetPathInfo() override
    {
        for (int type : {kCarPaths, kWalkPaths})
        {
            AddPathConnection(type, 0, 2);
            AddPathConnection(type, 2, 0);
        }
        return cVQMNetworkOccupant::GetPathInfo();
    }
    uint32 GetHBCLSID() const override { return kCLSID; }
};

// The corners of a flat network piece over the cell.
struct tCellCorners
{
    float v[4][3];
};
inline tCellCorners CellCorners(int x, int z)
{
    const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
    return {{{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}}};
}
