#include "HBFrame/Jaxell/JaxellUnix/cJXThread.h"

#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"

#include <atomic>

namespace
{
constexpr int kNotAsked = -1;
std::atomic<bool> sFirstThreadTaken{false};
thread_local int tThreadNumber = kNotAsked;
} // namespace

void cJXThread::SleepCurrentThread(unsigned int microseconds)
{
    JXSleepMilliseconds(microseconds / 1000);
}

void cJXThread::GetCurrentThreadId(unsigned int& threadId)
{
    if (tThreadNumber == kNotAsked)
        tThreadNumber = sFirstThreadTaken.exchange(true) ? 0 : 1;
    threadId = static_cast<unsigned int>(tThreadNumber);
}
