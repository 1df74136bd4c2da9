#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Name hashing: CRC-24/OpenPGP turns names into identifiers, CRC-32/MPEG-2
// checks saved records.
namespace nJXHash
{
// lowerCase passes each byte through tolower first; names are normally
// hashed as they stand, so the hash is case-sensitive.
uint32 CRC24(const char* text, bool lowerCase = false);
uint32 CRC32(const uint8* data, uint32 length);
} // namespace nJXHash
