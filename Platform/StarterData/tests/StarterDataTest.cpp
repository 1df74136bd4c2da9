#include "Platform/StarterData/StarterData.h"

#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/Tools/StarterDataManifest.h"
#include "Platform/Tools/StarterHeightMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using StarterDataWriting = TempFolder;

// Every file under folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
        {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().lexically_relative(folder).string()] = bytes.str();
        }
    return files;
}

std::map<std::string, size_t> NamesAndSizes(const std::map<std::string, std::string>& files)
{
    std::map<std::string, size_t> sizes;
    for (const auto& [name, bytes] : files)
        sizes[name] = bytes.size();
    return sizes;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

StarterData::eOutcome WriteStarterData(const std::string& parent)
{
    std::string error;
    const StarterData::eOutcome outcome = StarterData::WriteUnlessPlayersData(parent, error);
    EXPECT_NE(outcome, StarterData::eOutcome::kFailed) << error;
    return outcome;
}

TEST_F(StarterDataWriting, AFolderHoldingAFileOfThePlayersIsLeftByteForByteAsItIs)
{
    const struct
    {
        const char* name;
        bool starterDataFirst;
        std::function<void(const fs::path&)> playerAdds;
    } kCases[] = {
        {"a package alone", false, [](const fs::path& data) { WriteFile(data / "City.dat", "DBPF player"); }},
        {"a package beside the starter data", true,
         [](const fs::path& data) { WriteFile(data / "Extra.dat", "DBPF player"); }},
        {"a package in a subfolder", true,
         [](const fs::path& data) { WriteFile(data / "English" / "Mine.dat", "DBPF"); }},
        {"a starter package replaced, same name and size", true,
         [](const fs::path& data)
         {
             const fs::path package = data / GameDataFolder::kNetworkPackage;
             WriteFile(package, std::string(fs::file_size(package), 'p'));
         }},
        {"a file without a manifest", false,
         [](const fs::path& data) { WriteFile(data / "notes.txt", "x"); }},
    };
    for (const auto& c : kCases)
    {
        const fs::path parent = fs::path(Folder()) / c.name;
        const fs::path data = parent / GameDataFolder::kFolderName;
        fs::create_directories(data);
        if (c.starterDataFirst)
        {
            ASSERT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kWritten) << c.name;
        }
        c.playerAdds(data);
        const auto before = Snapshot(data);

        EXPECT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kLeftAlone) << c.name;
        EXPECT_TRUE(Snapshot(data) == before) << c.name << ": the folder changed";
        EXPECT_FALSE(StarterDataManifest::HoldsOnlyStarterData(data.string())) << c.name;
    }
}

TEST_F(StarterDataWriting, AnEmptyOrMissingFolderGetsStarterDataThatIsWrittenAnewWhileUnchanged)
{
    for (const bool folderExists : {false, true})
    {
        const fs::path parent = fs::path(Folder()) / (folderExists ? "empty" : "missing");
        const fs::path data = parent / GameDataFolder::kFolderName;
        if (folderExists)
            fs::create_directories(data / "Empty subfolder");
        ASSERT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kWritten);
        EXPECT_TRUE(StarterDataManifest::HoldsOnlyStarterData(data.string()));
        const auto written = Snapshot(data);
        EXPECT_TRUE(written.contains(StarterDataManifest::kFileName));
        EXPECT_TRUE(written.contains(GameDataFolder::kNetworkPackage));
        EXPECT_NE(written.at(StarterDataManifest::kFileName).find(StarterHeightMap::kFileName),
                  std::string::npos)
            << "the manifest lists the height map as the game's own";

        // A starter file gone, as after an older writer: the game's own files
        // are rewritten (packages carry the time they were written, so only
        // their names and sizes repeat).
        fs::remove(data / GameDataFolder::kNetworkPackage);
        EXPECT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kWritten);
        EXPECT_EQ(NamesAndSizes(Snapshot(data)), NamesAndSizes(written));
        EXPECT_TRUE(StarterDataManifest::HoldsOnlyStarterData(data.string()));
    }
}

TEST_F(StarterDataWriting, ALinkedDataFolderStaysALinkAndGetsTheData)
{
    const fs::path target = fs::path(Folder()) / "per-user data";
    fs::create_directories(target);
    const fs::path beside = fs::path(Folder()) / "game";
    fs::create_directories(beside);
    fs::create_directory_symlink(target, beside / GameDataFolder::kFolderName);

    for (int start = 0; start < 2; ++start)
    {
        ASSERT_EQ(WriteStarterData(beside.string()), StarterData::eOutcome::kWritten);
        EXPECT_TRUE(fs::is_symlink(beside / GameDataFolder::kFolderName));
        EXPECT_TRUE(fs::exists(target / GameDataFolder::kNetworkPackage));
    }
}
} // namespace
