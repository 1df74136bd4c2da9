#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Sleeping and the small thread number: 1 for the first thread that asks
// (the main thread, during start-up), 0 for every other.
class cJXThread
{
public:
    static void SleepCurrentThread(unsigned int microseconds);
    static void GetCurrentThreadId(unsigned int& threadId);
};
