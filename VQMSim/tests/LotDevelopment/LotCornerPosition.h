#pragma once
#include "VQMSim/Lots/cIVQMLot.h"

// Where test buildings stand: at the lot's origin corner, facing 0, on
// 16 m cells.
inline void PlaceAtLotCorner(cIVQMLot* lot, float* position, int& orientation)
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    position[0] = float(cells.x1) * 16.0f;
    position[1] = 0.0f;
    position[2] = float(cells.z1) * 16.0f;
    orientation = 0;
}
