/*
 * Reads the steady clock, so later readings are never smaller; only differences between readings
 * mean anything.
 */
#include "VQMAudio/Ambience/VQMAudioMicroseconds.h"

#include <chrono>

uint64 VQMAudioMonotonicMicroseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return uint64(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}
