/*
 * Tests the graphs window from its static arithmetic for axes, operators and dates, through the
 * window procedure and its controls, to the pixels of a drawn line. The fixture sets the clock to
 * day 2000, supplies a history store and builds the window tree before it creates the view. A test
 * then adds graph exemplars and samples, selects a graph by ShowGraphType or a button command, and
 * reads back plotted values, plots or legend boxes. The history keys in an exemplar decide which
 * samples the view asks the store for.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMUI/Budget/cVQMGraphsViewWinProc.h"
#include "VQMUI/Budget/cVQMLineGraph.h"
#include "VQMUI/tests/BudgetTestBed.h"

#include <cmath>
#include <limits>

namespace
{
using GV = cVQMGraphsViewWinProc;
// Passed as a bound, these two ask for it to be worked out from the values.
constexpr float kAutoMax = GV::kAutoMaximum;
constexpr float kAutoMin = GV::kAutoMinimum;

// History by key and day number; a day without a sample has no point.
class cDayWarehouse : public cUncounted<cIVQMHistoryWarehouse>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool GetCount(uint32, const cIHBDate&, const cIHBDate&, float&) override { return false; }
    bool GetTrend(uint32, const cIHBDate&, const cIHBDate&, float&, float&) override { return false; }
    bool GetMinMaxAverage(uint32, const cIHBDate&, const cIHBDate&, float&, float&, float&) override
    {
        return false;
    }
    bool GetPoint(uint32 id, const cIHBDate& date, float& value) override
    {
        mAskedDays.push_back(date.DayNumber());
        const auto sample = mSamples.find({id, date.DayNumber()});
        // A stored sample wins over the everyday value, so a test can fill all days and then
        // override single ones. With neither, the call fails and leaves value untouched.
        if (sample == mSamples.end())
            return mbEveryDay ? (value = mEveryDay, true) : false;
        value = sample->second;
        return true;
    }
    bool Coalesce(uint32, const cIHBDate&, const cIHBDate&, int) override { return false; }
    bool Dispose(uint32, const cIHBDate&, const cIHBDate&) override { return false; }
    bool Dispose(uint32) override { return false; }
    bool RecordHistoryData(uint32, int32) override { return false; }
    bool SetHistoryDataQueueLength(uint32, uint32) override { return false; }

    std::map<std::pair<uint32, uint32>, float> mSamples;
    std::vector<uint32> mAskedDays;
    bool mbEveryDay = false;
    float mEveryDay = 0.0f;
};

class cStartedSimulator : public cFakeSimulator
{
public:
    void GetSimStartDate(cIHBDate& date) override { date.Set(mStartDay); }
    // Day 0 lies before the days the tests sample, so the start date has no effect on those until
    // a test moves it.
    uint32 mStartDay = 0;
};

// The graphs window beside its panel and frame under the test's parent:
// graph buttons 1, 2 and 14, a placeholder of 400 by 250, the time slider
// and caption.
struct GraphsView : BudgetTestBed
{
    void SetUp() override
    {
        BudgetTestBed::SetUp();
        WL::spSimulator = &clock;
        city.mpHistory = &history;
        clock.mDateNumber = 2000;
        graphs = Add(parent, new cHBWinGen, 0x0A4A8176);
        Add(parent, new cHBWinGen, GV::kPanel);
        frame = Add(parent, new cHBWinGen, GV::kFrame);
        frame->SetArea(0, 0, 500, 300);
        Add(frame, new cHBWinGen, GV::kPlaceholder)->SetArea(0, 0, 400, 250);
        cJXAutoRefCount<cHBWinSlider> slider(new cHBWinSlider);
        slider->SetMaximumValue(5);
        Add(frame, slider, GV::kTimeSlider);
        Add(frame, new cHBWinText, GV::kTimeCaption);
        cIHBWin* buttons = Add(graphs, new cHBWinGen, GV::kGraphButtons);
        // A button's ID is 0x4000 plus its graph number, so graph 14 is chosen with 0x400E.
        for (uint32 graph : {1u, 2u, 14u})
            Add(buttons, new cHBWinBtn, 0x4000 + graph);
        // Created last, so that whatever Init looks up among the windows and globals is already
        // there. If Init fails, the assertion ends SetUp and the test body is skipped, but
        // TearDown still runs.
        view = new GV(graphs);
        ASSERT_TRUE(view->Init());
    }
    void TearDown() override
    {
        // The view is shut down and released while its windows still exist. The history pointer is
        // cleared next because the store is a member of this fixture.
        view->Shutdown();
        view = nullptr;
        city.mpHistory = nullptr;
        BudgetTestBed::TearDown();
    }
    static cIHBWin* Add(cIHBWin* under, cIHBWin* child, uint32 id)
    {
        // Holds the new window until the parent has taken it. The pointer returned is borrowed and
        // stays good only as long as the parent keeps the child.
        cJXAutoRefCount<cIHBWin> held(child);
        child->SetID(id);
        under->ChildAdd(child);
        return child;
    }
    // A graph exemplar of the kind with one history key a line.
    cIKZPropertyHolder* AddGraph(uint32 instance, uint32 kind, std::vector<uint32> keys)
    {
        cFakeExemplar& exemplar = *exemplars.emplace_back(
            std::make_unique<cFakeExemplar>(cHBPersistResourceKey{0x6534284A, 0xCA4AD545, instance}));
        // The map holds a plain pointer. The exemplar itself is owned through a unique_ptr, so its
        // address stays the same when the vector grows.
        pictures->mObjects[exemplar.mKey] = &exemplar;
        cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, 0xAA4C0D1B, kind);
        cKZPropertyHelp::SetPropertyValue(holder, 0x6A4AEE40, keys);
        // Returned so that a test can add operators or series before the graph is shown.
        return holder;
    }
    void Command(uint32 id)
    {
        // Delivers the notice a control would send, and nothing more: the state of the control
        // does not change by itself.
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, id, 0};
        view->DoWinProcMessage(graphs, message);
    }
    cHBWinBtn* Box(uint32 line)
    {
        // Null when no graph is shown or when its legend has no check box for this line, counted
        // from 0. The boxes are children of the graph window, so they must be looked up again
        // after the graph changes.
        cIHBGraph* graph = view->GetGraph();
        cIHBWin* box = graph ? graph->AsIHBWin()->GetChildWindowFromID(GV::kLegendBoxes + line) : nullptr;
        return dynamic_cast<cHBWinBtn*>(box);
    }

    cStartedSimulator clock;
    cDayWarehouse history;
    cIHBWin* graphs = nullptr;
    cIHBWin* frame = nullptr;
    cJXAutoRefCount<GV> view;
    std::vector<std::unique_ptr<cFakeExemplar>> exemplars;
};
} // namespace

TEST(GraphsViewAxis, RangeStepsFollowTheSpanOfTheValues)
{
    // An automatic top leaves the highest value at 95 percent of the axis: 2345 / 0.95 is about
    // 2468. The two smallest spans get a round top instead, 0.9 giving 1 and 1.5 giving 2, and
    // labels with one decimal. The bottom gets no such margin, as -10 stays -10, and a fixed
    // spacing of 0 means that the step is to be chosen.
    struct Case
    {
        float top, bottom, fixedMax, fixedMin, fixedSpacing;
        float wantTop, wantBottom, wantSpacing;
        int wantDecimals;
    } cases[] = {
        {2345, 0, kAutoMax, kAutoMin, 0, 2345 / 0.95f, 0, 500, 0},
        {0.9f, 0, kAutoMax, kAutoMin, 0, 1.0f, 0, 0.2f, 1},
        {1.5f, 0, kAutoMax, kAutoMin, 0, 2.0f, 0, 0.5f, 1},
        {8, 0, kAutoMax, kAutoMin, 0, 8 / 0.95f, 0, 2, 0},
        {40, -10, 100, kAutoMin, 0, 100, -10, 40, 0},        // fixed top: 110 → 11 with u = 10
        {40, 0, kAutoMax, kAutoMin, 7, 40 / 0.95f, 0, 7, 0}, // fixed spacing wins
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.top);
        const GV::AxisRange range =
            GV::ComputeAxisRange(c.top, c.bottom, c.fixedMax, c.fixedMin, c.fixedSpacing);
        EXPECT_FLOAT_EQ(range.top, c.wantTop);
        EXPECT_FLOAT_EQ(range.bottom, c.wantBottom);
        EXPECT_FLOAT_EQ(range.spacing, c.wantSpacing);
        EXPECT_EQ(range.decimals, c.wantDecimals);
    }
    // A span past 64 bits still steps in powers of ten.
    const GV::AxisRange huge = GV::ComputeAxisRange(3e38f, -3e38f, kAutoMax, kAutoMin, 0);
    // The span of 6e38 exceeds the largest float, about 3.4e38, so subtracting the bounds as
    // floats would give infinity. The finite check catches that, and NaN too.
    EXPECT_TRUE(std::isfinite(huge.spacing) && huge.spacing >= 1e17f) << huge.spacing;
}

TEST(GraphsViewAxis, CombiningAndCompressingNeverDivideByZero)
{
    // Operator 4 divides, 6 / 3 giving 2, and answers 0 for a zero divisor instead of infinity.
    // The unknown operator 9 hands back the first value.
    EXPECT_EQ(GV::Combine(4, 5.0f, 0.0f), 0.0f);
    EXPECT_EQ(GV::Combine(4, 6.0f, 3.0f), 2.0f);
    EXPECT_EQ(GV::Combine(2, 6.0f, 3.0f), 3.0f);
    EXPECT_EQ(GV::Combine(9, 6.0f, 3.0f), 6.0f);
    // The bounds map onto themselves, while values between them may be moved: 10 has to stay below
    // 40 on a scale of 100.
    EXPECT_FLOAT_EQ(GV::Compress(100.0f, 100.0f, -100.0f), 100.0f);
    EXPECT_FLOAT_EQ(GV::Compress(-100.0f, 100.0f, -100.0f), -100.0f);
    EXPECT_LT(GV::Compress(10.0f, 100.0f, -100.0f), 40.0f);
    // With an upper bound of 1 or less the value passes through unchanged, and so it does below
    // when the upper bound is automatic.
    for (float bound : {1.0f, 0.0f, -5.0f})
        EXPECT_EQ(GV::Compress(7.0f, bound, -bound), 7.0f) << bound;
    EXPECT_EQ(GV::Compress(7.0f, kAutoMax, -100.0f), 7.0f);
}

TEST(GraphsViewAxis, EachRowSpansItsPointsFromTheDayRoundedUp)
{
    // Thirteen points enclose twelve steps of 30 days. The last ends on 2010, which is 67 * 30 and
    // lies after the current day, and the first on 1650.
    const std::vector<int64> monthly = GV::PointEndDays(2000, 0);
    ASSERT_EQ(monthly.size(), 13u);
    EXPECT_EQ(monthly.back(), 2010); // 1996 rounded up to 30 days
    EXPECT_EQ(monthly.front(), 2010 - 12 * 30);
    // One hundred steps of 182 days reach back 18200 days, far before day 0, which is why the days
    // are signed.
    const std::vector<int64> halfYears = GV::PointEndDays(2000, 3);
    ASSERT_EQ(halfYears.size(), 101u);
    EXPECT_EQ(halfYears[1] - halfYears[0], 182);
}

TEST_F(GraphsView, ThreeLinesGetCheckBoxesAndASwitchedOffLineStaysOff)
{
    AddGraph(1, 1, {10, 11});
    AddGraph(2, 1, {20, 21, 22});
    view->ShowGraphType(1);
    ASSERT_NE(view->GetGraph(), nullptr);
    EXPECT_EQ(view->GetCurrentGraph(), 1u);
    EXPECT_EQ(Box(0), nullptr) << "two lines have no check boxes";

    Command(0x4002);
    EXPECT_EQ(view->GetCurrentGraph(), 2u);
    ASSERT_NE(Box(2), nullptr);
    // The boxes begin 108 pixels in from the right edge of the placeholder, which is 400 wide.
    EXPECT_EQ(Box(0)->GetArea().left, 400 - 108);
    EXPECT_TRUE(Box(1)->GetBtnFlag(cIHBWinBtn::BtnOn));
    // The button is switched first and the command sent second, because the view learns the new
    // state from the button.
    Box(1)->SetBtnFlag(cIHBWinBtn::BtnOn, false);
    Command(GV::kLegendBoxes + 1);
    EXPECT_EQ(view->GetPlottedValues().size(), 2u) << "the line switched off is not plotted";

    // Leaving the graph and returning to it must not turn the line back on, so the choice has to
    // outlast the check box it was made with.
    Command(0x4001);
    Command(0x4002);
    ASSERT_NE(Box(1), nullptr);
    EXPECT_FALSE(Box(1)->GetBtnFlag(cIHBWinBtn::BtnOn));
    // The line keeps its place among the plots and is only marked as not visible, whereas the
    // plotted values above drop it.
    EXPECT_FALSE(view->GetPlots()[1].visible);
    EXPECT_TRUE(view->GetPlots()[0].visible);
}

TEST_F(GraphsView, QuotientsOverZeroAndDaysBeforeTheCityPlotZero)
{
    // Plots key 10 divided by key 11, with 4 as the operator. Both keys answer 6 on days without a
    // sample of their own, so an ordinary point is 6 / 6 = 1.
    cIKZPropertyHolder* graph = AddGraph(1, 1, {10});
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEE5F, std::vector<uint32>{11});
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEE68, std::vector<uint32>{4});
    history.mbEveryDay = true;
    history.mEveryDay = 6.0f;
    history.mSamples[{11, 2010}] = 0.0f; // the last point divides by 0
    history.mSamples[{11, 1980}] = 3.0f;
    clock.mStartDay = 1650; // points ending on 1680 or before started on or before it
    view->ShowGraphType(1);
    // Point i ends on day 1650 + 30 * i. Index 12 is day 2010, where 6 / 0 plots 0, and index 11
    // is day 1980, where 6 / 3 plots 2.
    const std::vector<float>& values = view->GetPlottedValues().at(0);
    ASSERT_EQ(values.size(), 13u);
    EXPECT_EQ(values[12], 0.0f);
    EXPECT_EQ(values[11], 2.0f);
    EXPECT_EQ(values[10], 1.0f);
    // Point 1 ends on 1680 and its 30 days begin on 1650, the start day, so it plots 0. Point 2
    // begins on 1680, after the start, and plots its quotient.
    EXPECT_EQ(values[1], 0.0f) << "1710 - 30 is on the start day";
    EXPECT_EQ(values[2], 1.0f);
    EXPECT_EQ(values[0], 0.0f);

    history.mAskedDays.clear();
    view->SetTimeScale(3);
    EXPECT_EQ(view->GetPlottedValues().at(0).size(), 101u);
    // A row outside the table is ignored, not cut down to the last valid one.
    view->SetTimeScale(7);
    EXPECT_EQ(view->GetTimeScale(), 3u) << "a slider past the table keeps the row";
}

TEST_F(GraphsView, AMissingGraphLeavesTheFrameEmptyWhileTheButtonsStillSelect)
{
    // Only graph 1 has an exemplar, while graph 14 has just a button.
    AddGraph(1, 1, {10});
    view->ShowWindow();
    Command(0x400E);
    EXPECT_EQ(view->GetGraph(), nullptr);
    // The selection follows the button even with nothing to draw, and the graph buttons act as a
    // group: 14 is on and 1 is off.
    EXPECT_EQ(view->GetCurrentGraph(), 14u);
    auto* button = dynamic_cast<cHBWinBtn*>(graphs->GetChildWindowFromIDRecursive(0x400E));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetBtnFlag(cIHBWinBtn::BtnOn));
    EXPECT_FALSE(dynamic_cast<cHBWinBtn*>(graphs->GetChildWindowFromIDRecursive(0x4001))
                     ->GetBtnFlag(cIHBWinBtn::BtnOn));
}

TEST_F(GraphsView, BarsPastTheSixteenSeriesAreLeftOutAndBadValuesPlotZero)
{
    cIKZPropertyHolder* graph = AddGraph(14, 2, {30, 31, 32});
    // Gives each key the series its bar is drawn in. Key 31 asks for series 40, beyond the sixteen
    // there are.
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEEE3, std::vector<uint32>{0, 40, 2});
    // Bars read the current day, 2000, and not the rounded-up day on which the last point of a
    // line ends.
    history.mSamples[{30, 2000}] = 5.0f;
    history.mSamples[{31, 2000}] = 9.0f;
    // The store reports success with this value, so the view has to check the number itself and
    // not just whether a sample exists.
    history.mSamples[{32, 2000}] = std::numeric_limits<float>::quiet_NaN();
    view->ShowGraphType(14);
    ASSERT_EQ(view->GetGraphKind(), GV::kBarGraph);
    const auto& series = view->GetPlottedValues();
    ASSERT_EQ(series.size(), 3u);
    // The first index is the series and the second the bar, in the order of the keys. Bar 1 is
    // therefore 0 in each series, since its own was left out.
    EXPECT_EQ(series[0][0], 5.0f);
    EXPECT_EQ(series[2][2], 0.0f);
    for (const auto& values : series)
        EXPECT_EQ(values[1], 0.0f) << "series 40 is not drawn";
}

TEST(GraphsViewLines, SegmentsBlendByCoverageAndStayInsideTheBuffer)
{
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
    ASSERT_TRUE(buffer->Init(8, 8, {cHBBufferColorType::kColorType8888, 32}));
    buffer->Lock(cIHBBuffer::kLockWrite);
    buffer->Fill(buffer->ConvertRGBValueToNative(0, 0, 0), nullptr);
    const uint32 white = buffer->ConvertRGBValueToNative(255, 255, 255);
    // Runs far past both sides of the 8 by 8 buffer, so it must be clipped. At height 2.5 it lies
    // midway between rows 2 and 3 and covers half of each.
    cVQMLineGraph::DrawAntialiasedLine(*buffer, -50.0f, 2.5f, 50.0f, 2.5f, white);
    // Huge and undefined coordinates must neither write outside the buffer nor disturb the pixels
    // checked below.
    cVQMLineGraph::DrawAntialiasedLine(*buffer, 1e30f, -1e30f, NAN, 3.0f, white);
    cVQMLineGraph::DrawAntialiasedLine(*buffer, 5.0f, -1000.0f, 5.0f, 1000.0f, white);
    uint8 red = 0, green = 0, blue = 0;
    // Column 1 is read because the vertical line only touches column 5. Half of 255 is 127.5, and
    // the tolerance of 1 allows for rounding either way.
    buffer->ConvertNativeValueToRGB(buffer->GetPixel(1, 2), red, green, blue);
    EXPECT_NEAR(red, 128, 1) << "half the line covers the row above its centre";
    buffer->ConvertNativeValueToRGB(buffer->GetPixel(1, 3), red, green, blue);
    EXPECT_NEAR(red, 128, 1);
    EXPECT_EQ(buffer->GetPixel(1, 5), buffer->ConvertRGBValueToNative(0, 0, 0));
    EXPECT_EQ(buffer->GetPixel(5, 7), white) << "a vertical line on a pixel column covers it fully";
    buffer->Unlock(cIHBBuffer::kLockWrite);
}
