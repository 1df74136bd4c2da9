/*
 * Shifts, turns and mirrors a whole rule in place. The same geometry is held several times over,
 * as cell lists, edge words, models, tile and height maps and a box, so each operation must carry
 * all of them along or later lookups would disagree. Maps are stored row by row with only their
 * width, and their height is derived from the size. Turns are reduced to 0 to 3, which makes -1
 * act as 3.
 */
#include "VQMNetworks/Pieces/VQMWrappingInt.h"
#include "VQMNetworks/Rules/cIntRule.h"

#include <algorithm>
#include <utility>

namespace nVQMNetworks
{
namespace
{
// The top bit marks a flip and the low two bits hold the rotation; the bits between are carried
// through unchanged.
constexpr uint8 kIntRuleFlipBit = 0x80;

// Wrapping negation keeps the lowest int32 defined, which a plain minus would not.
int32 NegateIntRuleCoordinate(int32 value)
{
    return VQMWrapNeg(value);
}
// This overload lets one template turn both cell counts and metres.
float NegateIntRuleCoordinate(float value)
{
    return -value;
}

// One quarter turn takes (x, z) to (-z, x).
template <class T> void RotateIntRuleCoordinates(T& x, T& z, int turns)
{
    // Both inputs are copied because x is overwritten before z is computed. One turn takes (2, 1)
    // to (-1, 2), and three turns take it to (1, -2).
    const T oldX = x;
    const T oldZ = z;
    switch (turns & 3)
    {
    case 1:
        x = NegateIntRuleCoordinate(oldZ);
        z = oldX;
        break;
    case 2:
        x = NegateIntRuleCoordinate(oldX);
        z = NegateIntRuleCoordinate(oldZ);
        break;
    case 3:
        x = oldZ;
        z = NegateIntRuleCoordinate(oldX);
        break;
    default:
        break;
    }
}

template <class tPoint> void RotatePoint(tPoint& point, int turns)
{
    RotateIntRuleCoordinates(point.x, point.z, turns);
}

// Height codes after a quarter turn: along x and along z swap, and so do
// the two diagonals of each kind.
uint8 QuarterTurnHeightCode(uint8 code)
{
    // Odd codes go up and even ones down, so a second turn restores them; 0, 7 and 8 look the same
    // either way.
    if (code >= 1 && code <= 6)
        return code % 2 == 1 ? uint8(code + 1) : uint8(code - 1);
    return code;
}

// Both plain diagonals map onto themselves when x and z swap, so codes 3 and 4 stay.
uint8 TransposedHeightCode(uint8 code)
{
    return code == 1 ? 2 : code == 2 ? 1 : code;
}

// A half turn comes first and a quarter turn second, so three turns use both. The origin follows
// the same square throughout.
void RotateMap(std::vector<uint8>& map, int& width, VQMPoint<int>& origin, int turns, bool remap)
{
    if (width <= 0)
        return;
    const int height = int(map.size() / size_t(width));
    if (turns & 2)
    {
        origin = {width - 1 - origin.x, height - 1 - origin.z};
        // Reversing the row-major array moves (x, z) to (width - 1 - x, height - 1 - z). Codes
        // need no change, as two quarter turns cancel their swaps.
        std::reverse(map.begin(), map.end());
    }
    if (!(turns & 1))
        return;
    std::vector<uint8> turned(map.size(), 0);
    for (int column = 0; column < width; ++column)
        for (int k = 0; k < height; ++k)
        {
            // The old column becomes the new row, and old rows fill it from the last to the first.
            // In a map 3 wide and 2 high, square (2, 0) lands at (1, 2).
            const uint8 code = map[size_t(height - 1 - k) * size_t(width) + size_t(column)];
            turned[size_t(column) * size_t(height) + size_t(k)] = remap ? QuarterTurnHeightCode(code) : code;
        }
    map.swap(turned);
    // Rows are now as long as the map used to be high.
    width = height;
    origin = {height - 1 - origin.z, origin.x};
}

void TransposeMap(std::vector<uint8>& map, int& width, VQMPoint<int>& origin, bool swapCodes)
{
    // The origin is swapped even when there is no map, unlike in RotateMap.
    std::swap(origin.x, origin.z);
    if (width <= 0)
        return;
    const int height = int(map.size() / size_t(width));
    std::vector<uint8> transposed(map.size(), 0);
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row)
        {
            const uint8 code = map[size_t(row) * size_t(width) + size_t(column)];
            transposed[size_t(column) * size_t(height) + size_t(row)] =
                swapCodes ? TransposedHeightCode(code) : code;
        }
    map.swap(transposed);
    width = height;
}

// Edge 0 trades places with edge 1 and edge 2 with edge 3.
uint32 TransposeEdgeBytes(uint32 word, bool mirrorValues)
{
    uint32 result = 0;
    constexpr int kMirroredEdge[4] = {1, 0, 3, 2};
    for (int edge = 0; edge < 4; ++edge)
    {
        uint8 byte = uint8(word >> (8 * edge));
        // Edge values 1 and 3 change places in a mirror. Edge 0 holding 1 turns 0x00000001 into
        // 0x00000300. Masks skip this step because their bytes are bit patterns, not values.
        if (mirrorValues && (byte == 1 || byte == 3))
            byte = uint8(4 - byte);
        result |= uint32(byte) << (8 * kMirroredEdge[edge]);
    }
    return result;
}

// Each edge has one byte, so a quarter turn moves edge 0 to edge 1: 0x02 becomes 0x0200. Zero
// turns are handled apart because a shift by 32 bits is undefined.
uint32 RotateEdgeBytes(uint32 word, int turns)
{
    const int bits = 8 * (turns & 3);
    return bits == 0 ? word : (word << bits) | (word >> (32 - bits));
}

// A turned piece or tile: unflipped ones turn with the rule, flipped ones
// against it.
uint8 RotateRotationFlip(uint8 rotationFlip, int turns)
{
    const int step = (rotationFlip & kIntRuleFlipBit) ? -turns : turns;
    // Masking wraps below zero too: 0x80 turned once becomes 0x83.
    return uint8((rotationFlip & ~3) | ((rotationFlip + step) & 3));
}

// Toggles the flip, and steps by 1 or 3 so that two transpositions cancel: 0x00 becomes 0x81, then
// 0x00 again.
uint8 TransposeRotationFlip(uint8 rotationFlip)
{
    const int step = (rotationFlip & kIntRuleFlipBit) ? 3 : 1;
    return uint8(((rotationFlip ^ kIntRuleFlipBit) & ~3) | ((rotationFlip + step) & 3));
}
} // namespace

// The box is left to the caller, since ParseCellsFromASCIIArt has already shifted it by the time
// it calls this.
void cIntRule::MoveCells(int32 dx, int32 dz)
{
    for (VQMPoint<int>& cell : mPlacementCells)
        cell = {VQMWrapAdd(cell.x, dx), VQMWrapAdd(cell.z, dz)};
    for (VQMPoint<int>& cell : mOwnedCells)
        cell = {VQMWrapAdd(cell.x, dx), VQMWrapAdd(cell.z, dz)};
    for (cIntCheckCell& cell : mCheckCells)
    {
        cell.mX = VQMWrapAdd(cell.mX, dx);
        cell.mZ = VQMWrapAdd(cell.mZ, dz);
    }
}

void cIntRule::Translate(int dx, int dz)
{
    MoveCells(dx, dz);
    mHandleOffsetX = VQMWrapAdd(mHandleOffsetX, dx);
    mHandleOffsetZ = VQMWrapAdd(mHandleOffsetZ, dz);
    // The map itself stays put, so its origin moves the opposite way. With origin column 2, cell 0
    // reads column 2; after a shift by 1 the origin is 1 and the cell, now 1, still reads column
    // 2.
    mConstraintOriginX = VQMWrapAdd(mConstraintOriginX, VQMWrapNeg(dx));
    mConstraintOriginZ = VQMWrapAdd(mConstraintOriginZ, VQMWrapNeg(dz));
    mMinX = VQMWrapAdd(mMinX, dx);
    mMinZ = VQMWrapAdd(mMinZ, dz);
    mMaxX = VQMWrapAdd(mMaxX, dx);
    mMaxZ = VQMWrapAdd(mMaxZ, dz);
    // The offsets are metres, yet they move by the cell counts themselves.
    for (cIntPiece& piece : mPieces)
    {
        piece.mX += float(dx);
        piece.mZ += float(dz);
    }
}

void cIntRule::Rotate(int quarterTurns)
{
    const int turns = quarterTurns & 3;
    if (turns == 0)
        return;
    for (VQMPoint<int>& cell : mPlacementCells)
        RotatePoint(cell, turns);
    for (VQMPoint<int>& cell : mOwnedCells)
        RotatePoint(cell, turns);
    for (cIntCheckCell& cell : mCheckCells)
        RotateIntRuleCoordinates(cell.mX, cell.mZ, turns);
    for (auto& [tag, type] : mCheckTypes)
        for (int slot = 0; slot < 2; ++slot)
            if (type.mTypes[slot] != -1)
            {
                // Value and mask must turn together, or the comparison would look at the wrong
                // edges.
                type.mEdges[slot] = RotateEdgeBytes(type.mEdges[slot], turns);
                type.mMasks[slot] = RotateEdgeBytes(type.mMasks[slot], turns);
            }
    for (cIntPiece& piece : mPieces)
    {
        piece.mRotation = uint8((piece.mRotation + (piece.mFlip ? -turns : turns)) & 3);
        RotateIntRuleCoordinates(piece.mX, piece.mZ, turns);
    }
    // Tile keys and offsets keep their values; the map below carries each key to its new square.
    for (auto& [key, tile] : mTileDefs)
        tile.mRotationFlip = RotateRotationFlip(tile.mRotationFlip, turns);
    RotateIntRuleCoordinates(mHandleOffsetX, mHandleOffsetZ, turns);
    VQMPoint<int> constraintOrigin{mConstraintOriginX, mConstraintOriginZ};
    RotateMap(mConstraintMap, mConstraintWidth, constraintOrigin, turns, true);
    mConstraintOriginX = constraintOrigin.x;
    mConstraintOriginZ = constraintOrigin.z;
    // Tiles are found from the box minimum, so this map has no origin to keep. Its bytes are keys
    // and must not be remapped like height codes.
    VQMPoint<int> scratch;
    RotateMap(mTileMap, mTileMapWidth, scratch, turns, false);
    RotateBox(turns);
    // A quarter turn is two of the eight directions: 0, which is -x, becomes 2, which is -z.
    mOneWayDir = uint8((mOneWayDir + 2 * turns) & 7);
}

// Negation swaps the roles of minimum and maximum. A box with x 0 to 2 and z 0 to 1 turns once
// into x -1 to 0 and z 0 to 2.
void cIntRule::RotateBox(int turns)
{
    if (turns & 2)
    {
        const int32 minX = mMinX, minZ = mMinZ;
        mMinX = VQMWrapNeg(mMaxX);
        mMinZ = VQMWrapNeg(mMaxZ);
        mMaxX = VQMWrapNeg(minX);
        mMaxZ = VQMWrapNeg(minZ);
    }
    if (turns & 1)
    {
        const int32 minX = mMinX, minZ = mMinZ, maxX = mMaxX, maxZ = mMaxZ;
        mMinX = VQMWrapNeg(maxZ);
        mMinZ = minX;
        mMaxX = VQMWrapNeg(minZ);
        mMaxZ = maxX;
    }
}

void cIntRule::Transpose()
{
    for (VQMPoint<int>& cell : mPlacementCells)
        std::swap(cell.x, cell.z);
    for (VQMPoint<int>& cell : mOwnedCells)
        std::swap(cell.x, cell.z);
    for (cIntCheckCell& cell : mCheckCells)
        std::swap(cell.mX, cell.mZ);
    for (auto& [tag, type] : mCheckTypes)
        for (int slot = 0; slot < 2; ++slot)
            if (type.mTypes[slot] != -1)
            {
                type.mEdges[slot] = TransposeEdgeBytes(type.mEdges[slot], true);
                type.mMasks[slot] = TransposeEdgeBytes(type.mMasks[slot], false);
            }
    for (cIntPiece& piece : mPieces)
    {
        std::swap(piece.mX, piece.mZ);
        // Uses the same steps as TransposeRotationFlip; the flip must be read here before the next
        // line toggles it.
        piece.mRotation = uint8((piece.mRotation + (piece.mFlip ? 3 : 1)) & 3);
        piece.mFlip = piece.mFlip ? 0 : 1;
    }
    for (auto& [key, tile] : mTileDefs)
        tile.mRotationFlip = TransposeRotationFlip(tile.mRotationFlip);
    std::swap(mHandleOffsetX, mHandleOffsetZ);
    VQMPoint<int> constraintOrigin{mConstraintOriginX, mConstraintOriginZ};
    TransposeMap(mConstraintMap, mConstraintWidth, constraintOrigin, true);
    mConstraintOriginX = constraintOrigin.x;
    mConstraintOriginZ = constraintOrigin.z;
    VQMPoint<int> scratch;
    TransposeMap(mTileMap, mTileMapWidth, scratch, false);
    // Swapping the axes negates nothing, so minima stay minima.
    std::swap(mMinX, mMinZ);
    std::swap(mMaxX, mMaxZ);
    // The mirrored direction, reversed: -x becomes +z and -z becomes +x.
    mOneWayDir = uint8((6 - mOneWayDir) & 7);
}
} // namespace nVQMNetworks
