/*
 * Draws network pieces into a recorder and checks what arrives there: textures, triangle indices,
 * render states, vertices and lighting calls. SetUp points shared globals at a fake texture
 * factory and the recorder, and TearDown clears them. A typical test registers the textures that
 * should exist with Know, builds a piece, calls Draw and compares the recorded triangles in order.
 * At the recorder's starting zoom a texture ID ends in 5, so a piece with ID 0x5000 needs texture
 * 0x5005. Picking, model bounds and the choice of arrow are checked without drawing.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Pieces/RecordingNetworkDraw.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using cDraw = cIVQMNetworkDrawContext;
constexpr uint32 kGroup = cVQMNetworkOccupant::kTextureGroup;

// Water at a fixed level, shown or not.
class cWaterTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetWaterLevel(float, float) const override { return mLevel; }
    bool GetWaterSurfaceDisplayState() override { return mbShown; }
    // Lies between the part heights 2 and 8 used further down, so one part is under water and the
    // other above it.
    float mLevel = 5.0f;
    bool mbShown = true;
};

class NetworkPieceDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shutdown comes before the new pointers are set, so it deals with state left by an
        // earlier test and not with this test's fakes.
        cNetworkPieceStatics::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = mBindings;
        cNetworkPieceStatics::spDrawContext = static_cast<cIVQMNetworkDrawContext*>(&mDraw);
    }
    void TearDown() override
    {
        // gtest calls TearDown before the fixture's members are destroyed, so the factory and the
        // recorder still exist while the statics are shut down. The terrain pointer is cleared as
        // well because one test aims it at a local.
        cNetworkPieceStatics::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = nullptr;
        WL::spTerrain = nullptr;
    }

    // A road piece of the given ID in cell (1, 2) whose textures exist.
    Piece MakeRoad(uint32 pieceId, uint8 rotationFlip = 0)
    {
        Piece piece = MakePieceInCell(1, 2);
        piece->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kRoad]);
        piece->SetQuadDraw(pieceId, rotationFlip);
        return piece;
    }
    // An instance that is not registered here counts as missing, and a request for it yields null.
    void Know(uint32 instance) { mBindings->KnowByKey(kGroup, instance); }
    void Draw(Piece& piece, bool highlight = false) { piece->Draw(&mDraw, highlight); }

    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cRecordingDraw mDraw;
};

// Spells the expected requests the way the fake factory logs them, with decimal numbers and in the
// order they were asked.
std::vector<std::string> Keys(std::initializer_list<uint32> instances)
{
    std::vector<std::string> keys;
    for (uint32 instance : instances)
        keys.push_back("key " + std::to_string(kGroup) + " " + std::to_string(instance));
    return keys;
}
} // namespace

TEST_F(NetworkPieceDrawing, TexturesAreAskedForOncePerZoomAndFailuresAreRemembered)
{
    Know(0x02001303);
    Piece piece = MakeRoad(0x02001300);
    piece->SetVariation(2);
    mDraw.mZoom = 2; // the third texture zoom
    Draw(piece);
    // Zoom 2 adds 3 to the ID and variation 2 adds 0x20, so 0x02001323 is tried first. It is
    // unknown, and the ID without the variation, 0x02001303, is found.
    EXPECT_EQ(mBindings->mRequests, Keys({0x02001323, 0x02001303}));
    EXPECT_EQ(mDraw.DrawnTextures(), (std::vector<uint32>{0x02001303, 0x02001303}));

    Draw(piece);
    // The count still stands at the two requests of the first draw, so the second draw used the
    // remembered texture.
    EXPECT_EQ(mBindings->mRequests.size(), 2u);

    mBindings->mRequests.clear();
    mDraw.mZoom = 3;
    Draw(piece);
    Draw(piece);
    // A new zoom starts a new search. Both IDs fail, and although the piece is drawn twice they
    // are asked for once, so a failure is remembered just as a success is.
    EXPECT_EQ(mBindings->mRequests, Keys({0x02001324, 0x02001304}));
    EXPECT_EQ(mDraw.mDrawn.size(), 4u); // nothing at the new zoom

    // A texture of its own zoom is asked for as it stands, with no fallback
    // for a fallback.
    mBindings->mRequests.clear();
    EXPECT_EQ(piece->GetTexture(0x02001302, 0x02001302), nullptr);
    EXPECT_EQ(mBindings->mRequests, Keys({0x02001302}));
}

TEST_F(NetworkPieceDrawing, UnderTextureGoesBeneathTheTrianglesTheFlagsAsk)
{
    Know(0x5005);
    Know(0x08100005);
    Piece piece = MakeRoad(0x5000);
    piece->SetUnderTexture(0x08100000);
    Draw(piece);
    ASSERT_EQ(mDraw.mDrawn.size(), 4u);
    // The two triangles of the under texture have to come first, so that the road is drawn over
    // them.
    EXPECT_EQ(mDraw.DrawnTextures(), (std::vector<uint32>{0x08100005, 0x08100005, 0x5005, 0x5005}));
    EXPECT_EQ(mDraw.mDrawn[2].mIndices, (std::vector<uint16>{0, 1, 2}));
    EXPECT_EQ(mDraw.mDrawn[3].mIndices, (std::vector<uint16>{0, 2, 3}));
    EXPECT_EQ(mDraw.mDrawn[3].mState, cDraw::kRenderStateBlended);

    mDraw.mDrawn.clear();
    piece->SetUnderTexture(0);
    piece->SetNetworkFlag(kNetworkFlagQuadFlipped);
    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle);
    Draw(piece);
    ASSERT_EQ(mDraw.mDrawn.size(), 1u);
    // A flipped quad is split along corners 1 and 3 instead of 0 and 2. With the first triangle
    // switched off, only the second one, 3, 1, 2, is left.
    EXPECT_EQ(mDraw.mDrawn[0].mIndices, (std::vector<uint16>{3, 1, 2}));

    // Without its main texture a piece draws no quad, under texture or not.
    mDraw.mDrawn.clear();
    // 0x6005 is not registered while the under texture is, so the missing main texture alone
    // decides the outcome.
    Piece missing = MakeRoad(0x6000);
    missing->SetUnderTexture(0x08100000);
    Draw(missing);
    EXPECT_TRUE(mDraw.mDrawn.empty());
}

TEST_F(NetworkPieceDrawing, HighlightPassTintsOnlyHighlightedPieces)
{
    Know(0x5005);
    Piece piece = MakeRoad(0x5000);
    Draw(piece, true);
    EXPECT_TRUE(mDraw.mDrawn.empty());
    EXPECT_TRUE(mDraw.mShades.empty());

    piece->SetHighlight(1, false);
    Draw(piece, true);
    // A highlighted piece is drawn in its normal state first, then the same two triangles follow
    // in the highlight state.
    ASSERT_EQ(mDraw.mDrawn.size(), 4u);
    const cDraw::eRenderState states[4] = {cDraw::kRenderStateBlended, cDraw::kRenderStateBlended,
                                           cDraw::kRenderStateHighlight, cDraw::kRenderStateHighlight};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mDraw.mDrawn[i].mState, states[i]) << i;
    // Shading is switched to self-lit for the tint and has to be reset afterwards, or it would
    // carry over to what is drawn next.
    EXPECT_EQ(mDraw.mShades, (std::vector<std::string>{"self-lit", "reset"}));
}

TEST_F(NetworkPieceDrawing, SolidMiddlesOfTunnelsAndRaisedPiecesAreNotBlended)
{
    Know(0x5005);
    struct Case
    {
        uint32 flags;
        uint32 word;
        bool translucent;
        cDraw::eRenderState state;
    };
    // Blending is off only where three things meet: the tunnel or support flag, a straight word
    // with 02 on two opposite edges, and no translucency. The last row differs from the one before
    // it only by its translucency, which is enough to turn blending back on.
    const Case cases[] = {
        {0, 0x00020002, false, cDraw::kRenderStateBlended},
        {kNetworkFlagTunnel, 0x00020002, false, cDraw::kRenderStateNoBlend},
        {kNetworkFlagTunnel, 0x00000301, true, cDraw::kRenderStateBlended},
        {kNetworkFlagSupportStructure, 0x00030000, false, cDraw::kRenderStateBlended},
        {kNetworkFlagSupportStructure, 0x02000200, false, cDraw::kRenderStateNoBlend},
        {kNetworkFlagSupportStructure, 0x02000200, true, cDraw::kRenderStateBlended},
    };
    for (const Case& c : cases)
    {
        // Emptied for each row, so that the first entry belongs to the current piece.
        mDraw.mDrawn.clear();
        Piece piece = MakeRoad(0x5000);
        piece->SetNetworkFlag(c.flags);
        piece->SetEdgeTypesFlag(cIVQMNetworkManager::kRoad, c.word);
        if (c.translucent)
            piece->SetTranslucency(true, 128);
        Draw(piece);
        ASSERT_FALSE(mDraw.mDrawn.empty());
        EXPECT_EQ(mDraw.mDrawn[0].mState, c.state) << std::hex << c.flags << " " << c.word;
    }
}

TEST_F(NetworkPieceDrawing, OneWayArrowsPointAlongTheTraffic)
{
    struct Case
    {
        uint32 word;
        uint8 directions;
        bool arrow;
        uint32 texture;
        uint8 rotationFlip;
    };
    constexpr uint32 kStraight = cVQMNetworkOccupant::kStraightArrowTexture;
    constexpr uint32 kDiagonal = cVQMNetworkOccupant::kDiagonalArrowTexture;
    // 02 on edges 0 and 2, or on 1 and 3, makes a straight piece. Reversed traffic turns the arrow
    // by half, so rotation 1 becomes 3 and 2 becomes 0. Diagonals have 01 and 03 on neighbouring
    // edges and may be mirrored: 0x83 is the mirror bit 0x80 with rotation 3.
    const Case cases[] = {
        {0x00020002, 0x01, true, kStraight, 0x01},
        {0x00020002, 0x02, true, kStraight, 0x03},
        {0x02000200, 0x10, true, kStraight, 0x02},
        {0x02000200, 0x20, true, kStraight, 0x00},
        // Diagonals read edges 1 and 2 the other way round.
        {0x00000301, 0x01, true, kDiagonal, 0x83},
        {0x00000301, 0x04, true, kDiagonal, 0x02},
        {0x03010000, 0x40, true, kDiagonal, 0x81},
        // Three connected edges, a wide edge byte, a word no piece has.
        {0x00020202, 0x01, false, 0, 0},
        {0x00040004, 0x01, false, 0, 0},
        {0x00010001, 0x01, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        uint32 texture = 0;
        // No row expects 0xFF, so an output left unwritten shows up.
        uint8 rotationFlip = 0xFF;
        EXPECT_EQ(cVQMNetworkOccupant::ChooseOneWayArrow(c.word, c.directions, texture, rotationFlip),
                  c.arrow)
            << std::hex << c.word << " " << int(c.directions);
        // Without an arrow the outputs mean nothing, and the zeros in those rows are only filler.
        if (!c.arrow)
            continue;
        EXPECT_EQ(texture, c.texture) << std::hex << c.word;
        EXPECT_EQ(rotationFlip, c.rotationFlip) << std::hex << c.word << " " << int(c.directions);
    }
}

TEST_F(NetworkPieceDrawing, ArrowIsDrawnOverTheQuadTurnedItsOwnWay)
{
    Know(0x5005);
    Know(cVQMNetworkOccupant::kStraightArrowTexture + 5);
    Piece piece = MakeRoad(0x5000, 0x00);
    piece->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kOneWayRoad]);
    // Edges 0 and 2 with direction 0x01 choose the straight arrow at rotation 1, as in the first
    // row of the arrow table.
    piece->SetEdgeTypesFlag(cIVQMNetworkManager::kOneWayRoad, 0x00020002);
    piece->SetOneWayDirections(0x01);
    Draw(piece);
    ASSERT_EQ(mDraw.mDrawn.size(), 4u);
    // Triangles 0 and 1 are the road quad, 2 and 3 the arrow.
    const auto& arrow = mDraw.mDrawn[2];
    EXPECT_EQ(arrow.mTexture, cVQMNetworkOccupant::kStraightArrowTexture + 5);
    // Rotation 1: corner k takes texture corner k + 1.
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(arrow.mVertices[k].u, u[k]) << k;
        EXPECT_EQ(arrow.mVertices[k].v, v[k]) << k;
    }
    // Drawing the arrow must not leave its rotation in the piece: corner 1 reads (0, 1) again, its
    // value at rotation 0.
    EXPECT_EQ(piece->GetCorner(1).u, 0); // the piece's own again
    EXPECT_EQ(piece->GetCorner(1).v, 1);
}

TEST_F(NetworkPieceDrawing, AddOnPartsUnderTheShownWaterAreLeftOut)
{
    cWaterTerrain terrain;
    WL::spTerrain = &terrain;
    Know(0x7005);
    Piece piece = MakePieceInCell(0, 0);
    // With both quad triangles off, the recorder sees add-on parts only.
    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
    const float uvs[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    const uint32 indices[3] = {0, 1, 2};
    for (float y : {2.0f, 8.0f})
    {
        const float positions[3][3] = {{0, y, 0}, {16, y, 0}, {0, y, 16}};
        piece->AddPart(positions, uvs, indices, 0x7000);
    }
    Draw(piece);
    // The part at height 2 lies below the water level of 5 and is dropped, the one at 8 remains.
    ASSERT_EQ(mDraw.mDrawn.size(), 1u);
    EXPECT_EQ(mDraw.mDrawn[0].mVertices[0].y, 8.0f);
    EXPECT_EQ(mDraw.mDrawn[0].mTexture, 0x7005u);

    // Once the water is hidden its level no longer matters, so both parts are drawn.
    terrain.mbShown = false;
    mDraw.mDrawn.clear();
    Draw(piece);
    EXPECT_EQ(mDraw.mDrawn.size(), 2u);
}

TEST_F(NetworkPieceDrawing, LightingIsRedoneOnlyWhenMarkedStale)
{
    Know(0x5005);
    Piece piece = MakeRoad(0x5000);
    const float uvs[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    const uint32 indices[3] = {0, 1, 2};
    const float positions[3][3] = {{16, 0, 32}, {16, 0, 48}, {32, 0, 32}};
    piece->AddPart(positions, uvs, indices, 0x5000);
    Draw(piece);
    // Quad and part together take four lighting calls, the number to compare with after the later
    // draws.
    EXPECT_EQ(mDraw.mLighting.mCalls, 4);
    EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagLightingValid));
    // Corner 2 of cell (1, 2) lies at x = 2 * 16 = 32 and z = 3 * 16 = 48, and the expected colour
    // repeats these two numbers in its first two bytes.
    const uint8 corner2[4] = {32, 48, 7, 255};
    EXPECT_TRUE(std::equal(corner2, corner2 + 4, piece->GetCorner(2).color));
    // The part faces straight up (or down), whichever its winding says.
    const uint8* partColor = piece->GetAddOnParts()[0].vertices[2].color;
    EXPECT_EQ(partColor[0], 100);
    EXPECT_TRUE(partColor[1] == 200 || partColor[1] == 0) << int(partColor[1]);
    EXPECT_EQ(partColor[3], 255);

    Draw(piece);
    EXPECT_EQ(mDraw.mLighting.mCalls, 4);
    // The valid flag spared the second draw any lighting. Marking the piece stale brings back the
    // full four calls, from 4 to 8.
    piece->MarkLightingUpdateNeeded();
    Draw(piece);
    EXPECT_EQ(mDraw.mLighting.mCalls, 8);
}

TEST_F(NetworkPieceDrawing, PickingHitsTheBoxJustAboveThePiece)
{
    Piece piece = MakePieceInCell(1, 1, {2, 2, 2, 2});
    cVQMPickContext pick;
    // The ray starts at height 100 over the middle of the cell, which spans 16 to 32 in x and z,
    // and points straight down.
    pick.mOrigin[0] = 24, pick.mOrigin[1] = 100, pick.mOrigin[2] = 24;
    pick.mDirection[1] = -1;
    EXPECT_TRUE(piece->Pick(&pick));
    // The top of the box is 0.1 above the surface at height 2, so the hit is 97.9 away.
    EXPECT_NEAR(pick.mNearestDistance, 100 - 2.1f, 1e-4);

    // A nearer hit at 50 is already stored, so the piece at 97.9 is refused and the stored
    // distance stays as it is.
    pick.mNearestDistance = 50;
    EXPECT_FALSE(piece->Pick(&pick));
    EXPECT_EQ(pick.mNearestDistance, 50);

    cVQMPickContext beside;
    // x = 40 is past the cell's edge at 32, so the ray passes beside the box.
    beside.mOrigin[0] = 40, beside.mOrigin[1] = 100, beside.mOrigin[2] = 24;
    beside.mDirection[1] = -1;
    EXPECT_FALSE(piece->Pick(&beside));
}

TEST_F(NetworkPieceDrawing, ModelBoundsAreTheWorldBoxAroundThePiecesPosition)
{
    Piece piece = MakePieceInCell(2, 3, {1, 7, 1, 1});
    cIQ3DModelInstance* instances[1] = {};
    int count = 0;
    ASSERT_TRUE(piece->GetModelInstances(4, 0, instances, 1, count));
    // The counted reference is given back at once, since the bounds are read through the piece
    // itself.
    instances[0]->Release();
    cQ3DBoundingBox bounds;
    piece->GetBounds(bounds);
    // The world box runs from (32, 1, 48) to (48, 7, 64). Taking away the position (40, 7, 56)
    // leaves these bounds, with the top at 0 because the position sits at the highest corner.
    EXPECT_EQ(bounds.minimum, (cQ3DVector3{-8, -6, -8}));
    EXPECT_EQ(bounds.maximum, (cQ3DVector3{8, 0, 8}));
}
