/*
 * Drives the running game's window through the preferences, the credits and the building style
 * panel, and judges each step by comparing screen grabs. The helpers place a control on the
 * screen, count the credits' fill, wait for an area to change and read one setting from the
 * preferences file; PlayThePreferences strings them into a single session. Its steps depend on
 * their order: each click expects the screen the step before left behind, and earlier grabs are
 * the baseline for later comparisons. The tool tips must be on when it starts.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TickOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataPreferences.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

// The game preferences, the credits and the building style panel as the
// player meets them: opened from the panels' buttons, played with clicks,
// found by the screen's changes where the starter layouts put them.
namespace PreferencesOnScreen
{
inline constexpr uint32 kOptionsTab = 0x8988BC94;
inline constexpr uint32 kMayorTab = 0xC988BC79;
inline constexpr uint32 kGameOptionsButton = 0xCA58EBB7;
inline constexpr uint32 kStylesButton = 0xABC54125;
inline constexpr uint32 kAcceptButton = 0xEA57DA59;
inline constexpr uint32 kCreditsButton = 0x0A57DA65;
inline constexpr uint32 kResetPageButton = 0xEA5E99D9;
// An index for GamePreferencesBoxArea, unlike the button and tab IDs above.
inline constexpr size_t kToolTipsBox = 4;
inline constexpr uint32 kCreditsFillRGB = 0xC8DCDC;
// The share of an area's pixels that must differ for a panel to count as opened or closed. The
// reset page is held to the same figure from below: it must stay under it.
inline constexpr double kShownShare = 0.3;

using tSave = std::function<void(const cX11Window::Picture&, const std::string&)>;

// The clicks and the tick test on the preferences page all place their control through here, so
// they agree on where the page lies.
inline cJXRect OnPage(const cJXRect& control)
{
    return StarterPanelOnScreen::Within(GameDataFolder::GamePreferencesPageArea(), control);
}

inline long CreditsFill(const cX11Window::Picture& screen)
{
    const cJXRect text =
        StarterPanelOnScreen::Within(GameDataFolder::CreditsArea(), GameDataFolder::CreditsTextArea());
    long count = 0;
    // Clipped to the picture, so an area partly outside the window reads no pixel beyond it, and
    // one wholly outside counts 0. The mask compares the low 24 bits alone, whatever the top byte
    // holds.
    for (int y = std::max(text.top, 0); y < std::min(text.bottom, screen.height); ++y)
        for (int x = std::max(text.left, 0); x < std::min(text.right, screen.width); ++x)
            count += (screen.At(x, y) & 0xFFFFFF) == kCreditsFillRGB ? 1 : 0;
    return count;
}

inline bool ShowsCredits(const cX11Window::Picture& screen)
{
    // Only the size matters here, so the area needs no placing on the screen.
    const cJXRect text = GameDataFolder::CreditsTextArea();
    // More than a third must be fill, as the text covers part of it: an area of 300 by 200 needs
    // over 20000 such pixels. The full size is used even when CreditsFill clips the area.
    return CreditsFill(screen) > long(text.Width()) * text.Height() / 3;
}

// The tool tips' byte of the preferences file under the game's home; -1
// while it cannot be read.
inline int ToolTipsByte(const std::filesystem::path& home)
{
    const std::filesystem::path file = home / "Documents" / "Quellmark 4" / "Quellmark 4.cfg";
    VQMPreferences preferences;
    if (!VQMReadPreferencesFile(cJXString(file.c_str()), preferences))
        return -1;
    // As a number, 0 for off stays distinct from the -1 of an unread file.
    return preferences.mbToolTipsShown;
}

// Getting a picture back is no proof of the change, as the wait ends after ten seconds; callers
// measure the share again on what they get.
inline cX11Window::Picture GrabOnceChanged(cX11Window& window, const cX11Window::Picture& before,
                                           const cJXRect& area, double share)
{
    return GrabUntil(
        window, [&](const cX11Window::Picture& shown) { return ChangedShare(before, shown, area) >= share; },
        std::chrono::seconds(10));
}

// The Options tab's game button opens the preferences over the city, whose
// reset page stays shut inside a city; tool tips unticked and accepted are
// off in the preferences file; the credits show over their own colour and
// close back to the dialog. Then the Mayor panel's styles button shows the
// building style panel.
inline void PlayThePreferences(cX11Window& window, const std::filesystem::path& home, const tSave& save)
{
    using namespace GameDataFolder;
    const cJXRect page = GamePreferencesPageArea();
    // Taken before any click, because the Options tab is looked up in this picture.
    const cX11Window::Picture city = window.Grab();
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::Tab(city, kOptionsTab));
    // The next grab is the baseline for the preferences opening, so the tab's own panel gets time
    // to appear first and is not counted as part of that change.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const cX11Window::Picture options = window.Grab();
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::PanelButton(kGameOptionsButton));
    const cX11Window::Picture opened = GrabOnceChanged(window, options, page, kShownShare);
    save(opened, "preferences");
    // Fatal, unlike most checks below: without the dialog the later clicks would land on the city.
    ASSERT_GE(ChangedShare(options, opened, page), kShownShare) << "the game button opens no preferences";

    TipOfTheDayOnScreen::ClickIn(window, OnPage(GamePreferencesButtonArea(kResetPageButton)));
    // No change is expected, so there is nothing to poll for; a fixed second gives the page its
    // chance to open wrongly.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const cX11Window::Picture stayed = window.Grab();
    EXPECT_LT(ChangedShare(opened, stayed, page), kShownShare) << "the reset page opened inside a city";

    const cJXRect tick = TickOnScreen::MarkOf(OnPage(GamePreferencesBoxArea(kToolTipsBox)));
    // Checked before the click because the click toggles: a box that started unticked would end up
    // ticked.
    EXPECT_TRUE(TickOnScreen::IsTicked(stayed, tick)) << "the tool tips box shows no tick while they are on";
    TipOfTheDayOnScreen::ClickIn(window, tick);
    const cX11Window::Picture unticked = GrabUntil(
        window, [&](const cX11Window::Picture& screen) { return !TickOnScreen::IsTicked(screen, tick); },
        std::chrono::seconds(5));
    save(unticked, "preferences-unticked");
    EXPECT_FALSE(TickOnScreen::IsTicked(unticked, tick)) << "the tool tips box keeps its tick";

    TipOfTheDayOnScreen::ClickIn(window, OnPage(GamePreferencesButtonArea(kCreditsButton)));
    const cX11Window::Picture credits = GrabUntil(window, ShowsCredits, std::chrono::seconds(10));
    save(credits, "credits");
    ::testing::Test::RecordProperty("credits_fill_pixels", std::to_string(CreditsFill(credits)));
    EXPECT_TRUE(ShowsCredits(credits)) << "the credits do not show over their colour";
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::Within(CreditsArea(), CreditsCloseArea()));
    // The wait and the check after it use the same test, so a close that takes effect late still
    // passes within ten seconds.
    const cX11Window::Picture back = GrabUntil(
        window, [](const cX11Window::Picture& screen) { return !ShowsCredits(screen); },
        std::chrono::seconds(10));
    EXPECT_FALSE(ShowsCredits(back)) << "the credits' close left them open";

    TipOfTheDayOnScreen::ClickIn(window, OnPage(GamePreferencesButtonArea(kAcceptButton)));
    // Compared with the grab made after the credits closed, which already has the box unticked, so
    // the share measures the dialog going away.
    const cX11Window::Picture accepted = GrabOnceChanged(window, back, page, kShownShare);
    save(accepted, "preferences-accepted");
    EXPECT_GE(ChangedShare(back, accepted, page), kShownShare) << "accept left the preferences open";
    // The dialog can leave the screen before the file is written, so the file gets five more
    // seconds. An unreadable file gives -1, which keeps the loop waiting just as a 1 does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ToolTipsByte(home) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ToolTipsByte(home), 0) << "the tool tips are still on in the preferences file";

    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::Tab(accepted, kMayorTab));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const cX11Window::Picture mayor = window.Grab();
    TipOfTheDayOnScreen::ClickIn(window, StarterPanelOnScreen::PanelButton(kStylesButton));
    const cJXRect styles = BuildingStyleArea();
    // The baseline already has the Mayor panel open, so opening that tab does not count towards
    // the style panel.
    const cX11Window::Picture shown = GrabOnceChanged(window, mayor, styles, kShownShare);
    save(shown, "building-styles");
    EXPECT_GE(ChangedShare(mayor, shown, styles), kShownShare) << "the styles button shows no style panel";
}
} // namespace PreferencesOnScreen
