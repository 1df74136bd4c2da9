/*
 * Handles the geometry of the 5 x 5 block and the solutions placed in it. Two offset tables map a
 * position to its cell and a third, derived from them, maps back. Because positions run round each
 * ring in order, a turn is modular arithmetic on the position, while mirroring goes through the
 * offsets. Read fills a solution from rule text, and the equivalents produce its turned and
 * mirrored forms for rule expansion.
 */
#include "VQMNetworks/Rules/cVQMTileInfo.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQMNetworks/Rules/cVQMFileTokenizer.h"

#include <cstdlib>

namespace
{
constexpr uint8 kInnerRingFirst = 1;
constexpr uint8 kInnerRingSize = 8;
constexpr uint8 kOuterRingFirst = 9;
constexpr uint8 kOuterRingSize = 16;

constexpr std::array<int8, cVQMTileInfo::kPositionCount> kRelativeX = {
    0, -1, -1, 0, 1, 1, 1, 0, -1, -2, -2, -2, -1, 0, 1, 2, 2, 2, 2, 2, 1, 0, -1, -2, -2};
constexpr std::array<int8, cVQMTileInfo::kPositionCount> kRelativeZ = {
    0, 0, -1, -1, -1, 0, 1, 1, 1, 0, -1, -2, -2, -2, -2, -2, -1, 0, 1, 2, 2, 2, 2, 2, 1};

constexpr int RelativeIndex(int dx, int dz)
{
    // Rows follow dz and columns dx: (-2, -2) gives 0, (0, 0) gives 12 and (2, 2) gives 24.
    return (dz + 2) * 5 + (dx + 2);
}

constexpr std::array<uint8, cVQMTileInfo::kPositionCount> MakeMetaForRelative()
{
    std::array<uint8, cVQMTileInfo::kPositionCount> meta{};
    for (uint8 position = 0; position < cVQMTileInfo::kPositionCount; ++position)
        meta[RelativeIndex(kRelativeX[position], kRelativeZ[position])] = position;
    return meta;
}

// The rotation of a flipped solution, row: its rotation, column: the quarter turns.
constexpr uint8 kResultRotation[4][4] = {{0, 3, 2, 1}, {1, 0, 3, 2}, {2, 1, 0, 3}, {3, 2, 1, 0}};

bool NextNumber(cVQMFileTokenizer& tokenizer, int& value)
{
    const char* token = tokenizer.GetToken();
    if (!token)
        return false;
    // Only the end of input fails; text that is not a number reads as 0.
    value = std::atoi(token);
    return true;
}
} // namespace

const std::array<int8, cVQMTileInfo::kPositionCount> cVQMTileInfo::sRelativeXForMetaPos = kRelativeX;
const std::array<int8, cVQMTileInfo::kPositionCount> cVQMTileInfo::sRelativeZForMetaPos = kRelativeZ;
const std::array<uint8, cVQMTileInfo::kPositionCount> cVQMTileInfo::sMetaForRelativePos =
    MakeMetaForRelative();

uint8 cVQMTileInfo::RotateMetaPosition(uint8 position, int quarterTurns)
{
    // Masking also brings negative turns into 0 to 3, so -1 acts as 3.
    const int turns = quarterTurns & 3;
    // A quarter turn is a quarter of the ring, 4 of 16 cells here and 2 of 8 on the inner ring.
    // Position 24 turned once gives (15 + 4) % 16 + 9 = 12, which takes (-2, 1) to (-1, -2).
    if (position >= kOuterRingFirst)
        return uint8((position - kOuterRingFirst + 4 * turns) % kOuterRingSize + kOuterRingFirst);
    if (position >= kInnerRingFirst)
        return uint8((position - kInnerRingFirst + 2 * turns) % kInnerRingSize + kInnerRingFirst);
    return position;
}

uint8 cVQMTileInfo::MirrorMetaPosition(uint8 position)
{
    // Position 1 at (-1, 0) becomes 5 at (1, 0); cells with dx 0 map to themselves. The position
    // must be below 25, as the tables are not range-checked.
    return sMetaForRelativePos[RelativeIndex(-sRelativeXForMetaPos[position],
                                             sRelativeZForMetaPos[position])];
}

void cVQMTileInfo::ConvertMetaToRelativePos(uint8 position, int& dx, int& dz)
{
    dx = sRelativeXForMetaPos[position];
    dz = sRelativeZForMetaPos[position];
}

bool cVQMTileInfo::Read(cVQMFileTokenizer& tokenizer)
{
    int position, rotation, flip;
    // Checked as an int before narrowing, since 256 would otherwise become position 0.
    if (!NextNumber(tokenizer, position) || !IsValidMetaPosition(position))
        return false;
    const char* pieceID = tokenizer.GetToken();
    if (!pieceID)
        return false;
    // Stored before the last two numbers are read, so a failed Read can leave a new piece ID
    // beside the old position.
    mPieceID = uint32(JXConvertToUintPtrA(pieceID));
    if (!NextNumber(tokenizer, rotation) || !NextNumber(tokenizer, flip))
        return false;
    mPosition = uint8(position);
    mRotationAndFlip = uint8((uint8(rotation) & kRotationTurnBits) | (flip ? kRotationFlipBit : 0));
    return true;
}

void cVQMTileInfo::GetRotationalEquivalent(int quarterTurns, cVQMTileInfo& out) const
{
    const int turns = quarterTurns & 3;
    const int rotation = GetRotation() & 3;
    out.mPieceID = mPieceID;
    out.mPosition = RotateMetaPosition(mPosition, turns);
    // One turn takes rotation 1 to 2 on an unflipped piece but to 0 on a flipped one.
    out.mRotationAndFlip = IsFlipped() ? uint8(kResultRotation[rotation][turns] | kRotationFlipBit)
                                       : uint8((rotation + turns) & 3);
}

void cVQMTileInfo::GetMirrorImageEquivalent(cVQMTileInfo& out) const
{
    out.mPieceID = mPieceID;
    out.mPosition = MirrorMetaPosition(mPosition);
    // The quarter turns stay as they are; mirroring twice restores the original.
    out.mRotationAndFlip = mRotationAndFlip ^ kRotationFlipBit;
}

void cVQMTileInfo::GetCell(int x, int z, int& outX, int& outZ) const
{
    int dx, dz;
    ConvertMetaToRelativePos(dx, dz);
    outX = x + dx;
    outZ = z + dz;
}
