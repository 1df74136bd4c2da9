#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"

// The process-wide recursive lock over the codec table's current codec: held
// from choosing a codec to the end of the call that uses it.
cJXCriticalSection& sPictavoCurModuleCriticalSection();
