#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/cVQMLocalGridHelper.h"

class cITRNTerrainView;
class cIVQMView3DWin;
class cIVQMVisualEffect;

// What the network controls show under the cursor: a cell outline and the
// local grid, both following the picked terrain point snapped to the centre
// of its cell.
class cVQMNetworkCellCursor
{
public:
    static constexpr const char* kOutlineEffectName = "local_tile_outline";

    cVQMNetworkCellCursor();
    ~cVQMNetworkCellCursor();
    cVQMNetworkCellCursor(const cVQMNetworkCellCursor&) = delete;
    cVQMNetworkCellCursor& operator=(const cVQMNetworkCellCursor&) = delete;

    // Reads the terrain's cell width and view, starts the grid and makes the outline.
    void Init();
    void Shutdown();

    // Picks the terrain under the screen point; on a hit the point is snapped
    // to its cell centre. The last point stays when the pick misses; moved
    // tells whether the point differs from the one before.
    bool Pick(cIVQMView3DWin* view, int x, int y, bool& moved);
    // Moves the grid and an outline w cells wide to the last point.
    void ShowAt(int width);
    void StopOutline();
    void StartOutline();
    void HideGrid() { mLocalGrid.ShowEffect(false); }
    // Shows the local grid where the terrain shows none of its own.
    void ShowGrid();
    // The next pick counts as moved whatever it finds.
    void ForceMoved() { mLastCursorPoint[0] = 1.0e10f; }

    const float* LastCursorPoint() const { return mLastCursorPoint; }
    float CellWidth() const { return mCellWidth; }
    cIVQMVisualEffect* OutlineEffect() const { return mpOutlineEffect; }

private:
    cJXAutoRefCount<cITRNTerrainView> mpTerrainView;
    float mCellWidth = 16.0f;
    float mLastCursorPoint[3] = {-1.0f, -1.0f, -1.0f};
    cJXAutoRefCount<cIVQMVisualEffect> mpOutlineEffect;
    cVQMLocalGridHelper mLocalGrid;
};
