#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// Square maps of one bit per city cell on words the caller owns: a map of
// side n is n * n / 32 words, rows one after another, cell (x, row) being bit
// row * n + x with the lowest x in the lowest bit. Rectangles are inclusive
// cell bounds (left x, top row, right x, bottom row); the part of one that
// lies outside the map is left out, and an inverted one is empty. The
// rectangle and growth functions work on sides that are multiples of 32 and
// leave other maps as they are. Nothing here allocates.

// Cells outside the map are neither set nor reported set.
void Bit1_PixelSet(uint32* words, int32 side, int32 x, int32 row);
bool Bit1_PixelTest(const uint32* words, int32 side, int32 x, int32 row);

// Zeroes the map's words; a map of fewer than 32 cells has none.
void Bit1_Clear(uint32* words, int32 side);
// destination ^= source over every word of the map.
void Bit1_Xor(uint32* destination, const uint32* source, int32 side);

void Bit1_RectSet(uint32* words, int32 side, const cJXRect& rect);
void Bit1_RectClear(uint32* words, int32 side, const cJXRect& rect);
// Whether any cell of the rectangle is set; false for an empty one.
bool Bit1_RectTestAny(const uint32* words, int32 side, const cJXRect& rect);
// destination |= source within the rectangle.
void Bit1_RectOr(uint32* destination, const uint32* source, int32 side, const cJXRect& rect);

// Growth adds to the selection the neighbours of its cells whose mask bit is
// set; a selected cell stays selected. Each step reads its rows [first, end)
// and answers whether any word changed, leaving in first and end the rows
// that changed ([side, 0) when none did).

// Every selected cell reaches its left and right neighbours, never across
// rows.
bool Bit1_SelectionGrowHoriz(uint32* selection, const uint32* mask, int32 side, int32& first, int32& end);
// Rows first to end - 1 as a band: each row gains from the band's rows above
// and below it, so the band should reach one row past the rows that grew.
bool Bit1_SelectionGrowVert(uint32* selection, const uint32* mask, int32 side, int32& first, int32& end);
// Pass after pass of a horizontal and then a vertical step, from the rows
// [first, end) and then only about the rows that changed, until a pass
// changes nothing or maxPasses have run. Answers the passes run (0 when
// maxPasses is below 1) and widens [first, end) by every row that changed.
int32 Bit1_SelectionGrow(uint32* selection, const uint32* mask, int32 side, int32 maxPasses, int32& first,
                         int32& end);
