/*
 * Checks how meshes are taken apart into triangles and how the mesh builder puts them together.
 * The iterator tests make their meshes with GroupMesh, where a vertex's x equals its number, so a
 * point read back names the vertex it came from. Walk gathers the index triples of one group for
 * comparison. The builder tests read stored colours, groups and bounds straight from the arrays.
 * The box test joins both sides: the builder's quads go through the iterator and are summed up
 * face by face.
 */
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DMeshBuilder.h"
#include "Q3DLib/cQ3DTriangleIterator.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <vector>

namespace
{
using tTriangle = std::array<uint32, 3>;

// Steps the iterator until it reports the end, then holds the number of steps against
// GetTriangleCount, so a caller comparing triples also checks the announced count. A failed Init
// is recorded as a failure but does not stop the walk.
std::vector<tTriangle> Walk(const cQ3DMesh& mesh, uint32 group = 0)
{
    cQ3DTriangleIterator walk;
    EXPECT_TRUE(walk.Init(mesh, group));
    std::vector<tTriangle> triangles;
    tTriangle triangle;
    while (walk.GetNextTriangleIndices(triangle.data()))
        triangles.push_back(triangle);
    EXPECT_EQ(triangles.size(), walk.GetTriangleCount());
    return triangles;
}

// A mesh of count vertices at (i, 0, 0) in one group; indexed, the group reads
// the indices as given.
cQ3DMesh GroupMesh(eGDPrimType type, uint32 first, uint32 count, const std::vector<uint16>& indices = {})
{
    cQ3DMesh mesh;
    mesh.mpVertexArray = new cQ3DVertexArray;
    mesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_C4UB);
    // Sixteen vertices are made whatever the group's count says, so a test can place a group's
    // range partly or wholly beyond them.
    mesh.mpVertexArray->SetCount(16);
    for (uint16 i = 0; i < 16; ++i)
        mesh.mpVertexArray->SetPosition(i, {float(i), 0, 0});
    if (!indices.empty())
    {
        // With an index array, first and count select index entries; without one mpIndexArray
        // stays unset and they select vertices directly.
        mesh.mpIndexArray = new cQ3DIndexArray;
        mesh.mpIndexArray->mIndices = indices;
    }
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    mesh.mpPrimitiveArray->mGroups.push_back({type, first, count});
    return mesh;
}

TEST(TriangleIterator, WalksEachPrimitiveTypeFromTheGroupsFirstEntry)
{
    // The count is in entries, not triangles: 7 entries of kGDPrimTriangles give two triples and
    // the seventh is dropped. Points and lines yield degenerate triples, a point repeated three
    // times or a line closed with its first end.
    struct cCase
    {
        eGDPrimType type;
        uint32 count;
        std::vector<tTriangle> triangles;
    };
    // Vertices from 2 on.
    const cCase cases[] = {
        {kGDPrimTriangles, 7, {{2, 3, 4}, {5, 6, 7}}},
        {kGDPrimTriangleStrip, 4, {{2, 3, 4}, {3, 4, 5}}},
        {kGDPrimTriangleFan, 5, {{2, 3, 4}, {2, 4, 5}, {2, 5, 6}}},
        {kGDPrimPoints, 4, {{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}}},
        {kGDPrimLines, 4, {{2, 3, 2}, {4, 5, 4}}},
        {kGDPrimLineStrip, 3, {{2, 3, 2}, {3, 4, 3}}},
        {kGDPrimQuads, 8, {{2, 3, 4}, {2, 4, 5}, {6, 7, 8}, {6, 8, 9}}},
        {kGDPrimQuadStrip, 6, {{2, 3, 5}, {2, 5, 4}, {4, 5, 7}, {4, 7, 6}}},
        // A part quad at the end yields nothing.
        {kGDPrimQuads, 6, {{2, 3, 4}, {2, 4, 5}}},
    };
    // With first at 2, an iterator that ignored the group's start would begin at 0 and fail. The
    // order within a triple matters too: a strip's second triple is {3, 4, 5}, not swapped, while
    // the quad strip's 2, 3, 4, 5 is split as {2, 3, 5} and {2, 5, 4}.
    for (const cCase& c : cases)
        EXPECT_EQ(Walk(GroupMesh(c.type, 2, c.count)), c.triangles) << "type " << c.type;
}

TEST(TriangleIterator, ReadsVertexNumbersThroughTheIndexArray)
{
    // Starting at entry 1 skips the 9; the four entries 8, 7, 6, 5 then form two strip triangles.
    const cQ3DMesh mesh = GroupMesh(kGDPrimTriangleStrip, 1, 4, {9, 8, 7, 6, 5, 4});
    EXPECT_EQ(Walk(mesh), (std::vector<tTriangle>{{8, 7, 6}, {7, 6, 5}}));

    cQ3DTriangleIterator walk;
    ASSERT_TRUE(walk.Init(mesh, 0));
    cQ3DVector3 points[3];
    ASSERT_TRUE(walk.GetNextTrianglePoints(points));
    // Vertex 8 lies at x = 8, so this shows that entry 1 was looked up and not used as the vertex
    // number itself.
    EXPECT_EQ(points[0], (cQ3DVector3{8, 0, 0}));
    EXPECT_EQ(points[2], (cQ3DVector3{6, 0, 0}));
    EXPECT_FALSE(walk.Init(mesh, 1)) << "no second group";
    // One of the two triangles was still to come on the first walk; the failed Init must drop it
    // and not leave the old walk running.
    EXPECT_FALSE(walk.GetNextTrianglePoints(points));
}

TEST(TriangleIterator, StaysInsideTheArraysOfAGroupThatReachesPastThem)
{
    // Six indices, the group asks for nine from the third: four are there.
    EXPECT_EQ(Walk(GroupMesh(kGDPrimTriangleStrip, 2, 9, {0, 1, 2, 3, 4, 5})).size(), 2u);
    // Sixteen vertices, the group starts beyond them.
    EXPECT_TRUE(Walk(GroupMesh(kGDPrimTriangles, 40, 3)).empty());

    // An index beyond the vertices gives no points.
    cQ3DTriangleIterator walk;
    // The vertices are numbered 0 to 15, so 16 is the first number past them. Init accepts the
    // group, since its three index entries exist; the bad vertex number only shows when points are
    // fetched.
    const cQ3DMesh mesh = GroupMesh(kGDPrimTriangles, 0, 3, {0, 1, 16});
    ASSERT_TRUE(walk.Init(mesh, 0));
    cQ3DVector3 points[3];
    EXPECT_FALSE(walk.GetNextTrianglePoints(points));
}

struct cColor
{
    uint8 r, g, b, a;
    bool operator==(const cColor&) const = default;
};

cColor ColorOf(const cQ3DMesh& mesh, uint32 vertex)
{
    // In this format the colour follows three position floats, 3 * 4 = 12 bytes in, and its own
    // four bytes complete the stride of 16.
    const uint8* bytes = mesh.mpVertexArray->GetVertex(vertex) + 12;
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

TEST(MeshBuilder, ShadesEachVertexByItsNormalUnderTheLight)
{
    struct cCase
    {
        cQ3DVector3 normal;
        cQ3DVector4 color;
        cColor stored;
    };
    // At right angles to the light, 77 of 255 remains, about three tenths, while alpha stays 255
    // because shading leaves it alone. Halves round up: 0.5 * 255 = 127.5 is stored as 128.
    const cCase cases[] = {
        {{0, 0, 1}, {1, 1, 1, 1}, {255, 255, 255, 255}},
        {{1, 0, 0}, {1, 1, 1, 1}, {77, 77, 77, 255}},
        {{0, 0, 1}, {0.5f, 0, 1, 0.5f}, {128, 0, 255, 128}},
        // Facing away from the light, or brighter than white: clamped.
        {{0, 0, -1}, {1, 1, 1, 1}, {0, 0, 0, 255}},
        {{0, 0, 2}, {1, 1, 1, 2}, {255, 255, 255, 255}},
    };
    cQ3DMeshBuilder builder;
    builder.SetDirLight({0, 0, 1}).Begin(kGDPrimPoints);
    // Normal and colour go before P, which stores a vertex with the values current at that moment.
    for (const cCase& c : cases)
        builder.N(c.normal).C(c.color).P({1, 2, 3});
    const cQ3DMesh& mesh = builder.End().Mesh();
    // Stops the test on a mismatch, as the loop below would otherwise read colours of vertices
    // that are not there.
    ASSERT_EQ(mesh.mpVertexArray->GetCount(), std::size(cases));
    EXPECT_EQ(mesh.mpVertexArray->GetFormat(), kGDVertexFormatV3F_C4UB);
    EXPECT_EQ(mesh.mpVertexArray->GetStride(), 16);
    for (uint32 i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ColorOf(mesh, i), cases[i].stored) << "case " << i;

    builder.Clear();
    builder.C(cQ3DVector3{1, 1, 1}).N({0, 0, 1}).Begin(kGDPrimPoints).P({0, 0, 0}).End();
    EXPECT_EQ(ColorOf(builder.Mesh(), 0).a, 255) << "an RGB colour is opaque";
}

TEST(MeshBuilder, GroupsFollowOneAnotherAndTheBoxKeepsGrowing)
{
    cQ3DMeshBuilder builder;
    builder.Begin(kGDPrimTriangles).P({0, 0, 0}).P({1, 0, 0}).P({0, 1, 0}).End();
    builder.Begin(kGDPrimLines).P({0, 0, -2}).P({0, 0, 2}).End();
    // Both references are used again after Clear, so Clear has to empty the arrays in place;
    // replacing them would leave groups dangling.
    cQ3DMesh& mesh = builder.Mesh();
    const auto& groups = mesh.mpPrimitiveArray->mGroups;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].mType, kGDPrimLines);
    // The three triangle vertices come first, so the line group begins at vertex 3.
    EXPECT_EQ(groups[1].mFirst, 3u);
    EXPECT_EQ(groups[1].mCount, 2u);
    EXPECT_EQ(mesh.mpVertexArray->GetBounds(), (cQ3DBoundingBox{{0, 0, -2}, {1, 1, 2}}));

    // Cleared, the builder keeps the box and widens it by the new vertices.
    builder.Clear();
    EXPECT_EQ(mesh.mpVertexArray->GetCount(), 0);
    EXPECT_TRUE(groups.empty());
    builder.Begin(kGDPrimPoints).P({5, 0, 0}).End();
    // The z range of -2 to 2 comes from the cleared lines; the new point only moves the x maximum
    // from 1 to 5.
    EXPECT_EQ(builder.Mesh().mpVertexArray->GetBounds(), (cQ3DBoundingBox{{0, 0, -2}, {5, 1, 2}}));
}

TEST(MeshBuilder, ABoxMeshCoversEachFaceWithTwoTriangles)
{
    cQ3DVector3 corners[8];
    nQ3D::MakeBoxCorners({{-1, 0, 2}, {3, 4, 5}}, corners);
    cQ3DMeshBuilder builder;
    builder.SetDirLight({0, 1, 0}).C(cQ3DVector3{1, 1, 1});
    nQ3D::AddBoxMesh(builder, corners);
    const cQ3DMesh& mesh = builder.Mesh();
    ASSERT_EQ(mesh.mpPrimitiveArray->mGroups.size(), 1u);
    EXPECT_EQ(mesh.mpPrimitiveArray->mGroups[0].mType, kGDPrimQuads);
    // Six faces of four vertices: the 8 corners are not shared, because a corner needs a different
    // shade on each face it touches.
    EXPECT_EQ(mesh.mpVertexArray->GetCount(), 24);
    EXPECT_EQ(mesh.mpVertexArray->GetBounds(), (cQ3DBoundingBox{{-1, 0, 2}, {3, 4, 5}}));

    cQ3DTriangleIterator walk;
    ASSERT_TRUE(walk.Init(mesh, 0));
    EXPECT_EQ(walk.GetTriangleCount(), 12u);
    // Each face: two triangles over its own four vertices, both facing out
    // the way the face's normal says, together the face's whole area.
    std::map<uint32, std::pair<int, float>> faces;
    cQ3DVector3 points[3];
    uint32 triangle = 0;
    while (walk.GetNextTrianglePoints(points))
    {
        cQ3DVector3 normal;
        nQ3D::TriangleDoubleAreaNormal(points[0], points[1], points[2], normal);
        // A quad yields two triangles in a row, so triangles 0 and 1 belong to face 0 and 10 and
        // 11 to face 5; face * 4 is then the face's first vertex.
        const uint32 face = triangle++ / 2;
        const uint8* color = mesh.mpVertexArray->GetVertex(face * 4) + 12;
        // The top face is lit fully, the bottom one not at all.
        if (normal.y != 0)
        {
            EXPECT_EQ(color[0], normal.y > 0 ? 255 : 0) << "face " << face;
        }
        faces[face].first++;
        // The normal's length is twice the triangle's area, hence the half.
        faces[face].second += normal.GetLength() / 2;
        const cQ3DVector3 centre = (points[0] + points[1] + points[2]) * (1.0f / 3);
        const cQ3DVector3 boxCentre{1, 2, 3.5f};
        // The vector from the middle of the box to the triangle points outwards, so a positive dot
        // product means the winding faces out too.
        EXPECT_GT(normal.dot(centre - boxCentre), 0) << "face " << face;
    }
    // The box measures 4 by 4 by 3: 4 * 4 = 16 for the two faces across z and 4 * 3 = 12 for the
    // rest. The list also fixes that the builder emits the z faces first.
    const float areas[] = {16, 16, 12, 12, 12, 12};
    ASSERT_EQ(faces.size(), 6u);
    for (const auto& [face, seen] : faces)
    {
        EXPECT_EQ(seen.first, 2);
        EXPECT_FLOAT_EQ(seen.second, areas[face]) << "face " << face;
    }
}
} // namespace
