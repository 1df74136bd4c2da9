/*
 * Keeps a map of bits in separately allocated columns of words. Construction, assignment and
 * destruction go through Allocate and Free, which set the sizes and the pointers together, so the
 * bounds checks match what is allocated.
 */
#include "HBFrame/Jaxell/Memory/cJXCellMap.h"

#include <algorithm>

cJXCellMap<bool>::cJXCellMap(uint32 width, uint32 height, const bool& initial)
{
    Allocate(width, height);
    // A true fill also sets the spare bits past the last row, which the bounds check in GetValue
    // keeps from being read.
    const uint32 fill = initial ? 0xFFFFFFFFu : 0u;
    for (uint32 column = 0; column < mWidth; ++column)
        std::fill_n(mpColumns[column], mWordsPerColumn, fill);
}

// The member initialisers leave an empty map, so the assignment's Free finds no columns to delete.
cJXCellMap<bool>::cJXCellMap(const cJXCellMap& other)
{
    *this = other;
}

cJXCellMap<bool>& cJXCellMap<bool>::operator=(const cJXCellMap& other)
{
    // Otherwise Free would destroy the source before the copy.
    if (this == &other)
        return *this;
    Free();
    Allocate(other.mWidth, other.mHeight);
    for (uint32 column = 0; column < mWidth; ++column)
        std::copy_n(other.mpColumns[column], mWordsPerColumn, mpColumns[column]);
    return *this;
}

cJXCellMap<bool>::~cJXCellMap()
{
    Free();
}

bool cJXCellMap<bool>::GetValue(uint32 column, uint32 row) const
{
    if (column >= mWidth || row >= mHeight)
        return false;
    // Row 37 is bit 5 of word 1.
    return (mpColumns[column][row / 32] >> (row % 32)) & 1u;
}

void cJXCellMap<bool>::SetValue(uint32 column, uint32 row, bool value)
{
    if (column >= mWidth || row >= mHeight)
        return;
    uint32& word = mpColumns[column][row / 32];
    const uint32 bit = 1u << (row % 32);
    word = value ? (word | bit) : (word & ~bit);
}

void cJXCellMap<bool>::Allocate(uint32 width, uint32 height)
{
    mWidth = width;
    mHeight = height;
    // Rounds up without a sum that could wrap: 32 rows take 1 word, 33 take 2.
    mWordsPerColumn = height / 32 + (height % 32 != 0 ? 1 : 0);
    mpColumns = new uint32*[width];
    for (uint32 column = 0; column < width; ++column)
        mpColumns[column] = new uint32[mWordsPerColumn]();
}

void cJXCellMap<bool>::Free()
{
    for (uint32 column = 0; column < mWidth; ++column)
        delete[] mpColumns[column];
    delete[] mpColumns;
    mpColumns = nullptr;
    mWidth = mHeight = mWordsPerColumn = 0;
}
