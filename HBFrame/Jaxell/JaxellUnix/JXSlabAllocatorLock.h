#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"

// Created with the process-wide slab allocators for callers that share them
// between threads; the allocators themselves never take it.
extern cJXCriticalSection gSlabAllocatorLock;
