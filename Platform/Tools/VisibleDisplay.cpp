/*
 * Tells, once SDL's video has started, whether a player can see it and, if not, why. WhyNone takes
 * SDL's current driver, accepts it when it draws to a screen or when the SDL hint names it, and
 * otherwise words the reason from DISPLAY. Nothing is kept between calls.
 */
#include "Platform/Tools/VisibleDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
constexpr const char* kDriversWithoutScreen[] = {"offscreen", "dummy"};

// SDL_VIDEODRIVER may list several drivers, separated by commas.
bool AskedFor(const char* driver)
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked)
        return false;
    const size_t length = std::strlen(driver);
    for (const char* entry = asked; *entry;)
    {
        const char* comma = std::strchr(entry, ',');
        const size_t entryLength = comma ? size_t(comma - entry) : std::strlen(entry);
        // Lengths are compared first so that a prefix cannot match. With "x11,dummy" the first
        // entry has 3 characters against 5, and the step of 4 lands on "dummy".
        if (entryLength == length && strncasecmp(entry, driver, length) == 0)
            return true;
        entry += entryLength + (comma ? 1 : 0);
    }
    return false;
}
} // namespace

bool VisibleDisplay::IsDriverWithoutScreen(const char* driver)
{
    for (const char* name : kDriversWithoutScreen)
    {
        if (driver && strcasecmp(driver, name) == 0)
            return true;
    }
    return false;
}

std::string VisibleDisplay::WhyNone()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return "no display (the video system did not start)";
    if (!IsDriverWithoutScreen(driver) || AskedFor(driver))
        return {};
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no display (DISPLAY is not set)";
    return std::string("no display (nothing answers at DISPLAY=") + display + ")";
}
