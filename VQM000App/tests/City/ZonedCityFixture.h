#pragma once
// A zoned city that grows: every city component the game's class table
// makes is real, the messages go through a real message server, and the
// clock runs through its days. Its exemplars are the generated data's in
// kind: a house, a shop and a factory with their developers and lots.
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/VQMCityComponents.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/CoalPlant.h"
#include "VQM000App/tests/City/PipeRow.h"
#include "VQM000App/tests/City/TerrainStartUp.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMCycleClock.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cVQMTripData.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Named, so that a benchmark can run the same city.
namespace nZonedCity
{
// Residential, commercial and industrial zones of every density.
constexpr int kFirstGrowthZone = 1;
constexpr int kLastGrowthZone = 9;
using Buildings = cVQMBuildingDevelopmentSimulator;
using Developer = cVQMGrowthDeveloper;
using LotObject = cVQMLotConfigurationObject;
using Demands = cVQMDemandSimulator;
using Water = cVQMPlumbingSimulator;
// A developer's source demand is the demand of this ID above the one it names.
constexpr uint32 kActiveDemandOffset = 0x20000;
constexpr uint32 kWorkforceDemandOfWealth1 = 0x2010;
constexpr uint8 kHousePurpose = 1;

// Every class of the game's class table that has a creator.
class cWholeGameDirector : public cJXCOMDllDirector
{
public:
    cWholeGameDirector()
    {
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.creator)
                AddCls(entry.classID, entry.creator);
        // The test's road pieces come back from the file.
        AddCls(cThroughRoadPiece::kCLSID, &MakeRoad);
    }
    static cIHBUnknown* MakeRoad()
    {
        return static_cast<cIHBUnknown*>(static_cast<cIVQMNetworkOccupant*>(new cThroughRoadPiece));
    }
    uint32 GetDirectorID() const override { return 0x7E5C17D9; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

struct tGrowingBuilding
{
    uint32 type;
    uint8 purpose;
    uint32 developerType;
    uint8 developerKind;
    uint32 capacity;
    float side;
    uint32 lot;
    std::vector<uint8> zones;
};

constexpr uint32 kExemplarGroup = 0x7E570100;
constexpr uint32 kLampPropType = 0x7E570111;
constexpr uint32 kLotTexture = 0x7E570112;
constexpr uint32 kPlantType = 0x7E570113;
constexpr uint32 kStationType = 0x7E570114;
constexpr uint32 kPoliceStationType = 0x7E570115;
constexpr uint32 kFireStationType = 0x7E570116;
constexpr uint32 kPropExemplarGroup = 0x7E570120;
constexpr uint32 kOptionalSlotTag = 0x7E570130;
const tGrowingBuilding kGrowingBuildings[] = {
    {0x7E570101, kHousePurpose, 0x1010, 1, 12, 16.0f, 0x7E570201, {1, 2, 3}},
    {0x7E570102, 2, 0x3110, 2, 8, 16.0f, 0x7E570202, {4, 5, 6}},
    {0x7E570103, 5, 0x4100, 3, 20, 28.0f, 0x7E570203, {7, 8, 9}},
};

// Keeps where lots became construction sites. The message carries a copy
// of the lot, so a lot is known by its location.
class cLotStateWatcher : public cUncounted<cIHBMessageTarget2>
{
public:
    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;

    bool DoMessage(cIHBMessage2* message) override
    {
        auto* changed = static_cast<cIHBMessage2Standard*>(message);
        cJXAutoRefCount<cIVQMLot> lot;
        if (changed->GetData2() == cIVQMLot::kConstructing && changed->GetIHBUnknown() &&
            changed->GetIHBUnknown()->QueryInterface(cIVQMLot::kIID, lot.AsPPVoidParam()))
            mConstructed.insert(Location(lot));
        return true;
    }
    bool WasConstructed(cIVQMLot* lot) const { return mConstructed.contains(Location(lot)); }

    std::set<std::pair<int, int>> mConstructed;

private:
    static std::pair<int, int> Location(cIVQMLot* lot)
    {
        std::pair<int, int> cell;
        lot->GetLocation(cell.first, cell.second);
        return cell;
    }
};

class ZonedCityGrowthTest : public CityFileTest
{
protected:
    static constexpr int kCells = 64;
    static constexpr int kRoadRow = 30;
    static constexpr int kRoadFirst = 4;
    static constexpr int kRoadLast = 60;
    // The group of the records a saved city keeps its objects under.
    static constexpr uint32 kCityRecordGroup = 0x299B2D1B;
    static constexpr VQMRect<int> kPlantCells{2, kRoadRow - 2, 3, kRoadRow - 1};
    // The pond's vertices: its cells end west of the station's.
    static constexpr VQMRect<int> kPondVertices{0, kRoadRow + 8, 4, kRoadRow + 12};
    static constexpr VQMRect<int> kStationCells{5, kRoadRow + 10, 5, kRoadRow + 10};
    static constexpr int kPipeEnd = 44;
    static constexpr std::time_t kSeedTime = 1700000000;
    // The stopwatches' fake time in milliseconds; a stopwatch started at 0
    // would read as stopped.
    static constexpr uint64 kFirstTick = 1000;
    static inline uint64 sNow = kFirstTick;

    void SetUp() override
    {
        // Every generator is seeded as of one moment, and time-sliced passes
        // see no time pass and finish their work, so that runs repeat.
        JXFixSeedClocks(kSeedTime);
        VQMSetCycleClockSource([] { return uint64(0); });
        sNow = kFirstTick;
        cJXTimer::SetTickSource([] { return sNow; });
        mResources.AddRef();
        AddExemplars();
        CityFileTest::SetUp();
        mWhole.emplace(&mDirector);
        // The city gets what the game would make: the real component or none.
        for (const VQMCityComponent& component : VQMCityComponents())
            cRecordingCityComponent::sMissing.insert(component.classID);
        ASSERT_TRUE(mMessages->Init());
        WL::spMS2 = mMessages;
        mMessages->AddNotification(&mWatcher, cLotStateWatcher::kMsgLotStateChanged);
        mMessages->AddNotification(&mTerrainStartUp, cTerrainStartUp::kMsgCityInitialized);
        mNation.mpActive = nullptr;
        StartViewServices();
        ASSERT_TRUE(NewCityOnTile(16.0f * float(mCitySide)));
        City()->SetCityName(cJXString("Sprawl"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        CityFileTest::TearDown();
        mMessages->RemoveNotification(&mWatcher, cLotStateWatcher::kMsgLotStateChanged);
        mMessages->RemoveNotification(&mTerrainStartUp, cTerrainStartUp::kMsgCityInitialized);
        WL::spMS2 = nullptr;
        mMessages->Shutdown();
        mWhole.reset();
        Buildings::StaticShutdown();
        cVQMLotConfigurationManager::StaticShutdown(nullptr);
        cVQMPropManager::StaticShutdown(nullptr);
        cVQMFloraSimulator::StaticShutdown();
        VQMSetCycleClockSource(nullptr);
        cJXTimer::SetTickSource(nullptr);
        JXFixSeedClocks(std::nullopt);
    }

    // The services the city view starts before a city opens, so that the
    // city's components find them as in the game; none unless a test
    // brings them.
    virtual void StartViewServices() {}

    cFakeExemplar& Exemplar(const cHBPersistResourceKey& key)
    {
        mExemplars.push_back(std::make_unique<cFakeExemplar>(key));
        mResources.mObjects[key] = mExemplars.back().get();
        return *mExemplars.back();
    }
    void AddExemplars()
    {
        // A day passes at every turn of the clock.
        cKZPropertyHelp::SetPropertyValue(
            Exemplar({cIKZResExemplar::kType, cVQMSimulator::kTuningGroup, cVQMSimulator::kTuningInstance})
                .AsIKZPropertyHolder(),
            cVQMSimulator::kPropMillisecondsPerDay, std::vector<uint32>(3, mDayMilliseconds));
        AddGrowingBuildings();
        // Taxes at 9 % of what the buildings are worth, at every difficulty.
        using Budget = cVQMBudgetSimulator;
        cIKZPropertyHolder* budget =
            Exemplar({cIKZResExemplar::kType, Budget::kTuningGroup, Budget::kTuningInstance})
                .AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(budget, Budget::kPropTaxScale, std::vector<float>(3, 1.0f));
        cKZPropertyHelp::SetPropertyValue(budget, Budget::kPropDefaultTaxRates, std::vector<float>(3, 9.0f));
        // Commuters all take the first travel strategy.
        using Traffic = cVQMTrafficSimulator;
        cIKZPropertyHolder* traffic =
            Exemplar({Traffic::kTuningType, Traffic::kTuningGroup, Traffic::kTuningInstance})
                .AsIKZPropertyHolder();
        for (uint32 wealth = 0; wealth < 4; ++wealth)
            cKZPropertyHelp::SetPropertyValue(traffic, Traffic::kPropTravelStrategies + wealth,
                                              std::vector<uint8>{100, 0, 0});
        cIKZPropertyHolder* lamp =
            Exemplar({cIKZResExemplar::kType, kPropExemplarGroup, kLampPropType}).AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(lamp, Buildings::kPropExemplarType, uint32(30));
    }
    // The buildings that grow, with their developers, demands and lots; a
    // test of other data brings its own.
    virtual void AddGrowingBuildings()
    {
        for (const tGrowingBuilding& building : kGrowingBuildings)
        {
            AddBuilding(building);
            AddDeveloper(building);
            AddDemand(building);
            AddLot(building);
        }
    }
    void AddBuilding(const tGrowingBuilding& building)
    {
        cIKZPropertyHolder* holder =
            Exemplar({cIKZResExemplar::kType, kExemplarGroup, building.type}).AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, Buildings::kPropExemplarType,
                                          Buildings::kBuildingExemplarType);
        cKZPropertyHelp::SetPropertyValue(holder, Buildings::kPropPurpose, building.purpose);
        cKZPropertyHelp::SetPropertyValue(holder, Buildings::kPropWealth, uint8(1));
        cKZPropertyHelp::SetPropertyValue(holder, Buildings::kPropCapacities,
                                          std::vector<uint32>{building.developerType, building.capacity});
        cKZPropertyHelp::SetPropertyValue(holder, Buildings::kPropSize,
                                          std::vector<float>{building.side, 9.0f, building.side});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMPowerSimulator::kPropConsumption, uint32(2));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropBuildingValue, int64(10000));
    }
    void AddDeveloper(const tGrowingBuilding& building)
    {
        cIKZPropertyHolder* holder =
            Exemplar({cIKZResExemplar::kType, kExemplarGroup, building.developerType}).AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, Buildings::kPropExemplarType,
                                          Buildings::kDeveloperExemplarType);
        cKZPropertyHelp::SetPropertyValue(holder, Buildings::kPropDeveloperType, building.developerType);
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropDeveloperKind, building.developerKind);
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropPurpose, building.purpose);
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropWealth, uint8(1));
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropTractSize, uint8(4));
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropLandValueRange, std::vector<uint8>{0, 255});
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropBaseValue, int32(80));
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropDesirabilityThreshold, int32(60));
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropAbandonmentThreshold, int32(40));
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropSourceDemand, building.developerType);
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropStageCurveCount, uint8(1));
        cKZPropertyHelp::SetPropertyValue(holder, Developer::kPropFirstStageCurve,
                                          std::vector<float>{0, 0, 200, 100});
    }
    // The developer's source demand, wanting more than the city has.
    void AddDemand(const tGrowingBuilding& building)
    {
        const uint32 id = building.developerType + kActiveDemandOffset;
        cIKZPropertyHolder* holder =
            Exemplar({cIKZResExemplar::kType, Demands::kDemandExemplarGroup, id}).AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, Demands::kPropExemplarType, Demands::kDemandExemplarType);
        cKZPropertyHelp::SetPropertyValue(holder, Demands::kPropInitialDemand, int32(500));
        cKZPropertyHelp::SetPropertyValue(holder, Demands::kPropActiveMin, int32(-1000));
        cKZPropertyHelp::SetPropertyValue(holder, Demands::kPropActiveMax, int32(1000));
        // Workplaces give a job of the lowest wealth per occupant, so that
        // residents' trips find work.
        if (building.purpose == kHousePurpose)
            return;
        cIKZPropertyHolder* jobs =
            Exemplar({cIKZResExemplar::kType, Demands::kDemandExemplarGroup, building.developerType + 1})
                .AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(jobs, Demands::kPropExemplarType, Demands::kDemandExemplarType);
        cKZPropertyHelp::SetPropertyValue(jobs, Demands::kLinkSupplyToDemand,
                                          std::vector<uint32>{kWorkforceDemandOfWealth1, 100});
    }
    void AddLot(const tGrowingBuilding& building)
    {
        cJXAutoRefCount<cVQMLotConfiguration> lot(new cVQMLotConfiguration);
        lot->SetSize(2, 2);
        auto& objects = lot->GetLotConfigurationObjectArray();
        objects.push_back(
            LotObject::Square(LotObject::kBuilding, 16.0f, 16.0f, building.side / 2, building.type));
        objects.push_back(LotObject::Square(LotObject::kProp, 1.0f, 1.0f, 1.0f, kLampPropType));
        for (float z : {8.0f, 24.0f})
            for (float x : {8.0f, 24.0f})
                objects.push_back(LotObject::Square(LotObject::kLotTexture, x, z, 8.0f, kLotTexture));
        for (size_t slot = 0; slot < mOptionalPropSlots.size(); ++slot)
            objects.push_back(OptionalPropSlot(float(4 + 8 * slot), uint32(slot)));
        cIKZPropertyHolder* holder =
            Exemplar(
                {cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup, building.lot})
                .AsIKZPropertyHolder();
        lot->SaveToPropertyHolder(holder);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyZoneTypes, building.zones);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWealthTypes,
                                          std::vector<uint8>{1});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyPurposeTypes,
                                          std::vector<uint8>{building.purpose});
    }

    // An optional prop slot at (x, 28) on a lot, tagged with its index,
    // that takes any of the props the test names.
    LotObject OptionalPropSlot(float x, uint32 index) const
    {
        LotObject slot = LotObject::Square(LotObject::kProp, x, 28.0f, 1.0f, 0);
        slot.mFlags |= cVQMPropDeveloper::kOptionalPropFlag;
        slot.mObjectInstance = kOptionalSlotTag + index;
        slot.mIDs = mOptionalPropSlots[index];
        return slot;
    }

    // Posted messages and general posts, delivered until none is left.
    void Pump()
    {
        for (int turns = 0; turns < 100 && mMessages->GetMessageQueueSize() > 0; ++turns)
            mMessages->OnTick(0);
        mMessages->OnTick(0);
    }
    // Turns of the clock until the date has moved on by that many days.
    void RunDays(int days)
    {
        auto* clock = dynamic_cast<cVQMSimulator*>(City()->GetSimulator());
        ASSERT_NE(clock, nullptr);
        const uint32 until = clock->GetSimDateNumber() + uint32(days);
        for (int turns = 0; turns < days * 100 && clock->GetSimDateNumber() < until; ++turns)
        {
            // A day's length (a millisecond) passes at every turn.
            ++sNow;
            clock->OnTick(0);
            Pump();
        }
        ASSERT_GE(clock->GetSimDateNumber(), until)
            << "the clock stood still " << clock->IsPaused() << clock->IsHiddenPaused()
            << clock->IsEmergencyPaused() << " speed " << clock->GetSimSpeed();
    }

    // The road, the plant, the waterworks and the zones, as a player lays
    // them out on the first day.
    void FoundTown()
    {
        Pump();
        LayRoad();
        BuildPlant();
        BuildWaterworks();
        ZoneLand();
        Pump();
    }
    // Runs a city's life in a process of its own that starts from this
    // process as it stands: generators that live as long as the program
    // carry on from where earlier cities left them, so only a copy of the
    // same process starts a second run alike.
    static void InChildProcess(const std::function<void()>& life)
    {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
        {
            life();
            std::fflush(nullptr);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed";
    }
    // Every record alike, each that differs named with where it first does.
    static void ExpectSameRecords(const tRecords& ours, const tRecords& theirs)
    {
        EXPECT_EQ(ours.size(), theirs.size());
        for (const auto& [key, bytes] : ours)
        {
            const auto other = theirs.find(key);
            ASSERT_NE(other, theirs.end()) << std::hex << key.type << " " << key.instance;
            // Past the size and check sum that lead every record.
            constexpr size_t kHeader = 8;
            const size_t header = std::min({kHeader, bytes.size(), other->second.size()});
            const auto [mine, others] = std::mismatch(bytes.begin() + header, bytes.end(),
                                                      other->second.begin() + header, other->second.end());
            EXPECT_TRUE(mine == bytes.end() && others == other->second.end())
                << std::hex << "class " << key.type << " instance " << key.instance << std::dec << " sizes "
                << bytes.size() << " " << other->second.size() << " first apart at byte "
                << (mine - bytes.begin());
        }
    }

    void LayRoad()
    {
        for (int x = kRoadFirst; x <= kRoadLast; ++x)
            LayRoadPiece(x, kRoadRow);
    }
    void LayRoadPiece(int x, int z)
    {
        cJXAutoRefCount<cThroughRoadPiece> piece(new cThroughRoadPiece);
        piece->Init(CellCorners(x, z).v);
        piece->SetNetworkFlag(1u << cIVQMNetworkManager::kRoad);
        piece->SetUsable(true);
        ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(piece, 0));
    }
    void Zone(const VQMRect<int>& cells, cIVQMZoneManager::ZoneType zone)
    {
        VQMCellRegion<int> region(cells);
        region.SetRectInclusion(cells, true);
        EXPECT_TRUE(City()->GetZoneManager()->PlaceZone(region, zone, true, true, false, true, false, nullptr,
                                                        nullptr, nullptr));
    }
    // Homes and shops south of the road, homes north of it and farmland at
    // its east end.
    void ZoneLand()
    {
        // The test's data have no street pieces: lots face the road.
        City()->GetZoneDeveloper()->SetOptions(false, false, false);
        Zone({kRoadFirst + 2, kRoadRow + 1, 24, kRoadRow + 4}, cIVQMZoneManager::kLowDensityResidential);
        Zone({26, kRoadRow + 1, 44, kRoadRow + 4}, cIVQMZoneManager::kLowDensityCommercial);
        Zone({kRoadFirst + 2, kRoadRow - 4, 44, kRoadRow - 1}, cIVQMZoneManager::kLowDensityResidential);
        Zone({46, kRoadRow + 1, kRoadLast, kRoadRow + 4}, cIVQMZoneManager::kResourceIndustrial);
    }
    // A building of the type over the cells, on an occupied lot of its own,
    // with the properties fill gives it.
    void BuildUtility(const VQMRect<int>& cells, uint32 type,
                      const std::function<void(cIKZPropertyHolder*)>& fill)
    {
        cIVQMLot* lot = nullptr;
        ASSERT_TRUE(City()->GetLotManager()->CreateLot(cells.x1, cells.z1, cells.x2 - cells.x1 + 1,
                                                       cells.z2 - cells.z1 + 1, 2, lot));
        lot->Release();
        lot->SetBuildingType(type);
        cJXAutoRefCount<cVQMBuildingOccupant> building(new cVQMBuildingOccupant);
        const float min[3] = {cells.x1 * 16.0f + 1.0f, 0.0f, cells.z1 * 16.0f + 1.0f};
        const float max[3] = {cells.x2 * 16.0f + 15.0f, 10.0f, cells.z2 * 16.0f + 15.0f};
        building->SetBoundingBox(min, max);
        building->SetBuildingType(type);
        fill(building->AsPropertyHolder());
        ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(building, 0));
        lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
    }
    // A coal plant beside the road's west end.
    void BuildPlant()
    {
        BuildUtility(kPlantCells, kPlantType,
                     [](cIKZPropertyHolder* plant)
                     {
                         cKZPropertyHelp::SetPropertyValue(plant, cVQMPowerSimulator::kPropCapacity,
                                                           uint32(5000));
                         MakeCoalPlant(plant);
                     });
    }
    // A pumping station beside a pond south of the town, and pipes from it
    // east under the row.
    void BuildWaterworks()
    {
        cITRNTerrain* terrain = City()->GetTerrain();
        VQMRect<int> pond = kPondVertices;
        terrain->SetAltitude(pond, terrain->GetSeaLevel() - 2.0f, false, 0);
        BuildUtility(kStationCells, kStationType,
                     [](cIKZPropertyHolder* station)
                     {
                         cKZPropertyHelp::SetPropertyValue(station, Water::kPropCapacity, uint32(1000));
                         cKZPropertyHelp::SetPropertyValue(station, Water::kPropSourceType, uint8(0));
                     });
        LayPipeRow(City()->GetOccupantManager(), kStationCells.x1, kPipeEnd, kStationCells.z1);
    }

    // A police or fire station with its budget item in the service's
    // department, covering as far as radius.
    template <class tService>
    void BuildStation(const VQMRect<int>& cells, uint32 type, uint32 department, float radius)
    {
        BuildUtility(
            cells, type,
            [&](cIKZPropertyHolder* station)
            {
                cKZPropertyHelp::SetPropertyValue(station, tService::kPropStrength, int32(100));
                cKZPropertyHelp::SetPropertyValue(station, tService::kPropEdgeStrength, int32(50));
                cKZPropertyHelp::SetPropertyValue(station, tService::kPropRadius, radius);
                using Budget = cVQMBudgetSimulator;
                cKZPropertyHelp::SetPropertyValue(station, Budget::kPropItemDepartment,
                                                  std::vector<uint32>{department});
                cKZPropertyHelp::SetPropertyValue(station, Budget::kPropItemLine, std::vector<uint32>{1});
                cKZPropertyHelp::SetPropertyValue(station, Budget::kPropItemPurpose,
                                                  std::vector<uint32>{tService::kPurpose});
                cKZPropertyHelp::SetPropertyValue(station, Budget::kPropItemCost, std::vector<int64>{100});
            });
    }

    // Each lot of the city once, in cell order.
    std::vector<cIVQMLot*> Lots()
    {
        std::vector<cIVQMLot*> lots;
        for (int z = 0; z < mCitySide; ++z)
            for (int x = 0; x < mCitySide; ++x)
                if (cIVQMLot* lot = City()->GetLotManager()->GetLot(x, z, false);
                    lot && std::find(lots.begin(), lots.end(), lot) == lots.end())
                    lots.push_back(lot);
        return lots;
    }
    int LotsOfState(cIVQMLot::HabitationState state)
    {
        const std::vector<cIVQMLot*> lots = Lots();
        return int(std::count_if(lots.begin(), lots.end(),
                                 [state](cIVQMLot* lot) { return lot->GetState() == state; }));
    }
    std::vector<cIVQMLot*> OccupiedLotsOf(uint32 buildingType)
    {
        std::vector<cIVQMLot*> grown;
        for (cIVQMLot* lot : Lots())
            if (lot->GetState() == cIVQMLot::kOccupied && lot->GetBuilding() &&
                lot->GetBuilding()->GetBuildingType() == buildingType)
                grown.push_back(lot);
        return grown;
    }
    // The homes' commuter trips that found a way to work.
    int RoutedCommutes()
    {
        int routed = 0;
        for (cIVQMLot* lot : Lots())
            if (cIVQMTrafficSource* source = lot->AsTrafficSource();
                source && lot->GetBuilding() &&
                lot->GetBuilding()->GetBuildingType() == kGrowingBuildings[0].type)
                for (const cVQMTripData& trip : source->GetTripDataList())
                    routed += trip.mTripState == cVQMTripData::kStateRouted &&
                              trip.mDestinationKind < cVQMTripData::kFreightDestination;
        return routed;
    }
    // Each building has grown on an occupied lot of its own with its lamp.
    void ExpectGrownWithLamps()
    {
        for (const tGrowingBuilding& building : kGrowingBuildings)
        {
            const std::vector<cIVQMLot*> grown = OccupiedLotsOf(building.type);
            EXPECT_FALSE(grown.empty()) << std::hex << building.type;
            for (cIVQMLot* lot : grown)
                EXPECT_EQ(LampsOn(lot), 1) << std::hex << building.type;
        }
    }
    // The lots of the growth zones (the plant's and the pumping station's
    // lots show their own tiles), and those whose ground the lot developer
    // has painted.
    std::pair<int, int> ZonedLotsAndThoseWithGround()
    {
        int zoned = 0;
        int painted = 0;
        for (cIVQMLot* lot : Lots())
        {
            if (lot->GetZoneType() < kFirstGrowthZone || lot->GetZoneType() > kLastGrowthZone)
                continue;
            ++zoned;
            cIVQMLotBaseTextureOccupant* ground = nullptr;
            if (City()->GetLotDeveloper()->GetLotBaseTextureOccupant(lot, ground, false) && ground)
            {
                ++painted;
                ground->Release();
            }
        }
        return {zoned, painted};
    }
    // What a player sees of each lot.
    struct tLotLook
    {
        int x = 0;
        int z = 0;
        int state = 0;
        int zone = 0;
        int condition = 0;
        uint32 configuration = 0;
        uint32 buildingType = 0;
        bool operator==(const tLotLook&) const = default;
    };
    std::vector<tLotLook> LotLooks()
    {
        std::vector<tLotLook> looks;
        for (cIVQMLot* lot : Lots())
        {
            tLotLook& look = looks.emplace_back();
            lot->GetLocation(look.x, look.z);
            look.state = lot->GetState();
            look.zone = lot->GetZoneType();
            look.condition = lot->GetCondition();
            look.configuration = lot->GetLotConfiguration() ? lot->GetLotConfiguration()->GetID() : 0;
            look.buildingType = lot->GetBuilding() ? lot->GetBuilding()->GetBuildingType() : 0;
        }
        return looks;
    }
    // A building is never more than whole, nor less than begun.
    void ExpectCompletionsWithinWhole()
    {
        for (cIVQMLot* lot : Lots())
            if (cIVQMBuildingOccupant* building = lot->GetBuilding())
            {
                const float completion = building->GetCompletionPercent().GetFraction();
                EXPECT_GE(completion, 0.0f) << "state " << lot->GetState();
                EXPECT_LE(completion, 1.0f) << "state " << lot->GetState();
            }
    }
    int LampsOn(cIVQMLot* lot) { return int(LotPropsOfType(lot, kLampPropType).size()); }
    // The lot's props of the type.
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> LotPropsOfType(cIVQMLot* lot, uint32 type)
    {
        ilist<cIVQMOccupant*> props;
        City()->GetPropManager()->GetLotProps(props, lot);
        std::vector<cJXAutoRefCount<cIVQMPropOccupant>> found;
        for (cIVQMOccupant* prop : props)
        {
            cJXAutoRefCount<cIVQMPropOccupant> face;
            if (prop->QueryInterface(cIVQMPropOccupant::kIID, face.AsPPVoidParam()) &&
                face->GetPropType() == type)
                found.push_back(face);
        }
        City()->GetOccupantManager()->ReleaseOccupantList(props);
        return found;
    }

    // Cells along each side of the city.
    int mCitySide = kCells;
    // The milliseconds of a day at every speed, read when the city is made.
    // The stopwatches move on by one at each turn of the clock; a test that
    // lengthens the day brings a tick source that moves them on by a day.
    uint32 mDayMilliseconds = 1;
    // The prop types of each optional slot on every growing lot; none unless
    // a test asks before SetUp.
    std::vector<std::vector<uint32>> mOptionalPropSlots;
    cWholeGameDirector mDirector;
    std::optional<cJoinedDirector> mWhole;
    cJXAutoRefCount<cHBMessageServer2> mMessages{new cHBMessageServer2};
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    cLotStateWatcher mWatcher;
    cTerrainStartUp mTerrainStartUp;
};
} // namespace nZonedCity
