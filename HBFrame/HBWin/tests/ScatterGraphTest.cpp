/*
 * Checks how a scatter graph scales its axes, which points it stores and draws, and what it needs
 * before it draws data. The tests fill series, call CompleteRedraw on the bed's buffer, then read
 * symbols from the font's mDrawn list and line pixels by their colour.
 */
#include "HBFrame/HBWin/Graphs/cHBScatterGraph.h"
#include "HBFrame/HBWin/tests/GraphTestBed.h"

#include <limits>

namespace
{
constexpr uint32 kScatterLast = cIHBScatterGraph::kLast;

struct ScatterGraph : GraphTestBed
{
    void SetUp() override
    {
        graph = MakeGraph<cHBScatterGraph>(340, 260);
        graph->SetSymbolFont(font, cIHBGraph::kGraphNoColor);
    }
    size_t Symbols() const
    {
        size_t count = 0;
        // Paragraph entries are other text of the graph, so only the rest count as symbols.
        for (const auto& drawn : font->mDrawn)
            count += !drawn.paragraph;
        return count;
    }

    cJXAutoRefCount<cHBScatterGraph> graph;
};
} // namespace

TEST_F(ScatterGraph, BothAxesShareOneRangeOnASquarePlot)
{
    graph->SetSeriesCount(1);
    graph->InsertData(-2.0f, 1.0f, 0, kScatterLast);
    graph->InsertData(4.0f, 3.0f, 0, kScatterLast);
    graph->CompleteRedraw(buffer);
    for (cIHBGraph::Axis axis : {cIHBGraph::kAxisX, cIHBGraph::kAxisY})
    {
        // The bounds are -2 / 0.9 and 4 / 0.9. Both extremes come from x, because y's 1 to 3 lies
        // inside them.
        EXPECT_NEAR(graph->GetAxisMinValue(axis), -2.2222f, 1e-4);
        EXPECT_NEAR(graph->GetAxisMaxValue(axis), 4.4444f, 1e-4);
    }
    cJXRect plot;
    graph->GetGraphArea(plot);
    EXPECT_EQ(plot, (cJXRect{24, 36, 224, 236})) << "300 x 200 made square";
}

TEST_F(ScatterGraph, PointsLinesAndTheirLists)
{
    graph->SetSeriesCount(2);
    graph->SetGraphArea({20, 20, 220, 220});
    for (cIHBGraph::Axis axis : {cIHBGraph::kAxisX, cIHBGraph::kAxisY})
    {
        graph->SetAxisMinValue(axis, 0.0f);
        graph->SetAxisMaxValue(axis, 10.0f);
    }
    graph->SetSeriesColor(kRed, kScatterLast);
    graph->SetSeriesLineDrawing(true, kScatterLast);
    graph->InsertData(1.0f, 1.0f, 0, kScatterLast);
    graph->InsertData(1.0f, 1.0f, kScatterLast, kScatterLast); // two series: nothing
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(Symbols(), 1u);
    EXPECT_EQ(Count(kRed), 0) << "one point draws no line";

    std::vector<cJX2DPointFloat32> points{{2, 2}, {std::numeric_limits<float>::quiet_NaN(), 1}, {8, 8}};
    graph->AppendData(points, 1);
    graph->SetData(cJX2DPointFloat32{5, 5}, 0, kScatterLast); // no kLast form
    graph->RemoveData(9, 1);                                  // past the end
    // Drops the first redraw's symbol, so the 3 expected below is one from series 0 and two from
    // series 1.
    font->mDrawn.clear();
    graph->CompleteRedraw(buffer);
    // The NaN point stays in the stored list; it is only passed over when drawing.
    EXPECT_EQ(graph->Series().Values(1).size(), 3u);
    EXPECT_EQ(Symbols(), 3u) << "the NaN point is left out";
    EXPECT_GT(Count(kRed), 50) << "the finite neighbours are joined";
}

TEST_F(ScatterGraph, WithoutSymbolFontNothingOfTheDataIsDrawn)
{
    graph->SetSymbolFont(nullptr, 0);
    graph->SetSeriesCount(1);
    graph->SetSeriesColor(kRed, 0);
    graph->SetSeriesLineDrawing(true, 0);
    std::vector<cJX2DPointFloat32> points{{1, 1}, {5, 5}};
    graph->SetData(points, 0);
    graph->CompleteRedraw(buffer);
    // Two finite points with line drawing on would leave red pixels if a font were set, so the
    // lines depend on the symbol font too.
    EXPECT_EQ(Count(kRed), 0);
}
