/*
 * Reduces the command line to the dash arguments whose name is in neither table below. Each
 * argument is cut to its bare name, tested by its first letter, then compared whole, ignoring
 * case. A newly supported switch must be added here, or it is returned as unknown.
 */
#include "VQM000App/App/VQMKnownSwitches.h"

#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace
{
// Every switch the game and its components read, by name (without the lead
// character and the value).
constexpr const char* kKnownNames[] = {
    "AllowMultipleInstances",
    "audio",
    "AutoZoomChange",
    "backgroundLoader",
    "CPUCount",
    "cursormode",
    "cursors",
    "CustomCursors",
    "CustomResolution",
    "d",
    "DebugFunctionality",
    "DebugLevel",
    "f",
    "flipping",
    "g",
    "HBLog",
    "HBShutdownLog",
    "HBSpy",
    "IgnoreMissingModelDataBugs",
    "IME",
    "intro",
    "l",
    "LoadCity",
    "LuaScript",
    "music",
    "NetCommandGenerator",
    "NetCommandPort",
    "NewCity",
    "packedeffects",
    "packedexemplars",
    "packedtextures",
    "radio",
    "RenderProp",
    "Restart",
    "sim",
    "sound",
    "UnpacedSim",
    "UserDir",
    "w",
    "writeLog",
    "x",
    "XDD",
};
// One-letter switches carry their value right behind the letter ("-r1024x768").
constexpr char kOneLetterNames[] = {'r'};

bool IsKnown(const std::string& argument)
{
    // In "-intro:off" the colon is at 6, so five characters from index 1 give "intro". Without a
    // colon the count is huge and substr takes the rest.
    const std::string name = argument.substr(1, argument.find(':') - 1);
    // This match is case-sensitive and needs text after the letter: "-r1024x768" is known, a bare
    // "-r" is not.
    if (name.size() > 1 && std::any_of(std::begin(kOneLetterNames), std::end(kOneLetterNames),
                                       [&](char letter) { return name[0] == letter; }))
        return true;
    return std::any_of(std::begin(kKnownNames), std::end(kKnownNames),
                       [&](const char* known) { return strcasecmp(known, name.c_str()) == 0; });
}
} // namespace

std::vector<std::string> VQMUnknownSwitches(const cIHBCmdLine& line)
{
    std::vector<std::string> unknown;
    for (int32 index = 1; index < line.argc(); ++index)
    {
        const std::string argument = line.argv(index);
        // A lone "-" is skipped, so IsKnown can rely on a dash and one more character.
        if (argument.size() < 2 || argument[0] != '-' || IsKnown(argument))
            continue;
        // Whole arguments are compared, so "-foo:1" and "-foo:2" are both kept.
        if (std::find(unknown.begin(), unknown.end(), argument) == unknown.end())
            unknown.push_back(argument);
    }
    return unknown;
}
