#pragma once
#include "Platform/Main/tests/SavedCityRecords.h"
#include "Platform/StarterData/GameDataResidents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

// The starter data's residents in a saved town: the advisor system made
// each of them from its script entry and the save wrote them, as residents
// not yet in the town, two bytes of their own before their advisor's record.
inline void ExpectTheResidentsSaved(const std::filesystem::path& path)
{
    cSavedCityObjects saved;
    std::string failure;
    ASSERT_TRUE(saved.Read(path, failure)) << failure;
    const auto& residents = saved.Objects(GameDataFolder::kResidentClassID);
    EXPECT_EQ(residents.size(), size_t(GameDataFolder::kResidentCount)) << "the residents in the save";
    for (const auto& [id, body] : residents)
    {
        ASSERT_GE(body.size(), 3u) << "resident " << id;
        EXPECT_EQ(body[0] | body[1] << 8, 17) << "resident " << id << "'s record version";
        EXPECT_EQ(body[2], 0) << "resident " << id << " is not in the town";
    }
}

// No line of the game's output speaks of the residents' script table or
// tuning: their advices' triggers and the tuning read without a script
// error.
inline void ExpectNoResidentScriptErrors(const std::string& output)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.find("myzell") == std::string::npos && line.find("MYZELL") == std::string::npos)
            << line;
}
