#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Positions of the indicator bars, 0 to 1, and the image rows they pick.

// The position kept within 0 to 1; a position that is not a number is 0.
float VQMLimitToUnit(double position);
// The row of an image of the given height that shows the position: the top
// row for 0 and the bottom row for 1, or the reverse when counted from the
// bottom; -1 for an image without rows.
int32 VQMUnitToRow(int32 height, double position, bool fromBottom);
