/*
 * Tests the objects that join a building to the pipes or subway tubes in its cell. The fixture
 * lays pieces with a pipe and a subway tool, makes a connection through Connect, and drives it by
 * messages, CreateGeometry or Draw before reading back its vertex lists, heights and flags.
 * Connections, pieces and ground share one test city, so a piece laid before Connect is found by
 * the connection, while one laid later is announced with Send. Save records pass through Written
 * and ReadInto as plain bytes, which lets a test damage a single field.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"
#include "VQMNetworks/tests/Underground/UndergroundPieceFixture.h"
#include "VQMNetworks/tests/Underground/UndergroundTestModel.h"
#include "VQMNetworks/tests/Underground/UndergroundToolFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Connection pieces join a building to the pipes or tubes under the centre
// of its lot: their shaft, trench and walls, the pieces they follow, their
// building and their save record.

namespace
{
// Cells are 16 m wide, so cell (4, 3) has its centre at x = 16 * 4 + 8 = 72 and z = 16 * 3 + 8 =
// 56. The expected positions below derive from these two constants.
constexpr int kConnectionX = 4;
constexpr int kConnectionZ = 3;

using tConnectionBytes = std::vector<uint8>;

// The view state the rotation messages point at: zoom, then rotation.
struct tTestViewState
{
    uint32 mZoom;
    uint32 mRotation;
};

class UndergroundConnections : public UndergroundToolFixture
{
protected:
    void SetUp() override
    {
        UndergroundToolFixture::SetUp();
        mPipes = MakeUndergroundTool<cOpenPipeTool>();
        mSubways = MakeUndergroundTool<cOpenSubwayTool>();
        // The box shrinks to the single point (72, kGround + 1, 56). Its top lies 1 m above the
        // terrain, so a height taken from the building can be told from one taken from the ground.
        mBuilding.mMin[0] = mBuilding.mMax[0] = 16.0f * kConnectionX + 8;
        mBuilding.mMin[1] = mBuilding.mMax[1] = kGround + 1;
        mBuilding.mMin[2] = mBuilding.mMax[2] = 16.0f * kConnectionZ + 8;
    }
    void TearDown() override
    {
        // The tools go before the base fixture takes down what they were made with, the reverse of
        // the order in SetUp.
        ReleaseTool(mPipes);
        ReleaseTool(mSubways);
        UndergroundToolFixture::TearDown();
    }

    // Made as the lot placement makes it, at the building's base in the
    // centre of the cell.
    template <class tKind> cJXAutoRefCount<tKind> Connect()
    {
        // The position is set before Init and the building before the insert, so the connection is
        // complete when it enters the city. The city keeps a reference of its own, apart from the
        // one returned here.
        cJXAutoRefCount<tKind> connection(new tKind);
        const float position[3] = {16.0f * kConnectionX + 8, kGround, 16.0f * kConnectionZ + 8};
        connection->SetPosition(position);
        connection->Init();
        connection->SetBuildingOccupant(&mBuilding);
        mUnderground.InsertOccupant(connection, 0);
        return connection;
    }
    void PipesAt(int x1, int x2, int z)
    {
        // An ASSERT leaves only the function it stands in: when the drag fails, the failure is
        // recorded but the calling test runs on.
        ASSERT_TRUE(Drag(*mPipes, uint32(x1), uint32(x2), uint32(z), true));
    }

    // The payload travels untyped. The caller has to pass first as the pointer type the receiver
    // reads back, and data1 and data2 may carry addresses as integers. A zero data value leaves
    // that slot of the message unset.
    static bool Send(cVQMUndergroundConnectionOccupant& connection, uint32 type, void* first,
                     uint64 data1 = 0, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid1(first);
        if (data1)
            message->SetData1(data1);
        if (data2)
            message->SetData2(data2);
        return connection.DoMessage(message);
    }
    static float LowestShaftY(const cVQMUndergroundConnectionOccupant& connection)
    {
        // The start value lies far above the heights used here, so an empty piece list yields 1e9
        // and fails a height comparison instead of slipping through.
        float lowest = 1e9f;
        for (const auto& vertex : connection.GetPieceList())
            lowest = std::min(lowest, vertex.y);
        return lowest;
    }
    static tConnectionBytes Written(const cVQMUndergroundConnectionOccupant& connection)
    {
        cJXMemOStream out;
        // ASSERT cannot be used here, since it returns without a value and this function has to
        // return the bytes.
        EXPECT_TRUE(connection.Write(out));
        return out.GetBytes();
    }
    template <class tKind> static bool ReadInto(tKind& connection, const tConnectionBytes& bytes)
    {
        cJXMemIStream in(bytes.data(), bytes.size());
        // The result is handed on unchecked because some tests expect the read to be refused.
        return connection.Read(in);
    }

    cJXAutoRefCount<cOpenPipeTool> mPipes;
    cJXAutoRefCount<cOpenSubwayTool> mSubways;
    cFilterTestOccupant mBuilding{cIVQMOccupant::kTypeBuilding};
};
} // namespace

// Both kinds stand in the same cell, so each connection has to pick the piece of its own kind and
// ignore the other. Holding a piece also means that the connection builds neither trench nor
// walls.
TEST_F(UndergroundConnections, WithAPieceInTheCellTheShaftEndsAtItsModelHeight)
{
    PipesAt(2, 6, kConnectionZ);
    ASSERT_TRUE(Drag(*mSubways, 2, 6, kConnectionZ, true));
    auto pipe = Connect<cVQMPipeConnectionOccupant>();
    auto subway = Connect<cVQMSubwayConnectionOccupant>();
    struct tCase
    {
        cVQMUndergroundConnectionOccupant* mpConnection;
        uint32 mKind;
        // Subtracted from the piece's model height: the pipe shaft ends level with it, the subway
        // shaft 3 m lower.
        float mDepthOffset;
    };
    for (const tCase& test : {tCase{pipe, VQMUnderground::kIIDWaterPipePiece, 0.0f},
                              tCase{subway, VQMUnderground::kIIDSubwayPiece, 3.0f}})
    {
        auto piece = PieceAt(kConnectionX, kConnectionZ, test.mKind);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(test.mpConnection->GetHeldPiece(), piece.operator->());
        // The held piece is known from the moment of connecting, but the vertex lists reflect it
        // only once the geometry has been built.
        test.mpConnection->CreateGeometry();
        EXPECT_TRUE(test.mpConnection->GetTrenchList().empty());
        for (int wall = 0; wall < 4; ++wall)
            EXPECT_TRUE(test.mpConnection->GetWallList(wall).empty());
        EXPECT_EQ(test.mpConnection->GetTopHeight(), kGround + 1);
        EXPECT_FLOAT_EQ(LowestShaftY(*test.mpConnection), piece->GetModelHeight() - test.mDepthOffset);
    }
}

TEST_F(UndergroundConnections, WithoutAPieceATrenchAndFourWallsAndAFifteenMetreShaft)
{
    // Vertex (5, 4) is corner 2 of the cell. Raising it by 2 m makes the ground uneven, which
    // separates what follows the terrain from what follows the building.
    mGround.SetVertex(kConnectionX + 1, kConnectionZ + 1, kGround + 2);
    auto pipe = Connect<cVQMPipeConnectionOccupant>();
    auto subway = Connect<cVQMSubwayConnectionOccupant>();
    const std::vector<std::pair<cVQMUndergroundConnectionOccupant*, float>> cases = {{pipe, 15.0f},
                                                                                     {subway, 18.0f}};
    for (auto [connection, depth] : cases)
    {
        connection->CreateGeometry();
        ASSERT_EQ(connection->GetTrenchList().size(), 4u);
        float terrain[4];
        mGround.GetCellCornerAltitudes(kConnectionX, kConnectionZ, terrain);
        // The trench lies 15 m under each terrain corner for both kinds, whatever the depth of the
        // shaft: corner 2 is at kGround + 2 - 15 = kGround - 13, the other three are at kGround -
        // 15.
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(connection->GetTrenchList()[size_t(corner)].y, terrain[corner] - 15.0f);
        EXPECT_EQ(connection->GetWallCount(), 4u);
        for (int wall = 0; wall < 4; ++wall)
            EXPECT_EQ(connection->GetWallList(wall).size(), 4u);
        // The shaft hangs from the building's top, so the raised corner does not move it. It ends
        // at kGround + 1 - 15 = kGround - 14 for the pipe and at kGround + 1 - 18 = kGround - 17
        // for the subway.
        EXPECT_FLOAT_EQ(LowestShaftY(*connection), kGround + 1 - depth);
        EXPECT_EQ(connection->GetShadeIndex(), 1);
    }
    // No pipe or tube was laid in this test, so connecting found no neighbour to lay a run to.
    EXPECT_TRUE(mRunTool.mRuns.empty());
}

TEST_F(UndergroundConnections, APieceInsertedIntoTheCellIsHeldUntilItIsRemoved)
{
    auto connection = Connect<cVQMPipeConnectionOccupant>();
    PipesAt(2, 6, kConnectionZ + 2);
    auto elsewhere = PieceAt(kConnectionX, kConnectionZ + 2, VQMUnderground::kIIDWaterPipePiece);
    // The message is answered with true although the piece lies two rows away. The return value
    // therefore does not tell whether the piece was taken; only GetHeldPiece does.
    EXPECT_TRUE(Send(*connection, cVQMUndergroundConnectionOccupant::kMsgUndergroundPieceInserted,
                     elsewhere->AsOccupant()));
    EXPECT_EQ(connection->GetHeldPiece(), nullptr);

    PipesAt(2, 6, kConnectionZ);
    auto piece = PieceAt(kConnectionX, kConnectionZ, VQMUnderground::kIIDWaterPipePiece);
    EXPECT_TRUE(Send(*connection, cVQMUndergroundConnectionOccupant::kMsgUndergroundPieceInserted,
                     piece->AsOccupant()));
    EXPECT_EQ(connection->GetHeldPiece(), piece.operator->());
    connection->CreateGeometry();
    EXPECT_TRUE(connection->GetTrenchList().empty());

    // The test never takes the piece out of the city. The message alone makes the connection let
    // go, and the next CreateGeometry brings back trench and walls instead of finding the piece
    // again.
    EXPECT_TRUE(Send(*connection, cVQMUndergroundConnectionOccupant::kMsgUndergroundPieceRemoved,
                     piece->AsOccupant()));
    EXPECT_EQ(connection->GetHeldPiece(), nullptr);
    // Read before the rebuild, the bottom is counted from the ground. After a draw it is counted
    // from the building's top, which is 1 m higher here.
    EXPECT_EQ(connection->GetBottomHeight(), kGround - 15.0f);
    EXPECT_TRUE(connection->IsRebuildPending());
    connection->CreateGeometry();
    EXPECT_EQ(connection->GetTrenchList().size(), 4u);
    EXPECT_EQ(connection->GetWallCount(), 4u);
}

TEST_F(UndergroundConnections, ANewConnectionLaysRunsToNeighboursOfItsKindAndALoadedOneNone)
{
    // Each drag covers one cell: a pipe beside the connection at (3, 3), a pipe diagonally across
    // at (5, 4), and a subway at (5, 3) that must not show up among the runs of a pipe connection.
    PipesAt(kConnectionX - 1, kConnectionX - 1, kConnectionZ);
    PipesAt(kConnectionX + 1, kConnectionX + 1, kConnectionZ + 1);
    ASSERT_TRUE(Drag(*mSubways, kConnectionX + 1, kConnectionX + 1, kConnectionZ, true));
    auto connection = Connect<cVQMPipeConnectionOccupant>();
    using tRun = cRunRecordingTool::tRun;
    // Runs start in the connection's own cell and end in the neighbour's, diagonal neighbours
    // included. Comparing whole vectors fixes their order as well.
    EXPECT_EQ(mRunTool.mRuns,
              (std::vector<tRun>{{kConnectionX, kConnectionZ, kConnectionX - 1, kConnectionZ, true},
                                 {kConnectionX, kConnectionZ, kConnectionX + 1, kConnectionZ + 1, true}}));

    mRunTool.mRuns.clear();
    cJXAutoRefCount<cVQMPipeConnectionOccupant> loaded(new cVQMPipeConnectionOccupant);
    // Reading a record before Init is what sets this connection apart from a new one. The same
    // pipes still stand around the cell, yet Init lays nothing.
    ASSERT_TRUE(ReadInto(*loaded, Written(*connection)));
    loaded->Init();
    EXPECT_TRUE(mRunTool.mRuns.empty());

    // Without a shared tool, as while the city closes, nothing is laid.
    mManager.mTools[cIVQMNetworkManager::kPipe] = nullptr;
    auto late = Connect<cVQMPipeConnectionOccupant>();
    EXPECT_TRUE(mRunTool.mRuns.empty());
    // The casts give both entries one pointer type, which the braced list needs to have a single
    // element type.
    for (auto* done : {static_cast<cVQMUndergroundConnectionOccupant*>(loaded),
                       static_cast<cVQMUndergroundConnectionOccupant*>(late)})
        done->Shutdown();
}

TEST_F(UndergroundConnections, RemovingTheBuildingRemovesAndShutsDownTheConnection)
{
    PipesAt(2, 6, kConnectionZ);
    auto connection = Connect<cVQMPipeConnectionOccupant>();
    auto piece = PieceAt(kConnectionX, kConnectionZ, VQMUnderground::kIIDWaterPipePiece);

    cFilterTestOccupant otherBuilding(cIVQMOccupant::kTypeBuilding);
    // News of a different building is answered with true as well, but must leave the connection
    // running.
    EXPECT_TRUE(Send(*connection, cVQMUndergroundConnectionOccupant::kMsgBuildingRemoved, &otherBuilding));
    EXPECT_TRUE(connection->IsInitialized());
    // The cast decides which base address goes into the void pointer. Once the type is gone, the
    // receiver can no longer adjust it when it compares the address with its own building.
    EXPECT_TRUE(Send(*connection, cVQMUndergroundConnectionOccupant::kMsgBuildingRemoved,
                     static_cast<cIVQMOccupant*>(&mBuilding)));
    EXPECT_FALSE(connection->IsInitialized());
    EXPECT_FALSE(connection->IsFlagSet(cIVQMOccupant::kFlagFiled));
    // The piece that shared the cell has to be drawn anew, because a piece's walls can depend on a
    // connection standing in its cell.
    EXPECT_TRUE(piece->IsRedrawPending());
    EXPECT_EQ(connection->GetBuilding(), nullptr);
}

TEST_F(UndergroundConnections, AConnectionLeftWithoutBuildingRemovesItselfSafely)
{
    // The reference returned by Connect is a temporary that ends with this statement, so only a
    // raw pointer is left here.
    cVQMPipeConnectionOccupant* connection = Connect<cVQMPipeConnectionOccupant>();
    // The city's list now holds the only reference.
    connection->SetBuildingOccupant(nullptr);
    // Losing the building takes the connection out of the city, which drops its last reference
    // during the call. The pointer may dangle from then on, so the check looks at the cell and not
    // at the connection.
    EXPECT_TRUE(mUnderground.InCell(kConnectionX, kConnectionZ).empty());
}

TEST_F(UndergroundConnections, AViewRotationRebuildsAndAZoomAloneDoesNot)
{
    auto connection = Connect<cVQMSubwayConnectionOccupant>();
    // A draw settles the pending rebuild even without a context. The flag starts clear, so a later
    // true can only come from a message.
    connection->Draw(nullptr, false);
    ASSERT_FALSE(connection->IsRebuildPending());
    // The first message goes from zoom 2 to 3 at rotation 0, the second from rotation 0 to 1 at
    // zoom 3, so each changes one value.
    tTestViewState before{2, 0}, zoomed{3, 0}, turned{3, 1};
    EXPECT_TRUE(Send(*connection, cVQMUndergroundConnectionOccupant::kMsgViewChanged, nullptr,
                     uint64(uintptr_t(&before)), uint64(uintptr_t(&zoomed))));
    EXPECT_FALSE(connection->IsRebuildPending());
    EXPECT_TRUE(Send(*connection, cVQMUndergroundConnectionOccupant::kMsgViewChanged, nullptr,
                     uint64(uintptr_t(&zoomed)), uint64(uintptr_t(&turned))));
    EXPECT_TRUE(connection->IsRebuildPending());
}

TEST_F(UndergroundConnections, TheShaftsPassDrawsTheTopAndBottomModelsInTheirOwnLight)
{
    cRecordingResourceManager resources;
    cUndergroundTestResModel top, bottom;
    // The two keys differ only in their last number, which selects the top or the bottom model.
    resources.mObjects[{0x5AD0E817, 0xBADB57F1, 0x6A089741}] = &top;
    resources.mObjects[{0x5AD0E817, 0xBADB57F1, 0x6A089740}] = &bottom;
    WL::spRM = &resources;
    cUndergroundRecordingDraw draw;
    cNetworkPieceStatics::spDrawContext = static_cast<cIVQMNetworkDrawContext*>(&draw);

    auto pipe = Connect<cVQMPipeConnectionOccupant>();
    // The return value asks the caller for another pass, since the shaft and its models are left
    // for pass 1.
    EXPECT_EQ(pipe->Draw(&draw, false), cIQ3DModelInstance::kDrawAgain);
    EXPECT_TRUE(draw.mModels.empty()) << "pass 0 draws only trench and walls";
    draw.mPass = 1;
    pipe->Draw(&draw, false);
    ASSERT_EQ(draw.mModels.size(), 2u);
    const struct
    {
        cIQ3DModelInstance* mpModel;
        float mHeight;
    } expected[] = {{top.mInstance, kGround + 1}, {bottom.mInstance, kGround + 1 - 15}};
    for (size_t k = 0; k < 2; ++k)
    {
        const auto& drawn = draw.mModels[k];
        EXPECT_EQ(drawn.mpInstance, expected[k].mpModel) << k;
        // Column 3 of the placement holds the translation, so both models stand at the cell centre
        // (72, 56) and differ only in height.
        EXPECT_EQ(drawn.mPlacement.m[0][3], 16.0f * kConnectionX + 8) << k;
        EXPECT_EQ(drawn.mPlacement.m[1][3], expected[k].mHeight) << k;
        EXPECT_EQ(drawn.mPlacement.m[2][3], 16.0f * kConnectionZ + 8) << k;
        EXPECT_EQ(drawn.mOptions, uint32(cIVQMNetworkDrawContext::kModelMeshOwnLight)) << k;
    }
    EXPECT_EQ(pipe->GetBottomHeight(), kGround + 1 - 15);

    // A subway's models are not among the resources.
    draw.mModels.clear();
    auto subway = Connect<cVQMSubwayConnectionOccupant>();
    // The context is still on pass 1, so an empty list shows that the models could not be found
    // and not that the pass was wrong. The draw has to get by without them.
    subway->Draw(&draw, false);
    EXPECT_TRUE(draw.mModels.empty());

    // The connections shut down while the resource manager is still set. The global is cleared
    // last, before the local object it points at goes out of scope.
    pipe->Shutdown();
    subway->Shutdown();
    cNetworkPieceStatics::StaticShutdown(nullptr);
    WL::spRM = nullptr;
}

TEST_F(UndergroundConnections, AHighlightIsATranslucentQuadOnTheGround)
{
    auto connection = Connect<cVQMPipeConnectionOccupant>();
    connection->SetHighlight(1, false);
    ASSERT_EQ(connection->GetHighlightList().size(), 4u);
    for (const auto& vertex : connection->GetHighlightList())
    {
        // The fourth byte is the opacity: 100 of 255, about 39 percent.
        EXPECT_EQ(std::vector<uint8>(vertex.color, vertex.color + 4),
                  (std::vector<uint8>{127, 135, 232, 100}));
        EXPECT_EQ(vertex.y, kGround);
    }
    // The variables start as the opposite of what is expected, so the checks also prove that all
    // three were written.
    bool flipped = true, first = false, second = false;
    connection->GetHiddenTriangles(flipped, first, second);
    EXPECT_FALSE(flipped);
    EXPECT_TRUE(first && second);
    connection->SetHighlight(0, false);
    EXPECT_TRUE(connection->GetHighlightList().empty());
}

TEST_F(UndergroundConnections, TheRecordKeepsTheGeometryAndRefusesWhatItCannotHold)
{
    auto connection = Connect<cVQMSubwayConnectionOccupant>();
    connection->CreateGeometry();
    const tConnectionBytes bytes = Written(*connection);
    cJXAutoRefCount<cVQMSubwayConnectionOccupant> copy(new cVQMSubwayConnectionOccupant);
    ASSERT_TRUE(ReadInto(*copy, bytes));
    // The copy has had neither Init nor a building, so its walls, heights and cell come from the
    // record alone.
    EXPECT_EQ(copy->GetWallCount(), 4u);
    EXPECT_EQ(copy->GetPieceList().size(), connection->GetPieceList().size());
    EXPECT_EQ(copy->GetTopHeight(), connection->GetTopHeight());
    EXPECT_EQ(copy->GetHBCLSID(), cVQMSubwayConnectionOccupant::kClassID);
    EXPECT_EQ(copy->GetCellX(), kConnectionX);
    // The geometry is restored, yet the copy still counts as due for a rebuild.
    EXPECT_TRUE(copy->IsRebuildPending());
    EXPECT_EQ(Written(*copy), bytes);

    // After the version and the occupant record: the wall count and the
    // first wall list's count; the shade index lies 21 bytes from the end.
    cJXMemOStream occupantRecord;
    // The qualified call skips the override and writes just the base class's part, whose length
    // tells where the connection's own fields begin.
    ASSERT_TRUE(connection->cVQMOccupant::Write(occupantRecord));
    const size_t wallCountAt = 2 + occupantRecord.GetBytes().size();
    const size_t shadeAt = bytes.size() - 21;
    struct tDamage
    {
        const char* mName;
        size_t mAt;
        uint8 mByte;
        bool mbRead;
    };
    // Counts are stored low byte first. Setting the third byte of the list count to 0x10 claims at
    // least 0x100000 = 1048576 vertices, far more than the record holds. An unknown shade is no
    // reason to refuse the record; it falls back to 1.
    for (const tDamage& damage : {tDamage{"five walls", wallCountAt, 5, false},
                                  tDamage{"a list longer than the record", wallCountAt + 4 + 2, 0x10, false},
                                  tDamage{"an unknown shade", shadeAt, 7, true}})
    {
        tConnectionBytes damaged = bytes;
        damaged[damage.mAt] = damage.mByte;
        cJXAutoRefCount<cVQMSubwayConnectionOccupant> read(new cVQMSubwayConnectionOccupant);
        EXPECT_EQ(ReadInto(*read, damaged), damage.mbRead) << damage.mName;
        if (damage.mbRead)
        {
            EXPECT_EQ(read->GetShadeIndex(), 1) << damage.mName;
        }
    }
    for (uint16 version : {1, 3})
    {
        tConnectionBytes other = bytes;
        // Only the low byte of the two-byte version changes, so nothing but the version can cause
        // the refusal.
        other[0] = uint8(version);
        cJXAutoRefCount<cVQMSubwayConnectionOccupant> refused(new cVQMSubwayConnectionOccupant);
        EXPECT_FALSE(ReadInto(*refused, other)) << version;
    }
    // One cut drops just the final byte, the other half of the record: a record that ends early is
    // refused wherever it ends.
    for (size_t cut : {bytes.size() - 1, bytes.size() / 2})
    {
        cJXAutoRefCount<cVQMSubwayConnectionOccupant> shortened(new cVQMSubwayConnectionOccupant);
        EXPECT_FALSE(ReadInto(*shortened, tConnectionBytes(bytes.begin(), bytes.begin() + long(cut)))) << cut;
    }
}
