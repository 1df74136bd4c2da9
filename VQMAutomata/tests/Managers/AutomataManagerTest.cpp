/*
 * Checks how the automata manager creates, lists, fades and drops automata, and how it picks
 * entries from its exemplar catalogue. Tests on the plain fixture typically create automata with
 * Make, advance time with Tick and read back counts, removal marks and flags. The catalogue
 * fixture adds group scripts and three exemplar records, and scans them only once the manager has
 * started. WL::spCity is shared global state, so a test or fixture that sets it clears it again
 * before the city behind it is destroyed.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQMAutomata/tests/Fixtures/AutomatonExemplarText.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMAutomata/tests/Managers/AutomataManagerWorld.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMRes/tests/RecordForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace
{
// Only the type is filled in, so this suits messages whose data the manager does not need. The
// local reference keeps the message alive for the length of the DoMessage call.
void SendManagerMessage(cVQMAutomataManager& manager, uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    manager.DoMessage(static_cast<cIHBMessage2*>(message));
}

// Situations wait for automata of one group and follow none yet.
class cWaitingSituations : public cUncounted<cNullVQMCitySituationManager>
{
public:
    bool IsSituationAvailable(uint32 group) override { return group == cTestAutomataManager::kGroup; }
    uint8 GetMaxCSI() override { return 1; }
};

// The getter is const but hands out a non-const pointer to a member, which is why mSituations is
// mutable. The pointer is valid only as long as this city is.
class cSituationCity : public cFakeCity
{
public:
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }
    mutable cWaitingSituations mSituations;
};

// Searches by identity, not by any property of the automaton, so two automata made alike are still
// told apart.
bool IsListed(cVQMAutomataManager& manager, cIVQMAutomaton* automaton)
{
    const auto& automata = manager.GetAutomata();
    return std::find(automata.begin(), automata.end(), automaton) != automata.end();
}

using nAutomatonExemplarText::Exemplar;
using nAutomatonExemplarText::Groups;
using nAutomatonExemplarText::Line;
using nAutomatonExemplarText::Named;

constexpr uint32 kCataloguedType = 0x7E57CA71;
constexpr uint32 kCataloguedGroup = 0xA1;
constexpr uint32 kUncataloguedGroup = 0xB1;
constexpr uint32 kCataloguedSourceBuildings = 0x5B01;

// The started manager over a city whose scripts know the catalogued group,
// with three exemplars of it in the resource manager.
class AutomataManagerCatalogTest : public AutomataManagerTest
{
protected:
    void SetUp() override
    {
        // The script system stores plain pointers to templates, so the fixture keeps ownership in
        // mGroupTemplate and must outlive each lookup through mScripts.
        mGroupTemplate->mSourceBuildingGroup = kCataloguedSourceBuildings;
        mScripts.mGroups[kCataloguedGroup] = mGroupTemplate.get();
        mCity.mpAutomataScriptSystem = &mScripts;
        const char* names[] = {"red", "green", "blue"};
        // The three records differ in their name, in the value under 0x2A62D9F3 and in the last
        // part of the key under 0x09C80416, which all follow the instance. Instance 2, for
        // example, is "green" with value 2 and key {1, 2, 2}. The tests rely on these differences
        // to tell the entries apart.
        for (uint32 instance = 1; instance <= 3; ++instance)
            mForms.Put({cIKZResExemplar::kType, 0x7E57, instance},
                       Exemplar(kCataloguedType,
                                {Named(names[instance - 1]), Groups({kCataloguedGroup}),
                                 Line(0x2A62D9F3, "Uint32", {instance}), Line(0xC973C9AA, "Uint8", {1}),
                                 Line(0x09C80416, "Uint32", {1, 2, instance})}));
        AutomataManagerTest::SetUp();
        // The scripts come with the city, after the manager has started.
        WL::spCity = &mCity;
        // The type has to be set before the scan, as it is the one the three records above were
        // built with.
        mManager->SetExemplarType(kCataloguedType);
        mManager->ScanExemplars();
    }
    // The manager is released first, while the city is still registered. The global is cleared
    // afterwards because mCity is a member and is destroyed with the fixture.
    void TearDown() override
    {
        AutomataManagerTest::TearDown();
        WL::spCity = nullptr;
    }

    cRecordForms mForms;
    cGroupScriptSystem mScripts;
    std::unique_ptr<cVQMOccupantGroupTemplate> mGroupTemplate =
        std::make_unique<cVQMOccupantGroupTemplate>(kCataloguedGroup, nullptr);
    cSituationCity mCity;
};
} // namespace

TEST_F(AutomataManagerTest, AnswersItsFourInterfaces)
{
    for (uint32 iid :
         {cIVQMAutomataManager::kIID, cIHBUnknown::kIID, cIHBMessageTarget2::kIID, cIHBSerializable::kIID})
    {
        void* out = nullptr;
        ASSERT_TRUE(mManager->QueryInterface(iid, &out)) << std::hex << iid;
        EXPECT_NE(out, nullptr);
        // A successful query adds a reference. Giving it back through mManager balances the count
        // whichever of the four interfaces was asked for, so the fixture's own reference remains
        // the last one.
        mManager->Release();
    }
    void* other = nullptr;
    // The plain cIHBMessageTarget is refused although its successor interface is answered; a
    // refused query leaves no reference to release.
    EXPECT_FALSE(mManager->QueryInterface(cIHBMessageTarget::kIID, &other));
}

TEST_F(AutomataManagerTest, MaximumIsClampedAndSoftMaximumIsAQuarterAbove)
{
    // The maximum is held within 0 to 5000 and the soft maximum is five quarters of the result. So
    // 9000 becomes 5000 with 6250 above it, 300 gives 375, and -5 gives 0 for both.
    const struct
    {
        int32 asked, maximum, soft;
    } cases[] = {{-5, 0, 0}, {9000, 5000, 6250}, {300, 300, 375}};
    for (const auto& c : cases)
    {
        mManager->SetMaxCount(c.asked);
        EXPECT_EQ(mManager->GetMaxCount(), c.maximum) << c.asked;
        EXPECT_EQ(mManager->GetSoftMaxCount(), c.soft) << c.asked;
    }
}

TEST_F(AutomataManagerTest, BeyondTheMaximumALowerPriorityAutomatonMakesRoom)
{
    mManager->SetMaxCount(300);
    cRegisteredAutomaton* higher = Make(150);
    cRegisteredAutomaton* lower = Make(50);
    // With the two above this makes 301, one past the maximum of 300 but well below the soft
    // maximum of 375, so the next request is still granted.
    MakeMany(299, 150);
    ASSERT_EQ(mManager->GetAutomataCount(), 301u);

    EXPECT_NE(Make(100), nullptr);
    EXPECT_TRUE(lower->GetMarkedForRemove());
    EXPECT_FALSE(higher->GetMarkedForRemove());
    // The count goes up to 302 because the automaton that makes room is only marked; it stays
    // listed until its fade is over.
    EXPECT_EQ(mManager->GetAutomataCount(), 302u);
}

TEST_F(AutomataManagerTest, AtTheSoftMaximumOnlyForcedOrAlwaysKeptRequestsAreMade)
{
    mManager->SetMaxCount(300);
    // The flag lets the helper fill the list to exactly 375, the soft maximum for 300, so that the
    // next plain request is the first one refused.
    MakeMany(375, 10, cVQMAutomataManager::kCreateBeyondSoftMaximum);
    ASSERT_EQ(mManager->GetAutomataCount(), 375u);
    EXPECT_EQ(Make(100), nullptr);
    EXPECT_NE(Make(100, cVQMAutomataManager::kCreateBeyondSoftMaximum), nullptr);
    EXPECT_NE(Make(255), nullptr);
}

TEST_F(AutomataManagerTest, InactiveManagerRefusesPriorityZero)
{
    // Inactivity turns away only priority zero here; a request of priority 1 still gets through.
    mManager->Activate(false);
    EXPECT_EQ(Make(0), nullptr);
    EXPECT_NE(Make(1), nullptr);
}

TEST_F(AutomataManagerTest, SituationGroupsUnderTheirLimitAreMadeAtSituationPriority)
{
    cSituationCity city;
    WL::spCity = &city;
    // With the manager inactive a request of priority 0 would normally fail. It succeeds here
    // because the city's situations await this group, and the automaton is raised to the situation
    // priority, while a request of 255 keeps its own.
    mManager->Activate(false);
    cRegisteredAutomaton* made = Make(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPriority(), cVQMAutomataManager::kPrioritySituation);
    EXPECT_EQ(Make(255)->GetPriority(), cVQMAutomataManager::kPriorityAlways);
    // The city is a local, so the global must not keep pointing at it after the test.
    WL::spCity = nullptr;
}

TEST_F(AutomataManagerTest, LoweringTheMaximumFadesEligibleAutomataFromTheFront)
{
    mManager->SetMaxCount(10);
    cRegisteredAutomaton* collisionClass = Make(10, cVQMAutomaton::kFlagCollisionClass);
    cRegisteredAutomaton* kept = Make(255);
    std::vector<cRegisteredAutomaton*> rest = MakeMany(8, 10);

    // Ten automata against a maximum of 5 means five have to go. The first two in the list are
    // passed over, one for its flag and one for priority 255, so the marks fall on the first five
    // of the remaining eight.
    mManager->SetMaxCount(5);
    EXPECT_FALSE(collisionClass->GetMarkedForRemove());
    EXPECT_FALSE(kept->GetMarkedForRemove());
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(rest[i]->GetMarkedForRemove(), i < 5) << i;
    EXPECT_EQ(mManager->GetAutomataCount(), 10u);
}

TEST_F(AutomataManagerTest, RemovalWaitsForTheFadeThenTakesTheAutomatonAway)
{
    cRegisteredAutomaton* automaton = Make(10);
    // A long tick before the removal, so that the fade starts from an automaton that has been
    // shown for a while. One millisecond later it is still above the opacity at which it is taken
    // off the list.
    Tick(10000.0f);
    mManager->RemoveAutomaton(automaton, false);
    Tick(1.0f);
    ASSERT_TRUE(IsListed(*mManager, automaton));
    EXPECT_GE(automaton->GetOpacity(), cVQMAutomataManager::kRemovalOpacity);

    Tick(10000.0f);
    // The automaton pointer must not be used from here on, as the list held the only reference.
    EXPECT_EQ(mManager->GetAutomataCount(), 0u);
    EXPECT_TRUE(mManager->GetAutomata().empty());
}

TEST_F(AutomataManagerTest, OffScreenAutomataFadeUnlessKeptOnScreen)
{
    cRegisteredAutomaton* away = Make(10, 0, {5000.0f, 0.0f, 5000.0f});
    cRegisteredAutomaton* driven = Make(10, cVQMAutomaton::kFlagDrivenOrColliding, {5000.0f, 0.0f, 5000.0f});
    cRegisteredAutomaton* inView = Make(10);
    Tick(1.0f);
    EXPECT_TRUE(away->GetMarkedForRemove());
    EXPECT_FALSE(driven->GetMarkedForRemove());
    EXPECT_FALSE(inView->GetMarkedForRemove());
}

TEST_F(AutomataManagerTest, ScrollingReevaluatesTheViewOnlyPastTheZoomsGranularity)
{
    cFixedCameraControl& camera = mWorld.mRenderer.mCamera;
    camera.mZoom = 4;
    // The fixture's set-up has already evaluated the view, so the checks compare against this
    // starting value instead of zero.
    const int before = mManager->mViewChanges;

    // At zoom 4 a move of 30 is ignored and one of 50 counts, so the granularity lies between the
    // two.
    camera.mTarget = {30.0f, 0.0f, 0.0f};
    SendManagerMessage(*mManager, cVQMAutomataManager::kMsgViewScrollSet);
    EXPECT_EQ(mManager->mViewChanges, before);

    camera.mTarget = {50.0f, 0.0f, 0.0f};
    SendManagerMessage(*mManager, cVQMAutomataManager::kMsgViewScrollSet);
    EXPECT_EQ(mManager->mViewChanges, before + 1);

    // Between the begin and end messages a scroll does not re-evaluate the view, even for a move
    // of 450. The end message then accounts for the whole move once.
    SendManagerMessage(*mManager, cVQMAutomataManager::kMsgScrollBegins);
    camera.mTarget = {500.0f, 0.0f, 0.0f};
    SendManagerMessage(*mManager, cVQMAutomataManager::kMsgViewScrollSet);
    EXPECT_EQ(mManager->mViewChanges, before + 1);
    SendManagerMessage(*mManager, cVQMAutomataManager::kMsgScrollEnds);
    EXPECT_EQ(mManager->mViewChanges, before + 2);
}

TEST_F(AutomataManagerTest, ZoomBelowTheMinimumDeactivatesAndHides)
{
    cRegisteredAutomaton* automaton = Make(10);
    mManager->SetMinZoom(3);
    // The minimum itself still counts as visible: with a minimum of 3, zoom 2 switches the manager
    // off and hides its automata, and zoom 3 brings both back.
    mView.mZoom = 2;
    mManager->HandleViewChanged();
    EXPECT_FALSE(mManager->IsActive());
    EXPECT_FALSE(automaton->IsFlagSet(cIVQMOccupant::kFlagVisible));

    mView.mZoom = 3;
    mManager->HandleViewChanged();
    EXPECT_TRUE(mManager->IsActive());
    EXPECT_TRUE(automaton->IsFlagSet(cIVQMOccupant::kFlagVisible));
}

TEST_F(AutomataManagerTest, PausedManagerDoesNotTick)
{
    // An automaton out of view serves as a probe, since a tick that really runs marks it for
    // removal.
    cRegisteredAutomaton* away = Make(10, 0, {5000.0f, 0.0f, 5000.0f});
    mManager->Pause();
    Tick(1.0f);
    EXPECT_FALSE(away->GetMarkedForRemove());
    mManager->Resume();
    Tick(1.0f);
    EXPECT_TRUE(away->GetMarkedForRemove());
}

TEST_F(AutomataManagerCatalogTest, ChoicesComeFromTheCatalogueOnTheManagersGenerator)
{
    const auto& entries = mManager->GetExemplarData();
    ASSERT_EQ(entries.size(), 3u);
    for (uint32 seed = 1; seed <= 12; ++seed)
    {
        // A second generator with the same seed predicts the choice: its first uniform draw below
        // 3 is the expected index. The manager's generator is seeded again before each call, so
        // each way of choosing has to make exactly that draw first. An extra draw or another order
        // of entries would break the match.
        cJXRandomSuper expected(seed);
        const uint32 pick = expected.RandomUint32Uniform(3);
        mManager->GetRandom().Seed(seed);
        EXPECT_EQ(mManager->ChooseRandomExemplar(kCataloguedGroup, 0, -2, 0), &entries[pick]) << seed;
        mManager->GetRandom().Seed(seed);
        EXPECT_EQ(mManager->ChooseRandomExemplarByFilter(kCataloguedGroup, ~0u, ~0u, ~0u, ~0u),
                  &entries[pick]);
        mManager->GetRandom().Seed(seed);
        EXPECT_EQ(mManager->ChooseExemplarByCrimeType(kCataloguedGroup, 0, 1), &entries[pick]);
    }
    // No seeding is needed here, because only the second record carries the value 2 and the choice
    // is down to one entry.
    EXPECT_EQ(mManager->ChooseExemplarByCrimeType(kCataloguedGroup, 2, 1), &entries[1]);
    EXPECT_EQ(mManager->FindExemplarFromModelKey({1, 2, 3}), &entries[2]);
    // The map holds indexes into the entry list, not entries, so both have to be kept in step.
    EXPECT_EQ(mManager->GetExemplarDataMap().at(kCataloguedGroup), (std::vector<uint32>{0, 1, 2}));
}

TEST_F(AutomataManagerCatalogTest, AGroupWithoutEntriesChoosesNothingAndCannotBeCreated)
{
    EXPECT_EQ(mManager->ChooseRandomExemplar(kUncataloguedGroup, 0, -2, 0), nullptr);
    EXPECT_EQ(mManager->ChooseRandomExemplarByFilter(kUncataloguedGroup, ~0u, ~0u, ~0u, ~0u), nullptr);
    EXPECT_EQ(mManager->ChooseExemplarByCrimeType(kUncataloguedGroup, 0, 1), nullptr);
    // With this list emptied the catalogue decides: a group with entries passes, while one without
    // is refused, even the group the plain fixture creates from.
    mManager->mAllowedGroups.clear();
    EXPECT_TRUE(mManager->CanCreateGroup(kCataloguedGroup));
    EXPECT_FALSE(mManager->CanCreateGroup(kUncataloguedGroup));
    EXPECT_FALSE(mManager->CanCreateGroup(cTestAutomataManager::kGroup));
}

TEST_F(AutomataManagerCatalogTest, CreatedAutomataTakeACataloguedEntry)
{
    cIVQMAutomaton* made =
        mManager->CreateAutomaton(kCataloguedGroup, {100.0f, 0.0f, 100.0f}, 0, {}, nullptr, 10, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->AsOccupant()->IsOccupantGroup(kCataloguedGroup));
}

TEST_F(AutomataManagerCatalogTest, AnAutomatonMadeWithoutAnEntryJoinsItsTemplatesGroupsUpTheTree)
{
    // A group the catalogue has no entry for, below the catalogued one.
    cVQMOccupantGroupTemplate uncatalogued(kUncataloguedGroup, mGroupTemplate.get());
    // The map now points at a local template whose parent is the catalogued one. The automaton is
    // expected to join both groups, its own and the parent's.
    mScripts.mGroups[kUncataloguedGroup] = &uncatalogued;
    cIVQMAutomaton* made =
        mManager->CreateAutomaton(kUncataloguedGroup, {100.0f, 0.0f, 100.0f}, 0, {}, nullptr, 10, nullptr);
    ASSERT_NE(made, nullptr);
    std::set<uint32> groups;
    made->AsOccupant()->GetOccupantGroups(groups);
    EXPECT_EQ(groups, (std::set<uint32>{kUncataloguedGroup, kCataloguedGroup}));
    // The automaton is removed at once and the map entry erased before the local template goes out
    // of scope, so nothing is left that refers to it.
    mManager->RemoveAutomaton(made, true);
    mScripts.mGroups.erase(kUncataloguedGroup);
}

TEST_F(AutomataManagerCatalogTest, SourceBuildingGroupsAreCountedFromTheStart)
{
    const auto& counts = mManager->GroupCounts();
    // The entry must exist with a count of zero before any building is known. Its presence is
    // asserted first because at would throw on a missing key.
    ASSERT_EQ(counts.count(kCataloguedSourceBuildings), 1u);
    EXPECT_EQ(counts.at(kCataloguedSourceBuildings), 0u);
    EXPECT_EQ(mManager->GetSourceBuildingCount(kCataloguedSourceBuildings), 0u);
}

// A model keeps its automaton as owner, so a removed automaton is shut down
// by the manager rather than by its last reference.
TEST_F(AutomataManagerTest, RemovedAutomataAreShutDownWhileOthersStillHoldThem)
{
    // Each row is a way of losing an automaton. The lambdas capture nothing, so they convert to
    // plain function pointers and receive the manager and automaton as arguments.
    const struct
    {
        const char* way;
        void (*remove)(cTestAutomataManager&, cRegisteredAutomaton*);
    } ways[] = {
        {"at once", [](cTestAutomataManager& manager, cRegisteredAutomaton* automaton)
         { manager.RemoveAutomaton(automaton, true); }},
        {"after the fade",
         [](cTestAutomataManager& manager, cRegisteredAutomaton* automaton)
         {
             manager.RemoveAutomaton(automaton, false);
             manager.DoAnimationTick(1, 10000.0f);
         }},
        {"with the manager",
         [](cTestAutomataManager& manager, cRegisteredAutomaton*) { manager.Shutdown(); }},
    };
    for (const auto& way : ways)
    {
        // Started anew in each round, so a round does not depend on the state the one before left.
        mManager->Init();
        cRegisteredAutomaton* automaton = Make(10);
        ASSERT_NE(automaton, nullptr) << way.way;
        // This extra reference keeps the automaton alive after the manager drops it, which lets
        // the test ask whether it was shut down and not merely destroyed.
        cJXAutoRefCount<cIVQMAutomaton> owner(automaton);
        ASSERT_TRUE(automaton->IsInitialized()) << way.way;
        way.remove(*mManager, automaton);
        EXPECT_FALSE(IsListed(*mManager, automaton)) << way.way;
        EXPECT_FALSE(automaton->IsInitialized()) << way.way;
    }
}
