/*
 * Init dresses the list once, with the background picture, the grid's flags and the text colours,
 * and SetupWindow then rebuilds it for each record. SetupWindow clears the old rows, lets FillRows
 * write the new ones and measure them, and derives the column widths, the grid's area and the
 * window's size from the result. FillRows uses the highlight colour that StyleGrid stores, so Init
 * has to run before the first record arrives.
 */
#include "VQMUI/Windows/cVQMWinIMECandidateList.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Input/cHBIMECandidateListData.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <algorithm>

namespace nsVQMCandidateList
{
constexpr uint32 kImageType = 0x856DDBAC;
constexpr int32 kSourceEncoding = 16;
constexpr uint32 kMostRows = 9;
constexpr int32 kSmallestLabelWidth = 17;
constexpr int32 kSmallestCandidateWidth = 18;
// The widths for a list without candidates equal the smallest filled ones after padding: 17 + 4 =
// 21 and 18 + 4 = 22.
constexpr int32 kEmptyLabelColumn = 21;
constexpr int32 kEmptyCandidateColumn = 22;
constexpr int32 kColumnPadding = 4;
constexpr int32 kLabelColumn = 0;
constexpr int32 kCandidateColumn = 2;
// The grid's default text colours for cell states 0 to 5: the text colour
// in the even states, 0x40000000 in the odd.
constexpr uint32 kOddStateColour = 0x40000000;
constexpr int kCellStates = 6;
constexpr int kLabelHighlightState = 4;
constexpr int kCandidateHighlightState = 5;

// Counts the 16-bit units before the terminating zero; the text must be terminated and not null.
uint32 Units(const uint16* text)
{
    uint32 length = 0;
    while (text[length])
        ++length;
    return length;
}

// Without a font the width is 0, so the smallest column widths decide.
int32 Width(cIHBFont* font, const char* text, uint32 length)
{
    return font ? int32(font->GetStringWidth(text, length)) : 0;
}
} // namespace nsVQMCandidateList

cVQMWinIMECandidateList::~cVQMWinIMECandidateList() = default;

std::string cVQMWinIMECandidateList::RowLabel(uint32 row)
{
    // Row 0 gives "1", row 8 gives "9" and row 9 starts again with "1".
    return std::to_string(row % nsVQMCandidateList::kMostRows + 1);
}

bool cVQMWinIMECandidateList::Init()
{
    cHBWinIMECandidateList::Init();
    SetFlag(AlphaBlend, true);
    LoadBackground();
    if (cIHBWinGrid* grid = GetGrid())
        StyleGrid(*grid);
    return true;
}

void cVQMWinIMECandidateList::LoadBackground()
{
    cWLBuffer image(nsVQMCandidateList::kImageType, kBackgroundGroup, kBackgroundInstance,
                    cHBBufferColorType::kColorTypeScreen, false);
    // When the picture cannot be loaded, the background is left as it was and the list still
    // works.
    if (image.Load())
        SetBackgroundBitmap(kBGEdge, image.GetBuffer());
}

void cVQMWinIMECandidateList::StyleGrid(cIHBWinGrid& grid)
{
    grid.ActLikeAListbox(4, 1, true);
    grid.ClearFlag(cIHBWinGrid::kHorizontalScrollBar | cIHBWinGrid::kVerticalScrollBar |
                   cIHBWinGrid::kOutlineWindow | cIHBWinGrid::kVerticalLines | cIHBWinGrid::kHorizontalLines |
                   cIHBWinGrid::kFillBackground);
    grid.SetFlag(cIHBWinGrid::kListboxOwnerFlag);
    grid.ClearFlag(cIHBWinGrid::kFocusRepaints);
    grid.SetFlag(cIHBWinGrid::kTextBackgroundBox);
    // These gutters hold only until the first record: SetupWindow replaces them with an eighth of
    // the font's height.
    grid.SetCellGutters(4, 4, 4, 8);
    mTextColor = MakeFillColor(48, 62, 89);
    mHighlightColor = MakeFillColor(255, 255, 255);
    for (int state = 0; state < nsVQMCandidateList::kCellStates; ++state)
        grid.SetDefaultFontColor(state % 2 == 0 ? mTextColor : nsVQMCandidateList::kOddStateColour, state);
}

// Both widths start at their minimum and grow to the widest text plus 2. Every candidate in the
// record gets a row, including those past the ninth.
void cVQMWinIMECandidateList::FillRows(cIHBWinGrid& grid, const cHBIMECandidateListData& record,
                                       int32& labelWidth, int32& candidateWidth)
{
    using namespace nsVQMCandidateList;
    labelWidth = kSmallestLabelWidth;
    candidateWidth = kSmallestCandidateWidth;
    cIHBFont* font = GetFont();
    for (uint32 i = 0; i < record.count; ++i)
    {
        const std::string label = RowLabel(i);
        cJXString candidate;
        // A null candidate leaves the string empty, but its row and label are still written.
        if (const uint16* text = record.candidates[i])
            ConvertStringEncoding(text, Units(text), kSourceEncoding, candidate);
        const int32 row = int32(i);
        grid.SetCellTextValue(kLabelColumn, row, label.data(), uint32(label.size()), 1, false);
        grid.SetCellTextValue(kCandidateColumn, row, candidate.Data(), candidate.Strlen(), 1, false);
        labelWidth = std::max(labelWidth, Width(font, label.data(), uint32(label.size())) + 2);
        candidateWidth = std::max(candidateWidth, Width(font, candidate.Data(), candidate.Strlen()) + 2);
        // The two columns take their highlight colour in different cell states, 4 for the label
        // and 5 for the candidate, so each needs its own call.
        grid.SetCellColors(kLabelColumn, row, kLabelHighlightState, mHighlightColor);
        grid.SetCellColors(kCandidateColumn, row, kCandidateHighlightState, mHighlightColor);
    }
}

// A null record or a missing grid leaves the window exactly as it was.
void cVQMWinIMECandidateList::SetupWindow(const cHBIMECandidateListData* record)
{
    using namespace nsVQMCandidateList;
    cIHBWinGrid* grid = GetGrid();
    if (!record || !grid)
        return;
    cIHBFont* font = GetFont();
    const int32 height = font ? font->CharHeight(nullptr, 0) : 0;
    const int32 gutter = height / 8;
    cJXRect used{};
    if (grid->GetCellUsedRange(used) && used.bottom >= used.top)
        grid->DeleteRows(0, used.bottom - used.top, 3);
    grid->SetDefaultRowHeight(height);
    grid->SetColumnWidth(1, 1, 0);
    grid->SetColumnWidth(3, 1, 2);
    // A record with a count but no candidate array is treated as empty, which keeps FillRows from
    // reading through a null pointer.
    const bool any = record->candidates && record->count > 0;
    int32 labelWidth = kEmptyLabelColumn, candidateWidth = kEmptyCandidateColumn;
    int32 rows = 0;
    if (any)
    {
        FillRows(*grid, *record, labelWidth, candidateWidth);
        labelWidth += kColumnPadding;
        candidateWidth += kColumnPadding;
        // Only the visible height is limited to nine rows; a selected row further down is brought
        // into view by MakeCellVisible.
        rows = int32(std::min(record->count, kMostRows));
    }
    const int32 textColumn = candidateWidth + 2 * gutter;
    grid->SetCellGutters(gutter, gutter, gutter, gutter);
    grid->SetColumnWidth(kLabelColumn, 1, labelWidth + 2 * gutter);
    grid->SetColumnWidth(kCandidateColumn, 1, textColumn);
    // With a font height of 16 the gutter is 2, so three rows need (16 + 4) * 3 = 60. A label
    // width of 21 and a candidate width of 56 give a text column of 60, and the grid spans 12 to
    // 95 across and 12 to 72 down.
    const int32 gridHeight = (height + 2 * gutter) * rows;
    grid->AsIHBWin()->SetArea(kGridOffset, kGridOffset, kGridOffset + labelWidth + 2 + textColumn,
                              kGridOffset + gridHeight);
    // The input method's selection is not checked against its own count: one
    // past the list selects nothing.
    if (any && record->selection < record->count)
    {
        grid->SetSelection(kLabelColumn, int32(record->selection));
        grid->MakeCellVisible(kLabelColumn, int32(record->selection));
    }
    else
        grid->ClearSelection();
    // The same example gives a window of 21 + 28 + 60 = 109 by 60 + 24 = 84. The extra height is
    // twice the grid's offset, leaving 12 above and below. The size has to be set before the
    // window is fitted into its parent.
    SetSize(labelWidth + kExtraWidth + textColumn, gridHeight + kExtraHeight);
    KeepInsideParent();
    InvalidateSelfAndParents();
}
