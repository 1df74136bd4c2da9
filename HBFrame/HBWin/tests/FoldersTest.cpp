/*
 * Tests how the folder control spreads its tabs over rows, stretches them, and reacts to clicks
 * and selection. The fixture builds a control from a window width, an outline image and a list of
 * text lengths; the tests then call RecalcTabs or HBPaint and compare the rows, tab spans, heights
 * and the commands noted by the parent. Rows are listed front first, and the front row is the one
 * drawn at the bottom.
 */
#include "HBFrame/HBWin/Files/cHBWinFolderRow.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32 kFoldersTestID = 9;
constexpr uint64 kFoldersNotice = cIHBWinFolders::kFoldersNotice;

// Folders measured with a font one pixel a character, so that a name of n
// characters makes a tab of n + 2c + 10 pixels.
struct FoldersBed : ControlTestBed
{
    // Font, image and area are set before the folders are added. Folder IDs count up from 1 in the
    // order of textWidths, and each name is that many letters x, so with the narrow font its
    // length is its width in pixels.
    cHBWinFolders* Make(int32 width, uint32 imageWidth, uint32 imageHeight,
                        const std::vector<int>& textWidths)
    {
        image = new cHBBuffer;
        image->Init(imageWidth, imageHeight, graphics->GetScreenColorType());
        image->Fill(0xFF0000FF, nullptr);
        auto* made = new cHBWinFolders;
        made->SetID(kFoldersTestID);
        made->SetFont(narrow);
        made->SetOutlineBmp(image);
        made->SetArea(0, 0, width, 10);
        EXPECT_TRUE(parent->ChildAdd(made->AsIHBWin()));
        for (size_t index = 0; index < textWidths.size(); ++index)
            made->AddFolder(cJXString(std::string(size_t(textWidths[index]), 'x').c_str()),
                            uint32(index + 1));
        return made;
    }
    // Per row, front first: the folder IDs and the tabs' (left, right).
    static std::vector<std::vector<uint32>> RowIDs(cHBWinFolders* folders)
    {
        std::vector<std::vector<uint32>> rows;
        for (const cHBWinFolderRow* row : folders->Rows())
        {
            rows.emplace_back();
            for (const tFolderTab& tab : row->Tabs())
                rows.back().push_back(tab.mnID);
        }
        return rows;
    }
    // The horizontal extents of one row's tabs; neighbouring tabs share an edge value because the
    // right side is exclusive.
    static std::vector<std::pair<int32, int32>> Spans(const cHBWinFolderRow* row)
    {
        std::vector<std::pair<int32, int32>> spans;
        for (const tFolderTab& tab : row->Tabs())
            spans.emplace_back(tab.mRect.left, tab.mRect.right);
        return spans;
    }

    // An advance of 1 makes text widths equal to character counts.
    cJXAutoRefCount<cFixedAdvanceFont> narrow{new cFixedAdvanceFont(1, 10)};
    cJXAutoRefCount<cIHBBuffer> image;
};
using Folders = FoldersBed;

TEST_F(Folders, TabsAreLaidOutInRoundRobinRows)
{
    using tRows = std::vector<std::vector<uint32>>;
    // A half width of 24 adds 18 to each text and 40 adds 20. Five texts of 42 make tabs of 60,
    // dealt in turn to two rows. With 72 and 2 the tabs are 90 and 20: the front row already holds
    // 180 of 200, so the fifth goes behind, where 40 is used. An empty rows list means no layout,
    // while a list holding one empty row is a layout without folders.
    const struct
    {
        const char* what;
        int32 width;
        uint32 halfWidth;
        std::vector<int> texts;
        bool laidOut;
        tRows rows;
    } cases[] = {
        {"half width 40: text + 20", 30, 40, {10}, true, {{1}}},
        {"one pixel short", 29, 40, {10}, false, {}},
        {"half width 24: text + 18", 28, 24, {10}, true, {{1}}},
        {"one pixel short", 27, 24, {10}, false, {}},
        {"no folders: one empty row", 100, 24, {}, true, {{}}},
        {"three 30-pixel tabs in 100", 100, 24, {12, 12, 12}, true, {{1, 2, 3}}},
        {"five 60-pixel tabs in 200", 200, 24, {42, 42, 42, 42, 42}, true, {{1, 3, 5}, {2, 4}}},
        {"the fifth goes to the back row", 200, 24, {72, 2, 72, 2, 72}, true, {{1, 3}, {2, 4, 5}}},
        {"a third row for what fits neither", 200, 24, {92, 92, 92}, true, {{1}, {2}, {3}}},
        {"a tab wider than the window", 200, 24, {183}, false, {}},
    };
    for (const auto& entry : cases)
    {
        cHBWinFolders* folders = Make(entry.width, entry.halfWidth * 2, 20, entry.texts);
        const int32 before = folders->GetH();
        EXPECT_EQ(folders->RecalcTabs(), entry.laidOut) << entry.what;
        EXPECT_EQ(RowIDs(folders), entry.rows) << entry.what;
        // With an image 20 high, each row adds 16 pixels and 4 more are added once, so three rows
        // make 52.
        if (entry.laidOut)
            EXPECT_EQ(folders->GetH(), 16 * int32(entry.rows.size()) + 4) << entry.what;
        else
            EXPECT_EQ(folders->GetH(), before) << entry.what << ": height unchanged";
        // Selecting by ID needs a tab in a row, so it fails after a failed layout and without
        // folders.
        EXPECT_EQ(folders->SetSelectedFolder(1u), entry.laidOut && !entry.texts.empty()) << entry.what;
        parent->ChildDelete(folders->AsIHBWin());
    }
}

TEST_F(Folders, SparePixelsGoToTheTabsFromTheLeft)
{
    cHBWinFolders* folders = Make(100, 48, 20, {12, 12, 12});
    ASSERT_TRUE(folders->RecalcTabs());
    // Three tabs of 30 leave 10 pixels in a window of 100. Each gets 3 and the first takes the one
    // left over, giving widths of 34, 33 and 33.
    EXPECT_EQ(Spans(folders->Rows().front()),
              (std::vector<std::pair<int32, int32>>{{0, 34}, {34, 67}, {67, 100}}));
}

TEST_F(Folders, AClickBringsItsRowToTheBottomAndNotifies)
{
    // Each tab is 110 wide and two would need 220, so each folder has a row to itself and the last
    // row holds folder 3.
    cHBWinFolders* folders = Make(200, 48, 20, {92, 92, 92});
    ASSERT_TRUE(folders->RecalcTabs());
    cHBWinFolderRow* top = folders->Rows().back();
    cHBWinFolderRow* bottom = folders->Rows().front();
    // Drops whatever the parent noted during setup, so that only the click's command is compared.
    parent->mMessages.clear();
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, 5, 5, 0);
    static_cast<cIHBWin*>(top)->DoMessage(press);
    EXPECT_EQ(parent->Commands(), (std::vector<std::vector<uint64>>{{kFoldersNotice, kFoldersTestID, 0}}));
    ASSERT_EQ(folders->Rows().size(), 3u);
    EXPECT_EQ(folders->Rows()[0], top);
    EXPECT_EQ(folders->Rows()[1], bottom);
    uint32 id = 0;
    EXPECT_TRUE(folders->GetSelectedFolderID(id));
    EXPECT_EQ(id, 3u);
    // The row positions are checked after a paint: the front of three rows sits at 2 * 16 = 32 and
    // the next one at 16.
    folders->HBPaint();
    EXPECT_EQ(top->GetT(), 32) << "the chosen row is drawn at the bottom";
    EXPECT_EQ(bottom->GetT(), 16);

    // Selecting by name is exact; a rebuild forgets the selection.
    EXPECT_FALSE(folders->SetSelectedFolder(cJXString(std::string(92, 'X').c_str())));
    for (cHBWinFolderRow* row : folders->Rows())
        EXPECT_EQ(row->GetSelection(), -1);
    EXPECT_TRUE(folders->SetSelectedFolder(2u));
    // Adding a folder does not rebuild the rows at once. The old selection stays readable until
    // HBPaint lays the tabs out again.
    folders->AddFolder(cJXString("y"), 4);
    EXPECT_TRUE(folders->GetSelectedFolderID(id)) << "until the next paint";
    folders->HBPaint();
    EXPECT_FALSE(folders->GetSelectedFolderID(id));
}

TEST_F(Folders, WhatCannotBeLaidOutLeavesNoRowsAndIgnoresClicks)
{
    const struct
    {
        const char* what;
        int32 width;
        uint32 imageHeight;
        bool font;
    } cases[] = {
        {"an image 4 pixels high", 200, 4, true},
        {"a zero width without folders", 0, 20, true},
        {"no font", 200, 20, false},
    };
    for (const auto& entry : cases)
    {
        // No folders are added, so a tab that is too wide cannot be the cause of failure. With a
        // zero width not even the single empty row is made.
        cHBWinFolders* folders = Make(entry.width, 48, entry.imageHeight, {});
        // Make always sets the narrow font, so it has to be taken away afterwards.
        if (!entry.font)
            folders->SetFont(nullptr);
        EXPECT_FALSE(folders->RecalcTabs()) << entry.what;
        EXPECT_TRUE(folders->Rows().empty()) << entry.what;
        parent->mMessages.clear();
        // Without rows a click is not handled and sends no command, yet painting still reports
        // success.
        EXPECT_FALSE(folders->HBOnMouseDownL(1, 1, 0)) << entry.what;
        EXPECT_TRUE(parent->Commands().empty()) << entry.what;
        EXPECT_TRUE(folders->HBPaint()) << entry.what;
        parent->ChildDelete(folders->AsIHBWin());
    }
}
} // namespace
