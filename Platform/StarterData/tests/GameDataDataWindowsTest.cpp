/*
 * Builds five window layouts by script and checks that the controls expected in them can be found
 * by ID. Three are built under the fixture's main window and searched from there; the two budget
 * dialogs have no parent and are searched from their own roots. Some controls need only exist,
 * while others must also answer for a given interface, such as a button or a slider.
 */
#include "Platform/StarterData/Interface/GameDataDataWindows.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <gtest/gtest.h>

namespace
{
struct sDataWindowLayouts
{
    static constexpr const char* kSuffix = "-data-windows";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataDataWindows = tWrittenLayouts<sDataWindowLayouts>;

// Asks for the control by ID and interface together, so a window with the right ID but without
// tInterface counts as missing.
template <class tInterface> bool HasDataControl(cIHBWin& root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    return root.GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam());
}

// The creation call's own result is not passed on; callers test the returned pointer instead.
cJXAutoRefCount<cIHBWin> BuildDataLayout(cIHBWin* parent, uint32 layout, uint32 id)
{
    cJXAutoRefCount<cIHBWin> window;
    VQMCreateWindowFromScript(layout, parent, id, cIHBWin::kIID, window.AsPPVoidParam());
    return window;
}
} // namespace

// Every control the graphs window, the news ticker, the clock and the two
// budget dialogs look for is in their layouts.
TEST_F(GameDataDataWindows, TheLayoutsHoldEveryControlTheirWindowsLookFor)
{
    ASSERT_TRUE(BuildDataLayout(mMain, GameDataFolder::kGraphsLayout, 0x0A4A8176));
    // These are looked up by ID alone, so a window of any class will do.
    for (uint32 id : {0x8A8B5B71u, 0x8A8B5B72u, 0x8A4B0AA0u, 0xAA9244B6u})
        EXPECT_NE(mMain->GetChildWindowFromIDRecursive(id), nullptr) << std::hex << id;
    EXPECT_TRUE(HasDataControl<cIHBWinSlider>(*mMain, 0xEA4A7CF2));
    EXPECT_TRUE(HasDataControl<cIHBWinText>(*mMain, 0x8A2871D9));
    for (uint32 id : {0x4001u, 0x400Eu, 0x0A8B7E00u, 0x0A8B7E01u})
        EXPECT_TRUE(HasDataControl<cIHBWinBtn>(*mMain, id)) << std::hex << id;

    ASSERT_TRUE(BuildDataLayout(mMain, GameDataFolder::kTickerLayout, 0xCA2AEDC0));
    for (uint32 id : {0xAA12F33Cu, 0x6A231531u, 0xCA2AEEC0u, 0xAA231508u})
        EXPECT_NE(mMain->GetChildWindowFromIDRecursive(id), nullptr) << std::hex << id;

    // The main window now holds the graphs and ticker windows too, and a search from it covers
    // them all, so control IDs must differ between these layouts.
    ASSERT_TRUE(BuildDataLayout(mMain, 0xAA5E60D1, 0xCA5E6261));
    EXPECT_TRUE(HasDataControl<cIHBWinText>(*mMain, 0x4A5E623E));
    EXPECT_TRUE(HasDataControl<cIHBWinBtn>(*mMain, 0x42B7C356));

    // Both dialogs are given the ID 0x10000000; separate roots keep their lookups apart.
    cJXAutoRefCount<cIHBWin> income = BuildDataLayout(nullptr, 0xE91A0FA3, 0x10000000);
    ASSERT_TRUE(income);
    for (uint32 id : {0x501u, 0x502u, 0x503u})
        EXPECT_TRUE(HasDataControl<cIHBWinSpinner>(*income, id)) << std::hex << id;
    for (uint32 id : {0x15u, 0x20u, 0x32u, 0x39u})
        EXPECT_TRUE(HasDataControl<cIHBWinText>(*income, id)) << std::hex << id;
    cJXAutoRefCount<cIHBWin> expense = BuildDataLayout(nullptr, 0x691A0FB4, 0x10000000);
    ASSERT_TRUE(expense);
    // Seven sliders with consecutive IDs, 0x301 to 0x307 inclusive.
    for (uint32 id = 0x301; id <= 0x307; ++id)
        EXPECT_TRUE(HasDataControl<cIHBWinSlider>(*expense, id)) << std::hex << id;
    for (uint32 id : {0x219u, 0x220u, 0x228u, 0x247u})
        EXPECT_TRUE(HasDataControl<cIHBWinText>(*expense, id)) << std::hex << id;
    // Without a parent the dialogs are shut down here, after the last lookup, while income and
    // expense still hold them.
    for (cIHBWin* dialog : {income.operator->(), expense.operator->()})
        dialog->Shutdown();
}
