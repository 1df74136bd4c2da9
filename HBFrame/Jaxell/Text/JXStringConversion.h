#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cJXString;

// Byte-for-byte hand-overs between cJXString and the standard strings. The
// wide forms do no decoding: they are for texts known to be ASCII.
void CharStringToJXString(const std::string& text, cJXString& out);
void JXStringToCharString(const cJXString& s, std::string& out);
// Units above 0x7F cannot be represented as one byte and become '?'.
void WideStringToJXString(const std::basic_string<uint16>& wide, cJXString& out);
// Each byte is widened as a signed 8-bit value: 0x80..0xFF become 0xFF80..0xFFFF.
void JXStringToWideString(const cJXString& s, std::basic_string<uint16>& out);
