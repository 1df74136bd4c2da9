#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/Dispatch/DispatchWorld.h"

#include <gtest/gtest.h>

namespace
{
const cHBPersistResourceKey kDispatchRecordKey{cVQMDispatchManager::kCLSID, 0x299B2D1B, 0};
} // namespace

// A city whose dispatch manager is the real one, made by class ID, with a
// police source of one three-unit station and a vehicle manager that makes
// every unit.
class DispatchedCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        cTestOccupant::RegisterClass();
        mDispatchClassesJoined.emplace(&mDispatchClasses);
        cRecordingCityComponent::sMissing = {cVQMDispatchManager::kCLSID};
        mPolice.AddStation(0.0f, 0.0f, 48.0f, 48.0f, 3, 1);
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Sirens"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        CityFileTest::TearDown();
        // The managers the posted messages hold go while their source lives.
        ClearMessages();
        WL::spVehicleManager = nullptr;
        mDispatchClassesJoined.reset();
    }

    // The open city's manager, with the city's vehicles replaced by ones
    // that make every unit. The stand-in occupant manager takes station
    // lists back without releasing them: without it the manager releases
    // them itself.
    cVQMDispatchManager* Manager()
    {
        WL::spVehicleManager = &mAutomata;
        WL::spOccupantManager = nullptr;
        return dynamic_cast<cVQMDispatchManager*>(City()->GetDispatchManager());
    }
    tRecords SaveAndReopen(const std::string& path)
    {
        EXPECT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
        tRecords saved = ReadRecords(path);
        EXPECT_TRUE(mApp->CloseCity());
        EXPECT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile));
        return saved;
    }

    cDispatchClassDirector mDispatchClasses;
    std::optional<cJoinedDirector> mDispatchClassesJoined;
    cFakeDispatchAutomata mAutomata;
    cFakeDispatchSource mPolice{kPolice};
};

TEST_F(DispatchedCityTest, ACitySavedWithTheToolOutReopensWithItsDispatchesAndSavesThemAlike)
{
    cVQMDispatchManager* manager = Manager();
    ASSERT_NE(manager, nullptr) << "made by class";
    ASSERT_TRUE(manager->RegisterDispatchSource(&mPolice));
    ASSERT_TRUE(manager->BeginDispatchTool(kPolice));
    ASSERT_EQ(manager->Dispatch(kPolice, 300.0f, 200.0f), 1u);
    manager->SetActivePylon(manager->GetAvailablePylons().front());

    const std::string path = CityPath("Sirens");
    const tRecords withTool = SaveAndReopen(path);
    ASSERT_TRUE(withTool.contains(kDispatchRecordKey));
    manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetToolDispatchType(), cIVQMDispatchManager::kNoDispatchTool);
    EXPECT_TRUE(manager->GetAvailablePylons().empty());
    EXPECT_EQ(manager->GetActivePylon(), nullptr);
    cIVQMDispatchManager::DispatchInfo info;
    ASSERT_TRUE(manager->GetDispatchInfo(1, info));
    EXPECT_EQ(info.type, kPolice);
    EXPECT_EQ(info.x, 300.0f);
    ASSERT_NE(info.station, nullptr) << "the station came back with the city";
    ASSERT_NE(info.pylon, nullptr);
    EXPECT_EQ(info.pylon->GetSourceOccupant(), info.station);

    const tRecords repaired = SaveAndReopen(path);
    const tRecords again = SaveAndReopen(path);
    EXPECT_NE(repaired.at(kDispatchRecordKey), withTool.at(kDispatchRecordKey)) << "no tool and no pylons";
    EXPECT_EQ(again, repaired);
}
