/*
 * Adds in 64 bits, so that the sum cannot overflow before it is clamped.
 */
#include "VQMLib/Occupants/VQMHoseCount.h"

#include <algorithm>
#include <limits>

int32 VQMAddHoses(int32& hosed, int32 delta)
{
    const int32 old = hosed;
    const int64 sum = int64(old) + int64(delta);
    hosed = int32(std::clamp<int64>(sum, 0, std::numeric_limits<int32>::max()));
    return delta < 0 ? old : hosed;
}
