/*
 * Fills an input-method candidate list with made-up candidates and checks its row labels, its
 * size, its selection and where it ends on screen. The fixture attaches the list to the bed's main
 * window before giving it the font, since the expected sizes rest on that font's metrics. A test
 * hands candidates over through Show, then reads the outcome back from the list's window and its
 * grid.
 */
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Input/cHBIMECandidateListData.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Windows/cVQMWinIMECandidateList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nsCandidateListTest
{
// Candidates as the input method hands them over: NUL-terminated UTF-16.
struct tCandidates
{
    // The pointers lead into this object's own strings, so those must not change afterwards, and a
    // copy of the object would still point into the original.
    explicit tCandidates(std::vector<std::u16string> texts) : strings(std::move(texts))
    {
        for (const std::u16string& text : strings)
            pointers.push_back(reinterpret_cast<const uint16*>(text.c_str()));
    }
    cHBIMECandidateListData Data(uint32 selection) const
    {
        cHBIMECandidateListData data;
        // An empty vector's data() need not be null, so no candidates are passed as an explicit
        // null with a count of 0.
        data.candidates = pointers.empty() ? nullptr : pointers.data();
        data.count = uint32(pointers.size());
        data.selection = selection;
        return data;
    }
    std::vector<std::u16string> strings;
    std::vector<const uint16*> pointers;
};

// The list in the bed's 640 x 480 main window, its font 8 x 10: row
// height 10 and gutter 1.
struct CandidateList : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        list = new cVQMWinIMECandidateList;
        ASSERT_TRUE(main->ChildAdd(list->AsIHBWin()));
        list->SetFont(font);
    }
    void TearDown() override
    {
        main->ChildDelete(list->AsIHBWin());
        ControlTestBed::TearDown();
    }
    void Show(const tCandidates& candidates, uint32 selection = 0)
    {
        const cHBIMECandidateListData data = candidates.Data(selection);
        list->SetupWindow(&data);
    }
    std::string Label(int32 row)
    {
        cJXString text;
        list->GetGrid()->GetCellTextValue(0, row, text);
        return text.Data();
    }
    cJXAutoRefCount<cVQMWinIMECandidateList> list;
};
} // namespace nsCandidateListTest

using nsCandidateListTest::CandidateList;
using nsCandidateListTest::tCandidates;

TEST_F(CandidateList, TwelveCandidatesShowNineRowsNumberedOneToNineThenAgain)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < 12; ++i)
        texts.push_back(u"ab");
    Show(tCandidates(texts), 10);
    std::vector<std::string> labels;
    for (int32 row = 0; row < 12; ++row)
        labels.push_back(Label(row));
    // The label is row % 9 + 1: row 8 shows 9 and row 9 starts again at 1. Rows past the nine
    // visible ones are labelled too.
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "2", "3"}));
    EXPECT_EQ(list->GetGrid()->AsIHBWin()->GetH(), 9 * (10 + 2));
    int32 col = -1, row = -1;
    EXPECT_TRUE(list->GetGrid()->GetSelection(col, row));
    // Rows count from 0, so 10 is the eleventh candidate, selected although it lies below the
    // ninth row.
    EXPECT_EQ(row, 10);
}

TEST_F(CandidateList, OddCandidateSetsGiveASoundWindow)
{
    // Widths with an 8-pixel font: a label is 8 + 2 (least 17), "ab" 16 + 2
    // (least 18), each then 4 more; the text column gains 2 gutters.
    const struct
    {
        const char* name;
        std::vector<std::u16string> texts;
        uint32 selection;
        int32 width, height;
        bool selected;
    } cases[] = {
        {"none", {}, 0, 21 + 28 + 22 + 2, 24, false},
        {"one", {u"ab"}, 0, 21 + 28 + 22 + 2, 12 + 24, true},
        {"selection past the count", {u"ab", u"cd"}, 2, 21 + 28 + 22 + 2, 24 + 24, false},
        {"unpaired surrogates",
         {std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00))},
         1,
         -1,
         24 + 24,
         true},
    };
    for (const auto& c : cases)
    {
        Show(tCandidates(c.texts), c.selection);
        // A width of -1 skips the check, as the drawn width of a lone surrogate is not fixed here;
        // its height and selection still count.
        if (c.width >= 0)
        {
            EXPECT_EQ(list->AsIHBWin()->GetW(), c.width) << c.name;
        }
        EXPECT_EQ(list->AsIHBWin()->GetH(), c.height) << c.name;
        int32 col = -1, row = -1;
        EXPECT_EQ(list->GetGrid()->GetSelection(col, row), c.selected) << c.name;
    }
}

TEST_F(CandidateList, NearTheRightEdgeTheListEndsOnePixelInside)
{
    list->AsIHBWin()->HBWinMoveTo(600, 100);
    // One "ab" makes the list 73 wide, as above, so from 600 it would reach 673 in a window of
    // 640. It has to move left to 566.
    Show(tCandidates({u"ab"}));
    EXPECT_EQ(list->AsIHBWin()->GetArea().right, 639);
}
