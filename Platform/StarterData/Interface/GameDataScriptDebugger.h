#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The script debugger's layouts (the console, a script's view and its
// three panes), which a console line or the console itself opens, and a
// test script that loops for ever, one pass a tick, to be watched in them.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kScriptConsoleLayout = 0xCBA2AEDC;
constexpr uint32 kScriptConsoleWindowID = 0x0BA2B02B;
// In the data folder's "Scripts/TestScripts/".
constexpr const char* kLoopingTestScript = "loop.lua";

bool WriteScriptDebuggerLayouts(cPackageWriter& package, std::string& error);
bool WriteTestScripts(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
