/*
 * Draws from an atomic counter until the ID is not reserved, so 1540 follows 1535.
 */
#include "VQMAudio/Manager/cVQMSoundInstanceIds.h"

uint32 cVQMSoundInstanceIds::Next()
{
    uint32 id = mNext++;
    while (IsReserved(id))
        id = mNext++;
    return id;
}
