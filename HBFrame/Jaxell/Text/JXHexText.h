#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Writes two upper-case hexadecimal digits per byte, high half first, then a
// NUL: out must hold 2 * count + 1 bytes.
void ConvertBinaryDataToASCIIArray(const uint8* data, uint32 count, char* out);

// Decodes pairs of hexadecimal digits (either case) into (length + 1) / 2
// bytes. A character that is not a digit, or a missing last low half, counts
// as 0 and makes the result false; every byte is written either way.
bool ConvertASCIIArrayToBinaryData(const char* text, uint32 length, uint8* out);
