/*
 * Exercises a network piece through its public calls without drawing it: flags, usability, rare
 * properties, edge and path data, texture coordinates, surface geometry, add-on parts, Init and
 * its role as a model instance. The tests build pieces with MakePiece or MakePieceInCell, change
 * them and read the result back. Messages the pieces post land in the fixture's recorder, which
 * shows which changes are announced and which stay silent. The city pointer is global, so the one
 * test that sets it puts it back to null before its local city goes away.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
// gtest builds a new fixture object for each test, so the recorder starts empty and an expected
// list can name every message from the first one on.
class NetworkPieces : public ::testing::Test
{
protected:
    // Type and first data word of every message, all of them posted.
    std::vector<std::pair<uint32, uint64>> Posted() const
    {
        // Flattened to pairs so that one comparison checks the count, order and content of the
        // whole sequence.
        std::vector<std::pair<uint32, uint64>> posted;
        for (const auto& message : mMessages.mMessages)
        {
            // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not
            // compile in a function that returns a vector.
            EXPECT_FALSE(message.sent);
            // The data word travels in a pointer field, hence the cast through uintptr_t. A
            // usability message that carries true reads back as 1.
            posted.emplace_back(message.type, uint64(uintptr_t(message.void1)));
        }
        return posted;
    }

    cOccupantMessages mMessages;
};

constexpr uint32 kUsable = cVQMNetworkOccupant::kMsgNetworkUsableChanged;
} // namespace

TEST_F(NetworkPieces, StartWithBothTrianglesAndNoTypeAndAnswerTheirInterfaces)
{
    Piece piece = MakePiece();
    // These are the two draw-triangle bits. The low bits are zero, so no network type is set yet.
    EXPECT_EQ(piece->GetNetworkFlag(), 0x06000000u);
    EXPECT_EQ(piece->GetType(), cIVQMOccupant::kTypeNetwork);
    // The manager's IID is answered by the piece as well, and both IIDs must give the same network
    // occupant pointer.
    for (uint32 iid : {cIVQMNetworkOccupant::kIID, cIVQMNetworkManager::kIID})
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> asked;
        ASSERT_TRUE(piece->QueryInterface(iid, asked.AsPPVoidParam()));
        EXPECT_EQ(asked.operator->(), static_cast<cIVQMNetworkOccupant*>(piece.operator->()));
    }
    cJXAutoRefCount<cIVQMOccupant> occupant;
    ASSERT_TRUE(piece->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()));
    // With several base classes the occupant part can sit at another address than the network
    // interface, so it is compared with AsOccupant and not with the piece pointer.
    EXPECT_EQ(occupant.operator->(), piece->AsOccupant());
}

TEST_F(NetworkPieces, FlagQueriesTestAllOrAnyBits)
{
    Piece piece = MakePiece();
    // 0x0041 is 0x0001 for road plus 0x0040 for avenue, so exactly two types in the loop may
    // answer true.
    piece->SetNetworkFlag(0x0041);
    for (int type = 0; type < kNetworkTypeCount; ++type)
        EXPECT_EQ(piece->IsOfType(eType(type)), type == eType::kRoad || type == eType::kAvenue) << type;
    // With one of the two bits gone, the query for all bits fails while the query for any bit
    // still holds.
    piece->ClearNetworkFlag(kNetworkFlagDrawSecondTriangle);
    EXPECT_FALSE(piece->HasNetworkFlag(0x06000000));
    EXPECT_TRUE(piece->HasAnyNetworkFlag(0x06000000));
}

TEST_F(NetworkPieces, UsabilityIsPostedWhenAPlacedPieceGainsItAndWheneverItIsLost)
{
    // A piece without kFlagFiled becomes usable silently. Losing usability is posted even so,
    // which gives the first entry of the list below.
    Piece unplaced = MakePiece();
    unplaced->SetUsable(true);
    EXPECT_TRUE(mMessages.mMessages.empty());
    EXPECT_TRUE(unplaced->IsUsable());
    unplaced->SetUsable(false);

    Piece placed = MakePiece();
    // From here on gains are posted too. Of the four calls only the first true and the first false
    // change anything, so they add the entries 1 and 0.
    placed->SetFlag(cIVQMOccupant::kFlagFiled);
    placed->SetUsable(true);
    placed->SetUsable(true);
    placed->SetUsable(false);
    placed->SetUsable(false);

    EXPECT_EQ(Posted(), (std::vector<std::pair<uint32, uint64>>{{kUsable, 0}, {kUsable, 1}, {kUsable, 0}}));
    // Ties the leading 0 to the unplaced piece, since the list alone does not tell who posted it.
    EXPECT_EQ(mMessages.mMessages[0].object, static_cast<cIVQMNetworkOccupant*>(unplaced.operator->()));
}

TEST_F(NetworkPieces, PostChangesOfVariationAndUnderTextureButNotOfLightOnAPlainPiece)
{
    Piece piece = MakePiece();
    // A plain piece ignores this: IsLit stays false and no message is posted.
    piece->SetLit(true);
    EXPECT_FALSE(piece->IsLit());
    // Variation starts at 0, so setting 0 is no change. Setting 3 and the first under texture post
    // one message each, and the repeated under texture posts none, which makes two.
    piece->SetVariation(0);
    piece->SetVariation(3);
    piece->SetUnderTexture(0x08100000);
    piece->SetUnderTexture(0x08100000);
    // Parentheses and not braces: this makes two copies of the type, where braces would list 2 and
    // the type as elements.
    EXPECT_EQ(mMessages.Types(), (std::vector<uint32>(2, cIVQMOccupant::kMsgChanged)));
    EXPECT_EQ(mMessages.mMessages[0].data3, cIVQMOccupant::kTypeNetwork);
    EXPECT_EQ(piece->GetVariation(), 3);
}

TEST_F(NetworkPieces, KeepRareValuesAsProperties)
{
    Piece piece = MakePiece();
    uint32 first = 0, second = 0;
    float ceiling = 0;
    int x = -1, z = -1;
    // Nothing is stored yet, so the getters return false. A caller has to check that result before
    // using the output arguments.
    EXPECT_FALSE(piece->GetConnectionNodeEdgeTypes(first, second));
    EXPECT_FALSE(piece->GetPassageCeiling(ceiling));
    EXPECT_FALSE(piece->GetComplexPieceOrigin(x, z));
    EXPECT_FALSE(piece->CheckForRetrofit());

    piece->SetConnectionNodeEdgeTypes(0x00020002, 0x02000200);
    // 12.5 has an exact float form, so it can be compared with plain equality below.
    piece->SetPassageCeiling(12.5f);
    piece->SetComplexPieceOrigin(11, 300);
    piece->SetRetrofitFlag(true);
    ASSERT_TRUE(piece->GetConnectionNodeEdgeTypes(first, second));
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(0x00020002u, 0x02000200u));
    ASSERT_TRUE(piece->GetPassageCeiling(ceiling));
    EXPECT_EQ(ceiling, 12.5f);
    ASSERT_TRUE(piece->GetComplexPieceOrigin(x, z));
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(11, 300));
    EXPECT_TRUE(piece->CheckForRetrofit());
    piece->SetRetrofitFlag(false);
    EXPECT_FALSE(piece->CheckForRetrofit());

    piece->SetConnectionPathIDOverride(0x1234);
    EXPECT_EQ(piece->GetConnectionPathIDOverride(), 0x1234u);
    EXPECT_EQ(piece->GetPathIDOverride(), 0x1234u);
    // Zero means no override and removes the property altogether, unlike the one-way directions,
    // whose property stays with the value 0.
    piece->SetConnectionPathIDOverride(0);
    EXPECT_FALSE(
        piece->AsPropertyHolder()->HasProperty(cVQMNetworkOccupant::kConnectionPathIDOverrideProperty));
}

TEST_F(NetworkPieces, OneWayDirectionsOfZeroCreateNoPropertyButClearAnExistingOne)
{
    Piece piece = MakePiece();
    cIKZPropertyHolder* holder = piece->AsPropertyHolder();
    piece->SetOneWayDirections(0);
    EXPECT_FALSE(holder->HasProperty(cVQMNetworkOccupant::kOneWayDirectionsProperty));
    piece->SetOneWayDirections(0x11);
    EXPECT_EQ(piece->GetOneWayDirections(), 0x11);
    // An existing property is overwritten and kept, so its presence alone does not mean that the
    // piece has a direction.
    piece->SetOneWayDirections(0);
    EXPECT_TRUE(holder->HasProperty(cVQMNetworkOccupant::kOneWayDirectionsProperty));
    EXPECT_EQ(piece->GetOneWayDirections(), 0);
}

TEST_F(NetworkPieces, PiecesWithTheSameOriginOrNoneAreOneStructure)
{
    Piece a = MakePiece(), b = MakePiece();
    // A piece without a stored origin compares as if its origin were (0, 0). Two such pieces
    // match, one of them also matches an explicit (0, 0), but not (1, 0).
    EXPECT_TRUE(a->IsPartOfTheSameStructure(b));
    b->SetComplexPieceOrigin(0, 0);
    EXPECT_TRUE(a->IsPartOfTheSameStructure(b));
    b->SetComplexPieceOrigin(1, 0);
    EXPECT_FALSE(a->IsPartOfTheSameStructure(b));
    // Null is accepted and belongs to no structure.
    EXPECT_FALSE(a->IsPartOfTheSameStructure(nullptr));
}

TEST_F(NetworkPieces, IntersectionsAreAvenuePiecesOfTheIntersectionList)
{
    struct Case
    {
        uint32 flags, pieceId;
        bool intersection;
    };
    // Two conditions have to hold: the avenue bit 0x0040 and a piece ID from the list. The second
    // row shows that an extra road bit does not matter, the third fails on the type and the fourth
    // on the ID.
    const Case cases[] = {
        {0x0040, 0x04003500, true},
        {0x0041, 0x04009400, true},
        {0x0001, 0x04003500, false},
        {0x0040, 0x04003700, false},
    };
    for (const Case& c : cases)
    {
        // SetNetworkFlag adds bits to those already set, so each row needs a fresh piece.
        Piece piece = MakePieceInCell(0, 0);
        piece->SetNetworkFlag(c.flags);
        piece->SetQuadDraw(c.pieceId, 0);
        EXPECT_EQ(piece->IsIntersection(), c.intersection) << std::hex << c.flags << " " << c.pieceId;
    }
}

TEST_F(NetworkPieces, EdgeWordsGiveTheEdgeMasksOfAllTypes)
{
    Piece piece = MakePiece();
    piece->SetNetworkFlag(kFlagForNetworkType[eType::kRoad] | kFlagForNetworkType[eType::kRail]);
    // An edge word holds one byte per edge, with edge 0 in the lowest. 0x00020002 therefore puts
    // 02 on road edges 0 and 2.
    piece->SetEdgeTypesFlag(eType::kRoad, 0x00020002);
    // Writes the byte of a single edge: 0x04 shifted up by one byte is the 0x00000400 read back
    // below.
    piece->SetEdgeType(eType::kRail, 1, 0x04);
    EXPECT_EQ(piece->GetEdgeTypesFlag(eType::kRail), 0x00000400u);
    // Road edges 0 and 2 joined with rail edge 1: 0b0101 | 0b0010 = 0b0111.
    EXPECT_EQ(piece->GetActiveEdges(), 0b0111u);
    EXPECT_EQ(piece->GetActiveEdgesForType(eType::kRail), 0b0010u);
    // 0x04 is a grouped connection. Rail edge 1 counts as active, but drops out of the NoGroup
    // mask and appears among the grouped edges instead.
    EXPECT_EQ(piece->GetActiveEdgesForTypeNoGroup(eType::kRail), 0u);
    EXPECT_EQ(piece->GetGroupedEdges(), 0b0010u);
    EXPECT_TRUE(piece->ConnectsToNeighbor(2, eType::kRoad));
    EXPECT_FALSE(piece->ConnectsToNeighbor(1, eType::kRoad));
    EXPECT_FALSE(piece->ConnectsToNeighbor(1, eType::kRail)); // grouped only
    EXPECT_FALSE(piece->ConnectsToNeighbor(0, eType::kStreet));
}

TEST_F(NetworkPieces, PathConnectionsCountByEdge)
{
    Piece piece = MakePiece();
    // The arguments are type, from edge and to edge. Adding a connection also raises the flag that
    // marks the connections as valid.
    piece->AddPathConnection(1, 0, 1);
    piece->AddPathConnection(1, 0, 2);
    piece->AddPathConnection(1, 2, 0);
    EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagPathConnectionsValid));
    struct Case
    {
        int type;
        uint8 from, to, count;
    };
    // 255 matches any edge and type 0 any type. Of the paths 0 to 1, 0 to 2 and 2 to 0, one ends
    // at edge 0 and two start there. Nothing runs from 2 to 1, and type 2 has no path.
    const Case cases[] = {{1, 255, 255, 3}, {1, 255, 0, 1},   {1, 0, 255, 2},  {1, 0, 2, 1},
                          {1, 2, 1, 0},     {0, 255, 255, 3}, {2, 255, 255, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(piece->PathConnectionExists(c.type, c.from, c.to), c.count)
            << c.type << " " << int(c.from) << " " << int(c.to);
}

// Each path type keeps its own connections: a subway (4) or train (6, 7)
// path is no road path (1, 2, 3), and type 0 still sees them all.
TEST_F(NetworkPieces, PathConnectionsOfEveryTypeStayApartFromTheOthers)
{
    struct Case
    {
        int type;
        uint8 from, to;
    };
    // Each type gets a different pair of edges, so a count of 1 can come from one added path only.
    const Case added[] = {{1, 0, 2}, {2, 1, 3}, {3, 2, 0}, {4, 3, 1}, {5, 0, 1}, {6, 1, 2}, {7, 2, 3}};
    Piece piece = MakePiece();
    for (const Case& c : added)
        piece->AddPathConnection(c.type, c.from, c.to);
    for (const Case& c : added)
        for (int type = 0; type < 8; ++type)
        {
            const uint8 expected = type == c.type || type == 0 ? 1 : 0;
            EXPECT_EQ(piece->PathConnectionExists(type, c.from, c.to), expected)
                << "type " << type << " asked for the path of type " << c.type;
        }
    // With both edges left open, type 0 sums up the seven types, while each other type counts its
    // own single path.
    EXPECT_EQ(piece->PathConnectionExists(0, 255, 255), 7);
    for (int type = 1; type < 8; ++type)
        EXPECT_EQ(piece->PathConnectionExists(type, 255, 255), 1) << type;
}

TEST_F(NetworkPieces, QuadTexturePositionsFollowRotationAndMirror)
{
    struct Case
    {
        uint8 rotationFlip;
        float u[4], v[4];
    };
    // The low seven bits are quarter turns and 0x80 mirrors. Unturned, corners 0 to 3 take (0, 0),
    // (0, 1), (1, 1) and (1, 0). One turn gives corner k the position of corner k + 1, and the
    // mirror replaces u by 1 - u. With both, the turn runs the other way: corner 1 takes (1, 0),
    // the mirrored position of corner 0.
    const Case cases[] = {
        {0x00, {0, 0, 1, 1}, {0, 1, 1, 0}},
        {0x01, {0, 1, 1, 0}, {1, 1, 0, 0}},
        {0x80, {1, 1, 0, 0}, {0, 1, 1, 0}},
        {0x81, {0, 1, 1, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        Piece piece = MakePieceInCell(0, 0);
        piece->SetQuadDraw(0x1000, c.rotationFlip);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(piece->GetCorner(k).u, c.u[k]) << int(c.rotationFlip) << " corner " << k;
            EXPECT_EQ(piece->GetCorner(k).v, c.v[k]) << int(c.rotationFlip) << " corner " << k;
            EXPECT_EQ(piece->GetCorner(k).color[3], 255);
        }
        EXPECT_EQ(piece->GetRotation(), c.rotationFlip & 0x7F);
        EXPECT_EQ(piece->GetFlip(), (c.rotationFlip & 0x80) != 0);
    }
}

TEST_F(NetworkPieces, SurfaceHeightAndNormalMatchThePlaneOfTheTriangleUnderThePoint)
{
    // These heights put the two triangles in different planes, so choosing the wrong triangle
    // shows up in altitude and normal.
    const float heights[4] = {2, 5, 3, -1};
    Piece piece = MakePieceInCell(10, 4, heights);
    // Cells are 16 units wide, so cell (10, 4) starts at x = 160 and z = 64.
    const float x0 = 160, z0 = 64;
    // The quad split along corners 0 and 2: corners (0, 1, 2) over dz >= dx.
    const cQ3DVector3 c[4] = {{0, 2, 0}, {0, 5, 16}, {16, 3, 16}, {16, -1, 0}};
    // The fixed seed repeats the same points from run to run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> within(0, 16);
    for (int i = 0; i < 200; ++i)
    {
        const float dx = within(random), dz = i % 10 ? within(random) : dx; // some on the diagonal
        const bool first = dz >= dx;
        const cQ3DVector3 a = c[0], b = first ? c[1] : c[2], d = first ? c[2] : c[3];
        // The sign of this normal does not matter, because the formula below divides by its own y
        // part. For dx = 4 and dz = 8 the first triangle gives 2 - 0.5 + 1.5 = 3.
        const cQ3DVector3 normal = (d - a).cross(b - a);
        // The plane through the triangle, solved for y.
        const float y = a.y - (normal.x * (dx - a.x) + normal.z * (dz - a.z)) / normal.y;
        EXPECT_NEAR(piece->GetAltitude(x0 + dx, z0 + dz), y, 1e-4) << dx << ", " << dz;
        const cQ3DVector3 got = piece->GetNormal(x0 + dx, z0 + dz);
        if (dx != dz) // on the diagonal either triangle's normal is right
        {
            EXPECT_NEAR(got.dot(b - a), 0, 1e-3) << dx << ", " << dz;
            EXPECT_NEAR(got.dot(d - a), 0, 1e-3) << dx << ", " << dz;
            // The normal is not of unit length: its y part equals the cell width. For the first
            // triangle it is (2, 16, -3), at right angles to the edges (0, 3, 16) and (16, 1, 16).
            EXPECT_EQ(got.y, 16);
        }
    }
    // The far corner still counts as part of the surface and gives the height of corner 2.
    EXPECT_EQ(piece->GetAltitude(x0 + 16, z0 + 16), 3);
    uint32 cellX = 0, cellZ = 0;
    piece->GetOccupiedCell(cellX, cellZ);
    EXPECT_EQ(std::make_pair(cellX, cellZ), std::make_pair(10u, 4u));
}

TEST_F(NetworkPieces, AddedPartsWidenTheBoxAndNeedLighting)
{
    Piece piece = MakePieceInCell(1, 1, {1, 2, 3, 4});
    float min[3], max[3];
    piece->GetBoundingBox(min, max);
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{16, 1, 16}));
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{32, 4, 32}));
    float position[3];
    piece->GetPosition(position);
    // The position is the middle of the cell at the height of its highest corner: 16 + 8 = 24 in x
    // and z, and 4 in y.
    EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{24, 4, 24}));

    // Set by hand, so that the check after AddPart shows the flag being taken away.
    piece->SetNetworkFlag(kNetworkFlagLightingValid);
    // No index names the fourth position. It lies outside the cell at (0, 0, 0) and must not widen
    // the box.
    const float positions[4][3] = {{16, 0, 16}, {40, 9, 16}, {16, 0, 30}, {0, 0, 0}};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint32 indices[3] = {2, 1, 0};
    // Vertices are stored in index order. With {2, 1, 0}, vertex 0 comes from position 2, so its v
    // is 1.
    piece->AddPart(positions, uvs, indices, 0x5000);
    EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagLightingValid));
    ASSERT_EQ(piece->GetAddOnParts().size(), 1u);
    const auto& part = piece->GetAddOnParts()[0];
    EXPECT_EQ(part.textureId, 0x5000u);
    EXPECT_EQ(part.vertices[1].x, 40);
    EXPECT_EQ(part.vertices[0].v, 1);
    EXPECT_EQ(part.vertices[2].color[0], 255);
    piece->GetBoundingBox(min, max);
    // The part pulls the lowest y down to 0 and raises the highest x and y to 40 and 9. The
    // highest z stays 32, since the part ends at 30.
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{16, 0, 16}));
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{40, 9, 32}));
}

TEST_F(NetworkPieces, InitHandsOldIntersectionPiecesToTheNetworkManager)
{
    Piece orphan = MakePiece();
    orphan->SetRetrofitFlag(true);
    EXPECT_TRUE(orphan->Init()); // no city, no manager: nothing to hand over

    cFakeCity city;
    cUncounted<cNullVQMNetworkManager> manager;
    city.mpNetworkManager = &manager;
    // Init reaches the manager through this global. It has to stay set for both Init calls and be
    // null again before city and manager go out of scope.
    WL::spCity = &city;
    Piece old = MakePiece(), plain = MakePiece();
    old->SetRetrofitFlag(true);
    // Init has to drop this mark on a piece that is due for a retrofit.
    old->SetNetworkFlag(kNetworkFlagPathConnectionsValid);
    EXPECT_TRUE(old->Init());
    EXPECT_TRUE(plain->Init());
    WL::spCity = nullptr;

    // Only the flagged piece is listed. The orphan was flagged too, but had no manager when its
    // Init ran.
    EXPECT_EQ(manager.mRetrofitList, (std::vector<cIVQMNetworkOccupant*>{old}));
    EXPECT_FALSE(old->HasNetworkFlag(kNetworkFlagPathConnectionsValid));
    EXPECT_EQ(old->GetProperties(), cVQMNetworkOccupant::kModelInstanceProperties);
    // One message per Init, the orphan's included. MakePiece itself posts none.
    EXPECT_EQ(mMessages.Types(), (std::vector<uint32>(3, cIVQMOccupant::kMsgCreated)));
}

TEST_F(NetworkPieces, InitOfAnInitialisedPieceAnnouncesItsUsabilityAgain)
{
    Piece piece = MakePieceInCell(0, 0);
    piece->SetFlag(cIVQMOccupant::kFlagFiled);
    piece->SetUsable(true);
    // Drops what the setup posted. What remains is Init's own output: usability with the value 1,
    // and no kMsgCreated.
    mMessages.mMessages.clear();
    EXPECT_TRUE(piece->Init());
    EXPECT_EQ(Posted(), (std::vector<std::pair<uint32, uint64>>{{kUsable, 1}}));
    EXPECT_TRUE(piece->IsUsable());
}

TEST_F(NetworkPieces, TranslucencyFadesCornersAndDrawAttributesTogether)
{
    Piece piece = MakePieceInCell(0, 0);
    mMessages.mMessages.clear();
    piece->SetNetworkFlag(kNetworkFlagTranslucent);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(piece->GetCorner(k).color[3], 128);
    EXPECT_TRUE(piece->GetDrawAttributes().mFlags & VQMDrawAttributes::kFade);
    // The corners hold the fade as a byte, the draw attributes hold the same value as a fraction:
    // 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(piece->GetDrawAttributes().mValue, 128.0f / 255.0f);
    piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    EXPECT_EQ(piece->GetCorner(3).color[3], 255);
    EXPECT_FALSE(piece->GetDrawAttributes().mFlags & VQMDrawAttributes::kFade);
    EXPECT_FLOAT_EQ(piece->GetDrawAttributes().mValue, 1.0f);
    // Setting and clearing the flag post one change each, however many corners are recoloured.
    EXPECT_EQ(mMessages.Types(), (std::vector<uint32>(2, cIVQMOccupant::kMsgChanged)));
}

TEST_F(NetworkPieces, AreTheirOwnModelInstancePlacedAtTheirPosition)
{
    Piece piece = MakePieceInCell(2, 3, {1, 7, 1, 1});
    cJXAutoRefCount<cIQ3DModelInstance> asked;
    ASSERT_TRUE(piece->QueryInterface(cIQ3DModelInstance::kIID, asked.AsPPVoidParam()));
    // Two slots are offered for one instance, so count has to report what was filled and not the
    // room available.
    cIQ3DModelInstance* instances[2] = {};
    int count = 0;
    ASSERT_TRUE(piece->GetModelInstances(5, 0, instances, 2, count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(instances[0], asked.operator->());
    // Pickers that filter by occupant reach the piece through the owner.
    cJXAutoRefCount<cIVQMOccupant> owner;
    ASSERT_NE(instances[0]->GetOwner(), nullptr);
    ASSERT_TRUE(instances[0]->GetOwner()->QueryInterface(cIVQMOccupant::kIID, owner.AsPPVoidParam()));
    EXPECT_EQ(owner.operator->(), piece->AsOccupant());
    // GetModelInstances hands out a counted reference in a plain pointer, so it has to be given
    // back by hand.
    instances[0]->Release();
    cQ3DTransform transform;
    piece->GetTransform(transform);
    EXPECT_EQ(transform.partMask, cQ3DTransform::kTranslation);
    // 2 * 16 + 8 = 40 and 3 * 16 + 8 = 56 are the middle of the cell, and 7 is its highest corner.
    EXPECT_EQ(transform.translation.x, 40);
    EXPECT_EQ(transform.translation.y, 7);
    EXPECT_EQ(transform.translation.z, 56);
    uint32 sortValue = 0;
    EXPECT_EQ(piece->GetSortValue(sortValue), 0u); // the quad of piece 0
    // With both triangles off and no add-on parts, no texture is left to sort by and the default
    // value comes back.
    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
    EXPECT_EQ(piece->GetSortValue(sortValue), cVQMNetworkOccupant::kDefaultSortValue);
    EXPECT_TRUE(piece->HasProperty(cVQMNetworkOccupant::kNetworkPieceProperty));
}
