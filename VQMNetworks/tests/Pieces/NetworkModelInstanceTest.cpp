/*
 * Gives a model instance small handmade meshes and checks what clipping, flipping and deforming do
 * to their arrays and to the instance's bounds. The vertex arrays are counted and can be shared
 * with the model, so much of the checking is about who sees a change: the instance must swap in
 * new arrays and leave the shared ones as they were. Each test starts with Init on a one-frame
 * model and then replaces the mesh list, which leaves the bounds at the frame's box until an
 * operation rebuilds them.
 */
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/tests/FramedResModel.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantModelInstance.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Instance = cVQMNetworkOccupantModelInstance;

cJXAutoRefCount<cQ3DVertexArray> Vertices(const std::vector<cQ3DVector3>& positions)
{
    cJXAutoRefCount<cQ3DVertexArray> vertices(new cQ3DVertexArray);
    vertices->SetFormat(kGDVertexFormatV3F_T2F);
    vertices->SetCount(uint16(positions.size()));
    for (uint32 index = 0; index < positions.size(); ++index)
        vertices->SetPosition(index, positions[index]);
    return vertices;
}

// With no indices given the index array stays null, and the groups then count vertices directly
// instead of entries of an index list.
cQ3DMesh Mesh(cJXAutoRefCount<cQ3DVertexArray> vertices, std::vector<uint16> indices,
              std::vector<cQ3DPrimitiveData> groups)
{
    cQ3DMesh mesh;
    mesh.mpVertexArray = vertices;
    if (!indices.empty())
    {
        mesh.mpIndexArray = new cQ3DIndexArray;
        mesh.mpIndexArray->mIndices = std::move(indices);
    }
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    mesh.mpPrimitiveArray->mGroups = std::move(groups);
    return mesh;
}

// An instance of a one-frame model with a unit box, whose mesh is given.
struct InstanceFixture : ::testing::Test
{
    cFramedResModel mModel{1, 1};
    cJXAutoRefCount<Instance> mInstance{new Instance};

    void SetUp() override { ASSERT_TRUE(mInstance->Init(&mModel, 0)); }
    // The reference points into the instance's mesh list, so it is good only until the list is
    // assigned again or grows.
    cQ3DMesh& UseMesh(cQ3DMesh mesh)
    {
        mInstance->GetModelData().mMeshes.assign(1, mesh);
        return mInstance->GetModelData().mMeshes[0];
    }
    cQ3DBoundingBox Bounds()
    {
        cQ3DBoundingBox bounds;
        mInstance->GetBounds(bounds);
        return bounds;
    }
};

TEST_F(InstanceFixture, InitHoldsTheModelAndRefusesAMissingFrame)
{
    EXPECT_EQ(mInstance->GetResModel(), &mModel);
    EXPECT_EQ(Bounds(), (cQ3DBoundingBox{{0, 0, 0}, {1, 1, 1}}));
    cJXAutoRefCount<Instance> other(new Instance);
    // The model has a single frame, so frame 3 does not exist and Init must report that.
    EXPECT_FALSE(other->Init(&mModel, 3));
}

TEST_F(InstanceFixture, ModelInsideTheBoxIsLeftAlone)
{
    cQ3DMesh& mesh =
        UseMesh(Mesh(Vertices({{0, 0, 0}, {1, 1, 0}, {0, 1, 1}}), {}, {{kGDPrimTriangles, 0, 3}}));
    const cQ3DVertexArray* before = mesh.mpVertexArray;
    const cQ3DVector3 floor{-100, -1, -100};
    mInstance->Clip(&floor, nullptr, true);
    // An unchanged pointer shows that the mesh was not even copied when the floor lies below all
    // of it.
    EXPECT_EQ(static_cast<cQ3DVertexArray*>(mesh.mpVertexArray), before);
    EXPECT_EQ(Bounds(), (cQ3DBoundingBox{{0, 0, 0}, {1, 1, 1}}));
}

TEST_F(InstanceFixture, ClipBelowTheFloorMakesNewArraysAndNarrowsTheBounds)
{
    cJXAutoRefCount<cQ3DVertexArray> shared = Vertices({{0, 0, 0}, {1, 1, 0}, {0, 1, 1}});
    cQ3DMesh& mesh = UseMesh(Mesh(shared, {}, {{kGDPrimTriangles, 0, 3}}));
    // The plane at 0.5 cuts off the corner at height 0 and adds (0.5, 0.5, 0) and (0, 0.5, 0.5).
    // With the two upper corners that makes four vertices and two triangles, hence six indices.
    const cQ3DVector3 floor{-100, 0.5f, -100};
    mInstance->Clip(&floor, nullptr, true);
    ASSERT_NE(static_cast<cQ3DVertexArray*>(mesh.mpVertexArray), static_cast<cQ3DVertexArray*>(shared));
    ASSERT_TRUE(mesh.mpIndexArray);
    EXPECT_EQ(mesh.mpIndexArray->mIndices.size(), 6u); // a quadrilateral left
    EXPECT_EQ(mesh.mpVertexArray->GetCount(), 4u);
    for (uint32 index = 0; index < mesh.mpVertexArray->GetCount(); ++index)
        EXPECT_GE(mesh.mpVertexArray->GetPosition(index).y, 0.5f);
    // The array held by the test still has its corner at 0, so the clip worked on a copy.
    EXPECT_EQ(shared->GetPosition(0).y, 0.0f);
    EXPECT_EQ(Bounds().minimum.y, 0.5f);
    EXPECT_EQ(Bounds().maximum.y, 1.0f);
}

TEST_F(InstanceFixture, FlippingReversesTheWinding)
{
    cQ3DMesh& indexed =
        UseMesh(Mesh(Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 0}, {2, 0, 1}}),
                     {0, 1, 2, 3, 4, 5}, {{kGDPrimTriangles, 0, 6}}));
    mInstance->FlipAndLight(true);
    // Reversing the whole list turns the triangles around and also their order, so the position of
    // each group has to be worked out again.
    EXPECT_EQ(indexed.mpIndexArray->mIndices, (std::vector<uint16>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(indexed.mpPrimitiveArray->mGroups[0].mFirst, 0u);

    cQ3DMesh& plain = UseMesh(Mesh(Vertices(std::vector<cQ3DVector3>(6)), {},
                                   {{kGDPrimTriangles, 0, 3}, {kGDPrimTriangles, 3, 3}}));
    mInstance->FlipAndLight(true);
    // Vertices drawn without indices cannot be reversed in place, so the flip has to make an index
    // list.
    ASSERT_TRUE(plain.mpIndexArray);
    EXPECT_EQ(plain.mpIndexArray->mIndices, (std::vector<uint16>{5, 4, 3, 2, 1, 0}));
    // A group moves to the total less its first less its count: 6 - 0 - 3 = 3 for the first and 6
    // - 3 - 3 = 0 for the second.
    EXPECT_EQ(plain.mpPrimitiveArray->mGroups[0].mFirst, 3u);
    EXPECT_EQ(plain.mpPrimitiveArray->mGroups[1].mFirst, 0u);
}

TEST_F(InstanceFixture, GroupsPastTheMeshFlipToNothing)
{
    // The group asks for indices 2 to 10 of a list of three. Mirroring its start would give 3 - 2
    // - 9, below zero, so it has to become empty with a start still inside the list.
    cQ3DMesh& mesh =
        UseMesh(Mesh(Vertices(std::vector<cQ3DVector3>(3)), {0, 1, 2}, {{kGDPrimTriangles, 2, 9}}));
    mInstance->FlipAndLight(true);
    EXPECT_EQ(mesh.mpPrimitiveArray->mGroups[0].mCount, 0u);
    EXPECT_LE(mesh.mpPrimitiveArray->mGroups[0].mFirst, 3u);
}

TEST_F(InstanceFixture, DeformRaisesEachVertexOntoItsHalfsPlane)
{
    struct Case
    {
        int mRotation;
        bool mbFlip;
        bool mbOtherDiagonal;
        float mExpectedY;
    };
    // The vertex (2, 1, -1): u, v = (2, -1) unturned, (1, 2) turned once.
    const Case cases[] = {
        {0, false, false, 1 - 5 + 2 * 0.5f - 1 * 0.25f}, // u - v = 3: plane B
        {1, false, false, 1 + 5 + 1 * 1.0f + 2 * 2.0f},  // u - v = -1: plane A
        {0, true, false, 1 + 5 - 2 * 1.0f - 1 * 2.0f},   // u = -2: plane A
        {0, false, true, 1 - 5 + 2 * 0.5f - 1 * 0.25f},  // u + v = 1: plane B
    };
    for (const Case& test : cases)
    {
        cJXAutoRefCount<cQ3DVertexArray> shared = Vertices({{2, 1, -1}});
        // The group is empty, so the result depends on the single vertex alone and not on any
        // triangle.
        cQ3DMesh& mesh = UseMesh(Mesh(shared, {}, {{kGDPrimTriangles, 0, 0}}));
        mInstance->GetModelData().mMeshes.push_back(mesh); // a second mesh on the same array
        // The planes hold the slope along u, the slope along v and a height. The first case adds
        // -5 + 2 * 0.5 - 1 * 0.25 to the vertex's own height of 1, giving -3.25.
        mInstance->Deform(test.mRotation, test.mbFlip, {1.0f, 2.0f, 5.0f}, {0.5f, 0.25f, -5.0f}, {0, 0, 0},
                          test.mbOtherDiagonal);
        const cQ3DVertexArray& moved = *mInstance->GetModelData().mMeshes[0].mpVertexArray;
        EXPECT_FLOAT_EQ(moved.GetPosition(0).y, test.mExpectedY) << test.mRotation << test.mbFlip;
        // Both meshes must end up with the same new array. Handling each mesh by itself would
        // split them or raise the vertex twice.
        EXPECT_EQ(static_cast<cQ3DVertexArray*>(mInstance->GetModelData().mMeshes[1].mpVertexArray), &moved);
        EXPECT_EQ(shared->GetPosition(0).y, 1.0f) << "the model's own array is never moved";
        EXPECT_FLOAT_EQ(Bounds().maximum.y, test.mExpectedY);
        // A fresh instance for the next case.
        mInstance = new Instance;
        ASSERT_TRUE(mInstance->Init(&mModel, 0));
    }
}

TEST_F(InstanceFixture, FlatPlanesKeepHeightsButRebuildTheBounds)
{
    UseMesh(Mesh(Vertices({{3, 2, 3}, {4, 7, 5}}), {}, {}));
    // Planes of zero add nothing, yet the bounds still change from the unit box of the frame to
    // the box around the vertices.
    mInstance->Deform(0, false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(Bounds(), (cQ3DBoundingBox{{3, 2, 3}, {4, 7, 5}}));
}
} // namespace
