// The built game on the generated data folder: a test script builds on a new
// city and saves it with the city's own quick save, and the game started
// again with "-LoadCity:" opens that file with what was built on it.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/GameDataLots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kSavedCityReportWord = "saved-city";
constexpr auto kScriptTimeout = std::chrono::seconds(60);

constexpr const char* kReportFunction = R"(while not (vqmgame and vqmgame.budget) do coroutine.yield() end
local function report(name, ...)
  local words = {}
  for i = 1, select("#", ...) do words[i] = tostring(select(i, ...)) end
  print("saved-city " .. name .. " " .. table.concat(words, " "))
  io.stdout:flush()
end
local function count(kind)
  local status, found = vqmapp.GetOccupantCount(kind, "CellRect:0 0 63 63")
  return found
end
)";

constexpr const char* kBuildAndSave = R"(report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 2, 2, 20, 2))
report("lot", vqmapp.PlaceLot(houseLot, 10, 4, 0, false))
report("built", count("Network"), count("Building"))
report("saved", vqmapp.SaveCityQuick())
)";

constexpr const char* kCountAgain = R"(for i = 1, 20 do coroutine.yield() end
report("opened", count("Network"), count("Building"))
)";

class SavedCity : public GameOnANewCityTest
{
protected:
    SavedCity() : GameOnANewCityTest("saved-city") {}

    // Runs the game with the arguments and the script until the script has
    // made the report named, then closes it; the game's output.
    std::string RunUntilReported(std::vector<std::string> arguments, const std::string& script,
                                 const std::string& last)
    {
        const std::string name = last + ".lua";
        EXPECT_TRUE(WriteTestScript(mFolder, name,
                                    "houseLot = " + std::to_string(GameDataFolder::kHouseLotID) + "\n" +
                                        kReportFunction + script));
        arguments.push_back("-LuaScript:" + name);
        StartTheGame(std::move(arguments));
        if (!mGame)
            return {};
        EXPECT_TRUE(mGame->ReadUntil(std::string(kSavedCityReportWord) + " " + last, kScriptTimeout))
            << mGame->Output();
        EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
        return mGame->Output();
    }

    std::vector<std::filesystem::path> SavedCities() const { return SavedCityFiles(mFolder); }

    static std::vector<std::string> Reported(const std::string& output, const std::string& name)
    {
        return ReportedValues(output, kSavedCityReportWord, name);
    }
};
} // namespace

TEST_F(SavedCity, AQuickSavedCityOpensAgainWithItsRoadAndItsLot)
{
    const std::string built = RunUntilReported({"-NewCity:on"}, kBuildAndSave, "saved");
    for (const char* command : {"established", "road", "lot", "saved"})
    {
        const std::vector<std::string> values = Reported(built, command);
        ASSERT_FALSE(values.empty()) << command << "\n" << built;
        EXPECT_EQ(values[0], "0") << command << "\n" << built;
    }
    const std::vector<std::string> before = Reported(built, "built");
    ASSERT_EQ(before.size(), 2u) << built;
    EXPECT_GE(std::stoi(before[0]), 19) << "the road's pieces\n" << built;
    EXPECT_EQ(before[1], "1") << "the lot's building\n" << built;

    const std::vector<std::filesystem::path> saved = SavedCities();
    ASSERT_EQ(saved.size(), 1u) << "the quick save writes one city file";

    const std::string opened = RunUntilReported({"-LoadCity:" + saved[0].string()}, kCountAgain, "opened");
    EXPECT_EQ(Reported(opened, "opened"), before) << opened;
}
