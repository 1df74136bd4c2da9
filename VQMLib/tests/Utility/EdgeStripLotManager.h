/*
 * Works out, from a lot's inclusive cell rectangle and an edge bit, the strip of cells just
 * outside that edge or the line of vertices on it.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"

// The strips of cells beyond a lot's edges, and the vertex lines along them,
// in a city of a given number of cells each way.
class cEdgeStripLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    static constexpr int kCells = 64;

    explicit cEdgeStripLotManager(int cells = kCells) : mCells(cells) {}

    bool GetNeighborCellsAtEdgeOfLot(const VQMRect<int>& r, int mask, VQMRect<int>& out) const override
    {
        // Bits are tried from 1 up to 8 and the first one set decides. At the city's border the
        // comma expression is not reached, so out keeps its old value.
        if (mask & 1)
            return r.z1 >= 1 && (out = {r.x1, r.z1 - 1, r.x2, r.z1 - 1}, true);
        if (mask & 2)
            return r.x2 < mCells - 1 && (out = {r.x2 + 1, r.z1, r.x2 + 1, r.z2}, true);
        if (mask & 4)
            return r.z2 < mCells - 1 && (out = {r.x1, r.z2 + 1, r.x2, r.z2 + 1}, true);
        if (mask & 8)
            return r.x1 >= 1 && (out = {r.x1 - 1, r.z1, r.x1 - 1, r.z2}, true);
        return false;
    }
    // Vertices run one past the cells: cells 3 to 5 have vertices 3 to 6.
    void GetVerticesAtEdgeOfLot(const VQMRect<int>& r, int mask, VQMRect<int>& out) const override
    {
        if (mask & 1)
            out = {r.x1, r.z1, r.x2 + 1, r.z1};
        else if (mask & 2)
            out = {r.x2 + 1, r.z1, r.x2 + 1, r.z2 + 1};
        else if (mask & 4)
            out = {r.x1, r.z2 + 1, r.x2 + 1, r.z2 + 1};
        else if (mask & 8)
            out = {r.x1, r.z1, r.x1, r.z2 + 1};
    }

    int mCells;
};
