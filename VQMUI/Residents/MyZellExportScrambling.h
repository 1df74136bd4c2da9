#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The other game's exported families are settings text under a running XOR:
// the first byte is XORed with a start value, every later one with the
// scrambled byte before it.
namespace nsMyZellExport
{
constexpr uint8 kScrambleStartValue = 0xA7;

void Scramble(std::vector<uint8>& bytes);
void Descramble(std::vector<uint8>& bytes);
} // namespace nsMyZellExport
