/*
 * Defines the process-wide lock object that the header declares.
 */
#include "HBFrame/Jaxell/JaxellUnix/JXSlabAllocatorLock.h"

cJXCriticalSection gSlabAllocatorLock;
