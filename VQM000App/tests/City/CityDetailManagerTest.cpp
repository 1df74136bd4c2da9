/*
 * Runs the city detail manager against fake lots, props and plants, to see which decorations go or
 * come back when a city is opened at another graphic detail than it was saved at. The fixture puts
 * the fakes into the global accessors before the manager is made and restores the old pointers
 * afterwards. StartCitySavedAt feeds the manager a record through Read and then calls Init, which
 * compares the saved setting with the current one: a higher saved setting removes decorations, a
 * lower one adds them and an equal one does nothing. A decoration belongs to a listed object when
 * its lot tag equals the object's instance.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Files/cJXOStream.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMCityDetailManager.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Lots/ObjectCandidates.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr uint32 kNoLotTag = 0;

// A prop or plant that keeps its lot tag; tag 0 stands for none.
class cDecorationOccupant : public cUncounted<cFakeOccupant>
{
public:
    cDecorationOccupant(uint32 type, uint32 tag) : mTag(tag) { mType = type; }
    // The tag is written even when the result is false, so callers have to go by the result.
    bool GetLotTag(uint32& tag) const override
    {
        tag = mTag;
        return mTag != kNoLotTag;
    }
    void SetLotTag(uint32 tag) override { mTag = tag; }

    uint32 mTag;
};

class cDecoratedLot : public cUncounted<cNullVQMLot>
{
public:
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    // The lot has fixed bounds, which the restoring test expects to see again as the corners of
    // the cell search.
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = {4, 6, 5, 7}; }
    void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) override
    {
        // Counting the queries lets a test prove that a lot was passed over before its occupants
        // were looked at.
        ++mOccupantQueries;
        for (cIVQMOccupant* occupant : mOccupants)
            occupants.push_back(occupant);
    }

    cIVQMLotConfiguration* mpConfiguration = nullptr;
    std::vector<cIVQMOccupant*> mOccupants;
    int mOccupantQueries = 0;
};

class cListedLots : public cUncounted<cNullVQMLotManager>
{
public:
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mLots.GetIterator(); }
    cVQMSafeList<cIVQMLot*> mLots;
};

// Hands out the occupants standing on the lot's cells.
class cCellOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    using cNullVQMOccupantManager::IterateOccupantsByStandardCityCell;
    // Reports every occupant whatever the area, and keeps the corners so that a test can check the
    // area separately. The callback's result is ignored, so the walk does not stop early.
    bool IterateOccupantsByStandardCityCell(IterateCallback fn, void* data, int const* min, int const* max,
                                            uint32) override
    {
        mCorners = {min[0], min[1], max[0], max[1]};
        for (cIVQMOccupant* occupant : mOccupants)
            fn(occupant, data);
        return true;
    }
    std::vector<cIVQMOccupant*> mOccupants;
    std::vector<int> mCorners;
};

class cRecordingProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    using cNullVQMPropManager::AddLotProp;
    // The new prop starts without a tag, so a tag found on it later was set by the manager. The
    // record holds type, x and orientation.
    cIVQMOccupant* AddLotProp(uint32 type, const float* position, int orientation) override
    {
        mAdded.push_back({type, uint32(position[0]), uint32(orientation)});
        // Each prop is allocated on its own, so the pointer returned here stays valid when the
        // vector grows.
        mProps.push_back(std::make_unique<cDecorationOccupant>(cIVQMOccupant::kTypeProp, kNoLotTag));
        return mProps.back().get();
    }
    // Removal is only noted. The occupants are the test's own locals and must not be deleted here.
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        mRemoved.push_back(occupant);
        return true;
    }
    std::vector<std::vector<uint32>> mAdded;
    std::vector<cIVQMOccupant*> mRemoved;
    std::vector<std::unique_ptr<cDecorationOccupant>> mProps;
};

class cRecordingFlora : public cUncounted<cNullVQMFloraSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMOccupant* AddNewFloraOccupant(uint32 type, float*, bool) override
    {
        mAdded.push_back(type);
        mPlants.push_back(std::make_unique<cDecorationOccupant>(cIVQMOccupant::kTypeFlora, kNoLotTag));
        return mPlants.back().get();
    }
    // As with props, the plant is noted and stays with its owner.
    void DemolishFloraOccupant(cIVQMOccupant* occupant, int) override { mRemoved.push_back(occupant); }
    std::vector<uint32> mAdded;
    std::vector<cIVQMOccupant*> mRemoved;
    std::vector<std::unique_ptr<cDecorationOccupant>> mPlants;
};

// Places every object at x = its instance, facing 2.
class cPlacingDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    bool GetPositionForLotConfigurationObject(cIVQMLot*, cIVQMLotConfiguration*,
                                              cVQMLotConfigurationObject* object, float* position,
                                              int& orientation) override
    {
        // Using the instance as x shows in the recorded props which listed object each one came
        // from.
        position[0] = float(object->mObjectInstance);
        orientation = 2;
        return true;
    }
};

// The candidates of an object are its IDs, as the test gives them.
class cCountingNetworkLots : public cUncounted<cNullVQMNetworkLotManager>
{
public:
    // There is a single network lot, at cell 3, 4, passed with a null pointer, so the visitor must
    // do without the lot itself.
    bool IterateAllNetworkLots(NetworkLotVisitor visit, void* data) override
    {
        ++mIterations;
        return visit(3, 4, nullptr, data);
    }
    void RedevelopLot(uint32 x, uint32 z, cIVQMNetworkLot*) override { mRedeveloped.push_back({x, z}); }
    int mIterations = 0;
    std::vector<std::vector<uint32>> mRedeveloped;
};

// A stream whose every write fails.
class cRefusingOStream : public cJXOStream
{
public:
    void Flush() override {}
    bool SetVoid(const void*, uint32) override { return false; }
    // Writing and the error query both report failure, so the caller notices whichever of them it
    // checks.
    bool GetError() const override { return true; }
};

class CityDetailManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The values are listed in the order of the tuple's types, and TearDown assigns them back
        // in the same order. A new global has to be added in all three places.
        mSaved = {WL::spLotManager,        WL::spOccupantManager, WL::spPropManager,
                  WL::spFloraSim,          WL::spLotDeveloper,    WL::spLotConfigurationManager,
                  WL::spNetworkLotManager, WL::spPreferences};
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mCells;
        WL::spPropManager = &mProps;
        WL::spFloraSim = &mFlora;
        WL::spLotDeveloper = &mDeveloper;
        WL::spLotConfigurationManager = &mCandidates;
        WL::spNetworkLotManager = &mNetworkLots;
        WL::spPreferences = &mPreferences;
        // The configuration is reference counted and lives on the heap. The fixture holds one
        // reference, while the lot keeps a bare pointer.
        mConfiguration = new cVQMLotConfiguration;
        mConfiguration->AddRef();
        mLot.mpConfiguration = mConfiguration;
        mLots.mLots.Append(&mLot);
        mManager = new cVQMCityDetailManager;
        mManager->AddRef();
    }
    void TearDown() override
    {
        // The manager is released while the fakes are still in the globals, so anything it reaches
        // on its way out is a fake.
        mManager->Release();
        mConfiguration->Release();
        std::tie(WL::spLotManager, WL::spOccupantManager, WL::spPropManager, WL::spFloraSim,
                 WL::spLotDeveloper, WL::spLotConfigurationManager, WL::spNetworkLotManager,
                 WL::spPreferences) = mSaved;
    }

    // Adds one object to the lot's configuration. The instance serves both as the lot tag to match
    // and as the x position; the candidates are the types that may be placed for it.
    void List(uint8 kind, uint32 instance, std::vector<uint32> candidates = {}, uint8 flags = 0)
    {
        cVQMLotConfigurationObject object;
        object.mKind = kind;
        object.mFlags = flags;
        object.mObjectInstance = instance;
        object.mIDs = std::move(candidates);
        mConfiguration->GetLotConfigurationObjectArray().push_back(object);
    }

    // Loads a record of the setting, then starts the city at the current one.
    void StartCitySavedAt(uint32 saved, uint8 current)
    {
        mPreferences.mVideo.mGraphicDetail = current;
        cJXMemOStream bytes;
        // The record is two 32-bit numbers, the version and then the setting.
        bytes.SetUint32(cVQMCityDetailManager::kRecordVersion);
        bytes.SetUint32(saved);
        cJXMemIStream stream(bytes.GetBytes().data(), bytes.GetBytes().size());
        // A failed assertion here leaves only this helper; the calling test runs on and reports
        // its own failures as well.
        ASSERT_TRUE(mManager->Read(stream));
        ASSERT_TRUE(mManager->Init());
    }

    std::tuple<cIVQMLotManager*, cIVQMOccupantManager*, cIVQMPropManager*, cIVQMFloraSimulator*,
               cIVQMLotDeveloper*, cIVQMLotConfigurationManager*, cIVQMNetworkLotManager*, VQMPreferences*>
        mSaved;
    cListedLots mLots;
    cCellOccupants mCells;
    cRecordingProps mProps;
    cRecordingFlora mFlora;
    cPlacingDeveloper mDeveloper;
    cObjectCandidates mCandidates;
    cCountingNetworkLots mNetworkLots;
    VQMPreferences mPreferences;
    cVQMLotConfiguration* mConfiguration = nullptr;
    cDecoratedLot mLot;
    cVQMCityDetailManager* mManager = nullptr;
};

using Kind = cVQMLotConfigurationObject::Kind;

TEST_F(CityDetailManagerTest, ACitySavedAtAHigherSettingLosesTheTaggedDecorationsNoLongerListed)
{
    List(Kind::kProp, 10);
    List(Kind::kFlora, 11);
    // A building is listed with instance 12, the tag of a prop below. The kind has to match too,
    // so this entry does not save that prop.
    List(Kind::kBuilding, 12);
    cDecorationOccupant listedProp(cIVQMOccupant::kTypeProp, 10);
    cDecorationOccupant unlistedProp(cIVQMOccupant::kTypeProp, 12);
    cDecorationOccupant unlistedPlant(cIVQMOccupant::kTypeFlora, 13);
    // Without a tag the prop did not come from the lot's list, so it stays although nothing lists
    // it.
    cDecorationOccupant untaggedProp(cIVQMOccupant::kTypeProp, kNoLotTag);
    mLot.mOccupants = {&listedProp, &unlistedProp, &unlistedPlant, &untaggedProp};

    StartCitySavedAt(3, 1);

    // Props go through the prop manager and plants through the flora simulator, each exactly once.
    EXPECT_EQ(mProps.mRemoved, std::vector<cIVQMOccupant*>{&unlistedProp});
    EXPECT_EQ(mFlora.mRemoved, std::vector<cIVQMOccupant*>{&unlistedPlant});
    EXPECT_TRUE(mProps.mAdded.empty());
    // Network lots are not compared object by object; each one is redeveloped.
    EXPECT_EQ(mNetworkLots.mRedeveloped, (std::vector<std::vector<uint32>>{{3, 4}}));
    EXPECT_EQ(mManager->GetDetailSetting(), 1u);
}

TEST_F(CityDetailManagerTest, ACitySavedAtALowerSettingRegainsOnlyRestorableMissingDecorations)
{
    List(Kind::kProp, 20, {0x500});
    List(Kind::kProp, 21, {0x501}, 0x01); // never restored
    List(Kind::kFlora, 22, {0x502});      // stands on the lot already
    List(Kind::kProp, 23, {});            // no candidate
    List(Kind::kFlora, 24, {0});          // picks nothing
    List(Kind::kFlora, 25, {0x77});
    cDecorationOccupant presentPlant(cIVQMOccupant::kTypeFlora, 22);
    // The plant is found through the cell search, not through the lot's own occupants. Its tag 22
    // stops the listed object from being planted twice.
    mCells.mOccupants = {&presentPlant};

    StartCitySavedAt(1, 3);

    EXPECT_EQ(mCells.mCorners, (std::vector<int>{4, 6, 5, 7}));
    // Of the four listed props only instance 20 returns: type 0x500 at x = 20, facing 2.
    EXPECT_EQ(mProps.mAdded, (std::vector<std::vector<uint32>>{{0x500, 20, 2}}));
    ASSERT_EQ(mProps.mProps.size(), 1u);
    // A restored decoration is tagged with its object's instance, so that a later comparison
    // recognises it as listed.
    EXPECT_EQ(mProps.mProps[0]->mTag, 20u);
    EXPECT_EQ(mFlora.mAdded, std::vector<uint32>{0x77});
    ASSERT_EQ(mFlora.mPlants.size(), 1u);
    EXPECT_EQ(mFlora.mPlants[0]->mTag, 25u);
    EXPECT_TRUE(mProps.mRemoved.empty());
    // Raising the detail also walks the network lots, once.
    EXPECT_EQ(mNetworkLots.mIterations, 1);
    EXPECT_EQ(mManager->GetDetailSetting(), 3u);
}

TEST_F(CityDetailManagerTest, EqualSettingsANewCityAndALotWithoutConfigurationAreLeftAlone)
{
    List(Kind::kProp, 10);
    cDecorationOccupant unlistedProp(cIVQMOccupant::kTypeProp, 12);
    mLot.mOccupants = {&unlistedProp};

    // The unlisted prop would be removed if the detail went down, so an empty removal list shows
    // that equal settings skip the work.
    StartCitySavedAt(2, 2);
    EXPECT_TRUE(mProps.mRemoved.empty());

    // A new city has no record: nothing to even out.
    cVQMCityDetailManager* fresh = new cVQMCityDetailManager;
    fresh->AddRef();
    mPreferences.mVideo.mGraphicDetail = 1;
    // Before Read or Init the manager holds kNoSetting. Init then takes over the current
    // preference without comparing it with anything.
    EXPECT_EQ(fresh->GetDetailSetting(), cVQMCityDetailManager::kNoSetting);
    EXPECT_TRUE(fresh->Init());
    EXPECT_EQ(fresh->GetDetailSetting(), 1u);
    fresh->Release();

    mLot.mpConfiguration = nullptr;
    // The two passes are called directly, so the lot without a configuration is met whatever the
    // settings are.
    mManager->ReduceCityDetail();
    mManager->IncreaseCityDetail();
    // The count runs from the start of the test, so the equal and the new city did not query the
    // lot either.
    EXPECT_EQ(mLot.mOccupantQueries, 0);
    EXPECT_TRUE(mProps.mRemoved.empty());
    // One walk belongs to each direct call. The two earlier Init calls therefore left the network
    // lots alone.
    EXPECT_EQ(mNetworkLots.mIterations, 2);
    EXPECT_EQ(mNetworkLots.mRedeveloped.size(), 2u);
}

TEST_F(CityDetailManagerTest, TheRecordCarriesTheCurrentSettingAndRefusesWhatItCannotRead)
{
    // The city was saved at 3 but now runs at 2, so the written record shows which of the two is
    // kept.
    StartCitySavedAt(3, 2);
    cJXMemOStream written;
    ASSERT_TRUE(mManager->Write(written));
    cJXMemIStream original(written.GetBytes().data(), written.GetBytes().size());
    // Starting from 7 shows that the 0 and the 2 were really read and not left over.
    uint32 version = 7, setting = 7;
    original.GetUint32(version);
    original.GetUint32(setting);
    EXPECT_EQ(version, 0u);
    EXPECT_EQ(setting, 2u);

    // The three refused records are one with an unknown version, one whose setting has only two of
    // its four bytes, and one with nothing in it.
    cJXMemOStream versionOne, cutShort, empty;
    versionOne.SetUint32(1);
    versionOne.SetUint32(1);
    cutShort.SetUint32(cVQMCityDetailManager::kRecordVersion);
    cutShort.SetUint16(1);
    for (const cJXMemOStream* bytes : {&versionOne, &cutShort, &empty})
    {
        cJXMemIStream stream(bytes->GetBytes().data(), bytes->GetBytes().size());
        EXPECT_FALSE(mManager->Read(stream));
        // A failed read keeps the old setting. The record with version 1 holds a setting of 1,
        // which would show here if it were taken over before the check.
        EXPECT_EQ(mManager->GetDetailSetting(), 2u);
    }

    cRefusingOStream refusing;
    EXPECT_FALSE(mManager->Write(refusing));
}
} // namespace
