/*
 * Turns tag text into list boxes, combo boxes and tabbed folders, then reads the finished controls
 * back through their getters. Tag does the building and hands back a typed pointer; Entries and
 * Tabs flatten a control's contents into a vector that one comparison can check. Where an expected
 * value is the control's own default, it is read from a tag without attributes first instead of
 * being written into the test. The loops empty the inherited `built` after a case, so pointers
 * from one case must not be used in the next.
 */
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/tests/EntryFamilyTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ListFamiliesTest : EntryFamilyTestBed
{
    // The entries of a list box or a combo box, in order.
    template <class tList> static std::vector<std::string> Entries(tList* list)
    {
        // The getter's false return is the only end mark, so an empty list gives an empty vector.
        // Data and Strlen copy the characters out, which lets `text` be reused on the next turn.
        std::vector<std::string> texts;
        cJXString text;
        for (int index = 0; list->GetStringFromIndex(index, text); ++index)
            texts.emplace_back(text.Data(), text.Strlen());
        return texts;
    }
    static std::vector<std::string> Tabs(cHBWinFolders* folders)
    {
        std::vector<std::string> names;
        cJXString name;
        for (uint32 index = 0; folders->GetFolderByIndex(index, name); ++index)
            names.emplace_back(name.Data(), name.Strlen());
        return names;
    }
};

TEST_F(ListFamiliesTest, ListBoxScrollBarsFramesAndDrop)
{
    struct Case
    {
        const char* attributes;
        bool vertical;
        bool horizontal;
        int sunken; // -1: as the list box was made
        int outline;
        bool drop;
    };
    // The defaults are copied into plain bools here because the control itself is dropped by
    // built.clear() before the cases run.
    auto* plain = Tag<cHBWinListBox>("HBWinListBox", "");
    ASSERT_NE(plain, nullptr);
    const bool madeSunken = plain->GetDrawSunkenRect();
    const bool madeOutline = plain->GetOutlineDrawing();
    built.clear();
    // The outline and the sunken frame switch each other off; the frame
    // comes later.
    const Case cases[] = {
        {"", true, false, -1, -1, false},
        {"vscrollbar=no hscrollbar=yes outline=yes", false, true, false, true, false},
        {"vscrollbar=2 hscrollbar=2 outline=yes sunken=yes drop=yes", false, false, true, false, true},
        {"sunken=yes outline=yes drop=2", true, false, true, false, false},
    };
    // The number 2 counts as given but not as on: vscrollbar=2 turns off a bar that the empty tag
    // leaves on, and drop=2 leaves drop off.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto* list = Tag<cHBWinListBox>("HBWinListBox", c.attributes);
        ASSERT_NE(list, nullptr);
        // Both start as the opposite of what is expected, so a getter that wrote nothing would
        // fail the test.
        bool vertical = !c.vertical;
        bool horizontal = !c.horizontal;
        list->AreScrollBarsEnabled(vertical, horizontal);
        EXPECT_EQ(vertical, c.vertical);
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(list->GetDrawSunkenRect(), c.sunken < 0 ? madeSunken : c.sunken == 1);
        EXPECT_EQ(list->GetOutlineDrawing(), c.outline < 0 ? madeOutline : c.outline == 1);
        EXPECT_EQ(list->GetDrop(), c.drop);
        built.clear();
    }
}

TEST_F(ListFamiliesTest, ListBoxEntriesInTagOrderSortedOnlyByOne)
{
    struct Case
    {
        const char* sort;
        std::vector<std::string> entries;
    };
    // The bare number 7 in the tag adds no entry, while the unquoted word fig does, which leaves
    // three entries out of four.
    const Case cases[] = {
        {"", {"pear", "apple", "fig"}},
        {"sort=yes", {"apple", "fig", "pear"}},
        {"sort=2", {"pear", "apple", "fig"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sort);
        auto* list = Tag<cHBWinListBox>("HBWinListBox", std::string("listelement=\"pear\" listelement=7 "
                                                                    "listelement=\"apple\" listelement=fig "
                                                                    "initselection=1 ") +
                                                            c.sort);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Entries(list), c.entries);
        EXPECT_EQ(list->GetShouldSort(), std::string(c.sort) == "sort=yes");
        // Index 1 is expected in all three cases, so it means "apple" in tag order but "fig" once
        // the entries are sorted.
        EXPECT_EQ(list->GetSelection(), 1);
        EXPECT_EQ(list->GetSelectionID(), 0u);
        built.clear();
    }
}

// The list box takes two colours "(r,g,b)(r,g,b)"; the combo box takes
// the first three numbers as its drop-down outline.
TEST_F(ListFamiliesTest, OutlineColourFormsOfTheListBoxAndTheComboBox)
{
    auto* list = Tag<cHBWinListBox>("HBWinListBox", "");
    ASSERT_NE(list, nullptr);
    unsigned madeFirst = 0;
    unsigned madeSecond = 0;
    const bool made = list->GetOutlineColors(madeFirst, madeSecond);
    built.clear();
    list = Tag<cHBWinListBox>("HBWinListBox", "outlinecolor=(255,0,0)");
    ASSERT_NE(list, nullptr);
    // These start from the same zeros as madeFirst and madeSecond, so the comparison still holds
    // if the getter reports no colours and writes nothing.
    unsigned first = 0;
    unsigned second = 0;
    EXPECT_EQ(list->GetOutlineColors(first, second), made);
    EXPECT_EQ(first, madeFirst);
    EXPECT_EQ(second, madeSecond);
    built.clear();

    list = Tag<cHBWinListBox>("HBWinListBox", "outlinecolor=(255,0,0)(0,0,255)");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->GetOutlineColors(first, second));
    // Colours come back with 0xFF in the top byte, then red, green and blue: (255,0,0) reads as FF
    // FF 00 00.
    EXPECT_EQ(first, 0xFFFF0000u);
    EXPECT_EQ(second, 0xFF0000FFu);
    built.clear();

    auto* combo = Tag<cHBWinCombo>("HBWinCombo", "outlinecolor=(255,0,0)");
    ASSERT_NE(combo, nullptr);
    unsigned outline = 0;
    ASSERT_TRUE(combo->GetDropDownOutlineColor(outline));
    EXPECT_EQ(outline, 0xFFFF0000u);
}

TEST_F(ListFamiliesTest, ComboBoxEntriesSelectionAndArrow)
{
    resources->Add(1, 2, 16, 32);
    auto* combo = Tag<cHBWinCombo>("HBWinCombo", "listelement=\"Low\" listelement=\"High\" initselection=1 "
                                                 "editable=no combodownarrowimage={1,2} buttongutter=0x1FE");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Entries(combo), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_FALSE(combo->GetEditable());
    cIHBBuffer* arrow = nullptr;
    cJXRect area;
    ASSERT_TRUE(combo->GetComboDownArrow(arrow, area));
    EXPECT_EQ(area, (cJXRect{0, 0, 16, 32})) << "no rectangle: the whole image";
    EXPECT_EQ(BytesParam(combo, kParamImageSlot), KeyBytes({1, 2}));
    // Only the low byte of the gutter survives: 0x1FE becomes 0xFE, which is -2 as a signed char.
    signed char gutter = 0;
    combo->GetBtnGutter(gutter);
    EXPECT_EQ(gutter, -2);
    built.clear();

    // A key with one number is incomplete, so neither an arrow nor a recorded image key may
    // result.
    combo = Tag<cHBWinCombo>("HBWinCombo", "combodownarrowimage={1}");
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->GetComboDownArrow(arrow, area));
    EXPECT_TRUE(BytesParam(combo, kParamImageSlot).empty());
}

// The second pass clears the tabs first, so the control holds exactly
// those of its tag.
TEST_F(ListFamiliesTest, FoldersHoldExactlyTheTabsOfTheirTag)
{
    auto* folders =
        Tag<cHBWinFolders>("HBWinFolders", "listelement=\"Roads\" listelement=3 listelement=\"Rail\"");
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(Tabs(folders), (std::vector<std::string>{"Roads", "Rail"}));

    // "Old" is put in behind the tag's back, so the tabs are Roads, Rail and Old before the next
    // pass. Ending with New alone shows that earlier tabs are removed whatever their source.
    folders->AddFolder(cJXString("Old"), 9);
    ParameterList parameters;
    parameters.Text(0x502, "New");
    cHBLegacyControl::InterpretPropertiesHBWinFolders(folders, *parameters, false);
    EXPECT_EQ(Tabs(folders), std::vector<std::string>{"New"});
}
} // namespace
