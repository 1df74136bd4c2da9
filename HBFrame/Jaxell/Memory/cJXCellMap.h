#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

template <class T> class cJXCellMap;

// A width x height map of bits, kept as one array of 32-bit words per
// column: the cell at (column, row) is bit row % 32 of word row / 32.
template <> class cJXCellMap<bool>
{
public:
    cJXCellMap(uint32 width, uint32 height, const bool& initial);
    cJXCellMap(const cJXCellMap& other);
    cJXCellMap& operator=(const cJXCellMap& other);
    virtual ~cJXCellMap();

    uint32 Width() const { return mWidth; }
    uint32 Height() const { return mHeight; }
    uint32 WordsPerColumn() const { return mWordsPerColumn; }

    // Cells outside the map read as false and ignore writes.
    bool GetValue(uint32 column, uint32 row) const;
    void SetValue(uint32 column, uint32 row, bool value);

private:
    void Allocate(uint32 width, uint32 height);
    void Free();

    uint32 mWidth = 0;
    uint32 mHeight = 0;
    uint32 mWordsPerColumn = 0;
    uint32** mpColumns = nullptr;
};
