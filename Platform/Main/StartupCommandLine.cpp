#include "Platform/Main/StartupCommandLine.h"

#include "Platform/Tools/MacPreferences.h"

#include <cstdio>

namespace
{
void AppendArgument(std::string& text, const char* argument)
{
    const std::string value(argument);
    const bool quoted = value.find_first_of(" \t") != std::string::npos;
    text += quoted ? " \"" + value + "\"" : " " + value;
}

std::string CustomResolutionSwitch()
{
    char text[64];
    std::snprintf(text, sizeof text, " -r%dx%d", MacPreferences::GetInteger("custom-width", 1024),
                  MacPreferences::GetInteger("custom-height", 768));
    return std::string(text) + " -CustomResolution:enabled";
}
} // namespace

std::string BuildStartupCommandLine(const std::string& appPath, const char* language, int argc,
                                    const char* const* argv)
{
    std::string text = appPath.empty() ? "/" : appPath;
    text += " -d:DirectX";
    text += std::string(" -l:") + (language ? language : "");
    if (!MacPreferences::GetBoolean("intro-movie", false))
        text += " -intro:off";
    text += MacPreferences::GetBoolean("fullscreen-mode", true) ? " -f" : " -w";
    if (MacPreferences::GetBoolean("custom-resolution", false))
        text += CustomResolutionSwitch();
    for (int index = 1; index < argc; ++index)
        AppendArgument(text, argv[index]);
    return text;
}
