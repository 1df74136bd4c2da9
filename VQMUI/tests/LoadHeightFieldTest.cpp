/*
 * Drives the dialog that picks a height picture, on a bed that supplies the dialog, its file
 * browser and a window double that notes how the run ended. Clicks and keys go in, and the noted
 * result stays empty until the dialog ends its run. The chosen path and the last folder are then
 * read back from the dialog itself.
 */
#include "VQMUI/Dialogs/cVQMWinLoadHeightField.h"
#include "VQMUI/tests/BrowserDialogBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace LoadHeightFieldTest
{
using LoadHeightField = BrowserDialogBed<cVQMWinLoadHeightField>;

TEST_F(LoadHeightField, TheBrowserFillsTheWindowInsideAMarginAndOffersImagesOnly)
{
    EXPECT_EQ(dialog->GetID(), cVQMWinLoadHeightField::kWindowID);
    EXPECT_EQ(dialog->GetArea(), (cJXRect{20, 20, 424, 288}));
    // The browser's area is in the window's own coordinates. The window is 404 by 268, so 396 and
    // 260 leave the same 8 pixels at the right and bottom as at the left and top.
    EXPECT_EQ(browser->GetArea(), (cJXRect{8, 8, 396, 260}));
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "valley.png"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "notes.txt"), listed.end())
        << "only pictures are listed";
}

TEST_F(LoadHeightField, OnlyAFileEndsTheRunWithOneAndEscapeOrCancelWithZero)
{
    Click("hills");
    Press(cIHBWinFileBrowser::kOKButton);
    EXPECT_FALSE(notingWindows->mEnded) << "OK on a folder keeps the window open";
    DoubleClick("hills");
    EXPECT_FALSE(notingWindows->mEnded) << "a double click on a folder opens it";
    // The double click moved the browser into hills, and valley.png lies in top, so the browser
    // has to go back first.
    ASSERT_TRUE(browser->ChangeDirectory(cJXString(top.c_str())));
    browser->Refresh();

    // A double click's first click picks the row.
    Click("valley.png");
    EXPECT_FALSE(notingWindows->mEnded) << "a click alone keeps the window open";
    DoubleClick("valley.png");
    EXPECT_EQ(notingWindows->mEnded, cVQMWinLoadHeightField::kChosen);
    cIHBWinFileBrowser::Selection selection;
    ASSERT_TRUE(dialog->GetSelection(selection));
    ASSERT_NE(selection.mpFullPath, nullptr);
    EXPECT_EQ(std::string(selection.mpFullPath->ToChar()), top + "valley.png");

    for (const bool escape : {true, false})
    {
        // Without the reset, the Cancel pass would be met by the value Escape left behind.
        notingWindows->mEnded.reset();
        escape ? (void)dialog->HBOnKeyDown(27, 0) : Press(cIHBWinFileBrowser::kCancelButton);
        EXPECT_EQ(notingWindows->mEnded, cVQMWinLoadHeightField::kCancelled)
            << (escape ? "Escape" : "Cancel");
    }
}

TEST_F(LoadHeightField, TheFolderThePlayerEndedInIsKeptBeforeAndAfterShutdown)
{
    ASSERT_TRUE(browser->ChangeDirectory(cJXString((top + "hills/").c_str())));
    cJXString folder;
    dialog->GetInitialDirectory(folder);
    EXPECT_EQ(std::string(folder.ToChar()), top + "hills/");
    dialog->Shutdown();
    dialog->GetInitialDirectory(folder);
    EXPECT_EQ(std::string(folder.ToChar()), top + "hills/");
}
} // namespace LoadHeightFieldTest
