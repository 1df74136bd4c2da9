#pragma once
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"

#include <X11/X.h>

#include <chrono>
#include <cstddef>
#include <thread>

// The game's dialogs open centred across the window, a third of the way down.
inline cJXRect DialogOnScreen(const cX11Window::Picture& screen, int width, int height)
{
    const int left = (screen.width - width) / 2, top = (screen.height - height) / 3;
    return {left, top, left + width, top + height};
}

// The game asks before it leaves a city: Save, Don't save or Cancel, in a
// dialog centred across the window a third of the way down.
namespace QuitDialog
{
inline constexpr size_t kSave = 0;
inline constexpr size_t kDontSave = 1;
inline constexpr size_t kCancel = 2;
// Most of the dialog's pixels change when it opens.
inline constexpr double kShownShare = 0.5;

inline cJXRect OnScreen(const cX11Window::Picture& screen)
{
    return DialogOnScreen(screen, GameDataFolder::kDialogWidth, GameDataFolder::kLeaveDialogHeight);
}

inline void Click(cX11Window& window, const cJXRect& area)
{
    const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
    window.Move(x, y, 0);
    window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, x, y);
}

// The window's close request answered as a player answers the question:
// the button of that index clicked while the dialog shows (again, should a
// loaded machine miss a click), until the game ends or the time runs out.
// Whether the dialog showed.
inline bool CloseAndAnswer(cX11Window& window, cGameProcess& game, size_t answer,
                           std::chrono::seconds timeout = std::chrono::seconds(60))
{
    const cX11Window::Picture before = window.Grab();
    const cJXRect dialog = OnScreen(before);
    const cJXRect button = GameDataFolder::LeaveDialogButtonArea(answer);
    window.RequestClose();
    bool shown = false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (game.ReadUntil("", std::chrono::milliseconds(500)))
            break;
        if (ChangedShare(before, window.Grab(), dialog) < kShownShare)
            continue;
        shown = true;
        Click(window, {dialog.left + button.left, dialog.top + button.top, dialog.left + button.right,
                       dialog.top + button.bottom});
        if (answer == kCancel)
            break;
    }
    return shown;
}
} // namespace QuitDialog
