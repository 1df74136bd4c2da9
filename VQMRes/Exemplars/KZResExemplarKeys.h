#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <vector>

class cIHBPersistResourceManager;

// The keys of every exemplar of one group the resources hold, in their list
// order; none without resources.
std::vector<cHBPersistResourceKey> KZResListExemplarKeys(cIHBPersistResourceManager* resources, uint32 group);
