/*
 * Checks ray picking against triangles, meshes and a model instance, and the transforming of
 * bounding boxes. The pick tests share one downward ray, so a hit at height y lies at distance 10
 * - y. The context carries its nearest distance from one call to the next, and a pick returns true
 * only when it lowers that distance. The order of the calls within a test therefore decides what
 * each of them returns.
 */
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/Q3DPick.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DTransform.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// A ray straight down through (1, _, 1) from 10 m up.
cVQMPickContext DownwardPick()
{
    cVQMPickContext context;
    const float origin[3] = {1, 10, 1}, down[3] = {0, -1, 0};
    std::copy(origin, origin + 3, context.mOrigin);
    std::copy(down, down + 3, context.mDirection);
    return context;
}

// The triangle (0, y, 0), (4, y, 0), (0, y, 4) under the ray at height y.
bool PickAtHeight(cVQMPickContext& context, float y)
{
    // At x = 1 and z = 1 the sum 2 stays below 4, so the ray passes inside the triangle and not
    // along an edge.
    const float a[3] = {0, y, 0}, b[3] = {4, y, 0}, c[3] = {0, y, 4};
    return nQ3D::TrianglePick(&context, a, b, c);
}

// Flat triangles like the one above, one group each, at the given heights, in
// one vertex list without indices.
cQ3DMesh FlatTrianglesMesh(std::initializer_list<float> heights)
{
    cQ3DMesh mesh;
    mesh.mpVertexArray = new cQ3DVertexArray;
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    mesh.mpVertexArray->SetCount(uint16(3 * heights.size()));
    uint16 vertex = 0;
    for (float y : heights)
    {
        // The group takes the running vertex as its start before the corners advance it: heights 1
        // and 5 give groups starting at 0 and 3.
        mesh.mpPrimitiveArray->mGroups.push_back({kGDPrimTriangles, vertex, 3});
        for (const cQ3DVector3& corner : {cQ3DVector3{0, y, 0}, cQ3DVector3{4, y, 0}, cQ3DVector3{0, y, 4}})
            mesh.mpVertexArray->SetPosition(vertex++, corner);
    }
    return mesh;
}
} // namespace

TEST(TrianglePick, OnlyANearerHitShortensTheNearestDistance)
{
    cVQMPickContext context = DownwardPick();
    EXPECT_TRUE(PickAtHeight(context, 2));
    EXPECT_FLOAT_EQ(context.mNearestDistance, 8);
    EXPECT_FALSE(PickAtHeight(context, 1)) << "farther than the best so far";
    EXPECT_FALSE(PickAtHeight(context, 2)) << "no nearer than the best so far";
    EXPECT_FLOAT_EQ(context.mNearestDistance, 8);
    EXPECT_TRUE(PickAtHeight(context, 5));
    EXPECT_FLOAT_EQ(context.mNearestDistance, 5);

    const float a[3] = {2, 0, 2}, b[3] = {6, 0, 2}, c[3] = {2, 0, 6};
    EXPECT_FALSE(nQ3D::TrianglePick(&context, a, b, c)) << "beside the ray";
    EXPECT_FLOAT_EQ(context.mNearestDistance, 5);
}

TEST(TransformBoundingBox, EnclosesTheTurnedScaledAndMovedCorners)
{
    cQ3DTransform transform;
    transform.Rotate({0, 1, 0}, std::numbers::pi_v<float> / 2);
    transform.translation = {10, 20, 30};
    transform.partMask |= cQ3DTransform::kTranslation;
    transform.scale = 2;
    transform.partMask |= cQ3DTransform::kScale;

    // A quarter turn about y takes x to -z and z to x.
    cQ3DBoundingBox box{{1, 2, 3}, {4, 5, 6}};
    nQ3D::TransformBoundingBox(&transform, box);
    // The turn makes the ranges x 3..6, y 2..5, z -4..-1. Doubling gives 6..12, 4..10, -8..-2, and
    // the translation comes last, so it is not doubled itself: 16..22, 24..30, 22..28.
    const cQ3DBoundingBox expected{{16, 24, 22}, {22, 30, 28}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(box.minimum[i], expected.minimum[i], 1e-4f) << i;
        EXPECT_NEAR(box.maximum[i], expected.maximum[i], 1e-4f) << i;
    }

    // Every corner of the box, transformed, lies inside the result.
    cQ3DVector3 corners[8], moved[8];
    nQ3D::MakeBoxCorners({{1, 2, 3}, {4, 5, 6}}, corners);
    transform.TransformPoints(corners, moved, 8);
    for (const cQ3DVector3& p : moved)
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(p[i], box.minimum[i] - 1e-4f);
            EXPECT_LE(p[i], box.maximum[i] + 1e-4f);
        }
}

TEST(TransformBoundingBox, LeavesAnEmptyBoxEmpty)
{
    cQ3DTransform transform;
    transform.translation = {10, 0, 0};
    transform.partMask |= cQ3DTransform::kTranslation;
    // Empty means a minimum above the maximum. Moving the corners as usual would give x from 11 to
    // 10, so the exact comparison shows that the box was left alone.
    const cQ3DBoundingBox empty{{1, 1, 1}, {0, 0, 0}};
    cQ3DBoundingBox box = empty;
    nQ3D::TransformBoundingBox(&transform, box);
    EXPECT_EQ(box, empty);
}

TEST(MeshPick, StopsAtTheFirstTriangleNearerThanTheBestSoFar)
{
    const cQ3DTransform identity;
    const cQ3DMesh mesh = FlatTrianglesMesh({1, 5});
    cVQMPickContext context = DownwardPick();
    // The first call takes the triangle at height 1 and returns. The second finds that one no
    // nearer than 9 and goes on to height 5; the third finds nothing nearer. One call thus need
    // not give a mesh's nearest hit.
    EXPECT_TRUE(nQ3D::MeshPick(&context, &mesh, &identity));
    EXPECT_FLOAT_EQ(context.mNearestDistance, 9) << "the nearer triangle of the later group is not examined";
    EXPECT_TRUE(nQ3D::MeshPick(&context, &mesh, &identity));
    EXPECT_FLOAT_EQ(context.mNearestDistance, 5);
    EXPECT_FALSE(nQ3D::MeshPick(&context, &mesh, &identity));

    cQ3DMesh empty = FlatTrianglesMesh({});
    EXPECT_FALSE(nQ3D::MeshPick(&context, &empty, &identity));
}

TEST(MeshPick, WalksIndexedGroupsInWorldSpace)
{
    cQ3DMesh mesh = FlatTrianglesMesh({0});
    mesh.mpIndexArray = new cQ3DIndexArray;
    // With an index array the group's start and count refer to indices. The reversed order also
    // turns the winding round, and the triangle must still be hit.
    mesh.mpIndexArray->mIndices = {2, 1, 0};
    cQ3DTransform moved;
    moved.translation = {-10, 3, -10};
    moved.partMask |= cQ3DTransform::kTranslation;
    cVQMPickContext context = DownwardPick();
    EXPECT_FALSE(nQ3D::MeshPick(&context, &mesh, &moved)) << "moved away from under the ray";
    moved.translation = {0, 3, 0};
    EXPECT_TRUE(nQ3D::MeshPick(&context, &mesh, &moved));
    EXPECT_FLOAT_EQ(context.mNearestDistance, 7);
}

TEST(ModelPick, TriesEveryMeshUnderTheInstancesTransform)
{
    auto* instance = new cQ3DModelInstance;
    instance->AddRef();
    cQ3DModelData& data = instance->GetModelData();
    // Raised by 2, the meshes lie at heights 3, 6 and -18, or distances 7, 4 and 28. The last one
    // adds no hit, yet the pick as a whole must still report true.
    data.mMeshes = {FlatTrianglesMesh({1}), FlatTrianglesMesh({4}), FlatTrianglesMesh({-20})};
    data.mMaterials.resize(3);
    cQ3DTransform raised;
    raised.translation = {0, 2, 0};
    raised.partMask |= cQ3DTransform::kTranslation;
    instance->SetTransform(raised);

    cVQMPickContext context = DownwardPick();
    EXPECT_TRUE(instance->Pick(&context));
    EXPECT_FLOAT_EQ(context.mNearestDistance, 4) << "the nearest of all meshes";
    EXPECT_FALSE(instance->Pick(&context));
    instance->Release();
}
