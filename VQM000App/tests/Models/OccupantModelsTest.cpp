/*
 * Follows a building from its model key to the placed model. MakeBuilding stores the key as a
 * property, Add has the model maker look the resource up and place it, and Link and FirstModel
 * read back what was made. The tests cover the load rectangle, partly built buildings, turning the
 * view and the fallbacks for missing models. Resources have to be added before Add is called,
 * since that is when they are looked up.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/tests/Models/OccupantModelsFixture.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <cmath>

namespace
{
// This and the next constant are property IDs; a test switches the behaviour on by setting the
// property to true on a building.
constexpr uint32 kRebuildOnRotation = 0x4835C6A6;
constexpr uint32 kAlwaysPlaceholder = 0x6A871B82;
// Used as it stands by the instance key kind. The base kind adds rotation * 16 + zoom * 256, so
// rotation 1 at zoom 2 asks for 0x500 + 0x10 + 0x200 = 0x710.
constexpr uint32 kModelInstance = 0x500;
constexpr uint32 kPlaceholderType = 0x5AD0E817;
constexpr uint32 kPlaceholderGroup = 0xBADB57F1;
// A 20 m tall building model.
const cQ3DBoundingBox kTallBox{{-6, 0, -6}, {6, 20, 6}};
} // namespace

class OccupantModels : public OccupantModelsFixture
{
protected:
    // A visible building in cell (x, z), its model under the given key kind
    // (one instance, or a base turned by rotation).
    cJXAutoRefCount<cVQMBuildingOccupant> MakeBuilding(int x, int z, uint32 keyKind, float completion = 1.0f)
    {
        cJXAutoRefCount<cVQMBuildingOccupant> building(new cVQMBuildingOccupant);
        // Leaves 2 units free on each side: cell 1 gives 18 to 30, with the centre at 24. The box
        // therefore stays within one cell.
        const float min[3] = {x * 16.0f + 2, 0, z * 16.0f + 2}, max[3] = {x * 16.0f + 14, 20, z * 16.0f + 14};
        building->SetBoundingBox(min, max);
        building->SetCompletionPercent(VQMPercentage(completion));
        building->SetFlag(cIVQMOccupant::kFlagVisible);
        // The key kind is itself the property ID, and the value holds the resource key as type,
        // group and instance.
        cKZPropertyHelp::SetPropertyValue(
            Holder(building), keyKind,
            std::vector<uint32>{cIQ3DResModel::kType, kModelGroup, kModelInstance});
        // Kept so that TearDown can reach every building, including those a test made inside a
        // loop.
        mBuildings.push_back(building);
        return building;
    }
    // Models hold their owners: emptying the links lets the buildings go.
    void TearDown() override
    {
        // Has to come before the base TearDown, as it still needs the model maker.
        for (const auto& building : mBuildings)
            mMaker->RemoveModels(building, cIVQMOccupant::kTypeBuilding);
        OccupantModelsFixture::TearDown();
    }
    static cIKZPropertyHolder* Holder(cVQMBuildingOccupant* building)
    {
        return static_cast<cIVQMOccupant*>(building)->AsPropertyHolder();
    }
    void Add(cVQMBuildingOccupant* building, int rotation = 0)
    {
        mMaker->AddModels(building, kZoom, rotation, cIVQMOccupant::kTypeBuilding, true);
    }
    static cIVQM3DPlaceableObject* Link(cVQMBuildingOccupant* building)
    {
        return building->GetPlaceableObject();
    }
    // Null when the link holds no models, and also when the first one is not a placed box model.
    static cPlacedBoxModel* FirstModel(cVQMBuildingOccupant* building)
    {
        auto models = VQMOccupantModelHelp::LinkModels(Link(building));
        return models.empty() ? nullptr : dynamic_cast<cPlacedBoxModel*>(models.front());
    }

    std::vector<cJXAutoRefCount<cVQMBuildingOccupant>> mBuildings;
};

TEST_F(OccupantModels, AnOccupantOutsideTheLoadRectangleGetsNoneAndKeepsItsMasks)
{
    AddModelResource(kModelInstance, kTallBox);
    auto inside = MakeBuilding(1, 1, cVQMModelMakerUtility::kModelKeyInstance);
    auto outside = MakeBuilding(40, 40, cVQMModelMakerUtility::kModelKeyInstance);
    // Masks set by hand as if models had been made for zoom 2 and rotation 3. Had Add gone on to
    // make models at rotation 0, the rotation mask would read 0x1 instead of 0x8.
    outside->GetOrCreatePlaceableObject()->SetZoomLevelsCreatedFor(0x4);
    Link(outside)->SetRotationsCreatedFor(0x8);

    Add(inside);
    Add(outside);

    EXPECT_EQ(Link(inside)->GetModelCount(), 1u);
    EXPECT_EQ(Link(inside)->GetZoomLevelsCreatedFor(), 1u << kZoom);
    EXPECT_EQ(Link(inside)->GetRotationsCreatedFor(), 0x1u);
    EXPECT_TRUE(Link(inside)->IsVisible());
    EXPECT_EQ(FirstModel(inside)->GetOwner(), static_cast<cIVQMOccupant*>(inside));
    EXPECT_TRUE(FirstModel(inside)->GetProperties() & cIQ3DModelInstance::kPropertyBuildingFirst);
    // Cell 40 lies far beyond the rectangle, which ends at 4 + 6 = 10.
    EXPECT_EQ(Link(outside)->GetModelCount(), 0u);
    EXPECT_EQ(Link(outside)->GetZoomLevelsCreatedFor(), 0x4u);
    EXPECT_EQ(Link(outside)->GetRotationsCreatedFor(), 0x8u);
}

TEST_F(OccupantModels, ABuildingRisesOutOfTheGroundAndShowsItsShadowsWhenComplete)
{
    AddModelResource(kModelInstance, kTallBox);
    auto building = MakeBuilding(1, 1, cVQMModelMakerUtility::kModelKeyInstance, 0.5f);
    Add(building);
    cPlacedBoxModel* model = FirstModel(building);
    ASSERT_NE(model, nullptr);
    // One shadow with three vertices. The overlay manager numbers shadows from 0, so this one has
    // the handle 0 that is looked up below.
    ASSERT_EQ(mGround.mOverlays.mShadowVertexCounts, std::vector<int>{3});

    // At half completion 10 of the 20 m are below the ground, and the model sits another 0.5
    // lower.
    EXPECT_NEAR(model->mTransform.translation.y, -10.5f, 1e-4f);
    EXPECT_TRUE(model->GetProperties() & cIQ3DModelInstance::kPropertyDynamic);
    EXPECT_FALSE(mGround.mOverlays.mEnabled[0]);

    building->SetCompletionPercent(VQMPercentage(1.0f));
    // Changes the model already placed instead of making a new one, so the pointer taken above
    // still shows the result.
    mMaker->DoBuildingCompletionChanged(building);
    EXPECT_FLOAT_EQ(model->mTransform.translation.y, 0.0f);
    // The middle of cell 1: 16 + 8.
    EXPECT_EQ(model->mTransform.translation.x, 24.0f);
    EXPECT_FALSE(model->GetProperties() & cIQ3DModelInstance::kPropertyDynamic);
    EXPECT_TRUE(mGround.mOverlays.mEnabled[0]);
}

TEST_F(OccupantModels, AViewModelWithTheSameModelsInBothRotationsIsTurnedInPlace)
{
    const struct
    {
        const char* name;
        uint32 keyKind;
        bool rebuildOnRotation;
        bool reloaded;
    } cases[] = {
        {"same models", cVQMModelMakerUtility::kModelKeyInstance, false, false},
        {"same models, rebuilt on rotation", cVQMModelMakerUtility::kModelKeyInstance, true, true},
        {"models by rotation", cVQMModelMakerUtility::kModelKeyBase, false, true},
    };
    for (const auto& test : cases)
    {
        // The resource manager keeps pointers into this map. The same five keys are added again
        // just below, which renews each of those pointers before anything is looked up.
        mModels.clear();
        // The base kind names a model per rotation; the test offers them all.
        for (uint32 rotation = 0; rotation < 4; ++rotation)
            AddModelResource(kModelInstance + rotation * 16 + uint32(kZoom) * 256, kTallBox);
        AddModelResource(kModelInstance, kTallBox);
        auto building = MakeBuilding(1, 1, test.keyKind);
        if (test.rebuildOnRotation)
            cKZPropertyHelp::SetPropertyValue(Holder(building), kRebuildOnRotation, true);
        Add(building);
        // Held, so that a model made in its place cannot take its address.
        const cJXAutoRefCount<cPlacedBoxModel> before(FirstModel(building));
        ASSERT_NE(before, nullptr) << test.name;

        // Same zoom, next rotation: the only difference that could call for other models is the
        // rotation.
        mMaker->LoadOccupantModelsForZoomAndRotation(building, kZoom, 1);

        // The address tells the two outcomes apart; model count and masks come out the same
        // whether the model was turned or made anew.
        EXPECT_EQ(FirstModel(building) != static_cast<cPlacedBoxModel*>(before), test.reloaded) << test.name;
        EXPECT_EQ(Link(building)->GetModelCount(), 1u) << test.name;
        // Bit 1 alone. The bit of rotation 0 is replaced, not joined, or the mask would be 0x3.
        EXPECT_EQ(Link(building)->GetRotationsCreatedFor(), 0x2u) << test.name;
        EXPECT_EQ(Link(building)->GetZoomLevelsCreatedFor(), 1u << kZoom) << test.name;
        mMaker->RemoveModels(building, cIVQMOccupant::kTypeBuilding);
    }
}

TEST_F(OccupantModels, AMissingModelFallsBackToThePlaceholderGroupThenToAFootprintBox)
{
    // Zoom 2 adds 0x200 and view index 3 adds 0x30, giving 0x2A0E0230.
    const uint32 box = 0x2A0E0000 + kZoom * 256 + 3 * 16;
    const struct
    {
        const char* name;
        bool sameIdPlaceholder, ignoreMissing, alwaysPlaceholder;
        // 0 stands for no model at all.
        uint32 expectedInstance;
    } cases[] = {
        {"same ID in the placeholder group", true, false, false, kModelInstance},
        {"footprint box", false, false, false, box},
        {"missing models ignored", false, true, false, 0},
        {"ignored, but this one always gets a box", false, true, true, box},
    };
    // Placeholders are made for the current view.
    ChangeView(kZoom, 0, kZoom, 1);
    for (const auto& test : cases)
    {
        mModels.clear();
        // Cleared together with mModels, which owns the resources these entries point to. It also
        // keeps the first row's placeholder from being found in later rows.
        mResources->mObjects.clear();
        mMaker->SetIgnoreMissingModelData(test.ignoreMissing);
        if (test.sameIdPlaceholder)
            AddResourceUnder({kPlaceholderType, kPlaceholderGroup, kModelInstance}, kTallBox);
        // A one-cell footprint at rotation 1 and orientation 0 takes the fourth view.
        AddResourceUnder({kPlaceholderType, kPlaceholderGroup, box}, kTallBox);
        // Nothing is ever added under this building's own key, so each row starts from a missing
        // model.
        auto building = MakeBuilding(1, 1, cVQMModelMakerUtility::kModelKeyInstance);
        if (test.alwaysPlaceholder)
            cKZPropertyHelp::SetPropertyValue(Holder(building), kAlwaysPlaceholder, true);

        // Rotation 1 matches the current view set before the loop, which the choice of the
        // footprint box depends on.
        Add(building, 1);

        const bool made = test.expectedInstance != 0;
        EXPECT_EQ(Link(building)->GetModelCount(), made ? 1u : 0u) << test.name;
        // Checks the resources that must stay unused as well. In the first row both placeholders
        // are on offer, and only the one with the same ID may be used. With an expected instance
        // of 0 no key matches, so every count has to be 0.
        for (const auto& [key, model] : mModels)
            EXPECT_EQ(model.mInstancesMade, key.instance == test.expectedInstance ? 1 : 0) << test.name;
    }
}
