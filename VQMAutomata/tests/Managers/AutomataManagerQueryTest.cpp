/*
 * Exercises the questions an automata manager answers: which automata belong to a group, who
 * chases whom, how many source buildings a group has, where a dispatch location lies, what
 * collides and where something may be created. Tests place automata or fake occupants in the world
 * supplied by the base fixture, call the manager and compare its answer with small worked cases.
 * Some tests lend the manager or a global pointer an object from their own stack, and take it back
 * before the test ends.
 */
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Managers/AutomataManagerWorld.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace
{
constexpr uint32 kPolice = 0x7E570002;

// Stands in for the city's landfill with a fixed count of 42 tiles. The reference methods return 1
// and delete nothing, so an instance can live on a test's stack.
class cTileCountingLandfill : public cIVQMLandfillDeveloper
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    float GetEfficiency() override { return 1.0f; }
    uint32 GetSimulatorType() const override { return 0; }
    int64 GetMaintenanceCosts() override { return 0; }
    int64 GetCurrentBudget() override { return 0; }
    int32 GetZoningCost(const VQMCellRegion<int>*) override { return 0; }
    void GetLandfillUsage(uint32& used, uint32& capacity) override { used = capacity = 0; }
    uint32 GetLandfillTileCount() override { return 42; }
    cVQMLandfillZone* GetLandfillZoneFromCell(int, int) override { return nullptr; }
};
} // namespace

class AutomataManagerQueries : public AutomataManagerTest
{
protected:
    // The group is added after Make has returned, so the manager has not seen it while making the
    // automaton. A test that expects a tracked set to change must report it through
    // HandleOccupantGroupChanged.
    cRegisteredAutomaton* MakeOf(uint32 group, const cQ3DVector3& at)
    {
        cRegisteredAutomaton* made = Make(10, 0, at);
        made->AddOccupantGroup(group);
        return made;
    }
};

TEST_F(AutomataManagerQueries, TrackedSetsFollowAddingAndRemoving)
{
    mManager->AllowGroup(kPolice);
    cRegisteredAutomaton* before = MakeOf(kPolice, {});
    // Starting to track picks up the member that already exists. The repeated call succeeds too
    // and must not create a second entry, hence the size of 1 below.
    EXPECT_TRUE(mManager->TrackAutomataGroupInstances(kPolice, true));
    EXPECT_TRUE(mManager->TrackAutomataGroupInstances(kPolice, true));
    ASSERT_EQ(mManager->TrackedGroups().size(), 1u);
    cRegisteredAutomaton* after = MakeOf(kPolice, {});
    mManager->HandleOccupantGroupChanged(after);
    // One member was found when tracking began and one was reported later, which makes 2. Removing
    // the first then leaves 1.
    EXPECT_EQ(mManager->TrackedGroups().at(kPolice).size(), 2u);

    mManager->RemoveAutomaton(before, true);
    EXPECT_EQ(mManager->TrackedGroups().at(kPolice).size(), 1u);
    EXPECT_TRUE(mManager->TrackAutomataGroupInstances(kPolice, false));
    // Stopping twice is also accepted, and the group's entry disappears instead of staying behind
    // as an empty set.
    EXPECT_TRUE(mManager->TrackAutomataGroupInstances(kPolice, false));
    EXPECT_TRUE(mManager->TrackedGroups().empty());
}

TEST_F(AutomataManagerQueries, InstancesLeaveOutOtherGroupsAndAutomataBeingRemoved)
{
    cIVQMAutomataManager::tAutomatonSet set;
    EXPECT_FALSE(mManager->GetInstancesOfGroup(kPolice, set));
    EXPECT_TRUE(set.empty());

    cRegisteredAutomaton* leaving = MakeOf(kPolice, {});
    cRegisteredAutomaton* staying = MakeOf(kPolice, {});
    // An automaton outside the group, which must not turn up in the result.
    Make(10);
    // With false the automaton is on its way out but not yet gone, and the query must already
    // leave it out. Tests that need it gone at once pass true.
    mManager->RemoveAutomaton(leaving, false);
    ASSERT_TRUE(mManager->GetInstancesOfGroup(kPolice, set));
    EXPECT_EQ(set, cIVQMAutomataManager::tAutomatonSet{staying});
    mManager->ReleaseAutomatonSet(set);
    EXPECT_TRUE(set.empty());
}

TEST_F(AutomataManagerQueries, OnlyTheNearestMemberChasesUnlessAllAreAsked)
{
    cRegisteredAutomaton* target = Make(10, 0, {100.0f, 0.0f, 100.0f});
    // The group members stand 10, 20 and 40 from the target along x, so which one is nearest does
    // not depend on the order they were made in.
    cRegisteredAutomaton* near = MakeOf(kPolice, {110.0f, 0.0f, 100.0f});
    cRegisteredAutomaton* far = MakeOf(kPolice, {120.0f, 0.0f, 100.0f});
    MakeOf(kPolice, {140.0f, 0.0f, 100.0f});

    EXPECT_TRUE(mManager->ChaseAutomaton(kPolice, 30.0f, target, false));
    EXPECT_NE(near->FindState(tAutomataState::kTypeChase), nullptr);
    EXPECT_EQ(far->FindState(tAutomataState::kTypeChase), nullptr);

    // A chaser already chasing cannot chase again.
    EXPECT_FALSE(mManager->ChaseAutomaton(near, target));
    // Asking for all succeeds even though the nearest member is already chasing and would refuse,
    // because another member in reach can still start.
    EXPECT_TRUE(mManager->ChaseAutomaton(kPolice, 30.0f, target, true));
    EXPECT_NE(far->FindState(tAutomataState::kTypeChase), nullptr);
    // An automaton cannot chase itself.
    EXPECT_FALSE(mManager->ChaseAutomaton(target, target));
}

TEST_F(AutomataManagerQueries, LandfillGroupsCountTilesAndOthersCountBuildings)
{
    cTileCountingLandfill landfill;
    WL::spLandfillDeveloper = &landfill;
    mManager->GroupCounts()[0x1403] = 7;
    // The two landfill groups have no entry in the counts, so 42 can come only from the landfill.
    // Group 0x1403 is read from the counts, and 0x1404, without an entry, gives 0.
    EXPECT_EQ(mManager->GetSourceBuildingCount(0x1402), 42u);
    EXPECT_EQ(mManager->GetSourceBuildingCount(0x1406), 42u);
    EXPECT_EQ(mManager->GetSourceBuildingCount(0x1403), 7u);
    EXPECT_EQ(mManager->GetSourceBuildingCount(0x1404), 0u);
    // The landfill is a local object, so the global pointer must be cleared before it goes out of
    // scope or later code would follow a dangling pointer.
    WL::spLandfillDeveloper = nullptr;
}

TEST_F(AutomataManagerQueries, SourceBuildingsAreCountedAsTheyComeAndGoAndRecountedFromTheCity)
{
    cUncounted<cFakeOccupant> school, college, shop;
    for (auto [occupant, groups] :
         {std::pair{&school, std::set<uint32>{0x10}}, std::pair{&college, std::set<uint32>{0x10, 0x30}},
          std::pair{&shop, std::set<uint32>{0x40}}})
    {
        occupant->mType = cIVQMOccupant::kTypeBuilding;
        occupant->mGroups = groups;
    }
    // Only groups that already have an entry are counted. The school and the college raise 0x10 to
    // 2, while 0x30 and 0x40 gain no entry of their own.
    mManager->GroupCounts() = {{0x10, 0}, {0x20, 0}};
    mManager->HandleNewBuilding(&school);
    mManager->HandleNewBuilding(&college);
    mManager->HandleNewBuilding(&shop);
    EXPECT_EQ(mManager->GroupCounts(), (std::unordered_map<uint32, uint32>{{0x10, 2}, {0x20, 0}}));
    // Removes the school once more than the count allows: 2, 1, 0 and then 0 again. The count is
    // unsigned, so a plain decrement would wrap round to 4294967295.
    for (int i = 0; i < 3; ++i)
        mManager->HandleRemoveOccupant(&school);
    EXPECT_EQ(mManager->GetSourceBuildingCount(0x10), 0u);

    // Starts from wrong numbers to show that a recount replaces them instead of adding to them.
    // Group 0x20 has no building in the list and must fall from 1 to 0.
    mManager->GroupCounts() = {{0x10, 5}, {0x20, 1}};
    mWorld.mOccupants.mListed = {&school, &college, &shop};
    mManager->RecountSourceBuildings();
    EXPECT_EQ(mManager->GroupCounts(), (std::unordered_map<uint32, uint32>{{0x10, 2}, {0x20, 0}}));
}

TEST_F(AutomataManagerQueries, AutomataGroupsCountTheirNearestSourceGroupAndACycleEnds)
{
    cGroupScriptSystem scripts;
    struct
    {
        cVQMOccupantGroupTemplate top{0x10};
        cVQMOccupantGroupTemplate middle{0x20, &top};
        cVQMOccupantGroupTemplate bottom{0x30, &middle};
        // Takes the address of a member constructed after it, which the language allows as long as
        // the object is not used yet. The two groups name each other and so form a cycle.
        cVQMOccupantGroupTemplate loopA{0x40, &loopB};
        cVQMOccupantGroupTemplate loopB{0x50, &loopA};
    } groups;
    groups.top.mSourceBuildingGroup = 0x900;
    scripts.mGroups = {{0x30, &groups.bottom}, {0x40, &groups.loopA}};
    mManager->SetScriptSystem(&scripts);
    mManager->GroupCounts()[0x900] = 3;

    // The search climbs from 0x30 through 0x20 to 0x10, the first with a source group, and returns
    // the count of 0x900, which is 3. The cycle names no source group, so the search has to stop
    // by itself and give 0, as does the unknown group 0x99.
    EXPECT_EQ(mManager->GetSourceBuildingCountForAutomataGroup(0x30), 3u);
    EXPECT_EQ(mManager->GetSourceBuildingCountForAutomataGroup(0x40), 0u);
    EXPECT_EQ(mManager->GetSourceBuildingCountForAutomataGroup(0x99), 0u);
    mManager->SetScriptSystem(nullptr);
}

TEST_F(AutomataManagerQueries, DispatchLocationsTranslateByKind)
{
    tDispatchLocation cell;
    cell.kind = tDispatchLocation::kCell;
    cell.cellX = 3, cell.cellZ = 4;
    tDispatchLocation rect = cell;
    rect.kind = tDispatchLocation::kCellRect;
    rect.cellX2 = 5, rect.cellZ2 = 8;
    tDispatchLocation unknown = cell;
    unknown.kind = 4;
    // The expected numbers follow from cells 16 units wide. Position 40, 70 falls in cell 2, 4.
    // Cell 3, 4 has its centre at 3 * 16 + 8 = 56 and 4 * 16 + 8 = 72. The rectangle includes its
    // last cells, so along x it runs from 48 to 96 with its middle at 72, and along z from 64 to
    // 144 with its middle at 104.
    const struct
    {
        tDispatchLocation location;
        bool known;
        VQMRect<int32> cells;
        cQ3DVector3 point;
    } cases[] = {
        {tDispatchLocation::AtPosition({40.0f, 2.0f, 70.0f}), true, {2, 4, 2, 4}, {40.0f, 2.0f, 70.0f}},
        {cell, true, {3, 4, 3, 4}, {56.0f, 0.0f, 72.0f}},
        {rect, true, {3, 4, 5, 8}, {72.0f, 0.0f, 104.0f}},
        {unknown, false, {}, {}},
        {tDispatchLocation::AtOccupant(nullptr), false, {}, {}},
    };
    for (const auto& c : cases)
    {
        VQMRect<int32> cells{};
        cQ3DVector3 point{};
        EXPECT_EQ(mManager->TranslateDispatchLocation(c.location, cells), c.known) << c.location.kind;
        EXPECT_EQ(mManager->TranslateDispatchLocation(c.location, point), c.known) << c.location.kind;
        // A location that cannot be translated has no expected result, so its outputs are not
        // compared.
        if (!c.known)
            continue;
        EXPECT_EQ(cells, c.cells) << c.location.kind;
        EXPECT_FLOAT_EQ(point.x, c.point.x) << c.location.kind;
        EXPECT_FLOAT_EQ(point.z, c.point.z) << c.location.kind;
    }
}

TEST_F(AutomataManagerQueries, AutomataCollideWhenTheirCirclesMeetWithinTheMargin)
{
    // Headed across the line between them, so that their rear ends are as
    // far apart as they are.
    const float across[3] = {0.0f, 0.0f, 1.0f};
    cRegisteredAutomaton* mover = Make(10, 0, {100.0f, 0.0f, 100.0f});
    mover->SetOrientation(across);
    mover->SetRadius(2.5f);
    const struct
    {
        float apart;
        float margin;
        // The two radii add up to 5, and the margin is added to that. Touching counts: 5 apart
        // with no margin collides and 5.01 does not, while a margin of 1 moves the limit to 6.
        bool collides;
    } cases[] = {{5.0f, 0.0f, true}, {5.01f, 0.0f, false}, {6.0f, 1.0f, true}, {6.05f, 1.0f, false}};
    for (const auto& c : cases)
    {
        cRegisteredAutomaton* other = Make(10, cVQMAutomaton::kFlagCollide, {100.0f + c.apart, 0.0f, 100.0f});
        other->SetOrientation(across);
        other->SetRadius(2.5f);
        EXPECT_EQ(mManager->GetCollidingAutomaton(mover, c.margin), c.collides ? other : nullptr)
            << c.apart << " " << c.margin;
        // Removed at once, so the next case does not find this automaton still beside the mover.
        mManager->RemoveAutomaton(other, true);
    }
}

TEST_F(AutomataManagerQueries, CreationPointsStayWithinTheReachAndUseTheLowerBoundWhenHigher)
{
    // A fixed seed makes the 200 points the same on each run.
    mManager->GetRandom().Seed(7);
    const cQ3DVector3 centre{500.0f, 0.0f, 500.0f};
    float farthest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        cQ3DVector3 point;
        ASSERT_TRUE(mManager->GetRandomCreationPoint(cTestAutomataManager::kGroup, centre, 100.0f, 10.0f,
                                                     point, cVQMAutomaton::kFlagIgnoreTerrain, nullptr));
        // The distance includes height, so a point lifted far above the centre would also break
        // the limit.
        const cQ3DVector3 d = point - centre;
        farthest = std::max(farthest, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
    EXPECT_LE(farthest, 100.0f);
    // At least one point lies more than 10 away, so the larger of the two distances passed sets
    // the reach here.
    EXPECT_GT(farthest, 10.0f);
    cQ3DVector3 point;
    EXPECT_FALSE(mManager->GetRandomCreationPoint(kPolice, centre, 1.0f, 2.0f, point, 0, nullptr));
}
