// Every layout the generated folder holds, built with the real controls:
// each window written back as its tag builds a window that writes the same
// tag, so layouts taken from the game's own windows read back as they were.
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Terrain/GameDataTerrainPrompts.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
struct sEveryLayout
{
    static constexpr const char* kSuffix = "-layout-rewrite";
    // The packages are found in the folder; one of them is named so that the
    // bed has one to open.
    static constexpr const char* kPackages[] = {GameDataFolder::kTerrainPromptPackage};
};

struct GameDataLayoutRewrite : tWrittenLayouts<sEveryLayout>
{
    void SetUp() override
    {
        tWrittenLayouts::SetUp();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(Parent() / GameDataFolder::kFolderName))
        {
            if (entry.path().extension() != ".dat" ||
                entry.path().filename() == GameDataFolder::kTerrainPromptPackage)
                continue;
            cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
            if (package->Init() && package->SetPath(cJXString(entry.path().c_str())) &&
                package->Open(true, false))
            {
                mResources->RegisterDBSegment(*package);
                mPackages.push_back(package);
            }
        }
    }

    // The keys of every layout in the open packages.
    std::vector<cHBPersistResourceKey> LayoutKeys()
    {
        std::vector<cHBPersistResourceKey> keys;
        for (const cJXAutoRefCount<cHBDBSegmentPackedFile>& package : mPackages)
        {
            cJXAutoRefCount<cHBPersistResourceKeyList> list(new cHBPersistResourceKeyList);
            package->GetResourceKeyList(*list);
            for (uint32 index = 0; index < list->Size(); ++index)
                if (const cHBPersistResourceKey& key = list->GetKey(index);
                    key.type == 0 && key.group == cHBUIScriptService::kLayoutGroup)
                    keys.push_back(key);
        }
        return keys;
    }

    static std::string Written(cIHBWin* window)
    {
        cJXString text;
        unscript_IHBWin(window, text);
        return std::string(text.Data(), text.Strlen());
    }

    // The one window a written tag builds, written again.
    std::string Rewritten(cIHBUIScriptService& scripts, const std::string& tag)
    {
        cJXAutoRefCount<cIHBScriptableControlSet> set;
        *reinterpret_cast<cIHBScriptableControlSet**>(set.AsPPVoidParam()) =
            scripts.ExecuteScriptString(cJXString(tag.c_str()));
        if (!set || set->GetSize() != 1 || !set->GetByIndexAsIHBWin(0))
            return "(built no window)";
        return Written(set->GetByIndexAsIHBWin(0));
    }
};

TEST_F(GameDataLayoutRewrite, EveryWindowOfEveryLayoutWritesATagThatReadsBackTheSame)
{
    cJXAutoRefCount<cIHBUIScriptService> scripts;
    ASSERT_TRUE(mRunning->GetSystemService(cIHBUIScriptService::kServiceID, cIHBUIScriptService::kIID,
                                           scripts.AsPPVoidParam()));
    const std::vector<cHBPersistResourceKey> keys = LayoutKeys();
    ASSERT_GE(keys.size(), 5u) << "the folder's layouts are found";
    for (const cHBPersistResourceKey& key : keys)
    {
        SCOPED_TRACE(testing::Message() << "layout 0x" << std::hex << key.instance);
        cJXAutoRefCount<cIHBScriptableControlSet> layout;
        *reinterpret_cast<cIHBScriptableControlSet**>(layout.AsPPVoidParam()) =
            scripts->ExecuteScriptResource(key);
        ASSERT_TRUE(layout);
        for (uint32 index = 0; index < layout->GetSize(); ++index)
        {
            cIHBWin* window = layout->GetByIndexAsIHBWin(index);
            if (!window)
                continue;
            const std::string tag = Written(window);
            EXPECT_EQ(Rewritten(*scripts, tag), tag);
        }
    }
}

// A check box or radio button without a picture draws as a plain raised or
// sunken button, with no tick or dot to say whether it is on.
TEST_F(GameDataLayoutRewrite, EveryCheckBoxAndRadioButtonNamesItsPicture)
{
    cJXAutoRefCount<cIHBUIScriptService> scripts;
    ASSERT_TRUE(mRunning->GetSystemService(cIHBUIScriptService::kServiceID, cIHBUIScriptService::kIID,
                                           scripts.AsPPVoidParam()));
    size_t checkButtons = 0;
    for (const cHBPersistResourceKey& key : LayoutKeys())
    {
        cJXAutoRefCount<cIHBScriptableControlSet> layout;
        *reinterpret_cast<cIHBScriptableControlSet**>(layout.AsPPVoidParam()) =
            scripts->ExecuteScriptResource(key);
        ASSERT_TRUE(layout) << std::hex << key.instance;
        for (uint32 index = 0; index < layout->GetSize(); ++index)
        {
            cIHBWin* window = layout->GetByIndexAsIHBWin(index);
            const std::string tag = window ? Written(window) : std::string();
            // Check boxes and radio buttons are written back in the style
            // they share.
            if (tag.find("style=radiocheck") == std::string::npos)
                continue;
            ++checkButtons;
            EXPECT_NE(tag.find("image="), std::string::npos)
                << "layout 0x" << std::hex << key.instance << ": " << tag;
        }
    }
    EXPECT_GE(checkButtons, 20u) << "the layouts' check boxes and radio buttons are found";
}
} // namespace
