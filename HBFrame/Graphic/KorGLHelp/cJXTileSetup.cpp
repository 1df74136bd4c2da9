/*
 * Splits an image area into full tiles plus leftover strips, then places the strips piece by piece
 * into further textures. Init cuts the strips and works out the area still uncovered; PackStrips
 * drives PlacePiece until no rectangle is left, and AddPackingTile sizes each new tile from that
 * area. The work lists hold image coordinates, the free list texture coordinates. Full tiles must
 * be added before packing starts, because packed pieces go to mTiles.back().
 */
#include "HBFrame/Graphic/KorGLHelp/cJXTileSetup.h"

#include <algorithm>

namespace
{
uint32 RoundUpTo(uint32 value, uint32 alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}
} // namespace

void cJXTileSetup::Init(const cJXSize& size, uint32 minTile, uint32 maxTile, uint32 alignment)
{
    mTiles.clear();
    mImageSize = size;
    // Zero sides would never grow into a tile that fits.
    mMinTile = std::max<uint32>(minTile, 1);
    mMaxTile = std::max(maxTile, mMinTile);
    mAlignment = std::max<uint32>(alignment, 1);
    mMaxFragmentsPerTile = 1;
    if (size.width <= 0 || size.height <= 0)
        return;

    // Everything below works on the aligned sides; AddPiece cuts the padding off again.
    const uint32 width = RoundUpTo(uint32(size.width), mAlignment);
    const uint32 height = RoundUpTo(uint32(size.height), mAlignment);
    const uint32 columns = width / mMaxTile;
    const uint32 rows = height / mMaxTile;
    const int32 coveredRight = int32(columns * mMaxTile);
    const int32 coveredBottom = int32(rows * mMaxTile);
    if (rows > 0 && columns > 0)
        AddFullTiles(columns, rows);

    // For a 600 x 300 image with a largest side of 256 and alignment 1, two full tiles leave {512,
    // 0, 600, 256} and {0, 256, 600, 300}, an uncovered area of 48928. Without a full row the
    // bottom strip starts at 0 and spans the whole image, so a right strip would be empty.
    tRectList strips;
    if (coveredRight < size.width && coveredBottom != 0)
        strips.push_back({coveredRight, 0, int32(width), coveredBottom});
    if (coveredBottom < size.height)
        strips.push_back({0, coveredBottom, int32(width), int32(height)});
    const int64 uncovered = int64(width) * height - int64(mMaxTile) * mMaxTile * rows * columns;
    PackStrips(std::move(strips), uncovered);
}

void cJXTileSetup::AddFullTiles(uint32 columns, uint32 rows)
{
    const int32 side = int32(mMaxTile);
    for (uint32 row = 0; row < rows; ++row)
        for (uint32 column = 0; column < columns; ++column)
        {
            cJXTile& tile = mTiles.emplace_back();
            tile.width = side;
            tile.height = side;
            AddPiece(tile, int32(column) * side, int32(row) * side, 0, 0, side, side);
        }
}

void cJXTileSetup::PackStrips(tRectList strips, int64 uncovered)
{
    // The free area always belongs to the newest tile: a new tile is made
    // only when it is used up.
    tRectList freeList;
    tRectList current;
    tRectList next = std::move(strips);
    while (!next.empty())
    {
        // current is empty here, so the swap also leaves next empty for the remainders of this
        // pass.
        current.swap(next);
        while (!current.empty())
        {
            // Copied, because pop_front destroys the element and PlacePiece may add to the same
            // list.
            const cJXRect rect = current.front();
            current.pop_front();
            PlacePiece(rect, current, next, freeList, uncovered);
        }
    }
}

void cJXTileSetup::PlacePiece(const cJXRect& rect, tRectList& current, tRectList& next, tRectList& freeList,
                              int64& uncovered)
{
    if (freeList.empty())
        AddPackingTile(freeList, uncovered);

    // Picks the free space that takes the largest piece of the rectangle; on a tie the earliest
    // wins.
    size_t best = 0;
    int64 bestArea = -1;
    for (size_t i = 0; i < freeList.size(); ++i)
    {
        const int64 area = int64(std::min(rect.Width(), freeList[i].Width())) *
                           std::min(rect.Height(), freeList[i].Height());
        if (area > bestArea)
        {
            best = i;
            bestArea = area;
        }
    }
    const cJXRect space = freeList[best];
    freeList.erase(freeList.begin() + ptrdiff_t(best));
    const int32 width = std::min(rect.Width(), space.Width());
    const int32 height = std::min(rect.Height(), space.Height());

    AddPiece(mTiles.back(), rect.left, rect.top, space.left, space.top, width, height);

    // The space is cut without overlap: the part below keeps the full width, the part to the right
    // only the piece's rows. The rectangle is cut the same way, its lower rest staying in this
    // pass and its right rest waiting for the next.
    if (height < space.Height())
        MergeRectangle(freeList, {space.left, space.top + height, space.right, space.bottom});
    if (width < space.Width())
        MergeRectangle(freeList, {space.left + width, space.top, space.right, space.top + height});
    if (height < rect.Height())
        MergeRectangle(current, {rect.left, rect.top + height, rect.right, rect.bottom});
    if (width < rect.Width())
        MergeRectangle(next, {rect.left + width, rect.top, rect.right, rect.top + height});
    // Counted with the padding, as the starting value was.
    uncovered -= int64(width) * height;
}

void cJXTileSetup::AddPackingTile(tRectList& freeList, int64 uncovered)
{
    // The smallest tile that holds what is left, or a full one.
    const int64 largest = int64(mMaxTile) * mMaxTile;
    // Tries side x side, then 2 side x side, then 2 side x 2 side. With a smallest side of 16 and
    // a largest of 256, an area of 2000 gives 64 x 32 and one of 3000 gives 64 x 64.
    int64 side = mMinTile;
    int64 width = side;
    int64 height = side;
    if (side * side < uncovered && side * side < largest)
        for (;; side *= 2)
        {
            if (2 * side * side >= uncovered)
            {
                width = 2 * side;
                height = side;
                break;
            }
            if (4 * side * side >= uncovered || 4 * side * side >= largest)
            {
                width = height = 2 * side;
                break;
            }
        }
    cJXTile& tile = mTiles.emplace_back();
    tile.width = int32(width);
    tile.height = int32(height);
    freeList.assign(1, cJXRect{0, 0, tile.width, tile.height});
}

void cJXTileSetup::AddPiece(cJXTile& tile, int32 sourceX, int32 sourceY, int32 textureX, int32 textureY,
                            int32 width, int32 height)
{
    // Aligned sides may reach past the image.
    width = std::min(width, mImageSize.width - sourceX);
    height = std::min(height, mImageSize.height - sourceY);
    // A piece wholly inside the padding is dropped, though its texture space stays used.
    if (width <= 0 || height <= 0)
        return;
    tile.pieces.push_back({sourceX, sourceY, textureX, textureY, width, height});
    mMaxFragmentsPerTile = std::max(mMaxFragmentsPerTile, uint32(tile.pieces.size()));
}

void cJXTileSetup::MergeRectangle(tRectList& list, const cJXRect& rect)
{
    // The first match ends the search; the grown rectangle is not compared with the others again.
    for (cJXRect& old : list)
    {
        const bool sameRows = old.top == rect.top && old.bottom == rect.bottom;
        const bool sameColumns = old.left == rect.left && old.right == rect.right;
        if (sameRows && old.right == rect.left)
            old.right = rect.right;
        else if (sameRows && old.left == rect.right)
            old.left = rect.left;
        else if (sameColumns && old.bottom == rect.top)
            old.bottom = rect.bottom;
        else if (sameColumns && old.top == rect.bottom)
            old.top = rect.top;
        else
            continue;
        return;
    }
    list.push_front(rect);
}
