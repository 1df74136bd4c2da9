/*
 * Opens value editors for the properties described in the table below and checks what they show
 * and what they give back. A test asks for an editor by property ID, optionally with a value of
 * its own, finds the child controls by their IDs, changes some of them and reads the result with
 * GetValue. Where no value is passed, the editor starts from the value in the property's table
 * line. Multi-element properties place their controls at consecutive child IDs, so base ID plus
 * index addresses one element.
 */
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "VQMRes/Editors/cKZTypedTextEntryView.h"
#include "VQMRes/tests/Editors/EditorBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// After the type come the element count and the starting value, so 0x20 holds the three elements
// 1, 2 and 3. The map section is tied to a property by the ID in its title: 0x26 has one, while
// 0x2A asks for a map too but has no section, which makes its map empty. The map lines are
// deliberately out of numeric order, because a test below checks the order in which they are
// listed.
constexpr const char* kEditorProperties = R"([Properties]
0x20=UINT32,3,1 2 3,1,Three numbers,"",Uint32Text,0,
0x21=UINT32,1,42,1,Number,"",Uint32Text,0,
0x22=BOOL,1,true,1,Flag,"",BoolText,0,
0x24=UINT32,40,0,1,Grid,"",Grid,0,
0x25=FLOAT32,16,0,1,Reals,"",Grid,0,
0x26=UINT32,1,20,1,Zone,"",Uint32Combo,Uint32Map,
0x27=UINT32,2,0,1,Spin,"",Spinner,0,
0x28=STRING,1,name,1,Name,"",StringText,0,
0x29=SINT8,10,0,1,Bytes,"",Sint8Text,0,
0x2A=UINT32,1,0,1,Empty zone,"",Uint32Combo,Uint32Map,

[Uint32ValueMap_0x0000000000000026]
20=Twenty
10=Ten
30=Thirty
)";

struct ValueEditors : EditorBed
{
    ValueEditors() : EditorBed(kEditorProperties) {}

    // The result stays null when the editor has no such child, and tests use that to prove that a
    // control was not made.
    cJXAutoRefCount<cIHBWinTextEdit> Line(cIKZValueEditView* editor, uint32 id)
    {
        cJXAutoRefCount<cIHBWinTextEdit> line;
        editor->AsIHBWin()->GetChildAs(id, cIHBWinTextEdit::kIID, line.AsPPVoidParam());
        return line;
    }
    static std::string Text(cIHBWinTextEdit* line)
    {
        cJXString text;
        line->GetText(text);
        return text.ToChar();
    }
};

TEST_F(ValueEditors, AnArrayGetsOneLinePerElementDownTheEditor)
{
    cJXAutoRefCount<cIKZValueEditView> three = Editor(0x20);
    for (uint32 index = 0; index < 3; ++index)
    {
        cJXAutoRefCount<cIHBWinTextEdit> line = Line(three, 0x5A293904 + index);
        ASSERT_TRUE(line) << index;
        // Lines are 20 apart starting at 5, so the three tops are 5, 25 and 45.
        EXPECT_EQ(line->AsIHBWin()->GetT(), int32(5 + 20 * index));
        EXPECT_EQ(line->AsIHBWin()->GetL(), 5);
        // Eight hexadecimal digits are expected; the fixed seven zeros work here because index + 1
        // is a single digit.
        EXPECT_EQ(Text(line), "0x0000000" + std::to_string(index + 1));
    }
    EXPECT_FALSE(Line(three, 0x5A293904 + 3));
    cJXAutoRefCount<cIKZValueEditView> ten = Editor(0x29);
    ASSERT_TRUE(Line(ten, 0x5A293904 + 9));
    // The tenth line follows the same spacing: 5 + 20 * 9 = 185.
    EXPECT_EQ(Line(ten, 0x5A293904 + 9)->AsIHBWin()->GetT(), 185);
}

TEST_F(ValueEditors, TypedLinesReadBackInTheirTypesParser)
{
    cJXAutoRefCount<cIKZValueEditView> number = Editor(0x21);
    ASSERT_TRUE(Line(number, 0x5A293904));
    EXPECT_EQ(Text(Line(number, 0x5A293904)), "0x0000002A");
    // All three spellings mean 42. Plain "42" is read as decimal, while "2a" is read as
    // hexadecimal even without the 0x prefix.
    for (const char* text : {"0x2A", "42", "2a"})
    {
        Line(number, 0x5A293904)->SetText(cJXString(text), false);
        cJXVariant value;
        number->GetValue(value);
        EXPECT_EQ(value.GetType(), 6);
        EXPECT_EQ(value.GetValUint32(), 42u) << text;
    }
    cJXAutoRefCount<cIKZValueEditView> bytes = Editor(0x29);
    // 0x1FF is 511, too wide for SINT8. Keeping the low eight bits leaves 0xFF, which is -1 as a
    // signed byte.
    Line(bytes, 0x5A293904 + 9)->SetText(cJXString("0x1FF"), false);
    cJXVariant value;
    bytes->GetValue(value);
    EXPECT_EQ(Values<int8>(value).back(), int8(-1)) << "narrowed to 8 bits";
}

TEST_F(ValueEditors, BoolTextIsTrueForTOrANonZeroNumber)
{
    // Case does not matter, a lone "t" is enough, and a blank before the number is skipped.
    for (const char* text : {"True", "t", " 1", "7"})
        EXPECT_TRUE(cKZTypedTextEntryView::convertToBool(cJXString(text))) << text;
    // "yes" is false because it neither starts with a T nor holds a number; empty text is false as
    // well.
    for (const char* text : {"false", "0", "", "yes"})
        EXPECT_FALSE(cKZTypedTextEntryView::convertToBool(cJXString(text))) << text;
    cJXAutoRefCount<cIKZValueEditView> flag = Editor(0x22);
    ASSERT_TRUE(Line(flag, 0x67C35A67));
    EXPECT_EQ(Text(Line(flag, 0x67C35A67)), "true");
}

TEST_F(ValueEditors, AValueOfAnotherShapeGetsNoControlAndReadsAsAnEmptyArray)
{
    // A string is passed for a UINT32 property. The editor is still created, but without a line,
    // and GetValue then reports an array of the property's type with no elements instead of the
    // string.
    const cJXVariant text(cJXString("not a number"));
    cJXAutoRefCount<cIKZValueEditView> number = Editor(0x21, &text);
    EXPECT_FALSE(Line(number, 0x5A293904));
    cJXVariant value;
    number->GetValue(value);
    EXPECT_EQ(value.GetType(), 0x8000 | 6);
    EXPECT_EQ(value.GetCount(), 0u);
}

TEST_F(ValueEditors, TheTextEditorReturnsItsLineAsText)
{
    cJXAutoRefCount<cIKZValueEditView> name = Editor(0x28);
    ASSERT_TRUE(Line(name, 0xF9E2E9E4));
    EXPECT_EQ(Text(Line(name, 0xF9E2E9E4)), "name");
    Line(name, 0xF9E2E9E4)->SetText(cJXString("Big House"), false);
    cJXVariant value;
    name->GetValue(value);
    cJXString text;
    ASSERT_TRUE(value.GetValString(text));
    EXPECT_STREQ(text.ToChar(), "Big House");
}

TEST_F(ValueEditors, TheGridShowsWholeRowsAndLeavesTheRestUnchanged)
{
    std::vector<uint32> elements(40);
    for (uint32 index = 0; index < elements.size(); ++index)
        elements[index] = index;
    // Forty elements fill two rows of 16, and the last eight get no cell. They must still come
    // back from GetValue, or editing one cell would shorten or clear the array.
    const cJXVariant forty = Array(elements, 6);
    cJXAutoRefCount<cIKZValueEditView> editor = Editor(0x24, &forty);
    cJXAutoRefCount<cIHBWinGrid> grid;
    ASSERT_TRUE(editor->AsIHBWin()->GetChildAs(0xAA09AAF3, cIHBWinGrid::kIID, grid.AsPPVoidParam()));
    cJXRect used;
    ASSERT_TRUE(grid->GetCellUsedRange(used));
    EXPECT_EQ(used.bottom, 1) << "rows 0 and 1";
    EXPECT_EQ(used.right, 15);
    cJXString cell;
    // Column comes first, then row: column 3 of row 1 is element 1 * 16 + 3 = 19.
    ASSERT_TRUE(grid->GetCellTextValue(3, 1, cell));
    EXPECT_STREQ(cell.ToChar(), "19");
    grid->SetCellTextValue(3, 1, "0x10", 0, 1, true);
    cJXVariant value;
    editor->GetValue(value);
    elements[19] = 16;
    EXPECT_EQ(Values<uint32>(value), elements) << "32 to 39 as they were";
}

TEST_F(ValueEditors, AFloatGridShowsThreeSignificantDigits)
{
    std::vector<float> elements(16, 0.125f);
    // Too large for three digits in plain form, so it switches to exponent notation, while 0.125
    // fits exactly.
    elements[1] = 1234567.0f;
    const cJXVariant reals = Array(elements, 10);
    cJXAutoRefCount<cIKZValueEditView> editor = Editor(0x25, &reals);
    cJXAutoRefCount<cIHBWinGrid> grid;
    ASSERT_TRUE(editor->AsIHBWin()->GetChildAs(0xAA09AAF3, cIHBWinGrid::kIID, grid.AsPPVoidParam()));
    cJXString first, second;
    grid->GetCellTextValue(0, 0, first);
    grid->GetCellTextValue(1, 0, second);
    EXPECT_STREQ(first.ToChar(), "0.125");
    EXPECT_STREQ(second.ToChar(), "1.23e+06");
}

TEST_F(ValueEditors, ComboBoxesListTheMapAndKeepTheElementWithoutASelection)
{
    cJXAutoRefCount<cIKZValueEditView> zone = Editor(0x26);
    cJXAutoRefCount<cIHBWinCombo> combo;
    ASSERT_TRUE(zone->AsIHBWin()->GetChildAs(0x46C60DBF, cIHBWinCombo::kIID, combo.AsPPVoidParam()));
    std::vector<std::string> names;
    cJXString name;
    for (int index = 0; combo->GetStringFromIndex(index, name); ++index)
        names.push_back(name.ToChar());
    // Sorted by value 10, 20, 30, which is neither the order in the section nor alphabetical
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"Ten", "Twenty", "Thirty"}));
    // The property starts at 20, which is the second entry of the sorted list.
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(combo->AsIHBWin()->GetT(), 5);

    // 99 has no entry in the map, so the box falls back to its first entry and reading returns 10,
    // although nothing was picked by hand.
    const cJXVariant unmapped(uint32(99));
    cJXAutoRefCount<cIKZValueEditView> other = Editor(0x26, &unmapped);
    cJXVariant value;
    other->GetValue(value);
    EXPECT_EQ(value.GetValUint32(), 10u) << "the first entry, the map's smallest value";

    const cJXVariant kept(uint32(7));
    cJXAutoRefCount<cIKZValueEditView> empty = Editor(0x2A, &kept);
    empty->GetValue(value);
    EXPECT_EQ(value.GetValUint32(), 7u) << "an empty map selects nothing";
}

TEST_F(ValueEditors, SpinnersHoldEachElementWithinAByte)
{
    // 300 is already above the byte range when the editor opens and is cut to 255. The second
    // element is then set to 1000 and cut the same way, so both read 255.
    const cJXVariant values = Array(std::vector<uint32>{300, 12}, 6);
    cJXAutoRefCount<cIKZValueEditView> spin = Editor(0x27, &values);
    cJXAutoRefCount<cIHBWinSpinner> second;
    ASSERT_TRUE(spin->AsIHBWin()->GetChildAs(0xBA293DA4 + 1, cIHBWinSpinner::kIID, second.AsPPVoidParam()));
    EXPECT_EQ(second->AsIHBWin()->GetT(), 25);
    second->SetValue(1000);
    cJXVariant value;
    spin->GetValue(value);
    EXPECT_EQ(Values<uint32>(value), (std::vector<uint32>{255, 255}));
}

TEST_F(ValueEditors, APropertyWithoutACatalogEntryOrEditorHasNoEditor)
{
    cJXAutoRefCount<cIKZValueEditView> editor;
    // The table has no line for 0x99. A failed request must both return false and leave the output
    // pointer null.
    EXPECT_FALSE(
        cKZPropertyView::GetValueEditor(0x99, nullptr, cIKZValueEditView::kIID, editor.AsPPVoidParam()));
    EXPECT_FALSE(editor);
}
} // namespace
