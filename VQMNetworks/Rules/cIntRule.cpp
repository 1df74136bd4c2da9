/*
 * Turns ASCII pictures of a junction into origin-relative cell lists, a box and a tile lookup, and
 * separately into a map of height codes. Cells are gathered in picture coordinates first, because
 * the two origin markers may appear anywhere, then shifted together before the tiles are keyed.
 * Tags are looked up in mCheckTypes during the scan, so that table must be filled beforehand. The
 * height map keeps picture coordinates and remembers its origin instead of being shifted.
 */
#include "VQMNetworks/Rules/cIntRule.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace nVQMNetworks
{
namespace
{
struct tIntRuleBox
{
    // Bounds are inclusive, so a maximum one below the minimum means an empty box.
    int32 mMinX = 0;
    int32 mMinZ = 0;
    int32 mMaxX = -1;
    int32 mMaxZ = -1;
};

// Codes 1 to 6 form the pairs 1-2, 3-4 and 5-6, which a quarter turn swaps; renumbering them would
// break Rotate. Unknown characters give 0.
uint8 IntRuleHeightCode(char c)
{
    switch (c)
    {
    case '-':
        return 1;
    case '|':
        return 2;
    case '/':
        return 3;
    case '\\':
        return 4;
    case 'F':
        return 5;
    case 'R':
        return 6;
    case '#':
        return 7;
    case 'X':
        return 8;
    default:
        return 0;
    }
}

void GrowIntRuleBox(std::optional<tIntRuleBox>& box, int32 x, int32 z)
{
    if (!box)
    {
        box = tIntRuleBox{x, z, x, z};
        return;
    }
    box->mMinX = std::min(box->mMinX, x);
    box->mMinZ = std::min(box->mMinZ, z);
    box->mMaxX = std::max(box->mMaxX, x);
    box->mMaxZ = std::max(box->mMaxZ, z);
}

} // namespace

void cIntRule::ParseCellsFromASCIIArt(const std::list<cJXString>& lines)
{
    int32 originX = -1;
    int32 originZ = -1;
    // Bounds of the cells this picture owns: a picture owning none leaves
    // an empty box.
    std::optional<tIntRuleBox> box;
    int32 z = 0;
    for (const cJXString& line : lines)
    {
        for (int32 x = 0; x < int32(line.Strlen()); ++x)
        {
            const char c = line.Data()[x];
            if (c == '<')
                originZ = z;
            else if (c == '^')
                originX = x;
            else if (c == '+')
            {
                mPlacementCells.push_back({x, z});
                mOwnedCells.push_back({x, z});
                GrowIntRuleBox(box, x, z);
            }
            else if (std::isalnum(static_cast<unsigned char>(c)))
            {
                // A tag without a check type is dropped here and leaves no cell at all.
                const auto type = mCheckTypes.find(uint8(c));
                if (type == mCheckTypes.end())
                    continue;
                mCheckCells.push_back({x, z, c});
                if (!type->second.mbOwned)
                    continue;
                mOwnedCells.push_back({x, z});
                GrowIntRuleBox(box, x, z);
            }
        }
        ++z;
    }
    // With no owned cell the maximum lies one below the origin, so width and height come out as 0
    // and the tile map is empty.
    const tIntRuleBox owned = box.value_or(tIntRuleBox{originX, originZ, originX - 1, originZ - 1});
    // With the origin in column 3, owned columns 2 to 4 become -1 to 1.
    mMinX = owned.mMinX - originX;
    mMinZ = owned.mMinZ - originZ;
    mMaxX = owned.mMaxX - originX;
    mMaxZ = owned.mMaxZ - originZ;
    // Cells of an earlier picture move with the new origin too.
    MoveCells(-originX, -originZ);
    BuildTileMap();
}

// Needs the box and the cells in the same coordinates, hence its place after MoveCells.
void cIntRule::BuildTileMap()
{
    const int32 width = mMaxX - mMinX + 1;
    const int32 height = mMaxZ - mMinZ + 1;
    mTileMapWidth = width;
    mTileMap.assign(size_t(width) * size_t(height), 0);
    for (const VQMPoint<int>& cell : mOwnedCells)
    {
        const int64 dx = int64(cell.x) - mMinX;
        const int64 dz = int64(cell.z) - mMinZ;
        // Cells of an earlier picture may lie outside this one's box: they
        // get no tile.
        if (dx < 0 || dz < 0 || dx >= width || dz >= height)
            continue;
        // Adding 1 keeps 0 free for squares without a tile. For dx 2 and dz 1 the key is 19 and
        // the offset 528.
        const uint8 key = uint8(dx + 16 * dz + 1);
        mTileMap[size_t(dx) + size_t(dz) * size_t(width)] = key;
        cTileDef& tile = mTileDefs[key];
        tile.mTileOffset = int32(256 * dx + 16 * dz);
        tile.mRotationFlip = 0;
        // Stays 1 for '+' cells, which have no check cell at their position.
        tile.mbPlacementOnly = 1;
        for (const cIntCheckCell& check : mCheckCells)
            if (check.mX == cell.x && check.mZ == cell.z)
                tile.mbPlacementOnly = 0;
    }
}

void cIntRule::ParseConstraintsFromASCIIArt(const std::list<cJXString>& lines)
{
    mConstraintOriginX = -1;
    mConstraintOriginZ = -1;
    size_t width = 0;
    for (const cJXString& line : lines)
        width = std::max<size_t>(width, line.Strlen());
    mConstraintWidth = int32(width);
    // Short lines are padded with 0, and the marker squares stay 0 too.
    mConstraintMap.assign(width * lines.size(), 0);
    int32 z = 0;
    for (const cJXString& line : lines)
    {
        for (int32 x = 0; x < int32(line.Strlen()); ++x)
        {
            const char c = line.Data()[x];
            if (c == '<')
                mConstraintOriginZ = z;
            else if (c == '^')
                mConstraintOriginX = x;
            else
                mConstraintMap[size_t(z) * width + size_t(x)] = IntRuleHeightCode(c);
        }
        ++z;
    }
}

const cIntRule::cTileDef* cIntRule::GetTileInfo(int dx, int dz) const
{
    const int64 column = int64(dx) - mMinX;
    // The column needs its own test: one past the right edge would otherwise index the next row.
    if (mTileMapWidth <= 0 || column < 0 || column >= mTileMapWidth)
        return nullptr;
    const int64 index = column + int64(mTileMapWidth) * (int64(dz) - mMinZ);
    if (index < 0 || index >= int64(mTileMap.size()))
        return nullptr;
    const auto tile = mTileDefs.find(mTileMap[size_t(index)]);
    return tile == mTileDefs.end() ? nullptr : &tile->second;
}
} // namespace nVQMNetworks
