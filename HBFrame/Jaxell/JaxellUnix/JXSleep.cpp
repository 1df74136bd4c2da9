#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"

#include <cerrno>
#include <ctime>

void JXSleepMilliseconds(uint32 milliseconds)
{
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1000000L};
    if (milliseconds == 0)
        remaining.tv_nsec = 1;
    // A signal handler must not cut the sleep short.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
