/*
 * Checks how a placeable object keeps its models and overlays in step with the renderer and the
 * terrain's overlay manager. The fixture installs recording fakes in the global accessors, drives
 * one link through visibility changes, additions and removals, and compares the recorded calls in
 * order. Reference counts show who still holds a model or the overlay manager at each point. The
 * link has to be let go while the fakes are still installed, because its last release calls them.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQM000App/tests/Models/BoxModel.h"
#include "VQMLib/Occupants/cVQM3DPlaceableObject.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeOverlayManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using OverlayCall = cFakeOverlayManager::Call;
using OverlayCalls = std::vector<OverlayCall>;
using ModelList = std::vector<cIQ3DModelInstance*>;

// Records insertions and removals, with the model's reference count at the
// time, so a test can tell whether the link still held the model.
class cLinkRecordingRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    struct Event
    {
        bool inserted;
        cIQ3DModelInstance* model;
        uint32 references;
    };

    bool InsertModel(cIQ3DModelInstance* model) override { return Record(true, model); }
    bool RemoveModel(cIQ3DModelInstance* model) override { return Record(false, model); }

    ModelList Models(bool inserted) const
    {
        ModelList models;
        for (const Event& event : mEvents)
            if (event.inserted == inserted)
                models.push_back(event.model);
        return models;
    }

    std::vector<Event> mEvents;

private:
    bool Record(bool inserted, cIQ3DModelInstance* model)
    {
        // Release returns the count that is left, so taking a reference first and dropping it
        // again reads the count without changing it.
        model->AddRef();
        mEvents.push_back({inserted, model, model->Release()});
        return true;
    }
};

// A terrain view whose static land overlay manager is the fake.
class cOverlayTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    cITRNOverlayManager* GetOverlayManager(tOverlayManagerType type) const override
    {
        return type == kStaticLand ? &mManager : nullptr;
    }

    // Mutable because the const getter hands out a non-const pointer to it.
    mutable cFakeOverlayManager mManager;
};

class PlaceableObjectLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mTerrain.mpView = &mView;
        WL::spTerrain = &mTerrain;
        WL::spRenderer = &mRenderer;
        for (auto& model : mModels)
            model = new cBoxModel(cQ3DBoundingBox(), 0);
    }
    void TearDown() override
    {
        // The link goes first, since its destruction still reaches the renderer and the overlay
        // manager through the globals cleared below.
        mpLink = nullptr;
        WL::spTerrain = nullptr;
        WL::spRenderer = nullptr;
    }

    cBoxModel* Model(int which) { return mModels[which]; }
    ModelList Held()
    {
        // Goes in as the room in the array and comes back as the number of models written.
        uint32 count = 8;
        cIQ3DModelInstance* models[8] = {};
        mpLink->GetModels(models, count);
        return ModelList(models, models + count);
    }
    OverlayCalls& OverlayCallsMade() { return mView.mManager.mCalls; }

    cOverlayTerrainView mView;
    cFakeTerrain mTerrain;
    cLinkRecordingRenderer mRenderer;
    cJXAutoRefCount<cBoxModel> mModels[4];
    cJXAutoRefCount<cVQM3DPlaceableObject> mpLink{new cVQM3DPlaceableObject};
};

TEST_F(PlaceableObjectLink, RemovingTheFirstModelMovesTheLastIntoItsPlace)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(mpLink->AddModel(Model(i)));
    // One reference belongs to the fixture and one to the link. After the removal only the
    // fixture's is left.
    EXPECT_EQ(Model(0)->mRefCount, 2u);
    EXPECT_TRUE(mpLink->RemoveModel(Model(0)));
    // The last model fills the gap: 0, 1, 2 becomes 2, 1.
    EXPECT_EQ(Held(), (ModelList{Model(2), Model(1)}));
    EXPECT_EQ(Model(0)->mRefCount, 1u);

    mpLink->AddModel(Model(3));
    EXPECT_TRUE(mpLink->RemoveModel(Model(1)));
    EXPECT_EQ(Held(), (ModelList{Model(2), Model(3)})) << "later models keep their order";
    EXPECT_FALSE(mpLink->RemoveModel(Model(1)));
    EXPECT_EQ(mpLink->GetModelCount(), 2u);

    // With room for one, the call writes one model and reports 1, although the link holds two.
    uint32 room = 1;
    cIQ3DModelInstance* first = nullptr;
    mpLink->GetModels(&first, room);
    EXPECT_EQ(room, 1u);
    EXPECT_EQ(first, Model(2));
    EXPECT_TRUE(mRenderer.mEvents.empty()) << "a hidden link leaves the renderer alone";
}

TEST_F(PlaceableObjectLink, AVisibleLinkKeepsItsModelsInsertedOnce)
{
    mpLink->AddModel(Model(0));
    mpLink->SetVisibility(true);
    // Showing a visible link again must not insert Model(0) a second time. Model(1), added while
    // the link is visible, is inserted at once.
    mpLink->SetVisibility(true);
    mpLink->AddModel(Model(1));
    EXPECT_EQ(mRenderer.Models(true), (ModelList{Model(0), Model(1)}));

    EXPECT_FALSE(mpLink->RemoveModel(Model(2)));
    EXPECT_EQ(mRenderer.Models(false), ModelList{Model(2)})
        << "the renderer is asked even for a model not held";

    mpLink->SetVisibility(false);
    EXPECT_FALSE(mpLink->IsVisible());
    // The renderer's record covers the whole test, so the earlier request for Model(2) comes
    // first.
    EXPECT_EQ(mRenderer.Models(false), (ModelList{Model(2), Model(0), Model(1)}));
}

TEST_F(PlaceableObjectLink, RemoveAllLeavesAVisibleLinkVisibleAndEmpty)
{
    // An owner is set so that the test can see RemoveAll clear it.
    Model(0)->SetOwner(&mTerrain);
    mpLink->AddModel(Model(0));
    mpLink->SetZoomLevelsCreatedFor(0x1F);
    mpLink->SetRotationsCreatedFor(0x5);
    mpLink->SetVisibility(true);
    mpLink->RemoveAll();

    EXPECT_TRUE(mpLink->IsVisible());
    EXPECT_EQ(mpLink->GetModelCount(), 0u);
    EXPECT_EQ(mRenderer.Models(false), ModelList{Model(0)});
    EXPECT_EQ(Model(0)->GetOwner(), nullptr);
    EXPECT_EQ(Model(0)->mRefCount, 1u);
    EXPECT_EQ(mpLink->GetZoomLevelsCreatedFor(), 0u);
    EXPECT_EQ(mpLink->GetRotationsCreatedFor(), 0u);

    // The link stayed visible, so a model added now goes straight to the renderer without another
    // SetVisibility.
    mpLink->AddModel(Model(1));
    EXPECT_EQ(mRenderer.Models(true), (ModelList{Model(0), Model(1)}));
}

TEST_F(PlaceableObjectLink, TheLastReleaseTakesVisibleModelsOutOfTheRendererFirst)
{
    mpLink->AddModel(Model(0));
    mpLink->AddModel(Model(1));
    mpLink->SetVisibility(true);
    mpLink->AddOverlay(7);
    // Drops the call made by AddOverlay, so that only those of the final release remain.
    OverlayCallsMade().clear();
    mpLink = nullptr;

    ASSERT_EQ(mRenderer.Models(false), (ModelList{Model(0), Model(1)}));
    // Insertions are in this list too: the link takes its reference before it inserts a model and
    // gives it up only after the removal.
    for (const auto& event : mRenderer.mEvents)
        EXPECT_EQ(event.references, 2u) << "removed while the link still held it";
    EXPECT_EQ(Model(0)->mRefCount, 1u);
    EXPECT_EQ(Model(1)->mRefCount, 1u);
    EXPECT_EQ(OverlayCallsMade(), (OverlayCalls{{OverlayCall::kRemove, 7}}));
    // The link took a reference to the manager for its overlay and has returned it.
    EXPECT_EQ(mView.mManager.mRefCount, 0u);
}

TEST_F(PlaceableObjectLink, OverlaysAreEnabledOnlyWhileShownAndVisible)
{
    mpLink->AddOverlay(1);
    EXPECT_EQ(mView.mManager.mRefCount, 1u);
    mpLink->SetOverlaysVisible(false);
    EXPECT_EQ(OverlayCallsMade(), (OverlayCalls{{OverlayCall::kDisable, 1}}))
        << "added disabled to a hidden link; hiding overlays of a hidden link calls nothing";

    OverlayCallsMade().clear();
    mpLink->SetVisibility(true);
    mpLink->AddOverlay(2);
    mpLink->SetOverlaysVisible(true);
    mpLink->SetOverlaysVisible(true);
    mpLink->RemoveAll();
    // Showing the link while its overlays are off sends a disable for 1, and adding 2 sends
    // another. Turning the overlays on enables both, the repeated request sends nothing, and
    // RemoveAll removes them without disabling them first.
    EXPECT_EQ(OverlayCallsMade(), (OverlayCalls{{OverlayCall::kDisable, 1},
                                                {OverlayCall::kDisable, 2},
                                                {OverlayCall::kEnable, 1},
                                                {OverlayCall::kEnable, 2},
                                                {OverlayCall::kRemove, 1},
                                                {OverlayCall::kRemove, 2}}));

    OverlayCallsMade().clear();
    // RemoveAll kept both the link and its overlays switched on, so 3 is enabled as it is added.
    // Hiding the link then disables it.
    mpLink->AddOverlay(3);
    mpLink->SetVisibility(false);
    EXPECT_EQ(OverlayCallsMade(), (OverlayCalls{{OverlayCall::kEnable, 3}, {OverlayCall::kDisable, 3}}));
}

TEST_F(PlaceableObjectLink, WithoutATerrainViewOverlaysAreOnlyListed)
{
    WL::spTerrain = nullptr;
    // Adding still succeeds, but there is no manager to call or to hold a reference to.
    EXPECT_TRUE(mpLink->AddOverlay(4));
    mpLink->SetVisibility(true);
    mpLink->RemoveAll();
    EXPECT_TRUE(OverlayCallsMade().empty());
    EXPECT_EQ(mView.mManager.mRefCount, 0u);
}

TEST_F(PlaceableObjectLink, MasksOfZoomsAndRotationsAreKeptApart)
{
    // Only the low five bits are kept, so 0x3F reads back as 0x1F and the sixth does not spill
    // into the rotations.
    mpLink->SetZoomLevelsCreatedFor(0x3F);
    EXPECT_EQ(mpLink->GetZoomLevelsCreatedFor(), 0x1Fu);
    EXPECT_EQ(mpLink->GetRotationsCreatedFor(), 0u);
    mpLink->SetRotationsCreatedFor(0xA);
    // Setting a mask replaces the old one instead of adding to it, and the rotations keep their
    // 0xA.
    mpLink->SetZoomLevelsCreatedFor(0x4);
    EXPECT_EQ(mpLink->GetZoomLevelsCreatedFor(), 0x4u);
    EXPECT_EQ(mpLink->GetRotationsCreatedFor(), 0xAu);
    EXPECT_FALSE(mpLink->IsVisible());

    void* out = nullptr;
    EXPECT_TRUE(mpLink->QueryInterface(cIVQM3DPlaceableObject::kIID, &out));
    EXPECT_EQ(out, static_cast<cIVQM3DPlaceableObject*>(mpLink));
    // A successful QueryInterface adds a reference. Releasing it here brings the count back to the
    // fixture's one.
    EXPECT_EQ(mpLink->Release(), 1u);
    EXPECT_FALSE(mpLink->QueryInterface(cIQ3DModelInstance::kIID, &out));
}
} // namespace
