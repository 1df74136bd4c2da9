#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataAudioOptions.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

// The audio options as the player meets them: the Options tab's Sound
// button opens them over the city, with the radio's songs in their list on
// its own light ground; the sound slider set half way and OK leave half the
// full volume in the preferences file.
namespace AudioOptionsOnScreen
{
inline constexpr uint32 kOptionsTab = 0x8988BC94;
inline constexpr uint32 kSoundButton = 0xA98F4F88;
inline constexpr uint32 kListRGB = 0xEDF3F0;
inline constexpr double kShownShare = 0.3;
inline constexpr long kSomeListGround = 1000;
inline constexpr int32 kHalfVolume = 512;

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

inline void SetTheSoundVolume(cX11Window& window, const std::filesystem::path& home, const tSave& save)
{
    const cX11Window::Picture city = window.Grab();
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::Tab(city, kOptionsTab));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const cX11Window::Picture options = window.Grab();
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::PanelButton(kSoundButton));
    const cX11Window::Picture opened = GrabOnceChanged(window, options);
    save(opened, "audio-options");
    const cJXRect dialog = GameDataFolder::AudioOptionsArea();
    ASSERT_GE(ChangedShare(options, opened, dialog), kShownShare)
        << "the Sound button opens no audio options";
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
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::Tab(city, kOptionsTab));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}
} // namespace AudioOptionsOnScreen
