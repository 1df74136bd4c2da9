#include "HBFrame/Jaxell/Memory/JXSlabAllocators.h"

// One translation unit, so the large allocator is built first and destroyed last.
cJXSlabAllocatorLarge gSlabAllocatorLarge;
cJXSlabAllocatorSmall gSlabAllocatorSmall(gSlabAllocatorLarge);
cJXFastAllocatorGeneral gSTLAllocatorGeneral;
cJXFastAllocatorGeneral sHBDefaultAllocatorFastAllocator;
