#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The library's one recursive lock. Taking and releasing it does nothing
// while it does not exist (before init, after restore).
void SNDI_createlock();
// Releases the levels the caller's critical sections still hold (a restore
// from inside one), then frees the lock.
void SNDI_freelock(int32 heldLevels);
void SNDI_lock();
// False when the lock stayed taken for the whole wait; true, taken or not,
// when it does not exist.
bool SNDI_lockwithin(int32 milliseconds);
void SNDI_unlock();
