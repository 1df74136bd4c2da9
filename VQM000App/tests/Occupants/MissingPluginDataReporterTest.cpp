/*
 * Puts occupants carrying a pack number, a model key and a zoom mask into a real occupant manager,
 * runs the reporter over them and checks which pack numbers it hands to ShowMissingPacks. The
 * reporter finds the occupant manager and the resource manager through WL globals, which the
 * fixture sets before Init and clears after Shutdown. A model counts as present when the recording
 * resource manager holds an object under its three-word key. The last test does without the
 * fixture and tries the dialog class alone.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cJXStringResource.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/App/cVQMMissingPluginDataReporter.h"
#include "VQM000App/App/cVQMMissingPluginPackOccupantFilter.h"
#include "VQM000App/App/cVQMMissingPluginPacksDialog.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/tests/Occupants/OccupantManagerFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
using Utility = cVQMModelMakerUtility;
using Filter = cVQMMissingPluginPackOccupantFilter;
constexpr uint32 kModelType = 0x5AD0E817;
constexpr uint32 kModelGroup = 0xBADB57F1;

// Keeps the packs it would show instead of opening a window.
class cShownPacksReporter : public cVQMMissingPluginDataReporter
{
public:
    std::vector<std::set<uint32>> mShown;

protected:
    void ShowMissingPacks(const std::set<uint32>& packs) override { mShown.push_back(packs); }
};

class MissingPluginDataReporter : public OccupantManagerFixture
{
protected:
    void SetUp() override
    {
        // The base set-up sizes and initialises mManager, so it runs before the manager is
        // published through WL.
        OccupantManagerFixture::SetUp();
        mApp.SetPopupDialogsEnabled(true);
        WL::spOccupantManager = mManager;
        WL::spRM = &mResources;
        ASSERT_TRUE(mReporter->Init());
    }
    void TearDown() override
    {
        // The reporter goes while both globals still point at live managers; the base TearDown
        // then drops the manager and counts the live occupants.
        mReporter->Shutdown();
        mReporter = nullptr;
        WL::spRM = nullptr;
        WL::spOccupantManager = nullptr;
        OccupantManagerFixture::TearDown();
    }

    // An occupant on a cell of its own whose one model has that instance
    // (0 for none), shown only at the zooms of the mask, from the pack when
    // one is given.
    Occupant Place(int pack, uint32 model, uint32 zoomMask = 0x1F)
    {
        // Each call moves 16 m along x and insets the box by 1 m, so the third occupant (mPlaced
        // 2) covers x 33 to 47.
        const float x = 16.0f * float(mPlaced++);
        Occupant occupant = Insert(x + 1.0f, 1.0f, x + 15.0f, 15.0f);
        cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
        // A negative pack leaves the property unset, which is not the same as pack 0.
        if (pack >= 0)
            cKZPropertyHelp::SetPropertyValue(holder, Filter::kPluginPackProperty, uint32(pack));
        if (model != 0)
            cKZPropertyHelp::SetPropertyValue(holder, Utility::kModelKeyInstance,
                                              std::vector<uint32>{kModelType, kModelGroup, model});
        cKZPropertyHelp::SetPropertyValue(holder, Utility::kZoomMaskProperty, zoomMask);
        return occupant;
    }
    void Install(uint32 model)
    {
        // All installed keys share the one mModel, as only the presence of an object matters. The
        // inner cast takes the raw pointer out of the smart pointer, the outer one selects the
        // interface.
        mResources.mObjects[{kModelType, kModelGroup, model}] =
            static_cast<cIHBPersistResource*>(static_cast<cJXStringResource*>(mModel));
    }

    cVQMApp mApp;
    cRecordingResourceManager mResources;
    cJXAutoRefCount<cJXStringResource> mModel{new cJXStringResource};
    cJXAutoRefCount<cShownPacksReporter> mReporter{new cShownPacksReporter};
    int mPlaced = 0;
};

TEST_F(MissingPluginDataReporter, ListsEachPackWhoseModelsAreMissingOnce)
{
    Install(0x300);
    // Pack 7 has two missing models and must still be listed once; packs 5 and 9 and the packless
    // occupant each fail a different condition.
    const Occupant occupants[] = {
        Place(7, 0x100),  Place(7, 0x101), Place(3, 0x102), // missing
        Place(5, 0x300),                                    // present
        Place(-1, 0x103),                                   // not from a pack
        Place(9, 0),                                        // names no model
    };
    EXPECT_TRUE(mReporter->DoPostCityInit());
    ASSERT_EQ(mReporter->mShown.size(), 1u);
    EXPECT_EQ(mReporter->mShown[0], (std::set<uint32>{3, 7}));
}

// The mask 0x10 has only bit 4 set, against bits 0 to 4 in Place's default 0x1F, so the scan has
// to look beyond the current zoom.
TEST_F(MissingPluginDataReporter, AModelAtAnotherZoomDecides)
{
    struct sCase
    {
        const char* name;
        bool installed;
        bool shown;
    };
    for (const sCase c : {sCase{"found at zoom 4", true, false}, sCase{"missing at zoom 4", false, true}})
    {
        SCOPED_TRACE(c.name);
        mResources.mObjects.clear();
        mReporter->mShown.clear();
        if (c.installed)
            Install(0x400);
        // No model at zoom 0, where the view is.
        const Occupant occupant = Place(11, 0x400, 0x10);
        EXPECT_TRUE(mReporter->DoPostCityInit());
        EXPECT_EQ(mReporter->mShown.size(), c.shown ? 1u : 0u);
        // Otherwise the second round would scan this occupant as well.
        mManager->RemoveOccupant(occupant, false, 0);
    }
}

// Having nothing to show, or pop-ups turned off, still counts as success; a missing occupant
// manager does not.
TEST_F(MissingPluginDataReporter, ShowsNothingWithoutMissingPacksOrPopups)
{
    const Occupant present = Place(5, 0x300);
    Install(0x300);
    EXPECT_TRUE(mReporter->DoPostCityInit());
    const Occupant missing = Place(6, 0x301);
    mApp.SetPopupDialogsEnabled(false);
    EXPECT_TRUE(mReporter->DoPostCityInit());
    EXPECT_TRUE(mReporter->mShown.empty());
    WL::spOccupantManager = nullptr;
    EXPECT_FALSE(mReporter->DoPostCityInit());
}

TEST_F(MissingPluginDataReporter, ReportsWhenTheCityHasStarted)
{
    const Occupant missing = Place(4, 0x301);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMMissingPluginDataReporter::kMsgCityStartFinished);
    EXPECT_TRUE(mReporter->DoMessage(message));
    ASSERT_EQ(mReporter->mShown.size(), 1u);
    EXPECT_EQ(mReporter->mShown[0], std::set<uint32>{4});
    // TearDown calls Shutdown again, so it has to bear being repeated. A message after it is still
    // answered with true, but shows nothing.
    mReporter->Shutdown();
    EXPECT_TRUE(mReporter->DoMessage(message));
    EXPECT_EQ(mReporter->mShown.size(), 1u) << "nothing after shutdown";
}

TEST(MissingPluginPacksDialog, NeedsTheMainWindow)
{
    const cJXAutoRefCount<cVQMMissingPluginPacksDialog> dialog(new cVQMMissingPluginPacksDialog);
    EXPECT_FALSE(dialog->DoDialog({1, 2}));
}
} // namespace
