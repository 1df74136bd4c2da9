#pragma once
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

// Leaving the game from the region: the close request asks first, and
// Cancel keeps the game and its region.
namespace RegionQuitOnScreen
{
// The lines of the game's output that report a table, text, layout or
// dialog of its data as missing.
inline std::string MissingDataLines(const std::string& output)
{
    std::istringstream lines(output);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (line.find("missing") != std::string::npos || line.find("damaged") != std::string::npos)
            found += line + "\n";
    return found;
}

// Closing the window shows the question; Cancel takes it away and the game
// goes on showing the region.
inline void CancelTheQuit(cX11Window& window, cGameProcess& game)
{
    const cX11Window::Picture before = window.Grab();
    const cJXRect dialog = QuitDialog::OnScreen(before);
    window.RequestClose();
    const cX11Window::Picture asked = GrabUntil(
        window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, dialog) >= QuitDialog::kShownShare; },
        std::chrono::seconds(15));
    ASSERT_GE(ChangedShare(before, asked, dialog), QuitDialog::kShownShare)
        << "closing the window from the region does not ask first";
    const cJXRect cancel = GameDataFolder::LeaveDialogButtonArea(QuitDialog::kCancel);
    QuitDialog::Click(window, {dialog.left + cancel.left, dialog.top + cancel.top, dialog.left + cancel.right,
                               dialog.top + cancel.bottom});
    const cX11Window::Picture after = GrabUntil(
        window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, dialog) < QuitDialog::kShownShare; },
        std::chrono::seconds(15));
    EXPECT_LT(ChangedShare(before, after, dialog), QuitDialog::kShownShare)
        << "Cancel leaves the question open";
    EXPECT_FALSE(game.ReadUntil("", std::chrono::milliseconds(500))) << "Cancel quit the game";
    EXPECT_TRUE(RegionOnScreen::ShowsTheRegion(after)) << "the region is gone after Cancel";
}
} // namespace RegionQuitOnScreen
