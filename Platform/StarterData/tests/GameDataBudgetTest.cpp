#include "Platform/StarterData/Simulation/GameDataBudget.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

template <class tInterface> bool Has(cIHBWin& root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    return root.GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam());
}

uint32 RGBAt(cIHBBuffer& image, int32 x, int32 y)
{
    uint8 red = 0, green = 0, blue = 0;
    image.ConvertNativeValueToRGB(image.GetPixel(uint32(x), uint32(y)), red, green, blue);
    return (uint32(red) << 16) | (uint32(green) << 8) | blue;
}

int32 ChannelDistance(uint32 one, uint32 other)
{
    int32 distance = 0;
    for (int shift : {0, 8, 16})
        distance += std::abs(int32((one >> shift) & 0xFF) - int32((other >> shift) & 0xFF));
    return distance;
}

// How many pixels of one frame of a strip differ from another's.
int32 FramesDiffer(cIHBBuffer& strip, int32 side, int32 one, int32 other)
{
    int32 differing = 0;
    for (int32 y = 0; y < side; ++y)
        for (int32 x = 0; x < side; ++x)
            differing += RGBAt(strip, one * side + x, y) != RGBAt(strip, other * side + x, y);
    return differing;
}

// The frame's pixels that stand out from the dialog's frame shade.
int32 StandsOutFromTheDialog(cIHBBuffer& strip, int32 side, int32 frame)
{
    constexpr int32 kClearlySeen = 120;
    int32 seen = 0;
    for (int32 y = 0; y < side; ++y)
        for (int32 x = 0; x < side; ++x)
            seen += ChannelDistance(RGBAt(strip, frame * side + x, y),
                                    GameDataFolder::kBudgetFrameLightRGB) >= kClearlySeen;
    return seen;
}
} // namespace

// The check box of the ordinances, as the dialog loads it: a strip of eight
// square frames, each state's ticked look before its empty one, big enough
// to click, drawn so that it shows on the dialog and the tick shows in it.
TEST(GameDataBudgetTickBox, IsAStripOfEightFramesThatShowOnTheDialogWithTheTickInTheTickedOnes)
{
    constexpr uint32 kPictureFactoryClass = 0xA2FFB5D3;
    cWrittenDataPackage data("-budget-tick-box", "UserInterface.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    cJXAutoRefCount<cHBPictavoFactory> pictures(new cHBPictavoFactory);
    ASSERT_TRUE(
        data.Manager()->RegisterObjectFactory(kPictureFactoryClass, cWLBuffer::kImageResourceType, pictures));
    WL::spRM = data.Manager();
    {
        cWLBuffer box(cWLBuffer::kImageResourceType, 0x46A006B0, 0x144161EA,
                      cHBBufferColorType::kColorTypeScreen, false);
        ASSERT_TRUE(box.Load());
        cIHBBuffer& strip = *box.GetBuffer();
        const int32 side = int32(strip.Height());
        EXPECT_GE(side, 12) << "too small to click";
        ASSERT_EQ(int32(strip.Width()), 8 * side) << "not eight square frames";
        for (int32 state = 0; state < 4; ++state)
        {
            SCOPED_TRACE(state);
            EXPECT_GE(StandsOutFromTheDialog(strip, side, 2 * state + 1), 4 * (side - 2))
                << "the empty box does not show on the dialog";
            EXPECT_GE(FramesDiffer(strip, side, 2 * state, 2 * state + 1), side) << "the tick does not show";
        }
    }
    WL::spRM = nullptr;
}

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
