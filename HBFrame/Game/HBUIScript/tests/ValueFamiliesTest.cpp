/*
 * Checks how the attributes of sliders, scroll bars and spinners reach their windows. Each test
 * builds one control at a time from a tag and then reads the window's state back or, for the
 * recording windows, the list of calls it received. The call list matters where the order or the
 * exact arguments count, because the final state would not show them. Between tags the built
 * controls are let go with built.clear().
 */
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/tests/EntryFamilyTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ValueFamiliesTest = EntryFamilyTestBed;

// The maximum goes first, so the minimum is never clipped by the old one.
TEST_F(ValueFamiliesTest, SliderRangeIsSortedWithTheMaximumFirst)
{
    // The range is written backwards, (10,0), and has to arrive as 0 to 10; the start value 5 lies
    // within it.
    auto* slider = Tag<cRecordingWinSlider>("HBWinSlider", "minmaxvalue=(10,0) initvalue=5");
    ASSERT_NE(slider, nullptr);
    std::vector<std::string> range;
    // The prefix "SetM" matches both the maximum and the minimum setter and leaves out the other
    // calls, while their order is kept.
    for (const std::string& call : slider->mCalls)
        if (call.rfind("SetM", 0) == 0)
            range.push_back(call);
    EXPECT_EQ(range, (std::vector<std::string>{"SetMaximumValue(10)", "SetMinimumValue(0)"}));
    EXPECT_EQ(slider->GetValue(), 5);
    built.clear();

    // 0xFFFFFFFF is -1 as a signed 32-bit number, which fits the range -4 to 10. Read as unsigned
    // it would lie far above the maximum.
    auto* bar = Tag<cRecordingWinScrollbar>("HBWinScrollbar", "minmaxvalue=(10,-4) initvalue=0xFFFFFFFF");
    ASSERT_NE(bar, nullptr);
    int minimum = 0;
    int maximum = 0;
    bar->GetMinMax(minimum, maximum);
    EXPECT_EQ(minimum, -4);
    EXPECT_EQ(maximum, 10);
    EXPECT_EQ(bar->GetValue(), -1) << "the start value reads as signed";
}

TEST_F(ValueFamiliesTest, EveryDirectionButVerticalIsHorizontal)
{
    // The numbers are the codes the windows report, 1 for horizontal and 2 for vertical. "0" and
    // "7" stand for values that are not direction words.
    const std::pair<const char*, int> cases[] = {{"horizontal", 1}, {"0", 1}, {"7", 1}, {"vertical", 2}};
    for (const auto& [direction, code] : cases)
    {
        SCOPED_TRACE(direction);
        auto* slider = Tag<cRecordingWinSlider>("HBWinSlider", std::string("direction=") + direction);
        ASSERT_NE(slider, nullptr);
        cIHBWinSlider::tSliderWindowDirection read = cIHBWinSlider::Horizontal;
        ASSERT_TRUE(slider->GetDirection(read));
        EXPECT_EQ(int(read), code);
        built.clear();
        auto* bar = Tag<cRecordingWinScrollbar>("HBWinScrollbar", std::string("direction=") + direction);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetOrientation(), code);
        built.clear();
    }
}

// Without "imagerect" the scroll bar is handed the whole image and the
// slider no area; an incomplete key sets and records nothing.
TEST_F(ValueFamiliesTest, SliderAndScrollBarImages)
{
    // The only image there is; the key {1,9} below is complete but finds nothing.
    resources->Add(1, 2, 48, 16);
    struct Case
    {
        const char* attributes;
        std::vector<std::string> slider;
        std::vector<std::string> bar;
        bool recorded;
    };
    // The area (16,0,32,16) runs from 16 to 32 across, so the slider is told a size of 16 by 16
    // while the scroll bar gets the four edges. Without an area the slider gets -1 for both sizes.
    // In the third case the image does not load, but its key is recorded all the same.
    const Case cases[] = {
        {"image={1,2}", {"SetImage(1,-1,-1)"}, {"ImageSetup(0,0,48,16,1,0)"}, true},
        {"image={1,2} imagerect=(16,0,32,16)", {"SetImage(1,16,16)"}, {"ImageSetup(16,0,32,16,1,0)"}, true},
        {"image={1,9}", {}, {}, true},
        {"image={1}", {}, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto* slider = Tag<cRecordingWinSlider>("HBWinSlider", c.attributes);
        ASSERT_NE(slider, nullptr);
        // The prefix includes the first argument, so just the calls that pass an image as 1 are
        // compared.
        EXPECT_EQ(slider->CallsOf("SetImage(1"), c.slider);
        // This parameter holds the recorded key as bytes; it is empty when nothing was recorded.
        EXPECT_EQ(!BytesParam(slider, 0x6B4BCBD4).empty(), c.recorded);
        built.clear();
        auto* bar = Tag<cRecordingWinScrollbar>("HBWinScrollbar", c.attributes);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->CallsOf("ImageSetup"), c.bar);
        EXPECT_EQ(!BytesParam(bar, 0x6B4BCBD4).empty(), c.recorded);
        built.clear();
    }
}

// The range is handed over as written; the step and the start value read
// as signed.
TEST_F(ValueFamiliesTest, SpinnerRangeStepAndStartValue)
{
    // 0xFFFFFFFE reads as -2. Unlike the slider's, the range (10,0) is not sorted.
    auto* spinner =
        Tag<cHBWinSpinner>("HBWinSpinner", "minmax=(10,0) stepsize=0xFFFFFFFE digits=left align=center");
    ASSERT_NE(spinner, nullptr);
    int minimum = 0;
    int maximum = 0;
    spinner->GetMinMax(minimum, maximum);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 0);
    int step = 0;
    spinner->GetStepSize(step);
    EXPECT_EQ(step, -2);
    // The variables start with values other than the expected ones, so a getter that wrote nothing
    // would be noticed.
    cIHBWinSpinner::tSpinnerType type = cIHBWinSpinner::SpinnerButtonsOnly;
    spinner->GetSpinnerType(type);
    EXPECT_EQ(type, cIHBWinSpinner::SpinnerTextLeft);
    cIHBWinSpinner::tTextAlignment alignment = cIHBWinSpinner::AlignLeft;
    spinner->GetTextAlignment(alignment);
    EXPECT_EQ(alignment, cIHBWinSpinner::AlignCentre);
    built.clear();

    spinner = Tag<cHBWinSpinner>("HBWinSpinner", "minmax=(-5,5) initvalue=0xFFFFFFFF");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->GetValue(), -1);
    built.clear();

    // The layout writer's form of a negative number.
    spinner = Tag<cHBWinSpinner>("HBWinSpinner", "minmax=(-5,5) initvalue=-4 stepsize=-3");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->GetValue(), -4);
    spinner->GetStepSize(step);
    EXPECT_EQ(step, -3);
    built.clear();
    // A sign without digits, a letter after the digits, and a number one below the smallest 32-bit
    // value, -2147483648. None of them counts as a number, so the step stays at 1.
    for (const char* notANumber : {"stepsize=- ", "stepsize=-2x ", "stepsize=-2147483649 "})
    {
        spinner = Tag<cHBWinSpinner>("HBWinSpinner", notANumber);
        ASSERT_NE(spinner, nullptr);
        spinner->GetStepSize(step);
        EXPECT_EQ(step, 1) << notANumber;
        built.clear();
    }
}

TEST_F(ValueFamiliesTest, SpinnerOutlineColoursFallBackOnTheirBase)
{
    constexpr uint32 kRed = 0xFF0000;
    constexpr uint32 kGreen = 0x00FF00;
    constexpr uint32 kBlue = 0x0000FF;
    struct Case
    {
        const char* attributes;
        std::vector<uint32> edges; // left, top, right, bottom as RGB
    };
    // The base colour goes to all four edges and an edge's own colour replaces it there. Without a
    // base the other edges stay 0. In the last case the right edge has two components instead of
    // three, so it is ignored and the edge keeps the green of the base.
    const Case cases[] = {
        {"coloroutlinet=(255,0,0)", {0, kRed, 0, 0}},
        {"coloroutline=(0,255,0) coloroutlineb=(0,0,255)", {kGreen, kGreen, kGreen, kBlue}},
        {"coloroutline=(0,255,0) coloroutlinel=(255,0,0) coloroutliner=(0,0)",
         {kRed, kGreen, kGreen, kGreen}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto* spinner = Tag<cHBWinSpinner>("HBWinSpinner", c.attributes);
        ASSERT_NE(spinner, nullptr);
        std::vector<uint32> edges(4);
        spinner->GetOutlineColors(edges[0], edges[1], edges[2], edges[3]);
        // The spinner keeps its colours opaque.
        for (uint32& edge : edges)
            edge &= 0xFFFFFF;
        EXPECT_EQ(edges, c.edges);
        built.clear();
    }
}
} // namespace
