#pragma once
#include "Platform/Main/tests/SavedCityRecords.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

// The city situation manager's record in a saved town: its version, then
// how often each mission was won, a GUID and a count each (all low byte
// first), then whether the mission pictures show.
namespace SavedMissionCounts
{
// The wins by mission GUID; empty, with a failure, when the record is not
// there whole.
inline std::map<uint32_t, uint16_t> WinsIn(const std::filesystem::path& path)
{
    std::map<uint32_t, uint16_t> wins;
    cSavedCityObjects saved;
    std::string failure;
    EXPECT_TRUE(saved.Read(path, failure)) << failure;
    const auto& records = saved.Objects(cVQMCitySituationManager::kCLSID);
    EXPECT_EQ(records.size(), 1u) << "the situation manager's records in the save";
    if (records.empty())
        return wins;
    const auto& body = records.begin()->second;
    const auto number = [&](size_t at, int bytes)
    {
        uint32_t value = 0;
        for (int byte = 0; byte < bytes; ++byte)
            value |= uint32_t(body[at + byte]) << (8 * byte);
        return value;
    };
    if (body.size() < 6)
    {
        ADD_FAILURE() << "the situation manager's record is cut short";
        return wins;
    }
    const uint32_t count = number(2, 4);
    if (body.size() < 6 + size_t(count) * 6)
    {
        ADD_FAILURE() << "the situation manager's record holds fewer wins than it counts";
        return wins;
    }
    for (uint32_t entry = 0; entry < count; ++entry)
        wins[number(6 + entry * 6, 4)] = uint16_t(number(10 + entry * 6, 2));
    return wins;
}

// The town's save counts each of the missions won once.
inline void ExpectWonOnce(const std::filesystem::path& path, std::initializer_list<uint32_t> missions)
{
    const std::map<uint32_t, uint16_t> wins = WinsIn(path);
    for (const uint32_t mission : missions)
    {
        const auto found = wins.find(mission);
        EXPECT_TRUE(found != wins.end() && found->second == 1)
            << "mission " << std::hex << mission << " is not counted once in the save";
    }
}
} // namespace SavedMissionCounts
