/*
 * Turns the preferences and the process's arguments into one command-line text. Each preference
 * becomes a switch paired with the names an argument could use for the same setting. A switch that
 * an argument matches is dropped, the others are written first, and the arguments follow in their
 * given order. Nothing is kept between calls, so each call reads the preferences again.
 */
#include "Platform/Main/StartupCommandLine.h"

#include "Platform/Tools/MacPreferences.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace
{
// How a real argument names the same setting as a preference's switch.
struct SwitchName
{
    enum eMatch
    {
        kPrefix,
        kWhole,
        // The letter followed by a number, as in "-r800x600".
        kLetterAndNumber,
    };
    const char* name;
    eMatch match;
};

struct PreferenceSwitch
{
    std::string text;
    std::vector<SwitchName> names;
};

// Gives the lower-cased text after a leading '-' or '/', so "-L:French" becomes "l:french".
// Anything else, or a lone "-", gives an empty body, which matches none of the names below.
std::string SwitchBody(const std::string& argument)
{
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/'))
        return {};
    std::string body = argument.substr(1);
    std::transform(body.begin(), body.end(), body.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return body;
}

bool Names(const std::string& body, const SwitchName& name)
{
    const std::string wanted(name.name);
    switch (name.match)
    {
    case SwitchName::kPrefix:
        return body.starts_with(wanted);
    case SwitchName::kWhole:
        return body == wanted;
    case SwitchName::kLetterAndNumber:
        // The size test comes first because body[1] is read: "r800x600" matches, "r" and "r:on" do
        // not.
        return body.size() > 1 && body[0] == wanted[0] && std::isdigit(static_cast<unsigned char>(body[1]));
    }
    return false;
}

// The switch lookups take the first match, so a preference's switch must
// go when the player gives the same setting.
bool IsOverridden(const PreferenceSwitch& preference, const std::vector<std::string>& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(),
                       [&](const std::string& argument)
                       {
                           const std::string body = SwitchBody(argument);
                           return std::any_of(preference.names.begin(), preference.names.end(),
                                              [&](const SwitchName& name) { return Names(body, name); });
                       });
}

std::vector<PreferenceSwitch> PreferenceSwitches(const char* language)
{
    std::vector<PreferenceSwitch> switches = {
        {"-d:DirectX", {{"d:", SwitchName::kPrefix}}},
        {std::string("-l:") + (language ? language : ""), {{"l:", SwitchName::kPrefix}}},
    };
    if (!MacPreferences::GetBoolean("intro-movie", false))
        switches.push_back({"-intro:off", {{"intro:", SwitchName::kPrefix}}});
    // Both names are listed whichever switch is chosen, so the player's "-w" drops a preferred
    // "-f". They match whole, as a prefix "f" would catch every longer switch starting with that
    // letter.
    switches.push_back({MacPreferences::GetBoolean("fullscreen-mode", true) ? "-f" : "-w",
                        {{"f", SwitchName::kWhole}, {"w", SwitchName::kWhole}}});
    if (MacPreferences::GetBoolean("custom-resolution", false))
    {
        // Two numbers of up to 11 characters, "-r", "x" and the terminator need 26 bytes, so the
        // text always fits.
        char size[48];
        std::snprintf(size, sizeof size, "-r%dx%d", MacPreferences::GetInteger("custom-width", 1024),
                      MacPreferences::GetInteger("custom-height", 768));
        switches.push_back({size, {{"r", SwitchName::kLetterAndNumber}}});
        // Judged apart from the size: the player's "-r800x600" drops only the switch above, and
        // this one still goes in.
        switches.push_back({"-CustomResolution:enabled", {{"customresolution:", SwitchName::kPrefix}}});
    }
    return switches;
}

} // namespace

void AppendStartupArgument(std::string& text, const std::string& argument)
{
    const bool quoted = argument.find_first_of(" \t") != std::string::npos;
    text += quoted ? " \"" + argument + "\"" : " " + argument;
}

std::string BuildStartupCommandLine(const std::string& appPath, const char* language, int argc,
                                    const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's own name, whose place appPath takes.
    for (int index = 1; index < argc; ++index)
        arguments.emplace_back(argv[index]);
    std::string text = appPath.empty() ? "/" : appPath;
    for (const PreferenceSwitch& preference : PreferenceSwitches(language))
        if (!IsOverridden(preference, arguments))
            AppendStartupArgument(text, preference.text);
    for (const std::string& argument : arguments)
        AppendStartupArgument(text, argument);
    return text;
}
