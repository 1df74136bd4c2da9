// What the residents' tools load from the generated data folder.
#include "Platform/StarterData/Residents/GameDataResidentTools.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlBuilding.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/cWLCursor.h"

#include <gtest/gtest.h>

namespace
{
using namespace GameDataFolder;

// Settings for the tWrittenLayouts fixture: which package the test reads and the suffix that
// belongs to it. The text test further down uses a suffix of its own, so the two never go by the
// same name.
struct sResidentToolLayouts
{
    static constexpr const char* kSuffix = "-resident-tools";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataResidentTools = tWrittenLayouts<sResidentToolLayouts>;
} // namespace

// The tools build the picture window from their layout key and find the
// refusal window beside it; both start hidden and hold a portrait.
TEST_F(GameDataResidentTools, TheLayoutMakesThePictureAndRefusalWindowsWithTheirPortraits)
{
    using tTool = cVQMMyZellInputControlBuilding;
    // The tool looks its layout up by its own key and the generator writes it under
    // kResidentToolLayout. If the two drift apart, the test stops here with a clear reason instead
    // of at the window creation below.
    ASSERT_EQ(tTool::kLayoutKey.instance, kResidentToolLayout);
    cJXAutoRefCount<cIHBWinGen> picture;
    ASSERT_TRUE(VQMCreateWindowFromScript(tTool::kLayoutKey, mMain, tTool::kPictureWindowID, cIHBWinGen::kIID,
                                          picture.AsPPVoidParam()) &&
                picture);
    cIHBWin* window = picture->AsIHBWin();
    // The refusal window is a sibling of the picture window, not a child, so the search goes up to
    // the shared parent first.
    cIHBWin* refusal = window->GetParentWin()->GetChildWindowFromID(tTool::kRefusalWindowID);
    ASSERT_NE(refusal, nullptr);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(refusal->IsVisible());
    EXPECT_GT(window->GetH(), 0);
    cJXAutoRefCount<cIHBWinBMP> portrait;
    EXPECT_TRUE(
        window->GetChildAsRecursive(tTool::kPictureBitmapID, cIHBWinBMP::kIID, portrait.AsPPVoidParam()));
    EXPECT_TRUE(
        refusal->GetChildAsRecursive(tTool::kRefusalBitmapID, cIHBWinBMP::kIID, portrait.AsPPVoidParam()));
    // The wealth marks may sit at any depth inside the picture window, hence the recursive search.
    for (const uint32 mark : kResidentToolWealthMarkIDs)
        EXPECT_NE(window->GetChildWindowFromIDRecursive(mark), nullptr) << std::hex << mark;
}

TEST_F(GameDataResidentTools, TheCursorsOfEveryGroupAndTheCalloutPicturesAreInThePackage)
{
    // Asks only whether the key is present; nothing is loaded or decoded here.
    auto has = [&](uint32 type, uint32 group, uint32 instance)
    {
        cHBPersistResourceKey key{type, group, instance};
        return mResources->TestForKey(key);
    };
    // Each cursor has to exist in each group, since a cursor missing from one group would be
    // missing only for that group.
    for (const uint32 group : kCursorGroups)
        for (const uint32 cursor : kResidentToolCursors)
            EXPECT_TRUE(has(cWLCursor::kResourceType, group, cursor)) << std::hex << cursor;
    for (const uint32 instance : kResidentToolCalloutPictures)
        EXPECT_TRUE(has(kImageType, kResidentToolCalloutGroup, instance)) << std::hex << instance;
    EXPECT_TRUE(has(kImageType, kResidentToolCalloutGroup, kResidentToolWealthMeter));
}

TEST(GameDataResidentToolTexts, EveryEducationAndHealthTextOfAHomeIsThere)
{
    cWrittenDataPackage data("-resident-tool-texts", "English/Texts.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    // The string factory has to be registered before the first text is loaded, as it turns the
    // stored records into string objects.
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    // VQMLoadString takes no resource manager, so the global one is pointed at this package for
    // the length of the loop.
    WL::spRM = data.Manager();
    // Both ends count: 90 to 95 makes six texts.
    for (uint32 instance = 0xEA5B8C90; instance <= 0xEA5B8C95; ++instance)
    {
        // A new string each pass, so a length above zero cannot be left over from the text before.
        cJXString text;
        EXPECT_TRUE(VQMLoadString(text, 0xEA231E96, instance, nullptr)) << std::hex << instance;
        EXPECT_GT(text.Strlen(), 0u) << std::hex << instance;
    }
    // The manager belongs to the local package, so the global pointer is cleared before that goes
    // out of scope.
    WL::spRM = nullptr;
}
