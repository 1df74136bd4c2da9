#pragma once

// Keeps the player from switching away from the game while the scope lasts.
// The platform offers no such switch, so it does nothing here.
class cVQMAutoDisableAppSwitching
{
public:
    cVQMAutoDisableAppSwitching() = default;
    ~cVQMAutoDisableAppSwitching() = default;
    cVQMAutoDisableAppSwitching(const cVQMAutoDisableAppSwitching&) = delete;
    cVQMAutoDisableAppSwitching& operator=(const cVQMAutoDisableAppSwitching&) = delete;
};
