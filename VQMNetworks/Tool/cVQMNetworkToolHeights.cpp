/*
 * Chooses which cells around the solved ones may change height, then runs mHeightSatisfier over
 * them. SmoothenNetwork drives the work, and a larger attempt widens the region by one cell on
 * each side. The region ends up in mPositionChangedCells and its fixed vertices in
 * mTerrainChangedCells, both rebuilt on each call. mRowSpans holds one vertex interval per row and
 * must be filled before the outline is drawn from it.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>

// Height solving: the region of cells whose corners may move around the
// solved cells, and the solve over it.

namespace
{
// Heights above the terrain's highest allowed point that an unconstrained
// vertex may still take.
constexpr float kHeadroomAboveMaxHeight = 20.0f;
// Start values for the running minimum and maximum. An untouched row keeps low above high, so no x
// can lie in it.
constexpr int16 kEmptySpanLow = 10000;
constexpr int16 kEmptySpanHigh = -1;
constexpr uint8 kFlippedPiece = 0x80;
} // namespace

bool cVQMNetworkTool::SmoothenNetwork(int attempt)
{
    // Intersection cells are appended behind this count, which lets the resize below drop them
    // once the region is built.
    const size_t solvedCount = mSolvedCells.size();
    InsertIntersectionCellsIntoSolvedSet();
    PropagateSolvedCellsForSmoothing();
    ComputeInitialSmoothingSet(attempt);
    // The cells added above only shape the region; they get no pieces here.
    mSolvedCells.resize(solvedCount);

    std::vector<tImmovablePortion> portions;
    CopyBridgeElevationConstraintsIntoCellInfo(portions);
    CopyTunnelElevationConstraintsIntoCellInfo(portions);
    ApplyPlaneConstraintToRegularCells(portions);

    mHeightSatisfier.Shutdown();
    mHeightSatisfier.Init(0.0f, (mpTerrain ? mpTerrain->MaxAllowedHeight() : 0.0f) + kHeadroomAboveMaxHeight);
    // This reads heights, ranges and flags straight from the cell records, so anything that
    // changes those has to run earlier.
    InsertConstraintsForCellsToBeSmoothed(mPositionChangedCells);
    InsertIntersectionConstraints(mHeightSatisfier);
    return mHeightSatisfier.Solve();
}

void cVQMNetworkTool::InsertIntersectionCellsIntoSolvedSet()
{
    for (const tIntersection& intersection : mIntersections)
    {
        const auto found = sIntersectionRules.find(intersection.mRuleId);
        if (found == sIntersectionRules.end())
            continue;
        const nVQMNetworks::cIntRule& rule = found->second;
        uint8 rotationFlip = 0;
        if (!rule.mPieces.empty())
            rotationFlip = uint8(rule.mPieces[0].mRotation | (rule.mPieces[0].mFlip ? kFlippedPiece : 0));
        for (const VQMPoint<int>& offset : rule.mOwnedCells)
        {
            const int x = intersection.mX + offset.x, z = intersection.mZ + offset.z;
            // Rule offsets can lead off the map, so the signed position is tested before it is
            // cast to unsigned.
            if (!IsCellInCity(x, z))
                continue;
            cVQMNetworkCellInfo* cell = CreatePlaceholderCellInfo(uint32(x), uint32(z), mNetworkType);
            // The flag makes InsertSlopeAndSmoothnessConstraintsForCell skip this cell.
            cell->mbIntersectionPiece = true;
            const nVQMNetworks::cIntRule::cTileDef* tile = rule.GetTileInfo(offset.x, offset.z);
            if (tile && tile->mbPlacementOnly)
                cell->mNetworkFlags = rule.mNetworkTypeMask;
            mSolvedCells.push_back({0, rotationFlip, cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z))});
        }
    }
}

// The box serves a fully straight drag with exactly one solved cell per step. Six steps with six
// solved cells take it; three more cells from an intersection make nine, and the row spans are
// used instead.
void cVQMNetworkTool::ComputeInitialSmoothingSet(int attempt)
{
    mPositionChangedCells.clear();
    mTerrainChangedCells.clear();
    if (mTotalStepCount == mStraightStepCount && mSolvedCells.size() == size_t(mTotalStepCount))
        ComputeBoxSmoothingSet(attempt);
    else if (!mSolvedCells.empty())
        ComputeRowSpanSmoothingSet(attempt);
}

void cVQMNetworkTool::ComputeBoxSmoothingSet(int attempt)
{
    int lowX = kEmptySpanLow, lowZ = kEmptySpanLow, highX = kEmptySpanHigh, highZ = kEmptySpanHigh;
    for (int32 step = 0; step < mValidStepCount; ++step)
        ForEachStepCell(step,
                        [&](const VQMPoint<uint32>& cell)
                        {
                            lowX = std::min(lowX, int(cell.x));
                            highX = std::max(highX, int(cell.x));
                            lowZ = std::min(lowZ, int(cell.z));
                            highZ = std::max(highZ, int(cell.z));
                        });
    // Bounds are vertices, and a cell's far corners lie one further on, hence the extra 1. Cells
    // 10 to 14 with attempt 2 give vertices 8 to 17, unless the map edge cuts them short.
    const int x1 = std::max(lowX - attempt, 0), x2 = std::min(highX + 1 + attempt, mVertexCountX - 1);
    const int z1 = std::max(lowZ - attempt, 0), z2 = std::min(highZ + 1 + attempt, mVertexCountZ - 1);
    ResetRowSpans();
    for (int z = z1; z <= z2; ++z)
    {
        mRowSpans[z] = {int16(x1), int16(x2)};
        // The inclusive end also takes in cells that begin on the far vertex, whose outer corners
        // AddSmoothingOutline then fixes.
        for (int x = x1; x <= x2; ++x)
            AddSmoothingRegionCell(x, z);
    }
    AddSmoothingOutline(z1, z2);
}

// Each solved cell widens the rows from z - attempt to z + 1 + attempt. A row has a single
// interval, so gaps are filled: cells at x 3 and 20 in one row with attempt 1 give 2 to 22. If no
// cell qualifies, firstRow stays above lastRow and the loops do nothing.
void cVQMNetworkTool::ComputeRowSpanSmoothingSet(int attempt)
{
    ResetRowSpans();
    int firstRow = mVertexCountZ, lastRow = -1;
    for (const tSolvedCell& solved : mSolvedCells)
    {
        const int x = int(cVQMNetworkCellInfo::KeyX(solved.mCellKey));
        const int z = int(cVQMNetworkCellInfo::KeyZ(solved.mCellKey));
        if (!IsCellInCity(x, z) || !GetCellInfo(solved.mCellKey))
            continue;
        const int rowLow = std::max(z - attempt, 0), rowHigh = std::min(z + 1 + attempt, mVertexCountZ - 1);
        const int16 low = int16(std::max(x - attempt, 0));
        const int16 high = int16(std::min(x + 1 + attempt, mVertexCountX - 1));
        for (int row = rowLow; row <= rowHigh; ++row)
        {
            mRowSpans[row].mLow = std::min(mRowSpans[row].mLow, low);
            mRowSpans[row].mHigh = std::max(mRowSpans[row].mHigh, high);
        }
        firstRow = std::min(firstRow, rowLow);
        lastRow = std::max(lastRow, rowHigh);
    }
    // Spans count vertices, so the last vertex of a row and the last row start no cell.
    for (int row = firstRow; row < lastRow; ++row)
        for (int x = mRowSpans[row].mLow; x < mRowSpans[row].mHigh; ++x)
            AddSmoothingRegionCell(x, row);
    AddSmoothingOutline(firstRow, lastRow);
}

void cVQMNetworkTool::ResetRowSpans()
{
    mRowSpans.assign(size_t(std::max(mVertexCountZ, 0)), {kEmptySpanLow, kEmptySpanHigh});
}

bool cVQMNetworkTool::IsInSmoothingRegion(int x, int z) const
{
    return z >= 0 && size_t(z) < mRowSpans.size() && x >= mRowSpans[z].mLow && x <= mRowSpans[z].mHigh;
}

// Only vertices inside the rim stay free: where the rows above and below have the same span of 8
// to 17, those are 9 to 16.
void cVQMNetworkTool::AddSmoothingOutline(int firstRow, int lastRow)
{
    // A vertex with any of its eight neighbours outside the region keeps
    // its height.
    const auto isInner = [this](int x, int z)
    {
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
                if (!IsInSmoothingRegion(x + dx, z + dz))
                    return false;
        return true;
    };
    for (int row = std::max(firstRow, 0); row <= lastRow; ++row)
        for (int x = mRowSpans[row].mLow; x <= mRowSpans[row].mHigh; ++x)
            if (!isInner(x, row))
                AddSmoothingOutlineVertex(x, row);
    // Cells on the region's far sides reach one vertex beyond it; those
    // corners are shared with cells that do not move, so they stay too.
    for (uint32 key : mPositionChangedCells)
        for (int corner = 0; corner < 4; ++corner)
        {
            const int x = int(cVQMNetworkCellInfo::KeyX(key)) + kXOffsetForVert[corner];
            const int z = int(cVQMNetworkCellInfo::KeyZ(key)) + kZOffsetForVert[corner];
            if (!IsInSmoothingRegion(x, z))
                AddSmoothingOutlineVertex(x, z);
        }
}

void cVQMNetworkTool::AddSmoothingRegionCell(int x, int z)
{
    if (!IsCellInCity(x, z))
        return;
    const uint32 key = cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z));
    const cVQMNetworkCellInfo* cell = GetCellInfo(key);
    // Tunnel cells and cells without a record stay out of the set, though the row span still
    // covers their vertices.
    if (cell && !cell->mbInTunnel)
        mPositionChangedCells.insert(key);
}

void cVQMNetworkTool::AddSmoothingOutlineVertex(int x, int z)
{
    // Vertices on the map border count as outline, having neighbours off the map, but are left out
    // here and so are not fixed by this set. The index runs row by row like mVertexIndices: with
    // 65 vertices per row, (3,2) is 133.
    if (x > 0 && z > 0 && x < mVertexCountX - 1 && z < mVertexCountZ - 1)
        mTerrainChangedCells.insert(uint32(z * mVertexCountX + x));
}
