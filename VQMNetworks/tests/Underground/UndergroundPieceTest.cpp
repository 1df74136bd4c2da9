/*
 * Checks how underground pieces build, draw, announce changes and answer queries, with pipes for
 * the most part and subways where the kind matters. A typical test makes its pieces with the
 * fixture, triggers one change or draw, and compares the strings, models and notices that the
 * fakes recorded. Textures have to be registered before a piece can draw its trench, walls and
 * body from its own geometry. Drawing also changes a piece, since the body's pass ends its pending
 * redraw, so the order of the draws within a test matters.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/tests/Underground/UndergroundPieceFixture.h"
#include "VQMNetworks/tests/Underground/UndergroundTestModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Pipe = cJXAutoRefCount<cVQMPipeOccupant>;
using Subway = cJXAutoRefCount<cVQMSubwayOccupant>;
using cUndergroundDrawContext = cIVQMNetworkDrawContext;
using UndergroundCalls = std::vector<std::string>;

// Has to spell the line exactly as cUndergroundRecordingDraw does, since the tests compare whole
// strings. The same holds for UndergroundTextureCall.
std::string UndergroundStateCall(cUndergroundDrawContext::eRenderState state)
{
    return "state " + std::to_string(int(state));
}

std::string UndergroundTextureCall(uint32 id)
{
    return "texture " + std::to_string(id);
}

class UndergroundPieces : public UndergroundPieceFixture
{
};
} // namespace

TEST_F(UndergroundPieces, TrenchAndWallsDrawInTheFirstPassAndTheBodyInTheSecond)
{
    KnowTextures(cVQMPipeOccupant::GeometryInfo());
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    pipe->CreateGeometry(false);

    EXPECT_EQ(DrawInPass(*pipe, 0), cIQ3DModelInstance::kDrawAgain);
    // With an edge word of 0 no side is connected, so the piece has a wall on all four. The trench
    // floor is one quad of four vertices under its own texture, and the four walls follow as one
    // quad each under a shared one.
    EXPECT_EQ(
        mDraw.mCalls,
        (UndergroundCalls{UndergroundStateCall(cUndergroundDrawContext::kRenderStateTrench),
                          UndergroundTextureCall(0xE95A8D8D), "quads 4",
                          UndergroundStateCall(cUndergroundDrawContext::kRenderStateTrench),
                          UndergroundTextureCall(0x095A8D70), "quads 4", "quads 4", "quads 4", "quads 4"}));
    // Trench and walls are drawn without a self-lit shade.
    EXPECT_TRUE(mDraw.mShades.empty());

    mDraw.mCalls.clear();
    // The body is a single strip of 12 vertices and the last thing to draw, so the piece asks for
    // no further pass.
    EXPECT_EQ(DrawInPass(*pipe, 1), cIQ3DModelInstance::kDrawDone);
    EXPECT_EQ(mDraw.mCalls,
              (UndergroundCalls{UndergroundStateCall(cUndergroundDrawContext::kRenderStateUndergroundBody),
                                UndergroundTextureCall(0x8A1B1D4A), "strip 12"}));

    mDraw.mCalls.clear();
    EXPECT_EQ(DrawInPass(*pipe, 2), cIQ3DModelInstance::kDrawDone);
    // The highlight is never built, so a highlighted draw has nothing to show.
    EXPECT_EQ(pipe->Draw(&mDraw, true), cIQ3DModelInstance::kDrawDone);
    EXPECT_TRUE(mDraw.mCalls.empty());
}

TEST_F(UndergroundPieces, NewCornerHeightsRebuildWallsAndFloorAndTellTheNeighbours)
{
    // Both pieces are connected across x, and left is the neighbour on right's -x side.
    Pipe left = Make<cVQMPipeOccupant>(1, 3, kStraight, 1, kAlongX);
    Pipe right = Make<cVQMPipeOccupant>(2, 3, kStraight, 1, kAlongX);
    const float heights[4] = {40, 41, 42, 43};
    right->SetVertexHeights(heights);
    // Trench vertices keep the order of the corners, so entry 3 takes heights[3].
    EXPECT_EQ(right->GetTrenchList()[3].y, 43);
    // Its first wall stands on edge 1, down to corner 0.
    EXPECT_EQ(right->GetWallCount(), 2u);
    EXPECT_EQ(right->GetWallList(0)[1].y, 40);
    // One notice comes from right itself and one from left.
    EXPECT_EQ(mRender.mChanges.size(), 2u);
    EXPECT_TRUE(left->IsRebuildPending());
}

TEST_F(UndergroundPieces, APieceWithoutTexturesStillAsksForItsBodyPass)
{
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    pipe->CreateGeometry(false);
    // The first pass asks for the second even though it drew nothing, so a caller cannot take an
    // empty first pass as the end.
    EXPECT_EQ(DrawInPass(*pipe, 0), cIQ3DModelInstance::kDrawAgain);
    EXPECT_EQ(DrawInPass(*pipe, 1), cIQ3DModelInstance::kDrawDone);
    // Draws leaves out state lines, so this holds whether or not the piece changed the render
    // state.
    EXPECT_TRUE(mDraw.Draws().empty());
}

TEST_F(UndergroundPieces, AConnectionNodeDrawsOnlyItsTrenchAndWalls)
{
    KnowTextures(cVQMPipeOccupant::GeometryInfo());
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    pipe->SetNetworkFlag(kNetworkFlagConnectionNode);
    pipe->CreateGeometry(false);
    DrawInPass(*pipe, 0);
    // Two textures, one trench quad and four wall quads make seven; Draws drops the state changes.
    EXPECT_EQ(mDraw.Draws().size(), 7u);
    mDraw.mCalls.clear();
    EXPECT_EQ(DrawInPass(*pipe, 1), cIQ3DModelInstance::kDrawDone);
    EXPECT_TRUE(mDraw.Draws().empty());
}

TEST_F(UndergroundPieces, ChangesAreAnnouncedOnceUntilTheNextDrawAndReachConnectedNeighboursOnly)
{
    Pipe left = Make<cVQMPipeOccupant>(1, 3, kStraight, 1, kAlongX);
    Pipe middle = Make<cVQMPipeOccupant>(2, 3, kStraight, 1, kAlongX);
    Pipe right = Make<cVQMPipeOccupant>(3, 3, kStraight, 1, kAlongX);
    // Lies next to middle across z, but middle's edge word connects across x, so the change has to
    // pass it by.
    Pipe beside = Make<cVQMPipeOccupant>(2, 4, kStraight, 0, kAlongZ);

    middle->ModelStateChanged(true);
    // One notice each for middle, left and right.
    EXPECT_EQ(mRender.mChanges, (std::vector<int>{3, 3, 3}));
    EXPECT_TRUE(left->IsRebuildPending() && right->IsRebuildPending());
    EXPECT_FALSE(beside->IsRebuildPending());

    // Middle still waits for its draw, so a second change adds nothing to the three notices.
    middle->ModelStateChanged(true);
    EXPECT_EQ(mRender.mChanges.size(), 3u);

    // The first pass leaves the redraw pending, because the body is not drawn until the second.
    // Were it cleared here, a change between the passes would be announced again.
    DrawInPass(*middle, 0);
    EXPECT_TRUE(middle->IsRedrawPending());
    DrawInPass(*middle, 1);
    EXPECT_FALSE(middle->IsRedrawPending() || middle->IsRebuildPending());
    EXPECT_FALSE(middle->GetBodyList(0).empty());
    // Middle has been drawn and may announce again, which makes four. Left and right have not been
    // drawn since the first change and add nothing.
    middle->ModelStateChanged(false);
    EXPECT_EQ(mRender.mChanges.size(), 4u);
}

TEST_F(UndergroundPieces, APieceOutsideTheCityNeverRebuildsOrNotifies)
{
    // Cell 9 starts at x = 144, which PositionToCell turns back into 9, beyond the last column, 7.
    Pipe pipe = Make<cVQMPipeOccupant>(9, 3, kStraight, 0, 0);
    pipe->ModelStateChanged(true);
    EXPECT_TRUE(mRender.mChanges.empty());
    EXPECT_FALSE(pipe->IsRebuildPending() || pipe->IsRedrawPending());
    // Asking for walls directly and drawing both passes must not start a rebuild either, so the
    // body list stays empty.
    pipe->CreateWalls(true);
    DrawInPass(*pipe, 0);
    DrawInPass(*pipe, 1);
    EXPECT_TRUE(pipe->GetBodyList(0).empty());
    EXPECT_TRUE(mRender.mChanges.empty());
}

TEST_F(UndergroundPieces, DistressAndBurstRedrawWithTheirOwnTextures)
{
    KnowTextures(cVQMPipeOccupant::GeometryInfo());
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    pipe->CreateGeometry(false);
    // The body's pass ends any pending redraw, so the one seen after the next line comes from the
    // burst flag.
    DrawInPass(*pipe, 1);
    pipe->SetNetworkFlag(kNetworkFlagPipeBurst);
    EXPECT_TRUE(pipe->IsRedrawPending());
    cQ3DTextureBinding *first = nullptr, *second = nullptr;
    // The bindings follow the flag at once, with no draw in between. A burst pipe fills the first
    // slot and leaves the second null.
    pipe->GetCurrentTextureBindings(first, second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTextureID(), 0xEA38125Bu);
    EXPECT_EQ(second, nullptr);
    pipe->ClearNetworkFlag(kNetworkFlagPipeBurst);
    pipe->GetCurrentTextureBindings(first, second);
    // Back to the texture that the body has in an ordinary draw.
    EXPECT_EQ(first->GetTextureID(), 0x8A1B1D4Au);
}

TEST_F(UndergroundPieces, InsertionAndRemovalAreAlsoAnnouncedAsUndergroundMessages)
{
    cOccupantMessages messages;
    Subway subway = Make<cVQMSubwayOccupant>(2, 3, kStraight, 0, 0);
    // Making the piece may already have posted messages; the list has to start empty for the exact
    // comparison below.
    messages.mMessages.clear();
    subway->PostOccupantMessage(cIVQMOccupant::kMsgInserted, 7);
    subway->PostOccupantMessage(cIVQMOccupant::kMsgRemoved, 9);
    subway->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    // Three posts give five messages. The ordinary message goes out first and its underground
    // counterpart right after it; a change has no counterpart.
    EXPECT_EQ(messages.Types(), (std::vector<uint32>{cIVQMOccupant::kMsgInserted,
                                                     cVQMUndergroundOccupant::kMsgUndergroundPieceInserted,
                                                     cIVQMOccupant::kMsgRemoved,
                                                     cVQMUndergroundOccupant::kMsgUndergroundPieceRemoved,
                                                     cIVQMOccupant::kMsgChanged}));
    // Entry 1 is the underground notice of the insertion. It carries the piece, the network type
    // and the 7 that was passed with the original message.
    const auto& inserted = messages.mMessages[1];
    EXPECT_EQ(inserted.void1, static_cast<cIVQMOccupant*>(subway->AsOccupant()));
    EXPECT_EQ(inserted.data3, cIVQMOccupant::kTypeNetwork);
    EXPECT_EQ(inserted.data4, 7u);
}

TEST_F(UndergroundPieces, PiecesAnswerTheirKindAndTheUndergroundInterface)
{
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    Subway subway = Make<cVQMSubwayOccupant>(3, 3, kStraight, 0, 0);
    cJXAutoRefCount<cIVQMUndergroundOccupant> found;
    EXPECT_TRUE(pipe->QueryInterface(cIVQMUndergroundOccupant::kIID, found.AsPPVoidParam()));
    // The interface pointer need not have the same address as the piece, so FromQueried has to
    // find the way back to the very same object.
    EXPECT_EQ(cVQMUndergroundOccupant::FromQueried(found.operator->()), pipe.operator->());
    cIHBUnknown* other = nullptr;
    EXPECT_FALSE(pipe->QueryInterface(cVQMSubwayOccupant::kKindIID, reinterpret_cast<void**>(&other)));
    EXPECT_TRUE(subway->QueryInterface(cVQMSubwayOccupant::kKindIID, reinterpret_cast<void**>(&other)));
    // A successful query hands out a reference, and this raw pointer has no holder to release it.
    // The failed query above gave none.
    other->Release();
    EXPECT_EQ(pipe->GetHBIID(), cVQMPipeOccupant::kKindIID);
    EXPECT_EQ(subway->GetHBCLSID(), cVQMSubwayOccupant::kCLSID);

    uint32 sort = 0;
    pipe->CreateWalls(false);
    EXPECT_EQ(pipe->GetSortValue(sort), cVQMPipeOccupant::kKindIID);
}

TEST_F(UndergroundPieces, TheBoxReachesFromTheTrenchUpToTheTerrain)
{
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0, {40, 41, 42, 43}, {60, 61, 62, 63});
    float min[3], max[3], position[3];
    pipe->GetBoundingBox(min, max);
    pipe->GetPosition(position);
    // Cell (2, 3) spans x 32 to 48 and z 48 to 64. The bottom is the lowest trench corner, 40, and
    // the top the highest terrain corner, 63.
    EXPECT_EQ((std::vector<float>(min, min + 3)), (std::vector<float>{32, 40, 48}));
    EXPECT_EQ((std::vector<float>(max, max + 3)), (std::vector<float>{48, 63, 64}));
    // The position is the cell's centre in x and z, but its height is the terrain's 60 at corner 0
    // and not the middle of the box, which would be 51.5.
    EXPECT_EQ((std::vector<float>(position, position + 3)), (std::vector<float>{40, 60, 56}));
}

TEST_F(UndergroundPieces, PiecesWithoutATemplateOrTexturesAreDrawnWithTheirPrebuiltModel)
{
    cRecordingResourceManager resources;
    cUndergroundTestResModel model;
    // The last part of the key ends in the piece id: piece 0x1100 below asks for 0x06001100.
    constexpr cHBPersistResourceKey kJunctionModel{0x5AD0E817, 0xBADB57F1, 0x06001100};
    resources.mObjects[kJunctionModel] = &model;
    WL::spRM = &resources;

    Pipe junction = Make<cVQMPipeOccupant>(2, 3, 0x1100, 1, 0);
    junction->CreateGeometry(false);
    EXPECT_TRUE(junction->GetBodyList(0).empty());
    // The instance knows the piece as its owner for as long as the piece holds it; the shutdown at
    // the end of the test has to undo this.
    EXPECT_EQ(model.mInstance->GetOwner(), static_cast<cIHBUnknown*>(junction->AsOccupant()));
    DrawInPass(*junction, 0);
    EXPECT_TRUE(mDraw.mModels.empty()) << "the model belongs to the body's pass";
    DrawInPass(*junction, 1);
    ASSERT_EQ(mDraw.mModels.size(), 1u);
    const auto& drawn = mDraw.mModels.front();
    EXPECT_EQ(drawn.mpInstance, static_cast<cIQ3DModelInstance*>(model.mInstance.operator->()));
    // Without a template the body stands on corner 0 plus the intersection height.
    EXPECT_EQ(drawn.mPlacement.m[0][3], 40);
    EXPECT_EQ(drawn.mPlacement.m[1][3], 60);
    EXPECT_EQ(drawn.mPlacement.m[2][3], 56);

    // A straight whose textures are missing asks for its model too.
    Pipe straight = Make<cVQMPipeOccupant>(4, 3, kStraight, 0, 0);
    straight->CreateGeometry(false);
    // No model is registered under this key, so the test looks at the request and not at a
    // drawing.
    EXPECT_EQ(resources.mAsked.back(), (cHBPersistResourceKey{0x5AD0E817, 0xBADB57F1, 0x06004B00}));
    // Letting the model go lets go of the piece too.
    junction->Shutdown();
    EXPECT_EQ(model.mInstance->GetOwner(), nullptr);
    // The resource manager lives on this test's stack while TearDown runs later and shuts the
    // pieces down, so the global pointer has to be cleared here.
    WL::spRM = nullptr;
}

TEST_F(UndergroundPieces, OnlyAMirroredPrebuiltModelIsDrawnWithBothFaces)
{
    cRecordingResourceManager resources;
    cUndergroundTestResModel model;
    resources.mObjects[{0x5AD0E817, 0xBADB57F1, 0x06001100}] = &model;
    WL::spRM = &resources;
    // The low bits give the rotation and the top bit the mirroring: both values are turned by 1,
    // and 0x81 is mirrored as well. Mirroring reverses the winding of the triangles, so culling
    // would drop the faces meant to be seen.
    for (const uint8 rotationFlip : {uint8(0x01), uint8(0x81)})
    {
        // Emptied on each turn, so that the count of one below speaks for this piece alone.
        mDraw.mModels.clear();
        Pipe junction = Make<cVQMPipeOccupant>(2, 3, 0x1100, rotationFlip, 0);
        junction->CreateGeometry(false);
        DrawInPass(*junction, 1);
        ASSERT_EQ(mDraw.mModels.size(), 1u) << int(rotationFlip);
        EXPECT_EQ(mDraw.mModels.front().mOptions,
                  rotationFlip & 0x80 ? uint32(cUndergroundDrawContext::kModelMeshNoCulling) : 0u)
            << "rotation and flip " << int(rotationFlip) << "; in the body's shade, not the model's light";
        // Both turns get the same model instance, so the first piece has to let go before the
        // second takes it. TearDown shuts the piece down once more, so a repeated shutdown has to
        // be harmless.
        junction->Shutdown();
    }
    WL::spRM = nullptr;
}
