/*
 * Exercises network pieces that carry prebuilt models, bridge pieces among them, from the slopes
 * of their surface to their models, shadows and lights. The surface and basics tests need no city;
 * the others run in a fixture that points the global accessors at fakes. A piece is made from four
 * corner heights, then given its models or marked placed and visible, after which the tests read
 * back its instances or the decals in the fake overlay managers. Changing a fake, such as
 * nightfall or a raised water level, drives the different outcomes.
 */
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/tests/FramedResModel.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeOverlayManager.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantModelInstance.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Prebuilt = cVQMNetworkOccupantWithPreBuiltModel;
using PrebuiltPiece = cJXAutoRefCount<Prebuilt>;

constexpr uint32 kModelId = 0x1234;
constexpr uint32 kPieceId = 0x0A001000;

// Cell (x, z) at the given corner heights, in corner order.
template <class tPiece = Prebuilt>
cJXAutoRefCount<tPiece> MakePrebuiltInCell(int x, int z, const float (&heights)[4], uint32 flags = 0)
{
    const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
    const float corners[4][3] = {{x0, heights[0], z0},
                                 {x0, heights[1], z0 + 16},
                                 {x0 + 16, heights[2], z0 + 16},
                                 {x0 + 16, heights[3], z0}};
    cJXAutoRefCount<tPiece> piece(new tPiece);
    // The flags go in ahead of the heights and the planes, because the flipped-quad flag decides
    // which two planes come out.
    piece->SetNetworkFlag(flags);
    piece->Init(corners);
    // As the network tool does once the heights are final.
    piece->RecomputeShearTransform();
    return piece;
}

void ExpectVector(const cQ3DVector3& actual, const cQ3DVector3& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Ignores its arguments, so that a piece resolves to the one model that SetUp registers under
// kModelId.
uint32 FixedModelId(cIVQMOccupant*, int, int, int, bool)
{
    return kModelId;
}

// One frame holding a single vertex at the model's origin.
class cPointModel : public cFramedResModel
{
public:
    cPointModel() : cFramedResModel(1, 1) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIQ3DResModel::kIID)
            return false;
        *out = static_cast<cIQ3DResModel*>(this);
        AddRef();
        return true;
    }
    bool GetModelFrame(uint32 frame, cQ3DModelData* data) override
    {
        if (!cFramedResModel::GetModelFrame(frame, data))
            return false;
        // Fresh arrays on each call keep the bending of one instance's vertices out of the next
        // one's. No positions are written: the prelit test reads 0 back, so it relies on new
        // vertices starting at the origin.
        cJXAutoRefCount<cQ3DVertexArray> vertices(new cQ3DVertexArray);
        vertices->SetFormat(kGDVertexFormatV3F_T2F);
        vertices->SetCount(3);
        cQ3DMesh& mesh = data->mMeshes[0];
        mesh.mpVertexArray = vertices;
        mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
        mesh.mpPrimitiveArray->mGroups = {{kGDPrimTriangles, 0, 3}};
        return true;
    }
};

// Overlay managers that keep the shadow decals they are given as decals,
// their handles counted from mHandleBase.
class cShadowOverlayManager : public cFakeOverlayManager
{
public:
    cShadowOverlayManager() { mAcceptDecals = true; }
    uint32 AddShadowDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos, float size,
                          float rotation, bool) override
    {
        // The base class counts decals from 0, so with a base of 100 the first one gets handle
        // 100; RemoveOverlay takes the base off again before passing the handle down.
        return AddDecal(key, pos, size, rotation) + mHandleBase;
    }
    void RemoveOverlay(uint32 handle) override { cFakeOverlayManager::RemoveOverlay(handle - mHandleBase); }
    uint32 mHandleBase = 0;
};

class cShadowTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    cITRNOverlayManager* GetOverlayManager(tOverlayManagerType type) const override
    {
        // The types up to kStaticWater index mManagers, land at 0 and water at 1; other overlay
        // types have no manager here.
        return type <= kStaticWater ? const_cast<cShadowOverlayManager*>(&mManagers[type]) : nullptr;
    }
    cShadowOverlayManager mManagers[2];
};

class cShadowTerrain : public cFakeTerrain
{
public:
    float GetAltitudeAtVertex(int, int) const override { return mGround; }
    // Water in the cell and the water level are set separately: the shadow test switches mWater
    // alone, the deep-water test mWaterLevel alone.
    bool CellHasWater(uint32, uint32) const override { return mWater; }
    bool GetWaterSurfaceDisplayState() override { return false; }
    float GetWaterLevel(float, float) const override { return mWaterLevel; }
    float mGround = 0;
    float mWaterLevel = 0;
    bool mWater = false;
};

class cDayNightLighting : public cUncounted<cNullVQMLightingManager>
{
public:
    bool IsNight() const override { return mbNight; }
    bool mbNight = false;
};

// A city with a terrain, its two static overlay managers, lighting, render
// properties and a network manager that maps shadows as they are.
class PrebuiltPieces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mTerrain.mpView = &mView;
        // Handles from the water manager start at 100, so a handle alone tells which manager a
        // decal went to.
        mView.mManagers[1].mHandleBase = 100;
        mCity.mpNetworkManager = &mNetworkManager;
        mProperties.mInts[cIVQMRenderProperties::kShadowQuality] = 3;
        mResources.mObjects[{0x5AD0E817, 0xBADB57F1, kModelId}] = &mModel;
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
        WL::spLightingManager = &mLighting;
        WL::spRenderProperties = &mProperties;
        WL::spRM = &mResources;
        Prebuilt::SetModelInstanceIDFunction(&FixedModelId);
    }
    // The fakes are members that die with the fixture, so the globals must not keep pointing at
    // them for the next test. The model function is static as well and would otherwise stay in
    // force for tests outside the fixture.
    void TearDown() override
    {
        Prebuilt::SetModelInstanceIDFunction(nullptr);
        WL::spCity = nullptr;
        WL::spTerrain = nullptr;
        WL::spLightingManager = nullptr;
        WL::spRenderProperties = nullptr;
        WL::spRM = nullptr;
    }

    // A placed, visible piece at (2, 3), decks the given height over the ground.
    PrebuiltPiece PlacedPiece(float height, uint32 flags = 0)
    {
        PrebuiltPiece piece = MakePrebuiltInCell(2, 3, {height, height, height, height}, flags);
        // Decal keys carry the piece ID, so it's set before the flags, which already bring about a
        // first look at the shadow.
        piece->SetQuadDraw(kPieceId, 0);
        piece->SetFlag(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagVisible);
        return piece;
    }
    size_t LandShadows() const { return mView.mManagers[0].Live().size(); }

    cShadowTerrain mTerrain;
    cShadowTerrainView mView;
    cDayNightLighting mLighting;
    cFakeRenderProperties mProperties;
    cUncounted<cNullVQMNetworkManager> mNetworkManager;
    cFakeCity mCity;
    cPointModel mModel;
    cRecordingResourceManager mResources;
    cFakeExemplar mExemplar;
};
} // namespace

TEST(PrebuiltPieceSurface, ShearPlanesFollowTheCornerHeights)
{
    // Heights 0, 16, 16, 0 rise along z. The position sits at the highest corner, 16, and a plane
    // {a, b, c} adds a * u + b * v + c to it, with u and v measured from the cell's centre: at (0,
    // 16), v = 8 gives 16 + 8 - 8 = 16, and at (0, 0), v = -8 gives 0.
    PrebuiltPiece piece = MakePrebuiltInCell(0, 0, {0, 16, 16, 0});
    float position[3];
    piece->GetPosition(position);
    EXPECT_FLOAT_EQ(position[1], 16);
    ExpectVector(piece->GetShearPlaneA(), {0, 1, -8});
    ExpectVector(piece->GetShearPlaneB(), {0, 1, -8});
    EXPECT_FLOAT_EQ(piece->GetAltitude(8, 8), 8);
    EXPECT_FLOAT_EQ(piece->GetAltitude(0, 16), 16);
    EXPECT_FLOAT_EQ(piece->GetAltitude(0, 0), 0);
    // The normal is {-a, 1, -b}, not scaled to unit length.
    ExpectVector(piece->GetNormal(4, 4), {0, 1, -1});

    PrebuiltPiece level = MakePrebuiltInCell(1, 1, {10, 10, 10, 10});
    ExpectVector(level->GetShearPlaneA(), {});
    ExpectVector(level->GetNormal(20, 27), {0, 1, 0});
    cQ3DVector3 node{3, 5, -2};
    level->TransformNode(node);
    ExpectVector(node, {3, 5, -2});
}

TEST(PrebuiltPieceSurface, QuadFlipSplitsAlongTheOtherDiagonal)
{
    // Only corner 2 raised: the halves differ, and each split gives its own planes.
    PrebuiltPiece piece = MakePrebuiltInCell(0, 0, {0, 0, 16, 0});
    // Half A spans corners 0, 1 and 2, half B corners 0, 2 and 3. Corner 3 is (8, -8) from the
    // centre, where plane B gives 16 - 8 - 8 = 0, its true height, while plane A would give 16.
    ExpectVector(piece->GetShearPlaneA(), {1, 0, -8});
    ExpectVector(piece->GetShearPlaneB(), {0, 1, -8});
    EXPECT_FLOAT_EQ(piece->GetAltitude(16, 16), 16);
    PrebuiltPiece flipped = MakePrebuiltInCell(0, 0, {0, 0, 16, 0}, kNetworkFlagQuadFlipped);
    // Split between corners 1 and 3 instead, half A holds the three low corners and lies flat 16
    // below the position; half B climbs to corner 2: 16 + 8 + 8 - 16 = 16.
    ExpectVector(flipped->GetShearPlaneA(), {0, 0, -16});
    ExpectVector(flipped->GetShearPlaneB(), {1, 1, -16});
    EXPECT_FLOAT_EQ(flipped->GetAltitude(16, 16), 16);
    EXPECT_FLOAT_EQ(flipped->GetAltitude(0, 0), 0);
}

TEST(PrebuiltPieceSurface, PathNodesChooseTheirPlaneInTheTurnedFrame)
{
    struct Case
    {
        uint8 rotationFlip;
        float expectedY;
    };
    // Node (4, 2): rotation 0 lands in half B (+2 - 8); rotation 1 takes
    // u = -2, v = 4, half A (-2 - 8); flipped, u = 2 and half A again (2 - 8).
    for (const Case& c : {Case{0x00, -6}, Case{0x01, -10}, Case{0x81, -6}})
    {
        PrebuiltPiece piece = MakePrebuiltInCell(0, 0, {0, 0, 16, 0});
        // The low bit of the byte turns the piece by a quarter and 0x80 flips it. Comparing u and
        // v picks the plane: unturned, u = 4 exceeds v = 2 and half B applies; in both turned
        // cases v = 4 is the larger and half A applies.
        piece->SetQuadDraw(kPieceId, c.rotationFlip);
        cQ3DVector3 node{4, 0, 2};
        piece->TransformNode(node);
        EXPECT_FLOAT_EQ(node.y, c.expectedY) << int(c.rotationFlip);
        EXPECT_FLOAT_EQ(node.x, 4);
    }
}

TEST(PrebuiltPieceBasics, StartsImmovableManagedAndAnswersItsInterface)
{
    PrebuiltPiece piece(new Prebuilt);
    EXPECT_EQ(piece->GetNetworkFlag(), 0x06400000u);
    EXPECT_TRUE(piece->IsManagedGlobally());
    EXPECT_TRUE(piece->HasViewDependentModel());
    EXPECT_EQ(piece->GetHBCLSID(), 0x49C1A034u);
    cJXAutoRefCount<cIVQMNetworkOccupantWithPreBuiltModel> face;
    ASSERT_TRUE(piece->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, face.AsPPVoidParam()));
    EXPECT_FALSE(piece->IsSupportPylonPresent());
    face->AddSupportModel(7, 0.5f, {1, 2, 3});
    EXPECT_TRUE(piece->IsSupportPylonPresent());
    cJXAutoRefCount<cIHBUnknown> made(ZADID_CreatecVQMNetworkOccupantWithPreBuiltModel());
    EXPECT_TRUE(made->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, face.AsPPVoidParam()));
}

TEST_F(PrebuiltPieces, WithoutAnExemplarThePieceIsPlain)
{
    PrebuiltPiece piece = MakePrebuiltInCell(1, 2, {1, 5, 3, 2});
    cJXAutoRefCount<cVQMNetworkOccupant> plain(new cVQMNetworkOccupant);
    const float corners[4][3] = {{16, 1, 32}, {16, 5, 48}, {32, 3, 48}, {32, 2, 32}};
    plain->Init(corners);
    float min[3], max[3], plainMin[3], plainMax[3];
    piece->GetBoundingBox(min, max);
    plain->GetBoundingBox(plainMin, plainMax);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_FLOAT_EQ(min[axis], plainMin[axis]);
        EXPECT_FLOAT_EQ(max[axis], plainMax[axis]);
    }
    EXPECT_EQ(piece->GetPathInfo(), nullptr);
    cIQ3DModelInstance* instances[3] = {};
    int count = 0;
    EXPECT_TRUE(piece->GetModelInstances(1, 0, instances, 3, count));
    // The one instance is the piece's own, as no model was added; it comes with a reference that
    // the test gives back.
    EXPECT_EQ(count, 1);
    instances[0]->Release();
}

TEST_F(PrebuiltPieces, PrelitExemplarsAreNeitherMarkedNorBent)
{
    struct Case
    {
        bool prelit;
        float modelY;
    };
    // Corners 0, 16, 16, 0: the model's origin sits 8 m under the position when bent.
    for (const Case& c : {Case{false, -8}, Case{true, 0}})
    {
        cFakeExemplar exemplar;
        if (c.prelit)
            cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(), Prebuilt::kPrelitModelProperty,
                                              true);
        PrebuiltPiece piece = MakePrebuiltInCell(0, 0, {0, 16, 16, 0});
        const float offset[3] = {0, 0, 0};
        piece->AddModel(&exemplar, offset, 0);
        EXPECT_EQ(piece->AsPropertyHolder()->HasProperty(Prebuilt::kViewDependentModelProperty), !c.prelit);

        cIQ3DModelInstance* instances[3] = {};
        int count = 0;
        ASSERT_TRUE(piece->GetModelInstances(1, 0, instances, 3, count));
        ASSERT_EQ(count, 2);
        auto* model = dynamic_cast<cVQMNetworkOccupantModelInstance*>(instances[1]);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetOwner(), piece->AsOccupant());
        // Plane {0, 1, -8} at the model's origin gives 0 - 8 = -8 for the bent model; a prelit one
        // keeps its vertex at 0.
        EXPECT_FLOAT_EQ(model->GetModelData().mMeshes[0].mpVertexArray->GetPosition(0).y, c.modelY);
        for (int k = 0; k < count; ++k)
            instances[k]->Release();
        // The piece and its last model hold each other until it shuts down.
        piece->Shutdown();
    }
}

TEST_F(PrebuiltPieces, MissingModelLeavesThePieceAlone)
{
    PrebuiltPiece piece = MakePrebuiltInCell(0, 0, {0, 0, 0, 0});
    const float offset[3] = {0, 0, 0};
    piece->AddModel(&mExemplar, offset, 0);
    // The resource vanishes after AddModel, since the model is fetched when instances are asked
    // for. The failed lookup drops that model, yet the call still succeeds with the piece's own
    // instance.
    mResources.mObjects.clear();
    cIQ3DModelInstance* instances[3] = {};
    int count = 0;
    ASSERT_TRUE(piece->GetModelInstances(1, 0, instances, 3, count));
    EXPECT_EQ(count, 1);
    instances[0]->Release();
}

TEST_F(PrebuiltPieces, LowLevelBridgeDecksCastNoShadow)
{
    // Placing the piece evaluates its shadow once already.
    PrebuiltPiece low = PlacedPiece(6, kNetworkFlagBridge);
    EXPECT_TRUE(mView.mManagers[0].Live().empty());
    // A deck 6 m up gets no shadow and one 9 m up does, so the limit lies between. kNoDecalNeeded
    // records a bridge too low to need a decal, unlike the kNoDecal of a hidden piece.
    EXPECT_EQ(low->GetShadowDecal(0), Prebuilt::kNoDecalNeeded);

    PrebuiltPiece high = PlacedPiece(9, kNetworkFlagBridge);
    // The shadow has been evaluated once by now, so a forced second pass must still leave exactly
    // one decal.
    high->UpdateShadow(true);
    ASSERT_EQ(mView.mManagers[0].Live().size(), 1u);
    const auto& decal = *mView.mManagers[0].Live()[0];
    EXPECT_EQ(&decal, &mView.mManagers[0].mDecals[uint32(high->GetShadowDecal(0))]);
    // The centre of cell (2, 3): 2 * 16 + 8 = 40 and 3 * 16 + 8 = 56.
    EXPECT_FLOAT_EQ(decal.info.x, 40);
    EXPECT_FLOAT_EQ(decal.info.z, 56);
    EXPECT_EQ(decal.key, (cHBPersistResourceKey{0x7AB50E44, 0x2BC2759A, kPieceId}));
}

TEST_F(PrebuiltPieces, ShadowsWaitForDaylightAndQuality)
{
    mLighting.mbNight = true;
    PrebuiltPiece piece = PlacedPiece(0);
    piece->UpdateShadow(true);
    EXPECT_EQ(LandShadows(), 0u);

    mLighting.mbNight = false;
    mProperties.mInts[cIVQMRenderProperties::kShadowQuality] = 2;
    // Nothing tells the piece that the light or the quality changed; drawing it is what makes it
    // try for its shadow again.
    piece->Draw(nullptr, false);
    EXPECT_EQ(LandShadows(), 0u);
    mProperties.mInts[cIVQMRenderProperties::kShadowQuality] = 3;
    piece->Draw(nullptr, false);
    EXPECT_EQ(LandShadows(), 1u);
    EXPECT_EQ(piece->GetShadowDecal(0), 0);

    // Hidden, the decal goes; a cell with water takes it on the water overlay.
    piece->SetVisibility(false, false);
    EXPECT_EQ(piece->GetShadowDecal(0), Prebuilt::kNoDecal);
    EXPECT_EQ(mView.mManagers[0].Live().size(), 0u);
    mTerrain.mWater = true;
    piece->SetVisibility(true, false);
    // The first decal of the water manager, 0 plus its base of 100.
    EXPECT_EQ(piece->GetShadowDecal(1), 100);
}

TEST(BridgePieceBasics, StartsImmovableAsAStructureThatCanBeLit)
{
    cJXAutoRefCount<cVQMNetworkBridgeOccupant> piece(new cVQMNetworkBridgeOccupant);
    EXPECT_EQ(piece->GetNetworkFlag(), 0x06C00000u);
    EXPECT_TRUE(piece->IsImmovable());
    EXPECT_TRUE(piece->CanBeLit());
    EXPECT_EQ(piece->GetHBCLSID(), 0x49CC1BCDu);
    cIVQMNetworkOccupant* self = nullptr;
    // The class ID doubles as an interface ID. The pointer comes back through void**, so it must
    // already be the cIVQMNetworkOccupant base; the comparison would catch another base's address.
    ASSERT_TRUE(piece->QueryInterface(0x49CC1BCD, reinterpret_cast<void**>(&self)));
    EXPECT_EQ(self, static_cast<cIVQMNetworkOccupant*>(piece));
    self->Release();
    cJXAutoRefCount<cIHBUnknown> made(ZADID_CreatecVQMNetworkBridgeOccupant());
    cJXAutoRefCount<cIVQMNetworkOccupantWithPreBuiltModel> face;
    EXPECT_TRUE(made->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, face.AsPPVoidParam()));
    // A piece that never built a model shuts down with nothing attached.
    EXPECT_TRUE(piece->Shutdown());
    EXPECT_EQ(piece->GetEffects().GetModel(), nullptr);
}

TEST_F(PrebuiltPieces, BridgePiecesComeOnAtNight)
{
    mLighting.mbNight = true;
    auto piece = MakePrebuiltInCell<cVQMNetworkBridgeOccupant>(2, 3, {9, 9, 9, 9}, kNetworkFlagBridge);
    EXPECT_TRUE(piece->IsLit());
    piece->SetLit(false);
    EXPECT_FALSE(piece->HasNetworkFlag(kNetworkFlagLit));
    piece->Shutdown();
}

TEST_F(PrebuiltPieces, BridgeEffectsFollowTheModelAndWaitForDeepWater)
{
    struct Case
    {
        float mWaterLevel;
        bool mbDeep;
    };
    // The ground under the piece lies at 0.
    for (const Case c : {Case{0, false}, Case{12, false}, Case{12.5f, true}})
    {
        SCOPED_TRACE(c.mWaterLevel);
        // Depth is the water level less the ground at 0: 12 doesn't count as deep yet, 12.5 does.
        mTerrain.mWaterLevel = c.mWaterLevel;
        auto piece =
            MakePrebuiltInCell<cVQMNetworkBridgeOccupant>(2, 3, {20, 20, 20, 20}, kNetworkFlagBridge);
        const float offset[3] = {0, 0, 0};
        piece->AddModel(&mExemplar, offset, 0);
        EXPECT_EQ(piece->StandsOverDeepWater(), c.mbDeep);

        cIQ3DModelInstance* instances[3] = {};
        int count = 0;
        ASSERT_TRUE(piece->GetModelInstances(1, 0, instances, 3, count));
        ASSERT_EQ(count, 2);
        // Effects attach to a model instance, so they must leave the old one when a zoom change
        // replaces it, and let go at shutdown.
        EXPECT_EQ(piece->GetEffects().GetModel(), instances[1]);
        for (int k = 0; k < count; ++k)
            instances[k]->Release();

        // Another zoom builds another model, which the effects move to.
        ASSERT_TRUE(piece->GetModelInstances(2, 0, instances, 3, count));
        ASSERT_EQ(count, 2);
        EXPECT_EQ(piece->GetEffects().GetModel(), instances[1]);
        for (int k = 0; k < count; ++k)
            instances[k]->Release();

        piece->Shutdown();
        EXPECT_EQ(piece->GetEffects().GetModel(), nullptr);
    }
}
