#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <algorithm>

// What the view's status displays show, worked out apart from their windows.

// The row of the rating bar's gradient image that a mayor rating (-100 to
// 100) picks, lowest rating first; -1 for an image without rows, which
// gives no bar at all.
constexpr int32 VQMRatingBarRow(int32 rating, int32 imageHeight)
{
    if (imageHeight <= 0)
        return -1;
    const int64 shifted = std::clamp<int64>(int64(rating) + 100, 0, 200);
    return int32(std::min<int64>(imageHeight * shifted / 200, imageHeight - 1));
}

// The trend arrows grow by this many pixels per row the bar moved, up to
// three steps either way.
constexpr int32 kRatingArrowStepWidth = 7;
constexpr int32 kRatingArrowMostSteps = 3;

constexpr int32 VQMRatingArrowSteps(int32 row, int32 lastRow)
{
    return int32(std::clamp<int64>(int64(row) - lastRow, -kRatingArrowMostSteps, kRatingArrowMostSteps));
}

// The year the date shows: years since the city's start, wrapped so that
// it never passes 10000 (10001 shows as 1).
constexpr int32 VQMShownYears(int32 year, int32 startYear)
{
    constexpr int64 kWrap = 10000;
    const int64 years = int64(year) - startYear;
    return int32(years > kWrap ? (years - 1) % kWrap + 1 : years);
}

// The clock face image holds 48 square cells side by side, one per half
// hour of the day.
constexpr int32 kClockFaceCellSide = 37;

constexpr int32 VQMClockFaceCell(uint32 hour, uint32 minute)
{
    return int32(2 * hour + (minute > 29 ? 1 : 0));
}

// The cell's area of an image of that size, cut to the image; empty when
// the image does not reach the cell.
constexpr cJXRect VQMClockFaceArea(int32 cell, int32 imageWidth, int32 imageHeight)
{
    const int64 left = int64(cell) * kClockFaceCellSide;
    cJXRect area;
    area.left = int32(std::clamp<int64>(left, 0, std::max(imageWidth, 0)));
    area.right = int32(std::clamp<int64>(left + kClockFaceCellSide, area.left, std::max(imageWidth, 0)));
    area.bottom = std::clamp(imageHeight, 0, kClockFaceCellSide);
    return area;
}
