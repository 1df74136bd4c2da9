#include "Platform/StarterData/GameDataQueryDialog.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/cIHBWinBMP.h"
#include "HBFrame/HBWin/cIHBWinBtn.h"
#include "HBFrame/HBWin/cIHBWinSlider.h"
#include "HBFrame/HBWin/cIHBWinText.h"
#include "HBFrame/HBWin/cIHBWinTextEdit.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <gtest/gtest.h>

namespace
{
using namespace GameDataFolder;

struct sQueryLayouts
{
    static constexpr const char* kSuffix = "-query";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataQueryDialog = tWrittenLayouts<sQueryLayouts>;

template <class tInterface> cJXAutoRefCount<tInterface> Find(cIHBWin& root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    if (!root.GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam()))
        found = nullptr;
    return found;
}
} // namespace

// The layout makes the dialog with every control the fire station's
// statistics fill, and the package holds the meter's two-band picture.
TEST_F(GameDataQueryDialog, TheFireStationsDialogHoldsItsControlsAndTheMetersBands)
{
    cJXAutoRefCount<cIHBWin> dialog;
    ASSERT_TRUE(VQMCreateWindowFromScript(kQueryDialogLayout, mMain, kQueryDialogWindowID, cIHBWin::kIID,
                                          dialog.AsPPVoidParam()) &&
                dialog);
    EXPECT_EQ(dialog->GetArea(), QueryDialogArea());
    EXPECT_TRUE(Find<cIHBWinTextEdit>(*dialog, kQueryNameEditorID));
    const auto slider = Find<cIHBWinSlider>(*dialog, kQuerySliderID);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->GetMinimumValue(), 0);
    EXPECT_EQ(slider->GetMaximumValue(), 200);
    cIHBWinSlider::tSliderWindowDirection direction{};
    EXPECT_TRUE(slider->GetDirection(direction) && direction == cIHBWinSlider::Horizontal)
        << "a slider without a direction has no track to drag";
    for (uint32 id : {kQuerySliderMoneyID, kQueryEngineCountID, kQueryUpkeepID})
        EXPECT_TRUE(Find<cIHBWinText>(*dialog, id)) << std::hex << id;
    for (uint32 id : {kQueryOKButtonID, kQueryCancelButtonID})
        EXPECT_TRUE(Find<cIHBWinBtn>(*dialog, id)) << id;

    const auto meter = Find<cIHBWinBMP>(*dialog, kQueryMeterID);
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->AsIHBWin()->GetArea(), QueryMeterArea());
    cHBPersistResourceKey key{kImageType, kQueryMeterGroup, kQueryMeterInstance};
    EXPECT_TRUE(mResources->TestForKey(key)) << "the meter's picture is not in the package";
    const cJXAutoRefCount<cIHBBuffer> image = QueryMeterPicture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(1, 1) & 0xFFFFFF, kQueryMeterFilledRGB);
    EXPECT_EQ(image->GetPixel(1, uint32(kQueryMeterHeight) - 1) & 0xFFFFFF, kQueryMeterEmptyRGB);
}
