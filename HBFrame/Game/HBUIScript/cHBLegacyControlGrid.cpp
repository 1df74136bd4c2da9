// The grid family: the grid's defaults and flags, then its cell, column and
// row records. A copy of every record applied stays on the window, in three
// sparse matrices, for the layout writer.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/WinGridCellData.h"
#include "HBFrame/Game/HBUIScript/WinGridColData.h"
#include "HBFrame/Game/HBUIScript/WinGridRowData.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <cstdio>

namespace
{
namespace nGridLayout
{
using tGrid = cIHBWinGrid;

// The numbers are written out because the flag words take 0x160C to 0x1622 in between. Apart from
// kDrawOutline, those are given in kGridFlags.
enum tGridWord : uint32
{
    kFontColor = 0x1601,
    kTextAlign = 0x1602,
    kTextWrapping = 0x1603,
    kOutlineColor = 0x1604,
    kSelectionRule = 0x1605,
    kMaxSelectionCount = 0x1606,
    kDefaultColumnWidth = 0x1607,
    kDefaultRowHeight = 0x1608,
    kEnableHeaders = 0x1609,
    kColumnHeadingSize = 0x160A,
    kRowHeadingSize = 0x160B,
    kDrawOutline = 0x1616, // one of the flag words, read for the outline too
    kColumnGridColor = 0x1623,
    kRowGridColor = 0x1624,
    kCell = 0x1625,
    kColumn = 0x1626,
    kRow = 0x1627,
};

// One entry serves twice: the vocabulary registers its word under its keyword, and ApplyFlags
// reads that keyword and applies the bits. A new flag therefore needs only a new row.
struct tGridFlag
{
    const char* word;
    uint32 keyword;
    uint32 bits;
};
// ApplyFlags follows the table's order, so a later row has the last word on a shared bit. "fall"
// set to yes turns on every bit even if "fedit" was given as no. "fnone" carries no bits and so
// changes nothing.
constexpr tGridFlag kGridFlags[] = {
    {"fnone", 0x160C, 0},
    {"fedit", 0x160D, tGrid::kFocusRepaints},
    {"fhscroll", 0x160E, tGrid::kHorizontalScrollBar},
    {"fvscroll", 0x160F, tGrid::kVerticalScrollBar},
    {"fcolheading", 0x1610, tGrid::kColumnHeadings},
    {"frowheading", 0x1611, tGrid::kRowHeadings},
    {"fcolgrid", 0x1612, tGrid::kVerticalLines},
    {"frowgrid", 0x1613, tGrid::kHorizontalLines},
    {"finsmode", 0x1614, tGrid::kInsertToggle},
    {"fopqbkgnd", 0x1615, tGrid::kFillBackground},
    {"fdoutline", kDrawOutline, tGrid::kOutlineWindow},
    {"fdgridoutline", 0x1617, tGrid::kOutlineCells},
    {"fcellwrap", 0x1618, tGrid::kOneLineRows},
    {"fallownosel", 0x1619, tGrid::kListboxOwnerFlag},
    {"ffixcolcnt", 0x161A, tGrid::kColumnRangeFixed},
    {"ffixrowcnt", 0x161B, tGrid::kRowRangeFixed},
    {"fdpastlastcol", 0x161C, tGrid::kUnboundedColumns},
    {"fdpastlastrow", 0x161D, tGrid::kUnboundedRows},
    {"fcelloverlap", 0x161E, tGrid::kTextOverflows},
    {"fdrpdnmenu", 0x161F, tGrid::kDropDown},
    {"fhlcelldata", 0x1620, tGrid::kTextBackgroundBox},
    {"fdefault", 0x1621, 0x19BFF},
    {"fall", 0x1622, 0xFFFFFFFF},
};

constexpr cHBLegacyControl::tWord kGridWords[] = {
    {"HBWinGrid", tGrid::kCLSID},       {"IHBWinGrid", tGrid::kIID},
    {"fontcolor", kFontColor},          {"textalign", kTextAlign},
    {"textwrapping", kTextWrapping},    {"olinecolor", kOutlineColor},
    {"selrule", kSelectionRule},        {"maxselcount", kMaxSelectionCount},
    {"dcolwidth", kDefaultColumnWidth}, {"drowheight", kDefaultRowHeight},
    {"enablehdr", kEnableHeaders},      {"colhdrsz", kColumnHeadingSize},
    {"rowhdrsz", kRowHeadingSize},
};
// Registered after the flag words, in a table of their own. The three wingrid words each carry a
// delimited text record and may occur many times.
constexpr cHBLegacyControl::tWord kGridRecordWords[] = {
    {"colgridclr", kColumnGridColor}, {"rowgridclr", kRowGridColor},
    {"wingridcell", kCell},           {"wingridrow", kRow},
    {"wingridcol", kColumn},
};

constexpr uint32 kDefaultFontID = 0x68963C4C;

// Cell record flags the reader acts on.
constexpr uint32 kCellFormatted = 0x1000;
constexpr uint32 kCellImage = 0x2000;
constexpr uint32 kCellTextResource = 0x10000;
constexpr uint32 kCellText = 0x40000;
constexpr uint32 kCellEditable = 0x80000;
constexpr uint32 kCellWrapped = 0x100000;
// The longest record has three leading fields, a two-part key and six format fields: 3 + 2 + 6 =
// 11. A text record needs at most 10.
constexpr uint32 kMaxCellFields = 11;

// Each height the grid keeps takes an entry per row, so one row record may
// cover no more rows than a layout's grid plausibly has.
constexpr int64 kMaxRowRecordSpan = 4096;

// Colours become native through the grid's own window.
uint32 MakeNative(tGrid* grid, uint8 red, uint8 green, uint8 blue)
{
    return grid->AsIHBWin()->MakeFillColor(red, green, blue);
}

// An absent colour comes back as native black, with "present" false. Callers that want black as
// the default can ignore the flag; the others must test it.
uint32 ReadGridColor(tGrid* grid, const cHBScriptParameterList& parameters, uint32 keyword, bool& present)
{
    uint8 red = 0, green = 0, blue = 0;
    present = GetPropertyColor(parameters, keyword, red, green, blue);
    return MakeNative(grid, red, green, blue);
}

// Passes the fallback in as the starting value, so an absent keyword returns it.
int32 Sint32Or(const cHBScriptParameterList& parameters, uint32 keyword, int32 fallback)
{
    int32 value = fallback;
    GetPropertySint32(parameters, keyword, value);
    return value;
}

void ApplyDefaultFont(cIHBWin* window, tGrid* grid, const cHBScriptParameterList& parameters)
{
    uint32 number = 0;
    const tLayoutFont kind = ReadLayoutFont(window, parameters, number);
    // A font given by name is not set here, and the default font must not replace it.
    if (kind == tLayoutFont::Name)
        return;
    cIHBWinCtrlMgr* controls = JX::WCM();
    const uint32 id = kind == tLayoutFont::Number ? number : kDefaultFontID;
    // A font number from the tag is used as it is, and anything else falls back to kDefaultFontID.
    // Without a control manager the grid is given a null font.
    grid->SetDefaultFont(controls ? controls->SystemFont(int(id)) : nullptr);
}

void ApplyEnableHeaders(tGrid* grid, const cHBScriptParameterList& parameters)
{
    uint32 value = 0;
    // The value 0 enables both, 1 only the first argument, 2 only the second, and any other number
    // neither. An absent keyword leaves the headers alone.
    if (GetPropertyUint32(parameters, kEnableHeaders, value))
        grid->EnableHeaders(value == 0 || value == 1, value == 0 || value == 2);
}

void ApplyFlags(tGrid* grid, const cHBScriptParameterList& parameters)
{
    for (const tGridFlag& flag : kGridFlags)
    {
        uint32 value = 0;
        // A flag the tag does not mention keeps its present state; only a given value sets or
        // clears it.
        if (!GetPropertyUint32(parameters, flag.keyword, value))
            continue;
        if (value != 0)
            grid->SetFlag(flag.bits);
        else
        {
            grid->ClearFlag(flag.bits);
            // Removing the vertical scroll bar also invalidates the grid and its parents, so the
            // space it took is drawn again.
            if (flag.bits == tGrid::kVerticalScrollBar)
                grid->AsIHBWin()->InvalidateSelfAndParents();
        }
    }
}

// Steps that set the grid whether or not the tag names them.
void ApplyGridDefaults(tGrid* grid, const cHBScriptParameterList& parameters)
{
    uint32 value = 0;
    // The value is tested only after a successful read, so an absent "textwrapping" means no
    // wrapping.
    grid->SetDefaultTextWrapping(GetPropertyUint32(parameters, kTextWrapping, value) && value != 0);
    cJXRect gutters{0, 0, 0, 0};
    // The rectangle is cleared again after a failed read, so that nothing of a partly read value
    // can reach the grid.
    if (!GetPropertyRect(parameters, LayoutWord::kGutters, gutters))
        gutters = cJXRect{0, 0, 0, 0};
    grid->SetGutters(gutters.left, gutters.top, gutters.right, gutters.bottom);
    // Without keywords the grid gets selection rule 2 and a maximum of 1 selected item.
    grid->SetSelectionRules(Sint32Or(parameters, kSelectionRule, 2),
                            Sint32Or(parameters, kMaxSelectionCount, 1));
    bool present = false;
    const uint32 outline = ReadGridColor(grid, parameters, kOutlineColor, present);
    // The outline is used only if "fdoutline" is exactly 1, and is black when no colour is given.
    // ApplyFlags reads the same keyword later for the flag bit.
    grid->SetOutlineUse(GetPropertyUint32(parameters, kDrawOutline, value) && value == 1, outline);
    grid->SetDefaultColumnWidth(Sint32Or(parameters, kDefaultColumnWidth, 100));
    grid->SetDefaultRowHeight(Sint32Or(parameters, kDefaultRowHeight, 20));
}

// Keeps the low 32 bits of the parsed number and reads them as signed, so 0xFFFFFFFF becomes -1.
int32 ReadCellNumber(const cJXString& field)
{
    return int32(uint32(JXConvertToUintPtrA(field.ToChar())));
}

// The grid's records and the matrices that keep their copies, each made on
// the window with its first valid record.
class cGridRecords
{
public:
    // Holds plain pointers and owns nothing: the window keeps the matrices, and the caller keeps
    // the window and grid. It must not outlive the pass that made it.
    cGridRecords(cIHBWin* window, tGrid* grid) : mpWindow(window), mpGrid(grid) {}

    // "column,row,flags,text[,format]" or "column,row,flags,group,instance
    // [,format]"; the format is "font,colour,horizontal,vertical,border,
    // border value".
    void AddCell(const cJXString& record)
    {
        cJXString fields[kMaxCellFields];
        uint32 count = kMaxCellFields;
        // The count goes in as the room in the array and comes back as the number of fields found.
        // Fields beyond it stay empty strings.
        JXParseDelimitedText(record.ToChar(), record.Strlen(), ',', fields, count);
        // Position, flags and one content field are the least a cell needs. Shorter records leave
        // no copy and do not touch the grid.
        if (count < 4)
            return;
        const int32 column = ReadCellNumber(fields[0]);
        const int32 row = ReadCellNumber(fields[1]);
        WinGridCellData copy;
        copy.mnFlags = JXAtoUint32HexA(fields[2].ToChar());
        uint32 format = 4;
        // "2,5,41000,Total" has the text and format bits: field 3 is the text and the format
        // starts at field 4. "2,5,2000,1a,2b" is an image: fields 3 and 4 are the key, so the
        // format would start at field 5.
        if (copy.mnFlags & kCellText)
            copy.mText = fields[3];
        else
        {
            ReadCellKey(fields[3], fields[4], copy);
            format = 5;
        }
        if (copy.mnFlags & kCellFormatted)
            ReadCellFormat(&fields[format], copy);
        // Fetched only now that the record is known to be usable, so a layout without valid cells
        // leaves no matrix on the window.
        cJXSparseMatrix<WinGridCellData>& cells = Matrix(mpCells);
        // The content is set before the format, and the copy is kept last, with the flags, key and
        // format as they were read.
        ShowCell(column, row, copy);
        if (copy.mnFlags & kCellFormatted)
            FormatCell(column, row, copy);
        // A cell outside the matrix's bounds is shown but not kept.
        cells.InsertCell(column, row, copy, nullptr);
    }

    // "column,second,width": the width of the one column.
    void AddColumn(const cJXString& record)
    {
        WinGridColData copy;
        // All three numbers must be read, or the record is dropped whole.
        if (std::sscanf(record.ToChar(), "%d,%d,%d", &copy.mnColumn, &copy.mnSecond, &copy.mnWidth) != 3)
            return;
        // Columns are kept along row 0 of their matrix, under their own number. The second number
        // is stored for the copy but does not affect the grid.
        Matrix(mpColumns).InsertCell(copy.mnColumn, 0, copy, nullptr);
        mpGrid->SetColumnWidth(copy.mnColumn, 1, copy.mnWidth);
    }

    // "first,last,height". The count is taken in 64 bits: a reversed or
    // oversized range sets no height, though its copy is kept.
    void AddRow(const cJXString& record)
    {
        WinGridRowData copy;
        if (std::sscanf(record.ToChar(), "%d,%d,%d", &copy.mnFirstRow, &copy.mnLastRow, &copy.mnHeight) != 3)
            return;
        // Rows are kept along column 0 of their matrix, under the first row of the range.
        Matrix(mpRows).InsertCell(0, copy.mnFirstRow, copy, nullptr);
        // "3,7,24" covers 7 - 3 + 1 = 5 rows. In 32 bits the difference of two far-apart numbers
        // could overflow. At the limit, "0,4095" is 4096 rows and is applied, while "0,4096" is
        // one too many.
        const int64 count = int64(copy.mnLastRow) - copy.mnFirstRow + 1;
        if (count >= 1 && count <= kMaxRowRecordSpan)
            mpGrid->SetRowHeight(copy.mnFirstRow, int32(count), copy.mnHeight);
    }

private:
    // The member pointer comes by reference, so the matrix made for the first record is found
    // again for the next ones. Each record type has its own kParamID, which keeps the three
    // matrices apart on the window.
    template <class T> cJXSparseMatrix<T>& Matrix(cJXSparseMatrix<T>*& matrix)
    {
        if (!matrix)
            matrix = &StoreOwnedParam<cJXSparseMatrix<T>>(mpWindow, T::kParamID);
        return *matrix;
    }

    // A key that does not give two hexadecimal numbers is (0, 0).
    static void ReadCellKey(const cJXString& group, const cJXString& instance, WinGridCellData& copy)
    {
        // The two fields are joined again so that one scan checks both. "1a" and "2b" give 0x1A
        // and 0x2B. A ninth digit in the group stops the scan before the comma, and both numbers
        // are then cleared, including one already read.
        cJXString key(group);
        key.Strcat(",");
        key.Strcat(instance.ToChar());
        if (std::sscanf(key.ToChar(), "%08x,%08x", &copy.mnGroup, &copy.mnInstance) != 2)
            copy.mnGroup = copy.mnInstance = 0;
    }

    static void ReadCellFormat(const cJXString* fields, WinGridCellData& copy)
    {
        cIHBWinCtrlMgr* controls = JX::WCM();
        // The six format fields start at the given pointer, with the font first. No control
        // manager, or an ID that is not positive, is stored as 0, which FormatCell takes as no
        // font.
        const int id = controls ? controls->GetFontMappingID(&fields[0]) : 0;
        copy.mnFontMappingID = id > 0 ? uint32(id) : 0;
        for (int i = 0; i < WinGridCellData::kFormatNumberCount; ++i)
            copy.mFormat[i] = uint32(JXConvertToUintPtrA(fields[1 + i].ToChar()));
    }

    // Shows content from one source only, with text before image and image before text resource if
    // several bits are set. With none of them, the cell's content is left alone. An image or
    // string that cannot be loaded also leaves it alone, but AddCell still keeps the record.
    void ShowCell(int32 column, int32 row, const WinGridCellData& copy)
    {
        const bool editable = copy.mnFlags & kCellEditable;
        if (copy.mnFlags & kCellText)
            mpGrid->SetCellTextValue(column, row, copy.mText.ToChar(), copy.mText.Strlen(), 1, editable);
        else if (copy.mnFlags & kCellImage)
        {
            if (cJXAutoRefCount<cIHBBuffer> image = LoadHeldBuffer(copy.mnGroup, copy.mnInstance))
                mpGrid->SetCellBitmap(column, row, image, 1);
        }
        else if (copy.mnFlags & kCellTextResource)
        {
            cJXString text;
            if (LoadStringA(copy.mnGroup, copy.mnInstance, text))
                mpGrid->SetCellTextValue(column, row, text.ToChar(), text.Strlen(), 1, editable);
        }
    }

    void FormatCell(int32 column, int32 row, const WinGridCellData& copy)
    {
        tGrid::CellFormat format;
        cIHBWinCtrlMgr* controls = JX::WCM();
        // Without a usable font, the format keeps whatever CellFormat starts with.
        if (copy.mnFontMappingID != 0 && controls)
            format.mpFont = controls->SystemFont(int(copy.mnFontMappingID));
        format.mnTextColor = copy.mFormat[0];
        // A cell without the wrap bit passes 0xFF, not 0.
        format.mnWrap = (copy.mnFlags & kCellWrapped) ? 1 : 0xFF;
        // The alignments and the border style are cut to 8 bits, so 257 would become 1. The copy
        // in the matrix keeps the full number.
        format.mnHorzAlign = uint8(copy.mFormat[1]);
        format.mnVertAlign = uint8(copy.mFormat[2]);
        format.mnBorderStyle = uint8(copy.mFormat[3]);
        format.mnBorderColor = copy.mFormat[4];
        mpGrid->SetCellFormat(column, row, format);
    }

    cIHBWin* mpWindow;
    tGrid* mpGrid;
    // Null until the first usable record of its kind; after that they point at matrices the window
    // owns.
    cJXSparseMatrix<WinGridCellData>* mpCells = nullptr;
    cJXSparseMatrix<WinGridColData>* mpColumns = nullptr;
    cJXSparseMatrix<WinGridRowData>* mpRows = nullptr;
};

// Works from the general to the particular: defaults, headers and flags first, then the records.
// Were the records applied earlier, the default widths and heights would be set after the single
// columns and rows.
void InterpretGridFirstPass(cIHBWin* window, tGrid* grid, const cHBScriptParameterList& parameters)
{
    bool present = false;
    const uint32 fontColor = ReadGridColor(grid, parameters, kFontColor, present);
    // The font colour has no default here: without the keyword the grid keeps its own.
    if (present)
        grid->SetDefaultFontColor(fontColor, 0);
    ApplyDefaultFont(window, grid, parameters);
    int32 alignment = 0;
    if (GetPropertySint32(parameters, kTextAlign, alignment))
        grid->SetDefaultTextAlignment(alignment);
    ApplyGridDefaults(grid, parameters);
    ApplyEnableHeaders(grid, parameters);
    // Heading sizes are always set, to 0 where the tag gives none.
    grid->SetHeaderSizes(Sint32Or(parameters, kColumnHeadingSize, 0),
                         Sint32Or(parameters, kRowHeadingSize, 0));
    ApplyFlags(grid, parameters);

    cGridRecords records(window, grid);
    // All cells come first, then columns, then rows, whatever their order in the tag.
    ForEachTextValue(parameters, kCell, [&records](const cJXString& record) { records.AddCell(record); });
    ForEachTextValue(parameters, kColumn, [&records](const cJXString& record) { records.AddColumn(record); });
    ForEachTextValue(parameters, kRow, [&records](const cJXString& record) { records.AddRow(record); });
}

// Grid lines are black unless the tag gives their colours.
void InterpretGridSecondPass(tGrid* grid, const cHBScriptParameterList& parameters)
{
    bool present = false;
    // The presence flag is not looked at, since the black that an absent colour reads as is the
    // wanted default. Both colours are therefore set in every second pass.
    const uint32 columns = ReadGridColor(grid, parameters, kColumnGridColor, present);
    const uint32 rows = ReadGridColor(grid, parameters, kRowGridColor, present);
    grid->SetGridColors(columns, rows);
}
} // namespace nGridLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinGrid()
{
    using namespace nGridLayout;
    // The words go in as three batches: the plain keywords with the family itself, then the flags
    // from their own table, then the grid line colours and records.
    RegisterFamily(tGrid::kCLSID, tGrid::kIID, &InterpretPropertiesHBWinGrid, kGridWords);
    for (const tGridFlag& flag : kGridFlags)
        AddWord(flag.word, flag.keyword);
    AddWords(kGridRecordWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinGrid(cIHBWin* window, cHBScriptParameterList& parameters,
                                                    bool firstPass)
{
    using namespace nGridLayout;
    cJXAutoRefCount<tGrid> grid = FamilyInterface<tGrid>(window);
    // A window that does not offer the grid interface is skipped in both passes.
    if (!grid)
        return;
    if (firstPass)
        InterpretGridFirstPass(window, grid, parameters);
    else
        InterpretGridSecondPass(grid, parameters);
}
