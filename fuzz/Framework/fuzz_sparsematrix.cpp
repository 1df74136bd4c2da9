// Arbitrary bytes as a run of sparse matrix operations (inserts, removals of
// cells, columns and rows, range queries) at indices near 0 and near both
// ends of the 32-bit range, checked against a std::map model after every
// step; or as a run of grid operations (texts set with every shift mode,
// clears, deletions, copies and moves of columns and rows, sorts, limits,
// sizes, scrolling, keys, clicks and paints) after which every cell record
// sits at its own key and the texts agree with what the grid reports.
// Layouts fill grids from their data, so any index and size can come.
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzControlBed.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_sparsematrix
{
namespace
{
// Each step adds at most one cell and CheckExtremes walks the whole model after it, so the cap
// holds the model to 300 cells and the work of a long input to a few hundred short walks.
constexpr uint32 kFuzzMatrixSteps = 300;
constexpr uint32 kFuzzGridSteps = 120;

// Near 0, or near either end of the 32-bit range.
int32 Index(cFuzzByteReader& bytes)
{
    const uint8_t kind = bytes.Next<uint8_t>();
    const int32 offset = int32(bytes.Next<uint8_t>() % 16);
    switch (kind % 4)
    {
    case 0:
        return INT32_MIN + offset;
    case 1:
        return INT32_MAX - offset;
    default:
        return offset - 4;
    }
}

// ---------------------------------------------------------------------------
// The matrix against a map keyed (row, column), which is its order.

using tModel = std::map<std::pair<int32, int32>, int>;

// Removes from the model what RemoveCol or RemoveRow must remove from the matrix: the half-open
// span from first to first + count. A zero or negative count makes the span empty, so the matrix
// too must then remove nothing.
void EraseSpan(tModel& model, bool columns, int32 first, int32 count)
{
    // Summed in 64 bits because first can sit at the top of the range: INT32_MAX - 2 plus 10 would
    // overflow an int32 and lose the span's end.
    const int64 end = int64(first) + count;
    std::erase_if(model,
                  [&](const auto& entry)
                  {
                      const int64 at = columns ? entry.first.second : entry.first.first;
                      return at >= first && at < end;
                  });
}

void CheckRange(cJXSparseMatrix<int>& matrix, const tModel& model, cFuzzByteReader& bytes)
{
    // The bounds are drawn independently, so a minimum may exceed its maximum. No model entry
    // matches then, and the matrix must return 0 cells; the max with 0 below keeps a negative
    // count from becoming a huge vector size.
    int32 minCol = Index(bytes), maxCol = Index(bytes), minRow = Index(bytes), maxRow = Index(bytes);
    std::vector<cJXSparseMatrix<int>::UserCell> cells(
        size_t(std::max(0, matrix.GetCellCountForRange(minCol, maxCol, minRow, maxRow))));
    FuzzRequire(matrix.GetCellRange(minCol, maxCol, minRow, maxRow, cells.data()) == int32(cells.size()));
    size_t at = 0;
    // The map runs by row and then column, so this walk also requires GetCellRange to return its
    // cells in that order. The size test comes first in the condition to keep cells[at] in bounds.
    for (const auto& [position, value] : model)
        if (position.second >= minCol && position.second <= maxCol && position.first >= minRow &&
            position.first <= maxRow)
        {
            FuzzRequire(at < cells.size() && cells[at].mnRow == position.first &&
                        cells[at].mnCol == position.second && cells[at].mValue == value);
            ++at;
        }
    // Catches cells the matrix returned beyond those in the model.
    FuzzRequire(at == cells.size());
}

// Requires an empty matrix to answer INT32_MIN for both column and row. InsertCell must refuse
// that index, so the answer can't be confused with a stored cell.
void CheckExtremes(cJXSparseMatrix<int>& matrix, const tModel& model)
{
    int32 row = 0, low = 0, high = 0;
    const int32 minCol = matrix.GetMinUsedCol(row);
    if (model.empty())
    {
        FuzzRequire(minCol == INT32_MIN && row == INT32_MIN);
        FuzzRequire(!matrix.GetMinMaxUsedRow(low, high));
        return;
    }
    // The map is ordered by row first, so its ends give the lowest and highest row directly, but
    // the lowest column needs a full scan.
    int32 expectedMin = INT32_MAX;
    for (const auto& entry : model)
        expectedMin = std::min(expectedMin, entry.first.second);
    FuzzRequire(minCol == expectedMin);
    FuzzRequire(matrix.GetMinMaxUsedRow(low, high) && low == model.begin()->first.first &&
                high == model.rbegin()->first.first);
}

void RunMatrix(cFuzzByteReader& bytes)
{
    cJXSparseMatrix<int> matrix;
    tModel model;
    for (uint32 step = 0; step < kFuzzMatrixSteps && bytes.Left(); ++step)
    {
        const int32 col = Index(bytes), row = Index(bytes);
        // The cast through int8_t gives counts from -128 to 127, so removals also get zero and
        // negative counts.
        const int32 count = int32(int8_t(bytes.Next<uint8_t>()));
        int old = -1;
        switch (bytes.Next<uint8_t>() % 5)
        {
        case 0:
        {
            // Looked up before the insert, and model[] is used only when the key exists, since it
            // would otherwise create an entry and spoil the size check below.
            const bool had = model.count({row, col}) != 0;
            const int before = had ? model[{row, col}] : -1;
            const bool stored = matrix.InsertCell(col, row, int(step), &old);
            FuzzRequire(stored == (col != INT32_MIN && row != INT32_MIN));
            if (stored)
            {
                // The old value is checked only on an overwrite. Values are step numbers, so each
                // insert stores a different one and a stale old value shows.
                FuzzRequire(!had || old == before);
                model[{row, col}] = int(step);
            }
            break;
        }
        case 1:
            FuzzRequire(matrix.RemoveCell(col, row, &old) == (model.erase({row, col}) == 1));
            break;
        case 2:
            matrix.RemoveCol(col, count);
            EraseSpan(model, true, col, count);
            break;
        case 3:
            matrix.RemoveRow(row, count);
            EraseSpan(model, false, row, count);
            break;
        default:
            CheckRange(matrix, model, bytes);
            break;
        }
        FuzzRequire(matrix.GetCellCount() == int32(model.size()));
        CheckExtremes(matrix, model);
    }
    // Walks both containers side by side: the iterator must visit the cells by row, then column,
    // and end exactly where the model does.
    auto at = matrix.begin();
    for (const auto& entry : model)
    {
        FuzzRequire(at != matrix.end() && at.Row() == entry.first.first && at.Col() == entry.first.second);
        ++at;
    }
    FuzzRequire(at == matrix.end());
}

// ---------------------------------------------------------------------------
// The grid

// Every record sits at its own key, and every text the matrix holds is what
// the grid reports for that cell.
void CheckGrid(cHBWinGrid& grid)
{
    cHBWinGrid::tCells* cells = nullptr;
    FuzzRequire(grid.GetMatrixData(cells));
    int32 count = 0;
    for (auto at = cells->begin(); at != cells->end(); ++at, ++count)
    {
        // A record carries its own copy of its column and row, so an operation that moves it to
        // another key must update both.
        const cIHBWinGrid::CellData* cell = at->mValue;
        FuzzRequire(cell && cell->mnCol == at.Col() && cell->mnRow == at.Row());
        if (cell->mnType != cIHBWinGrid::kCellText)
            continue;
        cJXString text;
        FuzzRequire(grid.GetCellTextValue(cell->mnCol, cell->mnRow, text));
        // The content is read as a cJXString only after the type test above has skipped the other
        // kinds of cell. Only the lengths are compared.
        const auto* stored = static_cast<const cJXString*>(cell->mpContent);
        FuzzRequire(text.Strlen() == stored->Strlen());
    }
    FuzzRequire(count == cells->GetCellCount());
}

void GridStep(cHBWinGrid& grid, cFuzzByteReader& bytes)
{
    const int32 col = Index(bytes), row = Index(bytes);
    const int32 count = int32(int8_t(bytes.Next<uint8_t>()));
    const int32 mode = bytes.Next<uint8_t>() % 7;
    cHBWinGrid::tCells* cells = nullptr;
    // Fetched before the operation and read again after it, so the count checks rely on the grid
    // keeping the same matrix object throughout.
    grid.GetMatrixData(cells);
    const int32 before = cells->GetCellCount();
    switch (bytes.Next<uint8_t>() % 14)
    {
    case 0:
    case 1:
    {
        const std::string text(1 + bytes.Next<uint8_t>() % 4, char('a' + bytes.Next<uint8_t>() % 26));
        // Mode 6 appends instead of using the row drawn, and its shift mode becomes 6 % 6 = 0;
        // modes 0 to 5 pass through unchanged.
        const int32 atRow = mode == 6 ? cIHBWinGrid::kAppend : row;
        grid.SetCellTextValue(col, atRow, text.c_str(), 0, int32(mode % 6), false);
        // Whatever the shift mode, setting one text may add at most one record.
        FuzzRequire(cells->GetCellCount() <= before + 1);
        break;
    }
    case 2:
        grid.ClearCellRect(col, row, count, count);
        FuzzRequire(cells->GetCellCount() <= before);
        break;
    case 3:
        grid.DeleteColumns(col, count, mode);
        FuzzRequire(cells->GetCellCount() <= before);
        break;
    case 4:
        grid.DeleteRows(row, count, mode);
        FuzzRequire(cells->GetCellCount() <= before);
        break;
    case 5:
        // The remainder keeps the sign, so the count runs from -7 to 7.
        grid.CopyColumns(col, Index(bytes), count % 8, mode & 1);
        // The low bit of mode is the call's last argument. When it is set the cell count must not
        // grow; when it is clear the copy may add cells, so nothing is required.
        FuzzRequire((mode & 1) == 0 || cells->GetCellCount() <= before);
        break;
    case 6:
        grid.CopyRows(row, Index(bytes), count % 8, mode & 1);
        FuzzRequire((mode & 1) == 0 || cells->GetCellCount() <= before);
        break;
    case 7:
        (mode & 1 ? grid.SortColumn(col, mode & 2, mode & 4, nullptr)
                  : grid.SortRow(row, mode & 2, mode & 4, nullptr));
        // Sorting may only rearrange records, never add or drop one.
        FuzzRequire(cells->GetCellCount() == before);
        break;
    case 8:
        grid.SetCellLimits(count, int32(int8_t(bytes.Next<uint8_t>())));
        break;
    case 9:
        (mode & 1 ? grid.SetColumnWidth(col, count % 8, int32(bytes.Next<uint8_t>()) - 8)
                  : grid.SetRowHeight(row, count % 8, int32(bytes.Next<uint8_t>()) - 8));
        break;
    case 10:
        // The drop-down flag is masked out here as in RunGrid, so neither place ever passes it to
        // the grid.
        grid.SetFlags(bytes.Next<uint32_t>() & ~cIHBWinGrid::kDropDown);
        grid.SetDefaultColumnWidth(bytes.Next<uint8_t>() % 3 == 0 ? 0 : 100);
        grid.SetDefaultRowHeight(bytes.Next<uint8_t>() % 3 == 0 ? 0 : 20);
        break;
    case 11:
        grid.ScrollCellsVertically(count * 1000);
        grid.ScrollCellsHorizontally(Index(bytes));
        grid.SetFirstVisibleCell(col, row);
        break;
    case 12:
    {
        // mode is at most 6, so the key codes sent are 33 to 39.
        cHBMessage message{cHBMessage::KeyDown, uint32(33 + mode % 13), uint32(count & 7), 0};
        grid.AsIHBWin()->DoMessage(message);
        cHBMessage press =
            cHBMessage::Mouse(cHBMessage::MouseDownL, bytes.Next<uint8_t>(), bytes.Next<uint8_t>(), 0);
        grid.AsIHBWin()->DoMessage(press);
        break;
    }
    default:
    {
        grid.Refresh();
        grid.AsIHBWin()->Plot();
        cJXRect rect;
        grid.GetCellRect(col, row, rect);
        break;
    }
    }
}

// Puts a new grid in the control bed's main window and checks every record after each step, so a
// broken key is caught at the step that caused it.
void RunGrid(cFuzzByteReader& bytes)
{
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    auto* grid = new cHBWinGrid(bytes.Next<uint32_t>() & ~cIHBWinGrid::kDropDown);
    // Adding 1 keeps both sizes between 1 and 256, never zero.
    grid->SetArea(0, 0, bytes.Next<uint8_t>() + 1, bytes.Next<uint8_t>() + 1);
    FuzzRequire(bed.mpMain->ChildAdd(grid->AsIHBWin()));
    for (uint32 step = 0; step < kFuzzGridSteps && bytes.Left(); ++step)
    {
        GridStep(*grid, bytes);
        CheckGrid(*grid);
    }
    // The bed is reached through Get and not built here, so the grid is taken out of its window
    // before the next input adds another.
    bed.mpMain->ChildDelete(grid->AsIHBWin());
}
} // namespace

// The low bit of the first byte picks the grid (odd) or the matrix (even); the same reader then
// supplies the bytes for the steps.
int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    if (bytes.Next<uint8_t>() & 1)
        RunGrid(bytes);
    else
        RunMatrix(bytes);
    return 0;
}
} // namespace fuzz_sparsematrix

QM_FUZZ_ENTRY(sparsematrix)
