#pragma once
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/ScriptReports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// The residents as scripts see them in the running town: a test script,
// started with the "ExecuteScript" command, asks the residents' agent for
// its slots and its first resident and prints what it got.
namespace ResidentsByScript
{
inline constexpr const char* kScriptName = "residents_count.lua";
inline constexpr const char* kReportWord = "residents";

inline std::string Script()
{
    return R"(local agents = vqmgame and vqmgame.myzells
local count = agents and agents.get_count() or -1
local first = agents and agents.get_zell(0)
print("residents seen " .. tostring(count) .. " " .. (first and "resident" or "none"))
io.stdout:flush()
)";
}

// run sends a command line to the game and answers its status.
inline void AskTheAgentForItsResidents(const std::filesystem::path& runFolder, cGameProcess& game,
                                       const std::function<long(const std::string&)>& run)
{
    ASSERT_TRUE(WriteTestScript(runFolder, kScriptName, Script()));
    EXPECT_EQ(run(std::string("ExecuteScript ") + kScriptName), 0) << game.Output();
    ASSERT_TRUE(game.ReadUntil(std::string(kReportWord) + " seen", std::chrono::seconds(10)))
        << game.Output();
    const std::vector<std::string> seen = ReportedValues(game.Output(), kReportWord, "seen");
    ASSERT_EQ(seen.size(), 2u) << game.Output();
    EXPECT_EQ(seen[0], "6") << "the agent keeps six slots";
    EXPECT_EQ(seen[1], "resident") << "slot 0 holds a resident of the advisor scripts";
}
} // namespace ResidentsByScript
