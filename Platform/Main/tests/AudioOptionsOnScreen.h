#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Audio/GameDataRadioStations.h"
#include "Platform/StarterData/Interface/GameDataAudioOptions.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQMAudio/Preferences/cVQMAudioPreferencesWinProc.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The audio options as the player meets them: the Options tab's Sound
// button opens them over the city, with the radio's songs in their list on
// its own light ground; the sound slider set half way and OK leave half the
// full volume in the preferences file; music ticked off silences the city's
// song until Cancel.
namespace AudioOptionsOnScreen
{
inline constexpr uint32 kOptionsTab = 0x8988BC94;
inline constexpr uint32 kSoundButton = 0xA98F4F88;
inline constexpr uint32 kListRGB = 0xEDF3F0;
inline constexpr double kShownShare = 0.3;
inline constexpr long kSomeListGround = 1000;
inline constexpr int32 kHalfVolume = 512;
// The radio fades a song out over its fade time; a song comes round within
// the other, its gap between songs included.
inline constexpr auto kRadioFade = std::chrono::milliseconds(4500);
inline constexpr auto kSongComesWithin = std::chrono::seconds(15);
inline constexpr auto kSilenceHeld = std::chrono::seconds(6);

using tSave = std::function<void(const cX11Window::Picture&, const std::string&)>;

inline cJXRect InDialog(uint32 id)
{
    return StarterPanelOnScreen::Within(GameDataFolder::AudioOptionsArea(),
                                        GameDataFolder::AudioOptionsControlArea(id));
}

// The list's light ground behind its rows, in pixels.
inline long ListGround(const cX11Window::Picture& screen)
{
    const cJXRect list = InDialog(cVQMAudioPreferencesWinProc::kMusicListGrid);
    long count = 0;
    for (int y = std::max(list.top, 0); y < std::min(list.bottom, screen.height); ++y)
        for (int x = std::max(list.left, 0); x < std::min(list.right, screen.width); ++x)
            count += (screen.At(x, y) & 0xFFFFFF) == kListRGB ? 1 : 0;
    return count;
}

inline cX11Window::Picture GrabOnceChanged(cX11Window& window, const cX11Window::Picture& before)
{
    const cJXRect dialog = GameDataFolder::AudioOptionsArea();
    return GrabUntil(
        window,
        [&](const cX11Window::Picture& shown) { return ChangedShare(before, shown, dialog) >= kShownShare; },
        std::chrono::seconds(10));
}

// The stored sound volume of the preferences file under the game's home;
// -1 while it cannot be read.
inline int32 StoredSoundVolume(const std::filesystem::path& home)
{
    const std::filesystem::path file = home / "Documents" / "Quellmark 4" / "Quellmark 4.cfg";
    VQMPreferences preferences;
    if (!VQMReadPreferencesFile(cJXString(file.c_str()), preferences))
        return -1;
    return preferences.mAudio.mSoundVolume;
}

// The Options tab's Sound button; false when no dialog opened.
inline bool OpenTheAudioOptions(cX11Window& window, const tSave& save, const std::string& step,
                                cX11Window::Picture& opened)
{
    const cX11Window::Picture city = window.Grab();
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::Tab(city, kOptionsTab));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const cX11Window::Picture options = window.Grab();
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::PanelButton(kSoundButton));
    opened = GrabOnceChanged(window, options);
    save(opened, step);
    return ChangedShare(options, opened, GameDataFolder::AudioOptionsArea()) >= kShownShare;
}

inline void CloseTheOptionsTab(cX11Window& window)
{
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::Tab(window.Grab(), kOptionsTab));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

inline void SetTheSoundVolume(cX11Window& window, const std::filesystem::path& home, const tSave& save)
{
    cX11Window::Picture opened;
    ASSERT_TRUE(OpenTheAudioOptions(window, save, "audio-options", opened))
        << "the Sound button opens no audio options";
    const cJXRect dialog = GameDataFolder::AudioOptionsArea();
    // At least a row's worth of the list's ground: its songs' titles stand on it.
    ::testing::Test::RecordProperty("audio_list_pixels", std::to_string(ListGround(opened)));
    EXPECT_GE(ListGround(opened), kSomeListGround) << "the audio options show no song list";

    // A press puts the slider's thumb under the pointer: its middle is 500.
    const cJXRect slider = InDialog(cVQMAudioPreferencesWinProc::kSoundSlider);
    TipOfTheDayOnScreen::ClickIn(window, slider);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    save(window.Grab(), "audio-options-half-sound");
    TipOfTheDayOnScreen::ClickIn(window, InDialog(cVQMAudioPreferencesWinProc::kOKButton));
    const cX11Window::Picture closed = GrabOnceChanged(window, opened);
    save(closed, "audio-options-accepted");
    EXPECT_GE(ChangedShare(opened, closed, dialog), kShownShare) << "OK left the audio options open";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (StoredSoundVolume(home) != kHalfVolume && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(StoredSoundVolume(home), kHalfVolume) << "the sound volume is not half in the preferences file";
    CloseTheOptionsTab(window);
}

// A note of the city station's song stands out in what is recorded within
// the time from now.
inline bool HearTheCitySongWithin(const cDiskAudioFile& audio, std::chrono::milliseconds time)
{
    const std::vector<double> notes(GameDataFolder::kMayorStation.tones.begin(),
                                    GameDataFolder::kMayorStation.tones.end());
    return audio.WaitToHear(audio.Size(), notes, time).has_value();
}

// Music ticked off in the dialog falls silent at once (after the radio's
// fade); Cancel puts it back on, and the city's song is heard again.
inline void SilenceTheMusicAndTakeItBack(cX11Window& window, const cDiskAudioFile& audio, const tSave& save)
{
    ASSERT_TRUE(HearTheCitySongWithin(audio, kSongComesWithin)) << "the city's song is not heard in the town";
    cX11Window::Picture opened;
    ASSERT_TRUE(OpenTheAudioOptions(window, save, "audio-options-music", opened))
        << "the Sound button opens no audio options";
    TipOfTheDayOnScreen::ClickIn(window, InDialog(cVQMAudioPreferencesWinProc::kMusicOnBox));
    std::this_thread::sleep_for(kRadioFade);
    save(window.Grab(), "audio-options-music-off");
    EXPECT_FALSE(HearTheCitySongWithin(audio, kSilenceHeld))
        << "the city's song plays on with music ticked off";
    TipOfTheDayOnScreen::ClickIn(window, InDialog(cVQMAudioPreferencesWinProc::kCancelButton));
    EXPECT_GE(ChangedShare(opened, GrabOnceChanged(window, opened), GameDataFolder::AudioOptionsArea()),
              kShownShare)
        << "Cancel left the audio options open";
    EXPECT_TRUE(HearTheCitySongWithin(audio, kSongComesWithin))
        << "Cancel does not bring the city's song back";
    CloseTheOptionsTab(window);
}
} // namespace AudioOptionsOnScreen
