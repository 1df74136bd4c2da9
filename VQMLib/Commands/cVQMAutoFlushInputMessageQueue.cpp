/*
 * Throttles input flushing with one timer that restarts only when a flush goes through.
 */
#include "VQMLib/Commands/cVQMAutoFlushInputMessageQueue.h"

#include "VQMLib/Windows/VQMGameWindows.h"

cVQMAutoFlushInputMessageQueue::cVQMAutoFlushInputMessageQueue(uint32 intervalMilliseconds)
    : mInterval(intervalMilliseconds)
{
    mTimer.Start();
}

cVQMAutoFlushInputMessageQueue::~cVQMAutoFlushInputMessageQueue()
{
    Flush();
}

void cVQMAutoFlushInputMessageQueue::Flush()
{
    // With an interval of 100, calls at 60 and 120 ms flush once, at 120.
    if (mTimer.GetElapsedTime() < mInterval)
        return;
    VQMFlushInputMessageQueue();
    mTimer.Restart();
}
