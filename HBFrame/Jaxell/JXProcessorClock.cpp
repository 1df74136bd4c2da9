#include "HBFrame/Jaxell/JXProcessorClock.h"

#include <chrono>

uint32 JXProcessorClock()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
