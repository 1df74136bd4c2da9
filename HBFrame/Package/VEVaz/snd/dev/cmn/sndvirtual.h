#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// Large scratch regions straight from the system's page mapper, in the
// shape of the calls the driver layer was written against.
void* VirtualAlloc(void* address, size_t length, uint32 allocationType, uint32 protect);
// 1 when the region was mapped here and is unmapped, else 0.
int32 VirtualFree(void* address, size_t length, uint32 freeType);
