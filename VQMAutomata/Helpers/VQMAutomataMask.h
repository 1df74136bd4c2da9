#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// A 32-bit mask from a list of bit numbers offset by base: each value sets
// bit (value - base). With zeroMeansAll a 0 in the list gives every bit and
// ends it. Values below base, or that would shift past the mask, are
// ignored.
uint32 VQMAutomataMask(const std::vector<uint8>& values, uint32 base, bool zeroMeansAll);
