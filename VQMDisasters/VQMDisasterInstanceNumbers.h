#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A number for a disaster instance, unique in the run and never 0. Effects
// and sounds carry it back as a 32-bit message word, which a pointer would
// not fit.
uint32 VQMNextDisasterInstanceNumber();
