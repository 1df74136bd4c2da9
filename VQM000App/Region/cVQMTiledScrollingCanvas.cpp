/*
 * Shows a scrolling view through a grid of tile images slightly larger than the view. Init builds
 * the grid, ScrollTo moves its origin and reuses the tiles that stay visible, and the invalidate
 * calls mark tiles as dirty. Render then has the source repaint the dirty tiles and copies the
 * visible part of each one to the context. Scrolling paints nothing itself, so Render must follow
 * it.
 */
#include "VQM000App/Region/cVQMTiledScrollingCanvas.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "VQM000App/Region/cIVQMTiledScrollingCanvasSource.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Rounds toward minus infinity.
int32 FloorDiv(int32 value, int32 divisor)
{
    // Division cuts toward zero: -1 / 256 gives 0, which is too high and is lowered to -1. An
    // exact -256 stays at -1.
    const int32 quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

int32 Wrapped(int32 index, int32 count)
{
    const int32 rest = index % count;
    return rest < 0 ? rest + count : rest;
}

// The most tiles a side: views are screens, not pictures.
constexpr int32 kMostTilesASide = 64;
} // namespace

bool cVQMTiledScrollingCanvas::Init(int32 viewWidth, int32 viewHeight, int32 tileWidth, int32 tileHeight,
                                    cIVQMTiledScrollingCanvasSource* source)
{
    // Any earlier grid goes first, so a call with bad sizes leaves the canvas empty.
    Shutdown();
    if (viewWidth <= 0 || viewHeight <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return false;
    mViewWidth = viewWidth;
    mViewHeight = viewHeight;
    mTileWidth = tileWidth;
    mTileHeight = tileHeight;
    // A view 800 wide with tiles of 256 gets 799 / 256 + 2 = 5 columns, enough when the view
    // starts partway into a tile.
    mColumns = std::min((viewWidth - 1) / tileWidth + 2, kMostTilesASide);
    mRows = std::min((viewHeight - 1) / tileHeight + 2, kMostTilesASide);
    mOriginColumn = mOriginRow = mOffsetX = mOffsetY = 0;
    mpSource = source;
    mTiles.resize(size_t(mColumns) * size_t(mRows));
    for (cTile& tile : mTiles)
    {
        tile.buffer = VQMMakeARGBImage(uint32(tileWidth), uint32(tileHeight));
        if (!tile.buffer)
        {
            // Gives up the tiles made so far; Shutdown skips those that never got a buffer.
            Shutdown();
            return false;
        }
    }
    return true;
}

void cVQMTiledScrollingCanvas::Shutdown()
{
    for (cTile& tile : mTiles)
        if (tile.buffer)
            tile.buffer->Shutdown();
    mTiles.clear();
    mColumns = mRows = 0;
    mpSource = nullptr;
}

void cVQMTiledScrollingCanvas::ScrollTo(int32 x, int32 y)
{
    if (mTiles.empty())
        return;
    const int32 column = FloorDiv(x, mTileWidth), row = FloorDiv(y, mTileHeight);
    const int32 dc = column - mOriginColumn, dr = row - mOriginRow;
    // Beyond these limits no old tile is still in view, so all are marked dirty where they are.
    if (std::abs(dc) < mColumns && std::abs(dr) < mRows)
    {
        // Tile (i, j) takes over old tile (i + dc, j + dr), rotating the
        // buffers; the ones that wrapped round show new ground.
        std::vector<cTile> moved(mTiles.size());
        for (int32 j = 0; j < mRows; ++j)
            for (int32 i = 0; i < mColumns; ++i)
            {
                // With 5 columns and dc = 1, column 4 takes over old column 0, whose picture is
                // now wrong, so it turns dirty. A tile that was already dirty stays so.
                cTile& tile = moved[size_t(j) * size_t(mColumns) + size_t(i)];
                tile = Tile(Wrapped(i + dc, mColumns), Wrapped(j + dr, mRows));
                const bool wrapped = i + dc < 0 || i + dc >= mColumns || j + dr < 0 || j + dr >= mRows;
                tile.dirty = tile.dirty || wrapped;
            }
        mTiles.swap(moved);
    }
    else
        InvalidateAll();
    mOriginColumn = column;
    mOriginRow = row;
    // The offset runs from 0 to one less than the tile width, also for negative x: -1 gives column
    // -1 and offset 255 with tiles of 256.
    mOffsetX = x - column * mTileWidth;
    mOffsetY = y - row * mTileHeight;
}

void cVQMTiledScrollingCanvas::InvalidateRect(const cJXRect& rect)
{
    for (int32 j = 0; j < mRows; ++j)
        for (int32 i = 0; i < mColumns; ++i)
        {
            // Canvas pixels are worked out in 64 bits, so the product of a far column and the tile
            // size does not overflow.
            const int64 left = int64(mOriginColumn + i) * mTileWidth,
                        top = int64(mOriginRow + j) * mTileHeight;
            if (rect.left < left + mTileWidth && rect.right > left && rect.top < top + mTileHeight &&
                rect.bottom > top)
                Tile(i, j).dirty = true;
        }
}

void cVQMTiledScrollingCanvas::InvalidateAll()
{
    for (cTile& tile : mTiles)
        tile.dirty = true;
}

void cVQMTiledScrollingCanvas::Render(cIHBDrawContext* context, int32 x, int32 y)
{
    const cJXRect view{x, y, x + mViewWidth, y + mViewHeight};
    for (int32 j = 0; j < mRows; ++j)
        for (int32 i = 0; i < mColumns; ++i)
        {
            cTile& tile = Tile(i, j);
            // The source is given the tile's place on the whole canvas: origin column 3 and i = 2
            // with tiles of 256 give 1280.
            if (tile.dirty && mpSource)
                mpSource->RenderTile(tile.buffer, mTileWidth * (i + mOriginColumn),
                                     mTileHeight * (j + mOriginRow));
            tile.dirty = false;
            // Without a context the dirty tiles are still repainted, but nothing is shown.
            if (context)
                Show(context, i, j, view);
        }
}

void cVQMTiledScrollingCanvas::Show(cIHBDrawContext* context, int32 column, int32 row, const cJXRect& view)
{
    const int32 left = view.left + column * mTileWidth - mOffsetX,
                top = view.top + row * mTileHeight - mOffsetY;
    const cJXRect shown{std::max(left, view.left), std::max(top, view.top),
                        std::min(left + mTileWidth, view.right), std::min(top + mTileHeight, view.bottom)};
    if (shown.IsEmpty())
        return;
    // The shown part in the tile's own pixels: with the view at 0 and an offset of 100, the first
    // tile of 256 starts at -100, and its pixels 100 to 256 land at 0 to 156.
    const cJXRect from{shown.left - left, shown.top - top, shown.right - left, shown.bottom - top};
    context->Blt(Tile(column, row).buffer, from, shown);
}
