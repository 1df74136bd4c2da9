#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"
#include "HBFrame/HBWin/tests/GraphTestBed.h"

#include <limits>

namespace
{
constexpr uint32 kLineLast = cIHBLineGraph::kLast;
constexpr cIHBGraph::Axis kLineY = cIHBGraph::kAxisY;

struct LineGraph : GraphTestBed
{
    void SetUp() override
    {
        graph = MakeGraph<cHBLineGraph>(400, 300);
        graph->SetGraphArea({40, 20, 360, 260});
        graph->SetSymbolFont(font, cIHBGraph::kGraphNoColor);
    }
    // The symbols drawn, as the top-left corners of their cells.
    std::vector<cJXPoint> Symbols() const
    {
        std::vector<cJXPoint> symbols;
        for (const auto& drawn : font->mDrawn)
            if (!drawn.paragraph)
                symbols.push_back({drawn.area.left, drawn.area.top});
        return symbols;
    }

    cJXAutoRefCount<cHBLineGraph> graph;
};
} // namespace

TEST_F(LineGraph, CategoriesSpreadFromEdgeToEdge)
{
    graph->SetSeriesCount(1);
    std::vector<float> values{1, 2, 3, 4, 5};
    graph->SetData(values, 0);
    for (uint32 k = 0; k < 5; ++k)
        EXPECT_EQ(graph->GetCenterOfDataPoint(k), 40 + int(k * 320 / 4)) << k;
    values.resize(1);
    graph->SetData(values, 0);
    EXPECT_EQ(graph->GetCenterOfDataPoint(0), 40);
    graph->SetGraphOrientation(cIHBGraph::kOrientationHorizontal);
    EXPECT_EQ(graph->GetCenterOfDataPoint(0), 260);
}

TEST_F(LineGraph, ValuesSetTheAutomaticRange)
{
    graph->SetSeriesCount(2);
    std::vector<float> values{20, 30, std::numeric_limits<float>::infinity(), 45,
                              std::numeric_limits<float>::quiet_NaN()};
    graph->SetData(values, 1);
    graph->CompleteRedraw(buffer);
    EXPECT_FLOAT_EQ(graph->GetAxisMinValue(kLineY), 0.0f);
    EXPECT_FLOAT_EQ(graph->GetAxisMaxValue(kLineY), 50.0f);
}

TEST_F(LineGraph, SeriesCountResetsRecordsAndKeepsValues)
{
    graph->SetSeriesCount(2);
    graph->SetSeriesName(cJXString("a"), kLineLast);
    graph->SetSeriesColor(kRed, 1);
    graph->SetSymbolCharacter('x', kLineLast);
    graph->InsertData(4.0f, 0, kLineLast);
    graph->InsertData(5.0f, 1, kLineLast);
    graph->SetSeriesCount(3);
    const auto& series = graph->Series();
    ASSERT_EQ(series.Count(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(series.Record(i)->mName.Strlen(), 0u);
        EXPECT_EQ(series.Record(i)->mColor, 0u);
        EXPECT_EQ(series.Record(i)->mSymbolCharacter, 'A');
    }
    EXPECT_EQ(series.Values(0), std::vector<float>{4.0f});
    EXPECT_EQ(series.Values(1), std::vector<float>{5.0f});
    EXPECT_TRUE(series.Values(2).empty());
}

TEST_F(LineGraph, ValueOperationsKeepToTheirLists)
{
    graph->SetSeriesCount(1);
    graph->InsertData(1.0f, kLineLast, kLineLast);
    graph->InsertData(2.0f, kLineLast, kLineLast);
    graph->InsertData(0.5f, 0, 0);
    graph->InsertData(9.0f, 0, 7);      // past the end: ignored
    graph->RemoveData(5, 0);            // ignored
    graph->SetData(8.0f, 3, 0);         // ignored
    graph->SetData(3.0f, kLineLast, 0); // appends
    graph->SetData(7.0f, 1, kLineLast); // no kLineLast form: ignored
    EXPECT_EQ(graph->Series().Values(0), (std::vector<float>{0.5f, 1.0f, 2.0f, 3.0f}));
    graph->InsertSeries(kLineLast);
    graph->InsertData(6.0f, kLineLast, kLineLast); // two series: nothing
    EXPECT_EQ(graph->Series().Values(0).size(), 4u);
    EXPECT_TRUE(graph->Series().Values(1).empty());

    graph->InsertCategoryName(cJXString("f"), 5);
    graph->RemoveCategoryName(kLineLast);
    ASSERT_EQ(graph->CategoryNames().size(), 6u);
    EXPECT_EQ(graph->CategoryNames()[5].Strlen(), 0u);
}

TEST_F(LineGraph, ASingleValueDrawsItsSymbolAndNoLine)
{
    graph->SetSeriesCount(1);
    graph->SetSeriesColor(kRed, 0);
    graph->InsertData(10.0f, 0, kLineLast);
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(Symbols().size(), 1u);
    EXPECT_EQ(Count(kRed), 0);

    graph->InsertData(20.0f, 0, kLineLast);
    font->mDrawn.clear();
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(Symbols().size(), 2u);
    EXPECT_GT(Count(kRed), 300);
    // The symbol glyph is centred on the point: (x - 4, y - 5).
    EXPECT_EQ(Symbols()[0].x, 40 - 4);
    EXPECT_EQ(Symbols()[1].x, 360 - 4);
    // The font's own colour is back after each glyph.
    EXPECT_EQ(font->GetFontColor(), 0u);
}

TEST_F(LineGraph, SeriesWithoutRecordsOrFiniteValuesDrawNothing)
{
    graph->SetSeriesCount(2);
    graph->SetSeriesColor(kRed, kLineLast);
    std::vector<float> values{1, 2, 3};
    graph->SetData(values, 1);
    graph->SetData(values, 0);
    graph->RemoveSeriesInfo(1);
    graph->SetData(0.0f, 0, 0);
    values = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    graph->SetData(values, 0);
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_TRUE(Symbols().empty());
}

TEST_F(LineGraph, CategoryNamesKeepInsideThePlot)
{
    graph->SetSeriesCount(1);
    std::vector<float> values{1, 2, 3};
    graph->SetData(values, 0);
    graph->SetAxisTickFont(cIHBGraph::kAxisX, font, 0);
    graph->SetAxisTickTextDrawing(cIHBGraph::kAxisX, cIHBGraph::kUsageOn);
    graph->SetAxisTickTextDrawing(kLineY, cIHBGraph::kUsageOff);
    graph->InsertCategoryName(cJXString("wide"), 0);
    graph->InsertCategoryName(cJXString(""), 1);
    graph->InsertCategoryName(cJXString("end"), 2);
    graph->InsertCategoryName(cJXString("past"), 3);
    graph->SetSymbolFont(nullptr, 0);
    graph->CompleteRedraw(buffer);
    std::vector<cJXRect> boxes;
    for (const auto& drawn : font->mDrawn)
        boxes.push_back(drawn.area);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (cJXRect{40, 260, 40 + 32 + 2, 270}));
    EXPECT_EQ(boxes[1].right, 360);
}
