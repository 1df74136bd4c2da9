#pragma once
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMUI/Dialogs/cVQMWinBrowserDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// A browser window of the kind over a temporary folder with a picture, a
// text and a subfolder, and the file browser it holds.
template <class tDialog> struct BrowserDialogBed : ControlTestBed
{
    BrowserDialogBed() { windows = notingWindows; }
    void SetUp() override
    {
        ControlTestBed::SetUp();
        JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
        char pattern[] = "/tmp/qm_browserdialog_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top = std::string(pattern) + "/";
        std::filesystem::create_directories(top + "hills/");
        for (const char* name : {"valley.png", "notes.txt"})
            if (FILE* file = std::fopen((top + name).c_str(), "w"))
                std::fclose(file);
        dialog = new tDialog;
        dialog->SetInitialDirectory(cJXString(top.c_str()));
        ASSERT_TRUE(main->ChildAdd(dialog));
        browser =
            static_cast<cHBWinFileBrowser*>(dialog->GetChildWindowFromID(cVQMWinBrowserDialog::kBrowserID));
        ASSERT_NE(browser, nullptr);
        browser->Refresh();
    }
    void TearDown() override
    {
        main->ChildDelete(dialog);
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
        dialog->DoMessage(press);
    }

    cJXAutoRefCount<cEndNotingWinMgr> notingWindows{new cEndNotingWinMgr};
    cJXAutoRefCount<tDialog> dialog;
    cHBWinFileBrowser* browser = nullptr;
    std::string top;
};
