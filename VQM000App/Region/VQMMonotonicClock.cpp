/*
 * Reads the steady clock, so changes to the system time do not move it.
 */
#include "VQM000App/Region/VQMMonotonicClock.h"

#include <chrono>

uint64 VQMMonotonicMilliseconds()
{
    return uint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}
