/*
 * Checks how the application object names its settings files and works out its program, data and
 * user folders. Each test drives mApp from the fixture, with Path() turning a relative name into
 * one under the test's own folder tree and WriteBytes() putting files there. Unless a test changes
 * them, the folders are "app/", "data/" and "user/" in that tree. Answers come back through string
 * out-parameters, which Text() copies into std::string for comparison.
 */
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using FoldersTest = AppSettingsTest;

std::string Text(const cJXString& text)
{
    return text.ToChar();
}
} // namespace

TEST_F(FoldersTest, SettingsFilesAreNamedAfterTheApplication)
{
    const struct
    {
        const char* appName;
        const char* ini;
        // An empty application name falls back to "Quellmark 4". That case has to stay last,
        // because the path checks after the loop rely on the name it leaves behind.
        const char* cfg;
    } cases[] = {{"Game", "Game.ini", "Game.cfg"}, {"", "Quellmark 4.ini", "Quellmark 4.cfg"}};
    for (const auto& c : cases)
    {
        mApp->SetAppName(c.appName);
        cJXString name;
        mApp->GetAppIniFileName(name);
        EXPECT_EQ(Text(name), c.ini);
        mApp->GetAppPreferencesFileName(name);
        EXPECT_EQ(Text(name), c.cfg);
    }

    // A settings file beside the application wins over the player's own.
    cJXString path;
    // No settings file exists beside the application yet, so the path points into the user folder.
    mApp->GetAppIniFilePath(path);
    EXPECT_EQ(Text(path), Path("user/Quellmark 4.ini"));
    WriteBytes("app/Quellmark 4.ini", "[Section]\n");
    mApp->GetAppIniFilePath(path);
    EXPECT_EQ(Text(path), Path("app/Quellmark 4.ini"));
    // The preferences file does not follow the rule of the .ini: even with a .cfg lying in "app/",
    // the path stays in the user folder.
    WriteBytes("app/Quellmark 4.cfg", "");
    mApp->GetAppPreferencesFilePath(path);
    EXPECT_EQ(Text(path), Path("user/Quellmark 4.cfg"));
}

TEST_F(FoldersTest, TheExecutableGivesTheApplicationsNameAndFolders)
{
    mApp->FixFoldersFromModulePath();
    // On Linux this link resolves to the absolute path of the running test binary, which is the
    // module path the folders are derived from.
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    // The + 1 keeps the final slash, as the getters do: "/a/b/test" gives "/a/b/".
    const std::string folder = executable.substr(0, executable.rfind('/') + 1);
    cJXString text;
    mApp->GetAppName(text);
    EXPECT_EQ(Text(text), "Quellmark 4");
    mApp->GetAppDirectory(text);
    EXPECT_EQ(Text(text), folder);
    // -1 asks for the data folder itself, with no language subfolder added.
    mApp->GetDataDirectory(text, -1);
    EXPECT_EQ(Text(text), folder + "Quellmark 4 Data/");
    mApp->GetUserDataDirectory(text);
    EXPECT_EQ(Text(text), Path("Documents/Quellmark 4/"));
    // The user folder must exist on disk by now, unlike its subfolders, which the getters only
    // name.
    EXPECT_TRUE(std::filesystem::is_directory(Path("Documents/Quellmark 4")));
    mApp->GetAppIniFilePath(text);
    EXPECT_EQ(Text(text), Path("Documents/Quellmark 4/Quellmark 4.ini"));

    // The file system service's folders override the first three; the rest
    // follow the data folder.
    cJXAutoRefCount<cHBFileSystem> fileSystem(new cHBFileSystem);
    // The folder is given without a final slash; the getter below must still return "data/" with
    // one, since the subfolder names are appended directly to it.
    ASSERT_TRUE(fileSystem->SetDataDirectory(cJXString(Path("data").c_str())));
    AddService(fileSystem);
    mApp->FixFoldersFromFileSystem();
    mApp->GetDataDirectory(text, -1);
    EXPECT_EQ(Text(text), Path("data/"));
    mApp->GetPluginDirectory(text);
    EXPECT_EQ(Text(text), Path("data/Plugins/"));
    mApp->GetSkuSpecificDirectory(text);
    EXPECT_EQ(Text(text), Path("data/Sku_Data/"));
    // Only a data folder was set on the service, so the user folder found from the module path is
    // kept.
    mApp->GetUserDataDirectory(text);
    EXPECT_EQ(Text(text), Path("Documents/Quellmark 4/"));
    // Without a disc there is no disc plug-in folder either.
    mApp->GetCDPluginDirectory(text);
    EXPECT_EQ(Text(text), "");
}

TEST_F(FoldersTest, UserSubfoldersAreFixedOnFirstUse)
{
    const struct
    {
        // The getters share one signature, so a table of member pointers runs the same checks on
        // each of them.
        bool (cVQMApp::*getter)(cIHBString&);
        const char* name;
    } folders[] = {
        {&cVQMApp::GetUserPluginDirectory, "Plugins/"},
        {&cVQMApp::GetRegionsDirectory, "Regions/"},
        {&cVQMApp::GetMyZellDirectory, "MyZell/"},
        {&cVQMApp::GetAlbumDirectory, "Albums/"},
        {&cVQMApp::GetHTTPCacheDirectory, "HTTPCache/"},
        {&cVQMApp::GetTempDirectory, "Temp/"},
        {&cVQMApp::GetExceptionReportsDirectory, "Exception Reports/"},
    };
    for (const auto& folder : folders)
    {
        cJXString text;
        EXPECT_TRUE((mApp.get()->*folder.getter)(text));
        EXPECT_EQ(Text(text), Path("user/") + folder.name);
        EXPECT_FALSE(std::filesystem::exists(Path("user/") + folder.name)) << "getters create nothing";
    }
    // The arguments are the application, data and user folders. The loop has already asked for the
    // regions folder, so its path is fixed at "user/Regions/" and does not follow the move to
    // "moved/".
    mApp->SetFolders(Path("app/"), Path("data/"), Path("moved/"));
    cJXString text;
    mApp->GetRegionsDirectory(text);
    EXPECT_EQ(Text(text), Path("user/Regions/"));
}

TEST_F(FoldersTest, DataFoldersOfALanguage)
{
    cJXString plain;
    cJXString language;
    mApp->GetDataDirectory(plain, -1);
    // 0 means the current language. With no language manager to ask, the folder is the English
    // one.
    mApp->GetDataDirectory(language, 0);
    EXPECT_EQ(Text(plain), Path("data/"));
    EXPECT_EQ(Text(language), Path("data/English/")) << "no language manager";

    cJXLanguageManager* languages = AddLanguageManager();
    languages->SetCurrentLanguage(4);
    cJXString three;
    // An explicit 3 and a current language of 4 lead to the same German folder, so the two
    // numberings differ by one here.
    mApp->GetDataDirectory(three, 3);
    mApp->GetDataDirectory(language, 0);
    EXPECT_EQ(Text(three), Text(language));
    EXPECT_EQ(Text(language), Path("data/German/"));
}

TEST_F(FoldersTest, TestScriptsAreFoundByTheirBareName)
{
    // This also creates the Scripts folder above it, which the second file needs.
    std::filesystem::create_directories(Path("data/Scripts/TestScripts"));
    WriteBytes("data/Scripts/TestScripts/inside.lua", "");
    WriteBytes("data/Scripts/above.lua", "");
    const struct
    {
        std::string given;
        bool found;
        std::string path;
    } cases[] = {
        {"inside.lua", true, Path("data/Scripts/TestScripts/inside.lua")},
        {"above.lua", true, Path("data/Scripts/above.lua")},
        {Path("data/Scripts/above.lua"), true, Path("data/Scripts/above.lua")},
        {"missing.lua", false, Path("data/Scripts/missing.lua")},
    };
    // The path is both input and output. A bare name is looked for in TestScripts and then in
    // Scripts, a full path comes back unchanged, and a miss still rewrites the name to its place
    // in Scripts: "missing.lua" becomes "data/Scripts/missing.lua".
    for (const auto& c : cases)
    {
        cJXString path(c.given.c_str());
        EXPECT_EQ(mApp->FindTestScript(path), c.found) << c.given;
        EXPECT_EQ(Text(path), c.path);
    }
}

TEST_F(FoldersTest, TheExceptionReportUploaderIsNeverRun)
{
    // With no uploader beside the application the call does nothing and logs nothing. Once the
    // file exists, the call logs that the uploader is not available instead of starting it.
    mApp->LaunchExceptionReportUploader();
    EXPECT_EQ(LogText(), "");
    WriteBytes("app/Exception Report Uploader.exe", "#!/bin/sh\ntouch ran\n");
    std::filesystem::permissions(Path("app/Exception Report Uploader.exe"),
                                 std::filesystem::perms::owner_all);
    mApp->LaunchExceptionReportUploader();
    EXPECT_NE(LogText().find("not available"), std::string::npos) << LogText();
    EXPECT_FALSE(std::filesystem::exists(Path("app/ran")));
}
