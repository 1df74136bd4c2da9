#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

// Discards queued mouse and key input at most once per interval while long
// work runs, and once more at the end, so clicks made meanwhile do not act
// afterwards.
class cVQMAutoFlushInputMessageQueue
{
public:
    explicit cVQMAutoFlushInputMessageQueue(uint32 intervalMilliseconds);
    ~cVQMAutoFlushInputMessageQueue();
    cVQMAutoFlushInputMessageQueue(const cVQMAutoFlushInputMessageQueue&) = delete;
    cVQMAutoFlushInputMessageQueue& operator=(const cVQMAutoFlushInputMessageQueue&) = delete;

    // Flushes when the interval has passed since the start or the last flush.
    void Flush();

private:
    uint32 mInterval;
    cJXTimer mTimer{cJXTimer::kMilliseconds};
};
