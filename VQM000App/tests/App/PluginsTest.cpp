#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCOMLibrary.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
class PluginsTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        std::filesystem::create_directories(Path("plugins"));
    }

    // The paths the class registry was handed.
    std::set<std::string> Libraries() const
    {
        cIHBCOM* registry = mFramework->GetCOMObject();
        uint32 count = 0;
        registry->EnumerateLibraries(nullptr, count);
        std::vector<cIHBCOMLibrary*> libraries(count);
        registry->EnumerateLibraries(libraries.data(), count);
        std::set<std::string> paths;
        for (cIHBCOMLibrary* library : libraries)
        {
            cJXString path;
            library->GetPath(path);
            paths.insert(path.ToChar());
            library->Release();
        }
        return paths;
    }
    size_t NotesInLog() const
    {
        const std::string log = LogText();
        size_t notes = 0;
        for (size_t at = log.find("not loaded"); at != std::string::npos; at = log.find("not loaded", at + 1))
            ++notes;
        return notes;
    }
};
} // namespace

TEST_F(PluginsTest, ASettingsFileBesideALibraryCanSwitchItOff)
{
    const struct
    {
        const char* enabled;
        std::set<std::string> handed;
    } cases[] = {
        {"FALSE", {"a.so"}},
        {"0", {"a.so"}},
        {"no", {"a.so", "b.so"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.enabled);
        TearDown();
        SetUp();
        WriteBytes("plugins/a.so", "");
        WriteBytes("plugins/b.so", "");
        WriteBytes("plugins/b.ini", std::string("[Admin]\nEnabled=") + c.enabled + "\n");
        WriteBytes("plugins/notes.txt", "");
        std::set<std::string> expected;
        for (const std::string& name : c.handed)
            expected.insert(Path("plugins/" + name));
        EXPECT_EQ(mApp->AddCodePlugins(cJXString(Path("plugins/").c_str())), c.handed.size());
        EXPECT_EQ(Libraries(), expected);
        EXPECT_EQ(NotesInLog(), c.handed.size());
    }
}

TEST_F(PluginsTest, LibrariesAreHandedOverOnce)
{
    WriteBytes("plugins/a.so", "");
    std::filesystem::create_directories(Path("user/Plugins"));
    WriteBytes("user/Plugins/u.so", "");
    mApp->SetPluginDirectory(Path("plugins/"));
    EXPECT_EQ(mApp->AddCodePlugins(cJXString()), 2u) << "the plug-in folder and the user's";
    EXPECT_EQ(mApp->AddCodePlugins(cJXString(Path("plugins/").c_str())), 0u);
    EXPECT_EQ(mApp->AddCodePlugins(cJXString()), 0u);
    EXPECT_EQ(mApp->AddCodePlugins(cJXString(Path("missing/").c_str())), 0u);
    EXPECT_EQ(NotesInLog(), 2u);

    // Once more by path: the registry's answer, and no second note.
    mApp->AddDynamicLibraryByPath(cJXString(Path("plugins/a.so").c_str()), false);
    EXPECT_EQ(NotesInLog(), 2u);
}

TEST_F(PluginsTest, LibrariesByNameAndByPath)
{
    WriteBytes("plugins/Tool.so", "");
    WriteBytes("plugins/tool.SO", "");
    WriteBytes("plugins/off.so", "");
    WriteBytes("plugins/off.ini", "[admin]\nenabled=false\n");
    cJXString folder(Path("plugins/").c_str());
    mApp->AddDynamicLibraryByName(cJXString("Tool"), &folder, false);
    mApp->AddDynamicLibraryByName(cJXString("tool.SO"), &folder, false);
    mApp->AddDynamicLibraryByName(cJXString("missing"), &folder, false);
    EXPECT_EQ(Libraries(), (std::set<std::string>{Path("plugins/Tool.so"), Path("plugins/tool.SO")}));

    EXPECT_FALSE(mApp->AddDynamicLibraryByPath(cJXString(Path("plugins/off.so").c_str()), false));
    EXPECT_EQ(Libraries().count(Path("plugins/off.so")), 0u);
    mApp->AddDynamicLibraryByPath(cJXString(Path("plugins/off.so").c_str()), true);
    EXPECT_EQ(Libraries().count(Path("plugins/off.so")), 1u) << "force ignores the settings file";
}

TEST_F(PluginsTest, LanguagesWithTextsOrPackagesAreAvailable)
{
    cJXLanguageManager* languages = AddLanguageManager();
    for (const char* folder : {"data/English", "data/German", "data/French", "data/Italian"})
        std::filesystem::create_directories(Path(folder));
    WriteBytes("data/German/Text.dat", "");
    WriteBytes("data/French/Strings.str1", "");
    WriteBytes("data/Italian/readme.txt", "");
    mApp->FindAndRegisterAllAvailableLanguages();
    std::list<uint32> available;
    languages->GetAllAvailableLanguagesIntoIntList(available);
    EXPECT_EQ(available, (std::list<uint32>{3, 4}));
}
