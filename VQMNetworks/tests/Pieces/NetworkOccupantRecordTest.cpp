#include "HBFrame/Jaxell/cJXMemOStream.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// RecordBytes from the end of a record back to its fields.
constexpr size_t kFromEndToFlags = 4 + 4 + 12 + 8;
constexpr size_t kFromEndToPathInfo = 12 + 8;

// A piece with a bit of everything the record holds.
Piece RichPiece()
{
    Piece piece = MakePieceInCell(10, 3, {1, 2, 3, 4});
    piece->SetNetworkFlag(0x0041 | kNetworkFlagUsable | kNetworkFlagIntersectionPart);
    piece->SetQuadDraw(0x04003500, 0x81);
    piece->SetVariation(2);
    piece->SetUnderTexture(0x08200000);
    piece->SetEdgeTypesFlag(eType::kRoad, 0x00020002);
    piece->SetEdgeTypesFlag(eType::kAvenue, 0x04040404);
    piece->SetEdgeTypesFlag(eType::kRail, 0x02000200);
    const float positions[3][3] = {{160, 1, 48}, {170, 6, 48}, {160, 1, 60}};
    const float uvs[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    const uint32 indices[3] = {0, 1, 2};
    piece->AddPart(positions, uvs, indices, 0x7000);
    piece->AddPart(positions, uvs, indices, 0x7001);
    piece->SetConnectionNodeEdgeTypes(1, 2);
    piece->SetPassageCeiling(20.0f);
    piece->SetConnectionPathIDOverride(0x55);
    piece->SetOneWayDirections(0x22);
    piece->SetComplexPieceOrigin(10, 3);
    piece->SetRetrofitFlag(true);
    piece->SetCostOfDemolition(-123456789012);
    return piece;
}

// The piece's record as an older version would have kept it: the transform
// in the older layout for version 4, the flag word given (in the layout of
// that version) and, up to version 6, the overridden path's offsets.
} // namespace

RecordBytes NetworkPieceRecords::OlderRecord(const cVQMNetworkOccupant& piece, uint16 version, uint32 flags,
                                             float offsetX, float offsetZ)
{
    cJXMemOStream transform, legacy;
    const cQ3DTransform identity;
    transform << identity;
    Q3DTransformLegacySave(legacy, identity);
    const RecordBytes current = Written(piece);
    const size_t transformAt = 2 + OccupantRecordSize(piece);
    RecordBytes bytes(current.begin(), current.begin() + transformAt);
    bytes[0] = uint8(version);
    bytes[1] = 0;
    const RecordBytes& older = version == 4 ? legacy.GetBytes() : transform.GetBytes();
    bytes.insert(bytes.end(), older.begin(), older.end());
    bytes.insert(bytes.end(), current.begin() + transformAt + transform.GetBytes().size(), current.end());
    PutLe32(bytes, bytes.size() - kFromEndToFlags, flags);
    uint32 pathOverride = 0;
    std::memcpy(&pathOverride, &bytes[bytes.size() - kFromEndToFlags + 4], 4);
    if (version <= 6 && pathOverride)
    {
        uint32 words[2];
        std::memcpy(words, &offsetX, 4);
        std::memcpy(words + 1, &offsetZ, 4);
        RecordBytes offsets(8);
        PutLe32(offsets, 0, words[0]);
        PutLe32(offsets, 4, words[1]);
        bytes.insert(bytes.end() - kFromEndToPathInfo, offsets.begin(), offsets.end());
    }
    return bytes;
}

TEST_F(NetworkPieceRecords, RoundTripByteForByte)
{
    Piece piece = RichPiece();
    const RecordBytes bytes = Written(*piece);
    Piece read = MakePiece();
    ASSERT_TRUE(ReadInto(*read, bytes));
    EXPECT_EQ(Written(*read), bytes);
    EXPECT_EQ(read->GetNetworkFlag(), piece->GetNetworkFlag());
    EXPECT_EQ(read->GetEdgeTypesFlag(eType::kRail), 0x02000200u);
    EXPECT_EQ(read->GetAddOnParts().size(), 2u);
    EXPECT_EQ(read->GetOneWayDirections(), 0x22);
    EXPECT_EQ(read->GetCostOfDemolition(), -123456789012);
    EXPECT_EQ(read->PieceId(), 0x04003500u);
}

TEST_F(NetworkPieceRecords, LeaveSeeThroughAndUnsavedFlagsBehind)
{
    Piece piece = RichPiece();
    piece->SetNetworkFlag(kNetworkFlagTranslucent | kNetworkFlagLightingValid);
    piece->AddPathConnection(0, 0, 2);
    Piece read = MakePiece();
    ASSERT_TRUE(ReadInto(*read, Written(*piece)));
    EXPECT_FALSE(read->HasAnyNetworkFlag(kNetworkFlagTranslucent | kNetworkFlagLightingValid |
                                         kNetworkFlagPathConnectionsValid));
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
    for (size_t cut : {size_t(1), size_t(40), good.size() / 2, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + cut);
    for (uint16 version : {3, 9})
    {
        bad.push_back(good);
        bad.back()[0] = uint8(version);
    }
    // The edge store's version, then the part count, sit behind the fixed
    // fields that follow the transform.
    cJXMemOStream transform;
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
    ASSERT_EQ(good[edgeStoreAt], 2);
    bad.push_back(good);
    bad.back()[edgeStoreAt] = 1;
    const size_t partCountAt = edgeStoreAt + 8 + 2 * 5;
    ASSERT_EQ(good[partCountAt], 2);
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
        read->AddPart(positions, uvs, indices, 1);
        EXPECT_FALSE(ReadInto(*read, bytes)) << bytes.size();
        EXPECT_EQ(read->GetAddOnParts().size(), 1u) << bytes.size();
    }
}

// With QM_NETPIECE_SEEDS set to a folder, writes there a record of each
// version the pieces read, as seeds of the record's fuzz target.
TEST_F(NetworkPieceRecords, WriteFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("QM_NETPIECE_SEEDS");
    if (!folder)
        GTEST_SKIP() << "QM_NETPIECE_SEEDS not set";
    Piece piece = RichPiece();
    for (uint16 version = 4; version <= 8; ++version)
    {
        const RecordBytes bytes =
            version == 8 ? Written(*piece) : OlderRecord(*piece, version, 0x0881, 4, -4);
        std::ofstream(std::string(folder) + "/version" + std::to_string(version), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
}

namespace
{
// A model piece with a support model and a shadow-free record tail of
// 12 + 4 + 1 + 4 + 4 + 12 bytes.
constexpr size_t kPrebuiltTailBytes = 37;

template <class tPiece = cVQMNetworkOccupantWithPreBuiltModel> cJXAutoRefCount<tPiece> RichPrebuiltPiece()
{
    cJXAutoRefCount<tPiece> piece(new tPiece);
    const float corners[4][3] = {{32, 1, 48}, {32, 2, 64}, {48, 3, 64}, {48, 4, 48}};
    piece->Init(corners);
    piece->SetQuadDraw(0x0A001000, 0x02);
    const float offset[3] = {1.5f, -2, 3};
    piece->AddModel(nullptr, offset, 0x02);
    piece->AddSupportModel(0x77, 0.25f, {4, 5, 6});
    return piece;
}

// A bridge piece carrying a cable ribbon among its parts.
cJXAutoRefCount<cVQMNetworkBridgeOccupant> RichBridgePiece()
{
    auto piece = RichPrebuiltPiece<cVQMNetworkBridgeOccupant>();
    piece->SetNetworkFlag(kNetworkFlagBridge);
    const float ribbon[4][3] = {{34, 9, 50}, {34, 8, 50}, {46, 10, 50}, {46, 11, 50}};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const uint32 triangle[3] = {0, 1, 2};
    piece->AddPart(ribbon, uv, triangle, 0x99);
    return piece;
}

// The version-4 record as version 3 kept it: six words after the model
// offset and one at the end.
RecordBytes AsVersion3(RecordBytes bytes)
{
    bytes[0] = 3;
    const RecordBytes dropped(6 * 4, 0xAB);
    bytes.insert(bytes.end() - (kPrebuiltTailBytes - 12), dropped.begin(), dropped.end());
    bytes.insert(bytes.end(), 4, 0xCD);
    return bytes;
}
} // namespace

TEST_F(NetworkPieceRecords, ModelPieceRecordsReadVersions3And4Only)
{
    auto piece = RichPrebuiltPiece();
    const RecordBytes bytes = Written(*piece);
    for (const RecordBytes& record : {bytes, AsVersion3(bytes)})
    {
        cJXAutoRefCount<cVQMNetworkOccupantWithPreBuiltModel> read(new cVQMNetworkOccupantWithPreBuiltModel);
        ASSERT_TRUE(ReadInto(*read, record)) << int(record[0]);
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
        EXPECT_TRUE(bridge->HasNetworkFlag(kNetworkFlagStructure | kNetworkFlagBridge));
        EXPECT_EQ(bridge->GetAddOnParts().size(), 1u);
        cJXAutoRefCount<cVQMNetworkOccupantWithPreBuiltModel> model(new cVQMNetworkOccupantWithPreBuiltModel);
        ASSERT_TRUE(ReadInto(*model, record));
        EXPECT_EQ(Written(*model), bytes);
    }
}

// With QM_NETPIECE_SEEDS set, writes the model and bridge pieces' records
// of both versions as seeds too.
TEST_F(NetworkPieceRecords, WriteModelPieceFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("QM_NETPIECE_SEEDS");
    if (!folder)
        GTEST_SKIP() << "QM_NETPIECE_SEEDS not set";
    const RecordBytes model = Written(*RichPrebuiltPiece());
    const RecordBytes bridge = Written(*RichBridgePiece());
    const std::pair<std::string, RecordBytes> seeds[] = {{"model-version4", model},
                                                         {"model-version3", AsVersion3(model)},
                                                         {"bridge-version4", bridge},
                                                         {"bridge-version3", AsVersion3(bridge)}};
    for (const auto& [name, record] : seeds)
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
}
