#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "VQMUI/Dialogs/cVQMWinChooseFolder.h"
#include "VQMUI/tests/BrowserDialogBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ChooseFolderTest
{
struct ChooseFolder : BrowserDialogBed<cVQMWinChooseFolder>
{
    void Type(const std::string& text)
    {
        cJXAutoRefCount<cIHBWinTextEdit> name;
        cIHBWin* field = browser->GetChildControl(cIHBWinFileBrowser::kFileNameTextEdit);
        ASSERT_TRUE(field && field->QueryInterface(cIHBWinTextEdit::kIID, name.AsPPVoidParam()));
        name->SetText(text.data(), uint32(text.size()), false);
    }
    // What OK chose, or "" when it kept the window open.
    std::string PressOK()
    {
        notingWindows->mEnded.reset();
        Press(cIHBWinFileBrowser::kOKButton);
        cJXString folder;
        if (notingWindows->mEnded != cVQMWinChooseFolder::kChosen || !dialog->GetChosenFolder(folder))
            return "";
        return folder.ToChar();
    }
};

TEST_F(ChooseFolder, ListsFoldersOnly)
{
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "hills"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "valley.png"), listed.end());
}

// OK takes the folder typed, else the one selected, else the one shown.
TEST_F(ChooseFolder, OKChoosesTheTypedTheSelectedOrTheShownFolder)
{
    EXPECT_EQ(PressOK(), top) << "nothing selected: the folder shown";
    Click("hills");
    EXPECT_EQ(PressOK(), top + "hills/");
    for (const std::string& typed : {top + "hills", std::string("hills")})
    {
        Type(typed);
        EXPECT_EQ(PressOK(), top + "hills/") << typed;
    }
    for (const std::string& typed : {top + "valley.png", std::string("nowhere")})
    {
        Type(typed);
        EXPECT_EQ(PressOK(), "") << typed << " is no folder: the window stays";
    }
}

TEST_F(ChooseFolder, ADoubleClickOpensAFolderAndCancelOrEscapeChooseNothing)
{
    DoubleClick("hills");
    EXPECT_FALSE(notingWindows->mEnded) << "a double click opens the folder";
    cJXString shown;
    browser->GetCurrentDirectoryLocation(shown);
    EXPECT_EQ(std::string(shown.ToChar()), top + "hills/");
    for (const bool escape : {true, false})
    {
        notingWindows->mEnded.reset();
        escape ? (void)dialog->HBOnKeyDown(27, 0) : Press(cIHBWinFileBrowser::kCancelButton);
        EXPECT_EQ(notingWindows->mEnded, cVQMWinChooseFolder::kCancelled) << (escape ? "Escape" : "Cancel");
    }
}
} // namespace ChooseFolderTest
