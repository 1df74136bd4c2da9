/*
 * Edits a list of position and colour pairs through a grid whose row i stands for mEntries[i].
 * SetValue unpacks the flat array into mEntries, BuildControls draws buttons and rows from it, and
 * GetValue packs it again. Add, Delete and a picked colour change mEntries first and then the
 * grid; Refresh goes the other way, sorting the grid and reading its text into mEntries. Button,
 * click and drawing notices arrive through DoMessage. Code that changes one side must update the
 * other, or the rows and entries no longer match.
 */
#include "VQMRes/Editors/cKZColorSequenceEntryView.h"

#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZResViewControls.h"
#include "VQMRes/Editors/cHBWinColorPicker2.h"

#include <cstdlib>

namespace
{
constexpr uint16 kSequenceValueType = 0x8006;
constexpr int32 kSequenceGap = 5;
constexpr int32 kMinEntriesToDelete = 2;
constexpr int32 kDeleteAndRedraw = 3;
constexpr int32 kColourKind = 1;

// Compares positions as numbers, so 9 sorts before 10, which a text comparison would reverse. A
// cell that is missing, empty or not text counts as 0.
int PositionOrder(const cIHBWinGrid::CellData* a, const cIHBWinGrid::CellData* b)
{
    const auto number = [](const cIHBWinGrid::CellData* cell)
    {
        if (!cell || cell->mnType != cIHBWinGrid::kCellText || !cell->mpContent)
            return 0;
        return std::atoi(static_cast<const cJXString*>(cell->mpContent)->ToChar());
    };
    return number(a) - number(b);
}
} // namespace

cKZColorSequenceEntryView::tEntries cKZColorSequenceEntryView::EntriesOf(const cIHBVariant& value)
{
    tEntries entries;
    const uint32* elements = value.GetType() == kSequenceValueType ? value.RefUint32() : nullptr;
    // Testing index + 1 drops an odd last element: 5 elements give 2 entries. A value of another
    // type leaves elements null and gives none.
    for (uint32 index = 0; elements && index + 1 < value.GetCount(); index += 2)
        entries.push_back({elements[index], elements[index + 1]});
    return entries;
}

void cKZColorSequenceEntryView::AddEntry(tEntries& entries, int32 selectedRow)
{
    if (entries.empty())
    {
        entries.push_back({0, kFirstColour});
        return;
    }
    // With 4 entries, selectedRow 1 puts a copy of entry 1 at index 2, while -1 or 9 puts a copy
    // of entry 3 at index 4.
    size_t at = entries.size() - 1;
    if (selectedRow >= 0 && size_t(selectedRow) < at)
        at = size_t(selectedRow);
    // The inserted value is a reference into the same vector; std::vector handles that for a
    // single element even when it has to reallocate.
    entries.insert(entries.begin() + std::ptrdiff_t(at) + 1, entries[at]);
}

void cKZColorSequenceEntryView::SetValue(const cIHBVariant& value)
{
    cKZStandardTypeEntryView::SetValue(value);
    mEntries = EntriesOf(value);
}

void cKZColorSequenceEntryView::GetValue(cIHBVariant& value)
{
    std::vector<uint32> elements;
    for (const auto& [position, colour] : mEntries)
    {
        elements.push_back(position);
        elements.push_back(colour);
    }
    mValue.RefUint32(elements.data(), uint32(elements.size()));
    value.CopyFrom(mValue);
}

void cKZColorSequenceEntryView::BuildControls()
{
    int32 left = kSequenceGap, top = kSequenceGap, bottom = kSequenceGap;
    for (const auto& [id, caption] :
         {std::pair{kAddID, "Add"}, std::pair{kDeleteID, "Delete"}, std::pair{kRefreshID, "Refresh"}})
        if (cIHBWin* button = KZResViewControls::AddCaptionButton(*this, left, top, id, cJXString(caption)))
        {
            // The next button starts at this one's right edge, so a button that could not be made
            // leaves no hole in the row.
            left = button->GetR();
            if (id == kAddID)
                bottom = button->GetB();
        }
    AddGrid(bottom);
}

void cKZColorSequenceEntryView::AddGrid(int32 top)
{
    cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid);
    cIHBWin* window = grid->AsIHBWin();
    window->SetID(kGridID);
    window->SetArea(kSequenceGap, top, GetW() - kSequenceGap, GetH() - 23);
    grid->SetFlag(cIHBWinGrid::kColumnHeadings | cIHBWinGrid::kFocusRepaints);
    grid->ClearFlag(cIHBWinGrid::kRowHeadings);
    const uint32 black = MakeFillColor(0, 0, 0);
    grid->SetDefaultFontColor(black, 0);
    grid->SetDefaultFontColor(mWhite, 1);
    grid->SetGridColors(black, black);
    grid->SetBackgroundColor(MakeFillColor(224, 224, 224));
    grid->SetSelectionRules(2, 1);
    const char* headings[] = {"Position", "Value", "Color"};
    for (int32 column = 0; column < 3; ++column)
        grid->SetColumnHeading(column, cJXString(headings[column]));
    // Directs the grid's drawing notices to this window, where DoMessage hands those for cells to
    // OnOwnerDraw.
    grid->SetOwnerDrawNotification(this);
    if (!ChildAdd(window))
        return;
    // Set only once the grid is a child, so mpGrid stays null after a failed add and the other
    // methods test for that. It has to precede the loop, because RefreshGridRow does nothing while
    // it is null.
    mpGrid = grid;
    for (uint32 index = 0; index < mEntries.size(); ++index)
        RefreshGridRow(index);
}

void cKZColorSequenceEntryView::RefreshGridRow(uint32 index)
{
    if (!mpGrid || index >= mEntries.size())
        return;
    const auto& [position, colour] = mEntries[index];
    cJXString text;
    text.Sprintf("%d", int32(position));
    mpGrid->SetCellTextValue(0, int32(index), text.ToChar(), text.Strlen(), 0, true);
    // Eight hex digits, alpha first: 0x80FF0000 becomes "80ff0000", which Refresh parses in base
    // 16.
    text.Sprintf("%08lx", static_cast<unsigned long>(colour));
    mpGrid->SetCellTextValue(1, int32(index), text.ToChar(), text.Strlen(), 0, true);
    mpGrid->SetCellTextValue(int32(kColourColumn), int32(index), "", 0, 0, false);
    // The cell colour takes red, green and blue and leaves out alpha; OnOwnerDraw paints the
    // swatch from the full 32-bit colour.
    mpGrid->SetCellColors(int32(kColourColumn), int32(index), kColourKind,
                          MakeFillColor(uint8(colour >> 16), uint8(colour >> 8), uint8(colour)));
}

// Answers -1 both without a grid and without a selection, so a caller that gets 0 or more also
// knows that mpGrid is set.
int32 cKZColorSequenceEntryView::SelectedRow() const
{
    int32 column = 0, row = -1;
    return mpGrid && mpGrid->GetSelection(column, row) ? row : -1;
}

bool cKZColorSequenceEntryView::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cHBMessage::Command:
        return message.mData1 == cHBMessage::kStandardNotification && OnButton(uint32(message.mData2));
    case cIHBWinGrid::kNoticeClick:
        OnCellPressed();
        return true;
    case cIHBWinGrid::kOwnerDrawCell:
        // For this notice mData2 carries the address of the grid's OwnerDrawInfo, not a number.
        return OnOwnerDraw(reinterpret_cast<const void*>(message.mData2));
    case cIHBWinGrid::kOwnerDrawVerticalLine:
    case cIHBWinGrid::kOwnerDrawHorizontalLine:
        return true;
    default:
        return false;
    }
}

bool cKZColorSequenceEntryView::OnButton(uint32 id)
{
    if (id == kRefreshID)
        Refresh();
    else if (id == kDeleteID)
        Delete();
    else if (id == kAddID)
        Add();
    return true;
}

// Takes over what the cells say, in position order, and rewrites each row from the parsed result,
// so a colour typed as "ff" comes back as "000000ff" with a matching swatch.
void cKZColorSequenceEntryView::Refresh()
{
    if (!mpGrid)
        return;
    // The sort has to come before the loop, which then stores the rows in mEntries in their new
    // order.
    mpGrid->SortColumn(0, 0, true, &PositionOrder);
    for (uint32 index = 0; index < mEntries.size(); ++index)
    {
        cJXString position, colour;
        mpGrid->GetCellTextValue(0, int32(index), position);
        mpGrid->GetCellTextValue(1, int32(index), colour);
        // A position of -5 is held as 4294967291 and shown as -5 again through the int32 cast in
        // RefreshGridRow. Text that is not a number gives 0.
        mEntries[index] = {uint32(std::atoi(position.ToChar())),
                           uint32(std::strtoul(colour.ToChar(), nullptr, 16))};
        RefreshGridRow(index);
    }
}

void cKZColorSequenceEntryView::Delete()
{
    const int32 row = SelectedRow();
    // The last remaining entry cannot be deleted. A row of 0 or more from SelectedRow also means
    // that the grid exists, so mpGrid needs no test below.
    if (row < 0 || size_t(row) >= mEntries.size() || mEntries.size() < size_t(kMinEntriesToDelete))
        return;
    mEntries.erase(mEntries.begin() + row);
    mpGrid->DeleteRows(row, 1, kDeleteAndRedraw);
}

void cKZColorSequenceEntryView::Add()
{
    const int32 selected = SelectedRow();
    const size_t before = mEntries.size();
    AddEntry(mEntries, selected);
    // Repeats AddEntry's choice of row to find the index of the new entry. With 4 entries and row
    // 1 selected it is min(1, 3) + 1 = 2, so rows 2 to 4 are rewritten because their entries moved
    // down; in an empty sequence it is 0.
    const size_t added =
        before == 0 ? 0 : std::min(size_t(selected < 0 ? before - 1 : selected), before - 1) + 1;
    for (size_t index = added; index < mEntries.size(); ++index)
        RefreshGridRow(uint32(index));
}

void cKZColorSequenceEntryView::OnCellPressed()
{
    int32 column = 0, row = 0;
    if (!mpGrid || !mpGrid->GetSelection(column, row) || row < 0 || size_t(row) >= mEntries.size() ||
        mEntries.size() < size_t(kMinEntriesToDelete) || column != int32(kColourColumn))
        return;
    mEntries[size_t(row)].second = cHBWinColorPicker2::PickColor(mEntries[size_t(row)].second);
    RefreshGridRow(uint32(row));
}

bool cKZColorSequenceEntryView::OnOwnerDraw(const void* data)
{
    const auto* info = static_cast<const cIHBWinGrid::OwnerDrawInfo*>(data);
    // The row is checked against mEntries as well, since the grid may ask to draw a row that has
    // no entry.
    if (!info || info->mnCol != int32(kColourColumn) || info->mnRow < 0 ||
        size_t(info->mnRow) >= mEntries.size() || !info->mpRect)
        return true;
    cIHBBuffer* buffer = nullptr;
    cJXRect area;
    if (mpGrid && mpGrid->GetBufferToDrawTo(buffer, area) && buffer)
    {
        cJXRect swatch = *info->mpRect;
        swatch.left += 1;
        swatch.top += 1;
        cHBWinColorPicker2::FillWithTransparencyGrid(*buffer, swatch, mEntries[size_t(info->mnRow)].second);
    }
    // False is the answer for a swatch cell that has an entry, even when no buffer was available;
    // other cells and the grid lines get true.
    return false;
}
