#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Stepping through text one character at a time in any code page. A character
// is one UTF-8 sequence in page 8, one or two bytes in the double-byte pages,
// one byte in the other 8-bit pages and one unit in page 16. Lengths count
// units of the page (bytes, or 16-bit units for page 16). Malformed text never
// stops the measuring: a byte that starts no character counts as one. Nothing
// is read beyond the given length and no returned length exceeds it.

uint32 GetCharLength(const void* text, uint32 length, int32 page);

// length counts the units available before text.
uint32 GetPreviousCharLength(const void* text, uint32 length, int32 page);

uint32 GetGlyphCountFromString(const void* text, uint32 length, int32 page);

// The text must hold count characters: there is no length to stop at.
uint32 LengthFromGlyphCount(const void* text, uint32 count, int32 page);

bool IsLeadByte(char byte, int32 page);
uint32 GetFollowByteCount(char byte, int32 page);
uint32 UTF8GetFollowByteCount(uint8 byte);
bool MBCSIsLeadByte(char byte, int32 page);

// length holds the units available on entry and the length of the character
// on return; 0 (returning 0) when no well-formed character starts there.
uint16 GetUTF16Character(const void* text, uint32& length, int32 page);
uint16 GetPreviousUTF16Character(const void* text, uint32& length, int32 page);

bool IsStringValid(const void* text, uint32 length, int32 page);
bool UTF8IsStringValid(const uint8* text, uint32 length);

// The length of the well-formed UTF-8 sequence at text and its code point; 0
// when the sequence is malformed, overlong or cut off by length.
uint32 UTF8DecodeSequence(const uint8* text, uint32 length, uint32& codePoint);
