#pragma once
#include "HBFrame/Jaxell/Memory/cJXFastAllocatorGeneral.h"
#include "HBFrame/Jaxell/Memory/cJXSlabAllocatorLarge.h"
#include "HBFrame/Jaxell/Memory/cJXSlabAllocatorSmall.h"

// The process-wide slab allocators, built before main and destroyed at exit;
// the small one draws its slabs from the large one.
extern cJXSlabAllocatorLarge gSlabAllocatorLarge;
extern cJXSlabAllocatorSmall gSlabAllocatorSmall;
extern cJXFastAllocatorGeneral gSTLAllocatorGeneral;
extern cJXFastAllocatorGeneral sHBDefaultAllocatorFastAllocator;
