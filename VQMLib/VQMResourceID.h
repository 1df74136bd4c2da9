#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A resource instance ID for a name: the 24-bit CRC of its bytes as they
// are (letter case counts) with the top byte set.
uint32 VQMGetResourceIDFromString(const char* text);
