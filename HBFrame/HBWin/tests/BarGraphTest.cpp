/*
 * Tests a bar graph made at 400 by 300 by comparing its bar rectangles, painted pixels and
 * reference counts with values worked out by hand. The painting tests set the type, area or axis
 * limits they need, load their series through Fill and call CompleteRedraw; they ask for bar
 * geometry only after that paint. The settings test paints nothing and follows the reference count
 * of one shared pattern instead.
 */
#include "HBFrame/HBWin/Graphs/cHBBarGraph.h"
#include "HBFrame/HBWin/tests/GraphTestBed.h"
#include "HBFrame/HBWin/tests/References.h"

#include <cstring>

namespace
{
constexpr uint32 kBarLast = cIHBBarGraph::kLast;

struct BarGraph : GraphTestBed
{
    void SetUp() override { graph = MakeGraph<cHBBarGraph>(400, 300); }

    // Series of the values, each filled in its own colour.
    void Fill(const std::vector<std::vector<float>>& series, const std::vector<uint32>& colors)
    {
        // The count comes first so that each index below names an existing series; colors needs at
        // least as many entries as series.
        graph->SetSeriesCount(uint32(series.size()));
        for (uint32 i = 0; i < series.size(); ++i)
        {
            // The graph is handed a copy, so the caller's const series cannot change.
            std::vector<float> values = series[i];
            graph->SetData(values, i);
            graph->SetBarFillColor(colors[i], i);
        }
    }

    cJXAutoRefCount<cHBBarGraph> graph;
};
} // namespace

TEST_F(BarGraph, SideBySideGeometryAndHitTest)
{
    graph->SetBarGraphType(cIHBBarGraph::kBarGraphTypeSideBySide);
    graph->SetGraphArea({0, 0, 400, 300});
    Fill({{1, 2, 3, 4}, {4, 3, 2, 1}}, {kRed, kGreen});
    graph->CompleteRedraw(buffer);
    // Four columns of two bars and five gaps fill the width: 8 * 37.5 + 5 * 20 = 400.
    EXPECT_FLOAT_EQ(graph->GetBarWidth(), 37.5f);
    EXPECT_FLOAT_EQ(graph->GetBarSpacing(), 20.0f);
    // 20 + (2 * 37.5 + 20) + 37.5 = 152.5, cut to 152.
    EXPECT_EQ(graph->GetLeftOfBar(1, 1), 152);

    cJXRect bar;
    ASSERT_TRUE(graph->GetRectOfBar(1, 1, bar));
    EXPECT_EQ(At(bar.left + 5, bar.bottom - 5), kGreen);
    ASSERT_TRUE(graph->AllocateHitTestData(12));
    // Setting all bits first proves that the hit test writes all three words, the zero included.
    std::memset(graph->GetHitTestResultData(), 0xFF, 12);
    cJXPoint point{bar.left + 5, bar.bottom - 5};
    uint32 code = 0;
    ASSERT_TRUE(graph->DoHitTest(point, code));
    EXPECT_EQ(code, 1001u);
    uint32 words[3];
    std::memcpy(words, graph->GetHitTestResultData(), sizeof(words));
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 1u);
    EXPECT_EQ(words[2], 1u);
    cJXPoint outside{1, 1};
    // A miss must leave the caller's code untouched, so it starts at a recognisable value.
    code = 7;
    EXPECT_FALSE(graph->DoHitTest(outside, code));
    EXPECT_EQ(code, 7u);
}

TEST_F(BarGraph, StackedBarsGoUpAndDownFromZero)
{
    graph->SetGraphArea({0, 0, 300, 300});
    // 300 units over 300 pixels give one pixel a unit, with zero at y = 150.
    graph->SetAxisMinValue(cIHBGraph::kAxisY, -150.0f);
    graph->SetAxisMaxValue(cIHBGraph::kAxisY, 150.0f);
    Fill({{30}, {-20}, {50}}, {kRed, kGreen, kBlue});
    graph->CompleteRedraw(buffer);
    cJXRect rects[3];
    for (uint32 series = 0; series < 3; ++series)
        ASSERT_TRUE(graph->GetRectOfBar(0, series, rects[series]));
    // 30 rises from 150 to 120 and -20 hangs from 150 to 170. 50 stands on the 30, not on the net
    // sum of 10, so it spans 120 to 70.
    EXPECT_EQ(rects[0].top, 120);
    EXPECT_EQ(rects[0].bottom, 150);
    EXPECT_EQ(rects[1].top, 150);
    EXPECT_EQ(rects[1].bottom, 170);
    EXPECT_EQ(rects[2].top, 70);
    EXPECT_EQ(rects[2].bottom, 120);
    const int32 x = rects[0].left + 5;
    EXPECT_EQ(At(x, 135), kRed);
    EXPECT_EQ(At(x, 160), kGreen);
    EXPECT_EQ(At(x, 95), kBlue);
    EXPECT_EQ(At(x, 60), kWhite);
    // Positive and negative values add up apart, 30 + 50 and -20, whatever axis limits were set.
    EXPECT_FLOAT_EQ(graph->GetHighestAxisValue(cIHBGraph::kAxisY), 80.0f);
    EXPECT_FLOAT_EQ(graph->GetLowestAxisValue(cIHBGraph::kAxisY), -20.0f);
}

TEST_F(BarGraph, FirstPaintOfAnAutomaticPlotHasRealBars)
{
    // With no area or axis limits given, the first paint has to work out its layout before it
    // draws.
    Fill({{1, 2}}, {kRed});
    graph->CompleteRedraw(buffer);
    EXPECT_GT(graph->GetBarWidth(), 100.0f);
    EXPECT_GT(Count(kRed), 1000);
}

TEST_F(BarGraph, SettingsClampResetAndHoldPatterns)
{
    // Shares are held between 0.1 and 1; a value inside passes unchanged.
    const std::pair<float, float> shares[] = {{0.05f, 0.1f}, {2.0f, 1.0f}, {0.5f, 0.5f}};
    for (auto [given, stored] : shares)
    {
        graph->SetBarWidthPercentage(given);
        EXPECT_FLOAT_EQ(graph->GetBarWidthPercentage(), stored);
    }

    cJXAutoRefCount<cIHBBuffer> pattern(new cHBBuffer);
    ASSERT_TRUE(pattern->Init(4, 4, {cHBBufferColorType::kColorType565, 16}));
    const uint32 alone = References(static_cast<cIHBBuffer*>(pattern));
    Fill({{1}, {2}}, {kRed, kGreen});
    cIHBBarGraph::BarGraphSeriesInfo info;
    info.mpPattern = pattern;
    info.mName.FromChar("named");
    graph->SetSeriesInfo(info, 0);
    graph->InsertSeriesInfo(info, kBarLast);
    // One reference for each of the two series records; info itself adds none.
    EXPECT_EQ(References(static_cast<cIHBBuffer*>(pattern)), alone + 2);
    // Setting the count clears the name and pattern even of series that remain, but keeps their
    // values.
    graph->SetSeriesCount(2);
    EXPECT_EQ(References(static_cast<cIHBBuffer*>(pattern)), alone);
    EXPECT_EQ(graph->Series().Record(0)->mName.Strlen(), 0u);
    EXPECT_EQ(graph->Series().Values(1), std::vector<float>{2.0f});

    // Setting the same pattern again must not add a second reference.
    graph->SetBarPattern(pattern, 1);
    graph->SetBarPattern(pattern, 1);
    EXPECT_EQ(References(static_cast<cIHBBuffer*>(pattern)), alone + 1);
    graph->Shutdown();
    EXPECT_EQ(References(static_cast<cIHBBuffer*>(pattern)), alone);
}

TEST_F(BarGraph, APatternReplacesFillAndOutline)
{
    cJXAutoRefCount<cIHBBuffer> pattern(new cHBBuffer);
    ASSERT_TRUE(pattern->Init(2, 2, {cHBBufferColorType::kColorType565, 16}));
    pattern->Fill(kBlue, nullptr);
    graph->SetGraphArea({0, 0, 400, 300});
    Fill({{50}}, {kRed});
    // The red fill stays set, so a red pixel would mean the pattern did not replace it.
    graph->SetBarPattern(pattern, 0);
    graph->CompleteRedraw(buffer);
    cJXRect bar;
    ASSERT_TRUE(graph->GetRectOfBar(0, 0, bar));
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_EQ(At(bar.left, bar.bottom - 2), kBlue) << "no outline";
    EXPECT_EQ(At(bar.left + 10, bar.top + 10), kBlue);
}
