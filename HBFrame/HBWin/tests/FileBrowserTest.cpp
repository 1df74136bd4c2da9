/*
 * Checks the file browser against real folders on disk: listing, filtering, sorting, making and
 * deleting folders, layout, painting, and the messages it handles. The fixture makes a fresh
 * folder under /tmp for each test and removes it afterwards. Tests fill it with Files, put a
 * browser on the bed's parent window with Open, and call Refresh where the list must be up to
 * date. Results are read from the browser, the disk, the parent's commands, an owner's notes or
 * the posts kept by cPostNotingWinMgr.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/Files/cHBWinLuaScriptBrowser.h"
#include "HBFrame/HBWin/tests/BrowserSelectionReader.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
constexpr uint32 kBrowserID = 77;
constexpr uint32 kButtonCommand = 0x287259F6;
constexpr uint32 kEndModal = 15;

// A window manager that keeps the platform events posted to it.
class cPostNotingWinMgr : public cBedWinMgr
{
public:
    bool HBWinMsgPost(uint32 type, uint64 data1, uint64 data2) override
    {
        mPosts.push_back({type, data1, data2});
        return true;
    }
    std::vector<std::vector<uint64>> mPosts;

protected:
    ~cPostNotingWinMgr() override = default;
};

// A temporary folder tree and a browser on the test bed's parent window.
struct FileBrowser : ControlTestBed
{
    // Members are built before this body runs, so notingWindows already exists, and it is in place
    // before the bed's SetUp.
    FileBrowser() { windows = notingWindows; }
    void SetUp() override
    {
        ControlTestBed::SetUp();
        // mkdtemp writes the real name over the six X, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qm_browser_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top = std::string(pattern) + "/";
    }
    void TearDown() override
    {
        // Given an error_code, remove_all reports failure instead of throwing, so the bed's
        // TearDown is still reached.
        std::error_code ignored;
        fs::remove_all(top, ignored);
        ControlTestBed::TearDown();
    }
    // A name ending in a slash becomes a folder along with its missing parents; others become
    // empty files whose folder must already exist. Names must not be empty, as back() is called on
    // them.
    void Files(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (name.back() == '/')
                fs::create_directories(top + name);
            else if (FILE* file = std::fopen((top + name).c_str(), "w"))
                std::fclose(file);
    }
    template <class tBrowser = cHBWinFileBrowser> tBrowser* Open(const std::string& folder)
    {
        auto* made = new tBrowser;
        made->SetID(kBrowserID);
        made->SetCurrentDirectoryLocation(cJXString(folder.c_str()));
        // A failing ASSERT returns without a value, which a function returning a pointer cannot
        // do, so this is an EXPECT.
        EXPECT_TRUE(parent->ChildAdd(made->AsIHBWin()));
        return made;
    }
    static std::vector<std::string> Names(cHBWinFileBrowser* browser)
    {
        std::vector<std::string> names;
        for (const auto& entry : browser->GetFileListEntries())
            names.emplace_back(entry->mName.Data(), entry->mName.Strlen());
        return names;
    }
    cJXAutoRefCount<cPostNotingWinMgr> notingWindows{new cPostNotingWinMgr};
    std::string top;
};

// Uses the machine's real root folder, which must hold at least one entry. The same browser then
// moves to a folder that has a parent, to show that the button is enabled again.
TEST_F(FileBrowser, AtTheRootThereIsNoWayUp)
{
    cHBWinFileBrowser* browser = Open("/");
    ASSERT_FALSE(browser->GetFileListEntries().empty());
    EXPECT_NE(browser->GetFileListEntries()[0]->mnType, uint32(cHBWinFileBrowser::kEntryParentDirectory));
    EXPECT_FALSE(
        browser->GetChildControl(cIHBWinFileBrowser::kParentDirectoryButton)->GetFlag(cIHBWin::Enabled));
    EXPECT_FALSE(browser->GoToParentDirectory());

    Files({"a/"});
    ASSERT_TRUE(browser->ChangeDirectory(cJXString((top + "a").c_str()))) << "taken as a folder path";
    EXPECT_EQ(Names(browser), (std::vector<std::string>{".."}));
    EXPECT_TRUE(
        browser->GetChildControl(cIHBWinFileBrowser::kParentDirectoryButton)->GetFlag(cIHBWin::Enabled));
    EXPECT_TRUE(browser->GoToParentDirectory());
    cJXString current;
    browser->GetCurrentDirectoryLocation(current);
    EXPECT_STREQ(current.Data(), top.c_str());
}

TEST_F(FileBrowser, ListsFoldersThenFilesThroughTheFilters)
{
    Files({"b.lua", "A.LUA", "c.txt", "z/", "m/"});
    struct Case
    {
        std::vector<std::string> patterns;
        uint32 directorySort;
        std::vector<std::string> names;
    };
    // The pattern *.LUA also takes b.lua, so case is ignored, and two patterns let through what
    // either matches. Folders are listed whatever the patterns. Directory sort 0 lists m before z,
    // 1 turns them round and 2 puts them after the files, while .. stays first.
    const Case cases[] = {
        {{}, 0, {"..", "m", "z", "A.LUA", "b.lua", "c.txt"}},
        {{"*.LUA"}, 0, {"..", "m", "z", "A.LUA", "b.lua"}},
        {{"*.txt", "b*"}, 1, {"..", "z", "m", "b.lua", "c.txt"}},
        {{"?.lua"}, 2, {"..", "A.LUA", "b.lua", "m", "z"}},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new browser, as filters add up and would carry over to the next case.
        cHBWinFileBrowser* browser = Open(top);
        for (const std::string& pattern : c.patterns)
            browser->AddFilter(cJXString(pattern.c_str()), nullptr, 0, 0);
        browser->SetDirectorySort(c.directorySort);
        browser->Refresh();
        EXPECT_EQ(Names(browser), c.names) << (c.patterns.empty() ? "" : c.patterns[0]);
        parent->ChildDelete(browser->AsIHBWin());
    }
}

TEST_F(FileBrowser, FilesSortByTheirKeys)
{
    using Entry = cHBWinFileBrowser::FileListEntry;
    const auto file = [](const char* name)
    {
        Entry entry;
        entry.mName = name;
        return entry;
    };
    // These two rank one way by name and the other way by extension, so mixed-up keys show. B.txt
    // equals b.TXT apart from case.
    const Entry a = file("b.TXT"), b = file("a.zip"), sameName = file("B.txt");
    struct Case
    {
        const Entry* first;
        const Entry* second;
        uint32 primary, secondary;
        bool before;
    };
    // Keys 0 and 1 go by name up and down, 2 and 3 by extension up and down. Key 4 puts neither
    // entry first, although secondary key 0 would rank a.zip ahead of b.TXT. Names differing just
    // in case give false both ways round, as a sort's comparison must for equal items.
    const Case cases[] = {
        {&a, &b, 0, 2, false},        {&b, &a, 0, 2, true},         {&a, &b, 1, 2, true},
        {&a, &b, 2, 0, true},         {&a, &b, 3, 0, false},        {&a, &b, 4, 0, false},
        {&b, &a, 4, 0, false},        {&a, &sameName, 0, 2, false}, {&sameName, &a, 0, 2, false},
        {&a, &sameName, 0, 9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cHBWinFileBrowser::FileBrowserSortFunction(*c.first, *c.second, c.primary, c.secondary, 0),
                  c.before)
            << c.first->mName.Data() << " / " << c.second->mName.Data() << " keys " << c.primary << ","
            << c.secondary;
}

TEST_F(FileBrowser, NewFoldersAreNumberedAndScrolledIntoViewUnselected)
{
    std::vector<std::string> folders{"New Folder/", "New Folder (2)/"};
    // Thirteen names that sort before New Folder push the new row down the list, so that bringing
    // it into view is put to the test.
    for (char c = 'A'; c <= 'M'; ++c)
        folders.push_back(std::string(1, c) + "x/");
    Files(folders);
    cHBWinFileBrowser* browser = Open(top);
    browser->Refresh();
    cIHBWinGrid* list = browser->GetFileListGrid();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(browser->CreateNewDirectory());
    EXPECT_TRUE(fs::is_directory(top + "New Folder (3)"));
    const int32 row = browser->GetRowOfEntryByName(cJXString("New Folder (3)"));
    EXPECT_EQ(row, 16) << "after the parent row, 13 folders, New Folder and New Folder (2)";
    EXPECT_TRUE(list->IsCellVisible(0, row));
    EXPECT_FALSE(list->GetCellIsSelected(0, row));
}

// A file or a link of the name is in the way as much as a folder is.
TEST_F(FileBrowser, NewFoldersPassOverFilesAndLinksOfTheirName)
{
    Files({"New Folder"});
    // The link's target does not exist. A check that follows links would call the name free, yet
    // no folder can be made there, so the link itself has to be noticed.
    fs::create_symlink(top + "nowhere", top + "New Folder (2)");
    cHBWinFileBrowser* browser = Open(top);
    ASSERT_TRUE(browser->CreateNewDirectory());
    EXPECT_TRUE(fs::is_directory(top + "New Folder (3)"));
    EXPECT_TRUE(fs::is_regular_file(top + "New Folder"));
}

TEST_F(FileBrowser, NewFolderNamesAreTextAndStayInTheFolder)
{
    cHBWinFileBrowser* browser = Open(top);
    struct Case
    {
        std::string name;
        bool made;
    };
    // The first name must reach the disk letter by letter and not act as a format. The others hold
    // a separator, mean the folder itself or its parent, are empty, or exceed the 255 bytes that
    // common file systems allow.
    const Case cases[] = {{"%s%n %d", true}, {"a/b", false}, {"..", false},
                          {".", false},      {"", false},    {std::string(300, 'x'), false}};
    for (const Case& c : cases)
    {
        browser->SetNewDirectoryName(cJXString(c.name.c_str()));
        EXPECT_EQ(browser->CreateNewDirectory(), c.made) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(top + "%s%n %d"));
    // A single entry shows that no refused name left something behind, such as a folder a from
    // a/b.
    EXPECT_EQ(std::distance(fs::directory_iterator(top), fs::directory_iterator()), 1);
}

TEST_F(FileBrowser, OnlyAnEmptyFolderDirectlyInsideTheCurrentOneIsDeleted)
{
    Files({"inside/", "full/x/", "inside2/deeper/", "sibling/"});
    cHBWinFileBrowser* browser = Open(top + "inside2/");
    browser->Refresh();
    struct Case
    {
        std::string path;
        bool deleted;
    };
    // The folders inside and sibling are empty too, so it is their place that rules them out; the
    // first path begins in the current folder but leaves it through the two dots. Order matters:
    // the second case empties inside2, so the later refusal of inside2/ does not hang on its
    // contents.
    const Case cases[] = {{top + "inside2/../inside", false},
                          {top + "inside2/deeper/", true},
                          {top + "sibling", false},
                          {top + "inside2/", false},
                          {top + "inside2/missing", false}};
    for (const Case& c : cases)
        EXPECT_EQ(browser->DeleteDirectory(cJXString(c.path.c_str())), c.deleted) << c.path;
    EXPECT_TRUE(fs::is_directory(top + "inside"));
    EXPECT_TRUE(fs::is_directory(top + "sibling"));
}

TEST_F(FileBrowser, TooLongPathsAreRefused)
{
    cHBWinFileBrowser* browser = Open(top);
    // Linux limits a path to 4096 bytes, and each of the three calls has to answer this one with
    // false.
    const std::string deep = top + std::string(5000, 'a') + "/";
    EXPECT_FALSE(browser->ChangeDirectory(cJXString(deep.c_str())));
    EXPECT_FALSE(browser->SetSelection(cJXString((deep + "file").c_str())));
    EXPECT_FALSE(browser->SetDefaultDirectoryLocation(cJXString(deep.c_str())));
}

TEST_F(FileBrowser, LayoutsAndSettingsReadBack)
{
    cHBWinFileBrowser* browser = Open(top);
    uint32 a = 9, b = 9, c = 9;
    browser->GetFileListLayout(a, b, c);
    EXPECT_EQ((std::vector<uint32>{a, b, c}), (std::vector<uint32>{0, 5, 1}));
    // Kind 1 is missing here. The call returns false but still changes the layout: {0, 2} reads
    // back as {0, 1}. In the reading call, count goes in as the room in kinds and comes out as the
    // number of columns.
    const uint32 noName[] = {0, 2};
    EXPECT_FALSE(browser->SetFileListLayout(noName, 2));
    uint32 kinds[3] = {9, 9, 9};
    uint32 count = 3;
    browser->GetFileListLayout(kinds, count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ((std::vector<uint32>{kinds[0], kinds[1]}), (std::vector<uint32>{0, 1}));
    browser->SetDriveListSize(2);
    EXPECT_EQ(browser->GetDriveListSize(), 4u);
    const uint32 native = browser->MakeFillColor(12, 34, 56);
    browser->SetBackgroundColor(native);
    EXPECT_EQ(browser->GetBackgroundColor(), native);
    EXPECT_FALSE(browser->SetNameFieldColors(6, 0));
}

TEST_F(FileBrowser, DisabledControlsGoButTheFileListStays)
{
    auto* early = new cHBWinFileBrowser;
    // Switched off before the browser joins its parent, this control is not created at all.
    // Further down, OK is switched off afterwards and goes away, while the file list outlives the
    // same call.
    early->EnableChildControl(cIHBWinFileBrowser::kFileType, false);
    ASSERT_TRUE(parent->ChildAdd(early->AsIHBWin()));
    EXPECT_EQ(early->GetChildControl(cIHBWinFileBrowser::kFileType), nullptr) << "never made";
    parent->ChildDelete(early->AsIHBWin());

    cHBWinFileBrowser* browser = Open(top);
    for (uint32 id : {cIHBWinFileBrowser::kOKButton, cIHBWinFileBrowser::kFileList})
    {
        ASSERT_NE(browser->GetChildControl(id), nullptr);
        browser->EnableChildControl(id, false);
    }
    EXPECT_EQ(browser->GetChildControl(cIHBWinFileBrowser::kOKButton), nullptr);
    EXPECT_NE(browser->GetChildControl(cIHBWinFileBrowser::kFileList), nullptr);
}

TEST_F(FileBrowser, LongNamesEndInAnEllipsis)
{
    struct Case
    {
        std::string text;
        uint32 width;
        std::string shown;
    };
    // Eight characters fit in 64, so five could stand before the three dots: abc and two spaces,
    // of which the spaces are dropped. In 16 not even the dots fit, and the text comes out empty.
    const Case cases[] = {
        {"abc   defghijkl", 64, "abc..."}, {"abcdefgh", 64, "abcdefgh"}, {"abcdefghij", 16, ""}};
    for (const Case& c : cases)
    {
        cJXString text(c.text.c_str());
        cHBWinFileBrowser::FitStringIntoWidth(text, c.width, font);
        EXPECT_STREQ(text.Data(), c.shown.c_str()) << c.text << " in " << c.width;
    }
}

TEST_F(FileBrowser, TheFolderFieldShowsTheFolderNameInTheDefaultFontUntilADriveFontIsSet)
{
    Files({"home/"});
    cHBWinFileBrowser* browser = Open(top + "home/");
    cJXAutoRefCount<cFixedAdvanceFont> driveFont(new cFixedAdvanceFont(6, 10));
    // How often each font draws the folder's name in a fresh paint.
    const auto namesDrawn = [&]
    {
        const auto count = [](cFixedAdvanceFont& drawing)
        {
            return std::count_if(drawing.mDrawn.begin(), drawing.mDrawn.end(),
                                 [](const cFixedAdvanceFont::Drawn& drawn) { return drawn.text == "home"; });
        };
        // Earlier painting is wiped from both records, so the counts come from this one Plot.
        font->mDrawn.clear();
        driveFont->mDrawn.clear();
        main->Plot();
        return std::vector<long>{count(*font), count(*driveFont)};
    };
    EXPECT_EQ(namesDrawn(), (std::vector<long>{1, 0}));
    ASSERT_TRUE(browser->SetDriveFieldFont(driveFont));
    EXPECT_EQ(namesDrawn(), (std::vector<long>{0, 1}));
}

// The buttons' default face is a strip of four small frames: OK and Cancel
// keep their own size all the same.
TEST_F(FileBrowser, OKAndCancelKeepTheirAreasWhateverTheDefaultFace)
{
    cJXAutoRefCount<cIHBBuffer> face(new cHBBuffer);
    // Split in four, this face gives frames of 16 by 4 or 4 by 16, while the expected areas are 74
    // by 22, so a button sized by its face would fail.
    ASSERT_TRUE(face->Init(16, 16, {cHBBufferColorType::kColorType8888, 32}));
    controls->SetSystemBMP(int(0xE8963EF1), face);
    cHBWinFileBrowser* browser = Open(top);
    browser->Refresh();
    for (const auto& [id, area] : {std::pair{cIHBWinFileBrowser::kOKButton, cJXRect{316, 178, 390, 200}},
                                   std::pair{cIHBWinFileBrowser::kCancelButton, cJXRect{316, 208, 390, 230}}})
    {
        cIHBWin* button = browser->GetChildControl(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetArea(), area) << std::hex << id;
    }
}

TEST_F(FileBrowser, OKIsPassedOnAndTheBrowserStays)
{
    cHBWinFileBrowser* browser = Open(top);
    // Sent straight to the browser in place of a real press. The parent must receive the same
    // three values.
    cHBMessage press{cHBMessage::Command, kButtonCommand, cIHBWinFileBrowser::kOKButton, 0};
    browser->DoMessage(press);
    EXPECT_EQ(parent->Commands(),
              (std::vector<std::vector<uint64>>{{kButtonCommand, cIHBWinFileBrowser::kOKButton, 0}}));
    EXPECT_TRUE(parent->ChildExists(browser->AsIHBWin()));
}

TEST_F(FileBrowser, ADoubleClickReportsThePathAndEntersFolders)
{
    Files({"d/", "f.lua"});
    cHBWinFileBrowser* browser = Open(top);
    cJXAutoRefCount<cBrowserSelectionReader> owner(new cBrowserSelectionReader);
    browser->SetNotificationTarget(owner);
    browser->Refresh();
    // The rows are .. at 0, d at 1 and f.lua at 2. The file goes first because a double click on d
    // enters it and replaces the list.
    for (int32 row : {2, 1})
    {
        cIHBWinGrid::CellHit hit{cIHBWinGrid::kHitCell, 0, row};
        // The message carries addresses as numbers, so hit has to stay alive until DoMessage
        // returns.
        cHBMessage click{cIHBWinGrid::kNoticeDoubleClick, uint64(browser->GetFileListGrid()), uint64(&hit),
                         0};
        browser->DoMessage(click);
        if (row != 2)
            continue;
        // With no click before it, the file is the selection, not its folder.
        cIHBWinFileBrowser::Selection selection;
        browser->GetSelection(selection);
        EXPECT_STREQ(selection.mpFullPath->Data(), (top + "f.lua").c_str());
    }
    EXPECT_EQ(owner->mDoubleClicked, (std::vector<std::string>{top + "f.lua", top + "d/"}));
    cJXString current;
    browser->GetCurrentDirectoryLocation(current);
    EXPECT_STREQ(current.Data(), (top + "d/").c_str());
}

TEST_F(FileBrowser, TypedNamesMakeAFileSelection)
{
    Files({"d/"});
    cHBWinFileBrowser* browser = Open(top);
    browser->Refresh();
    cIHBWinFileBrowser::Selection selection;
    browser->GetSelection(selection);
    EXPECT_EQ(selection.mnType, uint32(cIHBWinFileBrowser::kSelectionParentDirectory));
    auto* editor = static_cast<cIHBWinTextEdit*>(nullptr);
    browser->GetChildControl(cIHBWinFileBrowser::kFileNameTextEdit)
        ->QueryInterface(cIHBWinTextEdit::kIID, reinterpret_cast<void**>(&editor));
    ASSERT_NE(editor, nullptr);
    // Set with the notice off, so GetSelection must pick the name up from the field. No new.lua
    // exists on disk, and it still counts as a file selection.
    editor->SetText("new.lua", 7, false);
    editor->Release();
    browser->GetSelection(selection);
    EXPECT_EQ(selection.mnType, uint32(cIHBWinFileBrowser::kSelectionFile));
    EXPECT_STREQ(selection.mpFullPath->Data(), (top + "new.lua").c_str());
}

TEST_F(FileBrowser, TheScriptBrowserEndsOnlyOnAFile)
{
    Files({"d/", "s.lua"});
    auto* browser = Open<cHBWinLuaScriptBrowser>(top);
    browser->AsIHBWin()->SetFlag(cIHBWin::Modal, true);
    browser->Refresh();
    cHBMessage accept{cHBMessage::Command, kButtonCommand, cIHBWinFileBrowser::kOKButton, 0};
    // Row 1 is d and row 2 is s.lua, after .. at row 0.
    browser->HandleSelectionChange(1);
    browser->DoMessage(accept);
    EXPECT_TRUE(notingWindows->mPosts.empty()) << "a folder keeps it open";
    browser->HandleSelectionChange(2);
    browser->DoMessage(accept);
    // The window is named by its cIHBWin address, so the expected value goes through AsIHBWin too;
    // a pointer to the derived class may hold another address.
    EXPECT_EQ(notingWindows->mPosts,
              (std::vector<std::vector<uint64>>{{kEndModal, uint64(browser->AsIHBWin()), 1}}));
    EXPECT_TRUE(parent->Commands().empty()) << "the command is consumed";
}
} // namespace
