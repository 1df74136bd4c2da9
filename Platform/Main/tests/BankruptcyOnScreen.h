#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

// A city that runs out of money: with the debug functionality on, the
// cheat box's Moolah sets the funds below the least the city may hold; at
// top speed the month ends within a few seconds, and the budget closes the
// city: a notice says so over the view, and its OK brings the region back.
namespace BankruptcyOnScreen
{
using tSave = std::function<void(const cX11Window::Picture&, const std::string&)>;

// Deeper in debt than the city may go.
inline constexpr long long kDebt = GameDataFolder::kMinAllowableFunds * 2;
// At top speed a month passes in some three seconds; a loaded machine
// draws its days late.
inline constexpr auto kMonthWait = std::chrono::seconds(30);
inline constexpr auto kRegionWait = std::chrono::seconds(20);
// The notice changes most of its area from the view behind; its title's
// and text's letters are dark on its light field, some hundreds of pixels
// for the title's words and more for the text's two lines.
inline constexpr double kShownShare = 0.5;
inline constexpr int kDarkChannel = 100;
inline constexpr long kTitleInk = 100;
inline constexpr long kTextInk = 300;

// The notice's layout as the game's output names one it could not find.
inline std::string NoticeLayoutKey()
{
    char key[32];
    std::snprintf(key, sizeof key, "0x%08X-0x%08X", unsigned(GameDataFolder::kLayoutGroup),
                  unsigned(GameDataFolder::kBudgetFailureLayout));
    return key;
}

// The notice stands over the view with its title and its text written.
inline bool ShowsTheNotice(const cX11Window::Picture& before, const cX11Window::Picture& screen)
{
    using StarterPanelOnScreen::Within;
    const cJXRect notice = GameDataFolder::BudgetFailureDialogArea();
    return ChangedShare(before, screen, notice) >= kShownShare &&
           DarkPixelsIn(screen, Within(notice, GameDataFolder::BudgetFailureTitleArea()), kDarkChannel) >=
               kTitleInk &&
           DarkPixelsIn(screen, Within(notice, GameDataFolder::BudgetFailureTextArea()), kDarkChannel) >=
               kTextInk;
}

// The funds cut with the cheat and the town run at top speed: at the
// month's end the notice shows, its OK closes it and the region comes back
// in the city's place.
inline void GoBankrupt(cX11Window& window, const tSave& save)
{
    using StarterPanelOnScreen::Within;
    const cJXRect notice = GameDataFolder::BudgetFailureDialogArea();
    ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(window, "Moolah " + std::to_string(kDebt), save));
    const cX11Window::Picture before = GrabUntil(
        window, [](const auto& screen) { return !CheatBoxOnScreen::ShowsTheBox(screen); },
        std::chrono::seconds(5));
    window.PressKey(XK_3);
    const cX11Window::Picture told = GrabUntil(
        window, [&](const cX11Window::Picture& screen) { return ShowsTheNotice(before, screen); },
        kMonthWait);
    save(told, "bankrupt-notice");
    ::testing::Test::RecordProperty(
        "bankrupt_text_ink",
        std::to_string(
            DarkPixelsIn(told, Within(notice, GameDataFolder::BudgetFailureTextArea()), kDarkChannel)));
    ASSERT_TRUE(ShowsTheNotice(before, told)) << "no notice with its title and text tells of the bankruptcy";
    QuitDialog::Click(window, Within(notice, GameDataFolder::BudgetFailureOKButtonArea()));
    const cX11Window::Picture region = GrabUntil(window, RegionOnScreen::ShowsTheRegion, kRegionWait);
    save(region, "bankrupt-region");
    EXPECT_TRUE(RegionOnScreen::ShowsTheRegion(region)) << "the region does not come back after the notice";
}
} // namespace BankruptcyOnScreen
