// A town of the generated data folder's grown buildings, in a city whose
// components are the game's own: zoned land beside a road grows once a
// power plant powers it, and its buildings leave when the plant goes, each
// showing the power sign from its first visit without power and vacant on
// the third.
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Buildings/GameDataZotProps.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/FolderTownFixture.h"
#include "VQM000App/tests/City/ZonedCityFixture.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// What a lot keeps of its visits without power.
constexpr uint32 kNoPowerVisits = 0xE999B11F;

class GameDataPoweredTown : public nFolderTown::FolderTownTest
{
protected:
    static constexpr int kHomesLast = 24;

    void FoundUnpoweredTown()
    {
        Pump();
        LayRoad();
        ZoneLand();
        Pump();
    }
    // The lots on which a grown building of the folder stands occupied.
    std::vector<cIVQMLot*> OccupiedGrownLots()
    {
        std::vector<cIVQMLot*> grown;
        for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
            for (cIVQMLot* lot : OccupiedLotsOf(building.type))
                grown.push_back(lot);
        return grown;
    }
    static uint32 NoPowerVisits(cIVQMLot* lot)
    {
        uint32 visits = 0;
        lot->AsPropertyHolder()->GetProperty(kNoPowerVisits, visits);
        return visits;
    }
    size_t PowerSigns(cIVQMLot* lot) { return LotPropsOfType(lot, cVQMLotDeveloper::kZotPropNoPower).size(); }
    size_t PowerSignsInTown()
    {
        size_t signs = 0;
        for (cIVQMLot* lot : Lots())
            signs += PowerSigns(lot);
        return signs;
    }
    // A pump that needs no water near it beside the homes' zone, and pipes
    // under the zone's back row, so that water reaches all its lots.
    void PipeWaterUnderTheHomes()
    {
        BuildUtility(
            {kRoadFirst + 1, kRoadRow + 3, kRoadFirst + 1, kRoadRow + 3}, nZonedCity::kStationType,
            [](cIKZPropertyHolder* station)
            {
                cKZPropertyHelp::SetPropertyValue(station, nZonedCity::Water::kPropCapacity, uint32(5000));
                cKZPropertyHelp::SetPropertyValue(station, nZonedCity::Water::kPropSourceType, uint8(2));
            });
        LayPipeRow(City()->GetOccupantManager(), kRoadFirst + 1, kHomesLast, kRoadRow + 3);
    }
    void TakeThePlantAway()
    {
        cIVQMLot* plant = City()->GetLotManager()->GetLot(kPlantCells.x1, kPlantCells.z1, false);
        ASSERT_NE(plant, nullptr);
        ASSERT_NE(plant->GetBuilding(), nullptr);
        ASSERT_TRUE(
            City()->GetOccupantManager()->RemoveOccupant(plant->GetBuilding()->AsOccupant(), true, 0));
        Pump();
    }
};

// Zoned land without power shows the power sign on some of its lots and
// grows nothing; once a plant powers it the signs go, homes and shops grow
// and stay.
TEST_F(GameDataPoweredTown, ZonedLandGrowsOnlyOnceAPlantPowersItAndItsPoweredBuildingsStay)
{
    FoundUnpoweredTown();
    RunDays(120);
    EXPECT_TRUE(mWatcher.mConstructed.empty()) << "grew without power";
    EXPECT_GT(PowerSignsInTown(), 0u) << "the zones show no want of power";

    BuildPlant();
    Pump();
    RunDays(240);
    std::set<uint8> purposes;
    for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
        if (!OccupiedLotsOf(building.type).empty())
            purposes.insert(building.purpose);
    EXPECT_TRUE(purposes.contains(GameDataFolder::kHousePurpose)) << "no homes";
    EXPECT_TRUE(purposes.contains(GameDataFolder::kShopPurpose)) << "no shops";
    size_t vacant = 0, unpowered = 0;
    for (cIVQMLot* lot : Lots())
        if (lot->GetBuilding())
        {
            vacant += lot->GetState() == cIVQMLot::kVacant ? 1 : 0;
            unpowered += NoPowerVisits(lot) != 0 ? 1 : 0;
        }
    EXPECT_EQ(vacant, 0u);
    EXPECT_EQ(unpowered, 0u);
    EXPECT_EQ(PowerSignsInTown(), 0u);
}

// Each building shows the sign from the first visit without power on,
// stays through the second and is vacant, for lack of power, on the third.
TEST_F(GameDataPoweredTown, WithoutItsPlantEachBuildingShowsThePowerSignAtOnceAndLeavesOnTheThirdVisit)
{
    FoundUnpoweredTown();
    BuildPlant();
    Pump();
    RunDays(240);
    const std::vector<cIVQMLot*> grown = OccupiedGrownLots();
    ASSERT_FALSE(grown.empty());

    TakeThePlantAway();
    std::map<cIVQMLot*, std::vector<int>> seen;
    size_t signs = 0;
    for (int day = 0; day < 150; ++day)
    {
        RunDays(1);
        for (cIVQMLot* lot : grown)
        {
            const uint32 visits = NoPowerVisits(lot);
            std::vector<int>& states = seen[lot];
            if (visits >= 1 && states.size() < std::min(visits, 3u))
            {
                states.push_back(lot->GetState());
                signs += PowerSigns(lot) == 1 ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(signs, 0u) << "visits without power that showed no sign";
    // How many buildings went through each course, and each left for what.
    std::map<std::vector<int>, size_t> courses;
    std::map<int, size_t> reasons;
    for (cIVQMLot* lot : grown)
    {
        ++courses[seen[lot]];
        ++reasons[lot->GetState() == cIVQMLot::kVacant ? lot->GetVacateReason() : -1];
    }
    const std::vector<int> course{cIVQMLot::kOccupied, cIVQMLot::kOccupied, cIVQMLot::kVacant};
    EXPECT_EQ(courses, (std::map<std::vector<int>, size_t>{{course, grown.size()}}));
    EXPECT_EQ(reasons, (std::map<int, size_t>{{cIVQMLot::kLackOfPower, grown.size()}}));
}
// Denser buildings want more of a city: a zone of medium density homes
// beside a powered road grows homes of medium density once water reaches
// it and a fire station covers it.
TEST_F(GameDataPoweredTown, WaterAndAFireStationLetAMediumDensityZoneGrowMediumDensityHomes)
{
    Pump();
    LayRoad();
    BuildPlant();
    PipeWaterUnderTheHomes();
    BuildStation<cVQMFireProtectionSimulator>({12, kRoadRow - 1, 12, kRoadRow - 1},
                                              nZonedCity::kFireStationType,
                                              cVQMFireProtectionSimulator::kDepartmentID, 480.0f);
    City()->GetZoneDeveloper()->SetOptions(false, false, false);
    Zone({kRoadFirst + 2, kRoadRow + 1, kHomesLast, kRoadRow + 4},
         cIVQMZoneManager::kMediumDensityResidential);
    Zone({kHomesLast + 2, kRoadRow + 1, 44, kRoadRow + 4}, cIVQMZoneManager::kLowDensityCommercial);
    Pump();
    RunDays(365);
    std::map<uint8, size_t> homesOfStage;
    for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
        if (building.purpose == GameDataFolder::kHousePurpose)
            homesOfStage[GameDataFolder::GrowthStageOf(building)] += OccupiedLotsOf(building.type).size();
    EXPECT_GT(homesOfStage[GameDataFolder::kMediumDensityStage], 0u);
    EXPECT_EQ(homesOfStage[GameDataFolder::kHighDensityStage], 0u) << "a medium density zone grew towers";
}
} // namespace
