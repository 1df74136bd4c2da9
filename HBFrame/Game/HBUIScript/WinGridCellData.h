#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

// The copy of one "wingridcell" record that the layout reader keeps on a
// grid's window for the layout writer. A text cell keeps its text and a key
// of 0 and 0; a resource cell keeps its key and an empty text. The font
// mapping ID and the format numbers are filled only for a formatted cell.
struct WinGridCellData
{
    // The window parameter holding the matrix of cell copies.
    static constexpr uint32 kParamID = 0x287A7136;
    static constexpr int kFormatNumberCount = 5;

    uint32 mnGroup = 0;
    uint32 mnInstance = 0;
    uint32 mnFlags = 0;
    cJXString mText;
    uint32 mnFontMappingID = 0;
    // Text colour, horizontal and vertical alignment, border, border value.
    std::array<uint32, kFormatNumberCount> mFormat{};
};
