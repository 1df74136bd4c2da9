/*
 * Checks the per-cell record of a network drag and the cache that stores such records by packed
 * cell key. A record owns a counted reference to its piece, so the copies that Push, Pop and
 * GetAllCells make each keep the piece alive, and the tests follow its count to see that every
 * reference is returned.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMNetworks/Tool/cVQMNetworkWorldCache.h"

#include <gtest/gtest.h>

#include <bit>

namespace
{
TEST(NetworkCellInfoTest, ADefaultRecordHoldsNothingAndEmptyRanges)
{
    const cVQMNetworkCellInfo cell;
    EXPECT_EQ(cell.mpOccupant, nullptr);
    EXPECT_EQ(cell.mAllEdges.GetWord(), 0u);
    EXPECT_EQ(cell.mOneWayDirections, 0);
    EXPECT_EQ(cell.mSolvedCellIndex, -1);
    for (const auto& range : cell.mHeightRanges)
        EXPECT_TRUE(range.IsEmpty());
    // Comparing bits pins the exact floats. The two differ only in the sign bit, so the range is
    // finite and symmetric about zero.
    EXPECT_EQ(std::bit_cast<uint32>(cVQMNetworkCellInfo::kUnboundedRange.low), 0xFDFFFFFFu);
    EXPECT_EQ(std::bit_cast<uint32>(cVQMNetworkCellInfo::kUnboundedRange.high), 0x7DFFFFFFu);
}

TEST(NetworkCellInfoTest, KeysVerticesAndEdgeUnion)
{
    // The key holds z in its high 16 bits and x in its low 16.
    EXPECT_EQ(cVQMNetworkCellInfo::MakeKey(7, 3), 0x00030007u);
    EXPECT_EQ(cVQMNetworkCellInfo::KeyX(0x00030007), 7u);
    EXPECT_EQ(cVQMNetworkCellInfo::KeyZ(0x00030007), 3u);
    uint32 vertices[4];
    // The third argument is the number of vertices in a row, one more than the cells. The corners
    // run around the cell: 202, 267, 268, 203.
    cVQMNetworkCellInfo::ComputeVertexIndices(7, 3, 65, vertices);
    EXPECT_EQ(vertices[0], 3u * 65 + 7);
    EXPECT_EQ(vertices[1], 4u * 65 + 7);
    EXPECT_EQ(vertices[2], 4u * 65 + 8);
    EXPECT_EQ(vertices[3], 3u * 65 + 8);

    cVQMNetworkCellInfo cell;
    cell.mEdges[0].SetWord(0x00020002);
    cell.mEdges[12].SetWord(0x02000200);
    // Starting with all bits set shows that the union is rebuilt from the types and not merged
    // into the old value: 0x00020002 | 0x02000200 = 0x02020202.
    cell.mAllEdges.SetWord(0xFFFFFFFF);
    cell.RecomputeEdgesFromAllTypes();
    EXPECT_EQ(cell.mAllEdges.GetWord(), 0x02020202u);
}

TEST(NetworkCellInfoTest, EveryCopyHoldsItsOwnReferenceToThePiece)
{
    cFilterTestPiece piece(0x1);
    {
        cVQMNetworkCellInfo cell;
        cell.mpOccupant = &piece;
        // The piece lives on the stack with a count of 1 of its own, so the records' releases
        // never bring it to zero.
        EXPECT_EQ(piece.mRefCount, 2u);
        cVQMNetworkCellInfo copy = cell;
        cVQMNetworkCellInfo assigned;
        assigned = copy;
        EXPECT_EQ(piece.mRefCount, 4u);
    }
    EXPECT_EQ(piece.mRefCount, 1u);
}

class NetworkWorldCacheTest : public ::testing::Test
{
protected:
    cVQMNetworkCellInfo& Add(uint32 key, int32 step)
    {
        cVQMNetworkCellInfo& cell = mCache.CreateCell(key);
        cell.mX = cVQMNetworkCellInfo::KeyX(key);
        cell.mZ = cVQMNetworkCellInfo::KeyZ(key);
        cell.mDragStep = step;
        cell.mSolvedCellIndex = step;
        return cell;
    }

    cVQMNetworkWorldCache mCache;
};

TEST_F(NetworkWorldCacheTest, CreateFindsOrInsertsAndGetOnlyFinds)
{
    EXPECT_EQ(mCache.GetCell(5), nullptr);
    EXPECT_EQ(mCache.Size(), 0u);
    Add(5, 2);
    cVQMNetworkCellInfo& again = mCache.CreateCell(5);
    EXPECT_EQ(again.mDragStep, 2);
    EXPECT_EQ(mCache.GetCell(5), &again);
    EXPECT_EQ(mCache.Size(), 1u);
}

TEST_F(NetworkWorldCacheTest, PopRestoresThePushedStateAsOftenAsAsked)
{
    cFilterTestPiece piece(0x1);
    Add(1, 1).mpOccupant = &piece;
    Add(2, 2);
    mCache.Push();

    mCache.GetCell(1)->mNetworkFlags = 0x40000;
    // This releases the live record's reference only; the pushed copy still holds the piece, so
    // Pop can bring it back.
    mCache.GetCell(1)->mpOccupant = nullptr;
    Add(3, 3);
    mCache.ResetSolvedCellIDs();
    EXPECT_EQ(mCache.GetCell(2)->mSolvedCellIndex, -1);

    for (int pop = 0; pop < 2; ++pop)
    {
        mCache.Pop();
        ASSERT_EQ(mCache.Size(), 2u);
        EXPECT_EQ(mCache.GetCell(3), nullptr);
        EXPECT_EQ(mCache.GetCell(1)->mNetworkFlags, 0u);
        EXPECT_EQ(mCache.GetCell(1)->mpOccupant, &piece);
        EXPECT_EQ(mCache.GetCell(2)->mSolvedCellIndex, 2);
        // Changes the restored state, so the second pass proves that Pop copies the pushed state
        // and leaves it intact.
        mCache.GetCell(2)->mSolvedCellIndex = 9;
    }

    // GetAllCells appends: the one record already there plus the two cached ones make 3.
    std::vector<cVQMNetworkCellInfo> all(1);
    mCache.GetAllCells(all);
    EXPECT_EQ(all.size(), 3u);

    // These copies hold references too and must go before the count is checked.
    all.clear();
    mCache.Clear();
    EXPECT_EQ(mCache.Size(), 0u);
    // Clear also drops the pushed state, so this Pop brings nothing back.
    mCache.Pop();
    EXPECT_EQ(mCache.Size(), 0u);
    EXPECT_EQ(piece.mRefCount, 1u);
}
} // namespace
