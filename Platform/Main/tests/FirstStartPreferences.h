#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <filesystem>

// The preferences of a test's home before the game first starts there,
// where the game keeps them in the home's documents: what a new city shows
// the player at once is off unless the test looks at it, so that a test
// acting on the city at once finds nothing over it. A home that has
// preferences already keeps them.
namespace FirstStartPreferences
{
struct sShown
{
    // The tip of the day ("Show tips at start").
    bool tipOfTheDay = false;
    // The question whether to match a new city's edges with the region's
    // ("Ask about mismatched edges").
    bool edgesQuestion = false;
};

// False when they could not be written.
inline bool Write(const std::filesystem::path& home, const sShown& shown)
{
    const std::filesystem::path folder = home / "Documents" / "Quellmark 4";
    const std::filesystem::path file = folder / "Quellmark 4.cfg";
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return true;
    std::filesystem::create_directories(folder, error);
    VQMPreferences preferences;
    preferences.mbTipOfTheDayShown = shown.tipOfTheDay ? 1 : 0;
    preferences.mApp.mbTerrainEdgeMismatchNotice = shown.edgesQuestion ? 1 : 0;
    return VQMSavePreferencesFile(cJXString(file.c_str()), preferences);
}
} // namespace FirstStartPreferences
