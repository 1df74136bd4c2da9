#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"

// The Unix layer's name for the scope lock.
using cJXLock = cJXAutoLock;
