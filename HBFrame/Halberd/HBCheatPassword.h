#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string_view>
#include <vector>

// The cheat lock's password block: its total length as a little-endian
// uint32, then the password ref-packed in quick mode.
namespace nHBCheatPassword
{
// Empty when the codec fails.
std::vector<uint8> Encode(std::string_view password);
// True when the block states its own length, and its stream decodes within
// the block to a password of at most maxLength bytes, stored in password.
bool Decode(const uint8* block, uint32 length, uint32 maxLength, std::vector<char>& password);
} // namespace nHBCheatPassword
