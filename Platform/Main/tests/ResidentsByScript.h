#pragma once
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/ScriptReports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// Starts the test script of that name and text and waits for its last
// line; run sends a command line to the game and answers its status.
inline void RunTheScript(const std::filesystem::path& runFolder, cGameProcess& game,
                         const std::function<long(const std::string&)>& run, const std::string& name,
                         const std::string& text, const std::string& lastLine)
{
    ASSERT_TRUE(WriteTestScript(runFolder, name, text));
    EXPECT_EQ(run("ExecuteScript " + name), 0) << game.Output();
    ASSERT_TRUE(game.ReadUntil(lastLine, std::chrono::seconds(10))) << game.Output();
}

inline void AskTheAgentForItsResidents(const std::filesystem::path& runFolder, cGameProcess& game,
                                       const std::function<long(const std::string&)>& run)
{
    ASSERT_NO_FATAL_FAILURE(
        RunTheScript(runFolder, game, run, kScriptName, Script(), std::string(kReportWord) + " seen"));
    const std::vector<std::string> seen = ReportedValues(game.Output(), kReportWord, "seen");
    ASSERT_EQ(seen.size(), 2u) << game.Output();
    EXPECT_EQ(seen[0], "6") << "the agent keeps six slots";
    EXPECT_EQ(seen[1], "resident") << "slot 0 holds a resident of the advisor scripts";
}

inline constexpr const char* kFirstScriptName = "residents_first.lua";
inline constexpr const char* kFirstWord = "resident";

// Slot 0 as the agent gives it to scripts: its age, and its name entry,
// which answers whether a resident stands behind it rather than a text.
inline std::string FirstResidentScript()
{
    return R"(local agents = vqmgame and vqmgame.myzells
local first = agents and agents.get_zell(0)
print("resident slot0 " .. tostring(first and first.age()) .. " " .. tostring(first and first.name()))
print("resident asked")
io.stdout:flush()
)";
}

// Slot 0 holds a resident of at least that age.
inline void ExpectTheFirstResidentAged(const std::filesystem::path& runFolder, cGameProcess& game,
                                       const std::function<long(const std::string&)>& run, int minimumAge)
{
    ASSERT_NO_FATAL_FAILURE(RunTheScript(runFolder, game, run, kFirstScriptName, FirstResidentScript(),
                                         std::string(kFirstWord) + " asked"));
    const std::vector<std::string> slot = ReportedValues(game.Output(), kFirstWord, "slot0");
    ASSERT_EQ(slot.size(), 2u) << game.Output();
    EXPECT_EQ(slot[1], "true") << "slot 0's name entry has no resident behind it";
    ::testing::Test::RecordProperty("first_resident_age", slot[0]);
    EXPECT_GE(std::atoi(slot[0].c_str()), minimumAge) << "slot 0's resident is " << slot[0];
}
} // namespace ResidentsByScript
