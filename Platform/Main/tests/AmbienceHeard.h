#pragma once
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The city's ambience in the recording of the game's audio: the open
// ground's loop around the camera while the town grows, and the fire
// station's own loop beside it once the days run; both pause with the
// town and come back with it.
namespace AmbienceHeard
{
struct sGame
{
    cX11Window& window;
    const cDiskAudioFile& audio;
};

// Long enough for a loop's start or pause to reach the device and for
// several of its tones to follow.
inline constexpr std::chrono::milliseconds kListened{2500};

struct sHeard
{
    bool ground;
    bool station;
};

inline sHeard HeardSince(const cDiskAudioFile& audio, const cDiskAudioFile::tMark& mark)
{
    const std::vector<float> heard = audio.LeftSamples(mark.size, audio.Size());
    return {cDiskAudioFile::FirstWindowWithTone(heard, GameDataFolder::kGroundAmbienceSound.frequency) >= 0,
            cDiskAudioFile::FirstWindowWithTone(heard, GameDataFolder::kFireStationSound.frequency) >= 0};
}

// What the speed key leads to over a while after it.
inline sHeard HeardAfterTheKey(const sGame& game, KeySym key)
{
    game.window.PressKey(key);
    // The pause reaches the sounds a moment after the key.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const cDiskAudioFile::tMark mark = game.audio.Mark();
    std::this_thread::sleep_for(kListened);
    return HeardSince(game.audio, mark);
}

// The town grew since the mark: the open ground around the camera was heard.
inline void ExpectTheGroundHeardWhileTheTownGrew(const cDiskAudioFile& audio,
                                                 const cDiskAudioFile::tMark& grows)
{
    EXPECT_TRUE(HeardSince(audio, grows).ground)
        << "the open ground's loop was not heard while the town grew";
}

// The town stands paused with the fire station placed: the days run with
// the middle speed's key, and the station's loop joins the ground's; the
// pause key silences both and the middle speed brings them back; paused
// again at the end.
inline void HearTheStationJoinTheGround(const sGame& game)
{
    const struct
    {
        KeySym key;
        const char* what;
        bool heard;
    } steps[] = {
        {XK_2, "the days run", true}, {XK_0, "the town paused", false}, {XK_2, "the days run again", true}};
    for (const auto& step : steps)
    {
        const sHeard heard = HeardAfterTheKey(game, step.key);
        EXPECT_EQ(heard.ground, step.heard) << "the open ground's loop, " << step.what;
        EXPECT_EQ(heard.station, step.heard) << "the fire station's loop, " << step.what;
    }
    game.window.PressKey(XK_0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}
} // namespace AmbienceHeard
