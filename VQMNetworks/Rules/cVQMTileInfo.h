#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <array>

class cVQMFileTokenizer;

// One solution of a tile rule: the piece to place, the cell of the 5 x 5
// block around the solved cell that receives it, and its rotation and flip.
//
// Positions name the cells of that block: 0 the cell itself, 1 to 8 the
// inner ring and 9 to 24 the outer ring, both running from the -x side
// through -z, +x and +z.
class cVQMTileInfo
{
public:
    static constexpr uint8 kPositionCount = 25;

    static const std::array<int8, kPositionCount> sRelativeXForMetaPos;
    static const std::array<int8, kPositionCount> sRelativeZForMetaPos;
    // Indexed by (dz + 2) * 5 + (dx + 2).
    static const std::array<uint8, kPositionCount> sMetaForRelativePos;

    static constexpr bool IsValidMetaPosition(int64 position)
    {
        return position >= 0 && position < kPositionCount;
    }
    // The position a quarter turn per step further round its ring: the
    // offset (dx, dz) becomes (-dz, dx) each step.
    static uint8 RotateMetaPosition(uint8 position, int quarterTurns);
    // The position with its x offset reversed.
    static uint8 MirrorMetaPosition(uint8 position);
    static void ConvertMetaToRelativePos(uint8 position, int& dx, int& dz);

    uint32 mPieceID = 0;
    uint8 mPosition = 0;
    uint8 mRotationAndFlip = 0;

    // Position, piece ID, rotation and flip; false when the input ends
    // first or the position lies outside the block.
    bool Read(cVQMFileTokenizer& tokenizer);

    uint8 GetRotation() const { return mRotationAndFlip & kRotationTurnBits; }
    bool IsFlipped() const { return mRotationAndFlip & kRotationFlipBit; }

    // A flipped piece turns the other way: its rotation goes down as the
    // rule turns.
    void GetRotationalEquivalent(int quarterTurns, cVQMTileInfo& out) const;
    void GetMirrorImageEquivalent(cVQMTileInfo& out) const;
    void ConvertMetaToRelativePos(int& dx, int& dz) const { ConvertMetaToRelativePos(mPosition, dx, dz); }
    // The cell that receives the piece when the rule is applied at (x, z).
    void GetCell(int x, int z, int& outX, int& outZ) const;

    friend bool operator==(const cVQMTileInfo&, const cVQMTileInfo&) = default;
};
