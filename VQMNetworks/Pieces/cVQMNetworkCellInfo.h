#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhoodCompact.h"
#include "VQMNetworks/Rules/cVQMVertexHtConstraintSatisfier.h"

#include <bit>

// A network tool's working record of one city cell while a drag is previewed
// or placed: the types present, their edge words, the corners with their
// allowed heights and a few flags. Copies are plain values; each holds its
// own reference to the cell's existing piece.
class cVQMNetworkCellInfo
{
public:
    using tHtRange = cVQMVertexHtConstraintSatisfier::tHtRange;

    // Cell keys: z * 65536 + x, x in the low 16 bits.
    static constexpr uint32 MakeKey(uint32 x, uint32 z) { return (z << 16) + x; }
    static constexpr uint32 KeyX(uint32 key) { return key & 0xFFFF; }
    static constexpr uint32 KeyZ(uint32 key) { return key >> 16; }

    // Low above high: nothing fits until a drag step sets the range.
    static constexpr tHtRange kEmptyRange{3.4028235e38f, -3.4028235e38f};
    // Practically unbounded, yet finite so that sums of it stay finite.
    static constexpr tHtRange kUnboundedRange{std::bit_cast<float>(0xFDFFFFFFu),
                                              std::bit_cast<float>(0x7DFFFFFFu)};

    // A corner free to move up or down by the tolerance from its height.
    static constexpr tHtRange RangeAround(float height, float tolerance)
    {
        return {height - tolerance, height + tolerance};
    }

    // The terrain vertices of the cell's corners, in corner order:
    // (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z).
    static void ComputeVertexIndices(uint32 x, uint32 z, int32 verticesPerRow, uint32 out[4]);

    // mAllEdges becomes the union of the per-type edge words.
    void RecomputeEdgesFromAllTypes();

    uint32 mX = 0;
    uint32 mZ = 0;
    // Type bits 0 to 12, the bridge step 0x40000 and the tunnel portal step 0x80000.
    uint32 mNetworkFlags = 0;
    cJXAutoRefCount<cIVQMNetworkOccupant> mpOccupant;
    bool mbInDrag = false;
    // -1 outside the drag; 0 for a placeholder.
    int32 mDragStep = -1;
    tPerNetworkType<cVQMTileNeighborhoodCompact> mEdges{};
    cVQMTileNeighborhoodCompact mAllEdges;
    // Two bits per edge: 1 toward increasing x or z, 2 toward decreasing.
    uint8 mOneWayDirections = 0;
    bool mbHasPiece = false;
    bool mbIntersectionPiece = false;
    bool mbImmovable = false;
    bool mbInserted = false;
    bool mbInTunnel = false;
    bool mbConnectionNode = false;
    bool mbToBeSolved = false;
    float mHeights[4] = {};
    tHtRange mHeightRanges[4] = {kEmptyRange, kEmptyRange, kEmptyRange, kEmptyRange};
    tHtRange mPreferredRanges[4] = {kEmptyRange, kEmptyRange, kEmptyRange, kEmptyRange};
    uint32 mVertexIndices[4] = {};
    // Index into the tool's solved cells; -1 for none.
    int32 mSolvedCellIndex = -1;
};
