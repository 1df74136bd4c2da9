#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Indicators/cVQMWinAuraBar.h"
#include "VQM000App/Indicators/cVQMWinRCI.h"
#include "VQM000App/Indicators/cVQMWinTrendBar.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
using Image = cJXAutoRefCount<cIHBBuffer>;

// A bar that paints into a picture of its own size.
template <class tBar> class cDrawnBar : public tBar
{
public:
    cDrawnBar(int32 width, int32 height)
        : mpTarget(VQMMakeARGBImage(width, height)), mArea{0, 0, width, height}
    {
        mpTarget->Fill(0xFF000000, nullptr);
        tBar::SetArea(0, 0, width, height);
    }
    cIHBBuffer* GetBufferToDrawTo() override { return mpTarget; }
    const cJXRect& GetAreaToDrawTo() override { return mArea; }

    Image mpTarget;
    cJXRect mArea;

protected:
    ~cDrawnBar() override = default;
};

// A trend bar whose series reads a fixed value today, or none.
class cTrendBarWithToday : public cDrawnBar<cVQMWinTrendBar>
{
public:
    cTrendBarWithToday() : cDrawnBar(60, 10) {}
    bool ReadTodaysValue(float& value) override
    {
        value = mToday;
        return mbHasToday;
    }
    float mToday = 0.0f;
    bool mbHasToday = false;

protected:
    ~cTrendBarWithToday() override = default;
};

// One colour a row, row r being 0xFF000000 | r + 1.
Image Ramp(uint32 width, uint32 height)
{
    Image ramp = VQMMakeARGBImage(width, height);
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            ramp->SetPixel(x, y, 0xFF000000 | (y + 1));
    return ramp;
}

TEST(DemandBar, TheBarBlendsLogAndLinearFractionsFromItsCentre)
{
    const struct
    {
        int32 width, height, value, minimum, maximum;
        cJXRect expected;
    } cases[] = {
        // At its limit the bar spans the half-length: E = o + 0.5.
        {20, 100, 50, -50, 50, {0, 0, 20, 50}},
        {20, 100, -50, -50, 50, {0, 51, 20, 101}},
        {100, 20, 50, -50, 50, {51, 0, 101, 20}},
        {100, 20, -50, -50, 50, {0, 0, 50, 20}},
        // A square window is vertical.
        {40, 40, 20, -50, 50, {0, 7, 40, 20}},
    };
    for (const auto& c : cases)
    {
        cJXRect bar;
        ASSERT_TRUE(cVQMWinRCI::ComputeBarRect(c.width, c.height, c.value, c.minimum, c.maximum, bar))
            << c.value;
        EXPECT_EQ(bar, c.expected) << c.width << "x" << c.height << " value " << c.value;
    }
}

TEST(DemandBar, NoValueOrALimitWithoutALogarithmicScaleDrawsNothing)
{
    cJXRect bar;
    EXPECT_FALSE(cVQMWinRCI::ComputeBarRect(20, 100, 0, -50, 50, bar));
    EXPECT_FALSE(cVQMWinRCI::ComputeBarRect(20, 100, 1, -50, 1, bar));
    EXPECT_FALSE(cVQMWinRCI::ComputeBarRect(20, 100, 5, -50, 0, bar));
    EXPECT_FALSE(cVQMWinRCI::ComputeBarRect(20, 100, -3, -1, 50, bar));
    // A demand far beyond its limit reaches past the window without
    // overflowing.
    ASSERT_TRUE(cVQMWinRCI::ComputeBarRect(20, 100, 0x7FFFFFFF, -50, 2, bar));
    EXPECT_LT(bar.top, 0);
    EXPECT_EQ(bar.bottom, 50);
}

TEST(DemandBar, WithoutGroupOrSimulatorTheSumsStayAtZero)
{
    cJXAutoRefCount<cVQMWinRCI> bar(new cVQMWinRCI);
    uint32 ids[] = {1, 2};
    bar->SetDemandType(ids, 2);
    EXPECT_FALSE(bar->RethinkBar());
    EXPECT_EQ(bar->GetValue(), 0);
    void* out = nullptr;
    EXPECT_TRUE(bar->QueryInterface(cIVQMWinRCI::kIID, &out));
    static_cast<cIVQMWinRCI*>(out)->Release();
    EXPECT_TRUE(bar->QueryInterface(cIHBWin::kIID, &out));
    static_cast<cIHBWin*>(out)->Release();
}

// A bar that keeps what it posts instead of handing it to a window manager.
class cPostingBar : public cVQMWinRCI
{
public:
    using cVQMWinRCI::PostMsg;
    bool PostMsg(cIHBWin* target, cHBMessage& message) override
    {
        mPosted.push_back({target, message});
        return true;
    }
    std::vector<std::pair<cIHBWin*, cHBMessage>> mPosted;

protected:
    ~cPostingBar() override = default;
};

// The view dispatches a click on a bar as a button's: the standard
// notification with the bar's ID, sent to its target.
TEST(DemandBar, AClickOnTheBarNotifiesItsTargetAsAButtonDoes)
{
    cJXAutoRefCount<cPostingBar> bar(new cPostingBar);
    cJXAutoRefCount<cVQMWinRCI> target(new cVQMWinRCI);
    bar->SetID(0x09D27EB0);
    bar->SetNotificationTarget(target);
    EXPECT_TRUE(bar->HBOnMouseDownL(3, 4, 0));
    EXPECT_TRUE(bar->HBOnMouseUpL(3, 4, 0));
    ASSERT_EQ(bar->mPosted.size(), 1u);
    EXPECT_EQ(bar->mPosted[0].first, target.operator cVQMWinRCI*());
    const cHBMessage& click = bar->mPosted[0].second;
    EXPECT_EQ(click.mType, cHBMessage::Command);
    EXPECT_EQ(click.CommandID(), cHBMessage::kStandardNotification);
    EXPECT_EQ(click.mData2, 0x09D27EB0u);
    // A release alone, or after the pointer left the bar, is no click.
    EXPECT_TRUE(bar->HBOnMouseUpL(3, 4, 0));
    bar->HBOnMouseDownL(3, 4, 0);
    bar->HBOnMouseExit(nullptr);
    bar->HBOnMouseUpL(3, 4, 0);
    EXPECT_EQ(bar->mPosted.size(), 1u);
}

// A demand simulator of one active demand.
class cOneDemandSimulator : public cNullVQMDemandSimulator
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMDemand* GetDemand(uint32 id, uint32 scope) override
    {
        return id + scope == mpDemand->GetId() ? mpDemand.operator cVQMDemand*() : nullptr;
    }
    cJXAutoRefCount<cVQMDemand> mpDemand{new cVQMDemand};
};

// The bar sums the active demands of its IDs, which report a change under
// their own IDs: each such report moves the bar, a report of another
// demand leaves it.
TEST(DemandBar, ARecomputedActiveDemandOfItsGroupMovesTheBar)
{
    cOneDemandSimulator simulator;
    cVQMDemand& demand = *simulator.mpDemand;
    demand.SetId(0x1010 + cVQMWinRCI::kActiveDemandOffset);
    demand.SetActiveDemandMax(1000.0f);
    demand.SetActiveDemandMin(-1000.0f);
    demand.SetDemandValue(300.0f);
    demand.CalculateActiveDemand(false);
    WL::spDemandSim = &simulator;
    cJXAutoRefCount<cVQMWinRCI> bar(new cVQMWinRCI);
    uint32 ids[] = {0x1010, 0x1020};
    bar->SetDemandType(ids, 2);
    const int32 before = bar->GetValue();
    EXPECT_GT(before, 0);
    demand.SetDemandValue(700.0f);
    demand.CalculateActiveDemand(false);
    const auto report = [&bar](uint32 id)
    {
        cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
        changed->SetType(cVQMWinRCI::kDemandChangedMessage);
        changed->SetData1(id);
        bar->DoMessage(changed);
    };
    report(0x3110 + cVQMWinRCI::kActiveDemandOffset);
    EXPECT_EQ(bar->GetValue(), before) << "another group's demand moved the bar";
    report(0x1010 + cVQMWinRCI::kActiveDemandOffset);
    EXPECT_GT(bar->GetValue(), before);
    WL::spDemandSim = nullptr;
}

TEST(TrendBar, TheLastChangeGradesTheArrows)
{
    const struct
    {
        float delta;
        int32 up, down;
    } cases[] = {
        {0.015f, 2, 0}, {0.025f, 3, 0}, {0.00002f, 1, 0}, {-0.000005f, 0, 0}, {-0.015f, 0, 2}, {-0.5f, 0, 3},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(cVQMWinTrendBar::UpArrows(c.delta), c.up) << c.delta;
        EXPECT_EQ(cVQMWinTrendBar::DownArrows(c.delta), c.down) << c.delta;
    }
}

TEST(TrendBar, ADataSourceStartsAtTodaysPositionAndGlidesToEachNewValue)
{
    cJXAutoRefCount<cTrendBarWithToday> bar(new cTrendBarWithToday);
    bar->mbHasToday = true;
    bar->mToday = 75.0f;
    bar->SetDataSource(7, 0.0f, 100.0f);
    EXPECT_FLOAT_EQ(bar->GetCurrent(), 0.75f);
    EXPECT_FLOAT_EQ(bar->GetDelta(), 0.25f);
    EXPECT_EQ(cVQMWinTrendBar::UpArrows(bar->GetDelta()), 3);

    // A value of 25 is half the ramp away: a hundredth of that each day.
    bar->UpdateTrend(25.0f);
    EXPECT_FLOAT_EQ(bar->GetTarget(), 0.25f);
    EXPECT_FLOAT_EQ(bar->GetCurrent(), 0.745f);
    int32 days = 1;
    while (bar->GetCurrent() != bar->GetTarget() && days < 1000)
    {
        bar->InterpolateValue(cVQMWinTrendBar::kDailyStep);
        ++days;
    }
    // The last step lands on the target rather than past it.
    EXPECT_EQ(bar->GetCurrent(), 0.25f);
    EXPECT_NEAR(days, 100, 1);

    // Without a value for today the bar stands in the middle.
    cJXAutoRefCount<cTrendBarWithToday> empty(new cTrendBarWithToday);
    empty->SetDataSource(7, 0.0f, 100.0f);
    EXPECT_EQ(empty->GetCurrent(), 0.5f);
}

TEST(TrendBar, ValuesThatAreNoNumbersKeepTheBarOnItsRamp)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    cJXAutoRefCount<cTrendBarWithToday> bar(new cTrendBarWithToday);
    bar->SetArtwork(Ramp(4, 8), Ramp(12, 3));
    for (float minimum : {kNaN, -kInfinity, 0.0f})
        for (float value : {kNaN, kInfinity, -kInfinity, 1e30f})
        {
            bar->mbHasToday = true;
            bar->mToday = value;
            bar->SetDataSource(1, minimum, kInfinity);
            bar->UpdateTrend(value);
            bar->InterpolateValue(cVQMWinTrendBar::kDailyStep);
            EXPECT_GE(bar->GetCurrent(), 0.0f);
            EXPECT_LE(bar->GetCurrent(), 1.0f);
            EXPECT_TRUE(bar->HBPaint());
        }
}

TEST(TrendBar, PaintsTheRampRowAndTheArrowsAtTheInnerEndsOfTheirSlots)
{
    cJXAutoRefCount<cTrendBarWithToday> bar(new cTrendBarWithToday);
    EXPECT_FALSE(bar->HBPaint()); // no artwork
    // Arrow cells 2 pixels wide, each cell its own colour.
    Image arrows = VQMMakeARGBImage(12, 4);
    for (uint32 x = 0; x < 12; ++x)
        for (uint32 y = 0; y < 4; ++y)
            arrows->SetPixel(x, y, 0xFF100000 * (x / 2 + 1));
    bar->mbHasToday = true;
    bar->mToday = 100.0f; // top of the ramp, delta 0.5: three up arrows
    bar->SetArtwork(Ramp(4, 8), arrows);
    bar->SetDataSource(1, 0.0f, 100.0f);
    ASSERT_TRUE(bar->HBPaint());
    const Image& target = bar->mpTarget;
    // The ramp's top row (colour 1) in the middle four columns.
    EXPECT_EQ(target->GetPixel(28, 0) & 0xFFFFFF, 1u);
    EXPECT_EQ(target->GetPixel(31, 9) & 0xFFFFFF, 1u);
    EXPECT_EQ(target->GetPixel(27, 5) & 0xFFFFFF, 0u);
    // Up arrows in the right slot, cells 3 to 5; no down arrows.
    EXPECT_EQ(target->GetPixel(54, 3), 0xFF100000u * 4);
    EXPECT_EQ(target->GetPixel(59, 6), 0xFF100000u * 6);
    EXPECT_EQ(target->GetPixel(1, 5) & 0xFFFFFF, 0u);
}

TEST(AuraBar, TheValueStaysWithinZeroAndOne)
{
    cJXAutoRefCount<cVQMWinAuraBar> bar(new cVQMWinAuraBar);
    EXPECT_EQ(bar->GetValue(), 0.5);
    const struct
    {
        double value, stored;
    } cases[] = {{1.7, 1.0}, {-2.0, 0.0}, {0.25, 0.25}, {std::nan(""), 0.0}};
    for (const auto& c : cases)
    {
        bar->SetValue(c.value);
        EXPECT_EQ(bar->GetValue(), c.stored) << c.value;
    }
}

TEST(AuraBar, PaintsTheValuesRowOrAFilledProportion)
{
    cJXAutoRefCount<cDrawnBar<cVQMWinAuraBar>> bar(new cDrawnBar<cVQMWinAuraBar>(10, 3));
    // Without an image: the left part of the window in its fill colour.
    bar->SetValue(0.5);
    ASSERT_TRUE(bar->HBPaint());
    const uint32 fill = bar->GetFillColor();
    EXPECT_EQ(bar->mpTarget->GetPixel(4, 2), fill);
    EXPECT_EQ(bar->mpTarget->GetPixel(5, 2), bar->mpTarget->GetPixel(9, 0));

    // Value 1 takes the image's bottom row, here from an image narrower than
    // the window, whose middle column would start left of the image.
    bar->SetImage(Ramp(4, 5));
    bar->SetValue(1.0);
    ASSERT_TRUE(bar->HBPaint());
    for (int32 x : {0, 9})
        EXPECT_EQ(bar->mpTarget->GetPixel(x, 1) & 0xFFFFFF, 5u) << x;
    bar->SetValue(0.0);
    ASSERT_TRUE(bar->HBPaint());
    EXPECT_EQ(bar->mpTarget->GetPixel(3, 0) & 0xFFFFFF, 1u);
}
} // namespace
