#include "HBFrame/HBWin/Graphs/cHBPieGraph.h"
#include "HBFrame/HBWin/Window/SaturationMaskBlt.h"
#include "HBFrame/HBWin/tests/GraphTestBed.h"

namespace
{
constexpr uint32 kPieLast = cIHBPieGraph::kLast;

struct PieGraph : GraphTestBed
{
    void SetUp() override
    {
        graph = MakeGraph<cHBPieGraph>(220, 120);
        graph->SetGraphArea({10, 10, 210, 110});
    }
    cJXAutoRefCount<cIHBBuffer> Mask(int32 width, int32 height, uint8 value)
    {
        cJXAutoRefCount<cIHBBuffer> mask(new cHBBuffer);
        EXPECT_TRUE(mask->Init(uint32(width), uint32(height), {cHBBufferColorType::kColorType8Bit, 8}));
        mask->Fill(value, nullptr);
        return mask;
    }

    cJXAutoRefCount<cHBPieGraph> graph;
};
} // namespace

TEST_F(PieGraph, SlicesRunCounterClockwiseFromTwelve)
{
    for (float value : {1.0f, 1.0f, 2.0f})
        graph->InsertData(value, kPieLast);
    graph->SetSeriesColor(kRed, 0, cIHBGraph::kGraphNoColor);
    graph->SetSeriesColor(kGreen, 1, cIHBGraph::kGraphNoColor);
    graph->SetSeriesColor(kBlue, 2, cIHBGraph::kGraphNoColor);
    graph->SetPercentageTextFont(font, cIHBGraph::kGraphNoColor);
    graph->CompleteRedraw(buffer);

    EXPECT_EQ(graph->GetDiskRect(), (cJXRect{11, 11, 109, 109}));
    cJXPoint center, edge;
    graph->GetLineFromCenterOfDiskToEdge(0.25f, center, edge);
    EXPECT_EQ(center, (cJXPoint{60, 60}));
    EXPECT_EQ(edge, (cJXPoint{11, 60})) << "9 o'clock";
    graph->GetLineFromCenterOfDiskToEdge(0.5f, center, edge);
    EXPECT_EQ(edge, (cJXPoint{60, 109})) << "6 o'clock";
    cJXPoint text;
    ASSERT_TRUE(graph->GetPositionForPercentageText(2, text));
    EXPECT_EQ(text, (cJXPoint{60 + 29, 60})) << "0.6 of the radius toward 3 o'clock";
    EXPECT_FALSE(graph->GetPositionForPercentageText(3, text));

    EXPECT_EQ(At(40, 40), kRed);
    EXPECT_EQ(At(40, 80), kGreen);
    EXPECT_EQ(At(95, 60), kBlue);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"25%", "25%", "50%"}));
}

TEST_F(PieGraph, SettingsAndSlicesKeepToTheirRules)
{
    const std::pair<float, float> shares[] = {{5.0f, 0.05f}, {0.5f, 0.5f}, {250.0f, 1.0f}, {-1.0f, 0.0f}};
    for (auto [given, stored] : shares)
    {
        graph->SetMinPercentageToDisplay(given);
        EXPECT_FLOAT_EQ(graph->GetMinPercentageToDisplay(), stored) << given;
    }
    graph->SetPercentageTextDecimalPlaces(12);
    EXPECT_EQ(graph->GetPercentageTextDecimalPlaces(), 9u);

    graph->SetSeriesCount(2);
    graph->InsertSeries(kPieLast);
    EXPECT_EQ(graph->SliceValues(), (std::vector<float>{0.0f, 0.0f, 1.0f}));
    graph->SetSeriesColor(kRed, kPieLast, kRed);
    graph->SetSeriesName(cJXString("kept"), 1);
    graph->InsertData(4.0f, kPieLast);
    EXPECT_EQ(graph->SeriesInfo()[0].mColor, 0u) << "unnamed slices take the defaults again";
    EXPECT_EQ(graph->SeriesInfo()[1].mColor, kRed);
    graph->InsertData(7.0f, 0);
    EXPECT_EQ(graph->SliceValues(), (std::vector<float>{7.0f, 0.0f, 1.0f, 4.0f}));
    graph->SetData(9.0f, kPieLast); // more than one slice: nothing
    graph->RemoveData(8);
    EXPECT_EQ(graph->SliceValues().size(), 4u);
}

TEST_F(PieGraph, SaturationMaskScalesEachChannel)
{
    struct Case
    {
        uint8 mask;
        uint32 before, after;
    };
    // 565 channels (20, 40, 10) widen to (165, 162, 82).
    const uint32 mid = (20u << 11) | (40u << 5) | 10u;
    const Case cases[] = {
        {128, mid, mid},
        {130, mid, mid},
        {255, 0x0000, 0xFFFF},
        {0, mid, 0x0000},
        {64, mid, (10u << 11) | (20u << 5) | 5u},
    };
    for (const Case& c : cases)
    {
        MakeBuffer(8, 8);
        buffer->Fill(c.before, nullptr);
        auto mask = Mask(4, 4, c.mask);
        ASSERT_TRUE(SaturationMaskBlt(buffer, mask, {0, 0, 4, 4}, {2, 2}, nullptr));
        EXPECT_EQ(At(3, 3), c.after) << int(c.mask);
        EXPECT_EQ(At(1, 1), c.before) << "outside the mask";
    }
}

TEST_F(PieGraph, SaturationMaskClipsToBothBuffersAndRefusesOtherDepths)
{
    MakeBuffer(8, 8);
    buffer->Fill(kWhite, nullptr);
    auto mask = Mask(4, 4, 0);
    // A mask rectangle reaching past the mask and the destination.
    EXPECT_TRUE(SaturationMaskBlt(buffer, mask, {2, 2, 40, 40}, {6, 6}, nullptr));
    EXPECT_EQ(Count(0), 4);
    EXPECT_FALSE(SaturationMaskBlt(buffer, mask, {0, 0, 4, 4}, {8, 8}, nullptr));
    EXPECT_FALSE(SaturationMaskBltNoClip(buffer, mask, {0, 0, 5, 4}, {0, 0}));
    cJXAutoRefCount<cIHBBuffer> wide(new cHBBuffer);
    ASSERT_TRUE(wide->Init(4, 4, {cHBBufferColorType::kColorType565, 16}));
    EXPECT_FALSE(SaturationMaskBlt(buffer, wide, {0, 0, 4, 4}, {0, 0}, nullptr)) << "16-bit mask";
    cJXAutoRefCount<cIHBBuffer> deep(new cHBBuffer);
    ASSERT_TRUE(deep->Init(4, 4, {cHBBufferColorType::kColorType8888, 32}));
    EXPECT_FALSE(SaturationMaskBlt(deep, mask, {0, 0, 4, 4}, {0, 0}, nullptr)) << "32-bit destination";
}

TEST_F(PieGraph, ThreeDViewMeasuresTheDiskAndShades)
{
    auto disk = Mask(50, 30, 0);
    disk->Fill(200, cJXRect{2, 0, 42, 20}, nullptr);
    auto shading = Mask(50, 26, 64);
    graph->Set3DViewMaskBuffers(shading, disk);
    EXPECT_EQ(graph->GetViewType(), cIHBPieGraph::kViewType3D);
    EXPECT_EQ(graph->GetDiskRect(), (cJXRect{12, 10, 52, 30}));
    EXPECT_EQ(graph->GetDepth(), 6);
    graph->InsertData(1.0f, kPieLast);
    graph->CompleteRedraw(buffer);

    // A shading mask shorter than the shape: no body below the face.
    graph->Set3DViewMaskBuffers(Mask(50, 10, 128), disk);
    EXPECT_EQ(graph->GetDepth(), -10);
    graph->CompleteRedraw(buffer);
    // A disk mask of one colour: the whole mask, no depth.
    graph->Set3DViewMaskBuffers(shading, Mask(8, 6, 3));
    EXPECT_EQ(graph->GetDiskRect(), (cJXRect{0, 0, 8, 6}));
    EXPECT_EQ(graph->GetDepth(), 0);
}
