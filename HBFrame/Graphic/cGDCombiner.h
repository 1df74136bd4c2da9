#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A texture stage's combiner set in one call. Arguments hold the source in
// their low four bits and an operand index 0 to 3 in their high four bits.
struct cGDCombiner
{
    // A texture stage's operation, numbered as the combiner modes are.
    using tOp = int32;

    // 0xFF leaves the stage's combiner fields untouched.
    uint8 colourMode = 0;
    uint8 colourArgs[3] = {};
    uint8 alphaMode = 0;
    uint8 alphaArgs[3] = {};
    uint8 colourScale = 0;
    uint8 alphaScale = 0;
};
