#pragma once
#include "VQMSim/tests/Simulator/TestGridTracts.h"

#include <vector>

// A grid of tracts of 16 m cells over a city of the given cells.
template <class T> class cTestTractGrid : public cTestGridTracts<T>
{
public:
    cTestTractGrid(int cellsX, int cellsZ, int tractSize)
    {
        this->Layout(tractSize == 2 ? 2 : 1, (cellsX + tractSize - 1) / tractSize,
                     (cellsZ + tractSize - 1) / tractSize);
    }
    bool QueryInterface(uint32, void**) override { return false; }
    void SetTractSize(int) override {}

    std::vector<std::vector<T>> Values() const { return this->mValues; }
};
