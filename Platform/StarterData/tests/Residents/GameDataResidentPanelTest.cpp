/*
 * Builds the resident panel from the written interface package and checks that the windows its
 * procedure works with exist under the ids it uses. The layouts struct selects the package, and
 * the fixture built on it supplies the main window that the panel is created in. Controls of the
 * resident slots are searched from the panel itself, whereas the views, lists and the selected
 * resident's controls are searched from the main window. Most lookups go through
 * HasResidentControl, which also demands the right interface; the rest ask only that a window with
 * the id exists.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMUI/Residents/cVQMMyZellWinProc.h"

#include <gtest/gtest.h>

namespace
{
struct sResidentPanelLayouts
{
    static constexpr const char* kSuffix = "-resident-panel";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataResidentPanel = tWrittenLayouts<sResidentPanelLayouts>;
using MZ = cVQMMyZellWinProc;

// True only if a window with this id is found at any depth below root and hands out the wanted
// interface. The reference obtained is released on return, so callers own nothing.
template <class tInterface> bool HasResidentControl(cIHBWin& root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    return root.GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam());
}
} // namespace

// The panel finds its slots, views and lists where it looks for them.
TEST_F(GameDataResidentPanel, TheLayoutHoldsTheSlotsAndTheSelectedResidentsWindows)
{
    cJXAutoRefCount<cIHBWin> panel;
    ASSERT_TRUE(
        VQMCreateWindowFromScript(0xAA1F1F57, mMain, MZ::kMainView, cIHBWin::kIID, panel.AsPPVoidParam()));
    for (size_t slot = 0; slot < MZ::kSlotCount; ++slot)
    {
        // Three parallel tables give each slot its three buttons, so one slot index must pick
        // matching entries from all of them.
        for (uint32 id : {MZ::mNameButtonsID[slot], MZ::mNameButtonsIDN[slot], MZ::mNameButtonsIDE[slot]})
            EXPECT_TRUE(HasResidentControl<cIHBWinBtn>(*panel, id)) << std::hex << id;
        EXPECT_TRUE(HasResidentControl<cIHBWinText>(*panel, MZ::mNameTextID[slot])) << slot;
        // Portrait ids are consecutive from a base, unlike the table ids above: slot 2 uses the
        // base plus 2.
        EXPECT_TRUE(HasResidentControl<cIHBWinBMP>(*panel, MZ::kSlotPortraits + uint32(slot))) << slot;
    }
    // These are looked up without the recursive search, and from the main window, so they have to
    // be its direct children rather than nested in the panel.
    for (uint32 id : {MZ::kShownWhileShown, MZ::kModeWindow, MZ::kSmallMessageView, MZ::kLargeMessageView,
                      MZ::kStatisticsView})
        EXPECT_NE(mMain->GetChildWindowFromID(id), nullptr) << std::hex << id;
    // The advice lists' class is the game's: here only their places are made.
    for (uint32 id : {MZ::kSmallMessageList, MZ::kLargeMessageList})
        EXPECT_NE(mMain->GetChildWindowFromIDRecursive(id), nullptr) << std::hex << id;
    // The upper bound is inclusive, so nine consecutive texts are checked, from the base to the
    // base plus 8.
    for (uint32 id = MZ::kStatisticsTexts; id <= MZ::kStatisticsTexts + 8; ++id)
        EXPECT_TRUE(HasResidentControl<cIHBWinText>(*mMain, id)) << std::hex << id;
    EXPECT_TRUE(HasResidentControl<cIHBWinTextEdit>(*mMain, MZ::kBiographyEdit));
    for (uint32 id : {MZ::kModePortrait, MZ::kCarPicture, MZ::kPedestrianPicture})
        EXPECT_TRUE(HasResidentControl<cIHBWinBMP>(*mMain, id)) << std::hex << id;
    for (uint32 id : {MZ::kEvictButton, MZ::kFindButton, MZ::kCarButton, MZ::kPedestrianButton})
        EXPECT_TRUE(HasResidentControl<cIHBWinBtn>(*mMain, id)) << std::hex << id;
}
