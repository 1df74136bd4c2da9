/*
 * Clamps positions to the range 0 to 1 and rounds them to image rows.
 */
#include "VQM000App/Indicators/VQMIndicatorPositions.h"

float VQMLimitToUnit(double position)
{
    if (!(position > 0.0))
        return 0.0f;
    return position < 1.0 ? float(position) : 1.0f;
}

int32 VQMUnitToRow(int32 height, double position, bool fromBottom)
{
    if (height <= 0)
        return -1;
    // Height 4 at 0.5 gives 2, or 1 counted from the bottom.
    const int32 row = int32((height - 1) * double(VQMLimitToUnit(position)) + 0.5);
    return fromBottom ? height - 1 - row : row;
}
