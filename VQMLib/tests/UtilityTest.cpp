/*
 * Checks two helpers: one finds the player's folder from the environment and can create it, the
 * other opens a log file whose group list sets a threshold per group. The folder tests change
 * XDG_DOCUMENTS_DIR between calls, so their order matters.
 */
#include "HBFrame/Tools/HBLog/cIOutputBackEnd.h"
#include "VQM000App/tests/AppSettingsFixture.h"
#include "VQMLib/VQMCreateHBLog.h"
#include "VQMLib/VQMUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using UtilityTest = AppSettingsTest;
} // namespace

TEST_F(UtilityTest, ThePlayersFolderIsInTheDocumentsFolder)
{
    cJXString folder;
    // With false the folder is only named and nothing appears on disk; with true it is also
    // created.
    VQMGetUserDataDirectory(folder, false);
    EXPECT_EQ(std::string(folder.ToChar()), Path("Documents/Quellmark 4/"));
    EXPECT_FALSE(std::filesystem::exists(Path("Documents/Quellmark 4")));

    // Made with its missing parents.
    mEnvironment.Set("XDG_DOCUMENTS_DIR", Path("new/Documents").c_str());
    VQMGetUserDataDirectory(folder, true);
    EXPECT_EQ(std::string(folder.ToChar()), Path("new/Documents/Quellmark 4/"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("new/Documents/Quellmark 4")));

    // Without the documents folder from the environment, the home folder's.
    mEnvironment.Set("XDG_DOCUMENTS_DIR", nullptr);
    VQMGetUserDataDirectory(folder, false);
    EXPECT_EQ(std::string(folder.ToChar()), Path("home/Documents/Quellmark 4/"));

    // A folder that cannot be made gives the game's data folder.
    WriteBytes("file", "");
    // The documents folder is now a plain file, so no directory can be made beneath it.
    mEnvironment.Set("XDG_DOCUMENTS_DIR", Path("file").c_str());
    VQMGetUserDataDirectory(folder, true);
    EXPECT_EQ(std::string(folder.ToChar()), Path("data/"));
}

TEST_F(UtilityTest, ALogFileLetsThroughTheGroupsItNames)
{
    const cJXString path(Path("groups.txt").c_str());
    ASSERT_TRUE(VQMCreateHBLog(path, cJXString(" Sound , 3 Graphics, \"Sim City\",, 5 all"), true, false));
    // The output is looked up by the very text of its group list, blanks and empty entries
    // included.
    cJXAutoRefCount<nHBLog::cIOutputBackEnd> backEnd;
    ASSERT_TRUE(mLog->GetOutputBackEnd(" Sound , 3 Graphics, \"Sim City\",, 5 all",
                                       reinterpret_cast<nHBLog::cIOutputBackEnd**>(backEnd.AsPPVoidParam())));
    // "all" comes last and sets every group's threshold.
    EXPECT_EQ(backEnd->GetOutputLevel("Sound"), 5);
    EXPECT_EQ(backEnd->GetOutputLevel("Terrain"), 5);

    ASSERT_TRUE(VQMCreateHBLog(path, cJXString("Sound, 3 Graphics, \"Sim City\""), true, true));
    ASSERT_TRUE(mLog->GetOutputBackEnd("Sound, 3 Graphics, \"Sim City\"",
                                       reinterpret_cast<nHBLog::cIOutputBackEnd**>(backEnd.AsPPVoidParam())));
    // A group named without a number gets the highest threshold, one with a number gets that
    // number, and one not named gets 0. Quotes keep a name with a space together.
    EXPECT_EQ(backEnd->GetOutputLevel("Sound"), 0x7FFFFFFF);
    EXPECT_EQ(backEnd->GetOutputLevel("Graphics"), 3);
    EXPECT_EQ(backEnd->GetOutputLevel("Sim City"), 0x7FFFFFFF);
    EXPECT_EQ(backEnd->GetOutputLevel("Terrain"), 0);

    // One name, one output; and none without the log service.
    EXPECT_FALSE(VQMCreateHBLog(path, cJXString("Sound, 3 Graphics, \"Sim City\""), true, true));
    mFramework->RemoveSystemService(mLog);
    // A new name, so the refusal comes from the missing service and not from a duplicate.
    EXPECT_FALSE(VQMCreateHBLog(path, cJXString("Other"), true, true));
}
