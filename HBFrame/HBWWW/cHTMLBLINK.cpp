/*
 * Draws the children or skips them by the clock alone, keeping no state between calls; a skipped
 * draw still answers true.
 */
#include "HBFrame/HBWWW/cHTMLBLINK.h"

#include <time.h>

uint64 cHTMLBLINK::Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64(now.tv_sec) * 1000 + uint64(now.tv_nsec) / 1000000;
}

bool cHTMLBLINK::Draw(cHTMLDrawContext& context)
{
    if (IsShownAt(Now()))
        DrawContainer(context);
    return true;
}
