// The game's pop-up string list over the real grid, drawn by the window
// manager into the screen buffer and presented through OpenGL on a real
// display, then released on a row.
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ActingWin.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ModalWatchdog.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int32 kListX = 200, kListY = 150;
// The list's own colours: the rows' text and the selected row's background,
// and the other rows' background.
constexpr uint32 kTextRGB = 0x5E6BAC;
constexpr uint32 kBackRGB = 0xD6DBFF;
// Where the list puts its first row: its gutters.
constexpr int32 kListGutter = 3;

class PopupListOnScreen : public WindowsOnScreen
{
protected:
    void AddDirectors() override { JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector()); }
    void SetUp() override
    {
        WindowsOnScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(mFramework.Start(mFonts));
        ASSERT_TRUE(mFonts->AddFont(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
        cIHBFont* font = mFonts->FontAcquire(cJXString("DejaVu Sans"), 0, 14, 0, true);
        ASSERT_NE(font, nullptr);
        mRowHeight = font->CharHeight("A", 1);
        mFonts->FontRelease(font);
    }

    void Mouse(uint32 type, int32 x, int32 y, uint32 modifiers)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, modifiers);
        mWindows->ProcessMouseMessage(message);
        mWindows->OnTick(1);
    }
    // The band of one row of the list on the screen.
    cJXRect RowBand(int32 row) const
    {
        const int32 top = kListY + kListGutter + row * mRowHeight;
        return {kListX + kListGutter, top, kListX + 100, top + mRowHeight};
    }

    cJXAutoRefCount<cHBFontSys> mFonts{new cHBFontSys};
    int32 mRowHeight = 0;
};

TEST_F(PopupListOnScreen, ShowsItsRowsAndAReleaseOnTheSecondChoosesIt)
{
    const std::vector<cJXString> items{cJXString("Alpha"), cJXString("Beta"), cJXString("Gamma")};
    bool firstShown = false, secondShown = false, nothingBelow = false;
    auto* actor = new cActingWin;
    actor->SetArea(0, 0, 1, 1);
    ASSERT_TRUE(mMain->ChildAdd(actor));
    actor->act = [&]
    {
        Present();
        // The selected first row: light text on dark; the second: dark on light.
        firstShown = mDriver->Shows(RowBand(0), kBackRGB) && mDriver->Shows(RowBand(0), kTextRGB);
        secondShown = mDriver->Shows(RowBand(1), kTextRGB) && mDriver->Shows(RowBand(1), kBackRGB);
        nothingBelow = !mDriver->Shows(RowBand(4), kTextRGB) && !mDriver->Shows(RowBand(4), kBackRGB);
        const cJXRect second = RowBand(1);
        Mouse(cHBMessage::MouseMove, second.left + 10, second.top + mRowHeight / 2, cHBMessage::kLeftButton);
        Mouse(cHBMessage::MouseUpL, second.left + 10, second.top + mRowHeight / 2, 0);
    };
    mWindows->PostMessageToTarget(actor, cActingWin::kAct, 0, 0, 0);
    ModalWatchdog watchdog;
    cJXString chosen;
    EXPECT_EQ(VQMDoPopupStringListMenu(nullptr, kListX, kListY, items, &chosen, 0x51), 1);
    EXPECT_STREQ(chosen.ToChar(), "Beta");
    EXPECT_TRUE(firstShown);
    EXPECT_TRUE(secondShown);
    EXPECT_TRUE(nothingBelow);
}
} // namespace
