/*
 * Builds grids from layout tags and checks both results of each record: the setter calls the
 * recording grid notes, and the copy kept in a sparse matrix that a window parameter owns. There
 * is one matrix for cells, one for columns and one for rows, found by the parameter ID of the
 * record type. The tests cover the defaults, headings and flags, the parsing of good and bad
 * records, and the lifetime of the matrices.
 */
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/WinGridCellData.h"
#include "HBFrame/Game/HBUIScript/WinGridColData.h"
#include "HBFrame/Game/HBUIScript/WinGridRowData.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingGrid.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
class cGridTestDirector : public cJXCOMDllDirector
{
public:
    cGridTestDirector()
    {
        AddCls(cIHBWinGrid::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRecordingWinGrid); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A7; }
};

struct GridFamilyTest : FamilyTestBed
{
    void SetUp() override
    {
        // Added once per process and ahead of the base SetUp, in which the registry starts.
        static const bool sAdded = []
        {
            static cGridTestDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
        FamilyTestBed::SetUp();
    }

    // Grids stay alive until the test ends, so a test that builds several must give each its own
    // ID or the lookup may find another one.
    cRecordingWinGrid* Grid(const std::string& attributes, uint32 id = 1)
    {
        return Build<cRecordingWinGrid>("<LEGACY clsid=HBWinGrid id=" + std::to_string(id) +
                                            " area=(0,0,300,200) " + attributes + ">",
                                        id);
    }
    static std::string CellText(cIHBWinGrid* grid, int32 col, int32 row)
    {
        cJXString text;
        if (!grid->GetCellTextValue(col, row, text))
            return "<none>";
        return std::string(text.Data(), text.Strlen());
    }
    // Null when the tag had no record of the kind. The matrix belongs to the window parameter, so
    // the pointer is good only while that parameter stays set.
    template <class T> static cJXSparseMatrix<T>* Copies(cRecordingWinGrid* grid)
    {
        return OwnedParam<cJXSparseMatrix<T>>(grid->AsIHBWin(), T::kParamID);
    }
};

// Even an empty tag calls the setters with fixed defaults. The colours are compared in the form
// MakeFillColor gives, as that is what the calls carry.
TEST_F(GridFamilyTest, ATagWithoutGridKeywordsStillSetsTheDefaults)
{
    cRecordingWinGrid* grid = Grid("");
    ASSERT_NE(grid, nullptr);
    const uint32 black = grid->MakeFillColor(0, 0, 0);
    for (const std::string& call :
         {std::string("SetDefaultFont(1)"), std::string("SetDefaultTextWrapping(0)"),
          std::string("SetGutters(0,0,0,0)"), std::string("SetSelectionRules(2,1)"),
          "SetOutlineUse(0," + std::to_string(black) + ")", std::string("SetDefaultColumnWidth(100)"),
          std::string("SetDefaultRowHeight(20)"), std::string("SetHeaderSizes(0,0)"),
          "SetGridColors(" + std::to_string(black) + "," + std::to_string(black) + ")"})
        EXPECT_TRUE(grid->Called(call)) << call;
    // Without "enablehdr" the grid keeps the headings it has.
    EXPECT_TRUE(grid->CallsOf("EnableHeaders").empty());
    EXPECT_EQ(Copies<WinGridCellData>(grid), nullptr);
    EXPECT_EQ(Copies<WinGridColData>(grid), nullptr);
    EXPECT_EQ(Copies<WinGridRowData>(grid), nullptr);
}

TEST_F(GridFamilyTest, HeadingsAndFlags)
{
    struct Case
    {
        const char* attributes;
        std::vector<std::string> calls;
    };
    // In "enablehdr", bit 0 turns off the second argument and bit 1 the first: 1 gives (1,0), 2
    // gives (0,1) and 3 gives (0,0). "fall=0" clears all 32 bits, noted as 4294967295.
    const Case cases[] = {
        {"enablehdr=0", {"EnableHeaders(1,1)"}},
        {"enablehdr=1", {"EnableHeaders(1,0)"}},
        {"enablehdr=2", {"EnableHeaders(0,1)"}},
        {"enablehdr=3", {"EnableHeaders(0,0)"}},
        {"fnone=1", {"SetFlag(0)"}},
        {"fall=0", {"ClearFlag(4294967295)"}},
        {"fdefault=yes fvscroll=0", {"SetFlag(105471)", "ClearFlag(4)"}},
        {"fdoutline=1 olinecolor=(0,0,0)", {"SetFlag(512)", "SetOutlineUse(1,"}},
    };
    // The table uses IDs 1 to 8, clear of the 20 to 23 used after it.
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        cRecordingWinGrid* grid = Grid(c.attributes, id++);
        ASSERT_NE(grid, nullptr);
        for (const std::string& call : c.calls)
            EXPECT_FALSE(grid->CallsOf(call).empty()) << call;
    }
    // "fnone" changes no bit, "fall=0" clears every one.
    const uint32 plain = Grid("", 20)->GetFlags();
    EXPECT_EQ(Grid("fnone=1", 21)->GetFlags(), plain);
    EXPECT_EQ(Grid("fall=1", 22)->GetFlags(), 0xFFFFFFFF);
    EXPECT_EQ(Grid("fall=0", 23)->GetFlags(), 0u);
}

TEST_F(GridFamilyTest, CellRecordsFillTheGridAndKeepTheirCopies)
{
    // Keys in cell records are hexadecimal without a prefix, so the field "1234" finds group
    // 0x1234.
    resources->AddText(0x1234, 4, "Resource");
    resources->Add(0x77, 0x88, 4, 4);
    // A record is column, row, hexadecimal flags and then the content. Doubled quotes around the
    // content keep a comma inside one field, so the second record holds the text a,b.
    cRecordingWinGrid* grid = Grid("wingridcell=\"2,3,40000,Total\" "
                                   "wingridcell=\"1,1,40000,\"\"a,b\"\"\" "
                                   "wingridcell=\"0,0,10000,1234,4\" "
                                   "wingridcell=\"0,1,2000,77,88\" "
                                   "wingridcell=\"5,5,40000\" "
                                   "wingridcell=\"3,0,2000,zz,4\" "
                                   "wingridcell=\"4,4,c0000,One\" "
                                   "wingridcell=\"4,4,40000,Two\" "
                                   "wingridcell=\"6,6,141000,F,nofont,00000014,0000001a,1,2,7\" "
                                   "wingridcell=\"-2147483648,0,40000,Low\"");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(CellText(grid, 2, 3), "Total");
    EXPECT_EQ(CellText(grid, 1, 1), "a,b");
    EXPECT_EQ(CellText(grid, 0, 0), "Resource");
    EXPECT_TRUE(grid->Called("SetCellBitmap(0,1,1,1)"));
    EXPECT_EQ(CellText(grid, 5, 5), "<none>");
    // Both records for cell (4,4) reach the grid in tag order. The flags c0000 make the first text
    // editable, 40000 the second not.
    EXPECT_TRUE(grid->Called("SetCellTextValue(4,4,1,1)")); // editable
    EXPECT_TRUE(grid->Called("SetCellTextValue(4,4,1,0)"));
    // The format numbers are hexadecimal only when they say so.
    EXPECT_TRUE(grid->Called("SetCellFormat(6,6,0,14,1073741824,1,26,1,2,7)"));

    cJXSparseMatrix<WinGridCellData>* copies = Copies<WinGridCellData>(grid);
    ASSERT_NE(copies, nullptr);
    // Ten records leave seven copies: two are refused, and the two for (4,4) share one place,
    // where the later text stays.
    EXPECT_EQ(copies->GetCellCount(), 7); // not the three-field one, not the one out of bounds
    auto copy = [copies](int32 col, int32 row)
    {
        WinGridCellData* data = nullptr;
        copies->GetCellPtr(col, row, &data);
        return data;
    };
    ASSERT_NE(copy(0, 0), nullptr);
    EXPECT_EQ(std::tie(copy(0, 0)->mnGroup, copy(0, 0)->mnInstance), std::make_tuple(0x1234u, 4u));
    // A cell that takes its text from a resource keeps the key and not the loaded text,
    // "Resource".
    EXPECT_EQ(copy(0, 0)->mText.Strlen(), 0u);
    // A key that does not give two hexadecimal numbers is kept as (0, 0).
    EXPECT_EQ(std::tie(copy(3, 0)->mnGroup, copy(3, 0)->mnInstance), std::make_tuple(0u, 0u));
    EXPECT_STREQ(copy(4, 4)->mText.ToChar(), "Two");
    // "00000014" has only decimal digits and is read as 14, while the letter in "0000001a" makes
    // it hexadecimal, 26.
    EXPECT_EQ(copy(6, 6)->mFormat, (std::array<uint32, 5>{14, 26, 1, 2, 7}));
}

// A row record is first row, last row and height, so "2,5,18" sets 5 - 2 + 1 = 4 rows. The column
// record's middle number has no effect on the call, which covers one column.
TEST_F(GridFamilyTest, ColumnAndRowRecords)
{
    cRecordingWinGrid* grid = Grid("wingridcol=\"3,9,50\" wingridcol=\"4,5\" wingridrow=\"2,5,18\" "
                                   "wingridrow=\"9,7,30\" wingridrow=\"0,2147483647,12\" "
                                   "wingridrow=\"-2147483647,2147483647,11\"");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CallsOf("SetColumnWidth"), std::vector<std::string>{"SetColumnWidth(3,1,50)"});
    // A reversed range, or one too long for a layout, sets no height.
    EXPECT_EQ(grid->CallsOf("SetRowHeight"), std::vector<std::string>{"SetRowHeight(2,4,18)"});
    ASSERT_NE(Copies<WinGridColData>(grid), nullptr);
    EXPECT_EQ(Copies<WinGridColData>(grid)->GetCellCount(), 1);
    EXPECT_TRUE(Copies<WinGridColData>(grid)->HasCell(3, 0));
    ASSERT_NE(Copies<WinGridRowData>(grid), nullptr);
    // All four row records are kept, also the three that set no height. Rows are filed in column 0
    // under their first row, columns in row 0 under their number.
    EXPECT_EQ(Copies<WinGridRowData>(grid)->GetCellCount(), 4);
    EXPECT_TRUE(Copies<WinGridRowData>(grid)->HasCell(0, 9));
}

TEST_F(GridFamilyTest, TheWindowParameterOwnsTheCopies)
{
    cRecordingWinGrid* grid = Grid("wingridcell=\"5,2,40000,a\" wingridcell=\"1,2,40000,b\" "
                                   "wingridcell=\"3,1,40000,c\"");
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> walk;
    cJXSparseMatrix<WinGridCellData>* copies = Copies<WinGridCellData>(grid);
    ASSERT_NE(copies, nullptr);
    for (auto at = copies->begin(); !at.AtEnd(); ++at)
        walk.push_back(at->mValue.mText.ToChar());
    // The walk goes by row and then by column, whatever the tag order: (3,1), (1,2), (5,2).
    EXPECT_EQ(walk, (std::vector<std::string>{"c", "b", "a"}));

    // A count of 2 after AddRef means the parameter was the only owner. The test's own reference
    // keeps the holder alive while the parameter is cleared, so that the final Release can show 0.
    cIHBUnknown* holder = Param(grid, WinGridCellData::kParamID)->RefIHBUnknown();
    EXPECT_EQ(holder->AddRef(), 2u); // the parameter's and the test's
    grid->SetParam(WinGridCellData::kParamID, nullptr);
    EXPECT_EQ(holder->Release(), 0u); // freed with every copy
}
} // namespace
