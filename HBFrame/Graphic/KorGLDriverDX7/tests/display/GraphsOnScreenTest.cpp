// A generic dialog holding a bar graph and a line graph, with an outline
// over part of it, drawn by the window manager into the screen buffer,
// presented through OpenGL on a real display and clicked at.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/HBWin/Controls/cHBWinOutline.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGenDlg.h"
#include "HBFrame/HBWin/Graphs/cIHBBarGraph.h"
#include "HBFrame/HBWin/Graphs/cIHBLineGraph.h"
#include "HBFrame/HBWin/tests/NotingFilter.h"

#include <cstring>

namespace
{
// The dialog's area is in the main window's space, the three areas below it in the dialog's own.
// The last checks subtract kDialogArea straight from a screen point, so they count on the main
// window standing at the screen's origin.
const cJXRect kDialogArea{40, 40, 700, 500};
const cJXRect kBarArea{10, 10, 310, 290};
const cJXRect kLineArea{330, 10, 630, 290};
const cJXRect kOutlineArea{20, 320, 300, 440};
constexpr uint32 kBarRGB[2] = {0xE02020, 0x2040E0};
constexpr uint32 kLineRGB = 0x10A010;
constexpr uint32 kOutlineDarkRGB = 0x303030;
constexpr uint32 kOutlineLightRGB = 0xF0F0F0;
constexpr uint32 kOutlineFillRGB = 0xBDBCBC;

// Notes the mouse messages a window gets, without taking them.
class MouseNotes : public NotingFilter
{
public:
    bool DoMessage(cIHBWin*, cHBMessage& message) override
    {
        // Copies are kept in order of arrival, so front() is the first mouse message since the
        // filter was added.
        if (cHBMessage::IsMouseType(message.mType))
            mouse.push_back(message);
        return false;
    }

    std::vector<cHBMessage> mouse;
};

class GraphsOnScreen : public WindowsOnScreen
{
protected:
    // Splits 0xRRGGBB into its bytes, so 0xE02020 goes in as 0xE0, 0x20, 0x20. The graphs are
    // given native colours, while RGBAt and Shows are asked with the plain constants.
    uint32 Native(uint32 rgb)
    {
        return mGraphicSystem->ConvertRGBValueToNative(uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb));
    }
    // A point of a window's own space on the screen.
    static cJXPoint OnScreen(cIHBWin* window, int32 x, int32 y)
    {
        const cJXRect& area = window->GetAreaAbsolute();
        return {area.left + x, area.top + y};
    }
    // The graph's bar in screen coordinates.
    static cJXRect BarOnScreen(cIHBBarGraph* bars, uint32 category, uint32 series)
    {
        cJXRect bar;
        // An EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value;
        // after a failure the caller still gets a rectangle.
        EXPECT_TRUE(bars->GetRectOfBar(category, series, bar));
        const cJXPoint origin = OnScreen(bars->AsIHBWin(), 0, 0);
        return {origin.x + bar.left, origin.y + bar.top, origin.x + bar.right, origin.y + bar.bottom};
    }
};
} // namespace

TEST_F(GraphsOnScreen, BarsLinesAndAnOutlineAreDrawnAndClicked)
{
    // These are the shades the outline has to show below: 0x30 three times is kOutlineDarkRGB,
    // 0xF0 three times kOutlineLightRGB, and 189, 188, 188 is 0xBDBCBC, kOutlineFillRGB.
    mControls->SetDefaultColor(int(0xA8963FAD), 0x30, 0x30, 0x30);
    mControls->SetDefaultColor(0x08963FAF, 0xF0, 0xF0, 0xF0);
    mControls->SetDefaultColor(0x68963F6F, 189, 188, 188);
    cJXAutoRefCount<cHBWinGenDlg> dialog(new cHBWinGenDlg(cIHBWinGenDlg::kStyleFlatFill));
    dialog->SetArea(kDialogArea);
    ASSERT_TRUE(mMain->ChildAdd(dialog));

    cJXAutoRefCount<cIHBBarGraph> bars;
    ASSERT_TRUE(dialog->AddBarGraph(kBarArea)->QueryInterface(cIHBBarGraph::kIID, bars.AsPPVoidParam()));
    bars->SetBarGraphType(cIHBBarGraph::kBarGraphTypeSideBySide);
    bars->SetSeriesCount(2);
    for (uint32 series = 0; series < 2; ++series)
    {
        // Series 0 holds 10, 30, 20 and series 1 holds 15, 30, 15. No value is zero, so each bar
        // has an inside to sample.
        std::vector<float> values{10.0f + float(series) * 5, 30.0f, 20.0f - float(series) * 5};
        bars->SetData(values, series);
        bars->SetBarFillColor(Native(kBarRGB[series]), series);
    }
    cJXAutoRefCount<cIHBLineGraph> lines;
    ASSERT_TRUE(dialog->AddLineGraph(kLineArea)->QueryInterface(cIHBLineGraph::kIID, lines.AsPPVoidParam()));
    lines->SetSeriesCount(2);
    // One colour is set, with kLast in place of a series number. The check below looks for that
    // colour anywhere in the graph and does not tell the two series apart.
    lines->SetSeriesColor(Native(kLineRGB), cIHBLineGraph::kLast);
    for (uint32 series = 0; series < 2; ++series)
    {
        std::vector<float> values{1.0f, 4.0f + float(series), 2.0f, 8.0f};
        lines->SetData(values, series);
    }

    // The test keeps no reference of its own, so the later uses of this pointer count on the
    // dialog holding its child.
    auto* outline = new cHBWinOutline;
    outline->SetArea(kOutlineArea);
    outline->SetFlags(0x22);
    ASSERT_TRUE(dialog->ChildAdd(outline));

    // The only Present in this test: all settings above must come before it, and the pixel checks
    // below read this picture.
    Present();
    for (uint32 category = 0; category < 3; ++category)
        for (uint32 series = 0; series < 2; ++series)
        {
            const cJXRect bar = BarOnScreen(bars, category, series);
            // The middle of the bar is sampled, clear of its edges, and must have the colour of
            // its own series.
            EXPECT_EQ(mDriver->RGBAt(bar.left + bar.Width() / 2, bar.top + bar.Height() / 2), kBarRGB[series])
                << category << ", " << series;
        }
    cJXRect plot;
    cJXAutoRefCount<cIHBGraph> graph;
    // A second interface of the same bar graph, used here for the plot area and later for the hit
    // test.
    ASSERT_TRUE(bars->QueryInterface(cIHBGraph::kIID, graph.AsPPVoidParam()));
    graph->GetGraphArea(plot);
    const cJXPoint plotCorner = OnScreen(bars->AsIHBWin(), plot.left, plot.top);
    EXPECT_EQ(mDriver->RGBAt(plotCorner.x, plotCorner.y + plot.Height() / 2 + 3), 0x000000u)
        << "plot outline";
    EXPECT_EQ(mDriver->RGBAt(plotCorner.x + plot.Width() / 2, plotCorner.y), 0x000000u) << "plot outline";
    // Starts two pixels in from the corner to stay off the black outline; one white pixel in the 8
    // x 8 square is enough.
    EXPECT_TRUE(
        mDriver->Shows({plotCorner.x + 2, plotCorner.y + 2, plotCorner.x + 10, plotCorner.y + 10}, 0xFFFFFF))
        << "plot inside";
    const cJXPoint lineCorner = OnScreen(lines->AsIHBWin(), 0, 0);
    EXPECT_TRUE(mDriver->Shows(
        {lineCorner.x, lineCorner.y, lineCorner.x + kLineArea.Width(), lineCorner.y + kLineArea.Height()},
        kLineRGB));

    const cJXPoint outlineCorner = OnScreen(outline, 0, 0);
    const int32 middleY = outlineCorner.y + kOutlineArea.Height() / 2;
    EXPECT_EQ(mDriver->RGBAt(outlineCorner.x, middleY), kOutlineDarkRGB) << "dark left edge";
    EXPECT_EQ(mDriver->RGBAt(outlineCorner.x + 40, outlineCorner.y), kOutlineDarkRGB) << "dark top edge";
    // The right side of a rectangle is exclusive: the outline is 280 wide, so its last column is
    // 279.
    EXPECT_EQ(mDriver->RGBAt(outlineCorner.x + kOutlineArea.Width() - 1, middleY), kOutlineLightRGB);
    EXPECT_EQ(mDriver->RGBAt(outlineCorner.x + 40, middleY), kOutlineFillRGB);

    // The owner answers a click on the second bar of the second category
    // with a hit test at the point the graph was clicked at.
    MouseNotes atGraph;
    ASSERT_TRUE(bars->AsIHBWin()->AddMessageFilter(&atGraph));
    const cJXRect second = BarOnScreen(bars, 1, 1);
    Click(second.left + second.Width() / 2, second.top + second.Height() / 2);
    ASSERT_FALSE(atGraph.mouse.empty());
    // The point is in the low 16 bits of each field and is sign-extended, so 0xFFFF reads as -1.
    // It is already in the graph's own space, which is what DoHitTest takes.
    cJXPoint clicked{int32(int16(atGraph.mouse.front().mData1)), int32(int16(atGraph.mouse.front().mData2))};
    uint32 code = 0;
    ASSERT_TRUE(graph->DoHitTest(clicked, code));
    EXPECT_EQ(code, 1001u);
    uint32 words[3];
    // The result is raw memory, so it is copied out as three words instead of being read through a
    // cast pointer. The series comes before the category here, the other way round from
    // BarOnScreen's arguments.
    std::memcpy(words, graph->GetHitTestResultData(), sizeof(words));
    EXPECT_EQ(words[1], 1u) << "series";
    EXPECT_EQ(words[2], 1u) << "category";
    // Taken off while atGraph still exists, because the graph was given its address.
    bars->AsIHBWin()->RemoveMessageFilter(&atGraph);

    // A click on the outline reaches the dialog at the same screen point.
    MouseNotes atDialog;
    ASSERT_TRUE(dialog->AddMessageFilter(&atDialog));
    const cJXPoint target{outlineCorner.x + 50, middleY};
    Click(target.x, target.y);
    ASSERT_FALSE(atDialog.mouse.empty());
    const cHBMessage& down = atDialog.mouse.front();
    EXPECT_EQ(down.mType, uint32(cHBMessage::MouseDownL));
    // The outline's left edge is at 40 + 20 = 60 on the screen, so the click is at x 110 and the
    // dialog must see 70. Down the screen it is 40 + 320 + 60 = 420, seen as 380.
    EXPECT_EQ(int64(down.mData1), target.x - kDialogArea.left);
    EXPECT_EQ(int64(down.mData2), target.y - kDialogArea.top);
    dialog->RemoveMessageFilter(&atDialog);
}
