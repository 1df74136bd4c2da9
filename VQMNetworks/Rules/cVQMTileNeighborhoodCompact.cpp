/*
 * Edits and transforms the packed edge word of a cell. Most methods work a byte at a time through
 * GetEdgeCondition and SetEdgeCondition, while turns and the minor reset act on the whole word.
 * Rule expansion depends on the turn and mirror here moving edges the same way as the matching
 * position changes in cVQMTileInfo.
 */
#include "VQMNetworks/Rules/cVQMTileNeighborhoodCompact.h"

namespace
{
constexpr uint8 kCrossingBits = 0x03;
constexpr uint8 kMajorBits = 0x07;
constexpr uint8 kMinorBits = 0xF8;
constexpr uint8 kStraight = 2;

constexpr bool IsDiagonal(uint8 major)
{
    return major == 1 || major == 3;
}

// Minor types of a mirrored straight edge: bit 0 stays, bits 1 and 2 swap,
// bits 3 and 4 have no mirror and go.
constexpr uint8 MirrorStraightMinor(uint8 minor)
{
    // Minor 3 becomes 5 and 5 becomes 3.
    return uint8((minor & 0x01) | ((minor & 0x02) << 1) | ((minor & 0x04) >> 1));
}

uint8 MirrorEdgeByte(uint8 byte)
{
    const uint8 crossing = byte & kCrossingBits;
    uint8 minor = byte >> 3;
    // The crossing excludes the marker, so marked straight edges are remapped too. Byte 0x1A,
    // minor 3 and straight, becomes 0x2A.
    if (crossing == kStraight)
        minor = MirrorStraightMinor(minor);
    // Flipping bit 1 exchanges 1 and 3; 0 and 2 stay.
    const uint8 mirroredCrossing = IsDiagonal(crossing) ? uint8(crossing ^ 0x02) : crossing;
    return uint8((minor << 3) | (byte & cVQMTileNeighborhoodCompact::kMarker) | mirroredCrossing);
}
} // namespace

void cVQMTileNeighborhoodCompact::GetStraightAndDiagonalEdges(int straight[4], int diagonal[4],
                                                              int& straightCount, int& diagonalCount) const
{
    straightCount = 0;
    diagonalCount = 0;
    for (int edge = 0; edge < 4; ++edge)
    {
        // The major type includes the marker, so a marked edge has a value of 4 or more and enters
        // neither list.
        const uint8 major = GetEdgeCondition(edge) & kMajorBits;
        if (major == kStraight)
            straight[straightCount++] = edge;
        else if (IsDiagonal(major))
            diagonal[diagonalCount++] = edge;
    }
}

void cVQMTileNeighborhoodCompact::SetEdgeTypeMinor(int edge, uint32 minor)
{
    // The minor type has five bits; higher bits are lost in the byte, so 32 stores 0.
    SetEdgeCondition(edge, uint8(minor * 8 + (GetEdgeCondition(edge) & kMajorBits)));
}

void cVQMTileNeighborhoodCompact::ResetEdgeMinorTypes()
{
    mWord &= 0x07070707u;
}

void cVQMTileNeighborhoodCompact::SetEdgeConnectionDirection(int edge, int direction)
{
    // Direction 0 gives edges 0 and 2 a straight crossing and edges 1 and 3 none; direction 1
    // gives them 3 and 1, the diagonals. The unsigned cast keeps the result modulo 4 for negative
    // input.
    const uint8 connection = uint8(unsigned(direction + 2 * edge + 2) & 3);
    SetEdgeCondition(edge, uint8((GetEdgeCondition(edge) & kMarker) | connection));
}

void cVQMTileNeighborhoodCompact::Merge(cVQMTileNeighborhoodCompact other)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        const uint8 byte = GetEdgeCondition(edge);
        const uint8 major = byte & kMajorBits;
        const uint8 otherMajor = other.GetEdgeCondition(edge) & kMajorBits;
        if (major == 0)
            SetEdgeCondition(edge, uint8(byte | otherMajor));
        else if ((major == 1 && (otherMajor == 2 || otherMajor == 3)) ||
                 (major == 3 && (otherMajor == 1 || otherMajor == 2)))
            SetEdgeCondition(edge, uint8((byte & kMinorBits) | kStraight));
    }
}

cVQMTileNeighborhoodCompact cVQMTileNeighborhoodCompact::GetRotationalEquivalent(int quarterTurns) const
{
    const int bits = 8 * (quarterTurns & 3);
    // Zero turns need their own case, because shifting a 32-bit word by 32 is undefined. One turn
    // takes 0x02000000 to 0x00000002, edge 3 to edge 0.
    return cVQMTileNeighborhoodCompact(bits ? (mWord << bits) | (mWord >> (32 - bits)) : mWord);
}

void cVQMTileNeighborhoodCompact::GetMirrorImageEquivalent(cVQMTileNeighborhoodCompact& out) const
{
    // Built separately so that out may be this same word.
    cVQMTileNeighborhoodCompact mirrored;
    mirrored.SetEdgeCondition(0, MirrorEdgeByte(GetEdgeCondition(2)));
    mirrored.SetEdgeCondition(1, MirrorEdgeByte(GetEdgeCondition(1)));
    mirrored.SetEdgeCondition(2, MirrorEdgeByte(GetEdgeCondition(0)));
    mirrored.SetEdgeCondition(3, MirrorEdgeByte(GetEdgeCondition(3)));
    out = mirrored;
}
