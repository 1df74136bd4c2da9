#include "HBFrame/Game/HBUIScript/cHBWinCustom.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

namespace
{
struct WinCustomPaint : ControlTestBed
{
};

TEST_F(WinCustomPaint, FillsItsAreaWithItsFillColour)
{
    auto* custom = new cHBWinCustom;
    custom->SetArea(10, 10, 30, 20);
    custom->SetFillColorRGB(0xFF336699);
    ASSERT_TRUE(parent->ChildAdd(custom));
    ASSERT_TRUE(custom->Init());
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(110, 110), 0x336699u);
    EXPECT_EQ(graphics->ScreenRGB(129, 119), 0x336699u);
    EXPECT_NE(graphics->ScreenRGB(130, 120), 0x336699u) << "nothing outside";
}
} // namespace
