/*
 * Checks how the candidate list window turns an announced record into grid rows, window size,
 * position and colours. Announce builds the strings in fixture members and sends a record pointing
 * at them through the test bed's server, and the open window is measured afterwards. A test has to
 * call Open before it announces, while the colour table can be used on a window that was never
 * opened.
 */
#include "HBFrame/HBWin/Input/cHBIMECandidateListData.h"
#include "HBFrame/HBWin/Input/cHBWinIMECandidateList.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEServer.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The test bed's font is 10 pixels high, so the cell gutter is 1.
constexpr int32 kLineHeight = 10;
// Integer division gives 10 / 8 = 1, so one row is 10 + 2 * 1 = 12 pixels high.
constexpr int32 kGutter = kLineHeight / 8;

struct IMECandidateList : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        list = new cHBWinIMECandidateList;
        list->SetFont(font);
    }
    void TearDown() override
    {
        // A test that never opened the list has no parent to remove it from.
        if (list->GetParentWin())
            main->ChildDelete(list->AsIHBWin());
        ControlTestBed::TearDown();
    }
    void Open() { ASSERT_TRUE(main->ChildAdd(list->AsIHBWin())); }
    // Announces count candidates "c1", "c2", ... with the given selection.
    void Announce(uint32 count, uint32 selection = 0)
    {
        texts.clear();
        pointers.clear();
        for (uint32 i = 0; i < count; ++i)
        {
            const std::string text = "c" + std::to_string(i + 1);
            texts.emplace_back(text.begin(), text.end());
            texts.back().push_back(0);
        }
        // Addresses are taken in a second pass because appending the closing zero may move a
        // string's buffer.
        for (const auto& text : texts)
            pointers.push_back(text.data());
        cHBIMECandidateListData record;
        record.candidates = count ? pointers.data() : nullptr;
        record.count = count;
        record.selection = selection;
        server->MessageSend(cHBMessage{cIHBWinIMEServer::kCandidateListData, uint64(&record), 0, 0});
    }
    int32 UsedRows()
    {
        // The bottom of the used range is inclusive, hence the + 1; a missing or inverted range
        // counts as zero rows.
        cJXRect used{};
        return list->GetGrid()->GetCellUsedRange(used) && used.bottom >= used.top ? used.bottom + 1 : 0;
    }

    cJXAutoRefCount<cHBWinIMECandidateList> list;
    std::vector<std::vector<uint16>> texts;
    std::vector<const uint16*> pointers;
};

TEST_F(IMECandidateList, ShowsAtMostNineCandidates)
{
    Open();
    struct Case
    {
        uint32 count;
        int32 rows;
        int32 shown;
    };
    for (const Case& c : {Case{12, 12, 9}, Case{8, 8, 8}, Case{9, 9, 9}, Case{1, 1, 1}})
    {
        Announce(c.count);
        EXPECT_EQ(UsedRows(), c.rows) << c.count << " candidates";
        // With 12 candidates the grid holds 12 rows but shows 9, so it is 9 * 12 = 108 pixels high
        // and the window 120.
        EXPECT_EQ(list->GetGrid()->AsIHBWin()->GetH(), c.shown * (kLineHeight + 2 * kGutter)) << c.count;
        EXPECT_EQ(list->GetH(), list->GetGrid()->AsIHBWin()->GetH() + 12);
    }
}

TEST_F(IMECandidateList, NoCandidatesLeaveAnEmptyFrame)
{
    Open();
    Announce(3);
    Announce(0);
    EXPECT_EQ(UsedRows(), 0);
    EXPECT_EQ(list->GetW(), 46 + 2 * kGutter);
    EXPECT_EQ(list->GetH(), 12);
}

TEST_F(IMECandidateList, StaysOnePixelInsideTheParent)
{
    cJXAutoRefCount<cHBWin> field(new cHBWin);
    field->SetArea(600, 100, 640, 120);
    ASSERT_TRUE(main->ChildAdd(field));
    ASSERT_NE(windows->HBSetFocus(field), nullptr);
    Open();
    Announce(4);
    EXPECT_EQ(list->GetR(), main->GetW() - 1);
    // The field's bottom edge is at 120, which puts the list's top at 122.
    EXPECT_EQ(list->GetT(), 122) << "two pixels under the focus window";
    main->ChildDelete(list->AsIHBWin());
    EXPECT_EQ(windows->HBGetFocus(), static_cast<cIHBWin*>(field));
}

TEST_F(IMECandidateList, FontColoursStopAtIndexFive)
{
    uint32 colour = 0;
    EXPECT_FALSE(list->SetCandidateListFontColor(6, 1));
    EXPECT_FALSE(list->GetCandidateListFontColor(6, colour));
    EXPECT_TRUE(list->SetCandidateListFontColor(5, 0xFF010203));
    EXPECT_TRUE(list->GetCandidateListFontColor(5, colour));
    EXPECT_EQ(colour, 0xFF010203u);
}
} // namespace
