/*
 * Runs the LYRA event system against a fake library, a table of plain functions that record each
 * interesting call in sCalls. The fixture hands the table to a new event system and resets the
 * record, so every fixture test starts from the same handles and results. Tests call the front end
 * and then compare the recorded handles, types, globals, sizes and volume with what they expect.
 * The tuning test at the end needs no library and checks the volume arithmetic alone.
 */
#include "HBFrame/Jaxell/Files/cJXMemoryFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "VQMAudio/Events/cVQMAudioLYRAEventSystem.h"
#include "VQMAudio/Events/cVQMAudioLYRATuning.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// What the front end asked of the library.
struct tLibraryCalls
{
    // Zero lets the library start; the negative value used in one test makes Init fail.
    int32 startResult = 0;
    // Starting at 40 keeps handles apart from event types, which run from 0 to 20, so an End call
    // with its two arguments swapped would show.
    int32 nextHandle = 40;
    // No volume has been set yet; 0 would look the same as silence.
    int32 masterVolume = -1;
    std::vector<std::pair<int32, int32>> begun;
    // Handle and type of each ended event.
    std::vector<std::pair<int32, int32>> ended;
    std::vector<std::pair<int32, int32>> globals;
    std::vector<int32> systemSizes;
    // Enter calls not yet matched by a Leave. Begin and End expect exactly 1, which means they run
    // inside the library's lock and that it is not nested.
    int32 depth = 0;
};
// The table's functions are plain pointers with no context argument, so their record has to live
// at file level.
tLibraryCalls sCalls;

int32 Start(void*, int32 size, int32, int32)
{
    // Any other pool size fails the start, so a successful Init also proves that kPoolSize was
    // passed.
    return size == cVQMAudioLYRAEventSystem::kPoolSize ? sCalls.startResult : -1;
}
int32 Succeed()
{
    return 0;
}
int32 SetMasterVolume(int32 volume)
{
    sCalls.masterVolume = volume;
    return 0;
}
void Enter()
{
    ++sCalls.depth;
}
void Leave()
{
    --sCalls.depth;
}
int32 AddSystem(const void*, int32 size)
{
    sCalls.systemSizes.push_back(size);
    return 0;
}
int32 AddBank(void*, int32)
{
    return 0;
}
int32 RemoveBank(int32)
{
    return 0;
}
int32 Begin(int32 type)
{
    EXPECT_EQ(sCalls.depth, 1);
    sCalls.begun.emplace_back(sCalls.nextHandle, type);
    return sCalls.nextHandle++;
}
int32 End(int32 handle, int32 type)
{
    EXPECT_EQ(sCalls.depth, 1);
    sCalls.ended.emplace_back(handle, type);
    return 0;
}
int32 SetGlobal(int32 index, int32 value)
{
    sCalls.globals.emplace_back(index, value);
    return 0;
}

// Entries are matched by position. Several share a signature, such as RemoveBank and Begin, or End
// and SetGlobal, so two of them swapped would still compile.
const tVQMLYRALibrary kFakeLibrary = {&Start,   &Succeed, &SetMasterVolume, &Enter, &Leave, &AddSystem,
                                      &Succeed, &AddBank, &RemoveBank,      &Begin, &End,   &SetGlobal};

class LYRAEventSystem : public testing::Test
{
protected:
    // Members are built before this body runs, so the reset also clears anything recorded while
    // mEvents was constructed.
    LYRAEventSystem() { sCalls = {}; }

    cJXAutoRefCount<cVQMAudioLYRAEventSystem> mEvents{new cVQMAudioLYRAEventSystem(kFakeLibrary)};
};

TEST_F(LYRAEventSystem, AnEventRunsOnceAndEndsWithTheEnginesHandle)
{
    EXPECT_FALSE(mEvents->EndSound(0));
    EXPECT_TRUE(mEvents->StartSound(0));
    EXPECT_FALSE(mEvents->StartSound(0));
    EXPECT_EQ(sCalls.begun.size(), 1u);
    EXPECT_TRUE(mEvents->EndSound(0));
    EXPECT_FALSE(mEvents->EndSound(0));
    EXPECT_EQ(sCalls.ended, (std::vector<std::pair<int32, int32>>{{40, 0}}));
    // kEventTypes is one past the last valid type and must be refused.
    EXPECT_FALSE(mEvents->StartSound(cVQMAudioLYRAEventSystem::kEventTypes));
}

// With no bank resource the load fails, but only after the events ended.
TEST_F(LYRAEventSystem, ABankLoadEndsEveryEventButFifteenAndSixteen)
{
    // Types start in rising order, so type t receives handle 40 + t, which the loop below relies
    // on.
    for (uint32 type = 0; type < cVQMAudioLYRAEventSystem::kEventTypes; ++type)
        ASSERT_TRUE(mEvents->StartSound(type));
    EXPECT_FALSE(mEvents->LoadSoundBank(nullptr, 0xCBBBA52F));
    std::vector<int32> endedTypes;
    for (const auto& [handle, type] : sCalls.ended)
    {
        EXPECT_EQ(handle, 40 + type);
        endedTypes.push_back(type);
    }
    // The order counts as well as the set: 20 ends before 19, while 15 and 16 are absent.
    EXPECT_EQ(endedTypes,
              (std::vector<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 20, 19}));
    // Types 15 and 16 are still running, so a second start is refused; 17 was ended by the load
    // and can start again.
    EXPECT_FALSE(mEvents->StartSound(15));
    EXPECT_FALSE(mEvents->StartSound(16));
    EXPECT_TRUE(mEvents->StartSound(17));
}

TEST_F(LYRAEventSystem, DriveParametersBecomeGlobalsClampedToTheirRange)
{
    // The share is multiplied by 127 and cut down, not rounded: 0.5 gives 63.5 and so 63. NaN
    // counts as 0 and infinity as the top value.
    const std::pair<float, int32> cases[] = {{-0.5f, 0},  {0.0f, 0}, {0.5f, 63},     {1.0f, 127},
                                             {1.7f, 127}, {NAN, 0},  {INFINITY, 127}};
    for (const auto& [share, global] : cases)
        EXPECT_EQ(cVQMAudioLYRAEventSystem::GlobalValue(share), global) << share;
    mEvents->SetParamVelocity(1.7f);
    mEvents->SetParamThrottle(-0.5f);
    mEvents->SetParamWobble(0.5f);
    EXPECT_EQ(sCalls.globals, (std::vector<std::pair<int32, int32>>{{0, 127}, {1, 0}, {2, 63}}));
}

TEST_F(LYRAEventSystem, StartsTheLibraryOnceAndFollowsTheSoundEffectsVolume)
{
    ASSERT_TRUE(mEvents->Init());
    EXPECT_TRUE(mEvents->Init());
    // Before the first zoom message the zoom counts in full.
    EXPECT_EQ(sCalls.masterVolume, 127);
    cJXAutoRefCount<cHBSndEventStd> silence(new cHBSndEventStd(nVQMSoundEvent::kSetMasterVolume, 0, 0, 0, 0));
    // The answer is false although the event was acted on, as the volume of 0 on the next line
    // shows.
    EXPECT_FALSE(mEvents->DoEvent(silence));
    EXPECT_EQ(sCalls.masterVolume, 0);
    EXPECT_TRUE(mEvents->Shutdown());
}

TEST_F(LYRAEventSystem, ALibraryThatWillNotStartLeavesTheServiceStopped)
{
    sCalls.startResult = -10;
    EXPECT_FALSE(mEvents->Init());
    // A failed start must leave nothing half done, so that a later Init can succeed.
    sCalls.startResult = 0;
    EXPECT_TRUE(mEvents->Init());
}

// The engine's system data comes whole, and no larger than 16 MiB.
TEST_F(LYRAEventSystem, SystemDataThatIsEmptyOrOversizedIsRefused)
{
    const std::pair<size_t, bool> cases[] = {{0, false},
                                             {4, true},
                                             {cVQMAudioLYRAEventSystem::kMaxResourceSize, true},
                                             {cVQMAudioLYRAEventSystem::kMaxResourceSize + 1, false}};
    for (const auto& [size, loaded] : cases)
    {
        // Emptied for each case, so the comparison below sees just this file's size, or nothing
        // when the file was refused before reaching AddSystem.
        sCalls.systemSizes.clear();
        cJXAutoRefCount<cJXMemoryFile> file(new cJXMemoryFile(std::vector<uint8>(size, 1)));
        EXPECT_EQ(mEvents->LoadFromFile(file), loaded) << size;
        EXPECT_EQ(sCalls.systemSizes, loaded ? std::vector<int32>{int32(size)} : std::vector<int32>{})
            << size;
    }
}

TEST(LYRATuning, TheDefaultCurveAtFullVolumeFollowsTheZoom)
{
    const cVQMAudioLYRATuning tuning;
    // Zooms 0 to 2 are silent, 3 gives 63 and 4 the full 127. Levels outside the curve take its
    // nearest end: -3 behaves as 0 and 9 as 4.
    const std::pair<int32, int32> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 63}, {4, 127}, {-3, 0}, {9, 127}};
    for (const auto& [zoom, volume] : cases)
        EXPECT_EQ(tuning.MasterVolume(1.0f, tuning.ZoomVolume(zoom)), volume) << zoom;
    EXPECT_EQ(tuning.MasterVolume(0.0f, 1.0f), 0);
    // A volume that is not a number gives silence, and one above 1 is held at 127.
    EXPECT_EQ(tuning.MasterVolume(NAN, 1.0f), 0);
    EXPECT_EQ(tuning.MasterVolume(3.0f, 1.0f), 127);
}
} // namespace
