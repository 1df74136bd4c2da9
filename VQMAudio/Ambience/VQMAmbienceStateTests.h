#pragma once

// The tests of the ambience state filters, on the game's global services.
// Each answers false when the service it asks is absent.
namespace nVQMAmbienceState
{
bool IsDay();
bool IsNight();
bool IsAlways();
bool IsSimulationPaused();
bool IsDrivingMode();

// The view utilities' zoom level, 0 to 4.
bool IsZoomLevel(int level);
// 1 surface, 2 subway, 3 pipes.
bool IsViewLevel(unsigned level);
// 0 slow, 1 medium, 2 fast; whatever the pause.
bool IsSimulationSpeed(int speed);

template <int tLevel> bool IsZoom()
{
    return IsZoomLevel(tLevel);
}
template <unsigned tLevel> bool IsView()
{
    return IsViewLevel(tLevel);
}
template <int tSpeed> bool IsSpeed()
{
    return IsSimulationSpeed(tSpeed);
}
} // namespace nVQMAmbienceState
