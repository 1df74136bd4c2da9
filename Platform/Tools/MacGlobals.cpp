/*
 * Counts nested locks, so the system stays locked until each LockSystem has had its matching
 * UnlockSystem.
 */
#include "Platform/Tools/MacGlobals.h"

#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace
{
int32 sSystemLock = 0;
}

void MacGlobals::LockSystem()
{
    ++sSystemLock;
}

void MacGlobals::UnlockSystem()
{
    if (sSystemLock > 0)
        --sSystemLock;
}

bool MacGlobals::IsSystemLocked()
{
    return sSystemLock > 0;
}
