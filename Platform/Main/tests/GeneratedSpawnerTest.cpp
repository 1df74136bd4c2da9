// The generated data folder's controller prop placed in a city that runs
// the game's automata script system on the folder's script, with the game's
// controller manager, vehicle manager, prop and occupant managers and
// 24-hour clock: the prop's generator spawns automata of the scripted group
// once the city's clock has passed the generator's interval.
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "KZLua/cKZLuaCOMDirector.h"
#include "Platform/Main/tests/GameTestFolders.h"
#include "Platform/Main/tests/GeneratedDataPackages.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cVQM24HourClock.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The tick's length as an integer and as a float, because DoAnimationTick takes both. Change the
// two together.
constexpr uint32 kSpawnerTick = 33;
constexpr float kSpawnerTickMilliseconds = 33.0f;

// The game's own classes, the controller prop among them.
class cSpawnerGameClasses : public cVQMClassTableCOMDirector
{
public:
    // Passes the game's class table to the base. The classes become available to the framework
    // once SetUp joins this director through mGameClasses.
    cSpawnerGameClasses() : cVQMClassTableCOMDirector(VQMMainClassTable()) {}
    uint32 GetDirectorID() const override { return 0x7E5AD9C4; }
};

// The controller world's city, whose components are those the test makes:
// none but the clock, the script system, the controller manager and the
// vehicle manager.
class cSpawnerCity : public cControllerCity
{
public:
    // The base's constructor has already run, so these assignments replace whatever it left in the
    // inherited pointers. StartCity later fills in the clock and the controller manager, while the
    // network manager stays null for the whole test.
    cSpawnerCity()
    {
        mpClock = nullptr;
        mpNetworkManager = nullptr;
        mpAutomataControllerManager = nullptr;
    }
    // This and the other null getters fix which parts of a city exist here: code that asks for
    // traffic, pedestrians, lots or residents gets null.
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
    // Null until StartCity sets the pointer, and null again once TearDown has shut the manager
    // down.
    cIVQMAutomataManager* GetVehicleManager() const override { return mpVehicleManager; }
    cIVQMAutomataManager* GetPedestrianManager() const override { return nullptr; }
    cIVQMAutomataManager* GetAircraftManager() const override { return nullptr; }
    cIVQMAutomataManager* GetWatercraftManager() const override { return nullptr; }
    cIVQMTrafficSimulator* GetTrafficSimulator() const override { return nullptr; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return nullptr; }
    cIVQMLotManager* GetLotManager() const override { return nullptr; }
    cIVQMResidentialSimulator* GetResidentialSimulator() const override { return nullptr; }

    // A plain pointer that holds no reference; the fixture's mVehicles keeps the manager alive.
    cIVQMAutomataManager* mpVehicleManager = nullptr;
};

class GeneratedSpawner : public ::testing::Test
{
protected:
    // Runs once, before the first fixture and its mFramework member are constructed, which meets
    // WriteFolder's demand that no framework be installed yet. The result is kept in statics so
    // that each SetUp can report a failure.
    static void SetUpTestSuite() { sbWritten = GeneratedDataPackages::WriteFolder(kParent, sFailure); }

    void SetUp() override
    {
        ASSERT_TRUE(sbWritten) << sFailure;
        WL::spCity = &mCity;
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        mGameClasses.emplace(&mGameClassDirector);
        mAutomataClasses.emplace(VQMAutomataGetCOMDirector());
        mLuaClasses.emplace(GetKZLuaCOMDirector());
        // An ASSERT inside OpenData returns from OpenData alone. The wrapper ends SetUp as well,
        // so the city isn't started on packages that did not open.
        ASSERT_NO_FATAL_FAILURE(OpenData());
        StartCity();
    }

    // Takes the city down in the reverse of StartCity's order: props, occupants, vehicles,
    // controllers, scripts, clock. Each global accessor or city pointer is cleared right after its
    // object's Shutdown, so the objects shut down later find null there and not a component that
    // has already stopped.
    void TearDown() override
    {
        mProps->Shutdown();
        WL::spPropManager = nullptr;
        cVQMPropManager::StaticShutdown(nullptr);
        mOccupants->Shutdown();
        WL::spOccupantManager = nullptr;
        mVehicles->Shutdown();
        WL::spVehicleManager = nullptr;
        mCity.mpVehicleManager = nullptr;
        mControllers->Shutdown();
        mCity.mpAutomataControllerManager = nullptr;
        mScripts->Shutdown();
        mCity.mpAutomataScriptSystem = nullptr;
        mClock->Shutdown();
        mCity.mpClock = nullptr;
        // Cleared before the packages close, so that nothing reaches the manager through the
        // accessor while its segments are being unregistered.
        WL::spRM = nullptr;
        GeneratedDataPackages::Close(*mResources, mPackages);
        // The directors leave in the reverse of the order they joined in, while the framework is
        // still running.
        mLuaClasses.reset();
        mAutomataClasses.reset();
        mGameClasses.reset();
        // The class registry must not outlive this framework.
        mFramework->GetCOMObject()->RealShutdown();
    }

    // The folder's automata, their script and its props.
    void OpenData()
    {
        ASSERT_TRUE(mFramework.Start(mResources));
        // A factory is registered per resource type: this one for the exemplars that describe the
        // props and automata, the next for the scripts, which are loaded as plain binary
        // resources.
        mResources->RegisterObjectFactory(GameDataFolder::cPackageWriter::kExemplarFactoryClass,
                                          cIKZResExemplar::kType,
                                          cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory));
        mResources->RegisterObjectFactory(
            cHBPersistBinaryResourceFactory::kCLSID, KZLuaHelp::kScriptResourceType,
            cJXAutoRefCount<cHBPersistBinaryResourceFactory>(new cHBPersistBinaryResourceFactory));
        // Open stops at the first package that fails and returns its path. Packages opened before
        // it are already in mPackages, so TearDown still unregisters and closes them.
        const std::string unopened = GeneratedDataPackages::Open(
            *mResources, kParent, {GameDataFolder::kAutomataPackage, GameDataFolder::kPropPackage},
            mPackages);
        ASSERT_TRUE(unopened.empty()) << unopened;
        WL::spRM = mResources;
    }

    // In the order the city makes them: the clock, the script system, the
    // controller manager, then the automata managers and the occupants.
    void StartCity()
    {
        mClock->Init();
        // A fixed start of 8:00, from which the test measures the generator's interval.
        mClock->SetHour(8);
        mClock->SetMinute(0);
        mCity.mpClock = mClock;
        mScripts->Init();
        mCity.mpAutomataScriptSystem = mScripts;
        // Set before the manager's own Init, so the city already answers with it while Init runs.
        mCity.mpAutomataControllerManager = mControllers;
        mControllers->Init();
        mVehicles->Init();
        mVehicles->Activate(true);
        WL::spVehicleManager = mVehicles;
        mCity.mpVehicleManager = mVehicles;
        mOccupants->SetCitySize(mCity.SizeX(), mCity.SizeZ());
        mOccupants->Init();
        WL::spOccupantManager = mOccupants;
        mProps->Init();
        WL::spPropManager = mProps;
    }

    // Ticks the controller manager alone. The clock gets no tick here; the test moves it with
    // SetMinute.
    void Tick() { mControllers->DoAnimationTick(kSpawnerTick, kSpawnerTickMilliseconds); }

    // One entry for each automaton the vehicle manager holds. One without a group is entered as 0
    // and not left out, so the size is also the number of automata.
    std::vector<uint32> SpawnedGroups() const
    {
        std::vector<uint32> groups;
        for (cIVQMAutomaton* automaton : mVehicles->GetAutomata())
            groups.push_back(automaton->GetAutomataGroup() ? automaton->GetAutomataGroup()->GetGroupID() : 0);
        return groups;
    }

    // WriteFolder deletes this folder with everything in it before writing, so no other test may
    // share the name.
    static inline const fs::path kParent = fs::path(std::string(kGameRunFolder) + "-generated-spawner");
    static inline bool sbWritten = false;
    static inline std::string sFailure;

    // Members are destroyed in reverse order, so the framework, declared first, outlives the
    // managers and directors below it.
    TestFramework mFramework;
    cSpawnerGameClasses mGameClassDirector;
    // Optional, because joining has to wait for RealInit and leaving has to come before
    // RealShutdown, neither of which matches the fixture's own lifetime.
    std::optional<cJoinedDirector> mGameClasses;
    std::optional<cJoinedDirector> mAutomataClasses;
    std::optional<cJoinedDirector> mLuaClasses;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    GeneratedDataPackages::tOpened mPackages;
    cControllerWorld mWorld;
    cSpawnerCity mCity;
    cJXAutoRefCount<cVQM24HourClock> mClock{new cVQM24HourClock};
    cJXAutoRefCount<cVQMAutomataScriptSystem> mScripts{new cVQMAutomataScriptSystem};
    cJXAutoRefCount<cVQMAutomataControllerManager> mControllers{new cVQMAutomataControllerManager};
    cJXAutoRefCount<cVQMVehicleManager> mVehicles{new cVQMVehicleManager};
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cJXAutoRefCount<cVQMPropManager> mProps{new cVQMPropManager};
};

TEST_F(GeneratedSpawner, ThePlacedControllerPropSpawnsTheScriptedGroupAfterItsInterval)
{
    // The controllers' time has caught up with the clock before the prop
    // comes.
    Tick();
    const float position[3] = {2048.0f, 0.0f, 2048.0f};
    cIVQMOccupant* placed = mProps->AddLotProp(GameDataFolder::kControllerPropType, position, 0);
    ASSERT_NE(placed, nullptr);
    // The cast succeeds only if the prop was built as the controller class, which needs the game's
    // class table joined in SetUp.
    auto* controllerProp = dynamic_cast<cVQMPropOccupantAutomataController*>(placed);
    ASSERT_NE(controllerProp, nullptr) << "made as the exemplar's class";
    cIVQMAutomataController* controller = controllerProp->GetController();
    ASSERT_NE(controller, nullptr) << "made from the folder's generator template";
    EXPECT_STREQ(controller->GetTemplateName().Data(), GameDataFolder::kScriptedGenerator);
    // Shown, as the city's model maker shows an inserted occupant.
    placed->SetFlag(cIVQMOccupant::kFlagShown);
    EXPECT_TRUE(controller->IsActive());

    // A new generator's first event comes on its first tick; the next waits
    // for its interval on the city's clock.
    Tick();
    const std::vector<uint32> first = SpawnedGroups();
    // Without this check an empty result would pass the next comparison, as it would equal a list
    // of zero groups.
    ASSERT_FALSE(first.empty());
    // Compares with a list of the same length filled with the scripted group: two automata must
    // give exactly that group twice.
    EXPECT_EQ(first, std::vector<uint32>(first.size(), GameDataFolder::kAutomatonGroup));
    Tick();
    EXPECT_EQ(SpawnedGroups().size(), first.size()) << "within the interval";
    // Moves the clock from 8:00 to 8:02. The generator's interval has to fit within these two
    // minutes for the next tick to spawn.
    mClock->SetMinute(2);
    Tick();
    const std::vector<uint32> later = SpawnedGroups();
    // Only growth is required, since the number of automata an event spawns is not fixed here.
    EXPECT_GT(later.size(), first.size()) << "after the interval";
    EXPECT_EQ(later, std::vector<uint32>(later.size(), GameDataFolder::kAutomatonGroup));
}
} // namespace
