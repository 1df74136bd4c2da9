/*
 * Checks what the simulator keeps about a city and how that survives saving. Messages about lots,
 * occupants and cheats go in through Send and change the building map, the highest stages, the
 * special buildings and the flags, which the tests read back. The record tests write a simulator
 * to a package in a temporary folder, load it into a new one and compare. Growth marks are shared
 * by all simulators and emptied by Shutdown, so they are copied before the saved simulator is
 * dropped. A record that cannot be read whole must change nothing.
 */
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/tests/Saving/HandWrittenRecord.h"
#include "VQMSim/tests/Growth/GrowthWorld.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
const cHBPersistResourceKey kGrowthRecordKey{cVQMBuildingDevelopmentSimulator::kCLSID, 0, 1};
} // namespace

class BuildingDevelopmentLots : public GrowthWorld
{
protected:
    void SetUp() override
    {
        GrowthWorld::SetUp();
        cIVQMBuildingOccupant::BuildingProfile house;
        // Purpose 1 with wealth 2 makes developer type 0x1020, the type the stage tests below
        // expect. The profile is found through the building type, so it has to be entered before a
        // lot's state changes.
        house.mPurpose = 1;
        house.mWealth = 2;
        Sim::mBuildingProfileMap[cStandingBuilding::kBuildingType] = house;
        mLot.mpConfiguration = &mConfiguration;
        mLot.mpBuilding = &mBuilding;
        // Positions are in metres and a cell is 16 m wide: 40 / 16 = 2.5 and 72 / 16 = 4.5, the
        // coordinates the advisor event must carry.
        mBuilding.mPlace.mMin[0] = mBuilding.mPlace.mMax[0] = 40.0f;
        mBuilding.mPlace.mMin[2] = mBuilding.mPlace.mMax[2] = 72.0f;
        InitWithDevelopers({});
    }
    // The default wealth matches the building's own. A test passes another value to show that the
    // two are compared.
    void ChangeState(int32 from, int32 to, int32 wealth = 2)
    {
        Send(Sim::kMsgLotStateChanged, &mLot, from, to, wealth);
    }
    uint8 Cell(int x, int z) { return mSimulator->GetBuildingMap()->GetTractValue(x, z); }
    int MarkedCells(uint8 key)
    {
        int marked = 0;
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
                marked += Cell(x, z) == key;
        return marked;
    }

    cLotTestConfiguration mConfiguration{0x77};
    cStandingBuilding mBuilding;
    cGrowthLot mLot;
};

TEST_F(BuildingDevelopmentLots, ALotMarksTheBuildingMapWhileItsBuildingStands)
{
    ASSERT_NE(mSimulator->GetBuildingMap(), nullptr);
    EXPECT_EQ(mSimulator->GetBuildingMap()->GetInstanceID(), Sim::kBuildingMapInstance);
    ChangeState(cIVQMLot::kEmpty, cIVQMLot::kOccupied);
    // The lot covers two cells by three. Cell (3, 5) is its far corner and (4, 5) lies just
    // outside, which pins down that the rectangle's upper bounds are included.
    EXPECT_EQ(MarkedCells(Sim::BuildingMapKey(1, 2)), 2 * 3);
    EXPECT_EQ(Cell(3, 5), Sim::BuildingMapKey(1, 2));
    EXPECT_EQ(Cell(4, 5), 0);
    ChangeState(cIVQMLot::kOccupied, cIVQMLot::kConstructing, 1);
    EXPECT_EQ(MarkedCells(Sim::BuildingMapKey(1, 2)), 6) << "still standing";
    // Going back to the created state means that no building stands, so the lot's cells return to
    // 0, the value of an empty cell.
    ChangeState(cIVQMLot::kConstructing, cIVQMLot::kCreated);
    EXPECT_EQ(MarkedCells(0), kCells * kCells);

    // A lot reaching past the city marks only its cells inside.
    mLot.mRect = {-3, 14, 1, 40};
    ChangeState(cIVQMLot::kEmpty, cIVQMLot::kConstructing);
    // Of x -3 to 1 the cells 0 and 1 lie in the city, and of z 14 to 40 the cells 14 and 15, so
    // four are marked. Without the clipping the writes would leave the map.
    EXPECT_EQ(MarkedCells(Sim::BuildingMapKey(1, 2)), 2 * 2);
    mLot.mBuildingType = 0;
    ChangeState(cIVQMLot::kConstructing, cIVQMLot::kVacant);
    EXPECT_EQ(MarkedCells(Sim::BuildingMapKey(1, 2)), 4) << "a lot without a building type is left alone";
}

TEST_F(BuildingDevelopmentLots, OnlyANewHighestStageIsAnnounced)
{
    std::vector<cRecordingAdvisor::Event>& events = mAdvisors.mAdvisor.mEvents;
    mConfiguration.mGrowthStage = 5;
    ChangeState(cIVQMLot::kEmpty, cIVQMLot::kOccupied);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, Sim::kEventNewHighestStage);
    // The stage goes in the top byte and the developer type in the bits below it: stage 5 of type
    // 0x1020 is 0x05001020.
    EXPECT_EQ(events[0].data1, 5u << 24 | 0x1020);
    EXPECT_EQ(events[0].x, 2.5f);
    EXPECT_EQ(events[0].z, 4.5f);
    EXPECT_EQ(events[0].object, static_cast<cIHBUnknown*>(static_cast<cIVQMLot*>(&mLot)));
    ChangeState(cIVQMLot::kEmpty, cIVQMLot::kOccupied);
    // The building has wealth 2, so a change reported with wealth 3 says nothing about its type
    // and is not counted.
    ChangeState(cIVQMLot::kEmpty, cIVQMLot::kOccupied, 3);
    EXPECT_EQ(events.size(), 1u) << "the same stage again, and a wealth other than the building's";
    mConfiguration.mGrowthStage = 6;
    ChangeState(cIVQMLot::kEmpty, cIVQMLot::kOccupied);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(mSimulator->GetHighestStages().at(0x1020), 6);

    // Without advisors the stage is still recorded.
    WL::spAdvisorSystem = nullptr;
    mConfiguration.mGrowthStage = 7;
    ChangeState(cIVQMLot::kEmpty, cIVQMLot::kOccupied);
    EXPECT_EQ(mSimulator->GetHighestStages().at(0x1020), 7);
}

TEST_F(BuildingDevelopmentLots, SpecialBuildingsAreKeptInTheOrderTheyCame)
{
    cJXAutoRefCount<cFakeSpecialBuilding> first(new cFakeSpecialBuilding), second(new cFakeSpecialBuilding);
    cJXAutoRefCount<cFakeSpecialBuilding> ordinary(new cFakeSpecialBuilding),
        preview(new cFakeSpecialBuilding);
    // Replacing the groups takes this building out of the special ones, and the preview property
    // rules out the next even though its groups are right.
    ordinary->mGroups = {0x2000};
    cKZPropertyHelp::SetPropertyValue(&preview->mProperties, Sim::kPropPlacementPreview, uint32(1));
    for (cFakeSpecialBuilding* occupant :
         {first.operator->(), ordinary.operator->(), preview.operator->(), second.operator->()})
        Send(cIVQMOccupant::kMsgInserted, static_cast<cIVQMOccupant*>(occupant));
    const auto specials = [this]
    {
        std::vector<cIVQMOccupant*> occupants;
        for (const auto& occupant : mSimulator->GetSpecialBuildings())
            occupants.push_back(occupant);
        return occupants;
    };
    // Of the four inserted, the two that qualify stay in order of arrival, with the others leaving
    // no gap.
    EXPECT_EQ(specials(), (std::vector<cIVQMOccupant*>{first, second}));
    Send(cIVQMOccupant::kMsgRemoved, static_cast<cIVQMOccupant*>(first.operator->()));
    EXPECT_EQ(specials(), std::vector<cIVQMOccupant*>{second});
    // The one reference left is the test's own. A higher count would mean that the simulator still
    // holds a building that was removed.
    EXPECT_EQ(first->RefCount(), 1u) << "the list's reference went with it";
}

TEST_F(BuildingDevelopmentLots, CheatsSetIgnoreFlagsAndToggleTheCoffeeBar)
{
    // Repeats tell the two kinds of cheat apart. Plumbing is sent twice and stays on, so it is set
    // and not toggled; the coffee bar is sent three times and goes on, off and on. The unknown
    // last code must leave the flags as they are.
    for (const uint32 cheat :
         {Sim::kCheatIgnorePlumbing, Sim::kCheatIgnorePower, Sim::kCheatCoffeeBar, Sim::kCheatIgnorePlumbing,
          Sim::kCheatCoffeeBar, Sim::kCheatCoffeeBar, 0x12345u})
        Send(cIHBCheatCodeManager::kCheatCodeEnteredMessage, nullptr, cheat);
    EXPECT_TRUE(mSimulator->CheatIgnorePlumbing());
    EXPECT_TRUE(mSimulator->CheatIgnorePower());
    EXPECT_TRUE(mSimulator->CheatCoffeeBar());
    EXPECT_FALSE(mSimulator->CheatIgnoreCaps());
    EXPECT_FALSE(mSimulator->CheatDebugGrowth());
}

TEST_F(BuildingDevelopmentLots, InitJoinsTheClockAndTheCheatsAndShutdownLeavesBoth)
{
    // SetUp has already run Init, without this cheat manager. The simulator is shut down first so
    // that the second Init can register its codes with the new manager.
    mSimulator->Shutdown();
    cJXAutoRefCount<cHBCheatCodeManager> cheats(new cHBCheatCodeManager);
    WL::spCCM = cheats;
    mSimulator->Init();
    std::vector<int> intervals;
    for (const auto& [target, interval] : mClock.mAgents)
    {
        EXPECT_EQ(target, static_cast<cIHBMessageTarget2*>(mSimulator));
        intervals.push_back(interval);
    }
    // The simulator joins the clock four times, once per interval, and the same target must stand
    // behind each entry.
    EXPECT_EQ(intervals, (std::vector<int>{0, 4, 6, 10}));
    uint32 id = 0;
    EXPECT_EQ(cheats->DoesCheatCodeMatch(cJXString("Barstuck"), id), cIHBCheatCodeManager::kExactMatch);
    cheats->SendCheatNotifications(cJXString("Barstuck"), id);
    EXPECT_TRUE(mSimulator->CheatCoffeeBar());

    mSimulator->Shutdown();
    EXPECT_TRUE(mClock.mAgents.empty());
    // The coffee bar toggles, so a notification that still arrived would turn it off. That it
    // stays on shows that Shutdown left the manager.
    cheats->SendCheatNotifications(cJXString("Barstuck"), id);
    EXPECT_TRUE(mSimulator->CheatCoffeeBar()) << "no longer told";
    // The manager belongs to this test and goes away with it, so the global pointer must not
    // outlive it.
    WL::spCCM = nullptr;
}

class BuildingDevelopmentRecord : public GrowthWorld
{
protected:
    void SetUp() override
    {
        GrowthWorld::SetUp();
        // The process number and the test name keep the folders apart when several tests run at
        // the same time.
        mFolder = std::filesystem::temp_directory_path() /
                  ("qm-growth-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        GrowthWorld::TearDown();
        std::filesystem::remove_all(mFolder);
    }
    std::string Package() const { return (mFolder / "city.vqm").string(); }
    void Save(const Sim& simulator) { SaveRecordPackage(simulator, kGrowthRecordKey, Package()); }
    bool Load(Sim& simulator) { return LoadRecordPackage(simulator, kGrowthRecordKey, Package()); }

    std::filesystem::path mFolder;
};

TEST_F(BuildingDevelopmentRecord, ASavedSimulatorComesBackWhole)
{
    const auto developers = InitWithDevelopers({0x1010, 0x4400});
    developers[0]->SetDemand(50.0f);
    developers[0]->mGrowthList = {{3, 4, 2}};
    mSimulator->DoDailySimulation();
    // A negative coordinate shows that marks are saved with their sign.
    Sim::MarkTract(0x4400, -2, 9);
    mSimulator->GetBuildingMap()->SetTractValue(5, 6, 9);
    mSimulator->ClaimConstructionResources(30);
    cJXAutoRefCount<cFakeSpecialBuilding> specials[2] = {new cFakeSpecialBuilding, new cFakeSpecialBuilding};
    for (int i = 0; i < 2; ++i)
    {
        // Different values make it possible to check the order after loading: the last building
        // must come back with 11.
        specials[i]->mValue = 10 + i;
        Send(cIVQMOccupant::kMsgInserted, static_cast<cIVQMOccupant*>(specials[i].operator->()));
    }
    for (const uint32 cheat : {Sim::kCheatIgnorePower, Sim::kCheatCoffeeBar})
        Send(cIHBCheatCodeManager::kCheatCodeEnteredMessage, nullptr, cheat);
    cIVQMBuildingOccupant::BuildingProfile& house =
        Sim::mBuildingProfileMap[cStandingBuilding::kBuildingType];
    // Purpose 1 and wealth 1 make type 0x1010, and the lot message below passes wealth 1 to match.
    // Its stage of 4 then becomes the highest for that type.
    house.mPurpose = house.mWealth = 1;
    cLotTestConfiguration configuration(0x77);
    configuration.mGrowthStage = 4;
    cStandingBuilding building;
    cGrowthLot lot;
    lot.mpConfiguration = &configuration;
    lot.mpBuilding = &building;
    Send(Sim::kMsgLotStateChanged, &lot, cIVQMLot::kEmpty, cIVQMLot::kOccupied, 1);
    Save(*mSimulator);
    // The marks are copied by value, because dropping the simulator empties the shared set they
    // come from.
    const Sim::tGrowthMarks marks = Sim::GetGrowthMarks();
    Drop(mSimulator);
    EXPECT_TRUE(Sim::GetGrowthMarks().empty()) << "Shutdown empties the marks";

    Sim* loaded = New();
    ASSERT_TRUE(Load(*loaded));
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_EQ(Sim::GetGrowthMarks(), marks);
    ASSERT_EQ(loaded->GetDevelopers().size(), 2u);
    EXPECT_EQ(static_cast<cFakeGrowthDeveloper*>(loaded->GetDeveloper(0x4400u))->mType, 0x4400u);
    ASSERT_EQ(loaded->GetSpecialBuildings().size(), 2u);
    EXPECT_EQ(
        static_cast<cFakeSpecialBuilding*>(static_cast<cIVQMOccupant*>(loaded->GetSpecialBuildings().back()))
            ->mValue,
        11u);
    // Type 0x4400 has a developer but no building yet, so it is kept with stage 0 and not left
    // out.
    const std::map<uint32, uint8> stages{{0x1010, 4}, {0x4400, 0}};
    EXPECT_EQ(loaded->GetHighestStages(), stages);
    EXPECT_EQ(loaded->GetBuildingMap()->GetTractValue(5, 6), 9);
    EXPECT_EQ(loaded->GetConstructionResourcePool()->QueryDemandValue(), 30.0f);
    EXPECT_TRUE(loaded->CheatIgnorePower());
    EXPECT_FALSE(loaded->CheatIgnorePlumbing());
    EXPECT_FALSE(loaded->CheatCoffeeBar()) << "not saved";

    // Init on the loaded city keeps the stages and the developers it read.
    mSimulator = loaded;
    const auto again = InitWithDevelopers({0x1010, 0x4400});
    // Init must take over the developers that came from the record. Creating or initialising them
    // again would lose their state, and resetting the pool would lose the 30 units claimed.
    EXPECT_EQ(again[1]->mInits, 1);
    EXPECT_EQ(mSimulator->GetHighestStages(), stages);
    EXPECT_EQ(mSimulator->GetConstructionResourcePool()->QueryDemandValue(), 30.0f);
}

TEST_F(BuildingDevelopmentRecord, TheRetryTableRoundTripsWithItsDeveloper)
{
    // A record written by hand: the table has no other way in.
    cJXAutoRefCount<cFakeGrowthDeveloper> developer(new cFakeGrowthDeveloper);
    developer->mType = 0x3110;
    const auto writeRecord = [&](cIHBOStream& stream)
    {
        // The order of these writes is the record's layout and has to match what Read expects:
        // version, two objects, the developers by type, three empty tables, the retry table and
        // three flags.
        stream.SetUint16(Sim::kRecordVersionBeforeMonthPass);
        VQMWriteHBSerializable(stream, nullptr);
        VQMWriteHBSerializable(stream, nullptr);
        stream.SetUint32(1);
        stream.SetUint32(0x3110);
        VQMWriteHBSerializable(stream, static_cast<cIVQMGrowthDeveloper*>(developer.operator->()));
        for (int emptyCount = 0; emptyCount < 3; ++emptyCount)
            stream.SetUint32(0);
        stream.SetUint32(1);
        // The same developer is written a second time. On reading, both places must lead to one
        // object, which the pointer comparison below checks; a copy would leave the table pointing
        // at a developer the simulator does not know.
        VQMWriteHBSerializable(stream, static_cast<cIVQMGrowthDeveloper*>(developer.operator->()));
        stream.SetSint32(-4);
        stream.SetSint32(12);
        stream.SetUint8(6);
        stream.SetUint32(730000);
        stream << true << false << true;
    };
    SaveRecordPackage(cHandWrittenRecord(writeRecord), kGrowthRecordKey, Package());
    // The first round reads the older layout and saves it again; the second reads what that save
    // produced. Between them the simulator is replaced, so nothing can survive in memory alone.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(Load(*mSimulator));
        ASSERT_EQ(mSimulator->GetRetryTable().size(), 1u);
        const auto& [profile, day] = *mSimulator->GetRetryTable().begin();
        EXPECT_EQ(profile.mpDeveloper, mSimulator->GetDeveloper(0x3110u));
        EXPECT_EQ(profile.mX, -4);
        EXPECT_EQ(profile.mZ, 12);
        EXPECT_EQ(profile.mStage, 6);
        EXPECT_EQ(day, 730000u);
        EXPECT_TRUE(mSimulator->CheatIgnoreCaps());
        if (round == 0)
        {
            // The older record cannot tell whether the month's map update had
            // finished: the opening pass starts it.
            auto* reread = static_cast<cFakeGrowthDeveloper*>(mSimulator->GetDeveloper(0x3110u));
            Send(cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalSimulationBegin);
            EXPECT_EQ(reread->mMapUpdates, 1);
        }
        Save(*mSimulator);
        Drop(mSimulator);
        mSimulator = New();
    }
}

// The pass at the start of the simulation starts the month's map update over
// unless the city was saved with it finished.
TEST_F(BuildingDevelopmentRecord, TheOpeningPassRedoesTheMapUpdateUnlessTheCityWasSavedWithItFinished)
{
    cFakeGrowthDeveloper* const saved = InitWithDevelopers({0x1010})[0];
    for (const bool finished : {true, false})
    {
        SCOPED_TRACE(finished ? "saved finished" : "saved mid-update");
        saved->mbMapFinished = finished;
        Save(*mSimulator);
        Sim* loaded = New();
        ASSERT_TRUE(Load(*loaded));
        // Send reaches the simulator held in mSimulator, so the loaded one takes that place for
        // the checks, while the original waits in the local variable.
        std::swap(loaded, mSimulator);
        auto* developer = static_cast<cFakeGrowthDeveloper*>(mSimulator->GetDeveloper(0x1010u));
        Send(cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalSimulationBegin);
        EXPECT_EQ(developer->mMapUpdates, finished ? 0 : 1);
        // With the map finished, the two days let a cycle that is under way come to its end. One
        // still waiting would skip the new month and its map update.
        developer->mbMapFinished = true;
        NewDay();
        NewDay();
        Send(cVQMSimulator::kMsgNewMonth);
        EXPECT_EQ(developer->mMapUpdates, finished ? 1 : 2) << "every new month starts one";
        // The original goes back into place, since the next turn saves it again, and the loaded
        // copy is the one dropped.
        std::swap(loaded, mSimulator);
        Drop(loaded);
    }
}

TEST_F(BuildingDevelopmentRecord, OtherVersionsAndBrokenRecordsLeaveTheSimulatorAsItWas)
{
    InitWithDevelopers({0x1010});
    Send(cIHBCheatCodeManager::kCheatCodeEnteredMessage, nullptr, Sim::kCheatIgnorePower);
    cJXMemOStream written;
    // The source was given neither the developer nor the cheat that mSimulator has, so a field
    // taken over from a broken record would show in the checks below.
    Sim* source = New();
    ASSERT_TRUE(source->Write(written));
    Drop(source);
    std::vector<uint8> bytes = written.GetBytes();

    std::vector<uint8> version3 = bytes;
    version3[0] = 3;
    // Every cut of a record, and a count larger than the record can hold.
    std::vector<uint8> tooMany = bytes;
    tooMany[2] = tooMany[3] = 0xFF;
    std::vector<std::vector<uint8>> broken = {version3, tooMany};
    // The cuts run from an empty record to one that lacks just its last byte; the whole record is
    // left out because it would load.
    for (size_t size = 0; size < bytes.size(); ++size)
        broken.emplace_back(bytes.begin(), bytes.begin() + size);
    // The same simulator meets all the records in turn, so damage done by one failed read would
    // also be seen by the later ones.
    for (const auto& record : broken)
    {
        cJXMemIStream stream(record.data(), record.size());
        EXPECT_FALSE(mSimulator->Read(stream)) << record.size();
        EXPECT_FALSE(mSimulator->IsLoaded());
        EXPECT_EQ(mSimulator->GetDevelopers().size(), 1u);
        EXPECT_TRUE(mSimulator->CheatIgnorePower());
    }
}
