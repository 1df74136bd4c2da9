/*
 * Carries the grid's start and end of life, its flags, headings, formats and extra data. Setters
 * store a value and, where layout or picture depends on it, mark the layout as stale or request a
 * repaint, so the measuring itself happens later. Formats come in four layers (default, row,
 * column, cell), and a field left at its unset mark falls through to the layer below. Fonts inside
 * formats are plain pointers counted by hand through HoldFont, so the format setters take hold of
 * the new font before they copy a struct over the old one.
 */
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/HBWinSounds.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

namespace
{
constexpr int kGridSystemFontID = 0x68963C4C;
constexpr uint32 kSoundEventType = 5;
constexpr uint32 kListboxFlags = 0x2BA6;
// Keeps the top 14 bits and clears the low 18, the part that kListboxFlags then fills.
constexpr uint32 kFlagsKeptByListbox = ~uint32(0x3FFFF);

// Fallback values for one format. Colours are kept as red, green and blue because MakeFillColor
// can only turn them into fill values at run time.
struct FormatDefaults
{
    uint8 colours[cIHBWinGrid::CellFormat::kColorCount][3];
    uint8 wrap, horz, vert, borderStyle;
};
constexpr FormatDefaults kCellDefaults{
    {{0, 0, 0}, {255, 255, 255}, {192, 192, 192}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0}}, 1, 2, 5, 0};
constexpr FormatDefaults kHeadingDefaults{
    {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {220, 220, 220}, {0, 0, 0}, {220, 220, 255}}, 1, 2, 6, 0};
} // namespace

// The flags go straight into the field, so the side effects of SetFlags, such as taking the mouse
// capture for kDropDown, do not happen for flags given here.
cHBWinGrid::cHBWinGrid(uint32 flags) : mnGridFlags(flags), mClickTimer(cJXTimer::kMilliseconds) {}

cHBWinGrid::~cHBWinGrid()
{
    // Without Shutdown (a grid that never lived in a window tree) the
    // cells and fonts still go.
    cHBWinGrid::Shutdown();
}

bool cHBWinGrid::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::Init();
    ApplyDefaultFormatting();
    UpdateAreaSizes();
    RecalculateAll();
    return true;
}

// Gives up what the grid holds before the base window shuts down. Everything released is also
// emptied or nulled, so when the destructor runs this again there is nothing left here to release
// twice.
bool cHBWinGrid::Shutdown()
{
    // The matrix stores plain CellData pointers, so RemoveAll alone would lose the cells without
    // freeing them.
    for (auto at = mCells.begin(); at != mCells.end(); ++at)
        DisposeCell(at->mValue);
    mCells.RemoveAll();
    mCellWindows.clear();
    mSelection.clear();
    // Goes through the setter because that releases the datum if it is a counted object and merely
    // forgets it if it is a raw pointer.
    SetExtraData(nullptr);
    mpBackgroundBitmap = nullptr;
    mpOwnerDraw = nullptr;
    HoldFont(mDefaultFormat.mpFont, nullptr);
    HoldFont(mHeadingFormat.mpFont, nullptr);
    ReleaseFormatFonts(mColumnAxis.mFormats);
    ReleaseFormatFonts(mRowAxis.mFormats);
    mpVerticalScrollBar = nullptr;
    mpHorizontalScrollBar = nullptr;
    mpVerticalScrollImage = nullptr;
    mpHorizontalScrollImage = nullptr;
    return cHBWin::Shutdown();
}

// Drops only the fonts; the entries stay in the matrix with their other settings.
void cHBWinGrid::ReleaseFormatFonts(tFormats& formats)
{
    for (auto at = formats.begin(); at != formats.end(); ++at)
        HoldFont(at->mValue.mFormat.mpFont, nullptr);
}

void cHBWinGrid::HoldFont(cIHBFont*& slot, cIHBFont* font)
{
    // The new font is counted before the old one is released, so putting the same font in again is
    // harmless: a count of 1 goes to 2 and back to 1. In the other order it would reach 0 and the
    // font would be gone before AddRef. A null font just empties the slot.
    if (font)
        font->AddRef();
    if (slot)
        slot->Release();
    slot = font;
}

// Fills in only what is still unset, so fonts, colours and alignments chosen before Init survive.
// Without a control manager there is no system font, and a font slot that was empty stays empty.
void cHBWinGrid::ApplyDefaultFormatting()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* systemFont = controls ? controls->SystemFont(kGridSystemFontID) : nullptr;
    if (!mDefaultFormat.mpFont)
        HoldFont(mDefaultFormat.mpFont, systemFont);
    if (!mHeadingFormat.mpFont)
        HoldFont(mHeadingFormat.mpFont, systemFont);
    // Zero counts as not chosen, so an outline colour of 0 given before this runs is replaced too.
    if (mnOutlineColor == 0)
        mnOutlineColor = MakeFillColor(0, 0, 0);
    auto fill = [this](CellFormat& format, const FormatDefaults& defaults)
    {
        for (int index = 0; index < CellFormat::kColorCount; ++index)
            if (format.Color(index) == kUnsetColor)
            {
                const uint8* rgb = defaults.colours[index];
                format.Color(index) = MakeFillColor(rgb[0], rgb[1], rgb[2]);
            }
        // The unset mark for wrapping is 0xFF, not 0 as for the alignments, which leaves 0 usable
        // as a wrap setting.
        if (format.mnWrap == 0xFF)
            format.mnWrap = defaults.wrap;
        if (format.mnHorzAlign == 0)
            format.mnHorzAlign = defaults.horz;
        if (format.mnVertAlign == 0)
            format.mnVertAlign = defaults.vert;
        if (format.mnBorderColor == kUnsetColor)
            format.mnBorderColor = MakeFillColor(0, 0, 0);
    };
    fill(mDefaultFormat, kCellDefaults);
    fill(mHeadingFormat, kHeadingDefaults);
}

bool cHBWinGrid::Refresh()
{
    // Lays out at once, then marks the layout stale again, in that order so that the mark still
    // stands when the next paint comes.
    RecalculateAll();
    MarkForRecalc();
    return true;
}

// ---------------------------------------------------------------------------
// Flags

void cHBWinGrid::SetFlags(uint32 flags)
{
    if (flags == mnGridFlags)
        return;
    // The differing bits, so that only real changes have effects: going from binary 0110 to 0011
    // gives 0101. The new flags are stored before the branches below because IsFlagSet reads the
    // field.
    const uint32 changed = flags ^ mnGridFlags;
    mnGridFlags = flags;
    if (changed & (kHorizontalScrollBar | kVerticalScrollBar))
    {
        // The horizontal bar belongs to the column axis and the vertical one to the row axis. Only
        // bars no longer wanted are dealt with here; a newly wanted one is left to the
        // recalculation.
        if (!IsFlagSet(kHorizontalScrollBar))
            RemoveScrollBar(mColumnAxis);
        if (!IsFlagSet(kVerticalScrollBar))
            RemoveScrollBar(mRowAxis);
        MarkForRecalc();
        RequestRepaint();
    }
    if (changed & kDropDown)
    {
        // The capture is compared with the flag first, so it is neither taken twice nor released
        // when this window does not hold it.
        if (IsFlagSet(kDropDown) && !HBAmCapturing())
            HBSetCapture();
        else if (!IsFlagSet(kDropDown) && HBAmCapturing())
            HBReleaseCapture();
    }
}

void cHBWinGrid::SetFlag(uint32 bits)
{
    // Adds bits and leaves the others alone. SetFlags does the storing, so its side effects run
    // here as well.
    if ((mnGridFlags | bits) != mnGridFlags)
        SetFlags(mnGridFlags | bits);
}

void cHBWinGrid::ClearFlag(uint32 bits)
{
    if ((mnGridFlags & ~bits) != mnGridFlags)
        SetFlags(mnGridFlags & ~bits);
}

// Takes a window flag, not the grid bits of the one-argument overload. Enabled is passed on to the
// scroll bars that exist at this moment, so they follow the grid; the base class then stores the
// flag and supplies the result.
uint32 cHBWinGrid::SetFlag(tWinFlag flag, bool on)
{
    if (flag == Enabled)
        for (cIHBWinScrollbar* bar : {static_cast<cIHBWinScrollbar*>(mpVerticalScrollBar),
                                      static_cast<cIHBWinScrollbar*>(mpHorizontalScrollBar)})
            if (bar)
                bar->AsIHBWin()->SetFlag(flag, on);
    return cHBWin::SetFlag(flag, on);
}

// Handles both axes in one loop over pointers, so the changes reach the members themselves.
// Switching on sets only the bit and leaves the limit as it is; switching off also resets the
// limit to -1, which WithinLimit reads as no limit.
void cHBWinGrid::EnableFixedRanges(bool columns, bool rows)
{
    for (auto [axis, on, bit] :
         {std::tuple{&mColumnAxis, columns, kColumnRangeFixed}, std::tuple{&mRowAxis, rows, kRowRangeFixed}})
    {
        if (on)
            SetFlag(bit);
        else
        {
            ClearFlag(bit);
            axis->mnLimit = -1;
        }
    }
}

void cHBWinGrid::EnableHeaders(bool columns, bool rows)
{
    columns ? SetFlag(kColumnHeadings) : ClearFlag(kColumnHeadings);
    rows ? SetFlag(kRowHeadings) : ClearFlag(kRowHeadings);
}

// True sets kOneLineRows, so it asks for one-line rows, not for wrapped text as the method's name
// suggests.
bool cHBWinGrid::SetDefaultTextWrapping(bool oneLine)
{
    if (oneLine == IsFlagSet(kOneLineRows))
        return true;
    oneLine ? SetFlag(kOneLineRows) : ClearFlag(kOneLineRows);
    MarkForRecalc();
    RequestRepaint();
    return true;
}

// Replaces the low flag bits wholesale, so grid flags set there earlier are lost. For example
// 0x000C0001 without ownerFlag becomes 0x000C0000 | 0x2BA6 = 0x000C2BA6. Columns get the given
// limit and rows become unlimited. With ownerFlag the selection is left untouched.
bool cHBWinGrid::ActLikeAListbox(int32 columns, int32 maxSelected, bool ownerFlag)
{
    SetFlags((mnGridFlags & kFlagsKeptByListbox) | kListboxFlags | (ownerFlag ? kListboxOwnerFlag : 0));
    mColumnAxis.mnLimit = columns;
    mRowAxis.mnLimit = -1;
    mnSelectionMode = 1;
    mnMaxSelected = maxSelected;
    if (ownerFlag)
        return true;
    // A list that allows selection starts with cell (0, 0) selected, even if the grid holds no
    // cells yet. A selection already present is kept as it is.
    if (maxSelected >= 1 && mSelection.empty())
        mSelection.push_back({0, 0});
    else if (maxSelected < 1)
        ClearSelection();
    return true;
}

bool cHBWinGrid::MakeDropDown()
{
    // Setting the flag is what takes the mouse capture, inside SetFlags; if the flag was already
    // set, nothing happens.
    SetFlag(kDropDown);
    return true;
}

// ---------------------------------------------------------------------------
// Default format, colours and margins

void cHBWinGrid::SetDefaultFont(cIHBFont* font)
{
    if (font == mDefaultFormat.mpFont)
        return;
    HoldFont(mDefaultFormat.mpFont, font);
    MarkForRecalc();
    RequestRepaint();
}

// Stores the colour without requesting a repaint, so it shows whenever the grid is next painted.
bool cHBWinGrid::SetDefaultFontColor(uint32 colour, int32 index)
{
    if (!CellFormat::IsColorIndex(index))
        return false;
    mDefaultFormat.Color(index) = colour;
    return true;
}

bool cHBWinGrid::GetDefaultFontColor(uint32& colour, int32 index)
{
    if (!CellFormat::IsColorIndex(index))
        return false;
    colour = mDefaultFormat.Color(index);
    return true;
}

bool cHBWinGrid::SetAxisColor(Axis& axis, uint32 colour, int32 index, int32 first, int32 count)
{
    // Checked before the loop, so a bad index leaves no new format entries behind. The loop
    // creates an entry for each line in the range, which makes a very large count costly in
    // memory.
    if (!CellFormat::IsColorIndex(index))
        return false;
    ForEachFormatEntry(axis, first, count,
                       [&](CellFormatExtra& entry) { entry.mFormat.Color(index) = colour; });
    return true;
}

bool cHBWinGrid::SetDefaultFontColorByColumns(uint32 colour, int32 index, int32 first, int32 count)
{
    return SetAxisColor(mColumnAxis, colour, index, first, count);
}

bool cHBWinGrid::SetDefaultFontColorByRows(uint32 colour, int32 index, int32 first, int32 count)
{
    return SetAxisColor(mRowAxis, colour, index, first, count);
}

// The alignment is cut to eight bits, and 0 is the unset mark: it hands the choice back to the
// layers below.
bool cHBWinGrid::SetAxisAlignment(Axis& axis, int32 first, int32 count, int32 align)
{
    ForEachFormatEntry(axis, first, count,
                       [&](CellFormatExtra& entry) { entry.mFormat.mnHorzAlign = uint8(align); });
    return true;
}

bool cHBWinGrid::SetDefaultTextAlignmentByColumns(int32 first, int32 count, int32 align)
{
    return SetAxisAlignment(mColumnAxis, first, count, align);
}

bool cHBWinGrid::SetDefaultTextAlignmentByRows(int32 first, int32 count, int32 align)
{
    return SetAxisAlignment(mRowAxis, first, count, align);
}

void cHBWinGrid::GetGutters(int32& left, int32& top, int32& right, int32& bottom)
{
    left = mGutters.left;
    top = mGutters.top;
    right = mGutters.right;
    bottom = mGutters.bottom;
}

bool cHBWinGrid::SetGutters(int32 left, int32 top, int32 right, int32 bottom)
{
    mGutters = {left, top, right, bottom};
    UpdateAreaSizes();
    MarkForRecalc();
    RequestRepaint();
    return true;
}

void cHBWinGrid::GetCellGutters(int32& left, int32& top, int32& right, int32& bottom)
{
    left = mCellGutters.left;
    top = mCellGutters.top;
    right = mCellGutters.right;
    bottom = mCellGutters.bottom;
}

bool cHBWinGrid::SetCellGutters(int32 left, int32 top, int32 right, int32 bottom)
{
    mCellGutters = {left, top, right, bottom};
    return true;
}

// The colour is stored even when the outline is switched off.
void cHBWinGrid::SetOutlineUse(bool on, uint32 colour)
{
    on ? SetFlag(kOutlineWindow) : ClearFlag(kOutlineWindow);
    mnOutlineColor = colour;
}

bool cHBWinGrid::SetBackgroundColor(uint32 native)
{
    SetFillColor(native);
    return true;
}

void cHBWinGrid::SetFillColor(uint32 native)
{
    // The base class holds the colour; the repaint is requested only when kFillBackground is set.
    cHBWin::SetFillColor(native);
    if (IsFlagSet(kFillBackground))
        RequestRepaint();
}

bool cHBWinGrid::SetBackgroundBitmap(cIHBBuffer* bitmap)
{
    mpBackgroundBitmap = bitmap;
    return true;
}

// The "no line" value is not a native colour and passes through as it is.
bool cHBWinGrid::SetGridColors(uint32 vertical, uint32 horizontal)
{
    // Converts on the way in, so the fields hold packed RGB or the unset mark.
    auto packed = [this](uint32 native)
    { return native == kUnsetColor ? kUnsetColor : ConvertNativeToPackedRGB(native); };
    mnVerticalLineColor = packed(vertical);
    mnHorizontalLineColor = packed(horizontal);
    return true;
}

// Returns the packed RGB values as stored, not the native colours given to SetGridColors. Passing
// them straight back would convert them a second time.
void cHBWinGrid::GetGridColors(uint32& vertical, uint32& horizontal)
{
    vertical = mnVerticalLineColor;
    horizontal = mnHorizontalLineColor;
}

bool cHBWinGrid::SetOwnerDrawNotification(cIHBMessageTarget* target)
{
    mpOwnerDraw = target;
    return true;
}

bool cHBWinGrid::GetBufferToDrawTo(cIHBBuffer*& buffer, cJXRect& area)
{
    // The qualified call picks the base's version without arguments. The area is filled in even
    // when there is no buffer and the result is false.
    buffer = cHBWin::GetBufferToDrawTo();
    area = GetAreaToDrawTo();
    return buffer != nullptr;
}

void cHBWinGrid::SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& source)
{
    // Image and rectangle are remembered even while no bar exists. An existing bar is updated at
    // once, with an empty rectangle standing for the whole image. A null image is stored, but the
    // existing bar is not told of it.
    mpVerticalScrollImage = image;
    mVerticalScrollImageRect = source;
    if (mpVerticalScrollBar && image)
        mpVerticalScrollBar->ImageSetup(source.IsEmpty() ? image->GetBufferArea() : source, image, 0);
}

void cHBWinGrid::SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& source)
{
    mpHorizontalScrollImage = image;
    mHorizontalScrollImageRect = source;
    if (mpHorizontalScrollBar && image)
        mpHorizontalScrollBar->ImageSetup(source.IsEmpty() ? image->GetBufferArea() : source, image, 0);
}

bool cHBWinGrid::SetSoundID(int32 index, uint32 soundID)
{
    // The array has three entries, so indexes 0 to 2 are accepted.
    if (index < 0 || index >= int32(mSoundIDs.size()))
        return false;
    mSoundIDs[size_t(index)] = soundID;
    return true;
}

bool cHBWinGrid::PlaySoundA(int32 index)
{
    if (index < 0 || index >= int32(mSoundIDs.size()))
        return false;
    return HBWinSounds::Play(kSoundEventType, mSoundIDs[size_t(index)]);
}

bool cHBWinGrid::GetMatrixData(tCells*& out)
{
    // Hands out the live matrix, not a copy. Changes made through it bypass the layout marks and
    // the map of cell windows.
    out = &mCells;
    return true;
}

// ---------------------------------------------------------------------------
// Headings

void cHBWinGrid::GetHeaderSizes(int32& columnHeadingHeight, int32& rowHeadingWidth)
{
    columnHeadingHeight = mnColumnHeadingHeight;
    rowHeadingWidth = mnRowHeadingWidth;
}

bool cHBWinGrid::SetHeaderSizes(int32 columnHeadingHeight, int32 rowHeadingWidth)
{
    mnColumnHeadingHeight = columnHeadingHeight;
    mnRowHeadingWidth = rowHeadingWidth;
    MarkForRecalc();
    RequestRepaint();
    return true;
}

void cHBWinGrid::SetHeadingFormat(const CellFormat& format)
{
    // The new font is held in a local first because the struct copy would overwrite the old
    // pointer without releasing it. This also works when the caller passes the grid's own heading
    // format: clearing the member then clears format.mpFont too, but the local still has the font.
    cIHBFont* font = nullptr;
    HoldFont(font, format.mpFont);
    HoldFont(mHeadingFormat.mpFont, nullptr);
    mHeadingFormat = format;
    mHeadingFormat.mpFont = font;
    MarkForRecalc();
    RequestRepaint();
}

bool cHBWinGrid::GetColumnHeading(int32 col, cIHBString& text)
{
    // Looking up with [] adds a default heading for a column that had none, so reading can grow
    // the map, and the call succeeds for any column.
    text.Copy(mColumnAxis.mHeadings[col]);
    return true;
}

bool cHBWinGrid::SetColumnHeading(int32 col, const cIHBString& text)
{
    mColumnAxis.mHeadings[col].Copy(text);
    return true;
}

bool cHBWinGrid::GetRowHeading(int32 row, cIHBString& text)
{
    text.Copy(mRowAxis.mHeadings[row]);
    return true;
}

bool cHBWinGrid::SetRowHeading(int32 row, const cIHBString& text)
{
    mRowAxis.mHeadings[row].Copy(text);
    return true;
}

// Column -1 asks for the whole heading strip: with gutters of 5, a heading height of 20 and a grid
// 300 wide, that is {5, 5, 295, 25}. When headings are off, area is not touched.
bool cHBWinGrid::GetColumnHeaderArea(int32 col, cJXRect& area)
{
    if (!IsFlagSet(kColumnHeadings))
        return false;
    if (col == -1)
        area = {mGutters.left, mGutters.top, GetW() - mGutters.right, mGutters.top + mnColumnHeadingHeight};
    else
    {
        // Row 0 serves only to get the left and right edges; top and bottom are replaced by those
        // of the strip.
        GetCellRect(col, 0, area);
        area.top = mGutters.top;
        area.bottom = mGutters.top + mnColumnHeadingHeight;
    }
    return true;
}

// The row counterpart of GetColumnHeaderArea: with gutters of 5 and a heading width of 80, the
// strip runs from x = 5 to x = 85.
bool cHBWinGrid::GetRowHeaderArea(int32 row, cJXRect& area)
{
    if (!IsFlagSet(kRowHeadings))
        return false;
    if (row == -1)
        area = {mGutters.left, mGutters.top, mGutters.left + mnRowHeadingWidth, GetH() - mGutters.bottom};
    else
    {
        GetCellRect(0, row, area);
        area.left = mGutters.left;
        area.right = mGutters.left + mnRowHeadingWidth;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Formats

void cHBWinGrid::ForEachFormatEntry(Axis& axis, int32 first, int32 count,
                                    const std::function<void(CellFormatExtra&)>& change)
{
    // The entries live in a sparse matrix, which keeps no index INT32_MIN.
    for (int64 at = std::max(first, INT32_MIN + 1); at < int64(first) + count && at <= INT32_MAX; ++at)
        change(FormatEntry(axis, int32(at)));
}

// Finds the entry or creates one with default values, so the caller gets something to write into.
// Use FindFormatEntry for reading, since this one makes the matrix grow.
cIHBWinGrid::CellFormatExtra& cHBWinGrid::FormatEntry(Axis& axis, int32 index)
{
    CellFormatExtra* entry = FindFormatEntry(axis, index);
    if (entry)
        return *entry;
    // A column's entry sits in row 0 and a row's entry in column 0 of that axis's own matrix.
    const int32 col = axis.mbColumns ? index : 0;
    const int32 row = axis.mbColumns ? 0 : index;
    axis.mFormats.InsertCell(col, row, CellFormatExtra{}, nullptr);
    axis.mFormats.GetCellPtr(col, row, &entry);
    return *entry;
}

cIHBWinGrid::CellFormatExtra* cHBWinGrid::FindFormatEntry(Axis& axis, int32 index)
{
    CellFormatExtra* entry = nullptr;
    axis.mFormats.GetCellPtr(axis.mbColumns ? index : 0, axis.mbColumns ? 0 : index, &entry);
    return entry;
}

bool cHBWinGrid::GetColCellFormatExtra(int32 col, CellFormatExtra*& extra)
{
    extra = FindFormatEntry(mColumnAxis, col);
    return extra != nullptr;
}

bool cHBWinGrid::GetRowCellFormatExtra(int32 row, CellFormatExtra*& extra)
{
    extra = FindFormatEntry(mRowAxis, row);
    return extra != nullptr;
}

bool cHBWinGrid::GetColRowCellFormatExtra(int32 col, int32 row, CellFormatExtra*& extra)
{
    // The column is asked first and the row only if the column has no entry; the two are not
    // merged. GetCellFormat also lets the column win over the row.
    return GetColCellFormatExtra(col, extra) || GetRowCellFormatExtra(row, extra);
}

// Copies only the fields that are set in over. Each kind has its own unset mark: null for the
// font, kUnsetColor for colours, 0xFF for wrapping and 0 for alignments and border style. An upper
// layer therefore cannot turn a border style back to 0. The font pointer is copied without a
// count.
void cHBWinGrid::Overlay(CellFormat& into, const CellFormat& over)
{
    if (over.mpFont)
        into.mpFont = over.mpFont;
    for (int index = 0; index < CellFormat::kColorCount; ++index)
        if (over.Color(index) != kUnsetColor)
            into.Color(index) = over.Color(index);
    if (over.mnWrap != 0xFF)
        into.mnWrap = over.mnWrap;
    if (over.mnHorzAlign)
        into.mnHorzAlign = over.mnHorzAlign;
    if (over.mnVertAlign)
        into.mnVertAlign = over.mnVertAlign;
    if (over.mnBorderStyle)
        into.mnBorderStyle = over.mnBorderStyle;
    if (over.mnBorderColor != kUnsetColor)
        into.mnBorderColor = over.mnBorderColor;
}

bool cHBWinGrid::GetCellFormat(int32 col, int32 row, CellFormat& format)
{
    // Later layers win. With horizontal alignment 2 by default, 3 on the row, 1 on the column and
    // 0 on the cell, the result goes 2, 3, 1 and stays 1. The font in the result is only borrowed;
    // a caller that keeps it must add its own reference.
    format = mDefaultFormat;
    if (const CellFormatExtra* entry = FindFormatEntry(mRowAxis, row))
        Overlay(format, entry->mFormat);
    if (const CellFormatExtra* entry = FindFormatEntry(mColumnAxis, col))
        Overlay(format, entry->mFormat);
    if (const CellData* cell = FindCell(col, row); cell && cell->mpFormat)
        Overlay(format, *cell->mpFormat);
    return true;
}

bool cHBWinGrid::SetAxisFormat(Axis& axis, int32 index, const CellFormat& format)
{
    // The matrix cannot store INT32_MIN, so FormatEntry would have no entry to return.
    if (index == INT32_MIN)
        return false;
    CellFormatExtra& entry = FormatEntry(axis, index);
    cIHBFont* font = nullptr;
    HoldFont(font, format.mpFont);
    HoldFont(entry.mFormat.mpFont, nullptr);
    entry.mFormat = format;
    entry.mFormat.mpFont = font;
    // The sizes in the entry are reset along with the format, so a size set on this line earlier
    // has to be set again after this call.
    entry.mnSize = -1;
    entry.mnCachedSize = -1;
    MarkForRecalc();
    RequestRepaint();
    return true;
}

bool cHBWinGrid::SetCellFormat(int32 col, int32 row, const CellFormat& format)
{
    // An index of -1 is a wildcard here: both mean the default format, one alone means a whole row
    // or column. In a grid without limits -1 is also a valid index, but a cell there cannot be
    // reached through this method.
    if (col == -1 && row == -1)
    {
        cIHBFont* font = nullptr;
        HoldFont(font, format.mpFont);
        HoldFont(mDefaultFormat.mpFont, nullptr);
        mDefaultFormat = format;
        mDefaultFormat.mpFont = font;
        MarkForRecalc();
        RequestRepaint();
        return true;
    }
    if (col == -1)
        return SetAxisFormat(mRowAxis, row, format);
    if (row == -1)
        return SetAxisFormat(mColumnAxis, col, format);
    if (!IsCellWithinBounds(col, row))
        return false;
    // Must be looked up before CellFormatForWriting, which creates the missing cell and format and
    // would make every format seem old.
    const CellData* before = FindCell(col, row);
    const bool isNew = !before || !before->mpFormat;
    CellFormat& stored = *CellFormatForWriting(col, row);
    // Read before the old font is let go, as afterwards the stored pointer is null.
    const bool fontInvolved = stored.mpFont || format.mpFont;
    cIHBFont* font = nullptr;
    HoldFont(font, format.mpFont);
    HoldFont(stored.mpFont, nullptr);
    stored = format;
    stored.mpFont = font;
    // A new format or a font on either side can change the row's height, so it is measured again;
    // otherwise a repaint is enough.
    if (isNew || fontInvolved)
    {
        DropCachedSizes(mRowAxis, row, 1);
        MarkForRecalc();
    }
    RequestRepaint();
    return true;
}

cIHBWinGrid::CellFormat* cHBWinGrid::CellFormatForWriting(int32 col, int32 row)
{
    // Creates the cell and its format as needed, so the bounds must be checked before calling. The
    // cell owns the format, which ClearCellFormat deletes.
    CellData& cell = CellForWriting(col, row);
    if (!cell.mpFormat)
        cell.mpFormat = new CellFormat;
    return cell.mpFormat;
}

bool cHBWinGrid::ClearCellFormat(int32 col, int32 row)
{
    CellData* cell = FindCell(col, row);
    if (cell && cell->mpFormat)
    {
        const bool hadFont = cell->mpFormat->mpFont != nullptr;
        HoldFont(cell->mpFormat->mpFont, nullptr);
        delete cell->mpFormat;
        cell->mpFormat = nullptr;
        // A cell with no content, no extra datum and now no format has nothing left to keep, so it
        // leaves the matrix altogether. The answer is saved because the cell is gone when it is
        // needed again below.
        const bool removed = cell->mnType == kCellEmpty && !cell->mpExtra;
        if (removed)
        {
            // Taken out of the matrix first, so the matrix does not hold a pointer to a disposed
            // cell.
            mCells.RemoveCell(col, row, nullptr);
            DisposeCell(cell);
        }
        if (removed || hadFont)
        {
            DropCachedSizes(mRowAxis, row, 1);
            MarkForRecalc();
        }
    }
    RequestRepaint();
    return true;
}

// Shared path for settings that need a repaint but no new layout. The setter is a plain function
// pointer, so the lambdas passed in cannot capture; their values travel in a, b and c, whose
// meaning each caller chooses.
bool cHBWinGrid::SetCellFormatField(int32 col, int32 row, void (*set)(CellFormat&, int32, int32, uint32),
                                    int32 a, int32 b, uint32 c)
{
    if (!IsCellWithinBounds(col, row))
        return false;
    set(*CellFormatForWriting(col, row), a, b, c);
    RequestRepaint();
    return true;
}

bool cHBWinGrid::SetCellFont(int32 col, int32 row, cIHBFont* font)
{
    if (!IsCellWithinBounds(col, row))
        return false;
    CellFormat& format = *CellFormatForWriting(col, row);
    // Must be worked out before HoldFont replaces the old pointer. Only null over null counts as
    // no change.
    const bool changes = font || format.mpFont;
    HoldFont(format.mpFont, font);
    if (changes)
    {
        DropCachedSizes(mRowAxis, row, 1);
        MarkForRecalc();
        RequestRepaint();
    }
    return true;
}

bool cHBWinGrid::SetCellColors(int32 col, int32 row, int32 index, uint32 colour)
{
    if (!CellFormat::IsColorIndex(index))
        return false;
    return SetCellFormatField(
        col, row, [](CellFormat& f, int32 i, int32, uint32 c) { f.Color(i) = c; }, index, 0, colour);
}

bool cHBWinGrid::SetCellWrapping(int32 col, int32 row, int32 wrap)
{
    // The value is cut to eight bits, so -1 becomes 0xFF, the unset mark, and the cell follows its
    // column, row or default again.
    return SetCellFormatField(
        col, row, [](CellFormat& f, int32 w, int32, uint32) { f.mnWrap = uint8(w); }, wrap, 0, 0);
}

bool cHBWinGrid::SetCellAlignment(int32 col, int32 row, int32 horz, int32 vert)
{
    return SetCellFormatField(
        col, row,
        [](CellFormat& f, int32 h, int32 v, uint32)
        {
            f.mnHorzAlign = uint8(h);
            f.mnVertAlign = uint8(v);
        },
        horz, vert, 0);
}

bool cHBWinGrid::SetCellBorder(int32 col, int32 row, int32 style, uint32 colour)
{
    return SetCellFormatField(
        col, row,
        [](CellFormat& f, int32 s, int32, uint32 c)
        {
            f.mnBorderStyle = uint8(s);
            f.mnBorderColor = c;
        },
        style, 0, colour);
}

// ---------------------------------------------------------------------------
// Extra data. Each datum remembers whether it is a counted object, so a raw
// pointer is never released or asked for an interface, whatever setter ran
// last.

bool cHBWinGrid::SetCellExtraData(int32 col, int32 row, void* data)
{
    // Records which kind of setter ran last, even if the call then fails. What happens on release
    // depends on the flag kept with the datum, not on this.
    mnExtraDataMode = 1;
    if (!IsCellWithinBounds(col, row))
        return false;
    CellData* cell = FindCell(col, row);
    // Clearing a datum that was never there succeeds without creating an empty cell.
    if (!cell && !data)
        return true;
    CellData& stored = cell ? *cell : CellForWriting(col, row);
    // Releases the previous datum if it was an object and clears its object flag, so the raw
    // pointer stored next is not mistaken for one. The grid does not free raw pointers; that stays
    // with the caller.
    DisposeExtra(stored);
    stored.mpExtra = data;
    return true;
}

void* cHBWinGrid::GetCellExtraData(int32 col, int32 row)
{
    const CellData* cell = FindCell(col, row);
    return cell ? cell->mpExtra : nullptr;
}

bool cHBWinGrid::SetCellExtraDataObject(int32 col, int32 row, cIHBUnknown* object)
{
    mnExtraDataMode = 2;
    if (!IsCellWithinBounds(col, row))
        return false;
    CellData* cell = FindCell(col, row);
    if (!cell && !object)
        return true;
    CellData& stored = cell ? *cell : CellForWriting(col, row);
    // Counted before the old datum is released, so storing the same object again does not destroy
    // it.
    if (object)
        object->AddRef();
    DisposeExtra(stored);
    // Stored from a cIHBUnknown pointer, which is the type the void pointer must be cast back to
    // when it is released or queried.
    stored.mpExtra = object;
    stored.mbExtraIsObject = object != nullptr;
    return true;
}

bool cHBWinGrid::GetCellExtraDataObject(int32 col, int32 row, uint32 iid, void** out)
{
    const CellData* cell = FindCell(col, row);
    // A raw datum is refused, because calling QueryInterface on it would treat arbitrary memory as
    // an object.
    if (!cell || !cell->mpExtra || !cell->mbExtraIsObject)
        return false;
    return static_cast<cIHBUnknown*>(cell->mpExtra)->QueryInterface(iid, out);
}

void cHBWinGrid::DisposeExtra(CellData& cell)
{
    if (cell.mbExtraIsObject && cell.mpExtra)
        static_cast<cIHBUnknown*>(cell.mpExtra)->Release();
    cell.mpExtra = nullptr;
    cell.mbExtraIsObject = false;
}

bool cHBWinGrid::SetColumnExtraData(int32 col, void* data)
{
    mnExtraDataMode = 1;
    if (!IsColumnWithinBounds(col))
        return false;
    // Only the pointer is kept; the grid does not release it.
    mColumnAxis.mExtraData[col] = data;
    return true;
}

bool cHBWinGrid::SetRowExtraData(int32 row, void* data)
{
    mnExtraDataMode = 1;
    if (!IsRowWithinBounds(row))
        return false;
    mRowAxis.mExtraData[row] = data;
    return true;
}

void cHBWinGrid::SetExtraData(void* data)
{
    mnExtraDataMode = 1;
    if (mbExtraDataIsObject && mpExtraData)
        static_cast<cIHBUnknown*>(mpExtraData)->Release();
    mpExtraData = data;
    mbExtraDataIsObject = false;
}

bool cHBWinGrid::SetExtraDataObject(cIHBUnknown* object)
{
    if (object)
        object->AddRef();
    // SetExtraData releases the old object, but it also sets the mode to 1 and clears the object
    // flag. Both must therefore be set after it, or the new object would count as raw and not be
    // released.
    SetExtraData(object);
    mnExtraDataMode = 2;
    mbExtraDataIsObject = object != nullptr;
    return true;
}

bool cHBWinGrid::GetExtraDataObject(uint32 iid, void** out)
{
    if (!mpExtraData || !mbExtraDataIsObject)
        return false;
    return static_cast<cIHBUnknown*>(mpExtraData)->QueryInterface(iid, out);
}
