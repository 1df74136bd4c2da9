#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <vector>

// A plain, slow encoder that walks every hash chain to its end: the size the
// encoder's bounded search is measured against. Returns header and commands.
std::vector<uint8> ReferenceRefPack(const std::vector<uint8>& input, bool quick);
