/*
 * Builds the codec lock on the first call, which C++ runs once even when threads race.
 */
#include "HBFrame/Pictavo/PictavoCodecLock.h"

cJXCriticalSection& sPictavoCurModuleCriticalSection()
{
    static cJXCriticalSection lock;
    return lock;
}
