/*
 * Runs whole layouts through the script service and checks where the windows end up, what is
 * returned and what a failed run leaves behind. The fixture starts a resource manager and then the
 * service in the test framework; most tests store a layout's text in a memory segment, have the
 * service build it below the test bed's parent window, and look the windows up again by ID.
 * Windows stay in the window tree after a successful run, so tests that build several layouts with
 * the same IDs delete the old windows in between.
 */
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/cHBDummyWinProc.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// The normal layout and its screen size variant share this instance and differ in their group. The
// variant's group spells the screen size in its hexadecimal digits: 0640, then 0480.
constexpr uint32 kLayoutInstance = 0x51;
const cHBPersistResourceKey kLayoutKey(0, cHBUIScriptService::kLayoutGroup, kLayoutInstance);
// The test bed's main window is 640 by 480.
const cHBPersistResourceKey kVariantKey(0, 0x06400480, kLayoutInstance);

// Answers texts from a table and nothing else.
using cTableResourceFactory = cLayoutResourceFactory;

struct UIScriptServiceTest : LayoutTestBed
{
    // The resource manager and its segment are in place before the service is created and started.
    void SetUp() override
    {
        LayoutTestBed::SetUp();
        ASSERT_TRUE(framework.Start(resources));
        resources->RegisterDBSegment(*segment);
        ASSERT_TRUE(registry->GetClassObject(cHBUIScriptService::kCLSID, cIHBSystemService::kIID,
                                             reinterpret_cast<void**>(&serviceBase)));
        ASSERT_TRUE(framework.Start(serviceBase));
        // The framework works with the general interface, while the tests also need the members of
        // the concrete class behind it.
        service = dynamic_cast<cHBUIScriptService*>(serviceBase);
        // Gives back the reference from GetClassObject. The two plain pointers stay usable because
        // the framework holds the started service.
        serviceBase->Release();
    }

    // Layout records are the bare text.
    void Put(const cHBPersistResourceKey& key, const char* layout)
    {
        const std::string text = layout;
        // Copies just the characters; no terminating zero is stored with the layout.
        segment->Put(key, {text.begin(), text.end()});
    }

    // Builds a layout under the test bed's parent and answers the window of
    // the ID, keeping the reference for the test.
    cIHBWin* Build(const char* layout, uint32 id = 1)
    {
        // The same key is used each time, so a second call replaces the text of the first, while
        // the windows of the first stay where they are.
        Put(kLayoutKey, layout);
        // The assignment adds a reference to the one the service returned, so the returned one has
        // to be dropped below. It also lets go of the window kept from the call before.
        built = service->CreateWindowFromScript(kLayoutKey, parent, id);
        if (cIHBWin* window = built)
            window->Release(); // `built` holds it
        return built;
    }

    // The ID of the window's parent, "main" or "parent" for the test bed's
    // windows.
    std::string ParentOf(uint32 id)
    {
        // Searching from the main window also finds windows that landed outside the test bed's
        // parent. "none" means that the window stands nowhere in the tree.
        cIHBWin* window = main->GetChildWindowFromIDRecursive(id);
        if (!window)
            return "none";
        cIHBWin* above = window->GetParentWin();
        // The two windows of the test bed are compared by pointer first, so their own IDs cannot
        // be mistaken for a layout's.
        if (above == main)
            return "main";
        if (above == parent)
            return "parent";
        return std::to_string(above->GetID());
    }

    cJXAutoRefCount<cHBPersistResourceManager> resources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> segment{new cMemorySegment(1)};
    // Neither pointer counts a reference; SetUp has already given its own back.
    cIHBSystemService* serviceBase = nullptr;
    cHBUIScriptService* service = nullptr;
    cJXAutoRefCount<cIHBWin> built;
};

// An opening bracket makes the last control the parent of what follows, and the closing one
// restores the parent from before. In the first case windows 2 and 3 therefore go into window 1,
// and window 4 lands beside it.
TEST_F(UIScriptServiceTest, ChildrenBracketsNestTheWindows)
{
    struct Case
    {
        const char* layout;
        std::map<uint32, std::string> parents;
    };
    const Case cases[] = {
        {"<LEGACY clsid=HBWin id=1><children><LEGACY clsid=HBWin id=2>\n<LEGACY clsid=HBWin id=3></children>"
         "<LEGACY clsid=HBWin id=4>",
         {{1, "parent"}, {2, "1"}, {3, "1"}, {4, "parent"}}},
        // The second bracket finds no control to push, so the outer closing
        // bracket leaves the stack empty and window 3 joins the main window.
        {"<LEGACY clsid=HBWin id=1><children><children><LEGACY clsid=HBWin id=2></children></children>"
         "<LEGACY clsid=HBWin id=3>",
         {{1, "parent"}, {2, "1"}, {3, "main"}}},
        // A closing bracket makes the restored parent the next candidate.
        {"<LEGACY clsid=HBWin id=1><children><LEGACY clsid=HBWin id=2></children><children>"
         "<LEGACY clsid=HBWin id=3></children>",
         {{1, "parent"}, {2, "1"}, {3, "parent"}}},
        // A tag without a window still takes its children; they join the main
        // window.
        {"<LEGACY id=1><children><LEGACY clsid=HBWin id=2></children>", {{2, "main"}}},
        // So do the children of a window that refused to start and stands
        // nowhere.
        {"<LEGACY clsid=0x7E57A011 id=1><children><LEGACY clsid=HBWin id=2></children>",
         {{1, "none"}, {2, "main"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        Build(c.layout);
        for (const auto& [id, expected] : c.parents)
            EXPECT_EQ(ParentOf(id), expected) << id;
        // The cases reuse the IDs, so leftovers would be found in place of the next case's
        // windows. Deleting a window takes its children out of the tree too, hence the fresh
        // lookup before each deletion.
        for (const auto& [id, expected] : c.parents)
            if (cIHBWin* window = main->GetChildWindowFromIDRecursive(id))
                window->GetParentWin()->ChildDelete(window);
    }
}

TEST_F(UIScriptServiceTest, TheLastControlMadeOutlivesAFailedTagForTheChildrenThatFollow)
{
    // As an interpreter drives the service: a control, a tag whose control
    // cannot be made (which lets the one before go), then children.
    cIHBScriptTerp* terp = service->GetScriptInterpreter();
    ASSERT_NE(terp, nullptr);
    cHBScriptParameterList none;
    ASSERT_TRUE(service->ScriptBegin(terp));
    ASSERT_TRUE(service->BeginExecuteTag(terp, cIHBLegacyControl::kCLSID));
    service->EndExecuteTag(terp, cIHBLegacyControl::kCLSID);
    // No control can be made for this class, so the tag fails, but the run goes on.
    EXPECT_FALSE(service->BeginExecuteTag(terp, 0x0BADC1A5));
    // The opening bracket falls back on the control from the first tag, which must still be alive
    // although its tag ended long before.
    EXPECT_TRUE(service->ScriptTag(terp, cHBUIScriptService::kTagChildren, none));
    EXPECT_TRUE(service->ScriptTag(terp, cHBUIScriptService::kTagEndChildren, none));
    service->ScriptEnd(terp, false);
}

TEST_F(UIScriptServiceTest, TheWindowOfTheFirstControlWithTheIDComesBackAndAllStay)
{
    // Both windows carry ID 5. The caption tells which of them was returned, and the child count
    // shows that the duplicate was kept.
    cIHBWin* window =
        Build("<LEGACY clsid=HBWin id=5 caption=first><LEGACY clsid=HBWin id=5 caption=second>", 5);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->GetCaption().Data(), "first");
    EXPECT_EQ(parent->GetChildCount(), 2u);

    // The run itself succeeds, but its only window has ID 6, so asking for 7 answers null.
    EXPECT_EQ(Build("<LEGACY clsid=HBWin id=6>", 7), nullptr) << "no control with that ID";
    EXPECT_EQ(ParentOf(6), "parent") << "the layout's windows stay all the same";
}

TEST_F(UIScriptServiceTest, ASyntaxErrorRemovesOnlyTheWindowsOfThatRun)
{
    Build("<LEGACY clsid=HBWin id=1>");
    // Window 1 from the earlier run is included in these counts, so equal counts afterwards mean
    // that the failed run took away its own windows and no others.
    const uint32 before = parent->GetChildCount();
    const uint32 mainBefore = main->GetChildCount();
    // The first layout breaks after its bracket has closed, the second inside an open bracket at
    // an ID without a value. In both, windows 2 and 3 are written before the error.
    for (const char* layout :
         {"<LEGACY clsid=HBWin id=2><children><LEGACY clsid=HBWin id=3></children><=>",
          "<LEGACY clsid=HBWin id=2><children><LEGACY clsid=HBWin id=3><LEGACY clsid=HBWin id=>"})
    {
        SCOPED_TRACE(layout);
        EXPECT_EQ(Build(layout, 2), nullptr);
        EXPECT_EQ(parent->GetChildCount(), before);
        EXPECT_EQ(main->GetChildCount(), mainBefore);
        EXPECT_EQ(ParentOf(1), "parent");
    }
}

// Window 1 holds window 2, which holds window 3, and so on: levels deep
// below window 1.
std::string NestedLayout(size_t levels)
{
    std::string layout = "<LEGACY clsid=HBWin id=1>";
    // Each round opens a bracket and puts one window into it. Two levels give window 1 holding 2
    // holding 3, so the deepest window's ID is the number of levels plus one.
    for (size_t level = 1; level <= levels; ++level)
        layout += "<children><LEGACY clsid=HBWin id=" + std::to_string(level + 1) + ">";
    for (size_t level = 1; level <= levels; ++level)
        layout += "</children>";
    return layout;
}

TEST_F(UIScriptServiceTest, ALayoutNestedTooDeepIsRefusedWhole)
{
    // Exactly the limit is still accepted; one level more is not.
    constexpr size_t deepest = cHBUIScriptService::kMaxNesting;
    ASSERT_NE(Build(NestedLayout(deepest).c_str()), nullptr);
    EXPECT_EQ(ParentOf(uint32(deepest + 1)), std::to_string(deepest));
    // Empties the parent, so that the count of 0 below speaks for the refused layout alone.
    parent->ChildDeleteAll();

    EXPECT_EQ(Build(NestedLayout(deepest + 1).c_str()), nullptr);
    EXPECT_EQ(parent->GetChildCount(), 0u) << "the refused layout's windows are gone";
    EXPECT_NE(Build("<LEGACY clsid=HBWin id=1>"), nullptr) << "the next layout runs";
}

TEST_F(UIScriptServiceTest, DefinedWordsLastForTheirRunOnly)
{
    // The quoted name makes "ok" a word worth 0x2A, and the tag after it in the same run gets that
    // number as its ID.
    cIHBWin* window = Build("<define name=\"ok\" val=0x2A><LEGACY clsid=HBWin id=ok>", 0x2A);
    ASSERT_NE(window, nullptr);
    // Same tag without the define: the word from the run before is forgotten, so no window has ID
    // 0x2A.
    EXPECT_EQ(Build("<LEGACY clsid=HBWin id=ok>", 0x2A), nullptr);
    EXPECT_NE(Build("<LEGACY clsid=HBWin id=ok>", 0), nullptr) << "the text \"ok\" sets no ID";
    // The window comes back for ID 0 and not for 3, since "none" kept the value it already had.
    EXPECT_NE(Build("<define name=none val=3><LEGACY clsid=HBWin id=none>", 0), nullptr)
        << "an unquoted known word is a number, so the define does nothing";
    // Quoted, the name is taken as text, and the define replaces the known word's value for this
    // run.
    EXPECT_NE(Build("<define name=\"none\" val=3><LEGACY clsid=HBWin id=none>", 3), nullptr);
}

TEST_F(UIScriptServiceTest, TheScreenSizeVariantIsUsedWhenItExists)
{
    // Both requests below use the normal key. What changes the answer is that the variant's key
    // gets a text between them.
    Put(kLayoutKey, "<LEGACY clsid=HBWin id=1 caption=\"normal\">");
    cJXAutoRefCount<cIHBWin> normal(service->CreateWindowFromScript(kLayoutKey, parent, 1));
    ASSERT_NE(normal, nullptr);
    // The holder has added its own reference, so the one that came with the answer is given back.
    normal->Release();
    EXPECT_STREQ(normal->GetCaption().Data(), "normal");

    Put(kVariantKey, "<LEGACY clsid=HBWin id=1 caption=variant>");
    // The window from the first request still stands under the parent with the same ID; the one
    // returned belongs to the new run.
    cJXAutoRefCount<cIHBWin> variant(service->CreateWindowFromScript(kLayoutKey, parent, 1));
    ASSERT_NE(variant, nullptr);
    variant->Release();
    EXPECT_STREQ(variant->GetCaption().Data(), "variant");

    EXPECT_EQ(service->CreateWindowFromScript({0, cHBUIScriptService::kLayoutGroup, 0x99}, parent, 1),
              nullptr)
        << "a missing layout";
}

TEST_F(UIScriptServiceTest, AnUnknownClassBecomesACustomWindowRecordingTheClass)
{
    // No class is registered under this number, yet the tag must still give a window.
    cIHBWin* window = Build("<LEGACY clsid=0x12345678 id=1>");
    ASSERT_NE(window, nullptr);
    void* custom = nullptr;
    ASSERT_TRUE(window->QueryInterface(0x678D1E84, &custom));
    // Balances the reference that the successful QueryInterface added.
    window->Release();
    cJXAutoRefCount<cIHBVariant> classID;
    // GetParam writes its answer straight into the holder, which then releases it at the end of
    // the test.
    ASSERT_TRUE(window->GetParam(cHBLegacyControl::kParamClassID,
                                 reinterpret_cast<cIHBVariant**>(classID.AsPPVoidParam())));
    EXPECT_EQ(classID->AsUint32(), 0x12345678u);
}

TEST_F(UIScriptServiceTest, CaptionTextsComeFromTheFactoryWhenOneIsInstalledElseFromResources)
{
    cJXAutoRefCount<cJXStringResourceFactory> strings(new cJXStringResourceFactory);
    ASSERT_TRUE(
        resources->RegisterObjectFactory(cJXStringResourceFactory::kCLSID, kScriptTextResourceType, strings));
    // Numbers in braces are read as hexadecimal without a prefix: {10,21} in the layout is this
    // key, 0x10 and 0x21. Nothing is stored for {10,20}.
    segment->PutText({kScriptTextResourceType, 0x10, 0x21}, "From resources");
    // Both tags also carry a plain caption, which shows through when the text of the key cannot be
    // found.
    const char* layout = "<LEGACY clsid=HBWin id=1 caption=kept captionres={10,20}>"
                         "<LEGACY clsid=HBWin id=2 caption=kept captionres={10,21}>";
    auto captions = [&]
    {
        Build(layout);
        std::vector<std::string> texts;
        for (uint32 id : {1, 2})
        {
            cIHBWin* window = parent->GetChildWindowFromID(id);
            texts.emplace_back(window->GetCaption().Data());
            // The lambda runs twice with the same IDs, so the windows must be gone before the
            // second run looks them up.
            parent->ChildDelete(window);
        }
        return texts;
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"kept", "From resources"}));

    cJXAutoRefCount<cTableResourceFactory> factory(new cTableResourceFactory);
    // The factory knows just the text that the resources lack. Window 2 then falls back to "kept"
    // although the resources still hold its text, so a factory's miss is not passed on to them.
    factory->mTexts[{kScriptTextResourceType, 0x10, 0x20}] = "Loaded";
    service->SetResourceFactory(factory);
    EXPECT_EQ(service->GetResourceFactory(), factory);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Loaded", "kept"})) << "the factory alone decides";
}

TEST_F(UIScriptServiceTest, LegacyControlsGiveGenericWindowsTheServiceProcedure)
{
    cJXAutoRefCount<cIHBWinProc> procedure(new cHBDummyWinProc);
    // Must be set before the layout runs, because the procedure is given to the window while its
    // tag is carried out.
    service->SetLegacyWinProc(procedure);
    // The cast is unchecked and relies on this class ID making the test bed's generic window.
    auto* window = static_cast<cTestGenericWin*>(Build("<LEGACY clsid=0x7E57A001 id=1>"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWinProc(), procedure);
}

TEST_F(UIScriptServiceTest, StringRunsHandTheSetOverWithItsWindowsOwned)
{
    // A string run takes no parent argument; its windows go below the parent set here.
    service->SetLegacyParent(parent);
    // The answer is written directly into the holder, which takes over that reference without
    // adding another. Clearing the holder later therefore really ends the set.
    cJXAutoRefCount<cIHBScriptableControlSet> set;
    *reinterpret_cast<cIHBScriptableControlSet**>(set.AsPPVoidParam()) =
        service->ExecuteScriptString(cJXString("<LEGACY clsid=HBWin id=8><LEGACY clsid=HBWin id=9>"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetSize(), 2u);
    EXPECT_EQ(ParentOf(9), "parent");
    // The set owns the windows of its run, so they leave the tree together with it.
    set = nullptr;
    EXPECT_EQ(ParentOf(9), "none");
    EXPECT_EQ(service->ExecuteScriptString(cJXString("<=>")), nullptr);
}

// A family that, while its window is configured, asks the service for
// another layout.
cHBUIScriptService* gNestingService = nullptr;
// Starts as a value that is not null, so a null afterwards proves that the family ran and was
// refused. The pointer is only compared.
cIHBWin* gNestedAnswer = reinterpret_cast<cIHBWin*>(1);

// Asks once, in the first pass; the flag keeps a later pass from overwriting the answer.
void NestingFamily(cIHBWin*, cHBScriptParameterList&, bool firstPass)
{
    if (firstPass)
        gNestedAnswer = gNestingService->CreateWindowFromScript(kLayoutKey, nullptr, 1);
}

TEST_F(UIScriptServiceTest, ALayoutAskedForDuringARunIsRefusedAndLeavesTheRunAlone)
{
    cHBLegacyControl::AddFamily(0x7E57A002, 0x7E57A003, &NestingFamily);
    // Set before the build, since the family uses it while the tag of window 2 is carried out.
    gNestingService = service;
    Build("<LEGACY clsid=HBWin id=1><children><LEGACY clsid=0x7E57A002 id=2><LEGACY clsid=HBWin id=3>"
          "</children><LEGACY clsid=HBWin id=4>");
    EXPECT_EQ(gNestedAnswer, nullptr);
    // The refused request comes while the bracket of window 1 is open. Window 3 still landing in
    // window 1, and window 4 outside it, shows that the nesting of the outer run was not reset.
    EXPECT_EQ(ParentOf(2), "1");
    EXPECT_EQ(ParentOf(3), "1");
    EXPECT_EQ(ParentOf(4), "parent");
}

TEST_F(UIScriptServiceTest, TheDirectorAddsTheServiceWhenStarted)
{
    cHBUIScriptCOMDirector director;
    EXPECT_TRUE(director.OnStart(registry));
    void* found = nullptr;
    ASSERT_TRUE(
        framework->GetSystemService(cIHBUIScriptService::kServiceID, cIHBUIScriptService::kIID, &found));
    // The lookup hands out a reference, which is given back at once.
    static_cast<cIHBUIScriptService*>(found)->Release();
}
} // namespace
