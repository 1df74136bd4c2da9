/*
 * Steps a wrapping grid by the rules of Conway's Game of Life, with each live cell holding its
 * age. DoNextIteration reads the current grid, writes the other one, swaps the two and reports the
 * cells to the callbacks. A step writes each cell of its target, so what an older generation left
 * there does not matter. DoEdit changes the current grid, so an edit counts in the next step.
 */
#include "VQM000App/CityView/EffectTools/cVQMGameOfLifeSimulator.h"

#include <algorithm>
#include <random>

namespace
{
inline uint8 GameOfLifeAlive(uint8 cell)
{
    return cell != 0 ? 1 : 0;
}

// Without branches, so that a row's loop vectorises: a live cell survives
// 2 or 3 neighbours and ages up to the maximum; a dead one is born of 3.
inline uint8 GameOfLifeNext(uint8 cell, uint8 neighbours)
{
    // Minus one as a byte is 0xFF, which makes a mask. A cell of age 5 with 2 neighbours gives
    // 0xFF & 0xFF & 6 = 6, with 4 neighbours 0; age 191 stays 191; a dead cell with 3 neighbours
    // gives 1.
    const uint8 alive = uint8(-uint8(cell != 0));
    // Setting the lowest bit maps 2 and 3 both to 3, so one comparison covers both.
    const uint8 survives = uint8(-uint8((neighbours | 1) == 3));
    const uint8 aged = uint8(cell + uint8(cell < cVQMGameOfLifeSimulator::kMaxAge));
    const uint8 born = uint8(neighbours == 3);
    return uint8((alive & survives & aged) | (~alive & born));
}

// The cell's own column sum counts the cell itself: take it away. Bytes
// alias everything: the pointers are declared apart and the width is a
// copy, so that the loop over the row vectorises.
inline uint8 GameOfLifeCell(const uint8* __restrict row, const uint8* __restrict sums, uint32 x, uint32 left,
                            uint32 right)
{
    // Three column sums reach 9 at most, so the byte cannot overflow.
    return GameOfLifeNext(row[x], uint8(sums[left] + sums[x] + sums[right] - GameOfLifeAlive(row[x])));
}

void GameOfLifeStepRow(const uint8* __restrict above, const uint8* __restrict row,
                       const uint8* __restrict below, uint8* __restrict out, uint8* __restrict sums,
                       const uint32 width)
{
    for (uint32 x = 0; x < width; ++x)
        sums[x] = uint8(GameOfLifeAlive(above[x]) + GameOfLifeAlive(row[x]) + GameOfLifeAlive(below[x]));
    // Needs a width of at least 1, or the subtraction wraps around; DoNextIteration returns early
    // for 0.
    const uint32 last = width - 1;
    // The end columns wrap to the other side and are done apart, which keeps the inner loop free
    // of a wrap test. At width 1 the column is its own left and right neighbour.
    out[0] = GameOfLifeCell(row, sums, 0, last, width > 1 ? 1 : 0);
    for (uint32 x = 1; x < last; ++x)
        out[x] = GameOfLifeCell(row, sums, x, x - 1, x + 1);
    if (last > 0)
        out[last] = GameOfLifeCell(row, sums, last, last - 1, 0);
}
} // namespace

void cVQMGameOfLifeSimulator::Init(uint32 width, uint32 height, bool randomize)
{
    Shutdown();
    mWidth = width != 0 ? width : kDefaultSide;
    mHeight = height != 0 ? height : kDefaultSide;
    // Widened before multiplying, so that two large sides do not overflow 32 bits where size_t is
    // 64 bits wide.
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
    // With both sides 0, IsInGrid refuses each cell and DoNextIteration does nothing until the
    // next Init. The callbacks, pause and edit mode are kept.
    mWidth = 0;
    mHeight = 0;
}

void cVQMGameOfLifeSimulator::RandomizeCells()
{
    std::mt19937 generator(kRandomSeed);
    std::uniform_int_distribution<int> coin(0, 1);
    // Both grids get the same cells, so the outcome does not depend on which one is current.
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
        // The rows wrap too: of 16, row 0 has row 15 above it and row 15 has row 0 below.
        const uint32 up = z == 0 ? mHeight - 1 : z - 1;
        const uint32 down = z + 1 == mHeight ? 0 : z + 1;
        GameOfLifeStepRow(read + size_t(up) * mWidth, read + size_t(z) * mWidth, read + size_t(down) * mWidth,
                          write + size_t(z) * mWidth, mColumnSums.data(), mWidth);
    }
    // Swapped before the report, because ReportCells reads the current grid and must see the new
    // generation.
    mCurrent = 1 - mCurrent;
    ReportCells();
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
