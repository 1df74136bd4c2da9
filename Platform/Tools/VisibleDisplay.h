#pragma once
#include <string>

// Whether SDL's video, once started, shows a player anything. Its drivers
// that draw nowhere ("offscreen", "dummy") serve only when asked for by name
// (SDL_VIDEODRIVER, as tests do); SDL falls back to them when no display
// answers, and the game would run unseen.
namespace VisibleDisplay
{
bool IsDriverWithoutScreen(const char* driver);
// Empty when the current video driver shows windows or was asked for; else
// the reason in a player's words ("no display (DISPLAY is not set)").
std::string WhyNone();
} // namespace VisibleDisplay
