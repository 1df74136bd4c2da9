/*
 * Writes network pieces to bytes, reads them back and compares, then does the same with records in
 * older layouts and with damaged ones. Samples and older layouts come from the fixture's helpers,
 * and the damage is done by patching single bytes at offsets worked out from the layout. Reading
 * an older record converts it, so writing the piece again gives the current layout. The offsets
 * build on each other, so a change to the record's fields has to be followed here as well.
 */
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordSamples.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST_F(NetworkPieceRecords, RoundTripByteForByte)
{
    Piece piece = RichPiece();
    const RecordBytes bytes = Written(*piece);
    Piece read = MakePiece();
    ASSERT_TRUE(ReadInto(*read, bytes));
    // Equal bytes prove only that reader and writer agree. The values below also catch a field
    // that both of them leave out.
    EXPECT_EQ(Written(*read), bytes);
    EXPECT_EQ(read->GetNetworkFlag(), piece->GetNetworkFlag());
    EXPECT_EQ(read->GetEdgeTypesFlag(eType::kRail), 0x02000200u);
    EXPECT_EQ(read->GetAddOnParts().size(), 2u);
    EXPECT_EQ(read->GetOneWayDirections(), 0x22);
    // A negative amount too large for 32 bits shows that both the sign and the full width survive.
    EXPECT_EQ(read->GetCostOfDemolition(), -123456789012);
    EXPECT_EQ(read->PieceId(), 0x04003500u);
}

TEST_F(NetworkPieceRecords, LeaveSeeThroughAndUnsavedFlagsBehind)
{
    Piece piece = RichPiece();
    piece->SetNetworkFlag(kNetworkFlagTranslucent | kNetworkFlagLightingValid);
    // Adding a connection brings in state that is worked out at run time, whose flag must not come
    // back from the record.
    piece->AddPathConnection(0, 0, 2);
    Piece read = MakePiece();
    ASSERT_TRUE(ReadInto(*read, Written(*piece)));
    EXPECT_FALSE(read->HasAnyNetworkFlag(kNetworkFlagTranslucent | kNetworkFlagLightingValid |
                                         kNetworkFlagPathConnectionsValid));
    // The see-through state also lives in the alpha of the corners, so they have to come back
    // opaque along with the cleared flag.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(read->GetCorner(k).color[3], 255);
}

TEST_F(NetworkPieceRecords, OldFlagWordsAreConverted)
{
    struct Case
    {
        uint16 version;
        uint32 oldFlags, flags;
    };
    // In version 5, 0x0800 means the whole cell unless 0x0080 is set too, which makes it the first
    // triangle. The same 0x0080 without a partner bit yields no flag, as the fourth row shows.
    // Version 6 already uses the present meaning, so its word is kept except for the translucent
    // flag.
    const Case cases[] = {
        {5, 0x0001 | 0x0080 | 0x0800, 0x0001 | kNetworkFlagDrawFirstTriangle},
        {5, 0x0001 | 0x0800, 0x0001 | kNetworkFlagCoversWholeCell},
        {4, 0x0080 | 0x1000 | 0x2000 | 1u << 16 | 1u << 29 | 1u << 31,
         kNetworkFlagDrawSecondTriangle | 0x0040 | kNetworkFlagUsable | kNetworkFlagConnectionNode},
        {4, 0x0080 | 0x0100 | 1u << 17 | 1u << 25 | 1u << 27 | 1u << 28 | 1u << 30, 0},
        {6, 0x0001 | kNetworkFlagTranslucent | kNetworkFlagUsable, 0x0001 | kNetworkFlagUsable},
    };
    Piece piece = MakePieceInCell(0, 0);
    for (const Case& c : cases)
    {
        Piece read = MakePiece();
        ASSERT_TRUE(ReadInto(*read, OlderRecord(*piece, c.version, c.oldFlags))) << c.version;
        EXPECT_EQ(read->GetNetworkFlag(), c.flags) << c.version << " " << std::hex << c.oldFlags;
    }
}

TEST_F(NetworkPieceRecords, OldOverridesBecomeOriginsAndRetrofits)
{
    Piece piece = MakePieceInCell(10, 2);
    piece->SetPathIDOverride(0x99);
    struct Case
    {
        uint16 version;
        bool origin, retrofit;
    };
    // Version 6 turns the stored position into an origin and marks the piece for a retrofit,
    // version 7 only marks it, and version 8 does neither. The override itself is kept in all
    // three.
    for (const Case& c : {Case{6, true, true}, Case{7, false, true}, Case{8, false, false}})
    {
        Piece read = MakePiece();
        ASSERT_TRUE(ReadInto(*read, OlderRecord(*piece, c.version, 0x0001, 8, 8))) << c.version;
        int x = 0, z = 0;
        EXPECT_EQ(read->GetComplexPieceOrigin(x, z), c.origin) << c.version;
        if (c.origin)
        {
            // floor((168 + 8) / 16), floor((40 + 8) / 16)
            EXPECT_EQ(std::make_pair(x, z), std::make_pair(11, 3));
        }
        EXPECT_EQ(read->CheckForRetrofit(), c.retrofit) << c.version;
        EXPECT_EQ(read->GetPathIDOverride(), 0x99u);
    }
}

TEST_F(NetworkPieceRecords, BadRecordsAreRefusedWithoutKeepingHalfAPartList)
{
    Piece piece = RichPiece();
    const RecordBytes good = Written(*piece);
    std::vector<RecordBytes> bad;
    // The cuts fall inside the version number, near the start, in the middle and one byte before
    // the end, so different parts of the reader meet the end of the data.
    for (size_t cut : {size_t(1), size_t(40), good.size() / 2, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + cut);
    // The neighbours of the versions that can be read, 4 to 8.
    for (uint16 version : {3, 9})
    {
        bad.push_back(good);
        bad.back()[0] = uint8(version);
    }
    // The edge store's version, then the part count, sit behind the fixed
    // fields that follow the transform.
    cJXMemOStream transform;
    // Writing a default transform and measuring it gives its size without fixing a number here.
    transform << cQ3DTransform();
    const size_t cornersAt = 2 + OccupantRecordSize(*piece) + transform.GetBytes().size();
    // x of the first corner, y of the second, z of the fourth.
    for (const auto& [at, value] :
         {std::pair{cornersAt, 0x7FC00000u}, std::pair{cornersAt + 24 + 4, 0x7F800000u},
          std::pair{cornersAt + 3 * 24 + 8, 0xFF800000u}})
    {
        bad.push_back(good);
        PutLe32(bad.back(), at, value);
    }
    const size_t edgeStoreAt = cornersAt + 4 * 24 + 10;
    // Confirms the offset before anything is patched. If the layout moved, the records would be
    // refused for another reason and the test would prove nothing.
    ASSERT_EQ(good[edgeStoreAt], 2);
    bad.push_back(good);
    bad.back()[edgeStoreAt] = 1;
    const size_t partCountAt = edgeStoreAt + 8 + 2 * 5;
    ASSERT_EQ(good[partCountAt], 2);
    // One part more than the record holds, and a count so large that it must not be trusted when
    // making room.
    for (uint32 count : {3u, 0xFFFFFFFFu})
    {
        bad.push_back(good);
        PutLe32(bad.back(), partCountAt, count);
    }
    for (const RecordBytes& bytes : bad)
    {
        Piece read = MakePiece();
        const float positions[3][3] = {};
        const float uvs[3][2] = {};
        const uint32 indices[3] = {0, 1, 2};
        // The piece already owns one part. It must still have exactly that one after a failed
        // read, so a new list may replace the old one only when it has been read in full.
        read->AddPart(positions, uvs, indices, 1);
        EXPECT_FALSE(ReadInto(*read, bytes)) << bytes.size();
        EXPECT_EQ(read->GetAddOnParts().size(), 1u) << bytes.size();
    }
}

TEST_F(NetworkPieceRecords, ModelPieceRecordsReadVersions3And4Only)
{
    auto piece = RichPrebuiltPiece();
    const RecordBytes bytes = Written(*piece);
    for (const RecordBytes& record : {bytes, AsVersion3(bytes)})
    {
        cJXAutoRefCount<cVQMNetworkOccupantWithPreBuiltModel> read(new cVQMNetworkOccupantWithPreBuiltModel);
        ASSERT_TRUE(ReadInto(*read, record)) << int(record[0]);
        // Both versions write the same bytes again, so a version 3 record becomes version 4 once
        // it is saved.
        EXPECT_EQ(Written(*read), bytes) << int(record[0]);
        EXPECT_EQ(read->GetSupportModelId(), 0x77u);
        EXPECT_FLOAT_EQ(read->GetModelOffset().x, 1.5f);
    }
    RecordBytes version5 = bytes;
    version5[0] = 5;
    cJXAutoRefCount<cVQMNetworkOccupantWithPreBuiltModel> read(new cVQMNetworkOccupantWithPreBuiltModel);
    EXPECT_FALSE(ReadInto(*read, version5));
    // A record cut short inside its own tail fails too.
    EXPECT_FALSE(ReadInto(*read, RecordBytes(bytes.begin(), bytes.end() - 3)));
}

// A bridge piece keeps the model piece's record: either class reads what the
// other wrote, and the bridge's own flags travel in it.
TEST_F(NetworkPieceRecords, BridgePiecesKeepTheModelPieceRecord)
{
    const RecordBytes bytes = Written(*RichBridgePiece());
    EXPECT_EQ(bytes[0], 4);
    for (const RecordBytes& record : {bytes, AsVersion3(bytes)})
    {
        cJXAutoRefCount<cVQMNetworkBridgeOccupant> bridge(new cVQMNetworkBridgeOccupant);
        ASSERT_TRUE(ReadInto(*bridge, record)) << int(record[0]);
        EXPECT_EQ(Written(*bridge), bytes);
        // The flags that make it a bridge travel in the common flag word, so the record needs no
        // field of its own for them.
        EXPECT_TRUE(bridge->HasNetworkFlag(kNetworkFlagStructure | kNetworkFlagBridge));
        EXPECT_EQ(bridge->GetAddOnParts().size(), 1u);
        cJXAutoRefCount<cVQMNetworkOccupantWithPreBuiltModel> model(new cVQMNetworkOccupantWithPreBuiltModel);
        ASSERT_TRUE(ReadInto(*model, record));
        // The plain model piece must hand on the bridge flags unchanged, or saving through it
        // would lose them.
        EXPECT_EQ(Written(*model), bytes);
    }
}
