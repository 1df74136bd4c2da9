/*
 * Answers questions about single cells and their neighbours, mostly through the records that
 * GetCellInfo serves, and holds small helpers for the drag. GetCellInfo may add a record to the
 * cache, so the queries that use it are not const. GetNetworkOccupant asks the occupant manager
 * directly and supplies the piece from which such records are made. The tunnel code writes to the
 * records, fixing the corner heights at both ends of a tunnel, so it has to run once the drag's
 * records exist.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>

// Lookups of cells, their pieces and records, and the per-type constants the
// drag stages share.

namespace
{
constexpr float kRaisedPreviewAltitude = 15.5f;
// Types 0 to 11; the ground highway answers as "none".
constexpr int kTypesWithFlagLookup = cIVQMNetworkManager::kGroundHighway;

// The lowest set bit wins: flags of types 2 and 5 give 2. Flags with none of the types searched
// give the ground highway, so a caller cannot tell that answer from no type at all.
cVQMNetworkTool::eNetworkType LowestTypeOf(uint32 flags)
{
    for (int type = 0; type < kTypesWithFlagLookup; ++type)
        if (flags & kFlagForNetworkType[type])
            return cVQMNetworkTool::eNetworkType(type);
    return cIVQMNetworkManager::kGroundHighway;
}
} // namespace

bool cVQMNetworkTool::OccupantExists(int x, int z, uint32 flags, uint32& edgeWord)
{
    // Negative positions are refused before the cast to unsigned would turn them into huge ones.
    if (x < 0 || z < 0)
        return false;
    const cVQMNetworkCellInfo* cell = GetCellInfo(cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z)));
    if (!cell || !cell->mbHasPiece || !(cell->mNetworkFlags & flags))
        return false;
    // The edges are those of the tool's current type, even when another type in the flags made the
    // match. On false, edgeWord is left untouched.
    edgeWord = cell->mEdges[mNetworkType].GetWord();
    return true;
}

bool cVQMNetworkTool::GetNetworkOccupant(uint32 x, uint32 z, cIVQMOccupantFilter* filter,
                                         cIVQMNetworkOccupant** out)
{
    *out = nullptr;
    // A negative position passed as unsigned arrives as a huge value and fails this range test.
    if (x >= uint32(mCellCountX) || z >= uint32(mCellCountZ) || !mpOccupantManager)
        return false;
    cIVQMOccupant* occupant = nullptr;
    if (!mpOccupantManager->GetFirstOccupantByStandardCityCell(occupant, int(x), int(z), filter) || !occupant)
        return false;
    const bool isPiece = occupant->QueryInterface(cIVQMNetworkOccupant::kIID, reinterpret_cast<void**>(out));
    // The interface query takes its own reference, so the one from the manager is dropped whether
    // or not the query succeeds. On success the caller owns the reference in out.
    occupant->Release();
    return isPiece;
}

cIKZResExemplar* cVQMNetworkTool::GetOccupantExemplar(uint32 instance, uint32 group)
{
    // Group 0 stands for the current type's own piece group.
    if (group == 0)
        group = mpTypeInfo->mPieceExemplarGroup;
    cIKZResExemplar* exemplar = nullptr;
    if (!WL::spRM ||
        !WL::spRM->GetResource(cHBPersistResourceKey{cIKZResExemplar::kType, group, instance},
                               cIKZResExemplar::kIID, reinterpret_cast<void**>(&exemplar), 0, nullptr))
        return nullptr;
    // Nothing here releases the exemplar; the reference obtained goes to the caller.
    return exemplar;
}

void cVQMNetworkTool::GetPaddedRectAroundCell(uint32 x, uint32 z, VQMRect<uint32>& rect, uint32 pad) const
{
    // Tested before subtracting, because unsigned values would wrap: 2 with a pad of 5 gives 0.
    const auto lower = [pad](uint32 value) { return value > pad ? value - pad : 0u; };
    const auto upper = [pad](uint32 value, int32 count)
    { return std::min<uint64>(uint64(value) + pad, uint64(std::max(count - 1, 0))); };
    rect = {lower(x), lower(z), uint32(upper(x, mCellCountX)), uint32(upper(z, mCellCountZ))};
}

const cVQMNetworkSupportStructInfo* cVQMNetworkTool::GetSupportStructureInfo(uint32 id) const
{
    const auto found = mpTypeInfo->mSupports.find(id);
    return found == mpTypeInfo->mSupports.end() ? nullptr : &found->second;
}

bool cVQMNetworkTool::NeighborIsOtherMultitype(int32 x, int32 z, uint32 flags)
{
    if (x < 0 || z < 0 || x >= mCellCountX || z >= mCellCountZ)
        return false;
    const cVQMNetworkCellInfo* cell = GetCellInfo(cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z)));
    // True if a type remains once the given ones are removed: types 1 and 3 against flags for type
    // 1 leave type 3. A cell without a record has no other type.
    return cell && (cell->mNetworkFlags & kNetworkMaskAllTypes & ~flags);
}

bool cVQMNetworkTool::AdjacentHorizontallyToMultitype(uint32 x, uint32 z, uint32 flags)
{
    // At x = 0 the signed subtraction gives -1, which the neighbour test refuses.
    return NeighborIsOtherMultitype(int32(x) - 1, int32(z), flags) ||
           NeighborIsOtherMultitype(int32(x) + 1, int32(z), flags);
}

bool cVQMNetworkTool::AdjacentVerticallyToMultitype(uint32 x, uint32 z, uint32 flags)
{
    return NeighborIsOtherMultitype(int32(x), int32(z) - 1, flags) ||
           NeighborIsOtherMultitype(int32(x), int32(z) + 1, flags);
}

cVQMNetworkTool::eNetworkType cVQMNetworkTool::GetNetworkTypeFromFlag(uint32 flags)
{
    return LowestTypeOf(flags);
}

cVQMNetworkTool::eNetworkType cVQMNetworkTool::GetFirstNetworkTypeFromFlags(uint32 flags)
{
    return LowestTypeOf(flags);
}

bool cVQMNetworkTool::IsSimpleDiagonalNetwork(cVQMNetworkCellInfo& cell, eNetworkType type) const
{
    int straight[4];
    int diagonal[4];
    int straightCount = 0;
    int diagonalCount = 0;
    cell.mEdges[type].GetStraightAndDiagonalEdges(straight, diagonal, straightCount, diagonalCount);
    // One diagonal edge is a line's end and two are a passage or bend; a single straight edge
    // rules the cell out.
    return straightCount == 0 && (diagonalCount == 1 || diagonalCount == 2);
}

void cVQMNetworkTool::AddEdgesToTile(int x, int z, uint32 edgeBits, eNetworkType type, uint8 edgeA,
                                     uint8 edgeB)
{
    mAdditionalDraws.push_back({x, z, edgeBits, type, edgeA, edgeB});
}

// A range of zero width leaves the solver no choice for these corners. Cells without a record are
// skipped, so their records must be created first.
void cVQMNetworkTool::PinStepHeights(int32 step, float height)
{
    ForEachStepCell(step,
                    [this, height](const VQMPoint<uint32>& cell)
                    {
                        cVQMNetworkCellInfo* record =
                            GetCellInfo(cVQMNetworkCellInfo::MakeKey(cell.x, cell.z));
                        if (!record)
                            return;
                        for (int corner = 0; corner < 4; ++corner)
                        {
                            record->mHeights[corner] = height;
                            record->mHeightRanges[corner] = {height, height};
                        }
                    });
}

void cVQMNetworkTool::CopyTunnelElevationConstraintsIntoCellInfo(std::vector<tImmovablePortion>& portions)
{
    for (const tTunnel& tunnel : mTunnels)
    {
        // Stopping here instead of skipping relies on mTunnels being in step order.
        if (tunnel.mLastStep >= mValidStepCount)
            break;
        // The portion covers the whole tunnel, while only its first and last steps are pinned.
        portions.push_back({tunnel.mFirstStep, tunnel.mLastStep, tunnel.mStartHeight, tunnel.mEndHeight});
        PinStepHeights(tunnel.mFirstStep, tunnel.mStartHeight);
        PinStepHeights(tunnel.mLastStep, tunnel.mEndHeight);
    }
}

float cVQMNetworkTool::PreviewAltitude(eNetworkType type)
{
    return (kFlagForNetworkType[type] & kNetworkMaskRaised) ? kRaisedPreviewAltitude : 0.0f;
}
