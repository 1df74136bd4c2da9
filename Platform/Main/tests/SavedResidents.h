#pragma once
#include "Platform/Main/tests/SavedCityRecords.h"
#include "Platform/StarterData/Residents/GameDataResidents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// A text as the save writes it: its length, four bytes low first, then its
// bytes.
inline std::vector<uint8> SavedText(const std::string& text)
{
    std::vector<uint8> saved;
    for (int shift = 0; shift < 32; shift += 8)
        saved.push_back(uint8(text.size() >> shift));
    saved.insert(saved.end(), text.begin(), text.end());
    return saved;
}

// The letters among a record's bytes, to show what it holds.
inline std::string LettersIn(const std::vector<uint8>& body)
{
    std::string letters;
    for (uint8 byte : body)
        letters += byte >= 0x20 && byte < 0x7F ? char(byte) : '.';
    return letters;
}

// One resident of the saved town lives in it, under that name; the others
// are still out of the town and go by other names.
inline void ExpectOneResidentSavedNamed(const std::filesystem::path& path, const std::string& name)
{
    cSavedCityObjects saved;
    std::string failure;
    ASSERT_TRUE(saved.Read(path, failure)) << failure;
    const std::vector<uint8> text = SavedText(name);
    int inTown = 0;
    for (const auto& [id, body] : saved.Objects(GameDataFolder::kResidentClassID))
    {
        ASSERT_GE(body.size(), 3u) << "resident " << id;
        const bool named = std::search(body.begin(), body.end(), text.begin(), text.end()) != body.end();
        if (body[2] == 0)
        {
            EXPECT_FALSE(named) << "resident " << id << ", out of the town, is named " << name;
            continue;
        }
        ++inTown;
        EXPECT_TRUE(named) << "the resident " << id << " in the town is not named " << name << ": "
                           << LettersIn(body);
    }
    EXPECT_EQ(inTown, 1) << "the residents in the saved town";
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
