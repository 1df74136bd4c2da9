// Work that one part of the lot developer calls and another part builds;
// each body moves to its own file when that part lands, and this file goes.
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

void cVQMLotDeveloper::GetCornerAltitudes(const VQMRect<int>&, float corners[4], bool) const
{
    corners[0] = corners[1] = corners[2] = corners[3] = 0.0f;
}
