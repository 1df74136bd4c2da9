#pragma once
#include "bench/cBenchStreets.h"

// Every cell a street; the trip from the corner cell to the opposite one.
struct cBenchCornerTrip : cBenchStreets
{
    explicit cBenchCornerTrip(int64_t thousandthsPerCell) : cBenchStreets(thousandthsPerCell, 1)
    {
        finder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationRect);
        finder->SetStartRect({0, 0, 0, 0});
        finder->SetEndRect({kCells - 1, kCells - 1, kCells - 1, kCells - 1});
    }
};
