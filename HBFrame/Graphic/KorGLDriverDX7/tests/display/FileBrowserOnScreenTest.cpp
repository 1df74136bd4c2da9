// The file browser over a temporary folder, drawn by the window manager into
// the screen buffer and presented through OpenGL on a real display, then
// double-clicked.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/tests/BrowserSelectionReader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int32 kBrowserLeft = 100;
constexpr int32 kBrowserTop = 100;
// The file list's place in the browser, its rows and the name column.
constexpr int32 kListLeft = 4;
constexpr int32 kListTop = 32;
constexpr int32 kRowHeight = 20;
constexpr int32 kNameLeft = 26;
constexpr uint32 kTextRGB = 0x000000;
// The "Look in:" label's place in the browser.
const cJXRect kLookInLabel{8, 4, 64, 24};

class FileBrowserOnScreen : public WindowsOnScreen
{
protected:
    // A rectangle of the browser in screen coordinates.
    static cJXRect OnScreen(const cJXRect& inBrowser)
    {
        return {kBrowserLeft + inBrowser.left, kBrowserTop + inBrowser.top, kBrowserLeft + inBrowser.right,
                kBrowserTop + inBrowser.bottom};
    }
    // The area of a row's name in screen coordinates.
    static cJXRect NameCell(int32 row)
    {
        const int32 top = kListTop + 1 + row * kRowHeight;
        return OnScreen({kListLeft + kNameLeft, top, kListLeft + kNameLeft + 60, top + kRowHeight});
    }
};

TEST_F(FileBrowserOnScreen, ListsAFolderAndReportsADoubleClickedFile)
{
    const std::string folder = mFolder.Path() + "/browse/";
    std::filesystem::create_directories(folder);
    for (const char* name : {"alpha.lua", "beta.txt"})
        if (FILE* file = std::fopen((folder + name).c_str(), "w"))
            std::fclose(file);

    auto* browser = new cHBWinFileBrowser;
    browser->SetCurrentDirectoryLocation(cJXString(folder.c_str()));
    // A light background, so that the labels' black text shows.
    browser->SetBackgroundColor(mGraphicSystem->ConvertRGBValueToNative(0xC0, 0xD0, 0xF0));
    ASSERT_TRUE(mMain->ChildAdd(browser->AsIHBWin()));
    browser->AsIHBWin()->HBWinMoveTo(kBrowserLeft, kBrowserTop);
    cJXAutoRefCount<cBrowserSelectionReader> owner(new cBrowserSelectionReader);
    browser->SetNotificationTarget(owner);
    Present();
    ASSERT_EQ(browser->GetFileListEntries().size(), 3u) << "the parent row and two files";
    for (int32 row = 0; row < 3; ++row)
        EXPECT_TRUE(mDriver->Shows(NameCell(row), kTextRGB)) << "row " << row;
    EXPECT_FALSE(mDriver->Shows(NameCell(3), kTextRGB));
    EXPECT_TRUE(mDriver->Shows(OnScreen(kLookInLabel), kTextRGB)) << "the label where it is";

    const cJXRect alpha = NameCell(1);
    for (int click = 0; click < 2; ++click)
        Click(alpha.left + 4, alpha.top + kRowHeight / 2);
    EXPECT_EQ(owner->mDoubleClicked, (std::vector<std::string>{folder + "alpha.lua"}));
}
} // namespace
