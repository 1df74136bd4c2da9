#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The copy of one "wingridcol" record, kept on a grid's window at
// (column, 0) for the layout writer. The second number is only kept: a
// record sets the width of its one column.
struct WinGridColData
{
    static constexpr uint32 kParamID = 0xC88CCB6D;

    int32 mnColumn = 0;
    int32 mnSecond = 0;
    int32 mnWidth = 0;
};
