#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

class cIHBPersistResourceManager;

// The exemplar of the key, or none when there is no resource manager or no
// such exemplar; the first form asks the game's resource manager.
cJXAutoRefCount<cIKZResExemplar> VQMLoadExemplar(const cHBPersistResourceKey& key);
cJXAutoRefCount<cIKZResExemplar> VQMLoadExemplar(cIHBPersistResourceManager* resources,
                                                 const cHBPersistResourceKey& key);
