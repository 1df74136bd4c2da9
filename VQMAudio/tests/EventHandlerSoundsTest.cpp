/*
 * Checks which sounds and audio-scape calls the game event handler makes from city, mouse, torch
 * and simulation messages. The fixture opens a city first, because city messages are listened for
 * only while one is open. Messages go in through DoMessage, and torch events through the sound
 * system. Results are read from the fake scape's call list or from the events the sound system
 * recorded, which the tests clear between steps so that each step is judged alone.
 */
#include "HBFrame/Graphic/KorGL/cHBMouseMessage.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQMAudio/Handlers/cVQMAudioRateLimit.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/tests/EventHandlerFixture.h"
#include "VQMAudio/tests/cGlobalsPropertyCache.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"

namespace
{
constexpr uint32 kMsgCityInitialised = 0x26D31EC1;
constexpr uint32 kMsgCityClosing = 0x26D31EC2;
constexpr uint32 kMsgDispatchBegun = 0xE94671EB;
constexpr uint32 kMsgDispatchEnded = 0x894671F6;
constexpr uint32 kMsgCrowdReaction = 0xA9E3B6E3;
constexpr uint32 kMsgResidentMovedIn = 0xEA3ADA33;
constexpr uint32 kMsgCrewWorking = 0x89F10866;
constexpr uint32 kMsgAutomatonSoundStopped = 0xAA396960;
constexpr uint32 kMsgSimulationSpeedChanged = 0x4A7FB7E9;

uint32 sClockMs = 0;
} // namespace

class EventHandlerSoundsTest : public EventHandlerFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp creates the handler that Send talks to, so it has to run first.
        EventHandlerFixture::SetUp();
        Send(kMsgCityInitialised);
    }

    std::vector<cPostingGameSndSys::tPosted> Starts() const
    {
        return mSounds->PostedOf(nVQMSoundEvent::kStartSound);
    }
};

// The interval changes from round to round, hence the 200 rounds. At 999 ms a sound is refused
// whatever the interval, as the least is 1000. The clock then moves on by interval - 999, to
// exactly one interval after the allowed sound, and the next round must succeed. This holds only
// if a refused call neither restarts the wait nor picks a new interval.
TEST(AudioRateLimitTest, ASecondSoundWithinTheIntervalIsDroppedAndTheIntervalStaysWithinOneToFourSeconds)
{
    sClockMs = 0;
    cVQMAudioRateLimit limit([] { return sClockMs; });
    for (int round = 0; round < 200; ++round)
    {
        ASSERT_TRUE(limit.Allow());
        const uint32 interval = limit.GetIntervalMs();
        ASSERT_GE(interval, 1000u);
        ASSERT_LE(interval, 4000u);
        sClockMs += 999;
        EXPECT_FALSE(limit.Allow());
        sClockMs += interval - 999;
    }
}

TEST_F(EventHandlerSoundsTest, CityMessagesAreHeardOnlyWhileACityIsOpen)
{
    EXPECT_TRUE(mMessages.Hears(kMsgCrowdReaction));
    Send(kMsgCityClosing);
    EXPECT_FALSE(mMessages.Hears(kMsgCrowdReaction));
    // Closing the city also empties the audio scape, once.
    EXPECT_EQ(mScape.mClears, 1);
}

TEST_F(EventHandlerSoundsTest, OnlyDispatchesOfTheSoundedKindsAreHeard)
{
    struct
    {
        uint64 kind;
        bool heard;
    } const cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {5, true}, {6, true}};
    cFilterTestOccupant unit;
    for (const auto& c : cases)
    {
        mSounds->mPosted.clear();
        Send(kMsgDispatchBegun, {c.kind}, &unit);
        Send(kMsgDispatchEnded, {c.kind}, &unit);
        const auto starts = Starts();
        ASSERT_EQ(starts.size(), c.heard ? 2u : 0u) << "kind " << c.kind;
        if (!c.heard)
            continue;
        EXPECT_EQ(starts[0].data[0], 0x29D99E9Eu);
        EXPECT_EQ(starts[1].data[0], 0x09C66951u);
        // Begin and end carry the same instance, which is not 0, so both sounds belong to the one
        // unit.
        EXPECT_NE(starts[0].data[1], 0u);
        EXPECT_EQ(starts[0].data[1], starts[1].data[1]);
    }
    mSounds->mPosted.clear();
    // Kind 0 is a sounded kind, but without a unit there is nothing to place the sound at, and
    // none starts.
    Send(kMsgDispatchBegun, {0});
    EXPECT_TRUE(Starts().empty());
}

// Data 1 is the mood: -1 joins one layer, 1 the other, and 0 ends the reaction. The end does not
// say which layer the occupant was in, so its instance is removed from both. The instance follows
// the occupant: angry and glad get different ones, and angry's removals use the one it was
// inserted with.
TEST_F(EventHandlerSoundsTest, CrowdReactionsJoinTheirLayerAndLeaveBothWhenTheyEnd)
{
    cFilterTestOccupant angry, glad;
    angry.mMin[0] = angry.mMax[0] = 40;
    Send(kMsgCrowdReaction, {uint64(-1), 1}, &angry);
    Send(kMsgCrowdReaction, {1, 1}, &glad);
    Send(kMsgCrowdReaction, {1}, &glad); // without data 2: nothing
    Send(kMsgCrowdReaction, {0, 1}, &angry);
    ASSERT_EQ(mScape.mCalls.size(), 4u);
    EXPECT_EQ(mScape.mCalls[0].op, 'i');
    EXPECT_EQ(mScape.mCalls[0].layer, 0xA9DE8B59u);
    EXPECT_EQ(mScape.mCalls[0].position.x, 40.0f);
    EXPECT_EQ(mScape.mCalls[0].radius, 50.0f);
    EXPECT_EQ(mScape.mCalls[1].layer, 0x49DE8A94u);
    EXPECT_NE(mScape.mCalls[0].instance, mScape.mCalls[1].instance);
    for (int removal : {2, 3})
    {
        EXPECT_EQ(mScape.mCalls[removal].op, 'r');
        EXPECT_EQ(mScape.mCalls[removal].instance, mScape.mCalls[0].instance);
    }
    EXPECT_EQ(mScape.mCalls[2].layer, 0x49DE8A94u);
    EXPECT_EQ(mScape.mCalls[3].layer, 0xA9DE8B59u);
}

// Data 2 is the level and data 1 a flag choosing between that level's two layers. A level outside
// 1 to 3, such as 7, or none at all ends up in the one common layer.
TEST_F(EventHandlerSoundsTest, AMoveInPicksItsLayerByLevelAndFlag)
{
    struct
    {
        std::initializer_list<uint64> data;
        bool level;
        uint32 layer;
    } const cases[] = {
        {{1, 3}, true, 0x6A5E8088}, {{0, 3}, true, 0x2A5E8067}, {{1, 2}, true, 0x0A5E7F51},
        {{0, 2}, true, 0x2A5E7F2C}, {{1, 1}, true, 0x0A5E802C}, {{0, 1}, true, 0x4A5E7FFC},
        {{0, 7}, true, 0x69F01280}, {{0}, false, 0x69F01280},
    };
    cFilterTestOccupant home;
    for (const auto& c : cases)
    {
        mScape.mCalls.clear();
        Send(kMsgResidentMovedIn, c.data, &home);
        ASSERT_EQ(mScape.mCalls.size(), 1u);
        EXPECT_EQ(mScape.mCalls[0].layer, c.layer);
    }
    // An absent data 1 counts as set.
    mScape.mCalls.clear();
    // Built by hand because Send fills the data words in order and cannot leave out the first
    // while setting the second.
    cJXAutoRefCount<cJXMessage2Standard> message = Make(kMsgResidentMovedIn);
    message->SetData2(3);
    message->SetIHBUnknown(&home);
    mpHandler->DoMessage(message);
    ASSERT_EQ(mScape.mCalls.size(), 1u);
    EXPECT_EQ(mScape.mCalls[0].layer, 0x6A5E8088u);
}

// Data 1 is the crew and serves directly as the instance, data 2 tells whether it works, and data
// 3 picks the layer: 0x2 gives one, 0 the other. The removal repeats the same data 3.
TEST_F(EventHandlerSoundsTest, ACrewJoinsItsKindsLayerWhileItWorks)
{
    Send(kMsgCrewWorking, {17, 1, 0x2});
    Send(kMsgCrewWorking, {18, 1, 0});
    Send(kMsgCrewWorking, {17, 0, 0x2});
    ASSERT_EQ(mScape.mCalls.size(), 3u);
    EXPECT_EQ(mScape.mCalls[0].layer, 0xEA62C800u);
    EXPECT_EQ(mScape.mCalls[0].instance, 17u);
    EXPECT_EQ(mScape.mCalls[1].layer, 0xAA62C82Au);
    EXPECT_EQ(mScape.mCalls[2].op, 'r');
    EXPECT_EQ(mScape.mCalls[2].instance, 17u);
}

TEST_F(EventHandlerSoundsTest, AnAutomatonsStopBecomesAStopOfItsInstance)
{
    cFilterTestOccupant car;
    // The instance to stop is the second data word, and it becomes the first word of the stop
    // event.
    Send(kMsgAutomatonSoundStopped, {0, 321}, &car);
    const auto stops = mSounds->PostedOf(nVQMSoundEvent::kStopSound);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].data[0], 321u);
}

// Open modal windows form a stack, and a button press outside the top one makes a sound. Mouse
// messages are listened for only while the stack is not empty.
TEST_F(EventHandlerSoundsTest, AClickOutsideTheNewestModalWindowClicks)
{
    cJXAutoRefCount<cHBWin> outer(new cHBWin), inner(new cHBWin);
    outer->SetArea(0, 0, 400, 400);
    inner->SetArea(100, 100, 200, 200);
    EXPECT_FALSE(mCanvasMessages.Hears(cVQMAudioModalWindows::kMouseMessage));
    // The window travels as an integer, so it is cast to cIHBWin* first; the number must be the
    // interface's address, which may differ from the object's.
    cHBMessage opened{cHBMessage::ModalBegin, 0, uint64(uintptr_t(static_cast<cIHBWin*>(outer))), 0};
    mpHandler->DoMessage(opened);
    opened.mData2 = uint64(uintptr_t(static_cast<cIHBWin*>(inner)));
    mpHandler->DoMessage(opened);
    EXPECT_TRUE(mCanvasMessages.Hears(cVQMAudioModalWindows::kMouseMessage));

    auto click = [this](int32 x, int32 y, cIHBMouseMessage::MouseEvent event)
    {
        mSounds->mPosted.clear();
        cJXAutoRefCount<cHBMouseMessage> mouse(new cHBMouseMessage);
        mouse->Initialize(event, {x, y}, 0, 0);
        EXPECT_TRUE(mpHandler->DoMessage(mouse));
        return mSounds->PostedOf(nVQMSoundEvent::kStartSoundShort).size();
    };
    EXPECT_EQ(click(150, 150, cIHBMouseMessage::kLeftButtonDown), 0u);
    // This point lies outside the inner window but inside the outer one. It clicks now and falls
    // silent once the inner window has closed.
    EXPECT_EQ(click(300, 300, cIHBMouseMessage::kRightButtonDown), 1u);
    EXPECT_EQ(mSounds->mPosted.back().data[0], 0xAA62C9D5u);
    EXPECT_EQ(click(300, 300, cIHBMouseMessage::kMove), 0u);

    // The closing message names no window; it takes the newest one off the stack.
    cHBMessage closed{cHBMessage::ModalEnd, 0, 0, 0};
    mpHandler->DoMessage(closed);
    // The outer window is the newest now.
    EXPECT_EQ(click(300, 300, cIHBMouseMessage::kLeftButtonDown), 0u);
    mpHandler->DoMessage(closed);
    EXPECT_FALSE(mCanvasMessages.Hears(cVQMAudioModalWindows::kMouseMessage));
}

TEST_F(EventHandlerSoundsTest, TheTorchAtFullSpeedBurnsAtFullAndRoarsAtItsLeast)
{
    // These events reach the handler through the sound system, so they rely on the registration
    // made in Init.
    auto torch = [this](uint32 event, int32 x = 0, int32 y = 0, int32 time = 0)
    { mSounds->DoEvent(event, uint32(x), uint32(y), uint32(time), 0); };
    auto volumeOf = [this](uint32 instance)
    {
        // The last volume posted for the instance wins; -1 means none was posted.
        int32 volume = -1;
        for (const auto& event : mSounds->PostedOf(nVQMSoundEvent::kSetSoundVolume))
            if (event.data[0] == instance)
                volume = int32(event.data[1]);
        return volume;
    };
    torch(cVQMAudioTorchSounds::kEventTorchOn);
    EXPECT_EQ(volumeOf(cVQMAudioTorchSounds::kIdleInstance), 1024);
    torch(cVQMAudioTorchSounds::kEventButtonPressed, 0, 0, 10);
    // Forty moves of 100 pixels, 10 time units apart, bring the level up to 424.
    for (int32 step = 1; step <= 40; ++step)
        torch(cVQMAudioTorchSounds::kEventCursorMoved, step * 100, 0, 10 + step * 10);
    EXPECT_EQ(mpHandler->GetTorch().GetLevel(), 424);
    mSounds->mPosted.clear();
    torch(cVQMAudioTorchSounds::kEventFlare, 1);
    // The burn is 600 plus the level, 600 + 424 = 1024, while the roar has dropped to 600.
    EXPECT_EQ(volumeOf(cVQMAudioTorchSounds::kBurnInstance), 1024);
    EXPECT_EQ(volumeOf(cVQMAudioTorchSounds::kRoarInstance), 600);
    EXPECT_EQ(mSounds->PostedOf(nVQMSoundEvent::kStopSound).size(), 1u);

    // A still cursor lets the level fall back.
    torch(cVQMAudioTorchSounds::kEventCursorMoved, 4000, 0, 500);
    EXPECT_EQ(volumeOf(cVQMAudioTorchSounds::kBurnInstance), 600 + 212);

    mSounds->mPosted.clear();
    torch(cVQMAudioTorchSounds::kEventFlare, 0);
    const auto stops = mSounds->PostedOf(nVQMSoundEvent::kStopSound);
    ASSERT_EQ(stops.size(), 2u);
    // Ending the flare stops the burn first and then the roar, and the idle sound starts again.
    EXPECT_EQ(stops[0].data[0], cVQMAudioTorchSounds::kBurnInstance);
    EXPECT_EQ(stops[1].data[0], cVQMAudioTorchSounds::kRoarInstance);
    EXPECT_EQ(Starts().back().data[1], cVQMAudioTorchSounds::kIdleInstance);
}

TEST_F(EventHandlerSoundsTest, TheSimulationSpeedReachesTheSoundScriptsGlobal)
{
    cGlobalsPropertyCache cache;
    mSounds->mpCache = &cache;
    Send(kMsgSimulationSpeedChanged, {2});
    EXPECT_EQ(cache.mGlobals[cVQMAudioEventHandler::kSimulationSpeedProperty], 2u);
    // The cache is local to this test while mSounds lives on through TearDown, so the pointer is
    // taken back before the cache goes.
    mSounds->mpCache = nullptr;
}
