#pragma once
#include <string>

// The game's command line: the application path ("/" when empty), the 3D
// driver, the language and the switches the player's preferences ask for,
// then the arguments the process was started with, so that those override
// the preferences: a preference's switch is left out when an argument gives
// the same setting. Arguments holding blanks are quoted.
std::string BuildStartupCommandLine(const std::string& appPath, const char* language, int argc,
                                    const char* const* argv);

// Adds argument to a command line's text, quoted when it holds blanks.
void AppendStartupArgument(std::string& text, const std::string& argument);
