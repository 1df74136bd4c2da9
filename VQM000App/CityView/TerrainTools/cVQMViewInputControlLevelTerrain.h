#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

class cITRNTerrain;
class cITRNTerrainView;

// Flattens a dragged rectangle of cells: the rectangle is highlighted while
// the button is held, and on release every vertex of its cells takes the
// altitude of the vertex where the drag began. It costs nothing.
class cVQMViewInputControlLevelTerrain : public cVQMViewInputControl
{
public:
    static constexpr uint32 kToolID = 0x88CEA620;
    static constexpr uint32 kCursorID = 0x071E5703;

    cVQMViewInputControlLevelTerrain();

    bool Init() override;
    bool Shutdown() override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;

    // The rectangle spanning the start and current cells, highlighted.
    void ComputeAndMarkSelectedArea();
    // Sets the selection's corner vertices to the start vertex's altitude.
    void LevelTerrain();

    bool IsDragging() const { return mbDragging; }
    const VQMRect<int32>& GetSelectedArea() const { return mSelected; }

protected:
    ~cVQMViewInputControlLevelTerrain() override;

private:
    bool PickCell(int32 x, int32 y, VQMPoint<int32>& cell);
    void EndDrag();

    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cITRNTerrainView> mpTerrainView;
    bool mbDragging = false;
    VQMPoint<int32> mStartCell;
    VQMPoint<int32> mCurrentCell;
    VQMRect<int32> mSelected;
    float mCellWidth = 16.0f;
    bool mbPreviousCellCursorUpdate = false;
};
