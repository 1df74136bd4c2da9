/*
 * Checks the saved form of pipes and subways by writing a piece to bytes, sometimes altering them
 * at a computed offset, and reading them into a fresh piece. The offsets add up the record's
 * layout: versions, the network piece's part, the wall count, then lists that each start with a
 * four-byte count. WallCountOffset gives the base for these sums, so a change to the record's
 * layout has to be followed there and in the sums here. The body's geometry is not restored by a
 * read and is built again at the first draw.
 */
#include "VQMNetworks/tests/Underground/UndergroundRecordsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Three floats of position, four colour bytes and two floats of texture coordinates: 12 + 4 + 8.
constexpr size_t kVertexBytes = 24;
} // namespace

TEST_F(UndergroundRecords, APipeComesBackAsItWasSaved)
{
    Pipe pipe = BuiltPipe();
    const RecordBytes bytes = Written(*pipe);
    Pipe loaded(new cVQMPipeOccupant);
    ASSERT_TRUE(ReadInto(*loaded, bytes));
    // Writing the loaded piece again compares every saved field at once, including those without
    // an accessor. It comes first, before anything else could change the piece.
    EXPECT_EQ(Written(*loaded), bytes);
    EXPECT_TRUE(loaded->IsWatered());
    EXPECT_EQ(loaded->GetHBIID(), cVQMPipeOccupant::kKindIID);
    EXPECT_EQ(loaded->GetWallCount(), 4u);
    EXPECT_EQ(loaded->GetWallList(2).size(), 4u);
    EXPECT_EQ(loaded->GetTrenchList().size(), 4u);
    EXPECT_FLOAT_EQ(loaded->GetModelHeight(), pipe->GetModelHeight());
    EXPECT_EQ(loaded->GetPieceMatrix(), pipe->GetPieceMatrix());
    EXPECT_EQ(loaded->GetCellX(), 2);
    EXPECT_EQ(loaded->GetCellZ(), 3);
    // A loaded piece starts out as due for a rebuild, which is how its body comes back although
    // the list is still empty here.
    EXPECT_TRUE(loaded->IsRebuildPending() && loaded->IsRedrawPending());
    EXPECT_FALSE(loaded->IsGeometryBuilt());
    EXPECT_TRUE(loaded->GetBodyList(0).empty());
}

TEST_F(UndergroundRecords, TheFirstDrawAfterLoadingRebuildsTheBody)
{
    Subway subway = Make<cVQMSubwayOccupant>(2, 3, kStraight, 1, 0);
    subway->CreateGeometry(false);
    Subway loaded(new cVQMSubwayOccupant);
    ASSERT_TRUE(ReadInto(*loaded, Written(*subway)));
    // This piece was not made by Make, so the test has to initialise it before the draw and shut
    // it down itself at the end; TearDown does not know it.
    loaded->Init();
    // The first pass alone is enough to rebuild the body, though it draws just the trench and
    // walls.
    DrawInPass(*loaded, 0);
    EXPECT_TRUE(loaded->IsGeometryBuilt());
    EXPECT_EQ(loaded->GetRotation(), 1);
    ASSERT_EQ(loaded->GetBodyList(0).size(), 12u);
    EXPECT_FLOAT_EQ(loaded->GetBodyList(0)[4].x, subway->GetBodyList(0)[4].x);
    EXPECT_FLOAT_EQ(loaded->GetBodyList(0)[4].y, subway->GetBodyList(0)[4].y);
    loaded->Shutdown();
}

TEST_F(UndergroundRecords, OnlyTheirOwnVersionsAreRead)
{
    Pipe pipe = BuiltPipe();
    Subway subway = Make<cVQMSubwayOccupant>(3, 3, kStraight, 0, 0);
    struct tCase
    {
        cVQMUndergroundOccupant* piece;
        size_t at;
        uint16 version;
    };
    // The kind's own version first, the underground record's second.
    const tCase cases[] = {{pipe, 0, 2},   {pipe, 0, 4},   {pipe, 2, 2},   {pipe, 2, 4},
                           {subway, 0, 1}, {subway, 0, 3}, {subway, 2, 2}, {subway, 2, 4}};
    // The cases sit one below and one above: 2 and 4 around 3 for the pipe and for the underground
    // record, 1 and 3 around 2 for the subway.
    for (const tCase& c : cases)
    {
        RecordBytes bytes = Written(*c.piece);
        // Versions are 16 bits wide with the low byte first, so replacing that byte is enough for
        // numbers this small.
        bytes[c.at] = uint8(c.version);
        // The piece read into has to be of the kind that wrote the bytes, or the read could fail
        // for another reason than the version.
        cJXAutoRefCount<cVQMUndergroundOccupant> loaded(
            c.piece == pipe.operator->() ? static_cast<cVQMUndergroundOccupant*>(new cVQMPipeOccupant)
                                         : new cVQMSubwayOccupant);
        EXPECT_FALSE(ReadInto(*loaded, bytes)) << c.at << " " << c.version;
    }
}

TEST_F(UndergroundRecords, ListCountsBeyondTheRecordAndTooManyWallsFailTheRecord)
{
    Pipe pipe = BuiltPipe();
    const RecordBytes bytes = Written(*pipe);
    const size_t walls = WallCountOffset(*pipe);
    struct tCase
    {
        size_t at;
        uint32 value;
    };
    const size_t firstList = walls + 4;
    // Each of the four walls takes a 4-byte count and four vertices of 24 bytes, 100 bytes in all,
    // so the trench's count stands 400 bytes behind the first wall's.
    const size_t trench = firstList + 4 * (4 + 4 * kVertexBytes);
    // Five walls are one more than a cell has sides. 0x0AAAAAAB vertices of 24 bytes come to 2^32
    // + 8, which wraps to 8 in 32 bits, so a size check on the wrapped product would let it pass.
    // The trench counts ask for more bytes than the record holds.
    const tCase cases[] = {{walls, 5}, {firstList, 0x0AAAAAAB}, {trench, 1000}, {trench, 0xFFFFFFFF}};
    for (const tCase& c : cases)
    {
        RecordBytes damaged = bytes;
        PutLe32(damaged, c.at, c.value);
        Pipe loaded(new cVQMPipeOccupant);
        EXPECT_FALSE(ReadInto(*loaded, damaged)) << c.at << " " << c.value;
    }
}

TEST_F(UndergroundRecords, TheHighlightIsSavedEmptyAndAnyShadeButDryReadsAsWatered)
{
    Pipe pipe = BuiltPipe();
    RecordBytes bytes = Written(*pipe);
    // Behind the wall count come four walls of 100 bytes and the trench's 4 + 96, so the
    // highlight's count stands 504 bytes after the wall count.
    const size_t highlight = WallCountOffset(*pipe) + 4 + 4 * (4 + 4 * kVertexBytes) + 4 + 4 * kVertexBytes;
    uint32 count = 0;
    std::memcpy(&count, &bytes[highlight], 4);
    EXPECT_EQ(count, 0u);

    // The record ends with the four-byte shade; 7 stands for any value other than 0.
    PutLe32(bytes, bytes.size() - 4, 7);
    Pipe loaded(new cVQMPipeOccupant);
    ASSERT_TRUE(ReadInto(*loaded, bytes));
    EXPECT_TRUE(loaded->IsWatered());
    const RecordBytes again = Written(*loaded);
    // The piece keeps just whether it is watered, so the 7 is written back as 1, low byte first.
    EXPECT_EQ(again.back(), 0);
    EXPECT_EQ(again[again.size() - 4], 1);
}
