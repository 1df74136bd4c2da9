#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <vector>

// A plain, slow encoder that walks every hash chain to its end: the stream the
// fast encoder must reproduce byte for byte. Returns header and commands.
std::vector<uint8> ReferenceRefPack(const std::vector<uint8>& input, bool quick);
