/*
 * Runs Conway's Game of Life on a grid whose edges wrap around. Two buffers take turns: each step
 * reads the current one, writes the other, swaps them and reports the cells through the callbacks.
 * A cell holds 0 when dead and otherwise its age in steps, up to kMaxAge.
 */
#include "VQM000App/CityView/cVQMGameOfLifeSimulator.h"

#include <algorithm>
#include <random>

namespace
{
inline uint8 GameOfLifeAlive(uint8 cell)
{
    return cell != 0 ? 1 : 0;
}

inline uint8 GameOfLifeNext(uint8 cell, uint32 neighbours)
{
    if (cell == 0)
        return neighbours == 3 ? 1 : 0;
    if (neighbours != 2 && neighbours != 3)
        return 0;
    // Without the cap the age would in time wrap from 255 to 0, and a living cell would turn dead.
    return cell < cVQMGameOfLifeSimulator::kMaxAge ? uint8(cell + 1) : cell;
}
} // namespace

void cVQMGameOfLifeSimulator::Init(uint32 width, uint32 height, bool randomize)
{
    Shutdown();
    mWidth = width != 0 ? width : kDefaultSide;
    mHeight = height != 0 ? height : kDefaultSide;
    const size_t cells = size_t(mWidth) * mHeight;
    mGrids[0].assign(cells, 0);
    mGrids[1].assign(cells, 0);
    mColumnSums.assign(mWidth, 0);
    mCurrent = 0;
    if (randomize)
        RandomizeCells();
}

void cVQMGameOfLifeSimulator::Shutdown()
{
    for (std::vector<uint8>& grid : mGrids)
        grid = {};
    mColumnSums = {};
    // A width of 0 marks the grid as not set up, and DoNextIteration then does nothing.
    mWidth = 0;
    mHeight = 0;
}

void cVQMGameOfLifeSimulator::RandomizeCells()
{
    // The seed is fixed, so grids with the same number of cells start with the same pattern.
    std::mt19937 generator(kRandomSeed);
    std::uniform_int_distribution<int> coin(0, 1);
    for (size_t i = 0; i < Current().size(); ++i)
        mGrids[0][i] = mGrids[1][i] = uint8(coin(generator));
}

void cVQMGameOfLifeSimulator::ClearCells()
{
    for (std::vector<uint8>& grid : mGrids)
        std::fill(grid.begin(), grid.end(), uint8(0));
}

void cVQMGameOfLifeSimulator::DoEdit(uint32 x, uint32 z)
{
    if (!IsInGrid(x, z))
        return;
    Current()[x + size_t(z) * mWidth] = mEditMode == kEditDraw ? 1 : 0;
}

void cVQMGameOfLifeSimulator::SetCellFunctions(tCellFunction on, tCellFunction off, void* context)
{
    mpCellOn = on;
    mpCellOff = off;
    mpContext = context;
}

void cVQMGameOfLifeSimulator::DoNextIteration()
{
    if (mbPaused || mWidth == 0)
        return;
    const uint8* read = mGrids[mCurrent].data();
    uint8* write = mGrids[1 - mCurrent].data();
    for (uint32 z = 0; z < mHeight; ++z)
    {
        const uint32 up = z == 0 ? mHeight - 1 : z - 1;
        const uint32 down = z + 1 == mHeight ? 0 : z + 1;
        StepRow(read + size_t(up) * mWidth, read + size_t(z) * mWidth, read + size_t(down) * mWidth,
                write + size_t(z) * mWidth);
    }
    // The swap has to come before the report, which reads the current grid.
    mCurrent = 1 - mCurrent;
    ReportCells();
}

void cVQMGameOfLifeSimulator::StepRow(const uint8* above, const uint8* row, const uint8* below, uint8* out)
{
    uint8* sums = mColumnSums.data();
    // Ages are reduced to 0 or 1 first, so a column sum is at most 3.
    for (uint32 x = 0; x < mWidth; ++x)
        sums[x] = uint8(GameOfLifeAlive(above[x]) + GameOfLifeAlive(row[x]) + GameOfLifeAlive(below[x]));
    const uint32 last = mWidth - 1;
    // The cell's own column sum counts the cell itself: take it away.
    auto step = [&](uint32 x, uint32 left, uint32 right) {
        // Column sums of 2, 3 and 1 around a living cell give 2 + 3 + 1 - 1 = 5 neighbours, and
        // the cell dies.
        out[x] = GameOfLifeNext(row[x], uint32(sums[left] + sums[x] + sums[right] - GameOfLifeAlive(row[x])));
    };
    // The first and last columns wrap to each other. At width 1 the column is its own neighbour on
    // both sides; at width 2 the other column counts twice.
    step(0, last, mWidth > 1 ? 1 : 0);
    for (uint32 x = 1; x < last; ++x)
        step(x, x - 1, x + 1);
    if (last > 0)
        step(last, last - 1, 0);
}

void cVQMGameOfLifeSimulator::ReportCells() const
{
    if (!mpCellOn && !mpCellOff)
        return;
    const uint8* cells = Current().data();
    for (uint32 z = 0; z < mHeight; ++z)
        for (uint32 x = 0; x < mWidth; ++x)
        {
            const tCellFunction report = cells[x + size_t(z) * mWidth] != 0 ? mpCellOn : mpCellOff;
            if (report)
                report(int(x), int(z), mpContext);
        }
}
