/*
 * Checks when starter data may be written into a data folder and what a write leaves behind. The
 * tests build folders inside a temporary one, run the writer through WriteStarterData or
 * WriteWholeFolder, and compare snapshots of names and bytes from before and after. A folder
 * holding anything of the player's has to stay as it is, while a missing, empty or unchanged
 * starter folder gets the data. The last two tests cover writes that fail or were cut short, and a
 * data folder that is a symbolic link.
 */
#include "Platform/StarterData/Folder/StarterData.h"

#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataWholeFolder.h"
#include "Platform/Tools/StarterDataManifest.h"
#include "Platform/Tools/StarterHeightMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using StarterDataWriting = TempFolder;

// Every file under folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    // Keys are paths relative to the folder, so a package's name finds its file directly and the
    // folder's own location does not matter. Only regular files are recorded: an empty subfolder
    // that comes or goes does not change a snapshot.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
        {
            // Binary mode keeps the bytes as they are on disk, which a comparison byte for byte
            // relies on.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().lexically_relative(folder).string()] = bytes.str();
        }
    return files;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Succeeds as well when the folders are there already, so callers can write into a new or an
    // existing folder alike.
    fs::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before the caller reads it or takes its size.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Takes the parent of the data folder, not the data folder itself. A failed write is reported here
// with its error text, and the outcome is still returned, so callers only have to tell kWritten
// from kLeftAlone.
StarterData::eOutcome WriteStarterData(const std::string& parent)
{
    std::string error;
    const StarterData::eOutcome outcome = StarterData::WriteUnlessPlayersData(parent, error);
    EXPECT_NE(outcome, StarterData::eOutcome::kFailed) << error;
    return outcome;
}

TEST_F(StarterDataWriting, AFolderHoldingAFileOfThePlayersIsLeftByteForByteAsItIs)
{
    // Each row prepares one folder. starterDataFirst says whether a full starter folder is written
    // before playerAdds puts the player's file in, which separates a file added to starter data
    // from one that was there without any.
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
             // The size is read before WriteFile truncates the file, so the replacement has the
             // same length, filled with the letter p. A check of names and sizes alone would take
             // it for the starter's own package.
             const fs::path package = data / GameDataFolder::kNetworkPackage;
             WriteFile(package, std::string(fs::file_size(package), 'p'));
         }},
        {"a file without a manifest", false,
         [](const fs::path& data) { WriteFile(data / "notes.txt", "x"); }},
    };
    for (const auto& c : kCases)
    {
        // A parent of its own for each case keeps one case's files out of the next one's snapshot.
        const fs::path parent = fs::path(Folder()) / c.name;
        const fs::path data = parent / GameDataFolder::kFolderName;
        fs::create_directories(data);
        if (c.starterDataFirst)
        {
            ASSERT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kWritten) << c.name;
        }
        c.playerAdds(data);
        // Taken after the player's file is in place and before the second write, so any difference
        // later comes from that write.
        const auto before = Snapshot(data);

        EXPECT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kLeftAlone) << c.name;
        EXPECT_TRUE(Snapshot(data) == before) << c.name << ": the folder changed";
        // The manifest check has to agree with the writer: what was left alone must not count as
        // pure starter data.
        EXPECT_FALSE(StarterDataManifest::HoldsOnlyStarterData(data.string())) << c.name;
    }
}

TEST_F(StarterDataWriting, AnEmptyOrMissingFolderGetsStarterDataThatIsWrittenAnewWhileUnchanged)
{
    for (const bool folderExists : {false, true})
    {
        const fs::path parent = fs::path(Folder()) / (folderExists ? "empty" : "missing");
        const fs::path data = parent / GameDataFolder::kFolderName;
        // A folder with nothing but an empty subfolder still counts as empty and gets the data.
        if (folderExists)
            fs::create_directories(data / "Empty subfolder");
        ASSERT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kWritten);
        EXPECT_TRUE(StarterDataManifest::HoldsOnlyStarterData(data.string()));
        const auto written = Snapshot(data);
        // The manifest is itself one of the files in the folder, so the later comparison with this
        // snapshot covers it too.
        EXPECT_TRUE(written.contains(StarterDataManifest::kFileName));
        EXPECT_TRUE(written.contains(GameDataFolder::kNetworkPackage));
        EXPECT_NE(written.at(StarterDataManifest::kFileName).find(StarterHeightMap::kFileName),
                  std::string::npos)
            << "the manifest lists the height map as the game's own";

        // Written again, the folder is left as it is, file for file; with a
        // starter file gone, as after an older writer, the same bytes come
        // back.
        const auto before = fs::last_write_time(data / GameDataFolder::kModelPackage);
        // The outcome is kWritten even when nothing needed writing, so only the package's
        // unchanged time shows that the files were left in place.
        EXPECT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kWritten);
        EXPECT_EQ(fs::last_write_time(data / GameDataFolder::kModelPackage), before)
            << "rewritten needlessly";
        // A missing starter file is not a sign of the player's hand: the folder still counts as
        // starter data and is completed.
        fs::remove(data / GameDataFolder::kNetworkPackage);
        EXPECT_EQ(WriteStarterData(parent.string()), StarterData::eOutcome::kWritten);
        EXPECT_TRUE(Snapshot(data) == written) << "two writes differ";
        EXPECT_TRUE(StarterDataManifest::HoldsOnlyStarterData(data.string()));
    }
}

// A write that fails part way, or that was stopped and left its files
// beside the folder, leaves the folder as it was, and the next write tidies
// up after it.
TEST_F(StarterDataWriting, AFolderIsWrittenWholeOrNotAtAll)
{
    const fs::path folder = fs::path(Folder()) / "data";
    WriteFile(folder / "old.dat", "old");
    // Named as a stopped write would leave it: beside the folder, with the folder's name inside
    // its own.
    const fs::path leftover = fs::path(Folder()) / ".data.new-1";
    WriteFile(leftover / "half.dat", "half");
    std::string error;
    // Fails after its first file is on disk, so there is a half-written result to clean up, and
    // passes its own error text back.
    const auto failing = [](const fs::path& written, std::string& failure)
    {
        WriteFile(written / "first.dat", "first");
        failure = "the second package failed";
        return false;
    };
    EXPECT_FALSE(GameDataFolder::WriteWholeFolder(folder, failing, error));
    EXPECT_EQ(error, "the second package failed");
    EXPECT_EQ(Snapshot(folder), (std::map<std::string, std::string>{{"old.dat", "old"}}));
    EXPECT_FALSE(fs::exists(leftover)) << "the stopped write's files stay";
    // One entry in the parent means the folder alone: neither the old leftover nor first.dat's
    // folder remains beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);

    const auto succeeding = [](const fs::path& written, std::string&)
    {
        WriteFile(written / "new.dat", "new");
        return true;
    };
    EXPECT_TRUE(GameDataFolder::WriteWholeFolder(folder, succeeding, error)) << error;
    // old.dat is gone: a successful write replaces the folder's contents and does not merge into
    // them.
    EXPECT_EQ(Snapshot(folder), (std::map<std::string, std::string>{{"new.dat", "new"}}));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

TEST_F(StarterDataWriting, ALinkedDataFolderStaysALinkAndGetsTheData)
{
    const fs::path target = fs::path(Folder()) / "per-user data";
    fs::create_directories(target);
    const fs::path beside = fs::path(Folder()) / "game";
    fs::create_directories(beside);
    fs::create_directory_symlink(target, beside / GameDataFolder::kFolderName);

    // The first pass fills an empty target; the second meets the finished data through the link.
    // Either could put a real folder in the link's place, so the link is checked after both.
    for (int start = 0; start < 2; ++start)
    {
        ASSERT_EQ(WriteStarterData(beside.string()), StarterData::eOutcome::kWritten);
        EXPECT_TRUE(fs::is_symlink(beside / GameDataFolder::kFolderName));
        // Looks in the target by its own path, which shows the data went through the link.
        EXPECT_TRUE(fs::exists(target / GameDataFolder::kNetworkPackage));
    }
}
} // namespace
