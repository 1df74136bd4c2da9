/*
 * Tests the editors for response curves, colours and colour sequences, at two levels. Most tests
 * call the conversions directly: from packed variant elements to points or entries and back, from
 * pixels to colour components, and from values to display text. The CurveEditors tests at the end
 * instead open real editors through EditorBed, type into their fields, press buttons and read back
 * the points or the value.
 */
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/cHBWinColorPicker2.h"
#include "VQMRes/Editors/cKZ24BitRGBColorCustomizer.h"
#include "VQMRes/Editors/cKZColorSequenceEntryView.h"
#include "VQMRes/Editors/cKZGeneralResponseCurveEntryView.h"
#include "VQMRes/Editors/cKZHappinessCurveEntryView.h"
#include "VQMRes/tests/Editors/EditorBed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using cHappiness = cKZHappinessCurveEntryView;
using cGeneral = cKZGeneralResponseCurveEntryView;
using cPicker = cHBWinColorPicker2;

// The constructor wants the size in bytes, not the number of elements. The last argument has to
// match the element type: 6 goes with uint32 here, 10 with float below.
cJXVariant Uint32s(const std::vector<uint32>& elements)
{
    return cJXVariant(elements.data(), uint32(elements.size() * sizeof(uint32)), 6);
}

cJXVariant Floats(const std::vector<float>& elements)
{
    return cJXVariant(elements.data(), uint32(elements.size() * sizeof(float)), 10);
}

// Returns the text a formatter shows for a value and expects it to succeed. A case that should be
// refused has to call GetPropertyValueString itself.
std::string Formatted(cIKZValueFormatter& formatter, const cIHBVariant& value)
{
    cJXString text;
    EXPECT_TRUE(formatter.GetPropertyValueString(0, value, text));
    return text.ToChar();
}

TEST(HappinessCurve, ElementsPackTheBarValueHighAndHundredthsOfTheWeightLow)
{
    cJXAutoRefCount<cHappiness> curve(new cHappiness);
    // The upper 16 bits hold the bar value and the lower 16 the weight times 100, so (7 << 16) |
    // 150 is bar value 7 with weight 1.50.
    const cJXVariant value = Uint32s({(255u << 16) | 3000, 0, (7u << 16) | 150, (7u << 16) | 250});
    EXPECT_EQ(Formatted(*curve, value), "(255,30.00) (0,0.00) (7,1.50) (7,2.50) ");
    // The text above lists all elements in their stored order, repeats included. The points are
    // keyed by bar value, so the two elements for 7 become one and four elements give three
    // points.
    const cHappiness::tPoints points = cHappiness::PointsOf(value);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points.at(255), 30.0f);
    EXPECT_FLOAT_EQ(points.at(7), 2.5f) << "a later element of a bar value wins";
    // Back in ascending bar value, the weight rounded to even hundredths.
    EXPECT_EQ(cHappiness::ElementsOf({{0, 0.0f}, {9, 0.125f}, {255, 30.0f}}),
              (std::vector<uint32>{0, (9u << 16) | 12, (255u << 16) | 3000}));
}

TEST(HappinessCurve, PointsOutsideTheCurvesRangeAreRefused)
{
    cJXAutoRefCount<cHappiness> curve(new cHappiness);
    // Both ranges include their ends: bar values run from 0 to 255 and weights from 0 to 30.
    const struct
    {
        int16 barValue;
        float weight;
        bool added;
    } cases[] = {{256, 1.0f, false}, {10, 30.5f, false}, {-1, 1.0f, false},
                 {10, -1.0f, false}, {255, 30.0f, true}, {0, 0.0f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(curve->addPoint(c.barValue, c.weight), c.added) << c.barValue << " " << c.weight;
    EXPECT_TRUE(curve->addPoint(255, 12.0f));
    EXPECT_FLOAT_EQ(curve->GetPoints().at(255), 12.0f) << "an existing bar value takes the new weight";
    // The refused points left nothing behind, and the second weight for 255 replaced the first, so
    // only 0 and 255 remain.
    EXPECT_EQ(curve->GetPoints().size(), 2u);
    EXPECT_FALSE(curve->deletePoint(256));
}

TEST(HappinessCurve, TheGraphJoinsNeighbouringPointsAndHoldsTheEnds)
{
    // Bar value 15 lies halfway between 10 and 20, so the weight is halfway between 2 and 12,
    // which is 7. Outside the points the nearest end's weight holds, with no extrapolation.
    const cHappiness::tPoints points{{10, 2.0f}, {20, 12.0f}};
    EXPECT_FLOAT_EQ(cHappiness::CurveAt(points, 15), 7.0f);
    EXPECT_FLOAT_EQ(cHappiness::CurveAt(points, 20), 12.0f);
    EXPECT_FLOAT_EQ(cHappiness::CurveAt(points, 0), 2.0f);
    EXPECT_FLOAT_EQ(cHappiness::CurveAt(points, 255), 12.0f);
}

TEST(GeneralCurve, AddingKeepsInputsInOrderAndUpdatesAnEqualInput)
{
    // 2.5 is inserted between 1 and 4, and 9 goes to the end. 4.000001 is close enough to 4 to
    // count as the same input, so its output changes from 40 to 44 and no fifth point appears.
    cGeneral::tPoints points{{1, 10}, {4, 40}};
    cGeneral::AddOrUpdate(points, {2.5f, 25});
    cGeneral::AddOrUpdate(points, {4.000001f, 44});
    cGeneral::AddOrUpdate(points, {9, 90});
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FLOAT_EQ(points[1].input, 2.5f);
    EXPECT_FLOAT_EQ(points[2].input, 4.0f);
    EXPECT_FLOAT_EQ(points[2].output, 44.0f);
    EXPECT_FLOAT_EQ(points[3].input, 9.0f);
    EXPECT_EQ(cGeneral::FindInput(points, 3.0f), -1);
}

TEST(GeneralCurve, TheGraphsRangesComeFromThePoints)
{
    // No points give the unit range. A single point has no width, so 3 becomes 3 to 4 and 5
    // becomes 5 to 6. The output then gets a tenth of headroom, making 6.6, and starts at 0 when
    // nothing is negative. For outputs from -10 to -4 each end moves outwards by a tenth of its
    // own size, giving -11 and -3.6.
    const struct
    {
        cGeneral::tPoints points;
        float inputFrom, inputTo, outputFrom, outputTo;
    } cases[] = {
        {{}, 0, 1, 0, 1.1f},
        {{{3, 5}}, 3, 4, 0, 6.6f},
        {{{1, -10}, {2, -4}}, 1, 2, -11, -3.6f},
    };
    for (const auto& c : cases)
    {
        const cGeneral::sRanges ranges = cGeneral::RangesOf(c.points);
        EXPECT_FLOAT_EQ(ranges.inputFrom, c.inputFrom);
        EXPECT_FLOAT_EQ(ranges.inputTo, c.inputTo);
        EXPECT_FLOAT_EQ(ranges.outputFrom, c.outputFrom);
        EXPECT_FLOAT_EQ(ranges.outputTo, c.outputTo);
    }
}

TEST(GeneralCurve, PairsShowAsTextAndAnOddLastElementIsIgnored)
{
    cJXAutoRefCount<cGeneral> curve(new cGeneral);
    // Five floats make two pairs and the 9 is dropped. A lone float makes no pair, yet formatting
    // still succeeds, with an empty text.
    EXPECT_EQ(Formatted(*curve, Floats({1, 2.5f, 3, 4, 9})), "(1.00,2.50) (3.00,4.00) ");
    EXPECT_EQ(Formatted(*curve, Floats({1})), "");
    EXPECT_EQ(cGeneral::PointsOf(Floats({1, 2.5f, 3, 4, 9})).size(), 2u);
}

TEST(ColourPicker, AGreyHasNoSaturationAndComesBackUnchanged)
{
    cJXAutoRefCount<cPicker> picker(new cPicker);
    // A grey has no hue of its own, so the hue components fall back to pure red. The value 0
    // belongs to this middle grey, not to black, and the colour must still come back bit for bit.
    picker->SetColor(0xFF808080);
    EXPECT_FLOAT_EQ(picker->GetComponents().red, 1.0f);
    EXPECT_FLOAT_EQ(picker->GetComponents().green, 0.0f);
    EXPECT_FLOAT_EQ(picker->GetSaturation(), 0.0f);
    EXPECT_FLOAT_EQ(picker->GetValue(), 0.0f);
    EXPECT_EQ(picker->GetColor(), 0xFF808080u);
    // Without a window manager no dialog runs, and the colour stays.
    EXPECT_EQ(cPicker::PickColor(0xFF808080), 0xFF808080u);
}

TEST(ColourPicker, TheRingGivesAlphaByRadiusAndHueByAngle)
{
    // All positions are derived from the computed geometry, so the test does not depend on how the
    // radii are chosen for a 200 by 200 area.
    const cPicker::sGeometry g = cPicker::Recalculate(200, 200);
    const int32 middleY = int32(g.centreY);
    const int32 ringMiddle = int32((float(g.outerRadius) + g.innerRadius) / 2);
    // Alpha grows from 0 at the inner rim to 1 at the outer one. Hue starts with red on the right,
    // and a quarter turn to the top is 90 degrees, halfway from yellow to green, hence red 0.5 and
    // green 1. The inner radius is rounded up so that the pixel lies on the ring and not in its
    // hole.
    const struct
    {
        int32 x, y;
        float alpha, red, green, blue;
    } cases[] = {{g.centreX + g.outerRadius, middleY, 1, 1, 0, 0},
                 {g.centreX + int32(std::ceil(g.innerRadius)), middleY, 0.0f, 1, 0, 0},
                 {g.centreX, middleY - ringMiddle, 0.5f, 0.5f, 1, 0}};
    for (const auto& c : cases)
    {
        cPicker::sComponents at;
        ASSERT_TRUE(cPicker::PointToAlphaHue(g, c.x, c.y, at, false)) << c.x << "," << c.y;
        // Alpha has the wider tolerance because whole pixels hit a radius only roughly.
        EXPECT_NEAR(at.alpha, c.alpha, 0.05f) << c.x << "," << c.y;
        EXPECT_NEAR(at.red, c.red, 0.01f);
        EXPECT_NEAR(at.green, c.green, 0.01f);
        EXPECT_NEAR(at.blue, c.blue, 0.01f);
    }
    // The centre is off the ring. With the last argument false such a point is refused; with true
    // it is accepted and drawn to the nearest rim, which gives alpha 0.
    cPicker::sComponents centre;
    EXPECT_FALSE(cPicker::PointToAlphaHue(g, g.centreX, middleY, centre, false));
    EXPECT_TRUE(cPicker::PointToAlphaHue(g, g.centreX, middleY, centre, true));
    EXPECT_FLOAT_EQ(centre.alpha, 0.0f);
}

TEST(ColourPicker, TheTrianglesLeftEdgeRunsFromBlackToWhite)
{
    const cPicker::sGeometry g = cPicker::Recalculate(200, 200);
    // The alpha comes first, then red, green and blue.
    const cPicker::sComponents red{0.5f, 1, 0, 0};
    const int32 middle = (g.top + g.bottom) / 2;
    // The rows lie just inside the two corners, so the colours are almost but not quite black and
    // white.
    const struct
    {
        int32 y;
        uint32 colour;
    } cases[] = {{g.top + 1, 0x80000000}, {g.bottom - 2, 0x80FFFFFF}};
    for (const auto& c : cases)
    {
        float saturation = 0, value = 0;
        ASSERT_TRUE(cPicker::PointToSV(g, g.left, c.y, saturation, value, false)) << c.y;
        // The three channels are compared as one packed number, and the tolerance 0x050505 leaves
        // room for a difference of 5 in each. The alpha is checked separately and exactly: 0.5
        // must become 0x80.
        EXPECT_NEAR(cPicker::ComputeColor(red, saturation, value) & 0xFFFFFF, c.colour & 0xFFFFFF, 0x050505);
        EXPECT_EQ(cPicker::ComputeColor(red, saturation, value) >> 24, c.colour >> 24);
    }
    float saturation = 0, value = 0;
    EXPECT_FALSE(cPicker::PointToSV(g, g.right + 5, middle, saturation, value, false));
}

TEST(ColourPicker, TheTransparencyGridShowsThroughByAlpha)
{
    uint32 light = 0, dark = 0;
    // With alpha 0 only the two greys of the grid show and the red has no effect. With full alpha
    // both squares take the colour itself. The top byte is masked off since only the visible shade
    // matters.
    cPicker::GridShades(0x00FF0000, light, dark);
    EXPECT_EQ(light & 0xFFFFFF, 0xE0E0E0u);
    EXPECT_EQ(dark & 0xFFFFFF, 0xC0C0C0u);
    cPicker::GridShades(0xFF123456, light, dark);
    EXPECT_EQ(light & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(dark & 0xFFFFFF, 0x123456u);
}

TEST(RGBCustomizer, ThreeBytesAreAColourAndShowAsOne)
{
    cJXAutoRefCount<cKZ24BitRGBColorCustomizer> customizer(new cKZ24BitRGBColorCustomizer);
    const uint8 orange[] = {255, 128, 0};
    const uint8 four[] = {1, 2, 3, 4};
    const uint8 two[] = {1, 2};
    // The variants differ only in length, since exactly three bytes make a colour. A single uint32
    // is refused as well, even when its value is 3.
    const cJXVariant colour(orange, 3, 2), four4(four, 4, 2), short2(two, 2, 2);
    EXPECT_EQ(Formatted(*customizer, colour), "Color: R:255 G:128 B:0");
    EXPECT_TRUE(customizer->ValueIsValid(0, colour));
    EXPECT_FALSE(customizer->ValueIsValid(0, four4));
    EXPECT_FALSE(customizer->ValueIsValid(0, cJXVariant(uint32(3))));
    cJXString text;
    EXPECT_FALSE(customizer->GetPropertyValueString(0, short2, text)) << "two bytes are read no further";
    cJXAutoRefCount<cIKZValueFormatter> formatter;
    // One object answers for both the formatter and the checker interface, and an unknown ID gets
    // false.
    EXPECT_TRUE(customizer->QueryInterface(cIKZValueFormatter::kIID, formatter.AsPPVoidParam()));
    cJXAutoRefCount<cIKZValueChecker> checker;
    EXPECT_TRUE(customizer->QueryInterface(1, checker.AsPPVoidParam()));
    EXPECT_FALSE(customizer->QueryInterface(0x1234, checker.AsPPVoidParam()));
}

TEST(ColourSequence, AddCopiesTheSelectedEntryRightAfterIt)
{
    using tEntries = cKZColorSequenceEntryView::tEntries;
    // An empty list gets a first entry at position 0 in opaque black. Otherwise the selected entry
    // is doubled in place, position included; a selection of -1 or past the end stands for the
    // last entry.
    const struct
    {
        tEntries entries;
        int32 selected;
        tEntries expected;
    } cases[] = {
        {{}, -1, {{0, 0xFF000000}}},
        {{{1, 0xA}, {5, 0xB}}, 0, {{1, 0xA}, {1, 0xA}, {5, 0xB}}},
        {{{1, 0xA}, {5, 0xB}}, -1, {{1, 0xA}, {5, 0xB}, {5, 0xB}}},
        {{{1, 0xA}, {5, 0xB}}, 9, {{1, 0xA}, {5, 0xB}, {5, 0xB}}},
    };
    for (const auto& c : cases)
    {
        tEntries entries = c.entries;
        cKZColorSequenceEntryView::AddEntry(entries, c.selected);
        EXPECT_EQ(entries, c.expected) << c.selected;
    }
}

TEST(ColourSequence, TheValueHoldsPositionsAndColoursInTurn)
{
    cJXAutoRefCount<cKZColorSequenceEntryView> sequence(new cKZColorSequenceEntryView);
    // Five elements make two entries of position and colour, and the unpaired 99 is dropped, so
    // reading the value back gives four elements.
    sequence->SetValue(Uint32s({3, 0xFF112233, 10, 0x80FFFFFF, 99}));
    ASSERT_EQ(sequence->GetEntries().size(), 2u);
    cJXVariant value;
    sequence->GetValue(value);
    ASSERT_EQ(value.GetCount(), 4u);
    EXPECT_EQ(value.RefUint32()[3], 0x80FFFFFFu);
    // Setting a value replaces the earlier entries even when it holds no complete pair.
    sequence->SetValue(Uint32s({3}));
    EXPECT_TRUE(sequence->GetEntries().empty());
}
} // namespace

namespace
{
// The curve editors as the catalog makes them, with their fields typed into.
struct CurveEditors : EditorBed
{
    // Property 0x51 opens the happiness curve editor and 0x52 the general one. The static_casts in
    // the tests below depend on this pairing.
    CurveEditors()
        : EditorBed(R"([Properties]
0x51=UINT32,0,0,1,"Happiness","",0x071E971B,0,
0x52=FLOAT32,0,0,1,"Curve","",0xE8DDA013,0,
)")
    {
    }
    // Returns void because ASSERT_TRUE can only leave such a function. A missing field therefore
    // ends this call but not the test that made it.
    static void Type(cIHBWin& editor, uint32 id, const char* text)
    {
        cJXAutoRefCount<cIHBWinTextEdit> field;
        ASSERT_TRUE(editor.GetChildAs(id, cIHBWinTextEdit::kIID, field.AsPPVoidParam())) << std::hex << id;
        field->SetText(cJXString(text), false);
    }
    // A missing field gives an empty text, which then fails the caller's comparison.
    static std::string Text(cIHBWin& editor, uint32 id)
    {
        cJXAutoRefCount<cIHBWinTextEdit> field;
        cJXString text;
        if (editor.GetChildAs(id, cIHBWinTextEdit::kIID, field.AsPPVoidParam()))
            field->GetText(text);
        return text.ToChar();
    }
};

TEST_F(CurveEditors, AHappinessCurveOfTwoPointsRefusesDelete)
{
    const cJXVariant two = Uint32s({0, (255u << 16) | 3000});
    cJXAutoRefCount<cIKZValueEditView> editor = Editor(0x51, &two);
    ASSERT_TRUE(editor);
    auto* curve = static_cast<cHappiness*>(editor->AsIHBWin());
    // The field names the point to delete. 255 exists, but with two points left the press is
    // handled and nothing is removed.
    Type(*curve, cHappiness::kBarValueFieldID, "255");
    EXPECT_TRUE(curve->doButtonPress(cHappiness::kDeleteID));
    EXPECT_EQ(curve->GetPoints().size(), 2u);
    // Both fields must be filled before the button is pressed, as adding reads them. Weight 12.5
    // is stored as 1250, and the new element lands between the old two because the value is in
    // ascending bar value.
    Type(*curve, cHappiness::kBarValueFieldID, "128");
    Type(*curve, cHappiness::kWeightFieldID, "12.5");
    EXPECT_TRUE(curve->doButtonPress(cHappiness::kAddID));
    cJXVariant value;
    editor->GetValue(value);
    EXPECT_EQ(Values<uint32>(value), (std::vector<uint32>{0, (128u << 16) | 1250, (255u << 16) | 3000}));
}

TEST_F(CurveEditors, NextAndPreviousWalkTheGeneralCurveRound)
{
    const cJXVariant points = Floats({1, 10, 2.5f, 25, 4, 40});
    cJXAutoRefCount<cIKZValueEditView> editor = Editor(0x52, &points);
    ASSERT_TRUE(editor);
    auto* curve = static_cast<cGeneral*>(editor->AsIHBWin());
    // The input field says which point is current. 4 is the last input, so next wraps round to 1,
    // and previous from there wraps back to 4.
    Type(*curve, cGeneral::kInputFieldID, "4");
    EXPECT_TRUE(curve->DoButtonPress(cGeneral::kNextID));
    EXPECT_EQ(Text(*curve, cGeneral::kInputFieldID), "1.000000");
    EXPECT_TRUE(curve->DoButtonPress(cGeneral::kPreviousID));
    EXPECT_EQ(Text(*curve, cGeneral::kInputFieldID), "4.000000");
    // Deleting the last point shows the new last one.
    EXPECT_TRUE(curve->DoButtonPress(cGeneral::kDeleteID));
    // The point at 4 is gone, so the field moves to 2.5, the last of the two that remain.
    EXPECT_EQ(Text(*curve, cGeneral::kInputFieldID), "2.500000");
    EXPECT_EQ(curve->GetPoints().size(), 2u);
}
} // namespace
