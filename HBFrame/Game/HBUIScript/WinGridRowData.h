#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The copy of one "wingridrow" record, kept on a grid's window at
// (0, first row) for the layout writer: rows first to last get the height.
struct WinGridRowData
{
    static constexpr uint32 kParamID = 0xC88CCB6E;

    int32 mnFirstRow = 0;
    int32 mnLastRow = 0;
    int32 mnHeight = 0;
};
