/*
 * Checks which lot size a zone developer picks from the templates offered to it. Each test fills
 * the template manager and the building profiles through Template, zones with the fixture's
 * ZonedLotSize and compares the width and depth that come back. The developers supply purpose,
 * wealth and desirability but no demand, so a template's capacity decides its score. A test that
 * zones twice deletes the lots in between to free the ground.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Zoning/SizedLotTemplates.h"
#include "VQMSim/tests/Zoning/ZoningFixture.h"

#include <map>
#include <vector>

namespace
{
// Desirability by tract along one row of tracts; nothing else.
class cLotSizeDesirability : public cUncounted<cIVQMSimGrid<int16>>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetInstanceID() const override { return 0; }
    void SetInstanceID(uint32) override {}
    int16 GetCellValue(int, int) const override { return 0; }
    int16 GetAverageValueInCellRect(int, int, int, int) const override { return 0; }
    void SetTractSize(int) override {}
    int32 GetTractSize() const override { return 1; }
    int32 GetTractShift() const override { return mShift; }
    int32 GetTractCountX() const override { return int32(mRow.size()); }
    int32 GetTractCountZ() const override { return 1; }
    float GetTractWidthX() const override { return 16.0f; }
    float GetTractWidthZ() const override { return 16.0f; }
    float GetOneOverTractWidthX() const override { return 1.0f / 16.0f; }
    float GetOneOverTractWidthZ() const override { return 1.0f / 16.0f; }
    bool TractIsInBounds(int x, int z) const override { return x >= 0 && x < int(mRow.size()) && z == 0; }
    void PositionToTract(float, float, int& x, int& z) const override { x = z = 0; }
    void TractCornerToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    void TractCenterToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    int16 GetTractValue(int x, int) const override { return mRow[size_t(x)]; }
    int16 GetAverageValueInTractRect(int, int, int, int) const override { return 0; }
    const int16* const* GetGridData() const override { return nullptr; }
    void SetTractValue(int, int, int16) override {}
    void SetTractValues(int16) override {}
    int16** GetGridData() override { return nullptr; }

    std::vector<int16> mRow;
    int32 mShift = 0;
};

// One developer of a purpose and wealth 1, without demand; with a growth
// list, it walks the desirability of its tracts.
class cLotSizeDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    int32 GetPurpose() override { return mPurpose; }
    int32 GetWealth() override { return 1; }
    // An empty growth list counts as invalid, so a test that leaves mGrowth alone runs without
    // one.
    bool GrowthAndDeclineListsAreValid() override { return !mGrowth.empty(); }
    const GrowthList& GetGrowthList() override { return mGrowth; }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return &mDesirability; }
    int16 EstimateDesirability(int, int) override { return mHere; }

    int32 mPurpose = 1;
    int16 mHere = 0;
    GrowthList mGrowth;
    cLotSizeDesirability mDesirability;
};

// Developers by type, building types by family and their profiles.
class cLotSizeBuildings : public cLotTestBuildings
{
public:
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        const auto found = mDevelopers.find(type);
        return found == mDevelopers.end() ? nullptr : found->second;
    }
    // Declaring the overload above hides the base's overloads of that name, so this one is passed
    // on by hand.
    cIVQMGrowthDeveloper* GetDeveloper(PurposeType purpose, WealthType wealth) override
    {
        return cLotTestBuildings::GetDeveloper(purpose, wealth);
    }
    uint32 GetBuildingTypesByFamily(std::vector<uint32>& types, uint32 family) override
    {
        // Goes from the family back to the ID and on to the type: 0x103 - 0x100 + 0x200 = 0x203.
        types.push_back(family - 0x100 + 0x200);
        return 1;
    }
    using cLotTestBuildings::GetBuildingTypesByFamily;

    std::map<uint32, cIVQMGrowthDeveloper*> mDevelopers;
};

class ZoneDeveloperLotSize : public ZoningWorld
{
protected:
    void SetUp() override
    {
        ZoningWorld::SetUp();
        // The base has already started the zone developer, so it is stopped and started again
        // around the change of the two globals.
        mpZones->Shutdown();
        WL::spBuildingDevelopmentSim = &mSizing;
        WL::spLotConfigurationManager = &mTemplates;
        ASSERT_TRUE(mpZones->Init());
        mpZones->SetOptions(false, false, false);
        mSizing.mDevelopers[0x1010] = &mResidents;
        mSizing.mDevelopers[0x3110] = &mShops;
        mShops.mPurpose = 2;
    }
    void TearDown() override
    {
        ZoningWorld::TearDown();
        // mTemplates dies with the fixture, so the global must not go on pointing to it.
        WL::spLotConfigurationManager = nullptr;
    }

    // Adds a template and the profile of its one building type, both of the same purpose. The
    // reference stays good while more are added, because the vector holds owning pointers. Changes
    // made through it reach the template but not the profile.
    cSizedTemplate& Template(uint32 id, uint32 sx, uint32 sz, uint16 capacity, int purpose = 1)
    {
        mTemplates.mTemplates.push_back(std::make_unique<cSizedTemplate>(id, sx, sz, true));
        mTemplates.mTemplates.back()->mPurpose = purpose;
        cIVQMBuildingOccupant::BuildingProfile& profile = mSizing.mProfiles[cSizedTemplate::Type(id)];
        profile.mPurpose = purpose;
        profile.mWealth = 1;
        profile.mCapacity = capacity;
        return *mTemplates.mTemplates.back();
    }

    cLotSizeBuildings mSizing;
    cSizedTemplates mTemplates;
    cLotSizeDeveloper mResidents;
    cLotSizeDeveloper mShops;
};

TEST_F(ZoneDeveloperLotSize, TheTemplateWhoseCapacityPerTractIsNearestTheDemandSizesTheLots)
{
    // Without demand the lowest capacity per cell wins.
    Template(1, 2, 3, 60);
    Template(2, 1, 2, 4);
    // 60 over 2 x 3 cells is 10 per cell and 4 over 1 x 2 is 2, so the second template wins.
    EXPECT_EQ(ZonedLotSize(1), std::make_pair(1, 2));
    EXPECT_EQ(mTemplates.mQueries, 1);
    EXPECT_EQ(mTemplates.mClears, 1);
}

TEST_F(ZoneDeveloperLotSize, EqualScoresChooseTheLowestTemplateID)
{
    // Each holds 2 per cell: 8 / 4, 4 / 2 and 18 / 9. The lowest ID is added second, so being
    // first or last does not decide.
    Template(9, 2, 2, 8);
    Template(3, 1, 2, 4);
    Template(7, 3, 3, 18);
    EXPECT_EQ(ZonedLotSize(1), std::make_pair(1, 2));
}

// Odd sizes, wrong kinds of building and templates beyond the growth stage
// are passed over; a zero width divides nothing.
TEST_F(ZoneDeveloperLotSize, TemplatesThatCannotSizeALotArePassedOver)
{
    // The eight templates to pass over have capacity 0 and would beat the 10 per cell of template
    // 9 if one got through. They fail by width (0, 4), depth (7, 1, 0), lack of a building, a
    // profile of another purpose, and growth stage.
    Template(1, 0, 2, 0);
    Template(2, 4, 2, 0);
    Template(3, 1, 7, 0);
    Template(4, 1, 1, 0);
    Template(5, 2, 0, 0);
    Template(6, 1, 2, 0).mbBuilding = false;
    // The template goes back to purpose 1 while its building's profile keeps purpose 2, so the
    // mismatch shows only in the profile.
    Template(7, 1, 2, 0, 2).mPurpose = 1;
    Template(8, 1, 3, 0).mGrowthStage = 5;
    Template(9, 3, 3, 90);
    EXPECT_EQ(ZonedLotSize(1), std::make_pair(3, 3));
}

// Templates may reach the growth stage of the growth list's tracts that are
// more desirable than the zoned region; without such a tract, stage 1.
TEST_F(ZoneDeveloperLotSize, TheGrowthListLimitsTheTemplatesGrowthStage)
{
    Template(1, 1, 2, 0).mGrowthStage = 7;
    Template(2, 2, 2, 40).mGrowthStage = 6;
    Template(3, 3, 3, 180).mGrowthStage = 1;
    mResidents.mHere = 4;
    mResidents.mDesirability.mRow = {10, 5, 0, 9};
    // Tracts 0 and 1, with 10 and 5, lie above 4 and allow stage 6. Tract 2, with 0, ends the
    // walk; otherwise tract 3, with 9 and stage 8, would let in template 1. Template 2 then wins
    // with 10 per cell against 20.
    mResidents.mGrowth = {{0, 0, 3}, {1, 0, 6}, {2, 0, 7}, {3, 0, 8}};
    EXPECT_EQ(ZonedLotSize(1), std::make_pair(2, 2));

    mpZones->DeleteLots(0, 0, 63, 63);
    // No listed tract lies above 10, as equal is not enough, so stage 1 leaves template 3 alone.
    mResidents.mHere = 10;
    EXPECT_EQ(ZonedLotSize(1), std::make_pair(3, 3));
}

// On coarse tracts a large capacity per tract passes any 32-bit integer;
// it still scores as far from the demand, not wrapped round to near it.
TEST_F(ZoneDeveloperLotSize, CapacitiesBeyondThirtyTwoBitsPerTractStillScoreFar)
{
    // A tract 1 << 12 cells wide has 2^24 cells, so 65535 on two cells comes to about 5.5 * 10^11
    // per tract, and 2 on nine cells to about 3.7 million.
    mResidents.mDesirability.mShift = 12;
    Template(1, 1, 2, 65535);
    Template(2, 3, 3, 2);
    EXPECT_EQ(ZonedLotSize(1), std::make_pair(3, 3));
}

TEST_F(ZoneDeveloperLotSize, MediumAndHighDensityCommerceKeepsItsLotsShallow)
{
    Template(1, 1, 3, 0, 2);
    Template(2, 3, 2, 600, 2);
    // Zone 4 accepts the depth of 3 and takes capacity 0. Zone 5 refuses that depth and falls to
    // the 3 x 2 template despite its 100 per cell.
    EXPECT_EQ(ZonedLotSize(4), std::make_pair(1, 3));
    mpZones->DeleteLots(0, 0, 63, 63);
    EXPECT_EQ(ZonedLotSize(5), std::make_pair(3, 2));
}

TEST_F(ZoneDeveloperLotSize, WithoutATemplateOrADeveloperLotsAreTwoByTwo)
{
    Template(1, 1, 2, 0).mbBuilding = false;
    EXPECT_EQ(ZonedLotSize(1), std::make_pair(2, 2));
    mpZones->DeleteLots(0, 0, 63, 63);
    Template(2, 1, 2, 0, 2);
    // Template 2 would suit zone 4, so here it is the lack of a developer that leads to the
    // default size.
    mSizing.mDevelopers.clear();
    EXPECT_EQ(ZonedLotSize(4), std::make_pair(2, 2));
}
} // namespace
