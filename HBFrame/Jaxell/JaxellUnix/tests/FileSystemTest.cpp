/*
 * Checks which folders the file system object reports, how setting them changes the answers, and
 * how it is reached through its interfaces. Default folders derive from the location of the
 * running program. The plug-in folder follows the data folder until one is set for itself, so the
 * order of the set calls within a test matters.
 */
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"

#include <filesystem>

namespace
{
using FileSystemTest = TempFolder;

TEST_F(FileSystemTest, ApplicationFoldersComeFromTheExecutable)
{
    // Linux keeps a link to the running program here, which gives the expected folder
    // independently of the class.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    const std::string folder = executable.parent_path().string() + "/";
    cHBFileSystem fs;
    EXPECT_STREQ(fs.AppDrive(), "");
    EXPECT_EQ(fs.AppDirectory(), folder);
    EXPECT_STREQ(fs.AppName(), "Quellmark 4");
    EXPECT_STREQ(fs.AppExtension(), "");
    EXPECT_EQ(fs.DataDirectory(), folder + "Quellmark 4 Data/");
    EXPECT_EQ(fs.PlugInDirectory(), folder + "Quellmark 4 Data/Plugins/");
}

TEST_F(FileSystemTest, SetFoldersCountOnlyWhenTheyExist)
{
    cHBFileSystem fs;
    const std::string defaultData = fs.AppDirectory() + std::string("Quellmark 4 Data/");
    EXPECT_FALSE(fs.SetDataDirectory(JXPath("missing/")));
    EXPECT_EQ(fs.DataDirectory(), defaultData);

    // A folder without its '/' still ends with one; the plug-ins follow it.
    std::string data = Folder();
    data.pop_back();
    EXPECT_TRUE(fs.SetDataDirectory(cJXString(data.c_str())));
    EXPECT_EQ(fs.DataDirectory(), Folder());
    EXPECT_EQ(fs.PlugInDirectory(), Folder() + "Plugins/");

    // The name is stored and handed back, but the plug-in folder keeps its Plugins/ ending.
    fs.SetPluginDirectoryName(cJXString("Mods"));
    cJXString name;
    EXPECT_TRUE(fs.GetPluginDirectoryName(name));
    EXPECT_STREQ(name.ToChar(), "Mods");
    EXPECT_EQ(fs.PlugInDirectory(), Folder() + "Plugins/");

    EXPECT_TRUE(fs.SetPluginDirectory(cJXString(Folder().c_str())));
    EXPECT_EQ(fs.PlugInDirectory(), Folder());
    // A failed set also drops the folder set before: the answer falls back to Plugins/ under the
    // data folder.
    EXPECT_FALSE(fs.SetPluginDirectory(JXPath("missing/")));
    EXPECT_EQ(fs.PlugInDirectory(), Folder() + "Plugins/");
}

TEST_F(FileSystemTest, NoDiscIsEverFound)
{
    cHBFileSystem fs;
    EXPECT_FALSE(fs.FindCDDrive());
    for (const char* text :
         {fs.CDAppDrive(), fs.CDAppDirectory(), fs.CDDataDirectory(), fs.CDPlugInDirectory()})
        EXPECT_STREQ(text, "");
    EXPECT_FALSE(fs.ValidateCDPath());
}

TEST_F(FileSystemTest, AnswersAsAServiceAndAsTheFileSystem)
{
    auto* fs = new cHBFileSystem;
    fs->AddRef();
    EXPECT_EQ(fs->GetServiceID(), cIHBFileSystem::kServiceID);
    EXPECT_EQ(fs->GetServicePriority(), 2000000);
    EXPECT_TRUE(fs->Init());
    void* face = nullptr;
    ASSERT_TRUE(fs->QueryInterface(cIHBFileSystem::kIID, &face));
    // Each interface is a separate base, so its pointer can differ from fs; the casts give the
    // address to expect.
    EXPECT_EQ(face, static_cast<cIHBFileSystem*>(fs));
    static_cast<cIHBFileSystem*>(face)->Release();
    ASSERT_TRUE(fs->QueryInterface(cIHBSystemService::kIID, &face));
    EXPECT_EQ(face, static_cast<cIHBSystemService*>(fs));
    static_cast<cIHBSystemService*>(face)->Release();
    EXPECT_TRUE(fs->Shutdown());
    // Reaches 0 only if both queried references were given back.
    EXPECT_EQ(fs->Release(), 0u);
}
} // namespace
