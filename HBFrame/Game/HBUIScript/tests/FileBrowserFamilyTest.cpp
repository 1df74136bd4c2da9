/*
 * Builds file browsers from layout tags and checks what the reader did to them, through getters
 * and through the setter calls the recording browser notes down. A director added once per process
 * answers the browser's class ID with the recording class, so a built window can be searched for
 * its calls. Every test gets a temporary folder of its own, which goes into each tag as the
 * default path and is deleted only after the windows are gone.
 */
#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingFileBrowser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

namespace
{
class cFileBrowserTestDirector : public cJXCOMDllDirector
{
public:
    cFileBrowserTestDirector()
    {
        // The pointer goes through cIHBWin first, so the cIHBUnknown handed out is the one of that
        // base whatever other bases the recording class has.
        AddCls(cIHBWinFileBrowser::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRecordingWinFileBrowser); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A9; }
};

// Browsers made from layouts on a temporary folder.
struct FileBrowserFamilyTest : FamilyTestBed
{
    void SetUp() override
    {
        // SetUp runs before every test, but the initialiser of a static runs once, so the director
        // is added a single time. It is static itself to keep the added address valid between
        // tests, and it is added before the base SetUp because that initialises the registry.
        static const bool sAdded = []
        {
            static cFileBrowserTestDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
        FamilyTestBed::SetUp();
        // mkdtemp writes the real name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qm_layoutbrowser_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
    }
    void TearDown() override
    {
        // The base releases the windows and shuts the registry down before their folder
        // disappears. The error_code overload below keeps a failed deletion from throwing.
        FamilyTestBed::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The ID goes into the tag and into the lookup. Browsers built earlier in a test stay alive,
    // so each further one needs an ID of its own.
    cRecordingWinFileBrowser* Browser(const std::string& attributes, uint32 id = 1)
    {
        return Build<cRecordingWinFileBrowser>("<LEGACY clsid=HBWinFileBrowser id=" + std::to_string(id) +
                                                   " area=(0,0,300,200) defaultpath=\"" + folder + "\" " +
                                                   attributes + ">",
                                               id);
    }
    static std::tuple<uint32, uint32> Sorts(cIHBWinFileBrowser* browser)
    {
        uint32 primary = 0, secondary = 0;
        browser->GetFileSort(primary, secondary);
        return {primary, secondary};
    }
    // The first call of the setter: the layout's.
    static std::string First(cCallNotes* browser, const std::string& setter)
    {
        const std::vector<std::string> calls = browser->CallsOf(setter);
        return calls.empty() ? "<none>" : calls.front();
    }
    static std::pair<uint32, uint32> ImageSlot(cIHBWinFileBrowser* browser, uint32 slot)
    {
        // The presets survive when no key is recorded, so {0xDEAD, 0xDEAD} stands for an empty
        // slot.
        uint32 group = 0xDEAD, instance = 0xDEAD;
        GetHBWinImage(browser->AsIHBWin(), group, instance, slot);
        return {group, instance};
    }

    std::string folder;
};

// The browser without keywords supplies the expected defaults, so the test holds no default
// numbers of its own.
TEST_F(FileBrowserFamilyTest, SortsColumnsAndAlignmentsKeepWhatTheTagLeavesOut)
{
    cRecordingWinFileBrowser* plain = Browser("", 1);
    ASSERT_NE(plain, nullptr);
    const auto [primary, secondary] = Sorts(plain);
    uint32 kinds[3] = {};
    // Picks the three default column kinds out of the noted call; the second browser's expectation
    // mixes them with its one changed column.
    ASSERT_EQ(std::sscanf(First(plain, "SetFileListLayout").c_str(), "SetFileListLayout(%u,%u,%u)", &kinds[0],
                          &kinds[1], &kinds[2]),
              3);
    EXPECT_FALSE(plain->CallsOf("SetFileSort").empty()); // also without sort keywords
    EXPECT_TRUE(plain->CallsOf("SetDefaultSelection").empty());

    // Only the secondary sort, column 2 and two alignments change. "unused" for column 1 and
    // "icon" for the drive names leave the plain browser's values.
    cRecordingWinFileBrowser* browser =
        Browser("filesortsecondary=bynamedescending column2data=empty column1data=unused "
                "filenamealignment=center fileextensionalignment=right drivenamealignment=icon "
                "defaultselectionname=x",
                2);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(Sorts(browser), std::make_tuple(primary, 1u));
    EXPECT_EQ(First(browser, "SetFileListLayout"),
              "SetFileListLayout(" + std::to_string(kinds[0]) + ",5," + std::to_string(kinds[2]) + ")");
    EXPECT_EQ(browser->GetNameFieldAlignment(), 3);
    EXPECT_EQ(browser->GetTypeFieldAlignment(), 4);
    EXPECT_EQ(browser->GetDriveFieldAlignment(), plain->GetDriveFieldAlignment());
    // A name without a type selects nothing.
    EXPECT_TRUE(browser->CallsOf("SetDefaultSelection").empty());
    (void)secondary;

    cRecordingWinFileBrowser* selecting = Browser("defaultselectiontype=dir defaultselectionname=x", 3);
    EXPECT_TRUE(selecting->Called("SetDefaultSelection(1)"));
}

// A font given by name is kept as the window's font text without a setter call, while a font given
// by number goes to the setter.
TEST_F(FileBrowserFamilyTest, FontsAndLines)
{
    cRecordingWinFileBrowser* named = Browser("filenamefont=\"main\" linegridcolor=(1,2,3)", 1);
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->CallsOf("SetNameFieldFont").empty());
    cJXString font;
    ASSERT_TRUE(GetHBWinFont(named->AsIHBWin(), font, 0));
    EXPECT_STREQ(font.ToChar(), "main");
    // A new browser has its row lines on: a colour alone keeps them so.
    const std::string native = std::to_string(named->MakeFillColor(1, 2, 3));
    EXPECT_EQ(First(named, "SetLineGrid"), "SetLineGrid(1," + native + ")");

    cRecordingWinFileBrowser* numbered = Browser(
        "filenamefont=" + std::to_string(kDefaultFontID) + " linegridenabled=0 linegridcolor=(1,2,3)", 2);
    ASSERT_NE(numbered, nullptr);
    EXPECT_TRUE(numbered->Called("SetNameFieldFont(1)"));
    EXPECT_EQ(First(numbered, "SetLineGrid"), "SetLineGrid(0," + native + ")");
}

TEST_F(FileBrowserFamilyTest, FilterRecordsSplitAtTheFirstTwoColons)
{
    // Only this key has an image, so only the first filter can get an icon.
    resources->Add(0x0a1b2c3d, 0x10, 4, 4);
    cRecordingWinFileBrowser* browser =
        Browser("filter=\"Cities:2:{0a1b2c3d,00000010}\" filter=\"Maps:7\" filter=\"Roads:3:{5,6}\" "
                "filter=\"Lots::{7}\"");
    ASSERT_NE(browser, nullptr);
    struct Expected
    {
        const char* label;
        uint32 number;
        bool icon;
        std::pair<uint32, uint32> slot;
    };
    const Expected expected[] = {
        {"Cities", 2, true, {0x0a1b2c3d, 0x10}},
        {"Maps", 0, false, {0xDEAD, 0xDEAD}}, // "7" is left as the key text
        {"Roads", 3, false, {5, 6}},          // recorded though it did not load
        {"Lots", 0, false, {0xDEAD, 0xDEAD}}, // a key of one number is none
    };
    for (uint32 k = 0; k < std::size(expected); ++k)
    {
        SCOPED_TRACE(k);
        cJXString label;
        cIHBBuffer* icon = nullptr;
        // Starting at 99 shows that the 0 expected for "Maps" and "Lots" was really written by
        // GetFilter.
        uint32 number = 99;
        ASSERT_TRUE(browser->GetFilter(k, label, icon, number, 0));
        EXPECT_STREQ(label.ToChar(), expected[k].label);
        EXPECT_EQ(number, expected[k].number);
        EXPECT_EQ(icon != nullptr, expected[k].icon);
        // The key of filter k is recorded in image slot k + 1.
        EXPECT_EQ(ImageSlot(browser, k + 1), expected[k].slot);
    }
}
} // namespace
