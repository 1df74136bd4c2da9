#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMRect.h"

#include <list>
#include <vector>

class cIVQMAutomataController;
struct cQ3DVector3;

// A coarse square grid over the city listing, per cell of 8 by 8 city cells
// (128 m), the controllers whose area touches it, so that lookups by
// position look at one cell. It holds no references: the controller
// manager owns the controllers.
class cVQMControllerGrid
{
public:
    using tCell = std::list<cIVQMAutomataController*>;

    static constexpr float kMetresPerGridCell = 128.0f;
    static constexpr uint32 kCityCellsPerGridCell = 8;

    // Sizes the grid from the city; a 1 by 1 grid without one.
    void Init();

    // The cells a circle touches.
    void GetGridBounds(const cQ3DVector3& position, float radius, VQMRect<uint8>& rect) const;
    // The cells a controller's bounding box touches.
    void GetGridBounds(cIVQMAutomataController* controller, VQMRect<uint8>& rect) const;

    void AddController(cIVQMAutomataController* controller);
    // Touches only the cells that enter or leave the controller's rectangle.
    void MoveController(cIVQMAutomataController* controller);
    // Searches every cell.
    void RemoveController(cIVQMAutomataController* controller);
    // Empties every cell.
    void Clear();

    tCell& GetTractByWorldPos(float x, float z);

    uint8 GetCellsX() const { return mCellsX; }
    uint8 GetCellsZ() const { return mCellsZ; }
    uint8 GetShift() const { return mShift; }
    float GetWidth() const { return mWidth; }
    float GetDepth() const { return mDepth; }

private:
    tCell& CellAt(uint32 x, uint32 z) { return mCells[(z << mShift) + x]; }
    uint8 CellOf(float metres) const;
    uint8 UpperCellOf(float metres) const;
    void AddToRect(cIVQMAutomataController* controller, const VQMRect<uint8>& rect,
                   const VQMRect<uint8>* except);
    void RemoveFromRect(cIVQMAutomataController* controller, const VQMRect<uint8>& rect,
                        const VQMRect<uint8>& except);

    std::vector<tCell> mCells{1};
    uint8 mCellsX = 1;
    uint8 mCellsZ = 1;
    uint8 mShift = 0;
    float mWidth = 0.0f;
    float mDepth = 0.0f;
};
