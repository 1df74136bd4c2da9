#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"

class cVQMLimitTimer;

// Hands each cell of a resumable scanner to the work until the scanner is
// done (true) or the time is up (false); the scanner keeps its place, so the
// next call goes on with the cell after the last one done.
template <class tScanner, class tCellWork>
bool VQMScanCells(tScanner& scanner, const cVQMLimitTimer& timer, cVQMDynamicLimitTimer::History& family,
                  tCellWork&& work)
{
    cVQMDynamicLimitTimer limit(timer, family);
    int32 x = 0;
    int32 z = 0;
    while (true)
    {
        if (limit.IsExpired())
            return false;
        if (!scanner.Next(x, z))
            return true;
        work(x, z);
    }
}
