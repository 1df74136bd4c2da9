// Windows built as layouts build them, each painting into a buffer of its
// own that is keyed on the control manager's transparent colour, presented
// into its parent's buffer and through OpenGL on a real display.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kColorKeyColorID = 0x08963F6C;
const cJXRect kPanelArea{100, 100, 400, 300};
const cJXRect kSwatchArea{20, 30, 40, 50};
const cJXRect kTextArea{60, 30, 200, 50};
constexpr uint32 kPanelRGB = 0x808080;
constexpr uint32 kSwatchRGB = 0x30A050;
constexpr uint32 kKeyRGB = 0xFF00FF;

// What the layout reader gives every window.
void AsFromALayout(cIHBWin* window)
{
    for (const auto flag : {cIHBWin::PBuff, cIHBWin::PBuffTrans, cIHBWin::PBuffErase})
        window->SetFlag(flag, true);
}

cJXRect OnScreen(const cJXRect& area)
{
    return {kPanelArea.left + area.left, kPanelArea.top + area.top, kPanelArea.left + area.right,
            kPanelArea.top + area.bottom};
}

class ChildBuffersOnScreen : public WindowsOnScreen
{
protected:
    void SetUp() override
    {
        WindowsOnScreen::SetUp();
        if (IsSkipped())
            return;
        mControls->SetDefaultColor(kColorKeyColorID, 0xFF, 0x00, 0xFF);
        mPanel = new cHBWinFlatRect;
        AsFromALayout(mPanel);
        mPanel->SetArea(kPanelArea);
        mPanel->SetFillColorRGB(kPanelRGB);
        ASSERT_TRUE(mMain->ChildAdd(mPanel));
    }

    // A hidden child of the panel, shown once placed and coloured as the
    // data views' legend does with its rows.
    template <class tWin> tWin* HiddenChild(const cJXRect& area)
    {
        auto* child = new tWin;
        AsFromALayout(child);
        child->SetArea(area);
        child->HideWindow();
        EXPECT_TRUE(mPanel->ChildAdd(child));
        return child;
    }

    // Pixels of the colour, or one step of its lowest bit away.
    long Count(const cJXRect& area, uint32 rgb) const
    {
        long count = 0;
        for (int32 y = area.top; y < area.bottom; ++y)
            for (int32 x = area.left; x < area.right; ++x)
                count += (mDriver->RGBAt(x, y) | 1u) == (rgb | 1u);
        return count;
    }

    cHBWinFlatRect* mPanel = nullptr;
};

TEST_F(ChildBuffersOnScreen, AShownSwatchShowsItsColourWhateverItIs)
{
    for (const uint32 rgb : {kSwatchRGB, kKeyRGB})
    {
        cHBWinFlatRect* swatch = HiddenChild<cHBWinFlatRect>(kSwatchArea);
        Present();
        swatch->SetFillColor(uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb));
        swatch->ShowWindow();
        Present();
        EXPECT_EQ(Count(OnScreen(kSwatchArea), rgb), long(kSwatchArea.Width()) * kSwatchArea.Height())
            << std::hex << rgb;
        mPanel->ChildDelete(swatch);
    }
}

TEST_F(ChildBuffersOnScreen, AShownTextThatIsNotOpaqueLetsItsParentShow)
{
    cHBWinText* text = HiddenChild<cHBWinText>(kTextArea);
    text->SetBackgroundOpaque(false);
    Present();
    text->SetFont(mFont);
    text->SetCaption(cJXString("Row"));
    text->ShowWindow();
    Present();
    const cJXRect shown = OnScreen(kTextArea);
    EXPECT_GT(Count(shown, kPanelRGB), long(shown.Width()) * shown.Height() / 2);
}
} // namespace
