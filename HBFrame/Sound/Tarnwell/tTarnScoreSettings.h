#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What a score's header sets, with the values of a score that has none.
struct tTarnScoreSettings
{
    static constexpr int32 kMaxGridSize = 64;

    int32 volume = 1024;
    int32 blockMode = 0;
    int32 minCellsPlaying = 0;
    int32 maxCellsPlaying = 4;
    int32 columnGradient = 0;
    int32 rowGradient = 0;
    int32 rowMaxDistance = 2;
    int32 columnMaxDistance = 2;
    int32 rows = 4;
    int32 columns = 4;
    int32 tempo = 120;
    int32 beatsPerBar = 8;
    int32 reservedA = 1;
    int32 reservedB = 1;
    int32 startX = 0;
    int32 startY = 0;

    bool HasValidGrid() const
    {
        return rows >= 1 && rows <= kMaxGridSize && columns >= 1 && columns <= kMaxGridSize;
    }
};
