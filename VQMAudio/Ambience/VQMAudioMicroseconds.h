#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

// A monotonic clock in microseconds, for budgets finer than the framework's
// millisecond timer; a test hands its own clock in its place.
using tVQMAudioMicroClock = std::function<uint64()>;

uint64 VQMAudioMonotonicMicroseconds();
