/*
 * Checks how the building simulator judges a site and how it places and demolishes buildings and
 * foundations. Fakes for zones, lots, power, land value, ground heights and occupants hold plain
 * fields, so a test sets the city's answers, calls the simulator and looks at the result or at
 * what was inserted. Exemplars must be in place before Init, or before a new StaticInit, because
 * the catalogue is read there. Positions are in metres, on cells 16 m wide.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMSim/tests/Growth/CatalogueWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr uint32 kTower = 0x22220001;
using Construction = cIVQMBuildingDevelopmentSimulator::ConstructionProfile;
using Reason = cIVQMBuildingDevelopmentSimulator::ReasonForFailure;
} // namespace

class BuildingConstruction : public CatalogueWorld
{
protected:
    // A 32 x 20 x 16 m tower, then Init.
    void InitWithTower()
    {
        Building(kTower, 1, 10, {32.0f, 20.0f, 16.0f});
        ASSERT_TRUE(mSimulator->Init());
    }
    // The cast is not checked; it holds only while the fixture's buildings are cPlacedBuilding
    // objects.
    cPlacedBuilding* Placed(cIVQMBuildingOccupant* building)
    {
        return static_cast<cPlacedBuilding*>(building);
    }
};

// The early failing rows break the later conditions too, so the reason reported shows which test
// came first. The lot's state is looked at last.
TEST_F(BuildingConstruction, SuitabilityTestsZoneLotPowerLandValueAndStateInThatOrder)
{
    struct Case
    {
        const char* what;
        // Zone 3 is accepted for a profile that asks for zone 1; zone 4 is not.
        int32 zoneAtCell;
        bool lot;
        uint32 supply;
        bool powerCheat;
        // With a bound set, the range decides and the land value type is skipped: 40 to 40 passes
        // although the type is 3. With both bounds at 0 there is no range, so the value 40 is not
        // refused and the type must match the wealth instead.
        uint8 min;
        uint8 max;
        int32 landValueType;
        cIVQMLot::HabitationState state;
        bool suitable;
        // Stays -1 where the site is suitable, as the reason is then left as the caller set it.
        int32 reason;
    };
    // The profile asks for zone 1, wealth 1; the cell's land value is 40.
    const Case cases[] = {
        {"zone", 4, false, 0, false, 50, 60, 3, cIVQMLot::kOccupied, false, 0},
        {"denser zone takes it", 3, true, 1, false, 0, 0, 1, cIVQMLot::kEmpty, true, -1},
        {"no lot", 1, false, 0, false, 50, 60, 3, cIVQMLot::kOccupied, false, 3},
        {"no power", 1, true, 0, false, 50, 60, 3, cIVQMLot::kOccupied, false, 5},
        {"cheat goes on to land value", 1, true, 0, true, 50, 60, 3, cIVQMLot::kOccupied, false, 1},
        {"range bounds are inclusive", 1, true, 1, false, 40, 40, 3, cIVQMLot::kOccupied, false, 4},
        {"land value type", 1, true, 1, false, 0, 0, 3, cIVQMLot::kOccupied, false, 2},
        {"state", 1, true, 1, false, 0, 0, 1, cIVQMLot::kConstructing, false, 4},
        {"suitable", 1, true, 1, false, 0, 40, 3, cIVQMLot::kEmpty, true, -1},
    };
    mLandValue.mValue = 40;
    ASSERT_TRUE(mSimulator->Init());
    for (const Case& c : cases)
    {
        mZones.mZone = c.zoneAtCell;
        mSiteLots.mLots.clear();
        if (c.lot)
            mSiteLots.mLots.emplace_back(VQMRect<int>{4, 4, 5, 5}).mState = c.state;
        mPower.mSupply = c.supply;
        mLandValue.mType = c.landValueType;
        // The cheat code toggles, so it is sent only when the present state differs from the one
        // the case wants.
        if (c.powerCheat != mSimulator->CheatIgnorePower())
            Send(cIHBCheatCodeManager::kCheatCodeEnteredMessage, nullptr, Sim::kCheatIgnorePower);
        Construction profile;
        profile.mZoneType = 1;
        profile.mWealth = 1;
        profile.mPurpose = 1;
        profile.mLandValueMin = c.min;
        profile.mLandValueMax = c.max;
        profile.mCellX = 5;
        profile.mCellZ = 4;
        Reason reason = Reason(-1);
        EXPECT_EQ(mSimulator->IsSuitableForConstruction(profile, reason), c.suitable) << c.what;
        EXPECT_EQ(int32(reason), c.reason) << c.what;
    }
}

TEST_F(BuildingConstruction, ZonesSevenToNineIgnoreTheLandValueTypeAndNoPowerSimulatorServesNoCell)
{
    // Without a power simulator every zone tried fails on power, until the cheat skips that check.
    WL::spPowerSim = nullptr;
    ASSERT_TRUE(mSimulator->Init());
    mSiteLots.mLots.emplace_back(VQMRect<int>{0, 0, 0, 0});
    mLandValue.mType = 3;
    Construction profile;
    profile.mWealth = 1;
    Reason reason = Reason(-1);
    for (const int32 zone : {7, 8, 9})
    {
        mZones.mZone = zone;
        profile.mZoneType = zone;
        EXPECT_FALSE(mSimulator->IsSuitableForConstruction(profile, reason));
        EXPECT_EQ(reason, Reason::kNoPower) << zone;
    }
    Send(cIHBCheatCodeManager::kCheatCodeEnteredMessage, nullptr, Sim::kCheatIgnorePower);
    // Zone 1 comes last because the reason checked after the loop must be the one from its
    // refusal.
    for (const int32 zone : {7, 8, 9, 1})
    {
        mZones.mZone = zone;
        profile.mZoneType = zone;
        EXPECT_EQ(mSimulator->IsSuitableForConstruction(profile, reason), zone != 1) << zone;
    }
    EXPECT_EQ(reason, Reason::kWrongLandValueType);
}

TEST_F(BuildingConstruction, ANewBuildingStandsOnItsCellCentreTurnedAndWithItsExemplar)
{
    InitWithTower();
    cIVQMBuildingOccupant* building = mSimulator->AddNewBuildingOccupant(kTower, 2, 3, 1);
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(mOccupants.mInserted.size(), 1u);
    EXPECT_EQ(mOccupants.mInserted[0], building->AsOccupant());
    cPlacedBuilding* placed = Placed(building);
    EXPECT_EQ(placed->mBuildingType, kTower);
    EXPECT_EQ(placed->mOrientation, 1);
    EXPECT_TRUE(placed->mbInitialized);
    // Turned a quarter, its depth runs along x.
    EXPECT_EQ(placed->mMax[0], 16.0f);
    EXPECT_EQ(placed->mMax[1], 20.0f);
    EXPECT_EQ(placed->mMax[2], 32.0f);
    // The centre of cell (2, 3) is at 2 * 16 + 8 = 40 along x and 3 * 16 + 8 = 56 along z.
    EXPECT_EQ(placed->mPosition[0], 40.0f);
    EXPECT_EQ(placed->mPosition[2], 56.0f);
    ASSERT_NE(placed->mpExemplar, nullptr);
    cHBPersistResourceKey key;
    placed->mpExemplar->GetKey(key);
    EXPECT_EQ(key.instance, kTower);
}

TEST_F(BuildingConstruction, NoBuildingIsMadeForAnUnknownTypeAnOccupiedCellOrARefusedInsertion)
{
    InitWithTower();
    float position[3] = {40.0f, 0.0f, 56.0f};
    EXPECT_EQ(mSimulator->AddNewBuildingOccupant(kTower + 1, position, 0), nullptr);
    mOccupants.mBuiltCells.insert({2, 3});
    EXPECT_EQ(mSimulator->AddNewBuildingOccupant(kTower, position, 0), nullptr);
    // Cleared so that the next refusal can come only from the insertion.
    mOccupants.mBuiltCells.clear();
    mOccupants.mbRefuse = true;
    EXPECT_EQ(mSimulator->AddNewBuildingOccupant(kTower, position, 0), nullptr);
    EXPECT_TRUE(mOccupants.mInserted.empty());
}

TEST_F(BuildingConstruction, ABuildingBelowGroundStandsOnTheHighestGroundOfItsInsetFootprint)
{
    InitWithTower();
    mLotDeveloper.mHighest = 12.5f;
    // 32 m wide at x = 24: 8.5 to 39.5 m after the inset, cells 0 to 2.
    float position[3] = {24.0f, -1.0f, 24.0f};
    cIVQMBuildingOccupant* building = mSimulator->AddNewBuildingOccupant(kTower, position, 0);
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(mLotDeveloper.mAskedCells.size(), 1u);
    // Along z the 16 m depth runs from 16 to 32, or from 16.5 to 31.5 after the inset, which is
    // cell 1 alone. Without the inset the edge at 32 would touch cell 2.
    EXPECT_EQ(mLotDeveloper.mAskedCells[0], (VQMRect<int>{0, 1, 2, 1}));
    EXPECT_EQ(Placed(building)->mPosition[1], 12.5f);

    // Cell areas clamp to the city.
    VQMRect<int> cells;
    // 39.5 lies in cell 2, while -20 and 400 are outside the city and are pulled to its first and
    // last cell.
    mSimulator->GetStandardCityCellArea({-20.0f, 8.5f, 400.0f, 39.5f}, cells);
    EXPECT_EQ(cells, (VQMRect<int>{0, 0, kCells - 1, 2}));
}

TEST_F(BuildingConstruction, PlaceBuildingRefusesMissingNonFiniteOrOutOfCityCoordinates)
{
    struct Case
    {
        std::vector<float> coordinates;
        bool placed;
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::nanf("");
    // Coordinates are x, then z. The city runs from 0 up to but not including 256, so 0.0 and
    // 255.5 are accepted and 256 is refused.
    const Case cases[] = {
        {{}, false},
        {{40.0f}, false},
        {{kNaN, 40.0f}, false},
        {{40.0f, kInf}, false},
        {{-0.5f, 40.0f}, false},
        {{40.0f, 256.0f}, false},
        {{255.5f, 0.0f}, true},
        {{40.0f, 56.0f}, true},
    };
    InitWithTower();
    mLotDeveloper.mHighest = 7.0f;
    for (const Case& c : cases)
    {
        mOccupants.mInserted.clear();
        cJXAutoRefCount<cHBCommandParameterSet> parameters(new cHBCommandParameterSet());
        parameters->AppendParameter(cJXVariant(kTower));
        for (const float coordinate : c.coordinates)
            parameters->AppendParameter(cJXVariant(coordinate));
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Sim::kMsgPlaceBuilding);
        // Cast to the interface before it becomes a void pointer, because the interface's address
        // may differ from the object's and the receiver cannot tell. The local reference keeps the
        // set alive through the call.
        message->SetVoid1(static_cast<cIHBCommandParameterSet*>(parameters));
        mSimulator->DoMessage(static_cast<cIHBMessage2*>(message));
        ASSERT_EQ(mOccupants.mInserted.size(), c.placed ? 1u : 0u) << c.coordinates.size();
        if (!c.placed)
            continue;
        auto* placed = static_cast<cPlacedBuilding*>(static_cast<cIVQMOccupant*>(mOccupants.mInserted[0]));
        EXPECT_EQ(placed->mPosition[0], c.coordinates[0]);
        // The message carries no height, so the building takes the highest ground.
        EXPECT_EQ(placed->mPosition[1], 7.0f);
        EXPECT_EQ(placed->mOrientation, 2);
    }
    // Without a parameter set nothing happens.
    Send(Sim::kMsgPlaceBuilding);
}

TEST_F(BuildingConstruction, AFoundationReachesFromItsTopDownToTheLowestGroundAtLeastHalfAMetre)
{
    struct Case
    {
        float y;
        float bottom;
        float top;
        float height;
    };
    // The ground runs from 4 to 10. A y of -1 puts the top at the highest ground, so the height is
    // 10 - 4 = 6. With the top at 5, a bottom of 4.8 gives 0.2, which is raised to 0.5, and a
    // bottom of -1 gives way to the lowest ground, so the height is 5 - 4 = 1.
    const Case cases[] = {{-1.0f, -1.0f, 10.0f, 6.0f}, {5.0f, 4.8f, 5.0f, 0.5f}, {5.0f, -1.0f, 5.0f, 1.0f}};
    cKZPropertyHelp::SetPropertyValue(&Exemplar(kGroup, 0xF00D, Sim::kFoundationExemplarType),
                                      Sim::kPropFoundationMaxHeight, 9.0f);
    ASSERT_TRUE(mSimulator->Init());
    mLotDeveloper.mHighest = 10.0f;
    mLotDeveloper.mLowest = 4.0f;
    for (const Case& c : cases)
    {
        mOccupants.mInserted.clear();
        float position[3] = {24.0f, c.y, 24.0f};
        ASSERT_TRUE(mSimulator->AddNewFoundationOccupant(0xF00D, 2, position, 32.0f, 16.0f, 1, c.bottom));
        ASSERT_EQ(mOccupants.mInserted.size(), 1u);
        cJXAutoRefCount<cIVQMFoundationOccupant> foundation;
        ASSERT_TRUE(mOccupants.mInserted[0]->QueryInterface(cIVQMFoundationOccupant::kIID,
                                                            foundation.AsPPVoidParam()));
        float min[3];
        float max[3];
        foundation->AsOccupant()->GetBoundingBox(min, max);
        EXPECT_FLOAT_EQ(max[1], c.top) << c.y;
        EXPECT_FLOAT_EQ(max[1] - min[1], c.height) << c.y;
        EXPECT_EQ(foundation->GetUsage(), 2);
        EXPECT_EQ(foundation->GetOrientation(), 1);
        EXPECT_EQ(foundation->GetMaxHeight(), 9.0f);
    }
    float position[3] = {24.0f, 5.0f, 24.0f};
    // No exemplar has this ID, so no foundation is made.
    EXPECT_FALSE(mSimulator->AddNewFoundationOccupant(0xF00E, 2, position, 32.0f, 16.0f, 1, 4.0f));
}

TEST_F(BuildingConstruction, DemolitionCostsWhatTheBuildingSaysAndFoundationsGoFreeFromTheCity)
{
    InitWithTower();
    cIVQMBuildingOccupant* building = mSimulator->AddNewBuildingOccupant(kTower, 2, 3, 0);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(mSimulator->GetCostOfOccupantDemolition(building, 0), 0);
    // The cost comes from the occupant's own properties at the time of the query, so a value set
    // after placing counts.
    cKZPropertyHelp::SetPropertyValue(building->AsOccupant()->AsPropertyHolder(), Sim::kPropDemolitionCost,
                                      int64(4500));
    EXPECT_EQ(mSimulator->GetCostOfOccupantDemolition(building, 0), 4500);

    Exemplar(kGroup, 0xF00D, Sim::kFoundationExemplarType);
    // The catalogue was read in InitWithTower, before the foundation's exemplar existed, so it is
    // emptied and read again.
    Sim::StaticShutdown();
    Sim::StaticInit();
    float position[3] = {24.0f, 5.0f, 24.0f};
    // Takes the tower off the list, so that entry 0 below is the foundation.
    mOccupants.mInserted.clear();
    ASSERT_TRUE(mSimulator->AddNewFoundationOccupant(0xF00D, 1, position, 16.0f, 16.0f, 0, 4.0f));
    cJXAutoRefCount<cIVQMFoundationOccupant> foundation;
    ASSERT_TRUE(
        mOccupants.mInserted[0]->QueryInterface(cIVQMFoundationOccupant::kIID, foundation.AsPPVoidParam()));
    EXPECT_EQ(mSimulator->GetCostOfOccupantDemolition(foundation, 0), 0);
    EXPECT_TRUE(mSimulator->DemolishFoundationOccupant(foundation, 0));
    EXPECT_TRUE(mOccupants.mInserted.empty());
    // The foundation has already left the city, so a second demolition fails. The local reference
    // keeps the object alive for this call.
    EXPECT_FALSE(mSimulator->DemolishFoundationOccupant(foundation, 0));
}
