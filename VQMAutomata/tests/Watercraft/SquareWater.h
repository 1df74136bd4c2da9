#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullTRNSurfaceWater.h"

// Surface water over square cells, started at once: a cell is navigable for
// a radius when every cell of the square of that radius around it is water.
// Each stand-in says which cells are water, and how it objects when asked
// about a cell off the map.
class cSquareWater : public cUncounted<cNullTRNSurfaceWater>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsNavigable(int x, int z, int radius, cIVQMLot*) const override
    {
        CheckAsked(x, z);
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dz = -radius; dz <= radius; ++dz)
                if (!IsWater(x + dx, z + dz))
                    return false;
        return true;
    }
    virtual bool IsWater(int x, int z) const = 0;

protected:
    virtual void CheckAsked(int x, int z) const = 0;
};
