#pragma once
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataSituations.h"

#include <cstdint>
#include <cstdlib>

// The town's mission picture as the dispatch vehicle view draws it over a
// car that could play the mission: its violet, give or take what scaling
// the picture and blending its edge do to it.
namespace MissionIndicatorOnScreen
{
// A picture scaled down to its on-screen size still covers more than these.
inline constexpr size_t kLeastPixels = 40;

inline bool IsMissionViolet(uint32_t pixel)
{
    constexpr uint32_t rgb = GameDataFolder::kMissionPictureRGB;
    constexpr int kSlack = 28;
    for (int shift : {16, 8, 0})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > kSlack)
            return false;
    return true;
}

// Above the control panel, which shows no indicators.
inline size_t MissionPixels(const cX11Window::Picture& screen)
{
    size_t count = 0;
    for (int y = 0; y < screen.height * 85 / 100; ++y)
        for (int x = 0; x < screen.width; ++x)
            count += IsMissionViolet(screen.At(x, y)) ? 1 : 0;
    return count;
}

inline bool ShowsTheMissionIndicator(const cX11Window::Picture& screen)
{
    return MissionPixels(screen) > kLeastPixels;
}
} // namespace MissionIndicatorOnScreen
