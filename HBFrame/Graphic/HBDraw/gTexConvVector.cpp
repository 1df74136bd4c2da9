/*
 * Picks the function that copies a rectangle from one pixel format to another. The table of
 * function pointers is built at compile time, and both getters reach it through Lookup, which
 * refuses unsupported types before it turns them into indexes.
 */
#include "HBFrame/Graphic/HBDraw/gTexConvVector.h"

namespace
{
using namespace nHBDrawSoftRender;

// Wraps the array, since a function cannot return a bare array by value and Make returns the whole
// table.
struct cTexConvTable
{
    tBltRect entries[kTexConvFormats][kTexConvFormats][2] = {};
};

// Fills the table's rows and columns in the order the formats are given.
template <class... tFormats> struct cTexConvFormats
{
    template <class D> static constexpr void FillRow(tBltRect (&row)[kTexConvFormats][2])
    {
        uint32 column = 0;
        ((row[column][0] = &cBlitter<D, tFormats, false>::BltRect,
          row[column][1] = &cBlitter<D, tFormats, true>::BltRect, ++column),
         ...);
    }

    static constexpr cTexConvTable Make()
    {
        cTexConvTable table;
        uint32 row = 0;
        (FillRow<tFormats>(table.entries[row++]), ...);
        return table;
    }
};

// The format order must match TexConvIndex: 1555 is type 6, so 6 - 4 = 2, the third format here.
constexpr cTexConvTable kTexConvTable =
    cTexConvFormats<tFormatX555, tFormat565, tFormat1555, tFormat4444, tFormatX888, tFormat8888>::Make();

bool HasRectangleCopy(const cHBBufferColorType& type)
{
    return type.type >= cHBBufferColorType::kColorType555 && type.type <= cHBBufferColorType::kColorType8888;
}

nHBDrawSoftRender::tBltRect Lookup(const cHBBufferColorType& destination, const cHBBufferColorType& source,
                                   uint32 keyed)
{
    // Must come before TexConvIndex, which maps unknown types to 0 and would hand them the 555
    // copy.
    if (!HasRectangleCopy(destination) || !HasRectangleCopy(source))
        return nullptr;
    return gTexConvVector[TexConvIndex(destination)][TexConvIndex(source)][keyed];
}
} // namespace

const nHBDrawSoftRender::tBltRect (&gTexConvVector)[kTexConvFormats][kTexConvFormats][2] =
    kTexConvTable.entries;

uint32 TexConvIndex(const cHBBufferColorType& type)
{
    const uint32 value = type.type;
    return value >= cHBBufferColorType::kColorType565 && value <= cHBBufferColorType::kColorType8888
               ? value - 4
               : 0;
}

nHBDrawSoftRender::tBltRect GetPixelBlitter(cHBBufferColorType& destination, cHBBufferColorType& source)
{
    return Lookup(destination, source, 0);
}

nHBDrawSoftRender::tBltRect GetPixelBlitterColorKey(cHBBufferColorType& destination,
                                                    cHBBufferColorType& source)
{
    return Lookup(destination, source, 1);
}
