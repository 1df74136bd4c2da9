/*
 * Turns the exemplar's leak times and zoom into ready values and draws a random burst time from
 * them. Read() without arguments does nothing when no exemplar is found, and otherwise hands its
 * properties to the other Read. The times are held as clamped int32 microseconds, and their sign
 * and order are dealt with only when DrawBurstTime uses them.
 */
#include "VQMDisasters/cVQMPipeBurstTuning.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Seconds as whole microseconds, held to the int32 range; NaN keeps the
// time it had.
void ReadSeconds(const cIKZPropertyHolder* tuning, uint32 id, int32& microseconds)
{
    float seconds = 0.0f;
    if (!cKZPropertyHelp::GetPropertyValue(tuning, id, seconds) || std::isnan(seconds))
        return;
    const double scaled = double(seconds) * 1000000.0;
    constexpr double kLowest = double(std::numeric_limits<int32>::min());
    constexpr double kHighest = double(std::numeric_limits<int32>::max());
    // The range is tested before the cast because converting an out-of-range double to int32 is
    // undefined. 2.5 s becomes 2500000, and 3000 s is held at 2147483647.
    microseconds = scaled <= kLowest    ? std::numeric_limits<int32>::min()
                   : scaled >= kHighest ? std::numeric_limits<int32>::max()
                                        : int32(scaled);
}
} // namespace

void cVQMPipeBurstTuning::Read()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    if (exemplar)
        Read(exemplar->AsIKZPropertyHolder());
}

void cVQMPipeBurstTuning::Read(const cIKZPropertyHolder* tuning)
{
    if (!tuning)
        return;
    ReadSeconds(tuning, kPropMinLeakTime, mMinLeakTime);
    ReadSeconds(tuning, kPropMaxLeakTime, mMaxLeakTime);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropZoom, mZoom);
}

uint32 cVQMPipeBurstTuning::DrawBurstTime(cJXRandom& random) const
{
    // A negative time bursts at once.
    const int64 low = std::max<int64>(mMinLeakTime, 0);
    const int64 high = std::max<int64>(mMaxLeakTime, 0);
    if (high <= low)
        return uint32(low);
    // The span is above 0 here. With 5000000 and 10000000 a draw below 5000000 is added to the
    // shortest time.
    return uint32(low + int64(random.RandomUint32Uniform(uint32(high - low))));
}
