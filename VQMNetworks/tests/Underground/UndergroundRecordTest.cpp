#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"
#include "VQMNetworks/tests/Underground/UndergroundPieceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Pipe = cJXAutoRefCount<cVQMPipeOccupant>;
using Subway = cJXAutoRefCount<cVQMSubwayOccupant>;

constexpr size_t kVertexBytes = 24;

class UndergroundRecords : public UndergroundPieceFixtureOn<NetworkPieceRecords>
{
protected:
    // Where the wall count stands in a pipe's or subway's record: behind
    // the two versions, the network piece record and the draw attributes.
    size_t WallCountOffset(const cVQMUndergroundOccupant& piece)
    {
        const size_t network =
            Recorded([&](cIHBOStream& out) { EXPECT_TRUE(piece.cVQMNetworkOccupant::Write(out)); }).size();
        return 2 + 2 + network + 1 + 1 + 4;
    }

    // A straight pipe alone in its cell, built and watered.
    Pipe BuiltPipe()
    {
        Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 1, 0);
        pipe->CreateGeometry(false);
        pipe->SetWateredState(true);
        return pipe;
    }
};
} // namespace

TEST_F(UndergroundRecords, APipeComesBackAsItWasSaved)
{
    Pipe pipe = BuiltPipe();
    const RecordBytes bytes = Written(*pipe);
    Pipe loaded(new cVQMPipeOccupant);
    ASSERT_TRUE(ReadInto(*loaded, bytes));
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
    loaded->Init();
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
    for (const tCase& c : cases)
    {
        RecordBytes bytes = Written(*c.piece);
        bytes[c.at] = uint8(c.version);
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
    const size_t trench = firstList + 4 * (4 + 4 * kVertexBytes);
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
    const size_t highlight = WallCountOffset(*pipe) + 4 + 4 * (4 + 4 * kVertexBytes) + 4 + 4 * kVertexBytes;
    uint32 count = 0;
    std::memcpy(&count, &bytes[highlight], 4);
    EXPECT_EQ(count, 0u);

    PutLe32(bytes, bytes.size() - 4, 7);
    Pipe loaded(new cVQMPipeOccupant);
    ASSERT_TRUE(ReadInto(*loaded, bytes));
    EXPECT_TRUE(loaded->IsWatered());
    const RecordBytes again = Written(*loaded);
    EXPECT_EQ(again.back(), 0);
    EXPECT_EQ(again[again.size() - 4], 1);
}

// QM_UNDERGROUND_SEEDS=folder writes pipe and subway records there for the
// underground fuzz target's corpus.
TEST_F(UndergroundRecords, WriteFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("QM_UNDERGROUND_SEEDS");
    if (!folder)
        GTEST_SKIP() << "QM_UNDERGROUND_SEEDS is not set";
    const auto save = [&](const std::string& name, const RecordBytes& bytes)
    {
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    save("pipe-straight", Written(*BuiltPipe()));
    Subway subway =
        Make<cVQMSubwayOccupant>(4, 3, cVQMUndergroundOccupant::kPieceDiagonalA, 0x81, 0x01010000);
    subway->CreateGeometry(false);
    save("subway-diagonal", Written(*subway));
    Subway fresh(new cVQMSubwayOccupant);
    save("subway-fresh", Written(*fresh));
}
