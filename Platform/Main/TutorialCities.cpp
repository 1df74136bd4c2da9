/*
 * Renames each tutorial's placeholder file to its final name, such as "City - Making Money
 * ___.vqm" to "City - Making Money Tutorial.vqm". A tutorial without a placeholder is skipped, so
 * running again after a success changes nothing.
 */
#include "Platform/Main/TutorialCities.h"

#include "Platform/Tools/MacDebug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr const char* kTutorialFolder = "Quellmark 4 Data/Regions/Harbor Bend/";
constexpr const char* kTutorialNames[] = {"Getting Started", "Making Money", "Terraforming"};
} // namespace

void MoveTutorialCities(const std::string& applicationFolder)
{
    std::string folder = applicationFolder;
    // An empty folder gets no slash, which keeps the path relative instead of starting at the
    // root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    folder += kTutorialFolder;
    for (const char* name : kTutorialNames)
    {
        const std::string city = folder + "City - " + name;
        const std::string placeholder = city + " ___.vqm";
        if (access(placeholder.c_str(), F_OK) != 0)
            continue;
        const std::string tutorial = city + " Tutorial.vqm";
        if (std::rename(placeholder.c_str(), tutorial.c_str()) != 0)
            MacDebug::MessageToConsole("Could not move %s to %s: %s", placeholder.c_str(), tutorial.c_str(),
                                       std::strerror(errno));
    }
}
