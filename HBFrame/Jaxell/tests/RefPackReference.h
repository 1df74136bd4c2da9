#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// A plain, slow encoder that walks every hash chain to its end, one candidate
// after another: the stream the encoder must write byte for byte, whatever
// index it finds its copies with. Returns header and commands.
std::vector<uint8> ReferenceRefPack(const std::vector<uint8>& input, bool quick);
