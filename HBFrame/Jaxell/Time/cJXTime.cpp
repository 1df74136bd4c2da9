#include "HBFrame/Jaxell/Time/cJXTime.h"

#include <ctime>

constinit const cJXDate cJXTime::mRefDate(0, 0);
constinit const cJXDate cJXTime::MaxDate(49709, 0);

uint32 cJXTime::GetMillisecondSystemTime()
{
    // POSIX fixes CLOCKS_PER_SEC at one million: the clock counts microseconds.
    return uint32(uint64(std::clock()) / 1000);
}
