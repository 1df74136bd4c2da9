/*
 * Serves tests as a traffic simulator whose ferry routes are compressed byte rows that they add
 * themselves.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"

#include <list>
#include <vector>

// Routes of cells in a row along x, each its own.
class cLayoutFerries : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    void GetAllFerryRoutes(std::list<std::vector<uint8>>& routes) const override { routes = mRoutes; }

    void AddRow(int16 z, int16 from, int16 to)
    {
        std::vector<uint8>& route = mRoutes.emplace_back();
        uint32 used = 0;
        cVQMCompressedRouteWriter writer(route, used);
        // Both ends are included: from 2 to 5 adds four cells. If to is below from, the route is
        // kept without cells.
        for (int16 x = from; x <= to; ++x)
            writer.Add({x, z, 1, uint8(x), uint8(z), false});
        writer.Finish();
    }

    std::list<std::vector<uint8>> mRoutes;
};
