// A zoned city that grows through its first year, saves and comes back.
#include "VQM000App/City/cVQMHistoryWarehouse.h"
#include "VQM000App/tests/City/ZonedCityFixture.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"

namespace
{
using ZonedCityGrowthTest = nZonedCity::ZonedCityGrowthTest;
using nZonedCity::kFireStationType;
using nZonedCity::kGrowingBuildings;
using nZonedCity::kPoliceStationType;
using nZonedCity::tGrowingBuilding;

TEST_F(ZonedCityGrowthTest, ZonedLandBesideARoadWithPowerAndWaterGrowsInItsFirstYearAndComesBackEqual)
{
    FoundTown();
    ASSERT_GT(LotsOfState(cIVQMLot::kEmpty), 10) << "zoning made lots";
    const auto [zoned, painted] = ZonedLotsAndThoseWithGround();
    EXPECT_EQ(painted, zoned) << "every zoned lot shows its markings";
    RunDays(365);

    EXPECT_FALSE(mWatcher.mConstructed.empty()) << "no construction site appeared";
    for (const tGrowingBuilding& building : kGrowingBuildings)
        for (cIVQMLot* lot : OccupiedLotsOf(building.type))
            EXPECT_TRUE(mWatcher.WasConstructed(lot)) << "occupied without a construction site";
    ExpectGrownWithLamps();
    EXPECT_TRUE(City()->GetPlumbingSimulator()->IsCellWatered(kStationCells.x1 + 20, kStationCells.z1 - 3));

    // Opening a city re-derives two things by design: its birth date becomes
    // the day it was saved, and the weather catches its temperatures up.
    // What grew comes back as it stood: every lot where it was, in its state,
    // zone, configuration and condition, with its building. The first save's
    // bytes are not the measure: it numbers shared objects in the order the
    // running city reaches them, a reopened city in the order it read them,
    // and a reopened construction site sets its building's completion from
    // its schedule, which only animation ticks (none run here) do in a
    // running city. Past the first reopening the city saves what it read,
    // the weather aside.
    ExpectCompletionsWithinWhole();
    const std::vector<tLotLook> grown = LotLooks();
    const auto [first, second] = SaveLoadSave("Sprawl");
    EXPECT_EQ(LotLooks(), grown);
    ExpectGrownWithLamps();
    ExpectCompletionsWithinWhole();
    tRecords reread = second, third = SaveLoadSave("Sprawl").second;
    const cHBPersistResourceKey weather{cVQMWeatherSimulator::kCLSID, kCityRecordGroup, 0};
    EXPECT_EQ(reread.erase(weather), 1u);
    third.erase(weather);
    EXPECT_EQ(third, reread);
}

TEST_F(ZonedCityGrowthTest, StationsGetCoverageRingsSizedByTheirServicesAndTheSafetyRecordsComeBackAlike)
{
    Pump();
    LayRoad();
    BuildStation<cVQMPoliceSimulator>({10, kRoadRow + 1, 10, kRoadRow + 1}, kPoliceStationType,
                                      cVQMPoliceSimulator::kPoliceDepartmentID, 160.0f);
    BuildStation<cVQMFireProtectionSimulator>({12, kRoadRow + 1, 12, kRoadRow + 1}, kFireStationType,
                                              cVQMFireProtectionSimulator::kDepartmentID, 96.0f);
    Pump();
    cIVQMPoliceSimulator* police = City()->GetPoliceSimulator();
    cIVQMFireProtectionSimulator* fire = City()->GetFireProtectionSimulator();
    ASSERT_NE(dynamic_cast<cVQMPoliceSimulator*>(police), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<cVQMFireProtectionSimulator*>(fire), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<cVQMCrimeSimulator*>(City()->GetCrimeSimulator()), nullptr) << "made by class";

    // As the placement tools show them: every station of both services,
    // each ring as wide as its service says it reaches.
    cTestCounted<cFakeEffectsManager> effects;
    cIVQMEffectsManager* const cityEffects = WL::spEffectsManager;
    WL::spEffectsManager = &effects;
    {
        cVQMCoverageRadiusEffectHelper helper;
        helper.SetCategories(cVQMCoverageRadiusEffectHelper::kCategoryPolice |
                             cVQMCoverageRadiusEffectHelper::kCategoryFire);
        helper.RecalcCoverage();
        ASSERT_EQ(effects.mMade.size(), 2u);
        EXPECT_EQ(effects.mMade[0]->mName, "PlopMode_Police_Existing");
        EXPECT_FLOAT_EQ(effects.mMade[0]->mSourceTransform.scale, 2 * 160.0f);
        EXPECT_EQ(effects.mMade[1]->mName, "PlopMode_Fire_Existing");
        EXPECT_FLOAT_EQ(effects.mMade[1]->mSourceTransform.scale, 2 * 96.0f);
    }
    WL::spEffectsManager = cityEffects;

    // The services' records: the first reopening renumbers the stations the
    // records refer to; past it the city saves what it read.
    const cHBPersistResourceKey records[] = {{cVQMPoliceSimulator::kCLSID, kCityRecordGroup, 0},
                                             {cVQMFireProtectionSimulator::kCLSID, kCityRecordGroup, 0},
                                             {cVQMCrimeSimulator::kCLSID, kCityRecordGroup, 0}};
    const tRecords second = SaveLoadSave("Sprawl").second;
    const tRecords third = SaveLoadSave("Sprawl").second;
    for (const cHBPersistResourceKey& key : records)
    {
        ASSERT_TRUE(second.contains(key)) << std::hex << key.type;
        EXPECT_EQ(third.at(key), second.at(key)) << std::hex << key.type;
    }
    ilist<cIVQMOccupant*> stations;
    City()->GetPoliceSimulator()->GetPoliceStations(stations);
    EXPECT_EQ(stations.size(), 1u) << "the station came back with the city";
    City()->GetOccupantManager()->ReleaseOccupantList(stations);
}

TEST_F(ZonedCityGrowthTest, ALandfillZonedBesideTheRoadComesBackWithItsTilesAndSavesAlike)
{
    Pump();
    LayRoad();
    Zone({20, kRoadRow + 1, 27, kRoadRow + 6}, cIVQMZoneManager::kLandfill);
    Pump();
    cIVQMLandfillDeveloper* landfills = City()->GetLandfillDeveloper();
    ASSERT_NE(dynamic_cast<cVQMLandfillDeveloper*>(landfills), nullptr) << "made by class";
    ASSERT_NE(landfills->GetLandfillZoneFromCell(22, kRoadRow + 2), nullptr);
    const uint32 tiles = landfills->GetLandfillTileCount();
    EXPECT_GT(tiles, 0u);
    RunDays(31);

    // Past the first reopening, which renumbers the shared objects the
    // records refer to, the city saves what it read.
    const cHBPersistResourceKey records[] = {{cVQMLandfillDeveloper::kCLSID, kCityRecordGroup, 0},
                                             {cVQMPropDeveloper::kCLSID, kCityRecordGroup, 0}};
    const tRecords second = SaveLoadSave("Sprawl").second;
    landfills = City()->GetLandfillDeveloper();
    ASSERT_NE(landfills->GetLandfillZoneFromCell(22, kRoadRow + 2), nullptr) << "the zone came back";
    EXPECT_EQ(landfills->GetLandfillTileCount(), tiles);
    const tRecords third = SaveLoadSave("Sprawl").second;
    for (const cHBPersistResourceKey& key : records)
    {
        ASSERT_TRUE(second.contains(key)) << std::hex << key.type;
        EXPECT_EQ(third.at(key), second.at(key)) << std::hex << key.type;
    }
}

TEST_F(ZonedCityGrowthTest, TwoRunsOfTheSameYearGrowRouteCommutesBookTaxesAndSaveTheSameBytes)
{
    const auto year = [&]
    {
        FoundTown();
        RunDays(365);
        EXPECT_FALSE(mWatcher.mConstructed.empty()) << "no construction site appeared";
        ExpectGrownWithLamps();
        EXPECT_GT(RoutedCommutes(), 0) << "no commute was routed";
        EXPECT_GT(City()->GetBudgetSimulator()->GetTaxIncome(), 0) << "no tax was booked";
        EXPECT_TRUE(mApp->SaveCity(cJXString(CityPath("Year").c_str()), false));
    };
    InChildProcess(year);
    const tRecords first = ReadRecords(CityPath("Year"));
    InChildProcess(year);
    ExpectSameRecords(ReadRecords(CityPath("Year")), first);
}
} // namespace

namespace
{
// What the pollution and the crime simulator ask of every tract.
struct tAskedShares
{
    float garbage;
    float crime;
};

// A town whose growing lots have two optional prop slots that take a
// garbage prop or a crime prop, and pollution and crime simulators that ask
// every tract for the shares of the test's case.
class RequestedPropsCityTest : public ZonedCityGrowthTest, public ::testing::WithParamInterface<tAskedShares>
{
protected:
    static constexpr uint32 kGarbagePropType = 0x7E570117;
    static constexpr uint32 kCrimePropType = 0x7E570118;

    void SetUp() override
    {
        mOptionalPropSlots.assign(2, {kGarbagePropType, kCrimePropType});
        AddRequestedProp(kGarbagePropType, cVQMPollutionSimulator::kGarbagePropSatisfaction);
        AddRequestedProp(kCrimePropType, cVQMCrimeSimulator::kRequesterSatisfactionId);
        using Pollution = cVQMPollutionSimulator;
        cKZPropertyHelp::SetPropertyValue(
            Exemplar({Pollution::kTuningType, Pollution::kTuningGroup, Pollution::kTuningInstance})
                .AsIKZPropertyHolder(),
            Pollution::kCurveProperties[Pollution::kPropRequestCurve], FlatCurve(GetParam().garbage));
        using Crime = cVQMCrimeSimulator;
        cKZPropertyHelp::SetPropertyValue(
            Exemplar({Crime::kExemplarType, Crime::kTuningGroup, Crime::kTuningInstance})
                .AsIKZPropertyHolder(),
            Crime::kPropRequestedShareCurve, FlatCurve(GetParam().crime));
        ZonedCityGrowthTest::SetUp();
    }
    static std::vector<float> FlatCurve(float share) { return {0.0f, share, 1.0f, share}; }
    void AddRequestedProp(uint32 type, uint32 satisfaction)
    {
        cIKZPropertyHolder* prop =
            Exemplar({cIKZResExemplar::kType, nZonedCity::kPropExemplarGroup, type}).AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(prop, nZonedCity::Buildings::kPropExemplarType,
                                          cVQMPropManager::kPropExemplarType);
        cKZPropertyHelp::SetPropertyValue(prop, cVQMPropManager::kPropertyFirstFurtherValue, satisfaction);
    }
    // The index among the prop developer's requesters of the one that asks
    // with the satisfaction ID.
    uint32 RequesterIndex(uint32 satisfaction)
    {
        const auto& requesters =
            dynamic_cast<cVQMPropDeveloper*>(City()->GetPropDeveloper())->GetRequesters();
        const auto found = std::find_if(requesters.begin(), requesters.end(),
                                        [&](cIVQMPropRequester* requester)
                                        { return requester->GetRequesterSatisfactionId() == satisfaction; });
        EXPECT_NE(found, requesters.end()) << std::hex << satisfaction;
        return uint32(found - requesters.begin());
    }
    // The tracts holding props of the type, each prop checked to be made
    // for the requester of that index.
    std::set<std::pair<int, int>> TractsWithProps(uint32 type, uint32 requester)
    {
        std::set<std::pair<int, int>> tracts;
        for (cIVQMLot* lot : Lots())
            for (const auto& prop : LotPropsOfType(lot, type))
            {
                uint32 madeFor = 0;
                EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(prop->AsOccupant()->AsPropertyHolder(),
                                                              cVQMPropDeveloper::kPropertyRequesterIndex,
                                                              madeFor));
                EXPECT_EQ(madeFor, requester) << std::hex << type;
                int x = 0, z = 0;
                lot->GetLocation(x, z);
                tracts.insert({x / cVQMPropDeveloper::kTractCells, z / cVQMPropDeveloper::kTractCells});
            }
        return tracts;
    }
};

// The simulators are made and joined to the prop developer by the city; a
// simulator's props fill the optional slots of the town's tracts when it
// asks for a share there, and never when it asks for none.
TEST_P(RequestedPropsCityTest, PollutionAndCrimePropsGrowWhereTheirSimulatorsAskForThem)
{
    FoundTown();
    RunDays(365);
    const tAskedShares asked = GetParam();
    const auto garbage =
        TractsWithProps(kGarbagePropType, RequesterIndex(cVQMPollutionSimulator::kGarbagePropSatisfaction));
    const auto crime =
        TractsWithProps(kCrimePropType, RequesterIndex(cVQMCrimeSimulator::kRequesterSatisfactionId));
    EXPECT_EQ(garbage.empty(), asked.garbage == 0.0f) << garbage.size() << " tracts";
    EXPECT_EQ(crime.empty(), asked.crime == 0.0f) << crime.size() << " tracts";
}

INSTANTIATE_TEST_SUITE_P(AskedShares, RequestedPropsCityTest,
                         ::testing::Values(tAskedShares{10.0f, 10.0f}, tAskedShares{10.0f, 0.0f},
                                           tAskedShares{0.0f, 10.0f}));
} // namespace

namespace
{
// The town grown to the first of June and saved there; one life runs on, the
// other reopens that save. Both run to the last day of the year and end
// saved, reopened and saved again, so that both compare records a reopened
// city wrote.
class JuneSaveTest : public nZonedCity::ZonedCityGrowthTest
{
protected:
    static constexpr int kJune = 6;
    static constexpr int kDecember = 12;

    void RunUntil(int month, int day)
    {
        for (int days = 0; days < 366 && !IsDate(month, day); ++days)
            RunDays(1);
        ASSERT_TRUE(IsDate(month, day));
    }
    bool IsDate(int month, int day)
    {
        int today = 0;
        int thisMonth = 0;
        City()->GetSimulator()->GetSimDate(nullptr, &thisMonth, &today, nullptr, nullptr);
        return thisMonth == month && today == day;
    }
    // The records of the life to the year's end, reopened in June or not;
    // the life's files are named after it.
    tRecords LifeFromJune(bool reopenInJune, const std::string& name)
    {
        InChildProcess(
            [&]
            {
                FoundTown();
                RunUntil(kJune, 1);
                const std::string june = CityPath(name + " June");
                ASSERT_TRUE(mApp->SaveCity(cJXString(june.c_str()), false));
                if (reopenInJune)
                {
                    ASSERT_TRUE(mApp->CloseCity());
                    ASSERT_TRUE(mApp->LoadCity(cJXString(june.c_str()), &mTile)) << LogText();
                }
                RunUntil(kDecember, 31);
                SaveLoadSave(name);
            });
        return ReadRecords(CityPath(name));
    }
    // The records without those of the classes named.
    static tRecords RecordsBut(tRecords records, std::initializer_list<uint32> classes)
    {
        for (const uint32 type : classes)
            EXPECT_EQ(records.erase({type, kCityRecordGroup, 0}), 1u) << std::hex << type;
        return records;
    }
};

// Opening a city restarts a few passes by design, and what they feed comes
// back other than in the city that ran on:
// - the weather's temperature walk starts again at a random cell, and its
//   current temperature and humidity at their base values;
// - the water cycle starts over, so the plumbing counts a cycle more;
// - the census is taken at once and the restarted water cycle books its
//   figures, so the history holds more entries;
// - the daily lot pass starts again at the first lot, so the lots' travel
//   populations, and with them their trips, the traffic, the air pollution
//   it makes and the props that follow it, are renewed on other days.
// Everything else ends the year as in the city that ran on.
TEST_F(JuneSaveTest, ACityReopenedInJuneEndsTheYearAsTheOneThatRanOnSaveWhatOpeningRestarts)
{
    const std::initializer_list<uint32> restartedOnOpening = {
        cVQMWeatherSimulator::kCLSID, cVQMPlumbingSimulator::kCLSID,
        cVQMHistoryWarehouse::kCLSID, cVQMLot::kCLSID,
        cVQMTrafficSimulator::kCLSID, cVQMPollutionSimulator::kCLSID,
        cVQMPropOccupant::kCLSID};
    const tRecords ranOn = RecordsBut(LifeFromJune(false, "Ran on"), restartedOnOpening);
    ExpectSameRecords(RecordsBut(LifeFromJune(true, "Reopened"), restartedOnOpening), ranOn);
}
} // namespace
