#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQM000App/RegionDialogs/VQMRegionDialogs.h"
#include "VQM000App/RegionDialogs/cVQMImportCityDialog.h"
#include "VQM000App/RegionDialogs/cVQMLoadRegionDialog.h"
#include "VQM000App/RegionDialogs/cVQMNewRegionDialog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace RegionDialogsTest
{
// A nation of regions by name; a new one joins at the end.
class cNamedNation : public cFakeNation
{
public:
    explicit cNamedNation(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Add(name);
    }
    int32 GetRegionCount() override { return int32(mNamed.size()); }
    int32 GetActiveRegionIndex() override { return mActive; }
    // An index outside the list gives null, including the -1 that a cancelled dialog answers.
    cIVQMRegion* GetRegion(int32 index) override
    {
        return index >= 0 && index < GetRegionCount() ? &mNamed[size_t(index)] : nullptr;
    }
    // Answers the index of the new region, which the new-region dialog passes on as its result.
    int32 AddNewRegion(const cIHBString& name) override
    {
        Add(name.ToChar());
        return GetRegionCount() - 1;
    }
    // The directory is what sets a region's name here: the tests read the same text back through
    // GetName.
    void Add(const char* name)
    {
        mNamed.emplace_back();
        mNamed.back().mDirectory.FromChar(name);
    }
    // A deque leaves its elements in place when one is added at the end, so region pointers handed
    // out earlier stay valid after AddNewRegion.
    std::deque<cFakeRegion> mNamed;
    int32 mActive = 0;
};

class cEndingWinMgr : public FakeWinMgr
{
public:
    // Keeps only the result of the message that ends a dialog. The result arrives unsigned, so the
    // cast back to int64 turns a cancelled dialog's answer into -1 again.
    bool HBWinMsgPost(uint32 type, uint64, uint64 result) override
    {
        if (type == cHBMessage::DlgEnd)
            mEnded = int64(result);
        return true;
    }
    // Empty until a dialog ends, which tells "still open" apart from a dialog that ended with 0.
    std::optional<int64> mEnded;
};

class cNationApp : public cNullVQMApp
{
};

// A dialog window with the controls a test gives it, its procedure attached.
class RegionDialogs : public ::testing::Test
{
protected:
    RegionDialogs()
    {
        mDialog = new cHBWinGen(&mManager, nullptr);
        mManager.AddWindowToValidList(mDialog);
        WL::spVQM = &mApp;
    }
    ~RegionDialogs() override
    {
        // Takes the procedure off the window before the window is destroyed, so it isn't called
        // while the window is being torn down.
        mDialog->SetWinProc(nullptr);
        WL::spVQM = nullptr;
    }
    // Makes a control, registers it with the window manager and gives it its ID before it joins
    // the dialog. The local reference ends on return, so the pointer handed back lives as long as
    // the dialog keeps the child.
    template <class tWindow, class... tArguments> tWindow* Add(uint32 id, tArguments... arguments)
    {
        cJXAutoRefCount<tWindow> child(new tWindow(arguments...));
        child->SetWindowManager(&mManager);
        mManager.AddWindowToValidList(child);
        child->SetID(id);
        mDialog->ChildAdd(child);
        return child;
    }
    void Attach(cIHBWinProc* procedure) { mDialog->SetWinProc(procedure); }
    // Sends the command straight to the procedure, bypassing the button. A press therefore arrives
    // even when the button is disabled, which the new-region test uses.
    void Press(cVQMDialogWinProcBase& procedure, uint32 control)
    {
        cHBMessage pressed{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        procedure.DoWinProcMessage(mDialog, pressed);
    }

    cEndingWinMgr mManager;
    cNationApp mApp;
    cJXAutoRefCount<cHBWinGen> mDialog;
};

TEST_F(RegionDialogs, ANewRegionTakesTheFirstFreeNameWhateverTheCaseAndOKWaitsForAFileName)
{
    cNamedNation nation{"Alpha", "alpha 1"};
    mApp.mpNation = &nation;
    cFakeTextEdit* name = Add<cFakeTextEdit>(cVQMNewRegionDialog::kNameEdit);
    // Set before the procedure is attached, since attaching is what picks the free name. "ALPHA"
    // clashes with "Alpha" and "ALPHA 1" with "alpha 1", so the result is "ALPHA 2" with the typed
    // case kept.
    name->SetCaption(cJXString("ALPHA"));
    cHBWinBtn* ok = Add<cHBWinBtn>(cVQMDialogWinProcBase::kOKButton);
    Add<cHBWinBtn>(cVQMNewRegionDialog::kLandButton);
    cHBWinBtn* water = Add<cHBWinBtn>(cVQMNewRegionDialog::kWaterButton);
    const cJXAutoRefCount<cVQMNewRegionDialog> dialog(new cVQMNewRegionDialog);
    Attach(dialog);
    EXPECT_STREQ(name->GetCaption().ToChar(), "ALPHA 2");

    // A name of only dots and spaces, an empty one and one with a question mark are refused. A
    // colon or a backslash is accepted.
    const struct
    {
        const char* name;
        bool valid;
    } kCases[] = {{"..  .", false}, {"", false}, {"Bay?", false}, {"Bay:1", true}, {"Bay\\2", true}};
    for (const auto& c : kCases)
    {
        name->SetCaption(cJXString(c.name));
        cHBMessage changed{cVQMNewRegionDialog::kTextChanged, 0, 0, 0};
        EXPECT_TRUE(dialog->DoWinProcMessage(mDialog, changed));
        EXPECT_EQ(ok->GetFlag(cIHBWin::Enabled), c.valid) << c.name;
    }
    name->SetCaption(cJXString("Bay?"));
    Press(*dialog, cVQMDialogWinProcBase::kOKButton);
    EXPECT_FALSE(mManager.mEnded) << "an OK that comes anyway does nothing";
    EXPECT_EQ(nation.GetRegionCount(), 2);

    name->SetCaption(cJXString("Bay"));
    Press(*dialog, cVQMNewRegionDialog::kWaterButton);
    EXPECT_TRUE(water->IsChecked());
    Press(*dialog, cVQMDialogWinProcBase::kOKButton);
    // The nation held regions 0 and 1, so the new one is region 2, and its index is the dialog's
    // answer.
    EXPECT_EQ(mManager.mEnded, 2);
    ASSERT_EQ(nation.GetRegionCount(), 3);
    EXPECT_STREQ(nation.GetRegion(2)->GetName().ToChar(), "Bay");
    // The nation is local to the test, while the application lives until the fixture is destroyed.
    mApp.mpNation = nullptr;
}

TEST_F(RegionDialogs, CancelAnswersNoRegionAndADialogThatCannotBeBuiltAnswersNone)
{
    const cJXAutoRefCount<cVQMNewRegionDialog> dialog(new cVQMNewRegionDialog);
    Attach(dialog);
    Press(*dialog, cVQMDialogWinProcBase::kCancelButton);
    EXPECT_EQ(mManager.mEnded, -1);
    // No layouts here: no dialog, and no region 0 by mistake.
    EXPECT_EQ(VQMDisplayNewRegionDialog(mDialog), -1);
    EXPECT_EQ(VQMDisplayLoadRegionDialog(mDialog), -1);
    EXPECT_FALSE(VQMDisplayDeleteRegionDialog(mDialog));
    EXPECT_FALSE(VQMDisplayDeleteCityDialog(mDialog));
}

TEST_F(RegionDialogs, TheLoadListIsSortedWithTheActiveRegionChosen)
{
    cNamedNation nation{"Mesa", "#1 Bay", "Coast"};
    // "Coast" is region 2 but lands in row 1 once the names are sorted. The selection is checked
    // as a row and the dialog's answer as a region index, so mixing up the two would fail.
    nation.mActive = 2;
    mApp.mpNation = &nation;
    cHBWinListBox* list = Add<cHBWinListBox>(cVQMLoadRegionDialog::kRegionList, false);
    const cJXAutoRefCount<cVQMLoadRegionDialog> dialog(new cVQMLoadRegionDialog);
    Attach(dialog);
    ASSERT_EQ(list->GetLineCount(), 3);
    std::vector<std::string> rows;
    for (int row = 0; row < 3; ++row)
    {
        cJXString text;
        list->GetStringFromIndex(row, text);
        rows.emplace_back(text.ToChar());
    }
    // The list shows a doubled '#' as one.
    EXPECT_EQ(rows, (std::vector<std::string>{"##1 Bay", "Coast", "Mesa"}));
    EXPECT_EQ(list->GetSelection(), 1);
    Press(*dialog, cVQMDialogWinProcBase::kOKButton);
    EXPECT_EQ(mManager.mEnded, 2);
    mApp.mpNation = nullptr;
}

TEST_F(RegionDialogs, TheImportTreeOffersOnlyCitiesOfTheTilesSizeUnderEveryRegionAndTheDownloads)
{
    cNamedNation nation{"Mesa", "Coast"};
    // A folder that doesn't exist keeps the downloads group empty whatever the machine running the
    // test holds.
    nation.mRegions.FromChar("/nonexistent/downloads/");
    mApp.mpNation = &nation;
    // One city for each size, all in region 0. The dialog is opened for a tile of side 2, so only
    // Elm may appear.
    const struct
    {
        const char* name;
        int side, x, z;
    } kCities[] = {{"Oak", 1, 2, 0}, {"Elm", 2, 0, 2}, {"Ash", 4, 4, 0}};
    for (const auto& c : kCities)
    {
        cJXAutoRefCount<cVQMRegionalCity> city(new cVQMRegionalCity);
        city->SetCitySize(c.side, c.side);
        city->SetPosition(c.x, c.z, false);
        city->SetCityName(cJXString(c.name));
        nation.mNamed[0].mCities.emplace_back(city);
    }
    cHBWinTreeView* tree = Add<cHBWinTreeView>(cVQMImportCityDialog::kCityTree);
    cHBWinGen* sizeLines[3];
    for (int size = 0; size < 3; ++size)
    {
        sizeLines[size] = Add<cHBWinGen>(cVQMImportCityDialog::kSizeLines[size], &mManager, nullptr);
        sizeLines[size]->HideWindow();
    }
    const cJXAutoRefCount<cVQMImportCityDialog> dialog(new cVQMImportCityDialog(2, 2));
    Attach(dialog);
    EXPECT_TRUE(sizeLines[1]->IsVisible());
    EXPECT_FALSE(sizeLines[0]->IsVisible() || sizeLines[2]->IsVisible());
    // Every group shows, sorted, even without a city of the size.
    const auto children = [&](int node)
    {
        // The tree writes the IDs into a buffer supplied by the caller, so the count is asked for
        // first and a node without children is never queried.
        std::vector<int> ids(tree->GetNodeChildrenCount(node));
        if (!ids.empty())
            tree->GetNodeChildren(node, ids.data());
        return ids;
    };
    const std::vector<int> groups = children(cIHBWinTreeView::kTVRootID);
    std::vector<std::string> texts;
    for (int group : groups)
        texts.emplace_back(tree->GetNodeText(group).ToChar());
    ASSERT_EQ(texts, (std::vector<std::string>{"Coast", "Downloads", "Mesa"}));
    const std::vector<int> mesa = children(groups[2]);
    ASSERT_EQ(mesa.size(), 1u);
    EXPECT_STREQ(tree->GetNodeText(mesa[0]).ToChar(), "Elm");
    EXPECT_TRUE(children(groups[0]).empty());

    tree->AddSelection(groups[2], true);
    // OK with a group selected ends with 0. The same dialog is then pressed again with Elm
    // selected and ends with 1.
    Press(*dialog, cVQMDialogWinProcBase::kOKButton);
    EXPECT_EQ(mManager.mEnded, 0) << "a group is no city";
    tree->AddSelection(mesa[0], true);
    Press(*dialog, cVQMDialogWinProcBase::kOKButton);
    EXPECT_EQ(mManager.mEnded, 1);
    // Mesa is the third group in the sorted tree but region 0 of the nation, and the dialog
    // answers with the nation's index. The path stays empty because the city comes from a region
    // and not from a downloaded file.
    EXPECT_EQ(dialog->GetRegionIndex(), 0);
    EXPECT_EQ(std::pair(dialog->GetX(), dialog->GetY()), std::pair(0, 2));
    EXPECT_EQ(dialog->GetPath().Strlen(), 0u);

    // No layout here: no city, and the caller's answers stay as they were.
    int32 region = 7, x = 8, y = 9;
    // Starts with a value the function would not produce by itself, so any write to the caller's
    // variables on failure would show.
    cJXString path("kept");
    EXPECT_FALSE(VQMDisplayImportCityDialog(mDialog, 2, 2, region, x, y, path));
    EXPECT_EQ(std::tuple(region, x, y), std::tuple(7, 8, 9));
    EXPECT_STREQ(path.ToChar(), "kept");
    mApp.mpNation = nullptr;
}
} // namespace RegionDialogsTest
