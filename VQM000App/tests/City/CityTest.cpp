/*
 * Runs a real cVQMCity whose components are recorders, and checks the city by the list of events
 * they leave behind. The recorders write texts such as "init cTRNTerrain" to cRecorder::sEvents,
 * and the application adds its message pumps to the same list, so the order of steps across
 * components can be read from positions in it. The expected orders come from the component table
 * that the city is built from. Message server, command server and cheat manager are reached
 * through the WL pointers, which the fixture sets before it makes the city. The tests call SetSize
 * before Init, since Init fixes the size.
 */
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/City/RecordingCityComponent.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
using cRecorder = cRecordingCityComponent;

// Records each drain of message server 2 among the components' events.
class cCityTestApp : public cSettingsApp
{
public:
    // Nothing is drained here; the call only leaves its three limits in the list, as in "pump
    // 100/500/5000", which shows where in the shutdown it came.
    void RunMessageServer2Pump(uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds) override
    {
        cRecorder::sEvents.push_back("pump " + std::to_string(minimumPasses) + "/" +
                                     std::to_string(maximumPasses) + "/" + std::to_string(milliseconds));
    }
};

// Keeps the message types subscribed, in order.
class cSubscriptionServer : public cFakeMessageServer2
{
public:
    // The target is not looked at, so the list holds the types in the order they were asked for,
    // whoever asked.
    bool AddNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mSubscribed.push_back(type);
        return true;
    }
    bool RemoveNotification(cIHBMessageTarget2*, uint32 type) override
    {
        // Removes every entry of the type, so an empty list after the shutdown means that each
        // type subscribed was also given back.
        std::erase(mSubscribed, type);
        return true;
    }

    std::vector<uint32> mSubscribed;
};

// How many of the process-wide component pointers there are, and how many
// of them are set.
std::pair<size_t, size_t> CityPointers()
{
    size_t all = 0, set = 0;
// Expanded once for each entry of WL_CITY_COMPONENTS, so the count follows that list by itself.
// Only the pointer's name is used; the comparison adds 1 or 0.
#define COUNT_CITY_POINTER(type, pointer, accessor)                                                          \
    ++all;                                                                                                   \
    set += WL::pointer != nullptr;
    WL_CITY_COMPONENTS(COUNT_CITY_POINTER)
#undef COUNT_CITY_POINTER
    return {all, set};
}
size_t SetCityPointers()
{
    return CityPointers().second;
}
// The city's note, as the log writes it.
const std::string kMissingNote = "The city goes without a component this game cannot make: ";

// Taken once at start-up. The total depends on the list alone, not on which pointers are set at
// that time.
const size_t kCityPointerCount = CityPointers().first;

// Each test gets a city that is made but not yet initialized, with the recorders' director in the
// registry. The recorders' lists and hooks are static and outlive a test, so SetUp has to empty
// them.
class CityTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        mApp = std::make_unique<cCityTestApp>();
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        // Joined before the city exists, so that the components its Init asks for are made as
        // recorders.
        mStandIns.emplace(cRecordingCityDirector::Get());
        cRecorder::sEvents.clear();
        cRecorder::sMissing.clear();
        cRecorder::sOnInit = nullptr;
        cRecorder::sOnShutdown = nullptr;
        WL::spMS2 = &mServer;
        WL::spCommandServer = mCommands;
        WL::spCCM = mCheats;
        // Made last, when the message server, command server and cheat manager can already be
        // reached.
        mCity = new cVQMCity;
    }
    void TearDown() override
    {
        // The hooks refer to local variables of the test's body, which are gone by now. Without
        // this the Shutdown below would call them and write to dead variables.
        cRecorder::sOnInit = nullptr;
        cRecorder::sOnShutdown = nullptr;
        // A city that the test has already shut down only answers true to this second call; a test
        // that let its city go skips it.
        if (mCity)
            mCity->Shutdown();
        // The city goes before the recorders' director and the WL pointers, because its shutdown
        // gives back subscriptions, commands and cheat codes through them.
        mCity = nullptr;
        mStandIns.reset();
        WL::spMS2 = nullptr;
        WL::spCommandServer = nullptr;
        WL::spCCM = nullptr;
        mFramework->GetCOMObject()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    // The events of one kind, as the class names they happened to.
    static std::vector<std::string> Events(const std::string& kind)
    {
        std::vector<std::string> names;
        for (const std::string& event : cRecorder::sEvents)
        {
            // The space keeps a kind from matching a longer one that begins the same way. Asked
            // for "init", the event "init cTRNTerrain" gives "cTRNTerrain".
            if (event.starts_with(kind + " "))
                names.push_back(event.substr(kind.size() + 1));
        }
        return names;
    }
    static size_t Position(const std::string& event)
    {
        const auto& events = cRecorder::sEvents;
        // Gives the first place where the event stands. An event that never happened gives the
        // size of the list, one past its last place.
        return size_t(std::find(events.begin(), events.end(), event) - events.begin());
    }
    // The table's class names in the order of one of its place columns; the
    // lot manager is the zone developer.
    static std::vector<std::string> NamesByPlace(uint8 VQMCityComponent::*place)
    {
        // Places count from 1, so place 1 goes to index 0. The column must use each place from 1
        // to kCityComponentCount once; savePlace does not qualify, because its 0 for an unsaved
        // component would fall before the list.
        std::vector<std::string> names(kCityComponentCount);
        for (const VQMCityComponent& component : VQMCityComponents())
            names[component.*place - 1] = component.classID ? component.className : "cVQMZoneDeveloper";
        return names;
    }

    cJXString Name() const
    {
        cJXString name;
        mCity->GetCityName(name);
        return name;
    }
    // Runs a command on the city as message server 2 delivers it.
    void Command(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out)
    {
        // Either set may be null. The input travels in the first pointer and the output in the
        // second, and the city gets the message directly, without the server.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(id);
        message->SetVoid1(in);
        message->SetVoid2(out);
        mCity->DoMessage(message);
    }
    void Cheat(const char* typed)
    {
        // Takes the code's ID from the call and is not looked at; the tests judge a cheat by what
        // it did to the city.
        uint32 id = 0;
        mCheats->DoDefaultCheatCodeProcessing(cJXString(typed), id);
    }

    // Optional, so that SetUp and TearDown choose when the director joins and leaves, rather than
    // the fixture's construction and destruction.
    std::optional<cJoinedDirector> mStandIns;
    cSubscriptionServer mServer;
    cJXAutoRefCount<cHBCommandServer> mCommands{new cHBCommandServer};
    cJXAutoRefCount<cHBCheatCodeManager> mCheats{new cHBCheatCodeManager};
    // Declared last, so it would also be destroyed before the servers above it.
    cJXAutoRefCount<cVQMCity> mCity;
};

TEST(CityComponentTable, PlacesAreEachUsedOnceAndFourComponentsAreNotSaved)
{
    for (auto place : {&VQMCityComponent::initPlace, &VQMCityComponent::shutdownPlace})
    {
        // One slot more than there are components, because places start at 1. A place beyond the
        // last makes at() throw, and slot 0 is left out of the count below, so a component without
        // a place leaves some other slot unused.
        std::vector<int> uses(kCityComponentCount + 1);
        for (const VQMCityComponent& component : VQMCityComponents())
            ++uses.at(component.*place);
        EXPECT_EQ(std::count(uses.begin() + 1, uses.end(), 1), long(kCityComponentCount));
    }
    // In these components the save column holds 0, which means no place; the expected names follow
    // the table's order.
    std::vector<std::string> unsaved;
    for (const VQMCityComponent& component : VQMCityComponents())
    {
        if (component.savePlace == 0)
            unsaved.push_back(component.className);
    }
    EXPECT_EQ(unsaved, (std::vector<std::string>{"cTRNSurfaceWater", "cVQMEffectsManager",
                                                 "cVQMMyZellAgentSimulator", "cVQMDisasterLayer"}));
}

TEST_F(CityTest, InitCreatesTheComponentsInTableOrderAndPublishesThemBeforeTheFirstInit)
{
    ASSERT_TRUE(mCity->SetSize(1024.0f, 2048.0f));
    size_t publishedAtFirstInit = 0;
    // The hook runs at every component's init and keeps the first count that is not 0, so later
    // inits cannot change it.
    cRecorder::sOnInit = [&]
    { publishedAtFirstInit = publishedAtFirstInit ? publishedAtFirstInit : SetCityPointers(); };
    ASSERT_TRUE(mCity->Init());

    std::vector<std::string> tableOrder;
    for (const VQMCityComponent& component : VQMCityComponents())
    {
        // The lot manager's row has no class ID: nothing is created for it.
        if (component.classID)
            tableOrder.push_back(component.className);
    }
    EXPECT_EQ(Events("create"), tableOrder);
    // The size follows the component's creation at once, before the next component is made.
    EXPECT_EQ(Position("size 1024x2048 cVQMOccupantManager"), Position("create cVQMOccupantManager") + 1);
    // For the lot manager there is only this event on the zone developer, straight after the park
    // manager's creation, and both accessors then lead to the same object.
    EXPECT_EQ(Position("lot-manager cVQMZoneDeveloper"), Position("create cVQMParkManager") + 1);
    // The two accessors answer different interfaces, whose addresses within one object can differ.
    // Casting both to the recorder makes the comparison one of objects.
    EXPECT_EQ(static_cast<cRecorder*>(mCity->GetLotManager()),
              static_cast<cRecorder*>(mCity->GetZoneDeveloper()));
    // All pointers are set before any component starts, so a component's Init may reach any other,
    // even one whose own turn comes later.
    EXPECT_EQ(publishedAtFirstInit, kCityPointerCount);
    EXPECT_EQ(WL::spSimulator, mCity->GetSimulator());
}

// The class of the component an accessor answers; empty for none. A
// component the stand-ins did not make says so rather than being read as one.
template <class T> std::string RecordedClass(T* face)
{
    if (!face)
        return std::string();
    // A cast across the object: the accessor's interface and the recorder are separate bases of
    // it, so only a dynamic cast can find one from the other.
    const auto* recorder = dynamic_cast<const cRecorder*>(face);
    return recorder ? recorder->Name() : "not a stand-in";
}

TEST_F(CityTest, EachAccessorAnswersItsOwnComponent)
{
    struct Accessor
    {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        std::string (*recorded)(const cVQMCity&);
        const char* className;
    };
#define CITY_ACCESSOR(accessor, className)                                                                   \
    Accessor                                                                                                 \
    {                                                                                                        \
        [](const cVQMCity& city) { return RecordedClass(city.accessor()); }, className                       \
    }
    const Accessor accessors[] = {
        CITY_ACCESSOR(GetDemolitionUtility, "cVQMDemolition"),
        CITY_ACCESSOR(GetHistoryWarehouse, "cVQMHistoryWarehouse"),
        CITY_ACCESSOR(GetLotManager, "cVQMZoneDeveloper"),
        CITY_ACCESSOR(GetOccupantManager, "cVQMOccupantManager"),
        CITY_ACCESSOR(GetPropManager, "cVQMPropManager"),
        CITY_ACCESSOR(GetZoneManager, "cVQMZoneManager"),
        CITY_ACCESSOR(GetLotConfigurationManager, "cVQMLotConfigurationManager"),
        CITY_ACCESSOR(GetNetworkManager, "cVQMNetworkManager"),
        CITY_ACCESSOR(GetDispatchManager, "cVQMDispatchManager"),
        CITY_ACCESSOR(GetTrafficNetwork, "cVQMTrafficNetworkMap"),
        CITY_ACCESSOR(GetPropDeveloper, "cVQMPropDeveloper"),
        CITY_ACCESSOR(GetNetworkLotManager, "cVQMNetworkLotManager"),
        CITY_ACCESSOR(GetVehicleManager, "cVQMVehicleManager"),
        CITY_ACCESSOR(GetPedestrianManager, "cVQMPedestrianManager"),
        CITY_ACCESSOR(GetAircraftManager, "cVQMAircraftManager"),
        CITY_ACCESSOR(GetWatercraftManager, "cVQMWatercraftManager"),
        CITY_ACCESSOR(GetAutomataControllerManager, "cVQMAutomataControllerManager"),
        CITY_ACCESSOR(GetAutomataScriptSystem, "cVQMAutomataScriptSystem"),
        CITY_ACCESSOR(GetCitySituationManager, "cVQMCitySituationManager"),
        CITY_ACCESSOR(GetSimulator, "cVQMSimulator"),
        CITY_ACCESSOR(GetAuraSimulator, "cVQMAuraSimulator"),
        CITY_ACCESSOR(GetBudgetSimulator, "cVQMBudgetSimulator"),
        CITY_ACCESSOR(GetBuildingDevelopmentSimulator, "cVQMBuildingDevelopmentSimulator"),
        CITY_ACCESSOR(GetCommercialSimulator, "cVQMCommercialSimulator"),
        CITY_ACCESSOR(GetCrimeSimulator, "cVQMCrimeSimulator"),
        CITY_ACCESSOR(GetDemandSimulator, "cVQMDemandSimulator"),
        CITY_ACCESSOR(GetFireProtectionSimulator, "cVQMFireProtectionSimulator"),
        CITY_ACCESSOR(GetFlammabilitySimulator, "cVQMFlammabilitySimulator"),
        CITY_ACCESSOR(GetFloraSimulator, "cVQMFloraSimulator"),
        CITY_ACCESSOR(GetIndustrialSimulator, "cVQMIndustrialSimulator"),
        CITY_ACCESSOR(GetLandValueSimulator, "cVQMLandValueSimulator"),
        CITY_ACCESSOR(GetNeighborsSimulator, "cVQMNeighborsSimulator"),
        CITY_ACCESSOR(GetOrdinanceSimulator, "cVQMOrdinanceSimulator"),
        CITY_ACCESSOR(GetPlumbingSimulator, "cVQMPlumbingSimulator"),
        CITY_ACCESSOR(GetPoliceSimulator, "cVQMPoliceSimulator"),
        CITY_ACCESSOR(GetPollutionSimulator, "cVQMPollutionSimulator"),
        CITY_ACCESSOR(GetPowerSimulator, "cVQMPowerSimulator"),
        CITY_ACCESSOR(GetResidentialSimulator, "cVQMResidentialSimulator"),
        CITY_ACCESSOR(GetTrafficSimulator, "cVQMTrafficSimulator"),
        CITY_ACCESSOR(GetWeatherSimulator, "cVQMWeatherSimulator"),
        CITY_ACCESSOR(GetMyZellAgentSimulator, "cVQMMyZellAgentSimulator"),
        CITY_ACCESSOR(GetDisasterLayer, "cVQMDisasterLayer"),
        CITY_ACCESSOR(GetCivicBuildingSimulator, "cVQMCivicBuildingSimulator"),
        CITY_ACCESSOR(GetParkManager, "cVQMParkManager"),
        CITY_ACCESSOR(GetZoneDeveloper, "cVQMZoneDeveloper"),
        CITY_ACCESSOR(GetSeaportDeveloper, "cVQMSeaportDeveloper"),
        CITY_ACCESSOR(GetAirportDeveloper, "cVQMAirportDeveloper"),
        CITY_ACCESSOR(GetLandfillDeveloper, "cVQMLandfillDeveloper"),
        CITY_ACCESSOR(GetLotDeveloper, "cVQMLotDeveloper"),
        CITY_ACCESSOR(GetTractDeveloper, "cVQMTractDeveloper"),
        CITY_ACCESSOR(GetAdvisorSystem, "cVQMAdvisorSystem"),
        CITY_ACCESSOR(GetTutorialSystem, "cVQMTutorialSystem"),
        CITY_ACCESSOR(GetSurfaceWater, "cTRNSurfaceWater"),
        CITY_ACCESSOR(GetTerrain, "cTRNTerrain"),
        CITY_ACCESSOR(GetEffectsManager, "cVQMEffectsManager"),
        CITY_ACCESSOR(Get24HourClock, "cVQM24HourClock"),
    };
#undef CITY_ACCESSOR
    // Before Init every accessor answers null, which RecordedClass turns into an empty text.
    for (const Accessor& accessor : accessors)
        EXPECT_EQ(accessor.recorded(*mCity), "") << accessor.className;
    ASSERT_TRUE(mCity->Init());
    for (const Accessor& accessor : accessors)
        EXPECT_EQ(accessor.recorded(*mCity), accessor.className);
}

TEST_F(CityTest, InitAndShutdownFollowTheirColumns)
{
    ASSERT_TRUE(mCity->Init());
    const std::vector<std::string> inits = Events("init");
    EXPECT_EQ(inits, NamesByPlace(&VQMCityComponent::initPlace));
    // Names written out here, because the comparison with the table alone would also pass if the
    // table's own order had been changed by mistake.
    EXPECT_EQ(std::vector<std::string>(inits.begin(), inits.begin() + 3),
              (std::vector<std::string>{"cVQMSimulator", "cVQMHistoryWarehouse", "cTRNTerrain"}));
    EXPECT_EQ(inits.back(), "cVQMCityDetailManager");
    // The birth date is the simulator's date, taken between the warehouse
    // and the terrain.
    EXPECT_EQ(Position("date cVQMSimulator"), Position("init cVQMHistoryWarehouse") + 1);
    // With the check above this fixes three neighbouring events: the warehouse's init, the reading
    // of the date and the terrain's init.
    EXPECT_EQ(Position("init cTRNTerrain"), Position("date cVQMSimulator") + 1);
    EXPECT_EQ(mCity->GetBirthDate(), cRecorder::sSimDate.DayNumber());

    // Emptied so that the positions below count from the start of the shutdown.
    cRecorder::sEvents.clear();
    size_t publishedAtFirstShutdown = kCityPointerCount;
    cRecorder::sOnShutdown = [&]
    { publishedAtFirstShutdown = std::min(publishedAtFirstShutdown, SetCityPointers()); };
    ASSERT_TRUE(mCity->Shutdown());
    const std::vector<std::string> shutdowns = Events("shutdown");
    EXPECT_EQ(shutdowns, NamesByPlace(&VQMCityComponent::shutdownPlace));
    EXPECT_EQ(shutdowns.front(), "cVQMTutorialSystem");
    EXPECT_EQ(shutdowns.back(), "cVQMSimulator");
    EXPECT_EQ(publishedAtFirstShutdown, 0u);
    // Messages are drained after the occupant manager went and before it is
    // released, and once more at the end.
    const size_t occupantsGone = Position("shutdown cVQMOccupantManager");
    // at() throws if the list ends too early, which fails the test instead of reading past the
    // end.
    EXPECT_EQ(cRecorder::sEvents.at(occupantsGone + 1), "pump 100/500/5000");
    EXPECT_EQ(cRecorder::sEvents.at(occupantsGone + 2), "release cVQMOccupantManager");
    EXPECT_EQ(cRecorder::sEvents.back(), "pump 100/500/5000");
    // One less than the number of components: the lot manager is the zone developer's object and
    // is not destroyed a second time. Its init and shutdown do count, so those lists have the full
    // length.
    EXPECT_EQ(Events("destroy").size(), kCityComponentCount - 1);
    EXPECT_EQ(mCity->GetSimulator(), nullptr);
}

TEST_F(CityTest, InitAndShutdownRunOnceAndSizeIsFixedByInit)
{
    ASSERT_TRUE(mCity->SetSize(1024.0f, 1024.0f));
    EXPECT_TRUE(mCity->Init());
    // The second Init answers true but does nothing, as the number of init events shows.
    EXPECT_TRUE(mCity->Init());
    EXPECT_EQ(Events("init").size(), kCityComponentCount);
    // After Init a new size is refused and the old one stays, since the components have already
    // been told the first.
    EXPECT_FALSE(mCity->SetSize(2048.0f, 2048.0f));
    EXPECT_EQ(mCity->SizeX(), 1024.0f);
    // 1024 m in cells of 16 m.
    EXPECT_EQ(mCity->CellCountZ(), 64);
    EXPECT_TRUE(mCity->Shutdown());
    EXPECT_TRUE(mCity->Shutdown());
    EXPECT_EQ(Events("shutdown").size(), kCityComponentCount);
    // Shut down, the city takes a size again.
    EXPECT_TRUE(mCity->SetSize(2048.0f, 2048.0f));
}

TEST_F(CityTest, SubscriptionsCommandsAndCheatCodesLastFromInitToShutdown)
{
    // The IDs and the names below run in step: names[i] belongs to commands[i].
    const std::vector<uint32> commands = {0xCBAC4B3F, 0x6BAC4B40, 0xEBAC4B41, 0xEBAC4B42,
                                          0xABAC4A22, 0x8BB5EAE9, 0xABB5EAEB};
    const std::vector<std::string> names = {"GetCityName",       "SetCityName", "GetMayorName",
                                            "SetMayorName",      "GetCitySize", "GetCityEstablished",
                                            "SetCityEstablished"};
    ASSERT_TRUE(mCity->Init());
    std::vector<uint32> subscribed = commands;
    // The message before a save is no command and is subscribed after all seven of them.
    subscribed.push_back(cVQMCity::kMsgAboutToSave);
    EXPECT_EQ(mServer.mSubscribed, subscribed);
    for (size_t i = 0; i < commands.size(); ++i)
    {
        cJXString name;
        EXPECT_TRUE(mCommands->GetCommandInfo(commands[i], name, nullptr));
        EXPECT_STREQ(name.ToChar(), names[i].c_str());
    }
    // The word after the code becomes the mayor's name, which shows that the codes are registered
    // during Init.
    Cheat("HelloMyNameIs Ada");
    cJXString mayor;
    mCity->GetMayorName(mayor);
    EXPECT_STREQ(mayor.ToChar(), "Ada");

    ASSERT_TRUE(mCity->Shutdown());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    cJXString name;
    for (uint32 command : commands)
        EXPECT_FALSE(mCommands->GetCommandInfo(command, name, nullptr));
    // The code is no longer registered after the shutdown. The city was never named in this test,
    // so its name is still empty.
    Cheat("WhereRUFrom Elsewhere");
    EXPECT_EQ(Name().Strlen(), 0u);
}

TEST_F(CityTest, InitClearsTheCheatHistoryOfANewCityAndMarksARebuiltCityEstablished)
{
    mCheats->RegisterCheatCode(0x7E57, cJXString("Earlier"));
    Cheat("Earlier");
    // Makes sure there is a history to clear; without it the check for 0 below would pass for
    // nothing.
    ASSERT_EQ(mCheats->HasUserUsedCheat(0x7E57), 1u);
    int marker = 0;
    // Only the pointer being set matters. It holds the address of an int, so calling anything
    // through it would be undefined behaviour.
    mApp->GetNewCitySpecification()->mpObliterationSegment = reinterpret_cast<cIHBPersistDBSegment*>(&marker);
    ASSERT_TRUE(mCity->Init());
    // Taken back at once: the specification belongs to the application, and the shutdown in
    // TearDown comes when the local variable is gone.
    mApp->GetNewCitySpecification()->mpObliterationSegment = nullptr;
    EXPECT_EQ(mCheats->HasUserUsedCheat(0x7E57), 0u);
    EXPECT_TRUE(mCity->GetEstablished());
    // A rebuilt city becomes established silently, whereas SetEstablished sends a message.
    EXPECT_TRUE(mServer.mSent.empty());
}

TEST_F(CityTest, CellGeometry)
{
    ASSERT_TRUE(mCity->SetSize(1024.0f, 2056.0f));
    EXPECT_EQ(mCity->CellCountX(), 64);
    // 2056 / 16 = 128.5, and the half cell at the edge is not counted.
    EXPECT_EQ(mCity->CellCountZ(), 128) << "truncated";
    struct Case
    {
        float x, z;
        int cellX, cellZ;
    };
    // Positions are rounded down, not toward zero: -0.5 lies in cell -1, and so does -16, while
    // 15.99 is still in cell 0. 1023.9 / 16 = 63.99 gives the last cell, 63.
    for (const Case& c : {Case{-0.5f, 16.0f, -1, 1}, Case{0.0f, 0.0f, 0, 0}, Case{15.99f, -16.0f, 0, -1},
                          Case{-16.0f, 1023.9f, -1, 63}})
    {
        // 99 is none of the expected cells, so an output that is never written shows up.
        int cellX = 99, cellZ = 99;
        mCity->PositionToCell(c.x, c.z, cellX, cellZ);
        EXPECT_EQ(cellX, c.cellX) << c.x;
        EXPECT_EQ(cellZ, c.cellZ) << c.z;
    }
    // There is one corner more than there are cells along each side: corners run from 0 to 64 and
    // 128, cells from 0 to 63 and 127.
    EXPECT_TRUE(mCity->CellCornerIsInBounds(64, 128));
    EXPECT_FALSE(mCity->CellCornerIsInBounds(65, 0));
    EXPECT_FALSE(mCity->CellIsInBounds(64, 0));
    EXPECT_TRUE(mCity->CellIsInBounds(63, 127));
    EXPECT_FALSE(mCity->CellIsInBounds(-1, 0));
    // The last whole cell ends at 2048 m, yet 2055.9 is in bounds: a location is measured against
    // the size in metres, with the far edge itself left out.
    EXPECT_TRUE(mCity->LocationIsInBounds(0.0f, 2055.9f));
    EXPECT_FALSE(mCity->LocationIsInBounds(1024.0f, 0.0f));
    float x = 0, z = 0;
    // The centre is half a cell in: (1 + 0.5) * 16 = 24 and (2 + 0.5) * 16 = 40.
    mCity->CellCenterToPosition(1, 2, x, z);
    EXPECT_EQ(x, 24.0f);
    EXPECT_EQ(z, 40.0f);
    // Corners outside the city are converted like any other: -1 * 16 = -16.
    mCity->CellCornerToPosition(-1, 3, x, z);
    EXPECT_EQ(x, -16.0f);
    EXPECT_EQ(z, 48.0f);

    // The size may be set again and again here because the city was never initialized. A size of 0
    // gives type 2, the same as 4096.
    for (const auto& [metres, sizeType] : {std::pair{1024.0f, 0u}, {2048.0f, 1u}, {4096.0f, 2u}, {0.0f, 2u}})
    {
        ASSERT_TRUE(mCity->SetSize(metres, metres));
        EXPECT_EQ(mCity->GetCitySizeType(), sizeType) << metres;
    }
}

TEST_F(CityTest, WorldPositionIsClampedAndGivesTheHemisphere)
{
    float x = 0, y = 0;
    mCity->GetWorldPosition(x, y);
    EXPECT_FLOAT_EQ(x, 122.06f);
    EXPECT_FLOAT_EQ(y, 37.91f);
    EXPECT_EQ(mCity->GetWorldHemisphere(), 1u);
    EXPECT_EQ(mCity->GetWorldBaseElevation(), 46.0f);
    // Each coordinate is clamped by itself: 200 becomes 180 and -100 becomes -90.
    mCity->SetWorldPosition(200.0f, -100.0f);
    mCity->GetWorldPosition(x, y);
    EXPECT_EQ(x, 180.0f);
    EXPECT_EQ(y, -90.0f);
    mCity->SetWorldPosition(-200.0f, 0.0f);
    mCity->GetWorldPosition(x, y);
    EXPECT_EQ(x, -180.0f);
    EXPECT_EQ(mCity->GetWorldHemisphere(), 2u);
}

TEST_F(CityTest, NamesAreCutAtWholeCharactersAndKeepTheirFirstValue)
{
    // The limit is 128 bytes, not characters, which matters for the two-byte letter in the next
    // name.
    mCity->SetCityName(cJXString(std::string(130, 'a').c_str()));
    EXPECT_EQ(Name().Strlen(), 128u);
    // "é" takes bytes 128 and 129: it goes whole.
    mCity->SetCityName(cJXString((std::string(127, 'b') + "\xC3\xA9").c_str()));
    EXPECT_EQ(std::string(Name().ToChar()), std::string(127, 'b'));
    ASSERT_EQ(mServer.Posted(cVQMCity::kMsgCityNameChanged).size(), 2u);
    // The message carries the city as a cIVQMCity pointer. The city has several interfaces, so a
    // receiver that reads the pointer as another type would get a wrong address.
    cIHBMessage2Standard* posted = mServer.Posted(cVQMCity::kMsgCityNameChanged)[0];
    EXPECT_EQ(posted->GetVoid1(), static_cast<cIVQMCity*>(mCity));
    // The cast goes by way of cIVQMCity to say which of the city's interfaces the cIHBUnknown
    // pointer must belong to.
    EXPECT_EQ(posted->GetIHBUnknown(), static_cast<cIHBUnknown*>(static_cast<cIVQMCity*>(mCity)));
    // The first name is kept in its cut form, 128 bytes of the 130 given, and the second name does
    // not replace it.
    EXPECT_EQ(std::string(mCity->FirstCityName().ToChar()), std::string(128, 'a'));

    mCity->SetMayorName(cJXString("Ada"));
    mCity->SetMayorName(cJXString("Bea"));
    mCity->SetMayorName(cJXString("Cy"));
    EXPECT_STREQ(mCity->FirstMayorName().ToChar(), "Ada");
    // Each change posts its message, although the first name stays Ada throughout.
    EXPECT_EQ(mServer.Posted(cVQMCity::kMsgMayorNameChanged).size(), 3u);

    mCity->SetCityDescription(cJXString(std::string(300, 'd').c_str()));
    cJXString description;
    mCity->GetCityDescription(description);
    // A description has its own, longer limit of 256.
    EXPECT_EQ(description.Strlen(), 256u);
}

TEST_F(CityTest, SaveAndInterfaceLocksCountDownToZeroOnly)
{
    // At 0 the count stays at 0. If it wrapped round instead, saving would be locked by an unlock
    // too many.
    EXPECT_EQ(mCity->EnableSave(), 0u);
    EXPECT_FALSE(mCity->IsSaveDisabled());
    EXPECT_EQ(mCity->DisableSave(), 1u);
    EXPECT_EQ(mCity->DisableSave(), 2u);
    EXPECT_TRUE(mCity->IsSaveDisabled());
    EXPECT_EQ(mCity->EnableSave(), 1u);
    // The interface lock keeps a count of its own: the save lock stands at 1 here and does not
    // show in it.
    EXPECT_EQ(mCity->UIDecreaseLockCount(), 0u);
    EXPECT_EQ(mCity->UIIncreaseLockCount(), 1u);
    EXPECT_EQ(mCity->UIGetLockCount(), 1u);
    // Serial numbers start at 1, so 0 is never given out first.
    EXPECT_EQ(mCity->GetNewOccupantSerialNumber(), 1u);
    EXPECT_EQ(mCity->GetNewOccupantSerialNumber(), 2u);
}

TEST_F(CityTest, EstablishingTellsOnlyChanges)
{
    ASSERT_TRUE(mCity->Init());
    // Five calls with three changes: the second true and the second false repeat the current state
    // and send nothing.
    for (bool established : {true, true, false, false, true})
        mCity->SetEstablished(established);
    std::vector<uint32> sent;
    for (const auto& message : mServer.mSent)
        sent.push_back(message->GetType());
    EXPECT_EQ(sent, (std::vector<uint32>{0x26D31EC4, 0x26D31EC5, 0x26D31EC4}));
    // Two events for two foundings: exactly one component is told of each change, besides the
    // message.
    EXPECT_EQ(Events("established").size(), 2u);
    EXPECT_EQ(Events("unestablished").size(), 1u);
    EXPECT_EQ(mServer.mSent[0]->GetVoid1(), static_cast<cIVQMCity*>(mCity));
}

TEST_F(CityTest, CheatsRenameOnlyWithASecondWord)
{
    ASSERT_TRUE(mCity->Init());
    mCity->SetCityName(cJXString("Old Town"));
    Cheat("WhereRUFrom");
    EXPECT_STREQ(Name().ToChar(), "Old Town");
    Cheat("WhereRUFrom Springfield");
    EXPECT_STREQ(Name().ToChar(), "Springfield");
}

TEST_F(CityTest, CommandsAnswerAndRefuseWhatTheyMust)
{
    ASSERT_TRUE(mCity->SetSize(1024.0f, 2048.0f));
    ASSERT_TRUE(mCity->Init());
    mCity->SetCityName(cJXString("Old Town"));
    cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet);
    cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);

    // Missing or empty names change nothing.
    Command(cVQMCity::kCmdSetCityName, nullptr, out);
    Command(cVQMCity::kCmdSetCityName, in, out);
    cJXVariant value;
    value.SetValString(cJXString(""));
    in->SetParameter(0, value);
    Command(cVQMCity::kCmdSetCityName, in, out);
    EXPECT_STREQ(Name().ToChar(), "Old Town");
    value.SetValString(cJXString("New Town"));
    in->SetParameter(0, value);
    Command(cVQMCity::kCmdSetCityName, in, out);
    // The same input set is used again, so the mayor gets the name New Town too.
    Command(cVQMCity::kCmdSetMayorName, in, out);
    Command(cVQMCity::kCmdGetCityName, nullptr, out);
    cJXString text;
    (*out)[0].GetValString(text);
    EXPECT_STREQ(text.ToChar(), "New Town");
    Command(cVQMCity::kCmdGetMayorName, nullptr, out);
    (*out)[0].GetValString(text);
    EXPECT_STREQ(text.ToChar(), "New Town");

    Command(cVQMCity::kCmdGetCitySize, nullptr, out);
    // The size is answered in cells, not metres: 1024 / 16 = 64 and 2048 / 16 = 128.
    EXPECT_EQ((*out)[0].GetValSint32(), 64);
    EXPECT_EQ((*out)[1].GetValSint32(), 128);

    // The command never takes the founding back.
    value.SetValBool(false);
    in->SetParameter(0, value);
    Command(cVQMCity::kCmdSetCityEstablished, in, out);
    // The refusal is reported as status 2 in the output set, and the city stays as it was.
    EXPECT_EQ((*out)[cIHBCommandParameterSet::kStatusParameterID].GetValSint32(), 2);
    EXPECT_FALSE(mCity->GetEstablished());
    // Without an input set the command founds the city.
    Command(cVQMCity::kCmdSetCityEstablished, nullptr, out);
    EXPECT_TRUE(mCity->GetEstablished());
    Command(cVQMCity::kCmdGetCityEstablished, nullptr, out);
    EXPECT_TRUE((*out)[0].GetValBool());
}

// The names scripts read end up in texts whose "#" starts a token: a name
// that looks like one is handed over so that it shows as the player typed it.
TEST_F(CityTest, ScriptsReadNamesThatShowAsTyped)
{
    ASSERT_TRUE(mCity->Init());
    mCity->SetCityName(cJXString("#io.open('x','w')# Town"));
    mCity->SetMayorName(cJXString("Ada #1"));
    cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);
    cKZStringDetokenizer tokens;
    // The text a script reads is not compared directly, as it may differ from what was typed; only
    // after Detokenize must the two be equal.
    for (const auto& [command, typed] : {std::pair{cVQMCity::kCmdGetCityName, "#io.open('x','w')# Town"},
                                         std::pair{cVQMCity::kCmdGetMayorName, "Ada #1"}})
    {
        Command(command, nullptr, out);
        cJXString text;
        (*out)[0].GetValString(text);
        cJXString shown;
        EXPECT_TRUE(tokens.Detokenize(text, shown)) << typed;
        EXPECT_STREQ(shown.ToChar(), typed);
    }
}

TEST_F(CityTest, ObliterationAndTheSimulationModeUseTerrainFloraAndSimulator)
{
    ASSERT_TRUE(mCity->Init());
    // No segment is needed here: the recorders only note the call, terrain first and flora second.
    EXPECT_TRUE(mCity->SaveObliterated(nullptr));
    EXPECT_EQ(Events("obliterated"), (std::vector<std::string>{"cTRNTerrain", "cVQMFloraSimulator"}));
    EXPECT_TRUE(mCity->IsInCityTimeSimulationMode());
    mCity->ToggleSimulationMode();
    EXPECT_FALSE(mCity->IsInCityTimeSimulationMode());
    mCity->ToggleSimulationMode();
    EXPECT_TRUE(mCity->IsInCityTimeSimulationMode());
}

TEST_F(CityTest, AbsentComponentsAreNotedOnceAndLeftOut)
{
    // IDs of classes that the recorders' director will not make in this test, among them the
    // simulator's and the terrain's.
    cRecorder::sMissing = {0x2990C1E5, 0xE98F9525, 0x098F964D, 0x498F9B01, 0xC990C034};
    ASSERT_TRUE(mCity->SetSize(1024.0f, 1024.0f));
    ASSERT_TRUE(mCity->Init());
    EXPECT_EQ(mCity->GetSimulator(), nullptr);
    EXPECT_EQ(mCity->GetLotManager(), nullptr);
    EXPECT_EQ(WL::spTerrain, nullptr);
    EXPECT_NE(mCity->GetHistoryWarehouse(), nullptr);
    // Five missing classes, and one less for the lot manager, which is never created by itself.
    EXPECT_EQ(Events("create").size(), kCityComponentCount - 1 - 5);
    // The date comes from the simulator; without one it stays 0.
    EXPECT_EQ(mCity->GetBirthDate(), 0u);
    mCity->SetEstablished(true);
    EXPECT_TRUE(mCity->GetEstablished());
    // Without a simulator the toggle has nothing to switch, and the city goes on reporting the
    // city time mode.
    mCity->ToggleSimulationMode();
    EXPECT_TRUE(mCity->IsInCityTimeSimulationMode());
    EXPECT_TRUE(mCity->SaveObliterated(nullptr));
    EXPECT_TRUE(Events("obliterated").empty());
    ASSERT_TRUE(mCity->Shutdown());

    // A second city lacks the same classes without saying so again.
    mCity = new cVQMCity;
    ASSERT_TRUE(mCity->Init());
    // The log holds what both cities wrote, so a second match below would mean that the second
    // city had repeated a note.
    const std::string log = LogText();
    // The lot manager has no class of its own and is noted with ID 0.
    for (const char* what : {"0x2990C1E5 cVQMSimulator", "0xE98F9525 cTRNTerrain", "0x00000000 lot manager"})
    {
        const std::string missing = kMissingNote + what;
        const size_t first = log.find(missing);
        EXPECT_NE(first, std::string::npos) << missing;
        EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << missing;
    }
}

TEST_F(CityTest, TheClassTableMakesTheCityAndItsReleaseForgetsIt)
{
    // The fixture's city has to go first: the pointer must be empty before the table's city can be
    // seen to set it. TearDown then finds no city to shut down.
    mCity = nullptr;
    ASSERT_EQ(WL::spCity, nullptr);
    const auto table = VQMMainClassTable();
    const auto entry =
        std::find_if(table.begin(), table.end(),
                     [](const VQMClassTableEntry& e) { return e.classID == cVQMCity::kCLSID; });
    ASSERT_NE(entry, table.end());
    ASSERT_NE(entry->creator, nullptr);
    cIVQMCity* city = nullptr;
    // QueryInterface adds the only reference that is held, which is why the single Release at the
    // end has to answer 0.
    ASSERT_TRUE(entry->creator()->QueryInterface(cIVQMCity::kIID, reinterpret_cast<void**>(&city)));
    // The pointer is set when the city is made, before its Init.
    EXPECT_EQ(WL::spCity, city);
    void* face = nullptr;
    for (uint32 iid :
         {cIHBUnknown::kIID, cVQMCity::kCLSID, cIHBMessageTarget2::kIID, cIKZPropertyHolder::kIID})
    {
        // Every interface that is answered adds a reference. It is given back at once, or the
        // count could not reach 0 below.
        ASSERT_TRUE(city->QueryInterface(iid, &face)) << std::hex << iid;
        static_cast<cIHBUnknown*>(face)->Release();
    }
    EXPECT_FALSE(city->QueryInterface(0x7E57FFFF, &face));
    ASSERT_TRUE(city->Init());
    ASSERT_TRUE(city->Shutdown());
    EXPECT_EQ(city->Release(), 0u);
    EXPECT_EQ(WL::spCity, nullptr);
    EXPECT_EQ(WL::spSimulator, nullptr);
    // Releasing the city leaves no component behind; the lot manager again has no object of its
    // own to destroy.
    EXPECT_EQ(Events("destroy").size(), kCityComponentCount - 1);
}
} // namespace
