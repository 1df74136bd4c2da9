// The layout writer's attributes of a grid: its defaults, its flags and the
// cell, column and row records the reader kept.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/Game/HBUIScript/WinGridCellData.h"
#include "HBFrame/Game/HBUIScript/WinGridColData.h"
#include "HBFrame/Game/HBUIScript/WinGridRowData.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstring>

namespace
{
// Set in a cell's flags when the record carries a font and five format values after its text or
// key.
constexpr uint32 kGridCellFormatted = 0x1000;
// Set when the cell's content is literal text; when clear, the content is a group and instance
// key.
constexpr uint32 kGridCellText = 0x40000;

// Serves two tables that are tested differently: single flags go through IsFlagSet, while group
// words need every bit of the mask to be present.
struct tGridFlagWord
{
    const char* mWord;
    uint32 mMask;
};
constexpr tGridFlagWord kGridFlagWords[] = {
    {"fnone", 0},
    {"fedit", 0x1},
    {"fhscroll", 0x2},
    {"fvscroll", 0x4},
    {"fcolheading", 0x8},
    {"frowheading", 0x10},
    {"fcolgrid", 0x20},
    {"frowgrid", 0x40},
    {"finsmode", 0x80},
    {"fopqbkgnd", 0x100},
    {"fdoutline", 0x200},
    {"fdgridoutline", 0x400},
    {"fcellwrap", 0x800},
    {"fallownosel", 0x1000},
    {"ffixcolcnt", 0x2000},
    {"ffixrowcnt", 0x4000},
    {"fdpastlastcol", 0x8000},
    {"fdpastlastrow", 0x10000},
    {"fcelloverlap", 0x20000},
    {"fdrpdnmenu", 0x40000},
    {"fhlcelldata", 0x80000},
};
// Read back after the single flags, a group word sets or clears every flag
// of its mask; written only when all of them are set, it changes nothing.
constexpr tGridFlagWord kGridGroupWords[] = {{"fdefault", 0x19BFF}, {"fall", 0xFFFFFFFF}};

// Every single flag is written, on or off, so the output states the cleared ones too. Group words
// are only ever written as true and must follow the single flags.
void WriteGridFlags(cIHBWinGrid* control, cJXString& text)
{
    for (const tGridFlagWord& row : kGridFlagWords)
        script_tag_binary(text, row.mWord, control->IsFlagSet(row.mMask));
    // The comparison asks for the whole mask, not for some bit of it. Flags of 0x19BFF write
    // "fdefault", but 0x19BFE does not, because bit 0x1 is missing. "fall" needs all 32 bits.
    const uint32 flags = control->GetFlags();
    for (const tGridFlagWord& row : kGridGroupWords)
        if ((flags & row.mMask) == row.mMask)
            script_tag_binary(text, row.mWord, true);
}

// The outputs of the getters start at zero, so a value that a getter leaves alone is written as 0
// and not as leftover memory.
void WriteGridDefaults(cIHBWinGrid* control, cJXString& text)
{
    WriteSlotFont(control->AsIHBWin(), text, "font", 0);
    uint32 native = 0;
    control->GetDefaultFontColor(native, 0);
    script_tag_nativecolor(text, "fontcolor", native);
    script_tag_int(text, "textalign", control->GetDefaultTextAlignment());
    // Wrapping goes out as the number 1 or 0, unlike the grid flags, which use the binary form.
    script_tag_int(text, "textwrapping", control->GetDefaultTextWrapping() ? 1 : 0);
    int32 gutters[4] = {};
    control->GetGutters(gutters[0], gutters[1], gutters[2], gutters[3]);
    script_tag_quad(text, "gutters", gutters[0], gutters[1], gutters[2], gutters[3]);
    int32 rule = 0;
    int32 maximum = 0;
    control->GetSelectionRules(rule, maximum);
    script_tag_int(text, "selrule", rule);
    script_tag_int(text, "maxselcount", maximum);
    script_tag_nativecolor(text, "olinecolor", control->GetOutlineColor());
    script_tag_int(text, "dcolwidth", control->GetDefaultColumnWidth());
    script_tag_int(text, "drowheight", control->GetDefaultRowHeight());
    int32 columnHeader = 0;
    int32 rowHeader = 0;
    control->GetHeaderSizes(columnHeader, rowHeader);
    script_tag_int(text, "colhdrsz", columnHeader);
    script_tag_int(text, "rowhdrsz", rowHeader);
}

// The reader splits a record at commas outside double quotes, so a text
// holding a comma goes between quotes; quotes of its own cannot stand.
cJXString CellTextField(const cJXString& own)
{
    // Quotes are removed before the search for a comma, so the pair added below is the only one in
    // the field. The text a "b", c is first reduced to a b, c and then put between quotes as a
    // whole.
    const cJXString kept = WithoutDoubleQuotes(own);
    if (!std::memchr(kept.Data(), ',', kept.Strlen()))
        return kept;
    cJXString quoted;
    quoted.Sprintf("\"%s\"", kept.ToChar());
    return quoted;
}

// Builds one of two shapes. A plain cell ends after its text or key; a formatted cell goes on with
// a font name and five format values. The flags are part of the record, and the same flags decide
// which shape is used.
cJXString CellRecord(int32 column, int32 row, const WinGridCellData& cell)
{
    // A key fills two comma-separated fields where text fills one: group 0x12 and instance 0x34
    // give 00000012,00000034. It must not pass through CellTextField, which would quote it into a
    // single field because of its comma.
    cJXString textPart;
    if (cell.mnFlags & kGridCellText)
        textPart = CellTextField(cell.mText);
    else
        textPart.Sprintf("%08x,%08x", cell.mnGroup, cell.mnInstance);
    cJXString record;
    if (!(cell.mnFlags & kGridCellFormatted))
    {
        // Column 2, row 5, flags 0x40000 and the text Name give 2,5,00040000,Name.
        record.Sprintf("%d,%d,%08x,%s", column, row, cell.mnFlags, textPart.ToChar());
        return record;
    }
    cIHBWinCtrlMgr* controls = JX::WCM();
    // Without a control manager, or without a mapping for the ID, the font is written as "NONAME",
    // which keeps the format values after it in their places.
    const cIHBString* font = controls ? controls->GetFontMapping(int(cell.mnFontMappingID)) : nullptr;
    // Written with their prefix: the reader takes digits without one as
    // decimal.
    const auto& f = cell.mFormat;
    record.Sprintf("%d,%d,%08x,%s,%s,0x%08x,0x%08x,0x%08x,0x%08x,0x%08x", column, row, cell.mnFlags,
                   textPart.ToChar(), font ? font->ToChar() : "NONAME", f[0], f[1], f[2], f[3], f[4]);
    return record;
}

// The record holds its own column numbers, so the matrix position is ignored. The two unnamed
// parameters are there to fit the function pointer that WriteGridRecords takes. The trailing space
// is part of the written value.
cJXString ColumnRecord(int32, int32, const WinGridColData& column)
{
    cJXString record;
    record.Sprintf("%d,%d,%d ", column.mnColumn, column.mnSecond, column.mnWidth);
    return record;
}

// Takes its range from the record as well: first row 2, last row 4 and height 20 give "2,4,20 ".
cJXString RowRecord(int32, int32, const WinGridRowData& row)
{
    cJXString record;
    record.Sprintf("%d,%d,%d ", row.mnFirstRow, row.mnLastRow, row.mnHeight);
    return record;
}

// Rows in ascending order, within a row the records by ascending column.
template <class T>
void WriteGridRecords(cIHBWin* window, cJXString& text, const char* keyword,
                      cJXString (*format)(int32, int32, const T&))
{
    // The record type names the window parameter its matrix is stored under. A grid without that
    // matrix simply writes no records of the kind.
    auto* matrix = OwnedParam<cJXSparseMatrix<T>>(window, T::kParamID);
    if (!matrix)
        return;
    int32 row = 0;
    // The cursor is 64 bits wide so that stepping past row 2147483647 gives 2147483648 instead of
    // overflowing. It starts at the lowest 32-bit value so that negative indices are covered. With
    // rows 0 and 4 in use, the search finds 0, resumes from 1, finds 4, resumes from 5 and stops.
    for (int64 fromRow = INT32_MIN; matrix->NextUsedRow(fromRow, row); fromRow = int64(row) + 1)
    {
        int32 column = 0;
        for (int64 fromColumn = INT32_MIN; matrix->NextUsedColInRow(row, fromColumn, column);
             fromColumn = int64(column) + 1)
        {
            T* record = nullptr;
            // A position that yields no record is passed over, because the formatters dereference
            // what they are given.
            if (matrix->GetCellPtr(column, row, &record) && record)
                script_tag_quoted(text, keyword, format(column, row, *record));
        }
    }
}
} // namespace

// Defaults and flags come before the individual records. The three record calls share one walk and
// differ in type, keyword and formatter; the formatter has to accept the type named in the angle
// brackets.
void unscript(cIHBWinGrid* control, cJXString& text)
{
    WriteGridDefaults(control, text);
    WriteGridFlags(control, text);
    uint32 columns = 0;
    uint32 rows = 0;
    control->GetGridColors(columns, rows);
    script_tag_nativecolor(text, "colgridclr", columns);
    script_tag_nativecolor(text, "rowgridclr", rows);
    cIHBWin* window = control->AsIHBWin();
    WriteGridRecords<WinGridCellData>(window, text, "wingridcell", CellRecord);
    WriteGridRecords<WinGridColData>(window, text, "wingridcol", ColumnRecord);
    WriteGridRecords<WinGridRowData>(window, text, "wingridrow", RowRecord);
}
