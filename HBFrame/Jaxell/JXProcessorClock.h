#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// Low 32 bits of a fast-moving clock, used to seed the generators. It only
// has to differ from run to run.
uint32 JXProcessorClock();
