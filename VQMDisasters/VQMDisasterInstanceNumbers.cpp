#include "VQMDisasters/VQMDisasterInstanceNumbers.h"

uint32 VQMNextDisasterInstanceNumber()
{
    // Disasters live on the main thread only.
    static uint32 sLast = 0;
    if (++sLast == 0)
        ++sLast;
    return sLast;
}
