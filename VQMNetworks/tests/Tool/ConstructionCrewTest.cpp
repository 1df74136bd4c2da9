#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

namespace
{
using tCrewCell = cVQMNetworkConstructionCrew::tCell;
using tCrewStep = cVQMNetworkConstructionCrew::tDraggedStep;
constexpr uint32 kCrewSpeed = 32;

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
        mTargets[target] = priority;
        return cFakeAnimationTicks::AddTickableObject(target, priority);
    }
    bool RemoveTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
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
    explicit cWatchedCrew(bool& destroyed) : mDestroyed(destroyed) { mDestroyed = false; }
    ~cWatchedCrew() override { mDestroyed = true; }

private:
    bool& mDestroyed;
};

// A drag as the tool hands it over: steps, their cells and one new piece
// per cell.
struct tCrewSegment
{
    std::vector<tCrewStep> steps;
    std::vector<tCrewCell> cells;
    std::map<std::pair<uint32, uint32>, Piece> pieces;

    void AddStep(std::initializer_list<tCrewCell> stepCells, int32 kind = tCrewStep::kRegular)
    {
        tCrewStep step;
        step.mFirst = int32(cells.size());
        for (const tCrewCell& cell : stepCells)
        {
            cells.push_back(cell);
            if (!pieces.count({cell.x, cell.z}))
                pieces[{cell.x, cell.z}] = MakePieceInCell(int(cell.x), int(cell.z));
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
            piece->AddRef();
            list.push_back(piece);
        }
        return list;
    }
};

tCrewSegment StraightRow(uint32 steps, uint32 z = 3)
{
    tCrewSegment segment;
    for (uint32 x = 1; x <= steps; ++x)
        segment.AddStep({{x, z}});
    return segment;
}

class ConstructionCrewTest : public ::testing::Test
{
protected:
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
        mManager->DoMessage(closing);
        cJXTimer::SetTickSource(nullptr);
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
        crew->Init(cellsAcross, seconds, float(kCrewSpeed), 0, 0, 1);
        auto list = segment.List();
        crew->AddNetworkSegment(&list, &segment.steps, &segment.cells);
        cVQMNetworkConstructionCrew::MarkOccupantsUsable(list, true);
        crew->BeginConstruction();
        crew->Release();
        return mCrewDestroyed ? nullptr : crew;
    }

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

    static bool Usable(cIVQMNetworkOccupant* piece)
    {
        return piece->HasNetworkFlag(kNetworkFlagUsable) && !piece->HasNetworkFlag(kNetworkFlagTranslucent);
    }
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

    cHBFramework mFramework;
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

TEST_F(ConstructionCrewTest, ACrewOpensItsPiecesOneAtATimeAndThenGoes)
{
    tCrewSegment row = StraightRow(6);
    cVQMNetworkConstructionCrew* crew = Build(row);
    ASSERT_NE(crew, nullptr);
    void* const crewAddress = crew;
    EXPECT_EQ(mTicks->mTargets[crew], cVQMNetworkConstructionCrew::kTickPriority);
    EXPECT_EQ(UsableRow(row, 6), std::vector<bool>(6, false));
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(row.At(1, 3)), 1u);
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_EQ(mEffects.mMade[0]->mName, "road_construction_dust");
    EXPECT_TRUE(mEffects.mMade[0]->mStarted);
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
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_EQ(moved[4].object, row.At(6, 3)->AsOccupant());
    EXPECT_EQ(moved[4].void1, crewAddress);
    EXPECT_EQ(started[0].void1, crewAddress);
}

TEST_F(ConstructionCrewTest, WithoutASoundSystemNoConstructionSoundIsPosted)
{
    WL::spSS = nullptr;
    tCrewSegment row = StraightRow(5);
    cVQMNetworkConstructionCrew* crew = Build(row, 1, 0.0f);
    ASSERT_NE(crew, nullptr);
    Tick(crew, 16);
    EXPECT_TRUE(mServer.Of(cVQMNetworkConstructionCrew::kMsgCrewStartedOrFinished).empty());
    EXPECT_TRUE(mServer.Of(cVQMNetworkConstructionCrew::kMsgCrewMoved).empty());
}

TEST_F(ConstructionCrewTest, NoTimePerCellEndsAtTheFirstTickWithEveryPieceOpen)
{
    tCrewSegment row = StraightRow(7);
    cVQMNetworkConstructionCrew* crew = Build(row, 1, 0.0f);
    ASSERT_NE(crew, nullptr);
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
    for (uint32 i = 1; i <= 5; ++i)
        road.AddStep({{i, i}, {i + 1, i}, {i, i + 1}});
    cVQMNetworkConstructionCrew* crew = Build(road, 2);
    ASSERT_NE(crew, nullptr);
    for (uint32 i = 1; i <= 5; ++i)
        EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(i, i)), 2u) << i;
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(2, 1)), 1u);
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(1, 2)), 1u);
    EXPECT_EQ(References(road.At(3, 3)), 3u);

    Tick(crew, 1500);
    EXPECT_EQ(cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(road.At(1, 1)), 0u);
    EXPECT_TRUE(Usable(road.At(1, 1)));
    EXPECT_FALSE(Usable(road.At(2, 1)));
    for (int piece = 0; piece < 40 && !mCrewDestroyed; ++piece)
        Tick(crew, 1500);
    EXPECT_TRUE(mCrewDestroyed);
    for (auto& [cell, piece] : road.pieces)
    {
        EXPECT_TRUE(Usable(piece)) << cell.first << "," << cell.second;
        EXPECT_EQ(References(piece->AsOccupant()), 1u);
    }
}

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
    EXPECT_EQ(crew->GetCrews()[0].mPieces.size(), 4u);
    EXPECT_EQ(References(row.At(4, 3)), 1u);

    for (uint32 x : {2, 3, 5})
        Send(crew, cVQMNetworkConstructionCrew::kMsgOccupantRemoved, row.At(x, 3)->AsOccupant());
    EXPECT_EQ(crew->GetCrews()[0].mpCurrentPiece, row.At(6, 3));
    Send(crew, cVQMNetworkConstructionCrew::kMsgOccupantRemoved, row.At(6, 3)->AsOccupant());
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
    Tick(crew, 1500);
    Send(crew, cVQMNetworkConstructionCrew::kMsgCityClosing, nullptr);
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_EQ(UsableRow(row, 8), std::vector<bool>(8, true));
    EXPECT_TRUE(mTicks->mTargets.empty());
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
    EXPECT_TRUE(crew->Shutdown());
    EXPECT_TRUE(mCrewDestroyed);
    EXPECT_EQ(UsableRow(row, 6), std::vector<bool>(6, true));

    // The same as the city closes and the manager shuts its crews down.
    tCrewSegment other = StraightRow(6, 5);
    ASSERT_NE(Build(other), nullptr);
    cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
    closing->SetType(cVQMNetworkManager::kMsgCityClosing);
    mManager->DoMessage(closing);
    EXPECT_TRUE(mCrewDestroyed);
}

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
    EXPECT_EQ(References(first.At(3, 3)), 1u);
    crew->BeginConstruction();
    crew->Release();
    // Five distinct steps: more than open at once.
    ASSERT_FALSE(mCrewDestroyed);
    const auto& pieces = crew->GetCrews()[0].mPieces;
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(*std::next(pieces.begin(), 2), second.At(3, 3));
    EXPECT_EQ(pieces.back(), second.At(5, 3));
    crew->Shutdown();
}
} // namespace
