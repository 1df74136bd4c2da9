#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Fill count bytes, 16-bit units or 32-bit words starting at p with value.
void memset8(void* p, uint8 value, uint32 count);
void memset16(void* p, uint16 value, uint32 count);
void memset32(void* p, uint32 value, uint32 count);
