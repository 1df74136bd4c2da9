#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// Lets read look at the properties of the exemplar of that group and
// instance; false, without calling read, when it is missing.
bool VQMReadTuningExemplar(cIHBPersistResourceManager* resources, uint32 group, uint32 instance,
                           const std::function<void(const cIKZPropertyHolder*)>& read);
