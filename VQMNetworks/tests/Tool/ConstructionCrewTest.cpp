/*
 * Follows construction crews from the drag they are handed to the moment they dissolve, using
 * fakes for sound, effects, ticks, messages, terrain and automata. A drag segment lays down steps,
 * cells and pieces; Build hands it to a crew, starts the work and gives up its own reference,
 * after which Tick and Send drive the crew with messages. Time comes from a static clock that
 * moves forward only in Tick, so each wait is exact. A crew may destroy itself inside a message,
 * so tests watch mCrewDestroyed and do not touch the crew afterwards. Reference counts on the
 * pieces show whether the crew let go of them.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cIVQMPathFollower.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace
{
using tCrewCell = cVQMNetworkConstructionCrew::tCell;
using tCrewStep = cVQMNetworkConstructionCrew::tDraggedStep;
constexpr uint32 kCrewSpeed = 32;

// The time all crews see through cJXTimer. The fixture sets it back to 1 for each test, so waits
// do not depend on the tests that ran before.
uint64 sCrewClockMs = 1;
uint64 CrewClock()
{
    return sCrewClockMs;
}

// Message server 2, noting the posted messages and the subscriptions held.
class cCrewMessageServer : public cOccupantMessages
{
public:
    bool AddNotification(cIHBMessageTarget2* target, uint32 type) override
    {
        // Counts additions and removals per target and type, so a subscription dropped twice shows
        // as -1 and a forgotten one as 1.
        ++mSubscriptions[{target, type}];
        return true;
    }
    bool RemoveNotification(cIHBMessageTarget2* target, uint32 type) override
    {
        --mSubscriptions[{target, type}];
        return true;
    }

    std::vector<Message> Of(uint32 type) const
    {
        std::vector<Message> found;
        for (const Message& message : mMessages)
            if (message.type == type)
                found.push_back(message);
        return found;
    }

    std::map<std::pair<cIHBMessageTarget2*, uint32>, int> mSubscriptions;
};

// The tick manager, keeping the targets registered and their priorities.
class cCrewTicks : public cFakeAnimationTicks
{
public:
    bool AddTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
        // Notes the priority and still forwards the call, so the base class keeps its own count of
        // tickables.
        mTargets[target] = priority;
        return cFakeAnimationTicks::AddTickableObject(target, priority);
    }
    bool RemoveTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
        // The entry goes only when the priority matches the one it was added with. Removal with a
        // different priority leaves the target listed, and the tests that expect an empty map then
        // fail.
        if (mTargets.count(target) && mTargets[target] == priority)
            mTargets.erase(target);
        return cFakeAnimationTicks::RemoveTickableObject(target, priority);
    }

    std::map<cIHBMessageTarget2*, uint32> mTargets;
};

// A crew that says when it is gone.
class cWatchedCrew : public cVQMNetworkConstructionCrew
{
public:
    // The flag belongs to the fixture and is reset here, so it describes the crew made last. It
    // must outlive the crew, because the destructor writes to it.
    explicit cWatchedCrew(bool& destroyed) : mDestroyed(destroyed) { mDestroyed = false; }
    ~cWatchedCrew() override { mDestroyed = true; }

private:
    bool& mDestroyed;
};

// A vehicle or worker of the crew: it follows the straight path it is put
// on, as a traffic automaton would.
class cCrewAutomaton : public cNullVQMAutomaton, public cIVQMPathFollower
{
public:
    // Answers for the path follower interface alone. The reference counts below are fixed at 1, as
    // the manager's deque owns the object and not whoever asks for it.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMPathFollower::kIID)
            return false;
        *out = static_cast<cIVQMPathFollower*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    void SetAutomataFlag(uint32 flag, bool on) override { mFlagsSet[flag] = on; }
    // Copies three floats starting at x, so it relies on x, y and z lying next to each other in
    // the vector.
    void GetPosition(float* position) override { std::copy_n(&mPosition.x, 3, position); }
    void MoveTo(const float* position, const float*) override
    {
        mPosition = {position[0], position[1], position[2]};
    }
    void SetOpacity(float target, float) override { mOpacity = target; }
    void SetOrientation(const float* direction) override
    {
        mHeading = {direction[0], direction[1], direction[2]};
    }

    void SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points*, bool) override
    {
        mPathPiece = piece;
        // Points into the piece's own path map, so the path can be followed only while the piece
        // keeps its path info.
        mpPath = piece->GetPathInfo()->GetPath(key, nullptr);
    }
    // Moves straight toward the last point of the path. It returns true while some way is left and
    // false on arrival, with the position set to the end: from x 24 toward 32, a distance of 8
    // arrives and one of 3 gives 27. Without a path it returns false and leaves the position
    // alone. Points in between are ignored, so this suits two-point lanes.
    bool InterpolateAlongPath(float distance, const cQ3DVector3& from, cQ3DVector3& to, int32*, const Points*,
                              float*) override
    {
        if (!mpPath)
            return false;
        const cQ3DVector3 end = mpPath->back();
        cQ3DVector3 along = end - from;
        const float left = along.GetLength();
        // Testing this before the division also covers a vehicle already at the end, whose
        // remaining way has no direction to normalise.
        if (distance >= left)
        {
            to = end;
            return false;
        }
        along.Normalize();
        to = from + along * distance;
        return true;
    }
    void SetPathOffset(float offset) override { mPathOffset = offset; }
    cIQ3DModelInstanceAnimated* GetModelInstance() override { return nullptr; }

    uint32 mGroup = 0;
    uint32 mFlags = 0;
    uint8 mPriority = 0;
    cHBPersistResourceKey mKey;
    cQ3DVector3 mPosition;
    cQ3DVector3 mHeading;
    // Opacity and path offset start at -1, a value the tests do not expect, so a call that was
    // left out cannot pass for one that set 0.
    float mOpacity = -1.0f;
    float mPathOffset = -1.0f;
    std::map<uint32, bool> mFlagsSet;
    cIVQMNetworkOccupant* mPathPiece = nullptr;
    const Points* mpPath = nullptr;
};

// A vehicle or pedestrian manager that keeps what it makes and notes what
// is still in the city.
class cCrewAutomataManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2*, uint8 priority,
                                    const cQ3DVector3*) override
    {
        // A deque keeps its elements in place as it grows at the end, so the pointers already
        // given to a crew stay valid. A vector could move them.
        cCrewAutomaton& made = mMade.emplace_back();
        made.mGroup = group;
        made.mPosition = position;
        made.mFlags = flags;
        made.mKey = key;
        made.mPriority = priority;
        mLive.insert(&made);
        return &made;
    }
    // Takes the automaton out of the live set but keeps its record in mMade, so a test can still
    // read what it was. Removing it a second time returns false.
    bool RemoveAutomaton(cIVQMAutomaton* automaton, bool) override { return mLive.erase(automaton) == 1; }

    // Lists the automata still in the city in the order they were made, so the lead vehicle comes
    // before a trailing one made later.
    std::vector<cCrewAutomaton*> Live() const
    {
        std::vector<cCrewAutomaton*> live;
        for (cCrewAutomaton& made : const_cast<std::deque<cCrewAutomaton>&>(mMade))
            if (mLive.count(&made))
                live.push_back(&made);
        return live;
    }

    std::deque<cCrewAutomaton> mMade;
    std::set<cIVQMAutomaton*> mLive;
};

class cCrewTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.count({x, z}) != 0; }

    std::set<std::pair<uint32, uint32>> mWater;
};

// A piece with two straight lanes across its cell at height 0: toward +x
// 2 m past the cell's middle line, toward -x 2 m before it.
Piece MakePathedPieceInCell(uint32 x, uint32 z)
{
    // Opens KeepPathInfo to this function through a small derived type.
    struct cPathedPiece : cVQMNetworkOccupant
    {
        void Lay(cIVQMPathInfo* paths) { KeepPathInfo(paths); }
    };
    auto* piece = new cPathedPiece;
    Piece held(piece);
    const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
    const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
    piece->Init(corners);
    cJXAutoRefCount<cVQMPathInfo> paths(new cVQMPathInfo);
    // For cell (1, 3) this lane runs from (16, 58) to (32, 58) and the one below returns from (32,
    // 54) to (16, 54), each 2 m from the middle line at z 56.
    paths->GetPathMap()[VQMPathKey::Make(VQMPathKey::kKindPath, 1, 0, 0, 2)] = {
        {{x0, 0, z0 + 10}, {x0 + 16, 0, z0 + 10}}, 16.0f, 0};
    paths->GetPathMap()[VQMPathKey::Make(VQMPathKey::kKindPath, 1, 0, 2, 0)] = {
        {{x0 + 16, 0, z0 + 6}, {x0, 0, z0 + 6}}, 16.0f, 0};
    piece->Lay(paths);
    return held;
}

// A drag as the tool hands it over: steps, their cells and one new piece
// per cell.
struct tCrewSegment
{
    std::vector<tCrewStep> steps;
    std::vector<tCrewCell> cells;
    // Holds the test's own reference to each piece. A count of 1 at the end of a test therefore
    // means that the crew has let go.
    std::map<std::pair<uint32, uint32>, Piece> pieces;
    // New pieces get a lane to drive and stand on.
    bool pathed = false;

    void AddStep(std::initializer_list<tCrewCell> stepCells, int32 kind = tCrewStep::kRegular)
    {
        tCrewStep step;
        // A step names its cells by the first and last index into the shared list, both inclusive.
        // With two cells in each step, the second step covers indices 2 and 3.
        step.mFirst = int32(cells.size());
        for (const tCrewCell& cell : stepCells)
        {
            cells.push_back(cell);
            // A cell dragged over again within one segment keeps the piece it already has.
            if (!pieces.count({cell.x, cell.z}))
                pieces[{cell.x, cell.z}] = pathed ? MakePathedPieceInCell(cell.x, cell.z)
                                                  : MakePieceInCell(int(cell.x), int(cell.z));
        }
        step.mLast = int32(cells.size()) - 1;
        step.mKind = kind;
        steps.push_back(step);
    }
    cIVQMNetworkOccupant* At(uint32 x, uint32 z) { return pieces.at({x, z}); }
    // The tool's list: one reference each, new pieces translucent.
    cVQMNetworkConstructionCrew::tPieceList List()
    {
        cVQMNetworkConstructionCrew::tPieceList list;
        for (auto& [cell, piece] : pieces)
        {
            piece->SetNetworkFlag(kNetworkFlagTranslucent);
            // The reference that goes with the list is separate from the one in the map, so pieces
            // stay valid for the test after the crew has released them.
            piece->AddRef();
            list.push_back(piece);
        }
        return list;
    }
};

// Steps run along x from cell 1, one cell each, so a test can address a piece by its step number.
tCrewSegment StraightRow(uint32 steps, uint32 z = 3, bool pathed = false)
{
    tCrewSegment segment;
    segment.pathed = pathed;
    for (uint32 x = 1; x <= steps; ++x)
        segment.AddStep({{x, z}});
    return segment;
}

class ConstructionCrewTest : public ::testing::Test
{
protected:
    // Sets up the services that all crews need, but no vehicles, pedestrians or terrain. A test
    // that wants automata calls PeopleTheCity before Build.
    ConstructionCrewTest()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.AddSystemService(mTicks);
        mCity.mpNetworkManager = mManager;
        WL::spSS = mSound;
        WL::spEffectsManager = &mEffects;
        WL::spView3D = &mView;
        sCrewClockMs = 1;
        cJXTimer::SetTickSource(CrewClock);
    }
    ~ConstructionCrewTest() override
    {
        // Crews still at work go before the services they use.
        cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
        closing->SetType(cVQMNetworkManager::kMsgCityClosing);
        // Closing the city makes the manager shut down the crews it still holds, while the ticks,
        // sound and effects they let go of are still there.
        mManager->DoMessage(closing);
        cJXTimer::SetTickSource(nullptr);
        WL::spVehicleManager = nullptr;
        WL::spPedestrianManager = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spView3D = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spSS = nullptr;
        mCity.mpNetworkManager = nullptr;
        mFramework.RemoveSystemService(mTicks);
        cHBFramework::sSetFrameWork(nullptr);
    }

    // A crew as the driver leaves it: initialised, handed the segment,
    // construction begun and the driver's reference gone.
    cVQMNetworkConstructionCrew* Build(tCrewSegment& segment, uint32 cellsAcross = 1, float seconds = 1.5f)
    {
        auto* crew = new cWatchedCrew(mCrewDestroyed);
        crew->AddRef();
        crew->Init(cellsAcross, seconds, float(kCrewSpeed), kLeadModel, kTrailingModel, 1);
        auto list = segment.List();
        crew->AddNetworkSegment(&list, &segment.steps, &segment.cells);
        // Opens what is left in the list. The crew's own pieces stay closed through this call, as
        // the tests see right after Build.
        cVQMNetworkConstructionCrew::MarkOccupantsUsable(list, true);
        crew->BeginConstruction();
        // From here the returned pointer owns nothing; the manager's reference keeps a working
        // crew alive. If the crew had nothing to do it is already gone, and null is returned
        // instead of a dangling pointer.
        crew->Release();
        return mCrewDestroyed ? nullptr : crew;
    }

    // Advances the clock before sending the tick, so the crew's timer and the elapsed time in the
    // message agree. The message carries microseconds, so 250 ms becomes 250000. The crew may be
    // gone when this returns.
    void Tick(cVQMNetworkConstructionCrew* crew, uint64 afterMs)
    {
        sCrewClockMs += afterMs;
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
        tick->SetType(kVQMMessageAnimationTick);
        tick->SetData2(afterMs * 1000);
        crew->DoMessage(tick);
    }

    static void Send(cVQMNetworkConstructionCrew* crew, uint32 type, cIHBUnknown* object)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetIHBUnknown(object);
        crew->DoMessage(message);
    }

    // List marks new pieces translucent, so an opened piece must have gained one flag and lost the
    // other.
    static bool Usable(cIVQMNetworkOccupant* piece)
    {
        return piece->HasNetworkFlag(kNetworkFlagUsable) && !piece->HasNetworkFlag(kNetworkFlagTranslucent);
    }
    // Release returns the count that remains, so adding and dropping a reference reads the count
    // without changing it.
    static uint32 References(cIHBUnknown* object)
    {
        object->AddRef();
        return object->Release();
    }
    static std::vector<bool> UsableRow(tCrewSegment& segment, uint32 steps, uint32 z = 3)
    {
        std::vector<bool> usable;
        for (uint32 x = 1; x <= steps; ++x)
            usable.push_back(Usable(segment.At(x, z)));
        return usable;
    }

    // The city's vehicles, pedestrians and ground, for the crews' automata.
    void PeopleTheCity()
    {
        WL::spVehicleManager = &mVehicles;
        WL::spPedestrianManager = &mPedestrians;
        WL::spTerrainMap = &mTerrain;
    }

    static constexpr uint32 kLeadModel = 0x1EAD;
    static constexpr uint32 kTrailingModel = 0x7A11;

    cHBFramework mFramework;
    cCrewAutomataManager mVehicles;
    cCrewAutomataManager mPedestrians;
    cCrewTerrain mTerrain;
    cJXAutoRefCount<cCrewTicks> mTicks{new cCrewTicks};
    cSizedCity mCity{16, 16};
    cJXAutoRefCount<cVQMNetworkManager> mManager{new cVQMNetworkManager};
    cCrewMessageServer mServer;
    cJXAutoRefCount<cFakeSndSys> mSound{new cFakeSndSys};
    cFakeEffectsManager mEffects;
    // The normal view level, where open pieces are drawn solid.
    cUncounted<cNullView3DWin> mView;
    bool mCrewDestroyed = false;
};

// Four steps is the longest drag that opens at once. Such a crew has opened its pieces, registered
// for no ticks and gone by the time Build returns, which is why Build gives null.
TEST_F(ConstructionCrewTest, DragsOfUpToFourStepsOpenAtOnceWithoutACrewAtWork)
{
    for (uint32 steps = 1; steps <= 4; ++steps)
    {
        tCrewSegment row = StraightRow(steps);
        EXPECT_EQ(Build(row), nullptr) << steps;
        EXPECT_TRUE(mCrewDestroyed);
        EXPECT_EQ(mTicks->mTickables, 0);
        for (bool usable : UsableRow(row, steps))
            EXPECT_TRUE(usable) << steps;
        EXPECT_EQ(References(row.At(1, 3)), 1u);
    }
}

// Each piece takes 1.5 seconds. At 1499 ms the first is still closed and at 1500 ms it opens; the
// sixth tick of that length opens the last piece and ends the crew.
TEST_F(ConstructionCrewTest, ACrewOpensItsPiecesOneAtATimeAndThenGoes)
{
    tCrewSegment row = StraightRow(6);
    cVQMNetworkConstructionCrew* crew = Build(row);
    ASSERT_NE(crew, nullptr);
    // Kept as a bare address, because the messages are compared with it after the crew has been
    // destroyed.
    void* const crewAddress = crew;
    EXPECT_EQ(mTicks->mTargets[crew], cVQMNetworkConstructionCrew::kTickPriority);
    EXPECT_EQ(UsableRow(row, 6), std::vector<bool>(6, false));
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(row.At(1, 3)), 1u);
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_EQ(mEffects.mMade[0]->mName, "road_construction_dust");
    EXPECT_TRUE(mEffects.mMade[0]->mStarted);
    // The dust starts over the middle of the first cell, 16 + 8 = 24, and has stopped once that
    // piece is open.
    EXPECT_FLOAT_EQ(mEffects.mMade[0]->mSourceTransform.translation.x, 24.0f);

    Tick(crew, 1499);
    EXPECT_FALSE(Usable(row.At(1, 3)));
    Tick(crew, 1);
    EXPECT_EQ(UsableRow(row, 6), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_FALSE(mEffects.mMade[0]->mStarted);
    for (int piece = 2; piece <= 5; ++piece)
        Tick(crew, 1500);
    EXPECT_EQ(UsableRow(row, 6), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_FALSE(mCrewDestroyed);
    Tick(crew, 1500);
    EXPECT_EQ(UsableRow(row, 6), std::vector<bool>(6, true));
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_TRUE(mTicks->mTargets.empty());
    EXPECT_EQ(References(row.At(6, 3)), 1u);

    // The audio hears the crew start, move five times and finish.
    const auto started = mServer.Of(cVQMNetworkConstructionCrew::kMsgCrewStartedOrFinished);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].object, row.At(1, 3)->AsOccupant());
    EXPECT_EQ(started[0].data2, 1u);
    EXPECT_EQ(started[1].object, nullptr);
    EXPECT_EQ(started[1].data2, 0u);
    EXPECT_EQ(started[1].data3, row.At(6, 3)->GetNetworkFlag());
    const auto moved = mServer.Of(cVQMNetworkConstructionCrew::kMsgCrewMoved);
    // Six pieces mean five moves between them. The finish is told apart from the start by a null
    // object and a count of 0.
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_EQ(moved[4].object, row.At(6, 3)->AsOccupant());
    EXPECT_EQ(moved[4].void1, crewAddress);
    EXPECT_EQ(started[0].void1, crewAddress);
}

TEST_F(ConstructionCrewTest, WithoutASoundSystemNoConstructionSoundIsPosted)
{
    // Cleared before Build, since the crew would post its start as construction begins.
    WL::spSS = nullptr;
    // Five steps is the shortest row that leaves a crew at work.
    tCrewSegment row = StraightRow(5);
    cVQMNetworkConstructionCrew* crew = Build(row, 1, 0.0f);
    ASSERT_NE(crew, nullptr);
    // With no time per cell this one tick takes the crew through all its moves to the finish, so
    // each kind of sound message would have had its chance.
    Tick(crew, 16);
    EXPECT_TRUE(mServer.Of(cVQMNetworkConstructionCrew::kMsgCrewStartedOrFinished).empty());
    EXPECT_TRUE(mServer.Of(cVQMNetworkConstructionCrew::kMsgCrewMoved).empty());
}

TEST_F(ConstructionCrewTest, NoTimePerCellEndsAtTheFirstTickWithEveryPieceOpen)
{
    tCrewSegment row = StraightRow(7);
    cVQMNetworkConstructionCrew* crew = Build(row, 1, 0.0f);
    ASSERT_NE(crew, nullptr);
    // Even with no time per cell, the start of construction opens nothing; the work is done by the
    // tick.
    EXPECT_FALSE(Usable(row.At(1, 3)));
    Tick(crew, 16);
    EXPECT_EQ(UsableRow(row, 7), std::vector<bool>(7, true));
    EXPECT_TRUE(mCrewDestroyed);
}

TEST_F(ConstructionCrewTest, AWideStraightDragGivesEachLaneItsOwnCrew)
{
    tCrewSegment road;
    for (uint32 x = 1; x <= 6; ++x)
        road.AddStep({{x, 3}, {x, 4}});
    // Two cells across make two crews inside the one object, one along z 3 and one along z 4. They
    // work side by side, so a single interval opens the first piece of both.
    cVQMNetworkConstructionCrew* crew = Build(road, 2);
    ASSERT_NE(crew, nullptr);
    ASSERT_EQ(crew->GetCrews().size(), 2u);
    const auto& lanes = crew->GetCrews();
    EXPECT_EQ(lanes[0].mPieceCount, 6);
    EXPECT_EQ(lanes[1].mPieceCount, 6);
    EXPECT_EQ(lanes[0].mPieces.front(), road.At(1, 3));
    EXPECT_EQ(lanes[1].mPieces.back(), road.At(6, 4));
    Tick(crew, 1500);
    EXPECT_TRUE(Usable(road.At(1, 3)));
    EXPECT_TRUE(Usable(road.At(1, 4)));
    EXPECT_FALSE(Usable(road.At(2, 3)));
}

// Two walkers leave (1, 1): one by x first, one by z first; they meet on
// every cell of the diagonal.
TEST_F(ConstructionCrewTest, ADiagonalWideDragSharesItsDiagonalPiecesBetweenBothCrews)
{
    tCrewSegment road;
    // Step 1 holds (1, 1), (2, 1) and (1, 2), step 2 holds (2, 2), (3, 2) and (2, 3), and so on:
    // five shared diagonal cells with a cell on either side of each.
    for (uint32 i = 1; i <= 5; ++i)
        road.AddStep({{i, i}, {i + 1, i}, {i, i + 1}});
    cVQMNetworkConstructionCrew* crew = Build(road, 2);
    ASSERT_NE(crew, nullptr);
    for (uint32 i = 1; i <= 5; ++i)
        EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(i, i)), 2u) << i;
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(2, 1)), 1u);
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(1, 2)), 1u);
    // One reference is the test's own and each of the two crews holds one more.
    EXPECT_EQ(References(road.At(3, 3)), 3u);

    Tick(crew, 1500);
    // Both crews start on (1, 1), so both have finished with it after one interval. It opens, and
    // its crew count falls to 0.
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(1, 1)), 0u);
    EXPECT_TRUE(Usable(road.At(1, 1)));
    EXPECT_FALSE(Usable(road.At(2, 1)));
    // The limit on ticks turns a crew that does not finish into a failed check instead of an
    // endless loop.
    for (int piece = 0; piece < 40 && !mCrewDestroyed; ++piece)
        Tick(crew, 1500);
    EXPECT_TRUE(mCrewDestroyed);
    for (auto& [cell, piece] : road.pieces)
    {
        EXPECT_TRUE(Usable(piece)) << cell.first << "," << cell.second;
        EXPECT_EQ(References(piece->AsOccupant()), 1u);
    }
}

// Pieces can be removed from the city while a crew still has them ahead. The crew must release a
// removed piece, go on to the next if it was the one being worked on, and end once none is left.
TEST_F(ConstructionCrewTest, RemovingTheCurrentPieceMovesTheCrewOnAndRemovingTheLastEndsIt)
{
    tCrewSegment row = StraightRow(6);
    cVQMNetworkConstructionCrew* crew = Build(row);
    ASSERT_NE(crew, nullptr);
    Send(crew, cVQMNetworkConstructionCrew::kMsgOccupantRemoved, row.At(1, 3)->AsOccupant());
    EXPECT_EQ(crew->GetCrews()[0].mpCurrentPiece, row.At(2, 3));
    EXPECT_EQ(References(row.At(1, 3)), 1u);

    // A piece further on just leaves the list.
    Send(crew, cVQMNetworkConstructionCrew::kMsgOccupantRemoved, row.At(4, 3)->AsOccupant());
    // Six pieces less the first and the fourth leave four, and the piece being worked on does not
    // change.
    EXPECT_EQ(crew->GetCrews()[0].mPieces.size(), 4u);
    EXPECT_EQ(References(row.At(4, 3)), 1u);

    for (uint32 x : {2, 3, 5})
        Send(crew, cVQMNetworkConstructionCrew::kMsgOccupantRemoved, row.At(x, 3)->AsOccupant());
    EXPECT_EQ(crew->GetCrews()[0].mpCurrentPiece, row.At(6, 3));
    Send(crew, cVQMNetworkConstructionCrew::kMsgOccupantRemoved, row.At(6, 3)->AsOccupant());
    // A count of -1 marks a crew with nothing left to do. The object outlives the removal message
    // and goes at the next tick.
    EXPECT_EQ(crew->GetCrews()[0].mPieceCount, -1);
    EXPECT_FALSE(mCrewDestroyed);
    Tick(crew, 16);
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_EQ(References(row.At(6, 3)), 1u);
}

TEST_F(ConstructionCrewTest, ClosingTheCityOpensEveryPieceHandedOver)
{
    tCrewSegment row = StraightRow(8);
    cVQMNetworkConstructionCrew* crew = Build(row);
    ASSERT_NE(crew, nullptr);
    // One piece is opened in the usual way first, so the closing meets a crew in the middle of its
    // row.
    Tick(crew, 1500);
    Send(crew, cVQMNetworkConstructionCrew::kMsgCityClosing, nullptr);
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_EQ(UsableRow(row, 8), std::vector<bool>(8, true));
    EXPECT_TRUE(mTicks->mTargets.empty());
    // Every subscription the crew took must have been given back, or the server would go on
    // sending to a destroyed target.
    for (const auto& [subscription, count] : mServer.mSubscriptions)
        EXPECT_EQ(count, 0) << std::hex << subscription.second;
    for (auto& [cell, piece] : row.pieces)
        EXPECT_EQ(References(piece->AsOccupant()), 1u);
    EXPECT_FALSE(mEffects.mMade.back()->mStarted);
}

// Crews are not saved: a save opens what they still hold, or the loaded
// city would keep those pieces closed.
TEST_F(ConstructionCrewTest, ASaveOpensEveryPieceHandedOver)
{
    tCrewSegment row = StraightRow(8);
    cVQMNetworkConstructionCrew* crew = Build(row);
    ASSERT_NE(crew, nullptr);
    Tick(crew, 1500);
    // Checked before the message is sent, because Send calls the crew directly and would reach it
    // without a subscription as well.
    EXPECT_EQ((mServer.mSubscriptions[{crew, cVQMNetworkConstructionCrew::kMsgAboutToSave}]), 1);
    Send(crew, cVQMNetworkConstructionCrew::kMsgAboutToSave, nullptr);
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_EQ(UsableRow(row, 8), std::vector<bool>(8, true));
    EXPECT_TRUE(mTicks->mTargets.empty());
}

// The manager holds the last reference: unregistering in the middle of a
// shutdown must not free the crew under it.
TEST_F(ConstructionCrewTest, AShutdownThatDropsTheLastReferenceFinishesFirst)
{
    tCrewSegment row = StraightRow(6);
    cVQMNetworkConstructionCrew* crew = Build(row);
    ASSERT_NE(crew, nullptr);
    // The call must still return its result although the crew is destroyed during it, and the
    // pieces must all have been opened on the way.
    EXPECT_TRUE(crew->Shutdown());
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_EQ(UsableRow(row, 6), std::vector<bool>(6, true));

    // The same as the city closes and the manager shuts its crews down.
    tCrewSegment other = StraightRow(6, 5);
    ASSERT_NE(Build(other), nullptr);
    cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
    closing->SetType(cVQMNetworkManager::kMsgCityClosing);
    // Here the manager receives the message and passes the shutdown on, in contrast to the first
    // row, where the crew is called directly.
    mManager->DoMessage(closing);
    EXPECT_TRUE(mCrewDestroyed);
}

// Workers stand about the piece at work, within their scatter of its lane.
void ExpectCrewWorkersOn(const std::vector<cCrewAutomaton*>& workers, float x0)
{
    // The number of workers varies from run to run, so a range is checked and not an exact count.
    EXPECT_GE(workers.size(), 4u);
    EXPECT_LE(workers.size(), 7u);
    for (const cCrewAutomaton* worker : workers)
    {
        EXPECT_EQ(worker->mGroup, cVQMNetworkConstructionCrew::kWorkerGroup);
        EXPECT_EQ(worker->mFlags, cVQMNetworkConstructionCrew::kWorkerFlags);
        EXPECT_EQ(worker->mPriority, 0);
        // Using at makes the check fail if the flag was not touched at all, whereas the index
        // operator would quietly supply false.
        EXPECT_FALSE(worker->mFlagsSet.at(2));
        // Workers keep to the middle half of the lane, 4 to 12 m into the cell, give or take 2.5
        // m. For the first cell that allows x from 17.5 to 30.5.
        EXPECT_GE(worker->mPosition.x, x0 + 4.0f - 2.5f);
        EXPECT_LE(worker->mPosition.x, x0 + 12.0f + 2.5f);
        // The cell's middle line is z 56; the lanes lie 2 m to either side of it, and the scatter
        // adds another 2.5 m.
        EXPECT_NEAR(worker->mPosition.z, 56.0f, 2.0f + 2.5f);
    }
}

TEST_F(ConstructionCrewTest, WorkersStandAtTheCrewsPieceAndTheLeadVehicleDrivesAheadToTheNextMidpoint)
{
    PeopleTheCity();
    tCrewSegment row = StraightRow(5, 3, true);
    cVQMNetworkConstructionCrew* crew = Build(row);
    ASSERT_NE(crew, nullptr);
    ExpectCrewWorkersOn(mPedestrians.Live(), 16.0f);

    // The lead vehicle starts at the middle of the first piece's lane,
    // bound for the middle of the second's.
    ASSERT_EQ(mVehicles.Live().size(), 1u);
    cCrewAutomaton* lead = mVehicles.Live().front();
    EXPECT_EQ(lead->mGroup, cVQMNetworkConstructionCrew::kVehicleGroup);
    EXPECT_EQ(lead->mFlags, cVQMNetworkConstructionCrew::kVehicleFlags);
    EXPECT_EQ(lead->mPriority, 50);
    EXPECT_EQ(lead->mKey, cHBPersistResourceKey(0x5AD0E817, 0xBADB57F1, kLeadModel));
    EXPECT_FALSE(lead->mFlagsSet.at(2));
    EXPECT_FLOAT_EQ(lead->mPosition.x, 24.0f);
    EXPECT_EQ(lead->mPathPiece, row.At(1, 3));
    EXPECT_EQ(lead->mPathOffset, 0.0f);

    // 32 m/s: a quarter of a second is 8 m, the end of the first lane; the
    // next tick puts it on the second piece's lane and the one after brings
    // it to that lane's middle.
    Tick(crew, 250);
    EXPECT_FLOAT_EQ(lead->mPosition.x, 32.0f);
    Tick(crew, 100);
    EXPECT_EQ(lead->mPathPiece, row.At(2, 3));
    Tick(crew, 250);
    // The middle of the second cell is 32 + 8 = 40, and z 58 is the lane toward +x. Only 600 ms
    // have passed, so the first piece is still closed although the vehicle has arrived.
    EXPECT_FLOAT_EQ(lead->mPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(lead->mPosition.z, 58.0f);
    EXPECT_TRUE(crew->GetCrews()[0].mLeadVehicle.mbArrived);
    EXPECT_FALSE(Usable(row.At(1, 3)));

    // The crew moves on: new workers on the second piece, the first ones
    // gone, and a trailing vehicle behind it.
    const auto firstWorkers = mPedestrians.mMade.size();
    // Brings the total to 1600 ms, past the 1.5 seconds of the first piece.
    Tick(crew, 1000);
    EXPECT_TRUE(Usable(row.At(1, 3)));
    EXPECT_EQ(crew->GetCrews()[0].mpCurrentPiece, row.At(2, 3));
    std::vector<cCrewAutomaton*> secondWorkers = mPedestrians.Live();
    // The workers still in the city are exactly those made since the move, so the first group was
    // taken away and not sent ahead.
    EXPECT_EQ(mPedestrians.mMade.size(), firstWorkers + secondWorkers.size());
    ExpectCrewWorkersOn(secondWorkers, 32.0f);
    ASSERT_EQ(mVehicles.Live().size(), 2u);
    EXPECT_EQ(mVehicles.Live()[1]->mKey.instance, kTrailingModel);
    // The move gives the lead vehicle a new goal, so its arrival no longer counts.
    EXPECT_FALSE(crew->GetCrews()[0].mLeadVehicle.mbArrived);

    // Five pieces need 7.5 seconds and the loop allows 20, enough for the crew to finish and still
    // bounded.
    for (int tick = 0; tick < 200 && !mCrewDestroyed; ++tick)
        Tick(crew, 100);
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_EQ(UsableRow(row, 5), std::vector<bool>(5, true));
    EXPECT_TRUE(mVehicles.mLive.empty());
    EXPECT_TRUE(mPedestrians.mLive.empty());
    for (auto& [cell, piece] : row.pieces)
        EXPECT_EQ(References(piece->AsOccupant()), 1u);
}

// A crew's workers all face one way, drawn from the seed clock's second, so
// that a run with the clock held repeats.
TEST_F(ConstructionCrewTest, WorkersFaceTheWayTheSeedClocksSecondDraws)
{
    constexpr std::time_t kMoment = 1700000000;
    PeopleTheCity();
    const auto headingAt = [this](std::time_t moment, uint32 z)
    {
        // The clock is held before Build, because the workers are made and turned while
        // construction begins, and set free straight after.
        JXFixSeedClocks(moment);
        tCrewSegment row = StraightRow(5, z, true);
        // Crews of earlier calls are still at work and their workers are in the same deque. The
        // old size marks where this call's workers begin.
        const size_t before = mPedestrians.mMade.size();
        Build(row);
        JXFixSeedClocks(std::nullopt);
        std::vector<cQ3DVector3> headings;
        for (size_t made = before; made < mPedestrians.mMade.size(); ++made)
            headings.push_back(mPedestrians.mMade[made].mHeading);
        EXPECT_GE(headings.size(), 4u);
        for (const cQ3DVector3& heading : headings)
        {
            EXPECT_EQ(heading, headings.front());
            EXPECT_NEAR(heading.GetLength(), 1.0f, 1e-4f);
            EXPECT_EQ(heading.y, 0.0f);
        }
        // The count check above does not stop the function, so an empty list must not reach front.
        return headings.empty() ? cQ3DVector3{} : headings.front();
    };
    const cQ3DVector3 first = headingAt(kMoment, 3);
    // The next second gives another direction, while the first second gives the same one again on
    // another row, so the row has no influence. Each call uses its own z because the earlier crews
    // still hold their rows.
    EXPECT_NE(headingAt(kMoment + 1, 7), first);
    EXPECT_EQ(headingAt(kMoment, 11), first);
}

// Off the lanes a vehicle stands at the piece and the piece opens at once;
// over water, or with no ground at all, it is not shown.
TEST_F(ConstructionCrewTest, APieceWithoutPathsPlacesTheVehicleAtItAndOpensIt)
{
    struct tGround
    {
        bool terrain;
        bool water;
        float opacity;
    };
    for (const tGround ground :
         {tGround{true, false, 1.0f}, tGround{true, true, 0.0f}, tGround{false, false, 0.0f}})
    {
        PeopleTheCity();
        mTerrain.mWater.clear();
        if (ground.water)
            mTerrain.mWater.insert({1, 3});
        if (!ground.terrain)
            WL::spTerrainMap = nullptr;
        // Live automata are cleared for each round but the records stay, so the vehicle of this
        // round is the last one made.
        mVehicles.mLive.clear();
        tCrewSegment row = StraightRow(5, 3);
        cVQMNetworkConstructionCrew* crew = Build(row);
        ASSERT_NE(crew, nullptr);
        // Workers are placed along a lane, and these pieces have none, so no pedestrians are made.
        EXPECT_TRUE(mPedestrians.mLive.empty());
        ASSERT_EQ(mVehicles.mLive.size(), 1u);
        const cCrewAutomaton& vehicle = mVehicles.mMade.back();
        EXPECT_FLOAT_EQ(vehicle.mPosition.x, 24.0f);
        // The middle of cell (1, 3): 16 + 8 along x and 48 + 8 along z.
        EXPECT_FLOAT_EQ(vehicle.mPosition.z, 56.0f);
        EXPECT_EQ(vehicle.mOpacity, ground.opacity) << ground.terrain << ground.water;
        EXPECT_EQ(UsableRow(row, 5), (std::vector<bool>{true, false, false, false, false}));
        // On its way it stands at the next piece, which opens in turn.
        Tick(crew, 100);
        EXPECT_FLOAT_EQ(vehicle.mPosition.x, 40.0f);
        EXPECT_EQ(UsableRow(row, 5), (std::vector<bool>{true, true, false, false, false}));
        crew->Shutdown();
        EXPECT_TRUE(mVehicles.mLive.empty());
    }
}

// Hands the crew two segments that overlap on one cell, without Build, since that starts work
// after a single segment.
TEST_F(ConstructionCrewTest, ARepeatedStepCountsOnceAndItsNewPieceTakesTheOldOnesPlace)
{
    auto* crew = new cWatchedCrew(mCrewDestroyed);
    crew->AddRef();
    crew->Init(1, 1.5f, 32.0f, 0, 0, 1);
    tCrewSegment first = StraightRow(3);
    auto firstList = first.List();
    // A piece off the dragged cells opens at once.
    Piece aside = MakePieceInCell(9, 9);
    aside->AddRef();
    // The list now carries a piece on no dragged cell. The crew will not come to it, so it is
    // opened as soon as the segment is handed over.
    firstList.push_back(aside);
    crew->AddNetworkSegment(&firstList, &first.steps, &first.cells);
    EXPECT_TRUE(Usable(aside));
    cVQMNetworkConstructionCrew::MarkOccupantsUsable(firstList, true);

    // The second segment starts where the first ended, on (3, 3).
    tCrewSegment second;
    for (uint32 x = 3; x <= 5; ++x)
        second.AddStep({{x, 3}});
    auto secondList = second.List();
    crew->AddNetworkSegment(&secondList, &second.steps, &second.cells);
    // The crew has given up the old piece on the shared cell, and the reference left is the test's
    // own.
    EXPECT_EQ(References(first.At(3, 3)), 1u);
    crew->BeginConstruction();
    crew->Release();
    // Five distinct steps: more than open at once.
    ASSERT_FALSE(mCrewDestroyed);
    const auto& pieces = crew->GetCrews()[0].mPieces;
    // Three steps and three steps with one in common make five. The new piece sits at index 2,
    // where the old one was, so the crew's order still follows the drag.
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(*std::next(pieces.begin(), 2), second.At(3, 3));
    EXPECT_EQ(pieces.back(), second.At(5, 3));
    crew->Shutdown();
}
} // namespace
