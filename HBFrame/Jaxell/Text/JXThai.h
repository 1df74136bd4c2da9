#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Thai stacks vowel signs and tone marks on its consonants: the editor, the
// caret and the font renderer treat a base with its marks as one cluster.

constexpr uint32 kThaiFirst = 0x0E00;
constexpr uint32 kThaiLast = 0x0E7F;

// The Thai block. Inline: text measuring asks it of every unit.
inline bool UTF16IsThaiChar(uint32 unit)
{
    return unit >= kThaiFirst && unit <= kThaiLast;
}

// The character class 0 to 17 that decides clustering and mark stacking.
int32 UTF16GetThaiCharType(uint32 unit);

// Marks that sit on the character before them.
bool UTF16IsThaiDecorationChar(uint32 unit);

// Units of the cluster that starts at units; the first unit is its base.
uint32 UTF16ThaiCharGroupLength(const uint16* units, uint32 count);

// Length, in units of page, of the composed character at text.
uint32 GetComposedCharLength(const void* text, uint32 length, int32 page);

// Length of the composed character that ends just before text; length counts
// the units available before text. Stepping back does not join SARA AM.
uint32 GetPreviousComposedCharLength(const void* text, uint32 length, int32 page);

// Stacking level of mark on base (next follows the mark, 0 when none);
// 0 means the mark cannot sit on that base.
int32 UTF16GetThaiCharLevel(uint32 mark, uint32 base, uint32 next);
