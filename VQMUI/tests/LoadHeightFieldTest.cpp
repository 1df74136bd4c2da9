#include "HBFrame/HBWin/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/cIHBWinGrid.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "VQMUI/Dialogs/cVQMWinLoadHeightField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace LoadHeightFieldTest
{
// The loader over a temporary folder with a picture and a subfolder.
struct LoadHeightField : ControlTestBed
{
    LoadHeightField() { windows = notingWindows; }
    void SetUp() override
    {
        ControlTestBed::SetUp();
        JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
        char pattern[] = "/tmp/qm_heightfield_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top = std::string(pattern) + "/";
        std::filesystem::create_directories(top + "hills/");
        for (const char* name : {"valley.png", "notes.txt"})
            if (FILE* file = std::fopen((top + name).c_str(), "w"))
                std::fclose(file);
        loader = new cVQMWinLoadHeightField;
        loader->SetInitialDirectory(cJXString(top.c_str()));
        ASSERT_TRUE(main->ChildAdd(loader));
        browser =
            static_cast<cHBWinFileBrowser*>(loader->GetChildWindowFromID(cVQMWinLoadHeightField::kBrowserID));
        ASSERT_NE(browser, nullptr);
        browser->Refresh();
    }
    void TearDown() override
    {
        main->ChildDelete(loader);
        JXGetCOMDllDirector()->RemoveDirector(GetHBWinCOMDllDirector());
        std::error_code ignored;
        std::filesystem::remove_all(top, ignored);
        ControlTestBed::TearDown();
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const auto& entry : browser->GetFileListEntries())
            names.emplace_back(entry->mName.Data(), entry->mName.Strlen());
        return names;
    }
    int32 Row(const std::string& name) const
    {
        const std::vector<std::string> names = Listed();
        const auto found = std::find(names.begin(), names.end(), name);
        EXPECT_NE(found, names.end()) << name;
        return int32(found - names.begin());
    }
    // The list's row of that name clicked.
    void Click(const std::string& name)
    {
        const cIHBWinGrid::CellCoordinates cell{0, Row(name)};
        cHBMessage changed{cIHBWinGrid::kNoticeCellChanged, uint64(browser->GetFileListGrid()), uint64(&cell),
                           0};
        browser->DoMessage(changed);
    }
    void DoubleClick(const std::string& name)
    {
        const cIHBWinGrid::CellHit hit{cIHBWinGrid::kHitCell, 0, Row(name)};
        cHBMessage click{cIHBWinGrid::kNoticeDoubleClick, uint64(browser->GetFileListGrid()), uint64(&hit),
                         0};
        browser->DoMessage(click);
    }
    void Press(uint32 control)
    {
        cHBMessage press{cHBMessage::Command, cHBMessage::kStandardNotification, control, 0};
        loader->DoMessage(press);
    }

    cJXAutoRefCount<cEndNotingWinMgr> notingWindows{new cEndNotingWinMgr};
    cJXAutoRefCount<cVQMWinLoadHeightField> loader;
    cHBWinFileBrowser* browser = nullptr;
    std::string top;
};

TEST_F(LoadHeightField, TheBrowserFillsTheWindowInsideAMarginAndOffersImagesOnly)
{
    EXPECT_EQ(loader->GetID(), cVQMWinLoadHeightField::kWindowID);
    EXPECT_EQ(loader->GetArea(), (cJXRect{20, 20, 424, 288}));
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
    ASSERT_TRUE(browser->ChangeDirectory(cJXString(top.c_str())));
    browser->Refresh();

    // A double click's first click picks the row.
    Click("valley.png");
    EXPECT_FALSE(notingWindows->mEnded) << "a click alone keeps the window open";
    DoubleClick("valley.png");
    EXPECT_EQ(notingWindows->mEnded, cVQMWinLoadHeightField::kChosen);
    cIHBWinFileBrowser::Selection selection;
    ASSERT_TRUE(loader->GetSelection(selection));
    ASSERT_NE(selection.mpFullPath, nullptr);
    EXPECT_EQ(std::string(selection.mpFullPath->ToChar()), top + "valley.png");

    for (const bool escape : {true, false})
    {
        notingWindows->mEnded.reset();
        escape ? (void)loader->HBOnKeyDown(27, 0) : Press(cIHBWinFileBrowser::kCancelButton);
        EXPECT_EQ(notingWindows->mEnded, cVQMWinLoadHeightField::kCancelled)
            << (escape ? "Escape" : "Cancel");
    }
}

TEST_F(LoadHeightField, TheFolderThePlayerEndedInIsKeptBeforeAndAfterShutdown)
{
    ASSERT_TRUE(browser->ChangeDirectory(cJXString((top + "hills/").c_str())));
    cJXString folder;
    loader->GetInitialDirectory(folder);
    EXPECT_EQ(std::string(folder.ToChar()), top + "hills/");
    loader->Shutdown();
    loader->GetInitialDirectory(folder);
    EXPECT_EQ(std::string(folder.ToChar()), top + "hills/");
}
} // namespace LoadHeightFieldTest
