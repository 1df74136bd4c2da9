#pragma once
#include "HBFrame/Graphic/KorGLHelp/cJXTile.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"

#include <deque>

// Cuts an image of any size into textures whose sides are powers of two:
// full tiles of the largest side first, then the strips left along the right
// and bottom edges packed, several pieces to a tile, into tiles no larger
// than the uncovered area needs.
class cJXTileSetup
{
public:
    // Discards earlier tiles. Sides of the image are rounded up to a multiple
    // of the alignment; an empty image has no tiles.
    void Init(const cJXSize& size, uint32 minTile, uint32 maxTile, uint32 alignment);

    // In creation order; the index must be below GetTileCount.
    const cJXTile& GetTile(int32 index) const { return mTiles[size_t(index)]; }
    int32 GetTileCount() const { return int32(mTiles.size()); }
    // The most pieces any one tile holds; at least 1.
    int32 GetMaxFragmentsPerTile() const { return int32(mMaxFragmentsPerTile); }

private:
    using tRectList = std::deque<cJXRect>;

    void AddFullTiles(uint32 columns, uint32 rows);
    void PackStrips(tRectList strips, int64 uncovered);
    // Places a piece of the rectangle into the newest tile's free area and
    // sends what remains of both back to their lists.
    void PlacePiece(const cJXRect& rect, tRectList& current, tRectList& next, tRectList& freeList,
                    int64& uncovered);
    void AddPackingTile(tRectList& freeList, int64 uncovered);
    void AddPiece(cJXTile& tile, int32 sourceX, int32 sourceY, int32 textureX, int32 textureY, int32 width,
                  int32 height);
    // Extends a rectangle of the list that the new one continues exactly,
    // else adds the new one at the front.
    static void MergeRectangle(tRectList& list, const cJXRect& rect);

    // Tiles never move once added.
    std::deque<cJXTile> mTiles;
    cJXSize mImageSize;
    uint32 mMinTile = 16;
    uint32 mMaxTile = 256;
    uint32 mAlignment = 1;
    uint32 mMaxFragmentsPerTile = 1;
};
