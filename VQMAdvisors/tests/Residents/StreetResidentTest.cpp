/*
 * Checks the resident that follows a moving automaton in the street, from the trip variables it
 * gives the scripts to the tool that picks whom to follow. The fixture fills the simulators, lots,
 * indicators and view with classes that answer with set values and note what they are asked. A
 * test places a rider, attaches it directly or by a click, and reads the result from the resident,
 * from the script table myzell or from the notes. Time and messages are sent by hand, so nothing
 * happens between steps.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZellInputControl.h"
#include "VQMAdvisors/tests/ResidentWorld.h"
#include "VQMAdvisors/tests/Residents/DispatchFakes.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr uint32 kCar = 0x420B;
constexpr uint32 kBus = 0x4200;
constexpr uint32 kPedestrian = 0x4001;
constexpr uint32 kMonorail = 0x422E;

// A building of one group with a name.
class cStreetBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    // The name is kept as a plain pointer, so the text must outlive the building; string literals
    // do.
    cStreetBuilding(uint32 group, const char* name) : mOccupant(group, 0, 0), mName(name) {}
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    bool GetName(cJXString& name) override
    {
        name.FromChar(mName);
        return true;
    }
    cStopOccupant mOccupant;
    const char* mName;
};

class cStreetLot : public cUncounted<cNullVQMLot>
{
public:
    // The building may be null, which stands for a lot with nothing built on it. It is only
    // borrowed and must stay alive while the lots are read.
    cStreetLot(BuildingCondition condition, WealthType wealth, cIVQMBuildingOccupant* building)
        : mCondition(condition), mWealth(wealth), mpBuilding(building)
    {
    }
    BuildingCondition GetCondition() const override { return mCondition; }
    WealthType GetOccupantWealth() const override { return mWealth; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }

    BuildingCondition mCondition;
    WealthType mWealth;
    cIVQMBuildingOccupant* mpBuilding;
};

// Lists its lots, in order, for any square; notes the squares asked for.
class cStreetLots : public cUncounted<cNullVQMLotManager>
{
public:
    // The square is noted but does not filter the list, so a test checks the asked area and the
    // resulting shares separately.
    uint32 GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool) override
    {
        mAsked.push_back({x1, z1, x2, z2});
        for (const std::unique_ptr<cStreetLot>& lot : mLots)
            out.emplace_back(lot.get());
        return uint32(mLots.size());
    }
    std::vector<std::unique_ptr<cStreetLot>> mLots;
    std::vector<VQMRect<int>> mAsked;
};

// Notes the travel types it is asked about.
class cRatioTraffic : public cScriptedTrafficSimulator
{
public:
    using cScriptedTrafficSimulator::cScriptedTrafficSimulator;
    // The fraction in 2.7 shows how the ratio reaches the scripts: it reads there as 2, cut off
    // and not rounded to 3.
    float GetTravelTimeRatio(int, int, TravelType type) const override
    {
        mAskedTypes.push_back(int32(type));
        return 2.7f;
    }
    // Mutable because the query that fills it is const.
    mutable std::vector<int32> mAskedTypes;
};

class cIndicators : public cUncounted<cIVQMDispatchVehicleView>
{
public:
    void ShowAllIndicators(uint32, bool) override {}
    uint32 TrackOccupant(cIVQMOccupant* occupant, uint32 kind, uint32 number, const cJXString*) override
    {
        mTracked.push_back({occupant, kind, number});
        // Handles start at 41, so none can be mistaken for an index into the list or for the -1
        // that means no tracking.
        return uint32(mTracked.size()) + 40;
    }
    bool UntrackOccupant(uint32 handle, bool) override
    {
        mUntracked.push_back(handle);
        return true;
    }
    const cJXRect* GetLastScreenIconRect(uint32) const override { return nullptr; }
    void SetIndicatorMax(uint32, uint32) override {}
    void FlashIndicator(uint32, bool, float) override {}
    void LockIndicator(uint32, bool) override {}
    void SetActiveIndicator(uint32, tButtonState) override {}
    cIVQMOccupant* GetActiveOccupant() const override { return nullptr; }
    uint32 FindIndicatorHandle(int32, int32) const override { return 0; }
    bool SetIndicatorFlags(uint32, uint32, bool) override { return false; }

    struct cTracked
    {
        cIVQMOccupant* occupant;
        uint32 kind;
        uint32 bitmap;
    };
    std::vector<cTracked> mTracked;
    std::vector<uint32> mUntracked;
};

class cIndicatorDispatches : public cUncounted<cNullVQMDispatchManager>
{
public:
    cIVQMDispatchVehicleView* GetDispatchVehicleView() const override { return &mIndicators; }
    // Mutable so that the const getter can hand out a view that records calls.
    mutable cIndicators mIndicators;
};

// A view whose pick finds what the test put under the cursor, over ground
// at a fixed point; it keeps one tool.
class cStreetView : public cUncounted<cNullView3DWin>
{
public:
    bool PickOccupant(int, int, cIVQMOccupant*& out) override
    {
        out = mpPicked;
        // The caller gets a reference of its own to release, so one is added for each occupant
        // found.
        if (out)
            out->AddRef();
        return out != nullptr;
    }
    bool PickTerrain(int, int, float* point, bool) override
    {
        // The point is written even when there is no ground, so a tool that ignored the returned
        // false would still find walkers near it.
        std::copy(mGround, mGround + 3, point);
        return mbGround;
    }
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mTool; }
    bool SetCurrentViewInputControl(cIVQMViewInputControl* control, int operation) override
    {
        // The view holds one tool and no stack: a new one displaces the old, and both ways of
        // removing leave it empty.
        mTool = control;
        mOperation = operation;
        return true;
    }
    bool RemoveCurrentViewInputControl(bool) override { return RemoveAllViewInputControls(false); }
    bool RemoveAllViewInputControls(bool) override
    {
        mTool = nullptr;
        return true;
    }

    cIVQMOccupant* mpPicked = nullptr;
    float mGround[3] = {100.0f, 10.0f, 100.0f};
    bool mbGround = true;
    // Counted, so the tool lives as long as the view keeps it; clearing this may destroy the tool.
    cJXAutoRefCount<cIVQMViewInputControl> mTool;
    int mOperation = -1;
};

// Lists the occupants whose position lies in the asked box.
class cBoxOccupants : public cStandingOccupants
{
public:
    using cStandingOccupants::GetOccupantsByBBox;
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max, uint32,
                            uint32) override
    {
        for (cIVQMOccupant* occupant : mPlaced)
        {
            float at[3] = {};
            occupant->GetPosition(at);
            // The edges do not count as inside and height is ignored. Occupants come out in the
            // order they were placed, with no sorting by distance.
            if (at[0] > min[0] && at[0] < max[0] && at[2] > min[2] && at[2] < max[2])
            {
                // Each listed occupant carries a reference for the caller, as with a picked one.
                occupant->AddRef();
                list.push_back(occupant);
            }
        }
        return true;
    }
    std::vector<cIVQMOccupant*> mPlaced;
};
// A street resident saved without its dispatch, whose objects a record of
// its own would need.
class cTestStreetResident : public cVQMMyStreetZell
{
public:
    // Opens the protected release_dispatch to the test that saves a resident.
    void DropDispatch() { release_dispatch(); }
};
} // namespace

// The street resident in the advisor system's scripts, in a city with the
// simulators its trip variables read, a city view and the indicators.
class StreetResidentTest : public ResidentWorld
{
protected:
    void SetUp() override
    {
        // The base comes first, then the services, then the system and the resident, so that the
        // resident starts with everything it may ask for in place.
        ResidentWorld::SetUp();
        WL::spTrafficSim = &mTraffic;
        WL::spPollutionSim = &mPollution;
        WL::spCrimeSim = &mCrime;
        WL::spLotManager = &mLots;
        WL::spDispatchManager = &mDispatches;
        WL::spOccupantManager = &mOccupants;
        WL::spView3D = &mView;
        StartSystem();
        mStreet = new cTestStreetResident;
        ASSERT_TRUE(mStreet->Init(1));
    }
    void TearDown() override
    {
        // The tool is dropped before the resident it serves. The resident then shuts down while
        // the indicators can still be reached, because letting go of an automaton untracks its
        // handle, and the services are cleared last.
        mView.mTool = nullptr;
        mStreet->Shutdown();
        mStreet = nullptr;
        ResidentWorld::TearDown();
        WL::spTrafficSim = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spCrimeSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spDispatchManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spView3D = nullptr;
    }

    cRiderAutomaton* Rider(uint32 group)
    {
        // The fixture keeps a reference to every rider, so a test can still read one that the
        // resident has let go or removed from the city.
        mRiders.emplace_back(new cRiderAutomaton(group, {}));
        // World point (100, 100) lies in cell (6, 6), as 100 / 16 = 6.25, and also right at the
        // ground point the view reports.
        mRiders.back()->Place(100.0f, 100.0f);
        return mRiders.back();
    }
    void Attach(cIVQMAutomaton* automaton)
    {
        // The call goes through the interface pointer, and the script context is then activated so
        // that Field reads this resident.
        EXPECT_TRUE(static_cast<cIVQMMyStreetZell*>(mStreet)->AttachAutomaton(automaton));
        mStreet->ActivateLuaContext();
    }
    // Values come back as text, so tests compare numbers as strings such as "1".
    std::string Field(const char* key) { return Eval(std::string("myzell.") + key); }
    // A text the table holds as a string object.
    std::string TextField(const char* key)
    {
        // The table and the value are both left on the Lua stack, so the old top is restored at
        // the end, after the text has been copied out.
        const int top = mLua->GetTop();
        mLua->GetGlobal("myzell");
        mLua->PushString(key);
        mLua->GetTable(-2);
        // A plain Lua string or a missing key is no user data and gives "(none)", so a wrong kind
        // of value fails the comparison and is not read as an object.
        auto* text = mLua->IsUserData(-1) ? static_cast<cIHBString*>(mLua->ToUserTag(-1)) : nullptr;
        const std::string value = text ? text->ToChar() : "(none)";
        mLua->SetTop(top);
        return value;
    }
    void AddLot(int32 condition, int32 wealth, cIVQMBuildingOccupant* building)
    {
        // Plain numbers are cast to the lot's enums, which lets the tests list conditions and
        // wealth as short pairs.
        mLots.mLots.push_back(std::make_unique<cStreetLot>(cIVQMLot::BuildingCondition(condition),
                                                           cIVQMLot::WealthType(wealth), building));
    }
    void SendEvent(cIVQMAutomaton* automaton, uint32 event)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cIVQMAutomaton::kMsgCallback);
        // The callback names its automaton in the pointer field and the event in the second data
        // field.
        message->SetVoid1(automaton);
        message->SetData2(event);
        mStreet->DoMessage(message);
    }
    cVQMMyStreetZellInputControl* StartTool()
    {
        EXPECT_TRUE(static_cast<cIVQMMyStreetZell*>(mStreet)->CreateMyStreetZellTool());
        // The downcast is unchecked and relies on the street tool being the one just put on the
        // view. An empty view gives null.
        return static_cast<cVQMMyStreetZellInputControl*>(static_cast<cIVQMViewInputControl*>(mView.mTool));
    }

    cScriptedPathFinder mFinder;
    // Built from mFinder, which therefore has to be declared before it.
    cRatioTraffic mTraffic{mFinder};
    cUncounted<cNullVQMPollutionSimulator> mPollution;
    cUncounted<cNullVQMCrimeSimulator> mCrime;
    cStreetLots mLots;
    cIndicatorDispatches mDispatches;
    cBoxOccupants mOccupants;
    cStreetView mView;
    cJXAutoRefCount<cTestStreetResident> mStreet;
    std::vector<cJXAutoRefCount<cRiderAutomaton>> mRiders;
};

TEST_F(StreetResidentTest, ANewStreetResidentFollowsNothingAndAnswersItsInterfaces)
{
    EXPECT_EQ(mStreet->GetState(), cIVQMMyZell::kNotInCity);
    // A handle of -1 means that no indicator is shown.
    EXPECT_EQ(mStreet->get_track_handle(), -1);
    EXPECT_EQ(mStreet->GetBitmapID(), cVQMMyStreetZell::kPortraitBitmap);
    EXPECT_EQ(mStreet->GetHBCLSID(), cVQMMyStreetZell::kCLSID);
    // The class's own ID and both interface IDs must each be answered.
    for (uint32 iid : {cVQMMyStreetZell::kIID, cIVQMMyStreetZell::kIID, cIVQMMyZell::kIID})
    {
        cJXAutoRefCount<cIHBUnknown> answer;
        EXPECT_TRUE(mStreet->QueryInterface(iid, answer.AsPPVoidParam())) << iid;
    }
}

TEST_F(StreetResidentTest, TheAutomatonsGroupGivesTheTravelModeStateAndTravelType)
{
    struct cCase
    {
        uint32 group;
        const char* field;
        int32 travelType;
    };
    // Each row gives a group, the one mode field it sets and its travel type. The last group is
    // unknown: it sets no mode, gets type 9 and leaves the state at kNotInCity, though the trip
    // still counts as in transit.
    for (const cCase& c :
         {cCase{kPedestrian, "trip_on_foot", 0}, cCase{kCar, "trip_in_car", 1}, cCase{kBus, "trip_on_bus", 2},
          cCase{0x4215, "trip_on_train", 3}, cCase{0x422D, "trip_on_elevated_train", 7},
          cCase{kMonorail, "trip_on_monorail", 8}, cCase{0x1234, nullptr, 9}})
    {
        cRiderAutomaton* rider = Rider(c.group);
        Attach(rider);
        EXPECT_EQ(mStreet->GetTravelType(), c.travelType) << c.group;
        // A pedestrian is simply on a trip, while a rider in a vehicle may be going either way, so
        // both directions are accepted.
        const int32 state = mStreet->GetState();
        if (c.group == kPedestrian)
            EXPECT_EQ(state, cIVQMMyZell::kOnTrip);
        else if (c.field)
            EXPECT_TRUE(state == cIVQMMyZell::kGoingToWork || state == cIVQMMyZell::kGoingHome) << c.group;
        else
            EXPECT_EQ(state, cIVQMMyZell::kNotInCity);
        EXPECT_EQ(Field("state"), std::to_string(state));
        // Exactly one mode may be set, so the other fields must read 0 after the previous row's
        // rider is replaced. No row sets trip_on_subway, which has to stay 0 throughout.
        for (const char* mode : {"trip_on_foot", "trip_in_car", "trip_on_bus", "trip_on_train",
                                 "trip_on_elevated_train", "trip_on_monorail", "trip_on_subway"})
            EXPECT_EQ(Field(mode), c.field && std::string(mode) == c.field ? "1" : "0") << c.group << mode;
        EXPECT_EQ(Field("trip_in_transit"), "1");
        EXPECT_EQ(Field("wealth"), "2");
        EXPECT_EQ(Field("trip_wait_length"), "0");
        // Followed traffic automata outlive their cells.
        EXPECT_TRUE(rider->CheckAutomataFlag(0x2000000));
    }
}

TEST_F(StreetResidentTest, OnlyTheKnownTravelTypesAskTheTrafficSimulatorForATimeRatio)
{
    Attach(Rider(kBus));
    EXPECT_EQ(Field("trip_time_ratio"), "2");
    // The unknown group gets a ratio of 1 without a question, so the simulator's notes hold only
    // the bus's type 2.
    Attach(Rider(0x1234));
    EXPECT_EQ(Field("trip_time_ratio"), "1");
    EXPECT_EQ(mTraffic.mAskedTypes, std::vector<int32>{2});
}

TEST_F(StreetResidentTest, AnIdlePedestrianIsIdle)
{
    cRiderAutomaton* walker = Rider(kPedestrian);
    // Set before attaching, because the trip fields are read right after it.
    walker->mStateType = cVQMMyStreetZell::kIdleBehavior;
    Attach(walker);
    EXPECT_EQ(Field("trip_idle"), "1");
    // A second walker without that behaviour shows that the idle field is cleared again.
    Attach(Rider(kPedestrian));
    EXPECT_EQ(Field("trip_idle"), "0");
}

TEST_F(StreetResidentTest, TheSharesOfTheLotsAroundNeverReachAHundred)
{
    cStreetBuilding house(0x1000, "House");
    struct cCase
    {
        std::vector<std::pair<int32, int32>> lots; // condition, wealth
        const char* distress3;
        const char* wealthHigh;
        const char* distress1;
    };
    // One lot of one reads 99, not 100, and one of two reads 49, not 50. Condition 4 counts
    // towards distress3, condition 2 towards distress1 and wealth 3 towards the high share.
    for (const cCase& c : {cCase{{{4, 3}}, "99", "99", "0"}, cCase{{{4, 3}, {2, 1}}, "49", "49", "49"},
                           cCase{{}, "0", "0", "0"}})
    {
        // Emptied for each case, since the fixture's list would otherwise grow and change the
        // shares.
        mLots.mLots.clear();
        for (const auto& [condition, wealth] : c.lots)
            AddLot(condition, wealth, &house);
        // A lot without a building counts nowhere.
        AddLot(4, 3, nullptr);
        // Attaching a new rider works the shares out again from the present lots. In the last case
        // the unbuilt lot is the only one, and the shares must come out as 0.
        Attach(Rider(kCar));
        EXPECT_EQ(Field("trip_distress3_p"), c.distress3) << c.lots.size();
        EXPECT_EQ(Field("trip_wealth_high_p"), c.wealthHigh) << c.lots.size();
        EXPECT_EQ(Field("trip_distress1_p"), c.distress1) << c.lots.size();
    }
    // The local area's square around cell (6, 6).
    const int32 half = mStreet->GetLocalAreaSize() / 2;
    const VQMRect<int> square{6 - half, 6 - half, 6 + half, 6 + half};
    EXPECT_EQ(mLots.mAsked.back(), square);
}

TEST_F(StreetResidentTest, OfSeveralLandmarksTheOneNearestTheListsBackIsNamed)
{
    cStreetBuilding first(0x150A, "Tower");
    cStreetBuilding last(0x150A, "Arch");
    // Both lots match equally in group, condition and wealth, so only their order in the list can
    // decide: Tower goes in first, Arch last.
    AddLot(0, 0, &first);
    AddLot(0, 0, &last);
    Attach(Rider(kCar));
    EXPECT_EQ(Field("trip_landmark_nearby"), "1");
    EXPECT_EQ(TextField("trip_landmark_name"), "Arch");
    EXPECT_EQ(Field("trip_landmark_funding_p"), "0");
}

TEST_F(StreetResidentTest, TheFollowedAutomatonCarriesThePortraitUntilItsRouteEnds)
{
    // Each of these events ends the ride, so every round needs a new bus.
    for (uint32 event : {2u, 3u, 5u})
    {
        cRiderAutomaton* bus = Rider(kBus);
        Attach(bus);
        ASSERT_FALSE(mDispatches.mIndicators.mTracked.empty());
        const cIndicators::cTracked& tracked = mDispatches.mIndicators.mTracked.back();
        EXPECT_EQ(tracked.occupant, bus->AsOccupant());
        EXPECT_EQ(tracked.kind, cIVQMDispatchVehicleView::kTrackerResident);
        EXPECT_EQ(tracked.bitmap, cVQMMyStreetZell::kPortraitBitmap);
        const int32 handle = mStreet->get_track_handle();
        EXPECT_NE(handle, -1);

        // Event 4 comes first and must change nothing; otherwise the check after the ending event
        // would prove little.
        SendEvent(bus, 4);
        EXPECT_EQ(mStreet->GetFollowedAutomaton(), bus) << "other events leave it riding";
        SendEvent(bus, event);
        EXPECT_EQ(mStreet->GetFollowedAutomaton(), nullptr) << event;
        EXPECT_EQ(mStreet->get_track_handle(), -1);
        EXPECT_EQ(mStreet->GetState(), cIVQMMyZell::kNotInCity);
        EXPECT_EQ(mDispatches.mIndicators.mUntracked.back(), uint32(handle));
        // Letting go after an event leaves the bus in the city, unlike shutting the resident down.
        EXPECT_FALSE(bus->mbRemoved);
    }
}

TEST_F(StreetResidentTest, WhileDetachedTheDaysAndMonthsDoNothing)
{
    const int32 age = mStreet->GetAge();
    // A whole year passes, so ageing once in any month would show up.
    for (int month = 0; month < 12; ++month)
        mStreet->simulate_month();
    EXPECT_EQ(mStreet->GetAge(), age);
}

TEST_F(StreetResidentTest, AfterALoadTheStreetResidentFollowsNothingButKeepsItsState)
{
    Attach(Rider(kPedestrian));
    // Dropped before saving, because the dispatch's objects would need a record of their own.
    mStreet->DropDispatch();
    // The process ID in the name keeps test runs that go on at the same time out of each other's
    // file.
    const std::string package =
        (std::filesystem::temp_directory_path() / ("qm-street-" + std::to_string(::getpid()))).string();
    const cHBPersistResourceKey key{cVQMMyStreetZell::kCLSID, 0, 1};
    SaveRecordPackage(*mStreet, key, package);
    cJXAutoRefCount<cVQMMyStreetZell> loaded(new cVQMMyStreetZell);
    const bool read = LoadRecordPackage(*loaded, key, package);
    // The result is kept and the file removed before the assertion, which would leave the test at
    // once and the file behind.
    std::filesystem::remove(package);
    ASSERT_TRUE(read);
    ASSERT_TRUE(loaded->Init(1));
    // The state is saved but the automaton is not, so the loaded resident is still on its trip
    // with nobody to follow.
    EXPECT_EQ(loaded->GetState(), cIVQMMyZell::kOnTrip);
    EXPECT_EQ(loaded->GetFollowedAutomaton(), nullptr);
    EXPECT_EQ(loaded->get_track_handle(), -1);
    loaded->Shutdown();
}

TEST_F(StreetResidentTest, HidingTheLocationKeepsTheAutomatonAndEndsTheStreetTool)
{
    cRiderAutomaton* car = Rider(kCar);
    // The tool goes on the view first, so that HideLocation has one to end.
    StartTool();
    Attach(car);
    mStreet->HideLocation();
    EXPECT_EQ(mStreet->GetFollowedAutomaton(), car);
    EXPECT_EQ(mStreet->get_track_handle(), -1);
    EXPECT_EQ(mView.mTool, nullptr);
    // The automaton was kept, so showing the location only needs to track it again.
    mStreet->ShowLocation();
    EXPECT_NE(mStreet->get_track_handle(), -1);
    EXPECT_EQ(mStreet->GetState() == cIVQMMyZell::kGoingHome ||
                  mStreet->GetState() == cIVQMMyZell::kGoingToWork,
              true);
}

TEST_F(StreetResidentTest, ShuttingDownRemovesTheFollowedAutomatonFromTheCity)
{
    cRiderAutomaton* car = Rider(kCar);
    Attach(car);
    // TearDown shuts the resident down once more, so Shutdown has to bear being called twice.
    mStreet->Shutdown();
    EXPECT_TRUE(car->mbRemoved);
    EXPECT_EQ(mDispatches.mIndicators.mUntracked.size(), 1u);
}

TEST_F(StreetResidentTest, TheStreetToolIsTheViewsOnlyToolAndFollowsWhatIsClicked)
{
    cVQMMyStreetZellInputControl* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetID(), cVQMMyStreetZellInputControl::kToolID);
    EXPECT_EQ(mView.mOperation, cIVQMView3DWin::kReplaceAllControls);
    EXPECT_FALSE(tool->ShouldStack());

    cRiderAutomaton* bus = Rider(kBus);
    mView.mpPicked = bus->AsOccupant();
    // The move sets the hovered automaton and the click then follows it, so the two calls have to
    // come in this order.
    EXPECT_TRUE(tool->OnMouseMove(5, 5, 0));
    EXPECT_EQ(tool->GetHoveredAutomaton(), bus);
    EXPECT_TRUE(tool->OnMouseDownL(5, 5, 0));
    EXPECT_EQ(mStreet->GetFollowedAutomaton(), bus);
}

TEST_F(StreetResidentTest, TheStreetToolPointsAtCarsBusesTrainsAndPedestriansOnly)
{
    cVQMMyStreetZellInputControl* tool = StartTool();
    struct cCase
    {
        uint32 group;
        bool removed;
        bool hovered;
    };
    // Rows with a hovered automaton come before rows without one, so a stale hover from the row
    // before would be caught. The last row is a car that would do but for its flag 1.
    for (const cCase& c :
         {cCase{kCar, false, true}, cCase{0x4201, false, true}, cCase{kPedestrian, false, true},
          cCase{kMonorail, false, false}, cCase{0x422C, false, false}, cCase{kCar, true, false}})
    {
        cRiderAutomaton* rider = Rider(c.group);
        rider->SetAutomataFlag(1, c.removed);
        mView.mpPicked = rider->AsOccupant();
        tool->OnMouseMove(1, 1, 0);
        EXPECT_EQ(tool->GetHoveredAutomaton() != nullptr, c.hovered) << c.group;
    }
}

TEST_F(StreetResidentTest, TheGroundNextToAPedestrianPicksItButNotACar)
{
    cVQMMyStreetZellInputControl* tool = StartTool();
    cRiderAutomaton* car = Rider(kCar);
    cRiderAutomaton* walker = Rider(kPedestrian);
    // The view picks no occupant here, so the tool searches around the ground point (100, 100).
    // This walker is about 2.8 away, the far one 4, and the car stands right on the point.
    walker->Place(102.0f, 98.0f);
    cRiderAutomaton* farWalker = Rider(kPedestrian);
    farWalker->Place(104.0f, 100.0f);
    // The nearer walker is listed last, so taking the first pedestrian found would give the wrong
    // one.
    mOccupants.mPlaced = {car->AsOccupant(), farWalker->AsOccupant(), walker->AsOccupant()};
    tool->OnMouseMove(1, 1, 0);
    EXPECT_EQ(tool->GetHoveredAutomaton(), walker);

    mOccupants.mPlaced = {car->AsOccupant()};
    tool->OnMouseMove(1, 1, 0);
    EXPECT_EQ(tool->GetHoveredAutomaton(), nullptr);
    mView.mbGround = false;
    // The walker that was found before is in place again, so only the missing ground can explain
    // an empty hover.
    mOccupants.mPlaced = {walker->AsOccupant()};
    tool->OnMouseMove(1, 1, 0);
    EXPECT_EQ(tool->GetHoveredAutomaton(), nullptr) << "no ground under the cursor";
}

TEST_F(StreetResidentTest, AResidentsOwnAutomatonIsShownButNotFollowed)
{
    cVQMMyStreetZellInputControl* tool = StartTool();
    cRiderAutomaton* own = Rider(kCar);
    // The property marks the car as belonging to a resident. It can still be hovered and the click
    // is still handled, but the street resident does not take it over.
    own->AsPropertyHolder()->AddProperty(cVQMMyZellDispatch::kPropertyResidentAutomaton, uint32(1), false);
    mView.mpPicked = own->AsOccupant();
    tool->OnMouseMove(1, 1, 0);
    EXPECT_EQ(tool->GetHoveredAutomaton(), own);
    EXPECT_TRUE(tool->OnMouseDownL(1, 1, 0));
    EXPECT_EQ(mStreet->GetFollowedAutomaton(), nullptr);
}

TEST_F(StreetResidentTest, AClickIsRefusedUnlessTheToolIsOnTopAndEscapeEndsIt)
{
    cVQMMyStreetZellInputControl* tool = StartTool();
    // Escape takes the tool off the view, which may hold the last reference, so this one keeps it
    // alive for the click that follows.
    cJXAutoRefCount<cIVQMViewInputControl> kept(tool);
    mView.mpPicked = Rider(kBus)->AsOccupant();
    tool->OnMouseMove(1, 1, 0);
    EXPECT_FALSE(tool->OnKeyDown('a', 0));
    EXPECT_TRUE(tool->OnKeyDown(cVQMMyStreetZellInputControl::kEscapeKey, 0));
    EXPECT_EQ(mView.mTool, nullptr);
    // The bus is still under the cursor, so the refusal comes from the tool no longer being on the
    // view.
    EXPECT_FALSE(tool->OnMouseDownL(1, 1, 0));
    EXPECT_EQ(mStreet->GetFollowedAutomaton(), nullptr);
}

TEST_F(StreetResidentTest, WhilePausedTheTripIsBroughtUpToDateEveryThreeSeconds)
{
    cStreetBuilding house(0x1000, "House");
    Attach(Rider(kCar));
    // Added after attaching, so the trip was read with no lots and shows 0 until it is brought up
    // to date.
    AddLot(4, 3, &house);
    const auto tick = [this]
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMMyStreetZell::kMsgAnimationTick);
        mStreet->DoMessage(message);
    };
    sNow += 3000;
    tick();
    EXPECT_EQ(Field("trip_distress3_p"), "0") << "running, the ticks leave the trip alone";
    // The clock has not moved since the last tick, so the running tick did not use up the three
    // seconds.
    mSimulator.mPauses = 1;
    tick();
    EXPECT_EQ(Field("trip_distress3_p"), "99");
    mLots.mLots.clear();
    // One millisecond short of 3000 keeps the old 99 although the lots are gone; the one added
    // below completes the interval.
    sNow += 2999;
    tick();
    EXPECT_EQ(Field("trip_distress3_p"), "99") << "too soon";
    sNow += 1;
    tick();
    EXPECT_EQ(Field("trip_distress3_p"), "0");
    mSimulator.mPauses = 0;
}
