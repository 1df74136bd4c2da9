#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <functional>

class cIHBPersistDBSegment;
class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// Saves the exemplar at the key into the segment, its properties first given
// by fill: the exemplar the resources hold at the key, or a new one carrying
// the key. A fill or a save that fails leaves the held exemplar's properties
// as they were, so that a failed save changes nothing the game reads.
bool KZResSaveExemplar(cIHBPersistResourceManager& resources, const cHBPersistResourceKey& key,
                       cIHBPersistDBSegment& segment, const std::function<bool(cIKZPropertyHolder&)>& fill);
