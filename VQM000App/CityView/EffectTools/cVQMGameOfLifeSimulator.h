#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The game-of-life tool's grid: a torus of cells, each 0 when dead or its
// age from 1 to kMaxAge when alive, stepped one generation at a time. Two
// grids take turns as the generation read and the one written.
class cVQMGameOfLifeSimulator
{
public:
    using tCellFunction = void (*)(int x, int z, void* context);

    static constexpr uint8 kMaxAge = 191;
    static constexpr uint32 kDefaultSide = 16;
    static constexpr uint32 kRandomSeed = 0xFFFFFFFF;

    enum eEditMode : uint32
    {
        kEditDraw = 0,
        kEditErase = 1,
    };

    // A side of 0 becomes kDefaultSide.
    void Init(uint32 width, uint32 height, bool randomize);
    void Shutdown();
    // Every cell alive or dead at even odds, the same cells every time.
    void RandomizeCells();
    void ClearCells();
    // Draws or erases the cell; cells off the grid are ignored.
    void DoEdit(uint32 x, uint32 z);
    // One generation, then the cell functions for every cell.
    void DoNextIteration();

    void SetPaused(bool paused) { mbPaused = paused; }
    void SetEditMode(eEditMode mode) { mEditMode = mode; }
    eEditMode GetEditMode() const { return mEditMode; }
    void SetCellFunctions(tCellFunction on, tCellFunction off, void* context);

    uint32 GetWidth() const { return mWidth; }
    uint32 GetHeight() const { return mHeight; }
    bool IsInGrid(int64 x, int64 z) const { return x >= 0 && z >= 0 && x < mWidth && z < mHeight; }
    // 0 off the grid.
    uint8 GetCell(int64 x, int64 z) const { return IsInGrid(x, z) ? Current()[size_t(x + z * mWidth)] : 0; }
    // The current generation, row by row.
    const std::vector<uint8>& GetCells() const { return Current(); }

private:
    const std::vector<uint8>& Current() const { return mGrids[mCurrent]; }
    std::vector<uint8>& Current() { return mGrids[mCurrent]; }
    void ReportCells() const;

    bool mbPaused = false;
    eEditMode mEditMode = kEditDraw;
    uint32 mWidth = 0;
    uint32 mHeight = 0;
    std::vector<uint8> mGrids[2];
    int mCurrent = 0;
    // The live neighbours and the cell itself summed down each column of
    // three rows; kept to spare an allocation per generation.
    std::vector<uint8> mColumnSums;
    tCellFunction mpCellOn = nullptr;
    tCellFunction mpCellOff = nullptr;
    void* mpContext = nullptr;
};
