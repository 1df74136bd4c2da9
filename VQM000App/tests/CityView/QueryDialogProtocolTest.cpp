/*
 * Checks the dialog helpers of cVQMViewInputControlQuery one call at a time, with no modal run and
 * no query tool. A test lists controls by ID and kind, MakeDialog has the fake layouts build them,
 * and the static helpers are called on the window or handed to EnumChildren, with a station as
 * context where figures are needed. Results are read back from captions, slider values, window
 * parameters or pixels. The figures come from the fixture's fake fire simulator, whose efficiency
 * of 0.75 is what the meter checks expect.
 */
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQM000App/CityView/QueryDialogs/cVQMQueryMessageFilter.h"
#include "VQM000App/tests/CityView/QueryDialogWorld.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using cQuery = cVQMViewInputControlQuery;

class QueryDialogProtocol : public QueryDialogWorld
{
protected:
    // The controls are registered under instance 0x77 and built by the fake layouts. The returned
    // pointer is borrowed: mDialog holds the reference, and a second call in one test replaces
    // both the layout and the dialog.
    cIHBWin* MakeDialog(std::vector<cQueryDialogLayouts::Control> controls)
    {
        mLayouts->mLayouts[0x77] = std::move(controls);
        cJXAutoRefCount<cIHBWin> dialog;
        cHBPersistResourceKey key(0, cQuery::kLayoutGroup, 0x77);
        EXPECT_TRUE(mLayouts->CreateWindowFromScript(key, nullptr, cQuery::kDialogWindowID, cIHBWin::kIID,
                                                     dialog.AsPPVoidParam()));
        mDialog = dialog;
        return mDialog;
    }
    static bool HasParam(cIHBWin* dialog, uint32 id, uint32 param)
    {
        cJXAutoRefCount<cIHBVariant> value;
        cIHBWin* window = dialog->GetChildWindowFromIDRecursive(id);
        return window && window->GetParam(param, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam()));
    }
    static cHBWinSlider* Slider(cIHBWin* dialog, uint32 id)
    {
        return dynamic_cast<cHBWinSlider*>(dialog->GetChildWindowFromIDRecursive(id));
    }

    cJXAutoRefCount<cIHBWin> mDialog;
};

// Draws the meter of that width and answers the columns of filled pixels
// on its top row, checking every other pixel is the empty band.
int FilledColumns(float fraction, int32 width, bool withImage = true)
{
    FakeWinMgr manager;
    cJXAutoRefCount<cMeterControl> meter(new cMeterControl(&manager, width, 4));
    if (withImage)
        meter->SetBMP(MeterImage(16, 4));
    cQuery::DrawPerformanceMeter(meter, fraction);
    // One lock must be paired with one unlock whatever the fraction, and also when there is no
    // image to copy.
    EXPECT_EQ(meter->mpTarget->mLocks, 1);
    EXPECT_EQ(meter->mpTarget->mUnlocks, 1);
    EXPECT_EQ(meter->mpTarget->mLastFlags, cQuery::kMeterLockFlags);
    int filled = 0;
    for (int32 x = 0; x < width; ++x)
    {
        const uint32 pixel = meter->mpTarget->GetPixel(uint32(x), 0);
        // Target pixels start at 0, which is neither band colour, so a column left unpainted is
        // not counted and, with an image, fails the check below.
        if (pixel == kFilledColour)
            ++filled;
        else if (withImage)
        {
            EXPECT_EQ(pixel, kEmptyColour) << x;
        }
    }
    return filled;
}
} // namespace

TEST_F(QueryDialogProtocol, StatisticIDsNeedTheirBitAndASlotUpTo126)
{
    struct Case
    {
        uint32 id;
        bool bound;
    };
    // 0x0001 lacks the 0x1000 bit, 0x1005 has it but names an empty slot, and 0x107F names slot
    // 127, one past the last usable one. 0x3001 shows that a further bit does not stop an ID from
    // being bound.
    const Case cases[] = {{0x1001, true}, {0x0001, false}, {0x1005, false}, {0x107F, false},
                          {0x3001, true}, {0x1002, true},  {0x10FF, false}};
    for (const Case& c : cases)
        EXPECT_EQ(cQuery::StatisticFor(c.id) != nullptr, c.bound) << std::hex << c.id;
    EXPECT_EQ(cQuery::functionTable[127], nullptr);
}

TEST_F(QueryDialogProtocol, AnEmptySlotKeepsItsControlButItsChildIsFilled)
{
    // 0x1001 sits inside 0x1005, so it is filled only if the pass goes on below a control that has
    // no statistic of its own.
    cIHBWin* dialog = MakeDialog({{0x1005, cQueryDialogLayouts::kGeneral},
                                  {0x1001, cQueryDialogLayouts::kMeter, 0x1005},
                                  {0x0042, cQueryDialogLayouts::kText}});
    cQueryDialogBuilding& station = AddStation(3, 3);
    dialog->EnumChildren(cIHBWin::kIID, cQuery::EnumFuncSetValue, station.AsOccupant());
    float fraction = 0;
    ASSERT_TRUE(
        cQuery::GetFloatParam(dialog->GetChildWindowFromIDRecursive(0x1001), cQuery::kMeterParam, fraction));
    EXPECT_FLOAT_EQ(fraction, 0.75f);
    EXPECT_FALSE(HasParam(dialog, 0x1005, cQuery::kMeterParam));
    EXPECT_EQ(Caption(dialog, 0x0042), "");
}

TEST_F(QueryDialogProtocol, ASliderKeepsItsLayoutRangeAndShowsItsMoneyRoundedHalfUp)
{
    cIHBWin* dialog =
        MakeDialog({{0x1002, cQueryDialogLayouts::kSlider}, {0x1102, cQueryDialogLayouts::kText}});
    Slider(dialog, 0x1002)->SetValue(50);
    struct Case
    {
        int32 value;
        int64 amount;
        int64 money;
    };
    // The caption is value percent of the amount: 37 % of 1000 is 370, and 50 % of 3 is 1.5, which
    // becomes 2.
    const Case cases[] = {{37, 1000, 370}, {50, 3, 2}, {0, 1000, 0}};
    for (const Case& c : cases)
    {
        // A minimum of 1 with a maximum of 0 is an empty range, which leaves the layout's 0 to 200
        // in place. The money goes to the text whose ID is the slider's plus 0x100.
        EXPECT_TRUE(
            cQuery::SetSliderControlValue(dialog, 0x1002, 1, 0, c.value, c.amount, nullptr, 2, nullptr, 0));
        EXPECT_EQ(Slider(dialog, 0x1002)->GetValue(), c.value);
        EXPECT_EQ(Caption(dialog, 0x1102), Money(c.money)) << c.value << " of " << c.amount;
    }
    EXPECT_EQ(Slider(dialog, 0x1002)->GetMinimumValue(), 0);
    EXPECT_EQ(Slider(dialog, 0x1002)->GetMaximumValue(), 200);
    EXPECT_TRUE(cQuery::SetSliderControlValue(dialog, 0x1002, 10, 20, 15, 100, nullptr, 2, nullptr, 0));
    EXPECT_EQ(Slider(dialog, 0x1002)->GetMaximumValue(), 20);
    EXPECT_FALSE(cQuery::SetSliderControlValue(dialog, 0x1099, 1, 0, 5, 100, nullptr, 2, nullptr, 0));
    EXPECT_FALSE(cQuery::SetSliderControlValue(nullptr, 0x1002, 1, 0, 5, 100, nullptr, 2, nullptr, 0));
}

TEST_F(QueryDialogProtocol, TextFunctionsFormatTheirFiguresAndNeedTheirControl)
{
    cIHBWin* dialog = MakeDialog({{0x10, cQueryDialogLayouts::kText}, {0x11, cQueryDialogLayouts::kEditor}});
    EXPECT_TRUE(cQuery::SetStaticControlCrendalsFloat(dialog, 0x10, 12.5));
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // unsplit, the 1 and 2 of 12.50 would join the A7. The two bytes are the section sign in
    // UTF-8.
    EXPECT_EQ(Caption(dialog, 0x10), "\xC2\xA7"
                                     "12.50");
    // The unsigned argument is shown as a signed number, so all bits set reads -1.
    EXPECT_TRUE(cQuery::SetStaticControlNumeric(dialog, 0x10, 0xFFFFFFFF));
    EXPECT_EQ(Caption(dialog, 0x10), "-1");
    EXPECT_TRUE(cQuery::SetStaticControlNumericPercent(dialog, 0x10, 57));
    EXPECT_EQ(Caption(dialog, 0x10), "57%");
    EXPECT_FALSE(cQuery::SetStaticControlNumeric(dialog, 0x11, 3)) << "an editor is no static text";
    EXPECT_FALSE(cQuery::SetStaticControlNumeric(nullptr, 0x10, 3));

    auto* editor = dynamic_cast<cHBWinTextEdit*>(dialog->GetChildWindowFromIDRecursive(0x11));
    // Raised by hand first, so the check below proves that setting the text drops the flag, not
    // that it was never there.
    editor->SetFlag(cQuery::kEditorFlagCleared);
    EXPECT_TRUE(cQuery::SetEditControlText(dialog, 0x11, cJXString("Old Hall")));
    EXPECT_FALSE(editor->IsFlagSet(cQuery::kEditorFlagCleared));
    EXPECT_TRUE(editor->IsFlagSet(cQuery::kEditorFlagSet));
    cJXString text;
    uint32 length = 0;
    EXPECT_TRUE(cQuery::GetEditControlText(dialog, 0x11, text, length));
    EXPECT_EQ(length, 8u);
    EXPECT_STREQ(text.ToChar(), "Old Hall");
}

TEST_F(QueryDialogProtocol, TheMeterFillsItsLeftFractionWithTheUpperBand)
{
    struct Case
    {
        float fraction;
        int32 width;
        int filled;
    };
    // The filled columns are the fraction of the width cut to a whole number: 0.5 of 101 is 50.5,
    // so 50. Fractions outside 0 to 1 are clamped, and NaN, which fails ordered comparisons, has
    // to end up as 0 columns.
    const Case cases[] = {{0.0f, 101, 0},
                          {1.0f, 101, 101},
                          {0.5f, 101, 50},
                          {2.0f, 40, 40},
                          {-1.0f, 40, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 40, 0},
                          {std::numeric_limits<float>::infinity(), 40, 40}};
    for (const Case& c : cases)
        EXPECT_EQ(FilledColumns(c.fraction, c.width), c.filled) << c.fraction;
    EXPECT_EQ(FilledColumns(1.0f, 20, false), 0) << "no image: locked and unlocked only";
}

TEST_F(QueryDialogProtocol, TheFilterPaintsMetersAndClearingDropsEveryControlParameter)
{
    cIHBWin* dialog = MakeDialog({{0x1001, cQueryDialogLayouts::kMeter},
                                  {0x1002, cQueryDialogLayouts::kSlider},
                                  {0x1102, cQueryDialogLayouts::kText}});
    auto* meter = dynamic_cast<cMeterControl*>(dialog->GetChildWindowFromIDRecursive(0x1001));
    meter->SetBMP(MeterImage(16, 4));
    const uint32 ids[] = {0x1001, 0x1003};
    cQuery::SetSliderControlValue(dialog, 0x1002, 1, 0, 40, 100, nullptr, 2, ids, 2);
    cQuery::SetPerformanceMeterValue(dialog, 0x1001, 1.0f);
    cJXAutoRefCount<cVQMQueryMessageFilter> filter(new cVQMQueryMessageFilter);
    cHBMessage paint{cHBMessage::Paint, 0, 0, 0};
    EXPECT_TRUE(filter->DoMessage(meter, paint));
    // The meter is 101 pixels wide, so column 100 is the last one and is filled only by a full
    // meter.
    EXPECT_EQ(meter->mpTarget->GetPixel(100, 0), kFilledColour);
    cHBMessage other{cHBMessage::Command, 0, 0, 0};
    EXPECT_FALSE(filter->DoMessage(meter, other));
    EXPECT_FALSE(filter->DoMessage(dialog->GetChildWindowFromIDRecursive(0x1102), paint));

    // The cast fixes which base address the callbacks get through the untyped context; both passes
    // must hand over the same one.
    dialog->EnumChildren(cIHBWin::kIID, cQuery::EnumFuncSetFilter,
                         static_cast<cIHBWinMessageFilter*>(filter));
    dialog->EnumChildren(cIHBWin::kIID, cQuery::EnumFuncClearFilter,
                         static_cast<cIHBWinMessageFilter*>(filter));
    for (uint32 param : cQuery::kControlParams)
    {
        EXPECT_FALSE(HasParam(dialog, 0x1001, param)) << std::hex << param;
        EXPECT_FALSE(HasParam(dialog, 0x1002, param)) << std::hex << param;
    }
}

TEST_F(QueryDialogProtocol, AnUpdatePassKeepsWhatThePlayerTypedAndSwitched)
{
    cIHBWin* dialog =
        MakeDialog({{0x1000, cQueryDialogLayouts::kEditor}, {0x1001, cQueryDialogLayouts::kMeter}});
    cQueryDialogBuilding& station = AddStation(3, 3);
    cQuery::SetEditControlText(dialog, 0x1000, cJXString("Typed"));
    cQuery::SetPerformanceMeterValue(dialog, 0x1001, 0.1f);
    // The editor's ID carries the statistic bit as well, yet this pass leaves its text alone,
    // while the meter's 0.1 is replaced by the simulator's 0.75.
    dialog->EnumChildren(cIHBWin::kIID, cQuery::EnumFuncUpdateValue, station.AsOccupant());
    cJXString text;
    uint32 length = 0;
    cQuery::GetEditControlText(dialog, 0x1000, text, length);
    EXPECT_STREQ(text.ToChar(), "Typed");
    float fraction = 0;
    cQuery::GetFloatParam(dialog->GetChildWindowFromIDRecursive(0x1001), cQuery::kMeterParam, fraction);
    EXPECT_FLOAT_EQ(fraction, 0.75f);
}
