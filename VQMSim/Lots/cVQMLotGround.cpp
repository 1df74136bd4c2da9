/*
 * Turns a lot's cells into a world rectangle and tests occupant positions against it, ignoring
 * height.
 */
#include "VQMSim/Lots/cVQMLotGround.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"

void cVQMLotGround::SetLot(cIVQMLot* lot)
{
    const cIVQMCity* city = WL::City();
    if (!lot || !city)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    city->CellCornerToPosition(cells.x1, cells.z1, mMin[0], mMin[1]);
    // The last cell belongs to the lot, so the far corner is the near corner of the cell after it:
    // cells 3 to 4 end where cell 5 begins.
    city->CellCornerToPosition(cells.x2 + 1, cells.z2 + 1, mMax[0], mMax[1]);
}

bool cVQMLotGround::Holds(cIVQMOccupant* occupant) const
{
    float position[3];
    occupant->GetPosition(position);
    return mMin[0] <= position[0] && position[0] <= mMax[0] && mMin[1] <= position[2] &&
           position[2] <= mMax[1];
}
