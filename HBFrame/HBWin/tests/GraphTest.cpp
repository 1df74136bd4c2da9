#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Graphs/MiscGraphLine.h"
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/tests/GraphTestBed.h"
#include "HBFrame/Halberd/tests/TestFramework.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Axis = cIHBGraph::Axis;
constexpr Axis X = cIHBGraph::kAxisX;
constexpr Axis Y = cIHBGraph::kAxisY;
constexpr float kAuto = cIHBGraph::kGraphAutoValue;

// A base graph whose data range the test sets.
class RangeGraph : public cHBGraph
{
public:
    float GetHighestAxisValue(Axis) override { return highest; }
    float GetLowestAxisValue(Axis) override { return lowest; }
    using cHBGraph::CommitDefaultValues;

    float highest = 90.0f;
    float lowest = 0.0f;
};

using Graph = GraphTestBed;

// Buffers that note the largest size they were asked for.
class cSizeNotingBuffer : public cHBBuffer
{
public:
    bool Init(uint32 width, uint32 height, cHBBufferColorType colorType) override
    {
        sLargest = std::max(sLargest, uint64(width) * height);
        return cHBBuffer::Init(width, height, colorType);
    }
    static inline uint64 sLargest = 0;
};

class cSizeNotingGraphics : public cTestGraphicSystem
{
public:
    bool CreateBuffer(uint32 iid, void** out) override
    {
        cJXAutoRefCount<cHBBuffer> buffer(new cSizeNotingBuffer);
        return buffer->QueryInterface(iid, out);
    }
    using cTestGraphicSystem::CreateBuffer;
};

// A 32-bit screen whose native pixels are opaque 0xFFRRGGBB values.
class RGBScreenGraphics : public cTestGraphicSystem
{
public:
    cHBBufferColorType GetScreenColorType() override { return {cHBBufferColorType::kColorType8888, 32}; }
    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) override
    {
        return 0xFF000000u | (uint32(red) << 16) | (uint32(green) << 8) | blue;
    }
};
} // namespace

TEST_F(Graph, UnsetGraphCommitsTheAutomaticLayoutAndDrawsNoText)
{
    auto graph = MakeGraph<cHBGraph>(400, 300);
    graph->CompleteRedraw(buffer);

    cJXRect plot;
    graph->GetGraphArea(plot);
    EXPECT_EQ(plot, (cJXRect{24, 36, 384, 292}));
    EXPECT_EQ(graph->GetTitleRect(), (cJXRect{4, 4, 396, 36}));
    for (Axis axis : {X, Y})
    {
        EXPECT_FLOAT_EQ(graph->GetAxisMinValue(axis), 0.0f);
        EXPECT_FLOAT_EQ(graph->GetAxisMaxValue(axis), 100.0f);
        EXPECT_FLOAT_EQ(graph->GetMajorTickSpacing(axis), 12.5f);
        EXPECT_FLOAT_EQ(graph->GetMinorTickSpacing(axis), 6.25f);
        EXPECT_EQ(graph->GetMajorTickDecimalPlaces(axis), 0);
    }
    EXPECT_EQ(graph->GetAxisZeroPosition(X), 24);
    EXPECT_EQ(graph->GetAxisZeroPosition(Y), 292);
    // White background framed in black, the plot outlined, grid lines.
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(10, 10), kWhite);
    EXPECT_EQ(At(24, 100), 0u);
    EXPECT_EQ(At(100, 292 - 1), 0u);
    EXPECT_EQ(At(30, 101), kWhite);
    // Nothing was drawn above the plot but the frame: no title text.
    EXPECT_EQ(Count(kWhite, {1, 1, 399, 36}), 398 * 35);
}

TEST_F(Graph, AutomaticRangesAndDecimalPlaces)
{
    struct Case
    {
        float lowest, highest;
        float minimum, maximum;
        int places;
    };
    const Case cases[] = {
        {0.0f, 9.99f * 0.9f, 0.0f, 9.99f, 1}, {0.0f, 9.0f, 0.0f, 10.0f, 0},
        {0.0f, 0.045f, 0.0f, 0.05f, 2},       {0.0f, 0.000045f, 0.0f, 0.00005f, 5},
        {-9.0f, 90.0f, -10.0f, 100.0f, 0},    {0.0f, 0.0f, 0.0f, 1.0f, 1},
    };
    for (const Case& c : cases)
    {
        auto graph = MakeGraph<RangeGraph>(400, 300);
        graph->lowest = c.lowest;
        graph->highest = c.highest;
        graph->CommitDefaultValues();
        EXPECT_NEAR(graph->GetAxisMinValue(Y), c.minimum, 1e-5) << c.highest;
        EXPECT_NEAR(graph->GetAxisMaxValue(Y), c.maximum, std::abs(c.maximum) * 1e-5f) << c.highest;
        EXPECT_EQ(graph->GetMajorTickDecimalPlaces(Y), c.places) << c.highest;
    }
}

TEST_F(Graph, SettersClampAndKeepWhatTheyShould)
{
    auto graph = MakeGraph<cHBGraph>(400, 300);
    graph->SetMajorTickDecimalPlaces(X, 12);
    graph->SetMajorTickDecimalPlaces(Y, -3);
    EXPECT_EQ(graph->GetMajorTickDecimalPlaces(X), 9);
    EXPECT_EQ(graph->GetMajorTickDecimalPlaces(Y), 0);

    graph->SetMinorTickUsage(X, cIHBGraph::Usage(2));
    graph->SetMajorTickUsage(X, cIHBGraph::kUsageOff);
    graph->SetMajorTickUsage(X, cIHBGraph::Usage(2));
    EXPECT_FALSE(graph->IsMinorTickUsed(X));
    EXPECT_TRUE(graph->IsMajorTickUsed(X));

    graph->SetTitleFont(font, 0x1234);
    graph->SetTitleFont(font, cIHBGraph::kGraphNoColor);
    EXPECT_EQ(graph->GetTitleColor(), 0x1234u);

    ASSERT_TRUE(graph->AllocateHitTestData(12));
    void* block = graph->GetHitTestResultData();
    ASSERT_TRUE(graph->AllocateHitTestData(8));
    EXPECT_EQ(graph->GetHitTestResultData(), block);
}

TEST_F(Graph, TicksStopAtTheMaximumWhileXLabelsRunAQuarterStepPast)
{
    auto graph = MakeGraph<cHBGraph>(400, 300);
    graph->SetGraphArea({40, 40, 340, 240});
    for (Axis axis : {X, Y})
    {
        graph->SetAxisMinValue(axis, 0.0f);
        graph->SetAxisMaxValue(axis, 100.0f);
        graph->SetMajorTickSpacing(axis, 34.0f);
        graph->SetAxisTickFont(axis, font, 0);
        graph->SetAxisTickTextDrawing(axis, cIHBGraph::kUsageOn);
        graph->SetMajorTickGridUsage(axis, cIHBGraph::kUsageOff);
    }
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "34", "68", "102", "0", "34", "68"}));
    // X ticks below the plot at 0, 34 and 68: 3 ticks of 4 pixels past the
    // outline; none at 102.
    EXPECT_EQ(Count(0, {1, 241, 399, 244}), 3 * 3);
    EXPECT_EQ(At(graph->ValueToPixel(X, 68.0f, false), 242), 0u);
    EXPECT_EQ(At(graph->ValueToPixel(X, 102.0f, false), 242), kWhite);
}

TEST_F(Graph, UnwalkableAxesDrawNoTicksOrLabels)
{
    struct Case
    {
        const char* what;
        float minimum, maximum, step;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"zero step", 0.0f, 100.0f, 0.0f},
        {"negative step", 0.0f, 100.0f, -5.0f},
        {"step below the value's precision", 1e9f, 2e9f, 1.0f},
        {"equal ends", 5.0f, 5.0f, 1.0f},
        {"NaN step", 0.0f, 100.0f, nan},
        {"infinite maximum", 0.0f, std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const Case& c : cases)
    {
        auto graph = MakeGraph<cHBGraph>(200, 200);
        font->mDrawn.clear();
        graph->SetGraphArea({40, 40, 160, 160});
        graph->SetAxisMinValue(Y, c.minimum);
        graph->SetAxisMaxValue(Y, c.maximum);
        graph->SetMajorTickSpacing(Y, c.step);
        graph->SetAxisTickFont(Y, font, 0);
        graph->SetMajorTickUsage(X, cIHBGraph::kUsageOff);
        graph->CompleteRedraw(buffer);
        EXPECT_TRUE(font->mDrawn.empty()) << c.what;
        EXPECT_EQ(Count(0, {1, 41, 40, 159}), 0) << c.what << ": no Y ticks left of the plot";
    }
}

TEST_F(Graph, TinyStepsDrawAtMostOneTickPerPixel)
{
    auto graph = MakeGraph<cHBGraph>(200, 200);
    graph->SetGraphArea({40, 40, 160, 160});
    graph->SetAxisMinValue(Y, 0.0f);
    graph->SetAxisMaxValue(Y, 1000.0f);
    graph->SetMajorTickSpacing(Y, 0.001f);
    graph->SetAxisTickFont(Y, font, 0);
    graph->CompleteRedraw(buffer);
    EXPECT_LE(font->mDrawn.size(), 121u);
}

TEST_F(Graph, ConversionsOfEmptyRangesAndHugeValuesStayInRange)
{
    auto graph = MakeGraph<cHBGraph>(200, 200);
    graph->SetGraphArea({40, 40, 40, 160});
    graph->SetAxisMinValue(X, 3.0f);
    graph->SetAxisMaxValue(X, 3.0f);
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(graph->ValueAmountToPixelAmount(X, 50.0f), 0);
    graph->SetGraphArea({40, 40, 160, 160});
    graph->SetAxisMinValue(Y, 0.0f);
    graph->SetAxisMaxValue(Y, 1.0f);
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(graph->ValueAmountToPixelAmount(Y, 3e38f), INT32_MAX);
    EXPECT_EQ(graph->ValueToPixel(Y, -3e38f, false), INT32_MAX);
    EXPECT_EQ(graph->ValueToPixel(Y, 3e38f, true), 40);
    EXPECT_EQ(graph->ValueToPixel(Y, std::numeric_limits<float>::quiet_NaN(), false), 160);
}

// Tick labels and their reserves lie beside the area's edges: an edge at an
// end of the int32 range would carry them out of it.
TEST_F(Graph, GraphAreaEdgesStayWithinTheLimit)
{
    constexpr int32 limit = cHBGraph::kGraphAreaEdgeLimit;
    const struct
    {
        cJXRect given, kept;
    } cases[] = {
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {-limit, -limit, limit, limit}},
        {{-limit, 5, limit, 95}, {-limit, 5, limit, 95}},
        {{cIHBGraph::kGraphAutoPosition, 1, 2, 3}, {cIHBGraph::kGraphAutoPosition, 1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        auto graph = MakeGraph<cHBGraph>(100, 100);
        graph->SetGraphArea(c.given);
        cJXRect kept;
        graph->GetGraphArea(kept);
        EXPECT_EQ(kept, c.kept);
        for (Axis axis : {X, Y})
        {
            graph->SetAxisTickFont(axis, font, 0);
            graph->SetAxisTickTextDrawing(axis, cIHBGraph::kUsageOn);
        }
        graph->CompleteRedraw(buffer);
    }
}

TEST_F(Graph, RemovingAnObjectAddedTwiceUnlinksBothWithoutDeletingIt)
{
    auto graph = MakeGraph<cHBGraph>(100, 100);
    auto* line = new MiscGraphLine;
    graph->AddDynamicGraphObject(line);
    graph->AddDynamicGraphObject(line);
    graph->RemoveDynamicGraphObject(line);
    line->mnX1 = 5, line->mnY1 = 50, line->mnX2 = 95, line->mnY2 = 50, line->mColor = kRed;
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(Count(kRed), 0);
    delete line;
    // Added twice and left in: deleted once at shutdown.
    auto* kept = graph->AddMiscGraphLine();
    graph->AddDynamicGraphObject(kept);
    graph->Shutdown();
}

// The rotated Y label goes through an off-screen buffer of the screen's
// format: converted into a 16-bit destination and clipped to it.
TEST(GraphRotatedLabel, IsTurnedConvertedAndClipped)
{
    TestFramework framework;
    cJXAutoRefCount<RGBScreenGraphics> graphics(new RGBScreenGraphics);
    ASSERT_TRUE(framework.Start(graphics));
    cJXAutoRefCount<cFixedAdvanceFont> font(new cFixedAdvanceFont(8, 10));
    font->mbFillGlyphs = true;

    cJXAutoRefCount<cHBGraph> graph(new cHBGraph);
    graph->SetArea(0, 0, 100, 100);
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
    ASSERT_TRUE(buffer->Init(100, 100, {cHBBufferColorType::kColorType565, 16}));
    const uint32 red = buffer->ConvertRGBValueToNative(255, 0, 0);
    graph->SetAxisLabel(cIHBGraph::kAxisY, cJXString("AB"), false);
    graph->SetAxisLabelFont(cIHBGraph::kAxisY, font, graphics->ConvertRGBValueToNative(255, 0, 0));
    graph->SetAxisLabelRotation(cIHBGraph::kAxisY, cIHBGraph::kRotation90);
    // Two characters, 16 x 10, turned: 10 wide and 16 high, partly left of
    // the buffer.
    cJXRect label{-4, 20, 6, 36};
    graph->SetAxisLabelPosition(cIHBGraph::kAxisY, label);
    graph->SetGraphArea({30, 10, 90, 90});
    graph->CompleteRedraw(buffer);

    // The first character reads from the bottom up: its cell lands in the
    // lowest rows of the turned rectangle.
    EXPECT_EQ(buffer->GetPixel(0, 20 + 19 - 1), red);
    EXPECT_EQ(buffer->GetPixel(0, 20 + 19 - 8), red);
    EXPECT_NE(buffer->GetPixel(0, 20 + 19 - 16), red);
}

// The owner may give the rotated label any rectangle: its off-screen buffer
// stays within the graph's size and the margin around it.
TEST(GraphRotatedLabel, BufferIsNoLargerThanTheGraph)
{
    TestFramework framework;
    cJXAutoRefCount<cSizeNotingGraphics> graphics(new cSizeNotingGraphics);
    ASSERT_TRUE(framework.Start(graphics));
    cJXAutoRefCount<cFixedAdvanceFont> font(new cFixedAdvanceFont(8, 10));
    cJXAutoRefCount<cHBGraph> graph(new cHBGraph);
    graph->SetArea(0, 0, 100, 80);
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
    ASSERT_TRUE(buffer->Init(100, 80, {cHBBufferColorType::kColorType565, 16}));
    graph->SetAxisLabel(cIHBGraph::kAxisY, cJXString("AB"), false);
    graph->SetAxisLabelFont(cIHBGraph::kAxisY, font, 0);
    graph->SetAxisLabelRotation(cIHBGraph::kAxisY, cIHBGraph::kRotation90);
    cJXRect label{0, 0, 30000, 20000};
    graph->SetAxisLabelPosition(cIHBGraph::kAxisY, label);
    cSizeNotingBuffer::sLargest = 0;
    graph->CompleteRedraw(buffer);
    EXPECT_GT(cSizeNotingBuffer::sLargest, 0u) << "the label was drawn";
    EXPECT_LE(cSizeNotingBuffer::sLargest, uint64(100 + 4) * (80 + 4));
}
