#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/tests/Controllers/ControllerManagerWorld.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kIgnoreLot = 0x40;

const float kFarPoint[3] = {900.0f, 0.0f, 900.0f};
} // namespace

// The first occupant is in two groups that both bring the same template, and the neighbour shares
// its lot. Normally one controller serves them all: 1 and 0. With the flag, each group brings its
// own: 2 for the first and 1 for the neighbour.
TEST_F(ControllerManagerTest, OneControllerPerTemplateAndLotUnlessTheTemplateIgnoresLots)
{
    const struct
    {
        uint32 flags;
        size_t onFirst;
        size_t onNeighbour;
    } cases[] = {{0, 1, 0}, {kIgnoreLot, 2, 1}};
    uint32 group = 0x100;
    for (const auto& c : cases)
    {
        const tControllerTemplate& fountain = Template("fountain" + std::to_string(c.flags), 20.0f, c.flags);
        Group(group, {&fountain});
        Group(group + 1, {&fountain});
        cIVQMOccupant* first = Occupant(100.0f, 100.0f, {group, group + 1});
        cIVQMOccupant* neighbour = Occupant(120.0f, 100.0f, {group});
        // Both occupants are put on the same lot before either is announced, since the check for
        // an existing controller happens while the insertion message is handled.
        mLots.mOnLot = {first, neighbour};

        Send(cVQMAutomataControllerManager::kMsgOccupantInserted, first);
        Send(cVQMAutomataControllerManager::kMsgOccupantInserted, neighbour);
        // An occupant without an entry counts as zero, because the manager need not keep an entry
        // for one that got no controller.
        auto countOf = [this](cIVQMOccupant* occupant)
        {
            auto entry = mManager->GetControllers().find(occupant);
            return entry == mManager->GetControllers().end() ? size_t(0) : entry->second.size();
        };
        EXPECT_EQ(countOf(first), c.onFirst) << c.flags;
        EXPECT_EQ(countOf(neighbour), c.onNeighbour) << c.flags;
        mManager->RemoveControllers(first);
        mManager->RemoveControllers(neighbour);
        // Each case takes two new group IDs, so the templates of the case before do not come
        // along.
        group += 2;
    }
}

// The first kiosk stands at (500, 500). The refused places are about 152 and 170 units away,
// within the exclusive radius of 200, while kFarPoint is about 566 away. It makes no difference
// whether the new controller would belong to an occupant or to a point.
TEST_F(ControllerManagerTest, ExclusiveRadiusRefusesASecondControllerInTheCirclesCells)
{
    tControllerTemplate& kiosk = Template("kiosk", 30.0f);
    kiosk.exclusiveRadius = 200.0f;
    ASSERT_NE(mManager->AddControllerFromTemplate(Occupant(500.0f, 500.0f), &kiosk, nullptr), nullptr);

    const float near[3] = {640.0f, 0.0f, 560.0f};
    EXPECT_EQ(mManager->AddControllerFromTemplate(nullptr, &kiosk, near), nullptr) << "placed near";
    EXPECT_EQ(mManager->AddControllerFromTemplate(Occupant(420.0f, 650.0f), &kiosk, nullptr), nullptr)
        << "another occupant near";
    EXPECT_NE(mManager->AddControllerFromTemplate(nullptr, &kiosk, kFarPoint), nullptr);
    EXPECT_NE(mManager->AddControllerFromTemplate(nullptr, &Template("other", 30.0f), near), nullptr)
        << "another template is not excluded";
}

TEST_F(ControllerManagerTest, NoTemplateOrNoClassMakesNoController)
{
    EXPECT_EQ(mManager->AddControllerFromTemplateName(Occupant(10.0f, 10.0f), cJXString("unknown"), nullptr),
              nullptr);
    tControllerTemplate& unmade = Template("unmade");
    // The template exists, but no object can be made from this class ID, so creation fails after
    // the template has been found.
    unmade.classID = 0x7E57DEAD;
    EXPECT_EQ(mManager->AddControllerFromTemplate(nullptr, &unmade, kFarPoint), nullptr);
    // Neither failure may leave an empty entry behind for its occupant or for null.
    EXPECT_TRUE(mManager->GetControllers().empty());
}

// The manager refers to the occupant from its controller entry and from its queue point. The count
// returns to its first value only if both references are released, which must happen when the last
// controller goes and not before.
TEST_F(ControllerManagerTest, RemovingTheLastControllerDropsItsQueuePointAndBothOccupantReferences)
{
    const tControllerTemplate& bench = Template("bench");
    const tControllerTemplate& lamp = Template("lamp");
    Group(0x200, {&bench, &lamp});
    cIVQMOccupant* park = Occupant(300.0f, 300.0f, {0x200});
    // Taken before the manager knows the occupant, as the baseline for the final count.
    const uint32 before = References(park);
    ASSERT_TRUE(mManager->AddControllers(park));
    ASSERT_NE(mManager->GetControllerQInfo(park, true), nullptr);
    ASSERT_EQ(mManager->GetQueuePoints().size(), 1u);

    EXPECT_TRUE(mManager->RemoveController(park, cJXString("bench")));
    EXPECT_EQ(mManager->GetQueuePoints().size(), 1u) << "one controller is left";
    // The announcement comes while the controller is still whole, so whoever hears it can still
    // use it; shutdown follows.
    EXPECT_EQ(mLog, (std::vector<std::string>{"removed bench", "shutdown bench"})) << "announced first";

    // Removes what is left of the group. The bench is already gone, and the call still succeeds
    // because it finds the lamp.
    EXPECT_TRUE(mManager->RemoveControllersFromOccupantGroup(0x200, park));
    EXPECT_TRUE(mManager->GetQueuePoints().empty());
    EXPECT_TRUE(mManager->GetControllers().empty());
    EXPECT_EQ(References(park), before);
    // With nothing left to remove the call reports false.
    EXPECT_FALSE(mManager->RemoveControllers(park));
}

// Removing by controller pointer takes the controller out of its list but leaves the list, here
// the one under null. Code that walks GetControllers must therefore cope with empty lists and
// count controllers rather than entries.
TEST_F(ControllerManagerTest, RemovingOneControllerKeepsItsOccupantsEntry)
{
    cIVQMAutomataController* made =
        mManager->AddControllerFromTemplate(nullptr, &Template("sign"), kFarPoint);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(mManager->RemoveController(made));
    // The controller is no longer listed, so the second call finds nothing and says so.
    EXPECT_FALSE(mManager->RemoveController(made));
    EXPECT_EQ(ControllerCount(), 0u);
    EXPECT_EQ(mManager->GetControllers().size(), 1u);
}

TEST_F(ControllerManagerTest, PreviewOccupantsGetNoControllers)
{
    const tControllerTemplate& statue = Template("statue");
    Group(0x300, {&statue});
    cIVQMOccupant* preview = Occupant(10.0f, 10.0f, {0x300});
    // The property has to be set before the insertion is announced, as the manager reads it while
    // handling that message.
    cKZPropertyHelp::SetPropertyValue(preview->AsPropertyHolder(),
                                      cVQMAutomataControllerManager::kPropPreview, true);
    Send(cVQMAutomataControllerManager::kMsgOccupantInserted, preview);
    EXPECT_TRUE(mManager->GetControllers().empty());
}

// The factory belongs to no group itself; the message names the group that was added. The
// probabilities lie at the ends of the range, so the outcome does not depend on the random draw:
// -1 can never be met and 1 always is.
TEST_F(ControllerManagerTest, AnAddedOccupantGroupBringsItsControllersByItsProbability)
{
    const tControllerTemplate& smoke = Template("smoke");
    cVQMOccupantGroupTemplate& never = Group(0x400, {&smoke});
    never.mPercentage = -1.0f;
    Group(0x401, {&smoke}).mPercentage = 1.0f;
    cIVQMOccupant* factory = Occupant(10.0f, 10.0f);

    Send(cVQMAutomataControllerManager::kMsgOccupantGroupAdded, factory, 0x400);
    EXPECT_EQ(ControllerCount(), 0u);
    Send(cVQMAutomataControllerManager::kMsgOccupantGroupAdded, factory, 0x401);
    EXPECT_EQ(ControllerCount(), 1u);
}

// The crowd template is attached to no ordinary script group. It can reach the stadium only
// through the special filters, which are tried in addition to the groups an occupant has.
TEST_F(ControllerManagerTest, SpecialFilterGroupsAddTheirTemplatesToOccupantsTheyInclude)
{
    const tControllerTemplate& crowd = Template("crowd");
    cVQMOccupantGroupTemplate everything(0x500);
    everything.mControllerTemplates = {&crowd};
    mScripts.mSpecialFilters = {&everything};
    cIVQMOccupant* stadium = Occupant(10.0f, 10.0f);
    // An occupant in the filter's group is included.
    stadium->AddOccupantGroup(0x500);
    mManager->AddControllers(stadium);
    EXPECT_NE(mManager->GetController(stadium, &crowd), nullptr);
    mManager->RemoveControllers(stadium);
}

TEST_F(ControllerManagerTest, LookupsByOccupantTemplateAndPosition)
{
    const tControllerTemplate& fair = Template("fair", 60.0f);
    cIVQMOccupant* square = Occupant(200.0f, 200.0f);
    cIVQMAutomataController* made = mManager->AddControllerFromTemplate(square, &fair, nullptr);
    ASSERT_NE(made, nullptr);

    EXPECT_EQ(mManager->GetController(square, cJXString("fair")), made);
    EXPECT_EQ(mManager->GetController(square, &fair), made);
    EXPECT_EQ(mManager->GetController(square, cJXString("other")), nullptr);
    const float near[3] = {230.0f, 0.0f, 200.0f};
    // The point is 30 units from the controller at (200, 200), so a search radius of 40 finds it
    // and one of 20 does not.
    EXPECT_EQ(mManager->GetController(near, cJXString("fair"), 40.0f), made);
    EXPECT_EQ(mManager->GetController(near, cJXString("fair"), 20.0f), nullptr);

    cIVQMAutomataControllerManager::tControllerList found;
    const uint32 before = References(made);
    // This lookup goes by the controller's own radius instead of one the caller gives: 40 units
    // away is inside the fair's 60, while x = 300 below is 100 away.
    EXPECT_TRUE(mManager->GetRelevantControllersByWorldPos(240.0f, 200.0f, fair.controllerType, found));
    EXPECT_EQ(found, cIVQMAutomataControllerManager::tControllerList{made});
    // Each controller in the list carries a reference for the caller, who must give it back
    // through ReleaseControllerList or the controller is never freed.
    EXPECT_EQ(References(made), before + 1);
    mManager->ReleaseControllerList(found);
    EXPECT_EQ(References(made), before);
    EXPECT_FALSE(mManager->GetRelevantControllersByWorldPos(300.0f, 200.0f, fair.controllerType, found))
        << "outside its radius";
}

// One active automata manager, of vehicles or of pedestrians, is enough for controllers to run.
// The cheat stops them even when both are active. The manager's time moves on in every case, so
// that controllers do not see a jump when they run again.
TEST_F(ControllerManagerTest, TheTickRunsControllersOnlyWhileEnabledAndAnAutomataManagerIsActive)
{
    auto* fountain =
        Listed(mManager->AddControllerFromTemplate(nullptr, &Template("fountain", 20.0f), kFarPoint));
    ASSERT_NE(fountain, nullptr);
    const struct
    {
        bool vehicles;
        bool pedestrians;
        const char* cheat;
        int ticks;
    } cases[] = {{true, true, nullptr, 1},           {false, true, nullptr, 1},
                 {true, false, nullptr, 1},          {false, false, nullptr, 0},
                 {true, true, "Controllers off", 0}, {true, true, "Controllers on", 1}};
    for (const auto& c : cases)
    {
        mVehicles.mbActive = c.vehicles;
        mPedestrians.mbActive = c.pedestrians;
        if (c.cheat)
        {
            EXPECT_TRUE(EnterCheat(c.cheat));
        }
        const int before = fountain->mTicks;
        const uint32 hour = mClock.mHour;
        // Moves the clock in each case, so that a time that stood still would show.
        mClock.mHour = (mClock.mHour + 1) % 24;
        Tick();
        EXPECT_EQ(fountain->mTicks - before, c.ticks)
            << c.vehicles << c.pedestrians << (c.cheat ? c.cheat : "");
        tControllerTime now;
        mManager->GetControllerTime(now);
        EXPECT_EQ(now.hour, float(mClock.mHour)) << "time advances from hour " << hour;
    }
}

TEST_F(ControllerManagerTest, ExpiredControllersGoAfterTheirTickAndTheRestContinue)
{
    auto* fading = Listed(mManager->AddControllerFromTemplate(nullptr, &Template("fading"), kFarPoint));
    auto* lasting = Listed(mManager->AddControllerFromTemplate(nullptr, &Template("lasting"), kFarPoint));
    ASSERT_TRUE(fading && lasting);
    // The flag only marks the controller; the manager takes it out during the next tick.
    fading->mbExpired = true;
    Tick();
    EXPECT_EQ(mLog, (std::vector<std::string>{"removed fading", "shutdown fading"}));
    // Exactly one tick: removing a neighbour during the same pass must neither skip this
    // controller nor run it twice.
    EXPECT_EQ(lasting->mTicks, 1);
    EXPECT_EQ(ControllerCount(), 1u);
}

TEST_F(ControllerManagerTest, MidnightAdvancesTheDayAndTheElapsedTimeSpansIt)
{
    auto* clockWatcher = Listed(mManager->AddControllerFromTemplate(nullptr, &Template("watch"), kFarPoint));
    ASSERT_NE(clockWatcher, nullptr);
    mClock.mHour = 23;
    mClock.mMinute = 30;
    Tick();
    mClock.mHour = 0;
    mClock.mMinute = 15;
    Tick();
    tControllerTime now;
    mManager->GetControllerTime(now);
    // 0:15 is 0.25 hours, and the hour falling from 23.5 to 0.25 is what adds the day.
    EXPECT_EQ(now, (tControllerTime{0.25f, 1}));
    tControllerTime elapsed = clockWatcher->mLastElapsed;
    // Hours and days are subtracted separately, so the hour can be negative: one day minus 23.25
    // hours is 0.75. Users must add 24 hours for each day before they read it as a length of time.
    EXPECT_EQ(elapsed, (tControllerTime{0.25f - 23.5f, 1})) << "three quarters of an hour";
}

// The hour message arrives before the tick that sees the same hour, so midnight is noticed twice,
// once by each. The day may still advance only once.
TEST_F(ControllerManagerTest, ADayOfHourChangesAdvancesTheWeekdayOnceAndControllersSeeTheComingHour)
{
    auto* clockWatcher = Listed(mManager->AddControllerFromTemplate(nullptr, &Template("watch"), kFarPoint));
    ASSERT_NE(clockWatcher, nullptr);
    for (uint32 hour = 1; hour <= 24; ++hour)
    {
        mClock.mHour = hour % 24;
        Send(cVQMAutomataControllerManager::kMsgHourChanged);
        // Checked before the tick: during the message controllers must already be given the new
        // hour, not that of the last tick.
        EXPECT_EQ(clockWatcher->mLastNow.hour, float(hour % 24)) << hour;
        Tick();
    }
    tControllerTime now;
    mManager->GetControllerTime(now);
    EXPECT_EQ(now, (tControllerTime{0.0f, 1}));
}

TEST_F(ControllerManagerTest, MovedControllersFollowToTheirNewCells)
{
    auto* stall = Listed(mManager->AddControllerFromTemplate(nullptr, &Template("stall", 10.0f), kFarPoint));
    ASSERT_NE(stall, nullptr);
    const float moved[3] = {100.0f, 0.0f, 100.0f};
    stall->SetPosition(moved);
    // Lookups search only the cells near the point, and the controller is still listed in those
    // around its old place.
    EXPECT_EQ(mManager->GetController(moved, cJXString("stall"), 5.0f), nullptr) << "not re-gridded yet";
    mManager->UpdateControllers();
    EXPECT_EQ(mManager->GetController(moved, cJXString("stall"), 5.0f), stall);
    // The distance from (900, 900) to (100, 100) is about 1131, so even a radius of 1000 does not
    // reach the new place.
    EXPECT_EQ(mManager->GetController(kFarPoint, cJXString("stall"), 1000.0f), nullptr);
}

TEST_F(ControllerManagerTest, ShutdownReleasesEveryControllerAndOccupant)
{
    const tControllerTemplate& bell = Template("bell");
    cIVQMOccupant* tower = Occupant(50.0f, 50.0f);
    const uint32 before = References(tower);
    ASSERT_NE(mManager->AddControllerFromTemplate(tower, &bell, nullptr), nullptr);
    ASSERT_NE(mManager->AddControllerFromTemplate(nullptr, &Template("chime"), kFarPoint), nullptr);
    // Gives the manager a second reason to hold the tower, so that the count below also covers
    // queue points.
    mManager->GetControllerQInfo(tower, true);
    mManager->Shutdown();
    EXPECT_EQ(References(tower), before);
    EXPECT_TRUE(mManager->GetControllers().empty());
    // One line for each controller. A normal removal would log two, so shutting down does not
    // announce the removals.
    EXPECT_EQ(mLog.size(), 2u) << "both shut down";
}

TEST_F(ControllerManagerTest, AnswersItsInterfacesAndNoOther)
{
    void* out = nullptr;
    for (uint32 iid : {cIVQMAutomataControllerManager::kIID, cIHBMessageTarget2::kIID, cIHBUnknown::kIID,
                       cIHBSerializable::kIID})
    {
        ASSERT_TRUE(mManager->QueryInterface(iid, &out)) << std::hex << iid;
        // A successful query hands over a reference, which the loop gives back so that the manager
        // can still be freed afterwards.
        static_cast<cIHBUnknown*>(out)->Release();
    }
    EXPECT_FALSE(mManager->QueryInterface(0x12345678, &out));
    EXPECT_EQ(mManager->GetHBCLSID(), 0xCA14CA03u);
}

// Pull falls off evenly from the full strength of 2 at the attractor to nothing at its radius of
// 100. At 50 units it is 2 * 0.5 = 1 and at 30 units 2 * 0.7 = 1.4.
TEST_F(ControllerManagerAttractionTest, TheStrongestAttractorLeadsAndEveryOnePullsByItsStrength)
{
    cIVQMAutomataController* far = Attractor(500.0f, 100.0f);
    cIVQMAutomataController* near = Attractor(520.0f, 100.0f);
    ASSERT_TRUE(far && near);
    cIVQMOccupant* walker = Walker(550.0f);
    cQ3DVector3 direction;
    float distance = 0.0f;
    float strength = 0.0f;
    EXPECT_EQ(mManager->GetCompositeAttractionEffect(walker, direction, distance, strength), near);
    // Distance and strength describe the strongest attractor alone, whereas the direction is the
    // sum of all pulls and so is not a unit vector.
    EXPECT_FLOAT_EQ(distance, 30.0f);
    EXPECT_FLOAT_EQ(strength, 2.0f * 0.7f);
    EXPECT_FLOAT_EQ(direction.x, -(2.0f * 0.5f + 2.0f * 0.7f)) << "both pull towards lower x";
    EXPECT_FLOAT_EQ(direction.z, 0.0f);
    // The commotion adds up the same pulls without their directions: 1 + 1.4 = 2.4. Attractors on
    // opposite sides would not cancel each other here.
    EXPECT_FLOAT_EQ(mManager->GetCompositeAttractionCommotion(walker), 2.0f * 0.5f + 2.0f * 0.7f);
}

// The radius itself is already outside, since the pull there is 2 * (1 - 100 / 100) = 0. A
// calendar lacking the bit of the current day silences an attractor even for a walker well inside.
TEST_F(ControllerManagerAttractionTest, AnAttractorOutsideItsCalendarOrAtItsRadiusAddsNothing)
{
    const struct
    {
        const char* what;
        float walkerX;
        uint32 calendar;
    } cases[] = {{"at the radius", 600.0f, tControllerTemplate::kEveryDay},
                 {"outside the calendar", 550.0f, ~1u},
                 {"beyond the radius", 601.0f, tControllerTemplate::kEveryDay}};
    for (const auto& c : cases)
    {
        ASSERT_NE(Attractor(500.0f, 100.0f, c.calendar), nullptr) << c.what;
        cIVQMOccupant* walker = Walker(c.walkerX);
        // Starts with values other than zero, to show that the direction is cleared even when
        // nobody attracts.
        cQ3DVector3 direction{1.0f, 1.0f, 1.0f};
        float distance = -1.0f;
        float strength = -1.0f;
        EXPECT_EQ(mManager->GetCompositeAttractionEffect(walker, direction, distance, strength), nullptr)
            << c.what;
        EXPECT_EQ(direction.x, 0.0f) << c.what;
        EXPECT_EQ(mManager->GetCompositeAttractionCommotion(walker), 0.0f) << c.what;
        // Without this, the attractor of the first case, which works every day, would draw the
        // walker of the second, 50 units away.
        mManager->ClearControllers();
    }
}

TEST_F(ControllerManagerAttractionTest, WalkersOutsideTheAttractorsGroupsAreNotDrawn)
{
    ASSERT_NE(Attractor(500.0f, 100.0f), nullptr);
    cQ3DVector3 direction;
    float distance = 0.0f;
    float strength = 0.0f;
    // The occupant is 50 units from the attractor and inside its radius, so only the group it
    // lacks keeps it from being drawn.
    EXPECT_EQ(mManager->GetCompositeAttractionEffect(Occupant(550.0f, 500.0f), direction, distance, strength),
              nullptr);
}

// Switching off hides the controllers from queries without removing them: after switching on, the
// same attractor answers again and nothing has to be added anew.
TEST_F(ControllerManagerAttractionTest, ControllersOffLeaveAttractionAndLookupsEmptyUntilOn)
{
    cIVQMAutomataController* attractor = Attractor(500.0f, 100.0f);
    ASSERT_NE(attractor, nullptr);
    cIVQMOccupant* walker = Walker(550.0f);
    cQ3DVector3 direction;
    float distance = 0.0f;
    float strength = 0.0f;
    cIVQMAutomataControllerManager::tControllerList found;

    ASSERT_TRUE(EnterCheat("Controllers off"));
    EXPECT_FALSE(mManager->IsEnabled());
    EXPECT_EQ(mManager->GetCompositeAttractionEffect(walker, direction, distance, strength), nullptr);
    EXPECT_EQ(mManager->GetCompositeAttractionCommotion(walker), 0.0f);
    EXPECT_FALSE(mManager->GetRelevantControllersByWorldPos(550.0f, 500.0f,
                                                            cVQMAutomataController::kAttractorType, found));
    // The text is right but the cheat ID is another, so the message is not accepted and the
    // manager stays off.
    EXPECT_FALSE(EnterCheat("Controllers on", 0x12345678)) << "another cheat";
    EXPECT_FALSE(mManager->IsEnabled());

    ASSERT_TRUE(EnterCheat("Controllers on"));
    EXPECT_EQ(mManager->GetCompositeAttractionEffect(walker, direction, distance, strength), attractor);
    EXPECT_TRUE(mManager->GetRelevantControllersByWorldPos(550.0f, 500.0f,
                                                           cVQMAutomataController::kAttractorType, found));
    mManager->ReleaseControllerList(found);
}

// One controller is filed under null and one under an occupant, so a message has to go through
// more than one entry to reach both. The return value of Send tells whether the manager took the
// message, even where no controller needs to hear of it.
TEST_F(ControllerManagerTest, MessagesReachEveryControllerAndOthersAreNotTaken)
{
    using Manager = cVQMAutomataControllerManager;
    auto* first = Listed(mManager->AddControllerFromTemplate(nullptr, &Template("first"), kFarPoint));
    auto* second =
        Listed(mManager->AddControllerFromTemplate(Occupant(50.0f, 50.0f), &Template("second"), nullptr));
    ASSERT_TRUE(first && second);
    cIVQMOccupant* passer = Occupant(60.0f, 60.0f);
    const struct
    {
        uint32 type;
        uint64 data2;
        // A pointer to member names the counter each message should move, which lets one loop
        // check them all.
        int cListedController::*counter;
        int change;
    } cases[] = {{Manager::kMsgEffectTriggerChanged, 0, &cListedController::mTriggerChecks, 1},
                 {Manager::kMsgSourceDataChanged, 0, &cListedController::mSourceChanges, 1},
                 {Manager::kMsgViewZoomRotationSet, 0, &cListedController::mViewChanges, 1},
                 {Manager::kMsgScrollEnds, 0, &cListedController::mViewChanges, 1},
                 {cIVQMAutomaton::kMsgCallback, cIVQMAutomaton::kEventRemovedAtOnce,
                  &cListedController::mRemovedAutomata, 1},
                 {cIVQMAutomaton::kMsgCallback, cIVQMAutomaton::kEventRemoved,
                  &cListedController::mRemovedAutomata, 0}};
    for (const auto& c : cases)
    {
        // Two messages share the view counter, so each case compares with the values just before
        // it.
        const int before[2] = {first->*c.counter, second->*c.counter};
        EXPECT_TRUE(Send(c.type, passer, 0, c.data2)) << std::hex << c.type;
        EXPECT_EQ(first->*c.counter - before[0], c.change) << std::hex << c.type;
        EXPECT_EQ(second->*c.counter - before[1], c.change) << std::hex << c.type;
    }
    EXPECT_FALSE(Send(0x12345678)) << "not the manager's";
}

// A queue point is not placed again at once. The manager only clears its valid flag, which marks
// the position as out of date until it is worked out anew.
TEST_F(ControllerManagerTest, ChangedNetworksSendQueuePointsToBePlacedAgain)
{
    cIVQMOccupant* shop = Occupant(300.0f, 300.0f);
    ASSERT_NE(mManager->AddControllerFromTemplate(shop, &Template("queue"), nullptr), nullptr);
    tControllerQInfo* queuePoint = mManager->GetControllerQInfo(shop, true);
    ASSERT_NE(queuePoint, nullptr);
    // With false the call only looks; an occupant without a queue point gets null and no new
    // entry.
    EXPECT_EQ(mManager->GetControllerQInfo(Occupant(10.0f, 10.0f), false), nullptr) << "not made unasked";
    const struct
    {
        const char* what;
        uint32 type;
        void* object;
        bool invalidates;
    } cases[] = {
        {"network flag set", cVQMAutomataControllerManager::kMsgNetworkFlagChanged, shop, true},
        {"network flag without a piece", cVQMAutomataControllerManager::kMsgNetworkFlagChanged, nullptr,
         false},
        {"an occupant that is no network piece removed", cVQMAutomataControllerManager::kMsgOccupantRemoved,
         Occupant(20.0f, 20.0f), false},
    };
    for (const auto& c : cases)
    {
        // Set again for each case, because an earlier one may have cleared it.
        queuePoint->valid = true;
        Send(c.type, c.object);
        EXPECT_EQ(queuePoint->valid, !c.invalidates) << c.what;
    }
}
