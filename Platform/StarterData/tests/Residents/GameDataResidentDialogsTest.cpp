/*
 * Builds the resident pick dialog and the two transport dialogs from the written layouts and
 * checks that each control is there under its id and with the expected interface. The layouts
 * struct names the package to write, and the fixture made from it supplies the main window and the
 * Has lookup. Each test creates its dialogs under that main window and then searches them by the
 * ids that the game's own window procedures declare. A renumbered control or one of the wrong kind
 * therefore fails here. The transport test also checks that controls belonging to the car dialog
 * alone are absent from the walkers' one.
 */
#include "Platform/StarterData/Residents/GameDataResidentDialogs.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "Platform/StarterData/tests/ChildOfType.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMUI/Residents/cVQMPickZellWinProc.h"
#include "VQMUI/Residents/tChooseTransportState.h"

#include <gtest/gtest.h>

namespace GameDataResidentDialogsTest
{
// Never instantiated: the fixture template takes it as a type argument, so both members have to be
// static.
struct sResidentDialogLayouts
{
    static constexpr const char* kSuffix = "-resident-dialogs";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataResidentDialogs = tWrittenLayouts<sResidentDialogLayouts>;
using Pick = cVQMPickZellWinProc;
using tCT = tChooseTransportState;

// The pick dialog finds every control it works with, the result box hidden.
TEST_F(GameDataResidentDialogs, ThePickDialogHoldsTheHeadsThePageStripAndTheForm)
{
    cJXAutoRefCount<cIHBWin> dialog;
    ASSERT_TRUE(VQMCreateWindowFromScript(Pick::kLayoutInstance, mMain, Pick::kDialogID, cIHBWin::kIID,
                                          dialog.AsPPVoidParam()));
    EXPECT_EQ(dialog->GetArea(), GameDataFolder::PickResidentDialogArea());
    // The bitmaps have consecutive ids counted from a base, while the button ids come from a
    // table. The same head index must serve both.
    for (uint32 head = 0; head < Pick::kHeadCount; ++head)
    {
        EXPECT_TRUE(Has<cIHBWinBMP>(*dialog, Pick::kHeadBitmaps + head)) << head;
        EXPECT_TRUE(Has<cIHBWinBtn>(*dialog, Pick::kHeadButtons[head])) << head;
    }
    for (uint32 k = 0; k < Pick::kStripLength; ++k)
    {
        EXPECT_TRUE(Has<cIHBWinBtn>(*dialog, Pick::kPageButtons + k)) << k;
        EXPECT_TRUE(Has<cIHBWinText>(*dialog, Pick::kPageMarkers + k)) << k;
    }
    for (uint32 id :
         {Pick::kStripLeft, Pick::kStripRight, Pick::kCancel, Pick::kMoveInButton, Pick::kSortGender,
          Pick::kSortSign, Pick::kSortName, Pick::kImportButton, Pick::kResultClose})
        EXPECT_TRUE(Has<cIHBWinBtn>(*dialog, id)) << std::hex << id;
    EXPECT_TRUE(Has<cIHBWinTextEdit>(*dialog, Pick::kNameEdit));
    EXPECT_TRUE(Has<cIHBWinTextEdit>(*dialog, Pick::kBioEdit));
    EXPECT_TRUE(Has<cIHBWinCombo>(*dialog, Pick::kSignCombo));
    EXPECT_TRUE(Has<cIHBWinBMP>(*dialog, Pick::kLargePortrait));
    // The box is looked up before its flag is tested because a hidden window must still be found
    // by id. The assertion on the pointer guards the uses below.
    cIHBWin* box = dialog->GetChildWindowFromIDRecursive(Pick::kResultBox);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->GetFlag(cIHBWin::Visible));
    for (uint32 id : Pick::kResultTexts)
        EXPECT_NE(std::string(box->GetChildWindowFromIDRecursive(id)->GetCaption().ToChar()).find('#'),
                  std::string::npos)
            << "the count goes where the caption has its mark";
}

TEST_F(GameDataResidentDialogs, TheCarDialogHasItsClassesAndTwiceTheWalkersModels)
{
    struct tCase
    {
        uint32 layout;
        uint32 models;
        bool classes;
    };
    // One row for each layout, so a single body states both what the car dialog has and what the
    // walkers' dialog must lack.
    for (const tCase& check : {tCase{tCT::kCarLayout, 28, true}, tCase{tCT::kPedestrianLayout, 14, false}})
    {
        cJXAutoRefCount<cIHBWin> dialog;
        ASSERT_TRUE(VQMCreateWindowFromScript(check.layout, mMain, tCT::kDialogID, cIHBWin::kIID,
                                              dialog.AsPPVoidParam()));
        // Both layouts are tried over the larger range, and presence must equal the comparison.
        // For walkers, buttons 0 to 13 must exist and 14 to 27 must not; for cars all 28 must.
        // Looping only to the row's own count would miss leftover controls.
        for (uint32 i = 0; i < 28; ++i)
        {
            EXPECT_EQ(Has<cIHBWinBtn>(*dialog, tCT::kFirstModelButton + i), i < check.models) << i;
            EXPECT_EQ(Has<cIHBWinBMP>(*dialog, tCT::kModelPictures + i), i < check.models) << i;
        }
        for (uint32 c = 0; c < 3; ++c)
            EXPECT_EQ(Has<cIHBWinBtn>(*dialog, tCT::kClassButtons + c), check.classes) << c;
        // The page buttons are sampled at the first and the sixth id only; the four between them
        // are not looked up.
        for (uint32 id : {tCT::kPageButtons, tCT::kPageButtons + 5, tCT::kPreviousPage, tCT::kNextPage,
                          tCT::kAccept, tCT::kCancels[0], tCT::kCancels[1]})
            EXPECT_TRUE(Has<cIHBWinBtn>(*dialog, id)) << std::hex << id;
        EXPECT_TRUE(Has<cIHBWinText>(*dialog, tCT::kResidentName));
        // Both layouts are created under the same dialog id, so the first dialog has to leave the
        // main window before the second is made.
        mMain->ChildDelete(dialog);
    }
}
} // namespace GameDataResidentDialogsTest
