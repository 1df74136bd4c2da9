#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

class cIHBBuffer;
class cIHBDrawContext;
class cIVQMTiledScrollingCanvasSource;

// A cache of tiles over a scrolling picture. The grid covers the view with
// one tile to spare in each direction; scrolling by less than the grid keeps
// the tiles that stay in view and marks only the newly exposed ones dirty,
// and drawing renders a dirty tile through the source before it shows it.
class cVQMTiledScrollingCanvas : public cJXRefCount
{
public:
    // Tiles for a view; false, and no tiles, when a buffer cannot be made.
    bool Init(int32 viewWidth, int32 viewHeight, int32 tileWidth, int32 tileHeight,
              cIVQMTiledScrollingCanvasSource* source);
    void Shutdown();

    // Puts the view's top-left corner at picture point (x, y).
    void ScrollTo(int32 x, int32 y);
    // Marks the tiles under a rectangle of the picture dirty.
    void InvalidateRect(const cJXRect& rect);
    void InvalidateAll();
    // Renders the dirty tiles, then, with a context, shows the view at (x, y)
    // of the context's target.
    void Render(cIHBDrawContext* context, int32 x, int32 y);

    int32 GetColumns() const { return mColumns; }
    int32 GetRows() const { return mRows; }
    bool IsDirty(int32 column, int32 row) const { return Tile(column, row).dirty; }
    cIHBBuffer* GetTileBuffer(int32 column, int32 row) const { return Tile(column, row).buffer; }

private:
    struct cTile
    {
        cJXAutoRefCount<cIHBBuffer> buffer;
        bool dirty = true;
    };
    cTile& Tile(int32 column, int32 row) { return mTiles[size_t(row) * size_t(mColumns) + size_t(column)]; }
    const cTile& Tile(int32 column, int32 row) const
    {
        return mTiles[size_t(row) * size_t(mColumns) + size_t(column)];
    }
    void Show(cIHBDrawContext* context, int32 column, int32 row, const cJXRect& view);

    std::vector<cTile> mTiles;
    int32 mOriginColumn = 0;
    int32 mOriginRow = 0;
    int32 mOffsetX = 0;
    int32 mOffsetY = 0;
    int32 mTileWidth = 256;
    int32 mTileHeight = 256;
    int32 mColumns = 0;
    int32 mRows = 0;
    int32 mViewWidth = 0;
    int32 mViewHeight = 0;
    // The view owns the canvas; it shuts the canvas down before it goes.
    cIVQMTiledScrollingCanvasSource* mpSource = nullptr;
};
