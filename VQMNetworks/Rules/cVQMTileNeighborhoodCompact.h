#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The four edge bytes of one cell for one network type, edge i in bits 8i
// to 8i+7. In a byte, bits 0 to 1 tell the crossing (0 none, 2 straight to
// the opposite edge, 1 and 3 the two hands of a diagonal), the bit of value
// 4 is a marker carried through turns and mirroring, and bits 3 to 7 hold
// the minor type. Words order as unsigned integers; 0 means the network
// does not touch the cell.
class cVQMTileNeighborhoodCompact
{
public:
    static constexpr uint8 kMarker = 0x04;

    constexpr cVQMTileNeighborhoodCompact() = default;
    constexpr explicit cVQMTileNeighborhoodCompact(uint32 word) : mWord(word) {}
    constexpr cVQMTileNeighborhoodCompact(const cVQMTileNeighborhoodCompact&) = default;
    constexpr cVQMTileNeighborhoodCompact& operator=(const cVQMTileNeighborhoodCompact&) = default;

    constexpr uint32 GetWord() const { return mWord; }
    constexpr void SetWord(uint32 word) { mWord = word; }
    friend constexpr bool operator==(cVQMTileNeighborhoodCompact a, cVQMTileNeighborhoodCompact b)
    {
        return a.mWord == b.mWord;
    }
    friend constexpr bool operator<(cVQMTileNeighborhoodCompact a, cVQMTileNeighborhoodCompact b)
    {
        return a.mWord < b.mWord;
    }

    constexpr uint8 GetEdgeCondition(int edge) const { return uint8(mWord >> (8 * edge)); }
    constexpr void SetEdgeCondition(int edge, uint8 byte)
    {
        mWord = (mWord & ~(0xFFu << (8 * edge))) | (uint32(byte) << (8 * edge));
    }

    static constexpr bool HasConnectionOnEdge(uint32 word, int edge) { return (word >> (8 * edge)) & 0x03; }
    constexpr bool HasConnectionOnEdge(int edge) const { return HasConnectionOnEdge(mWord, edge); }

    // The edges, in order, whose major type is 2 and those whose major type
    // is 1 or 3; other major types are in neither list.
    void GetStraightAndDiagonalEdges(int straight[4], int diagonal[4], int& straightCount,
                                     int& diagonalCount) const;

    void SetEdgeTypeMinor(int edge, uint32 minor);
    void ResetEdgeMinorTypes();
    // The edge takes the connection of drag direction code direction; its
    // minor type is cleared and its marker kept.
    void SetEdgeConnectionDirection(int edge, int direction);
    // Combines other in edge by edge: an empty edge takes other's major
    // type, and opposite diagonals or a diagonal and a straight make a
    // straight edge. A zero word changes nothing.
    void Merge(cVQMTileNeighborhoodCompact other);

    // Each edge byte moved a quarter turn per step: edge e goes to (e + n) mod 4.
    cVQMTileNeighborhoodCompact GetRotationalEquivalent(int quarterTurns) const;
    // The word seen with x reversed: edges 0 and 2 swap, diagonals change
    // hand and the minor type of straight edges is remapped.
    void GetMirrorImageEquivalent(cVQMTileNeighborhoodCompact& out) const;

private:
    uint32 mWord = 0;
};
