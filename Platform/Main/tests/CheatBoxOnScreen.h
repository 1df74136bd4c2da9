#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// The player's way to a cheat: Ctrl+X opens the cheat box over the view, the
// cheat is typed and Return runs it and closes the box.
namespace CheatBoxOnScreen
{
// The box opens in the top left corner, over the view.
inline constexpr cJXRect kCheatBoxArea{8, 8, 248, 28};
// Once the box closes, the screen behind is back over most of its area.
inline constexpr double kShownShare = 0.5;

using tSave = std::function<void(const cX11Window::Picture&, const std::string&)>;

// The entry's field inside the box, clear of its edges and of the caret at
// its start.
inline constexpr cJXRect kFieldInterior{40, 18, 300, 30};
// The field shows the dialog's light ground, give or take the caret.
inline constexpr double kFieldShare = 0.9;

inline double FieldShare(const cX11Window::Picture& screen)
{
    long field = 0;
    for (int32_t y = kFieldInterior.top; y < kFieldInterior.bottom; ++y)
        for (int32_t x = kFieldInterior.left; x < kFieldInterior.right; ++x)
            field += (screen.At(x, y) & 0xFFFFFF) == GameDataFolder::kDialogFieldRGB;
    return double(field) / double(kFieldInterior.Width() * kFieldInterior.Height());
}

inline bool ShowsTheBox(const cX11Window::Picture& screen)
{
    return FieldShare(screen) >= kFieldShare;
}

// In a player's game too, over the region as over a city: Ctrl+X opens the
// box, whose field lies on the dialog's own ground, and Escape closes it.
inline void OpenAndCloseTheBox(cX11Window& window, const std::string& where, const tSave& save)
{
    const cX11Window::Picture before = window.Grab();
    window.PressKey(XK_x, ControlMask);
    const cX11Window::Picture box = GrabUntil(window, ShowsTheBox, std::chrono::seconds(5));
    save(box, "cheat-box-" + where);
    ::testing::Test::RecordProperty("cheat_box_field_share_" + where, std::to_string(FieldShare(box)));
    ASSERT_TRUE(ShowsTheBox(box)) << "Ctrl+X opens no cheat box with its field over the " << where;
    window.PressKey(XK_Escape);
    const auto closed = [](const cX11Window::Picture& screen) { return !ShowsTheBox(screen); };
    const cX11Window::Picture gone = GrabUntil(window, closed, std::chrono::seconds(5));
    save(gone, "cheat-box-closed-" + where);
    EXPECT_TRUE(closed(gone)) << "Escape leaves the cheat box open over the " << where;
    EXPECT_LT(ChangedShare(before, gone, kCheatBoxArea), kShownShare) << "the " << where << " shows again";
}

inline void TypeACheat(cX11Window& window, const std::string& cheat, const tSave& save)
{
    window.PressKey(XK_x, ControlMask);
    const cX11Window::Picture box = GrabUntil(window, ShowsTheBox, std::chrono::seconds(5));
    save(box, "cheat-box");
    ASSERT_TRUE(ShowsTheBox(box)) << "Ctrl+X opens no cheat box";
    window.TypeText(cheat);
    window.PressKey(XK_Return);
}
} // namespace CheatBoxOnScreen
