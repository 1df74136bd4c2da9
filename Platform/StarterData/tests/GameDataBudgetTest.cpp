#include "Platform/StarterData/Simulation/GameDataBudget.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "Platform/StarterData/tests/ChildOfType.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
struct sBudgetLayouts
{
    static constexpr const char* kSuffix = "-budget";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataBudget = tWrittenLayouts<sBudgetLayouts>;

} // namespace

// The budget layout adds its four windows beside each other, with every
// control the budget panel looks for.
TEST_F(GameDataBudget, TheLayoutHoldsBothSheetsTheTaxesDialogAndTheLoanWindow)
{
    cJXAutoRefCount<cIHBWin> compact;
    ASSERT_TRUE(VQMCreateWindowFromScript(GameDataFolder::kBudgetLayout, mMain,
                                          GameDataFolder::kBudgetCompactPanel, cIHBWin::kIID,
                                          compact.AsPPVoidParam()) &&
                compact);
    EXPECT_EQ(compact->GetParentWin(), mMain);
    for (uint32 id : {GameDataFolder::kBudgetExpandedPanel, GameDataFolder::kBudgetTaxesDialog, 0xCA4C332Du})
        EXPECT_NE(mMain->GetChildWindowFromID(id), nullptr) << std::hex << id;
    for (uint32 id = 0xAA3AC100; id <= 0xAA3AC103; ++id)
        EXPECT_TRUE(Has<cIHBWinText>(*mMain, id)) << std::hex << id;
    for (uint32 id = 0xAA3AC10E; id <= 0xAA3AC115; ++id)
        EXPECT_TRUE(Has<cIHBWinText>(*mMain, id)) << std::hex << id;
    for (uint32 index = 0; index <= 13; ++index)
        EXPECT_TRUE(Has<cIHBWinBtn>(*mMain, GameDataFolder::kBudgetExpandedRowButtons + index)) << index;
    for (uint32 id :
         {0x4A8879CBu, 0x4A8879DBu, 0x4A8879CCu, 0x4A8879DDu, 0xAA4C353Bu, 0xCA4C352Fu, 0xAA3AC400u,
          // Each sheet's button to the income dialog.
          0x4A8879CEu, 0x4A8879DEu})
        EXPECT_TRUE(Has<cIHBWinBtn>(*mMain, id)) << std::hex << id;
    for (uint32 type = 0; type < 12; ++type)
    {
        EXPECT_TRUE(Has<cIHBWinSpinner>(*mMain, 0x200 + type)) << type;
        EXPECT_TRUE(Has<cIHBWinTextEdit>(*mMain, 0x100 + type)) << type;
        EXPECT_TRUE(Has<cIHBWinText>(*mMain, 0x300 + type)) << type;
    }
}

// The panel finds each control by its ID: a second window of an ID would
// never hear from the panel. Only the captions the game never looks up
// share one.
TEST(GameDataBudgetLayout, EveryControlTheGameLooksUpHasAnIDOfItsOwn)
{
    constexpr uint32 kUnnamedCaption = 0x0D47A0C1;
    const std::string layout = GameDataFolder::BudgetLayoutText();
    std::map<uint32, int> seen;
    for (size_t at = layout.find(" id=0x"); at != std::string::npos; at = layout.find(" id=0x", at + 1))
        ++seen[uint32(std::strtoul(layout.c_str() + at + 4, nullptr, 16))];
    EXPECT_GT(seen.size(), 100u);
    seen.erase(kUnnamedCaption);
    for (const auto& [id, count] : seen)
        EXPECT_EQ(count, 1) << std::hex << id;
}
