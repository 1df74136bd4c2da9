// The starter tutorial as the game reads it: the registry runs
// "tutorial_registry.lua" from the advisor package, and the tasks come from
// the package scripts of the advisors' group.
#include "Platform/StarterData/Advisors/GameDataTutorialScripts.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/tests/HTMLTreeOutline.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Region/GameDataRegion.h"
#include "Platform/StarterData/Region/GameDataTutorialRegion.h"
#include "Platform/StarterData/tests/AdvisorScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAdvisors/Tutorial/cTutorialString.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialTask.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

namespace
{
// One Lua state carries the whole test. The advisor scripts run in it, the registry then finds the
// tutorial by its ID there, and the tasks are read from the same state by index. The state
// therefore has to stay open until the last task has been read.
TEST(GameDataTutorialScripts, TheTutorialsRegionHasOneTutorialOfThreeTasksAndTheStarterRegionStaysTheDefault)
{
    cWrittenDataPackage written("-tutorial", GameDataFolder::kAdvisorPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    uint32 failed = 0;
    const cJXAutoRefCount<cKZLua> lua = LoadAdvisorScripts(written, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);

    cVQMTutorialRegistry registry;
    ASSERT_TRUE(registry.SetLua(lua));
    const cVQMTutorialRegistry::cItem* item = registry.GetItem(GameDataFolder::kStarterTutorial);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mTaskFirst, 1);
    EXPECT_EQ(item->mTaskCount, 3);
    cJXString region(GameDataFolder::kTutorialRegionName), starter(GameDataFolder::kStarterRegionName);
    // The registry is expected to hold its directory names in lower case, and EXPECT_STREQ is
    // case-sensitive, so the mixed-case constants are lowered before the comparison.
    region.MakeLower();
    starter.MakeLower();
    EXPECT_STREQ(item->mRegionDir.ToChar(), region.ToChar());
    EXPECT_STREQ(registry.GetTutorialRegionDefaultDirName(0).ToChar(), starter.ToChar());

    // The tutorial's tasks count from 1 and this array from 0, so task 1 is held against 4, task 2
    // against 1 and task 3 against 0.
    const int32 kinds[] = {4, 1, 0};
    for (int32 index = 1; index <= 3; ++index)
    {
        cJXAutoRefCount<cVQMTutorialTask> task(new cVQMTutorialTask);
        ASSERT_TRUE(task->Init(lua, index));
        EXPECT_TRUE(task->IsValid()) << index;
        EXPECT_EQ(task->GetWhichFunction(), kinds[index - 1]) << index;
    }
    cJXAutoRefCount<cVQMTutorialTask> tab(new cVQMTutorialTask);
    tab->Init(lua, 1);
    EXPECT_EQ(tab->GetCatalogButtonItemID(), GameDataFolder::kTutorialMayorTab);
    EXPECT_EQ(tab->GetExtraData(), 1);
    cJXAutoRefCount<cVQMTutorialTask> zone(new cVQMTutorialTask);
    zone->Init(lua, 2);
    EXPECT_EQ(zone->GetRegion(), GameDataFolder::kTutorialZoneCells);
    EXPECT_EQ(zone->GetExtraData(), GameDataFolder::kTutorialZoneType);
    // The registry was given the Lua state, so it shuts down before that state closes. The global
    // manager is reset last, so that the next test does not start with one left over from here.
    registry.Shutdown();
    lua->Close();
    WL::spRM = nullptr;
}

// The panel shows each page as a page: its paragraphs are laid out, never
// shown as raw tags.
TEST(GameDataTutorialScripts, ThePagesReadAsHTML)
{
    cWrittenDataPackage written("-tutorial-pages", GameDataFolder::kAdvisorPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    // VQMLoadString gets its text through the resource manager, which needs this factory to turn a
    // text record into a string, so the registration comes before the first load.
    written.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory));
    WL::spRM = written.Manager();
    std::vector<uint32> pages(std::begin(GameDataFolder::kTutorialPageTexts),
                              std::end(GameDataFolder::kTutorialPageTexts));
    // The text shown for another try is not in the page array but has to parse the same way, so it
    // joins the list.
    pages.push_back(GameDataFolder::kTutorialTryAgainText);
    for (const uint32 instance : pages)
    {
        cJXString text;
        ASSERT_TRUE(VQMLoadString(text, cTutorialString::kTextGroup, instance, nullptr))
            << std::hex << instance;
        cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
        document->Init(nullptr, nullptr, cJXString("vqm://tutorial"));
        ASSERT_TRUE(document->ParseSGMLElements(text)) << text.ToChar();
        ASSERT_NE(document->Body(), nullptr);
        const std::string outline = HTMLChildrenOutline(*document->Body());
        // Markup the parser understood becomes elements, so a '<' left in the outline is a tag
        // that ended up as plain text.
        EXPECT_EQ(outline.find('<'), std::string::npos) << outline;
        // A reverse search from position 0 can match nowhere but at the start, so the result is 0
        // exactly when the body's first child is a paragraph.
        EXPECT_EQ(outline.rfind("P(", 0), 0u) << outline;
        document->Shutdown();
    }
    WL::spRM = nullptr;
}
} // namespace
