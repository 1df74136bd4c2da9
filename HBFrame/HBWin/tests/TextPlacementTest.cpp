// Where the controls' text lands when a control sits two unbuffered windows
// deep: the glyphs must fall inside the control, whether the windows draw
// straight into the screen buffer or through a draw context over it.
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kInkRGB = 0xFF00FF;
// The control inside its host; the host sits at (10, 20) in the bed's
// parent, which sits at (100, 100) in the main window.
const cJXRect kControlArea{5, 6, 85, 30};
const cJXRect kControlOnScreen{115, 126, 195, 150};

struct PlacedText
{
    const char* name;
    // Makes the control, showing "Hi" in the ink colour (native), and adds
    // it to the host at kControlArea.
    std::function<void(cIHBWin& host, uint32 ink)> make;
};

void Place(cIHBWin& host, cIHBWin* control)
{
    control->SetArea(kControlArea);
    ASSERT_TRUE(host.ChildAdd(control));
}

const std::vector<PlacedText>& Controls()
{
    static const std::vector<PlacedText> controls = {
        {"text window",
         [](cIHBWin& host, uint32 ink)
         {
             auto* text = new cHBWinText;
             Place(host, text);
             text->SetCaption(cJXString("Hi"));
             text->SetTextColor(ink);
         }},
        {"button caption",
         [](cIHBWin& host, uint32 ink)
         {
             auto* button = new cHBWinBtn;
             Place(host, button->AsIHBWin());
             button->SetCaption(cJXString("Hi"));
             button->SetFontColor(cIHBWinBtn::NormalText, ink);
         }},
        {"grid cell",
         [](cIHBWin& host, uint32 ink)
         {
             auto* grid = new cHBWinGrid(0);
             Place(host, grid->AsIHBWin());
             grid->SetDefaultFontColor(ink, 0);
             EXPECT_TRUE(grid->SetCellTextValue(0, 0, "Hi", 0, 1, false));
         }},
        {"line input",
         [](cIHBWin& host, uint32 ink)
         {
             auto* field = new cHBWinLineInput(false);
             Place(host, field->AsIHBWin());
             ASSERT_TRUE(field->Init());
             field->SetFontColor(ink);
             field->SetText(cJXString("Hi"));
         }},
        // What a combo box shows its selection in.
        {"text field",
         [](cIHBWin& host, uint32)
         {
             auto* edit = new cHBWinTextEdit;
             Place(host, edit);
             ASSERT_TRUE(edit->Init());
             edit->SetColor(cHBWinTextEdit::kColorFontNormal, cJXColor(0xFF000000 | kInkRGB));
             edit->SetText("Hi", 2, false);
         }},
    };
    return controls;
}

struct TextPlacement : ControlTestBed, ::testing::WithParamInterface<PlacedText>
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        font->mbFillGlyphs = true;
        host = new cHBWin;
        host->SetArea(10, 20, 190, 90);
        ASSERT_TRUE(parent->ChildAdd(host));
        GetParam().make(*host, graphics->ConvertRGBValueToNative(0xFF, 0x00, 0xFF));
    }

    // The smallest rectangle holding every ink pixel on the screen after
    // painting afresh; inverted when there is none.
    cJXRect Inked()
    {
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
        cJXRect inked{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int32 y = 0; y < 480; ++y)
            for (int32 x = 0; x < 640; ++x)
                if (graphics->ScreenRGB(uint32(x), uint32(y)) == kInkRGB)
                    inked = {std::min(inked.left, x), std::min(inked.top, y), std::max(inked.right, x + 1),
                             std::max(inked.bottom, y + 1)};
        return inked;
    }

    cIHBWin* host = nullptr;
};

bool Inside(const cJXRect& inner, const cJXRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
} // namespace

TEST_P(TextPlacement, LandsInsideTheControlInABufferAndThroughADrawContext)
{
    const auto seen = SeenBothWays([&] { return Inked(); });
    for (const bool throughContext : {false, true})
    {
        const cJXRect& inked = seen[throughContext];
        EXPECT_LT(inked.left, inked.right) << "drawn at all, through a context: " << throughContext;
        EXPECT_TRUE(Inside(inked, kControlOnScreen))
            << "(" << inked.left << ", " << inked.top << ", " << inked.right << ", " << inked.bottom
            << "), through a context: " << throughContext;
    }
    EXPECT_EQ(seen[0], seen[1]) << "the same place both ways";
}

INSTANTIATE_TEST_SUITE_P(Controls, TextPlacement, ::testing::ValuesIn(Controls()),
                         [](const ::testing::TestParamInfo<PlacedText>& info)
                         {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
