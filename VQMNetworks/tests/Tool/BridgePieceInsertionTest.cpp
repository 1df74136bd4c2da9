/*
 * Feeds the network tool hand-made bridge pieces and inspects the occupants that come out, down to
 * the vertices of their add-on parts. The tests start from a bare deck piece and switch on one
 * feature through its fields: a column, hangers or cables. Insert adds the cell record, runs the
 * insertion with a design and returns the new occupant; Span then reduces its parts to extents and
 * distinct coordinates that can be worked out by hand. The bridge director must be joined before
 * an insertion, since it registers the class the piece is created from.
 */
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// The pieces of a laid-out bridge entering the city: real bridge pieces
// with their columns, hangers and cables.

namespace
{
using eBridgeInsertType = cIVQMNetworkManager::eNetworkType;
using tBridgePiece = cVQMNetworkTool::tBridgePiece;

constexpr uint32 kBridgeDeckPiece = 0x5300;
constexpr uint32 kHangerTopTexture = 0x71;
constexpr uint32 kHangerTexture = 0x72;
// Height of the deck at all four corners. The expected heights below are worked out from it.
constexpr float kDeck = 20.0f;

// Registers the real bridge occupant under the class id that the tool knows, so that Insert can
// cast the result to that class.
class cBridgePieceDirector : public cJXCOMDllDirector
{
public:
    cBridgePieceDirector()
    {
        AddCls(cVQMNetworkTool::kBridgePieceClassId, &ZADID_CreatecVQMNetworkBridgeOccupant);
    }
    uint32 GetDirectorID() const override { return 0x7E5AD9A2; }

    // Kept for the process, as the director tree does not own it.
    static cBridgePieceDirector* Get()
    {
        static cBridgePieceDirector* director = new cBridgePieceDirector;
        return director;
    }
};

// Gives the same water level at every position; together with the ground heights of the base
// terrain it decides how a column is split.
class cBridgeWaterTerrain : public cShapingTerrain
{
public:
    float GetWaterLevel(float, float) const override { return mWaterLevel; }
    float mWaterLevel = 0;
};

// A design whose column outline of turn r is a square of half-width r + 1.
cVQMNetworkBridgeTypeInfo BridgeInsertDesign()
{
    cVQMNetworkBridgeTypeInfo design;
    for (int turn = 0; turn < 4; ++turn)
    {
        // Each turn appends eight floats, the x and z of four corners. Turn 0 has half-width 1 and
        // turn 3 half-width 4, so the size of a column shows which turn of the outline was used.
        const float h = float(turn + 1);
        design.mOutline.insert(design.mOutline.end(), {-h, -h, -h, h, h, h, h, -h});
    }
    design.mPassageClearance = 5;
    design.mHangerTopTexture = kHangerTopTexture;
    design.mHangerTexture = kHangerTexture;
    design.mHangerBaseAboveDeck = 1;
    design.mHangerInset = 2;
    return design;
}

// A deck piece over cell (2, 2) without column, hangers or cables.
tBridgePiece DeckPiece()
{
    tBridgePiece piece;
    piece.mKind = 2;
    piece.mX = 2;
    piece.mZ = 2;
    piece.mPieceId = kBridgeDeckPiece;
    piece.mRotation = 1;
    std::fill(std::begin(piece.mCornerHeights), std::end(piece.mCornerHeights), kDeck);
    piece.mModelAltitude = kDeck + 1;
    return piece;
}

// Summary of the vertices of a piece's add-on parts. The limits start inverted so that the first
// vertex replaces both; a piece without parts keeps them, so check the number of parts before
// reading a span. The sets hold exact floats, which works because the expected coordinates come
// from small, simple sums.
struct tPartSpan
{
    float mLowY = 1e9f;
    float mHighY = -1e9f;
    std::set<float> mXs;
    std::set<float> mYs;
    std::set<float> mZs;
    std::set<uint32> mTextures;
};

class BridgePieceInsertion : public PieceInsertionFixture
{
protected:
    void SetUp() override
    {
        PieceInsertionFixture::SetUp();
        // Replaces the terrain the base fixture installed, so this must come after its SetUp.
        mInserter->mpTerrain = &mWaterTerrain;
        mInserter->mpTypeInfo = &cVQMNetworkTool::sNetworkTypeInfo[eBridgeInsertType::kRoad];
    }
    void TearDown() override
    {
        // The list carries one reference for each inserted piece. They are given back before the
        // base fixture takes down what the pieces were placed in.
        for (cIVQMNetworkOccupant* piece : mInserted)
            piece->Release();
        mInserted.clear();
        PieceInsertionFixture::TearDown();
    }

    cVQMNetworkCellInfo& DeckCell(uint32 x = 2, uint32 z = 2)
    {
        cVQMNetworkCellInfo& cell = mInserter->AddCell(x, z, kRoad);
        std::fill(std::begin(cell.mHeights), std::end(cell.mHeights), kDeck);
        return cell;
    }
    // The one piece inserted, as a bridge piece.
    cVQMNetworkBridgeOccupant* Insert(const tBridgePiece& piece,
                                      const cVQMNetworkBridgeTypeInfo& design = BridgeInsertDesign())
    {
        mInserter->InsertBridgePiece(piece, &DeckCell(piece.mX, piece.mZ), design, &mInserted);
        // The list grows over several calls in one test, so the newest piece is at its end. The
        // cast gives null if some other class was created, which the callers' check for null then
        // reports.
        return mInserted.empty() ? nullptr : dynamic_cast<cVQMNetworkBridgeOccupant*>(mInserted.back());
    }
    static tPartSpan Span(const cVQMNetworkOccupant& piece)
    {
        tPartSpan span;
        for (const auto& part : piece.GetAddOnParts())
        {
            span.mTextures.insert(part.textureId);
            for (const auto& vertex : part.vertices)
            {
                span.mLowY = std::min(span.mLowY, vertex.y);
                span.mHighY = std::max(span.mHighY, vertex.y);
                span.mXs.insert(vertex.x);
                span.mYs.insert(vertex.y);
                span.mZs.insert(vertex.z);
            }
        }
        return span;
    }

    // Joined as a member, so it is in place before SetUp and before a test can insert a piece.
    cJoinedDirector mBridgeDirector{cBridgePieceDirector::Get()};
    cBridgeWaterTerrain mWaterTerrain;
    std::list<cIVQMNetworkOccupant*> mInserted;
};

// Inserts a deck piece over a cell that already has a road piece. The old piece is removed only
// when placing for real, while the new one is inserted in every case with the tool's insert flags
// as the extra value. The exemplar property decides whether the piece reports a passage ceiling;
// where it does, the ceiling is the deck height 20 less the clearance 5, so 15.
TEST_F(BridgePieceInsertion, ABridgePieceReplacesTheCellsPieceImmovableAndListed)
{
    struct Case
    {
        bool mbForReal;
        bool mbKeepsPassage;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(testing::Message()
                     << "for real " << c.mbForReal << " keeps passage " << c.mbKeepsPassage);
        mExemplars.clear();
        cKZPropertyHolder& exemplar =
            AddExemplar({cIKZResExemplar::kType, kRoadPieceGroup, kBridgeDeckPiece});
        if (c.mbKeepsPassage)
            cKZPropertyHelp::SetPropertyValue(&exemplar, 0xABE1B5A3, true);
        mOccupants.Clear();
        mOccupants.mRemovals.clear();
        // Filed after the removal log is cleared, so the log shows what the insertion itself
        // removes. The reference held here keeps the old piece alive beyond its removal.
        cJXAutoRefCount<cVQMNetworkOccupant> old = FilePiece(2, 2, kRoad);
        mInserter->mbPlaceForReal = c.mbForReal;
        mInserter->mInsertFlags = 3;

        cVQMNetworkBridgeOccupant* piece = Insert(DeckPiece());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(mOccupants.mRemovals.size(), c.mbForReal ? 1u : 0u);
        ASSERT_FALSE(mOccupants.mInserts.empty());
        EXPECT_EQ(mOccupants.mInserts.back().mpOccupant, piece->AsOccupant());
        EXPECT_EQ(mOccupants.mInserts.back().mExtra, 3u);
        EXPECT_TRUE(piece->IsImmovable());
        EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagCoversWholeCell | kNetworkFlagTranslucent));
        EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagDrawFirstTriangle));
        EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagDrawSecondTriangle));
        EXPECT_EQ(piece->GetRotation(), 1);
        // The model altitude is 21 and the deck lies at 20, which leaves an offset of 1.
        EXPECT_FLOAT_EQ(piece->GetModelOffset().y, 1.0f) << "model altitude over the position";
        float ceiling = 0;
        EXPECT_EQ(piece->GetPassageCeiling(ceiling), !c.mbKeepsPassage);
        if (!c.mbKeepsPassage)
        {
            EXPECT_FLOAT_EQ(ceiling, kDeck - 5);
        }
        EXPECT_TRUE(piece->GetAddOnParts().empty());
    }
}

// A column runs from the ground up to the deck height less the support offset. There is none if
// the offset is negative or the ground, here 19, is above the top at 18. Water at 10 cuts it into
// two columns, while water at 25 covers it whole and leaves one.
TEST_F(BridgePieceInsertion, SupportColumnsReachTheGroundAndSplitAtTheWater)
{
    struct Case
    {
        const char* mName;
        float mGround;
        float mWater;
        float mOffset;
        size_t mColumns;
    };
    // The deck stands at 20; an offset of 2 puts the column's top at 18.
    const Case cases[] = {
        {"dry ground", 0, 0, 2, 1},          {"ground above the top", 19, 0, 2, 0},
        {"no column", 0, 0, -1, 0},          {"water under the top", 0, 10, 2, 2},
        {"water over the top", 0, 25, 2, 1},
    };
    // Four sides of two triangles and a cap of two.
    constexpr size_t kColumnTriangles = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The height grid has 9 vertices in a row, so these are the four corners of cell (2, 2):
        // indices 20, 21, 29 and 30.
        for (int vertex : {2 * 9 + 2, 2 * 9 + 3, 3 * 9 + 2, 3 * 9 + 3})
            mWaterTerrain.mHeights[vertex] = c.mGround;
        mWaterTerrain.mWaterLevel = c.mWater;
        tBridgePiece deck = DeckPiece();
        deck.mSupportOffset = c.mOffset;
        cVQMNetworkBridgeOccupant* piece = Insert(deck);
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->GetAddOnParts().size(), c.mColumns * kColumnTriangles);
        // Without parts the span still holds its inverted start values, so there is nothing to
        // compare.
        if (c.mColumns == 0)
            continue;
        const tPartSpan span = Span(*piece);
        EXPECT_FLOAT_EQ(span.mHighY, 18);
        EXPECT_FLOAT_EQ(span.mLowY, 0);
        // Turn 1 of the outline: half-width 2 about the cell's centre (40, 40).
        EXPECT_EQ(span.mXs, (std::set<float>{38, 42}));
        EXPECT_EQ(span.mZs, (std::set<float>{38, 42}));
        // The split shows as an edge 0.01 below the water level of 10; an undivided column has no
        // vertex at that height.
        EXPECT_EQ(span.mYs.count(9.99f), c.mColumns == 2 ? 1u : 0u);
    }
}

// Counts the hanger quads for each combination of flags and segment length. Each quad yields four
// parts, so the row with 4 m segments has three quads on each of two sides, six in all, and 24
// parts. Only the topmost quad of a hanger carries the top texture, which is why that row still
// has two top quads.
TEST_F(BridgePieceInsertion, HangersRiseFromTheDeckSidesInSegments)
{
    struct Case
    {
        const char* mName;
        uint8 mFlags;
        float mSegment;
        size_t mQuads;
        size_t mTopQuads;
        std::set<float> mZs;
    };
    // Cell (2, 2) spans 32 to 48; sides along x lie at z 32 and 48, moved
    // 2 m inward. Hangers reach 10 m up from 1 m above the deck.
    const Case cases[] = {
        {"both sides in one quad each", 2, 0, 2, 2, {34, 46}},
        {"first side left out", 2 | 16, 0, 1, 1, {34}},
        {"second side left out", 2 | 8, 0, 1, 1, {46}},
        {"segments of 4 m: 4, 4 and 2", 2, 4, 6, 2, {34, 46}},
        {"two halves at a pylon", 2 | 4, 0, 4, 4, {34, 46}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cVQMNetworkBridgeTypeInfo design = BridgeInsertDesign();
        design.mHangerSegmentLength = c.mSegment;
        tBridgePiece deck = DeckPiece();
        deck.mSuspensionFlags = c.mFlags;
        deck.mWireHeight = 10;
        cVQMNetworkBridgeOccupant* piece = Insert(deck, design);
        ASSERT_NE(piece, nullptr);
        const auto& parts = piece->GetAddOnParts();
        ASSERT_EQ(parts.size(), 4 * c.mQuads);
        EXPECT_EQ(size_t(std::count_if(parts.begin(), parts.end(),
                                       [](const auto& part) { return part.textureId == kHangerTopTexture; })),
                  4 * c.mTopQuads);
        const tPartSpan span = Span(*piece);
        // The base is the deck at 20 plus 1, and the wire height of 10 takes the top to 31,
        // however the hanger is divided.
        EXPECT_FLOAT_EQ(span.mLowY, kDeck + 1);
        EXPECT_FLOAT_EQ(span.mHighY, kDeck + 11);
        EXPECT_EQ(span.mZs, c.mZs);
    }

    // Hangers along the z sides stand at x 34 and 46; a side whose wire
    // fraction is lower ends lower.
    tBridgePiece deck = DeckPiece();
    deck.mSuspensionFlags = 1;
    deck.mWireHeight = 10;
    // The first two fractions belong to one side. Half of the 10 m wire height puts its top at 26,
    // while the other side still reaches 31, so three heights appear in all.
    deck.mWireFractions[0] = deck.mWireFractions[1] = 0.5f;
    cVQMNetworkBridgeOccupant* piece = Insert(deck);
    ASSERT_NE(piece, nullptr);
    const tPartSpan span = Span(*piece);
    EXPECT_EQ(span.mXs, (std::set<float>{34, 46}));
    EXPECT_EQ(span.mYs, (std::set<float>{kDeck + 1, kDeck + 6, kDeck + 11}));
}

TEST_F(BridgePieceInsertion, CablesBecomeRibbonsSeenFromBothSides)
{
    tBridgePiece deck = DeckPiece();
    // The cable runs from height 25 to 30 with a half-width of 0.5, so the ribbon's edges lie at
    // 24.5 and 25.5 at one end and at 29.5 and 30.5 at the other.
    deck.mCables.push_back({{34, 25, 40}, {46, 30, 40}, 0.5f, 0x99});
    cVQMNetworkBridgeOccupant* piece = Insert(deck);
    ASSERT_NE(piece, nullptr);
    const auto& parts = piece->GetAddOnParts();
    ASSERT_EQ(parts.size(), 4u);
    const tPartSpan span = Span(*piece);
    EXPECT_EQ(span.mTextures, (std::set<uint32>{0x99}));
    EXPECT_EQ(span.mYs, (std::set<float>{24.5f, 25.5f, 29.5f, 30.5f}));
    // The second pair of triangles winds the other way round.
    const auto& front = parts[0].vertices;
    const auto& back = parts[2].vertices;
    EXPECT_EQ(front[1].y, back[2].y);
    EXPECT_EQ(front[2].y, back[1].y);
}

// A bridge is built when its last step is among the valid ones and its design exists. With four
// valid steps, 0 to 3, the bridge ending at step 4 has to wait.
TEST_F(BridgePieceInsertion, OnlyBridgesWithinTheValidStepsAreBuilt)
{
    cVQMNetworkTool::sNetworkTypeInfo[eBridgeInsertType::kRoad].mBridgeTypes = {BridgeInsertDesign()};
    const auto pieceAt = [](uint32 x)
    {
        tBridgePiece piece = DeckPiece();
        piece.mX = x;
        piece.mZ = 1;
        return piece;
    };
    // The records exist but are marked as having no piece, so the flags checked below must have
    // been set by the insertion.
    for (uint32 x : {1u, 2u, 5u})
        DeckCell(x, 1).mbHasPiece = false;
    cVQMNetworkTool::tBridge first, unknownDesign, beyond;
    first.mLastStep = 2;
    // The third piece lies over cell (7, 1), for which no record was added, so two pieces come
    // from this bridge.
    first.mPieces = {pieceAt(1), pieceAt(2), pieceAt(7)};
    unknownDesign = first;
    // The road type has a single design, so index 4 names none and the bridge is skipped.
    unknownDesign.mBridgeType = 4;
    beyond.mFirstStep = 3;
    beyond.mLastStep = 4;
    beyond.mPieces = {pieceAt(5)};
    mInserter->mBridges = {first, unknownDesign, beyond};
    mInserter->mValidStepCount = 4;

    mInserter->InsertBridgePieces(&mInserted);
    ASSERT_EQ(mInserted.size(), 2u) << "a cell without a record has no piece";
    EXPECT_TRUE(mInserter->GetCellInfo(cVQMNetworkCellInfo::MakeKey(1, 1))->mbHasPiece);
    EXPECT_TRUE(mInserter->GetCellInfo(cVQMNetworkCellInfo::MakeKey(2, 1))->mbInserted);

    // With step 4 valid the last bridge is built too. The first bridge is inserted again, so three
    // more pieces join the two already listed.
    mInserter->mValidStepCount = 5;
    mInserter->InsertBridgePieces(&mInserted);
    EXPECT_EQ(mInserted.size(), 5u);
    EXPECT_TRUE(mInserter->GetCellInfo(cVQMNetworkCellInfo::MakeKey(5, 1))->mbHasPiece);
}
} // namespace
