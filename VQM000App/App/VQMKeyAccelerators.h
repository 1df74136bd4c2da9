#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBWinKeyAccelerator;
struct cHBPersistResourceKey;

// A key-accelerator table filled from the accelerator resource of that key;
// none when the resource does not exist.
cJXAutoRefCount<cIHBWinKeyAccelerator> VQMLoadKeyAccelerator(const cHBPersistResourceKey& key);
