/*
 * Paints a grid in layers, where later layers cover earlier ones. HBPaint brings the layout up to
 * date, collects the drawn columns and rows in one PaintPass, then hands that pass to the painting
 * methods in a fixed order, from background and lines through headings and cells to corner and
 * outlines. Layout rectangles are relative to the window and must be shifted by the pass's dx and
 * dy before drawing. Lines and cells are first offered to the owner-draw target, which can take
 * over the drawing.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Window/cHBWinPainter.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cHBMessage.h"

#include <algorithm>

namespace
{
constexpr int kStyleLeft = 0;
constexpr int kStyleCentred = 1;
constexpr int kStyleRight = 2;
// Alignments as the cell formats hold them: two horizontal, two vertical. The painting code
// compares against these, and other values fall through to left or top.
constexpr uint8 kAlignCentre = 3;
constexpr uint8 kAlignRight = 4;
constexpr uint8 kAlignMiddle = 6;
constexpr uint8 kAlignBottom = 7;

// Areas that do not meet would give an inverted result, such as left 20 and right 10 for 0..10 and
// 20..30, so the default rectangle is returned instead.
cJXRect Intersect(const cJXRect& a, const cJXRect& b)
{
    cJXRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? cJXRect{} : r;
}

cJXRect Offset(const cJXRect& r, int32 dx, int32 dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Here "by" holds four margins, not a position. Nothing is clamped, so margins wider than the
// rectangle give a negative width that callers must allow for.
cJXRect Inset(const cJXRect& r, const cJXRect& by)
{
    return {r.left + by.left, r.top + by.top, r.right - by.right, r.bottom - by.bottom};
}

// Item offsets are 64-bit and can pass the 32-bit range in a large grid; saturating keeps a far
// edge far away where a plain cast could wrap it round.
int32 Clamp32(int64 value)
{
    return int32(std::clamp<int64>(value, INT32_MIN, INT32_MAX));
}
} // namespace

// What one paint works with: where the window lies in the target, the
// columns and rows drawn and the cell area, all in target coordinates.
struct cHBWinGrid::PaintPass
{
    cHBWinSurface surface;
    cHBWinPainter painter;
    int32 dx;
    int32 dy;
    cJXRect cellArea;
    std::vector<cHBWinGridSizeRuns::Placed> columns;
    std::vector<cHBWinGridSizeRuns::Placed> rows;

    // Offsets count from the cell area's edge: with the area's left at 40, a column at offset 100
    // and size 50 spans 140 to 190. The result may reach past the cell area, so callers clip it.
    cJXRect CellRect(const cHBWinGridSizeRuns::Placed& col, const cHBWinGridSizeRuns::Placed& row) const
    {
        return {Clamp32(cellArea.left + col.offset), Clamp32(cellArea.top + row.offset),
                Clamp32(cellArea.left + col.offset + col.size),
                Clamp32(cellArea.top + row.offset + row.size)};
    }
};

bool cHBWinGrid::HBPaint()
{
    // Must come before the cell area and the drawn items are read, since both go into the pass
    // below.
    if (mbNeedsRecalc)
        RecalculateAll();
    // Cleared before the CanDraw test, so a paint that ends early also uses up the pending
    // request.
    mbPaintPending = false;
    cJXRect cellArea;
    GetCellArea(cellArea);
    PaintPass pass{cHBWinSurface(*this, GetDrawArea()),
                   cHBWinPainter(GetDrawContext(), cHBWin::GetBufferToDrawTo()),
                   0,
                   0,
                   {},
                   DrawnItems(mColumnAxis),
                   DrawnItems(mRowAxis)};
    if (!pass.surface.CanDraw())
        return true;
    // The cell area is window-relative: with the window at 200 in the target, a left edge of 30
    // becomes 230.
    pass.dx = pass.surface.Area().left;
    pass.dy = pass.surface.Area().top;
    pass.cellArea = Offset(cellArea, pass.dx, pass.dy);
    PaintBackground(pass);
    PaintGridLines(pass);
    if (IsFlagSet(kColumnHeadings))
        PaintHeadings(pass, mColumnAxis);
    if (IsFlagSet(kRowHeadings))
        PaintHeadings(pass, mRowAxis);
    // Overflowing text runs into the cells on its right. Their backgrounds must all be down before
    // any text is drawn, or a neighbour's fill would wipe out the overflow.
    if (IsFlagSet(kTextOverflows))
        PaintCellBackgrounds(pass);
    PaintCells(pass);
    PaintCorner(pass);
    PaintOutlines(pass);
    return true;
}

// True means the grid does the drawing itself, which is also the answer when no target is set.
// False makes the callers skip their own drawing. The message carries the address of info, which
// lives on the caller's stack, so it holds only during the call.
bool cHBWinGrid::AskOwnerDraw(uint32 type, OwnerDrawInfo& info)
{
    if (!mpOwnerDraw)
        return true;
    // The cast to the interface comes before the conversion to an integer because a base class can
    // sit at another address; the receiver must convert back to that same type.
    cHBMessage message{type, uint64(static_cast<cIHBWinGrid*>(this)), uint64(&info), 0};
    return mpOwnerDraw->DoMessage(message);
}

void cHBWinGrid::PaintBackground(PaintPass& pass)
{
    // Without this flag the target's present content stays under the grid.
    if (!IsFlagSet(kFillBackground))
        return;
    const cJXRect area = pass.surface.Area();
    if (mpBackgroundBitmap)
        pass.painter.BltTiled(mpBackgroundBitmap, mpBackgroundBitmap->GetBufferArea(), area);
    else
        pass.surface.Fill(area, GetFillColorRGB());
}

void cHBWinGrid::PaintGridLines(PaintPass& pass)
{
    const cJXRect& area = pass.cellArea;
    int32 bottom = area.bottom, right = area.right;
    // On a limited axis the lines stop at the last drawn item: with the area's top at 20 and a
    // last row at offset 100 of size 20, vertical lines end at 140 or at the area's bottom,
    // whichever comes first.
    if (!pass.rows.empty() && !IsUnlimited(mRowAxis))
        bottom = std::min(bottom, Clamp32(area.top + pass.rows.back().offset + pass.rows.back().size));
    if (!pass.columns.empty() && !IsUnlimited(mColumnAxis))
        right = std::min(right, Clamp32(area.left + pass.columns.back().offset + pass.columns.back().size));
    // One info serves every line; the lambda below changes just the position and rectangle. No
    // cell or format is set for lines.
    OwnerDrawInfo info;
    info.mpGrid = this;
    info.mpCellArea = &pass.cellArea;
    info.mpBuffer = cHBWin::GetBufferToDrawTo();
    info.mpDrawContext = GetDrawContext();
    info.mbEnabled = IsEnabled();
    auto line = [&](uint32 type, uint32 colour, const cJXRect& rect, int32 col, int32 row)
    {
        info.mnCol = col;
        info.mnRow = row;
        info.mpRect = &rect;
        info.mpClip = &rect;
        if (AskOwnerDraw(type, info))
            pass.surface.Fill(rect, colour);
    };
    const bool vertical = IsFlagSet(kVerticalLines) && mnVerticalLineColor != kUnsetColor;
    const bool horizontal = IsFlagSet(kHorizontalLines) && mnHorizontalLineColor != kUnsetColor;
    for (size_t c = 0; c < pass.columns.size(); ++c)
    {
        // A line starts at its column's far edge and so lies on the first pixels of the next
        // column, which PaintCellBackground leaves free.
        const int32 x = Clamp32(area.left + pass.columns[c].offset + pass.columns[c].size);
        if (vertical)
            line(kOwnerDrawVerticalLine, mnVerticalLineColor, {x, area.top, x + mnVerticalLineWidth, bottom},
                 int32(pass.columns[c].index), 0);
        // Horizontal lines span the whole width, so they are drawn once, during the first column's
        // turn. They carry the first drawn column's index, as vertical lines carry row 0.
        if (c == 0 && horizontal)
            for (const auto& row : pass.rows)
            {
                const int32 y = Clamp32(area.top + row.offset + row.size);
                line(kOwnerDrawHorizontalLine, mnHorizontalLineColor,
                     {area.left, y, right, y + mnHorizontalLineWidth}, int32(pass.columns[0].index),
                     int32(row.index));
            }
    }
}

void cHBWinGrid::PaintHeadings(PaintPass& pass, Axis& axis)
{
    const bool columns = axis.mbColumns;
    // The visible count can have a fraction; truncating and adding one takes in the partly shown
    // item. First 5 with 3.4 visible gives end 9, so items 5 to 8. Place stops at the area size if
    // that is one too many.
    const int64 end = int64(axis.mnFirstVisible) + int64(axis.mfVisible) + 1;
    cIHBFont* font = mHeadingFormat.mpFont;
    for (const auto& item : Runs(axis).Place(axis.mnFirstVisible, end, AreaSize(axis)))
    {
        const int32 index = int32(item.index);
        // Taken by reference: a generated number text is stored in the axis, and later paints find
        // it there.
        cJXString& heading = axis.mHeadings[index];
        if (heading.Strlen() == 0 && IsFlagSet(kNumberedHeadings))
            heading.Sprintf(columns ? "Column #%d" : "Row #%d", index);
        cJXRect rect;
        columns ? GetColumnHeaderArea(index, rect) : GetRowHeaderArea(index, rect);
        rect = Offset(rect, pass.dx, pass.dy);
        // With both flags false, the early return for selected cells cannot apply to a heading.
        PaintCellBackground(pass, rect, rect, mHeadingFormat, false, false);
        if (!font || heading.Strlen() == 0)
            continue;
        const cJXRect content = Inset(rect, mCellGutters);
        const int style = mHeadingFormat.mnHorzAlign == kAlignCentre
                              ? kStyleCentred
                              : (mHeadingFormat.mnHorzAlign == kAlignRight ? kStyleRight : kStyleLeft);
        // Text is laid out inside the gutters but clipped to the full heading rectangle.
        font->DrawTextParagraph(cHBWin::GetBufferToDrawTo(), content, heading.Data(), heading.Strlen(), style,
                                mHeadingFormat.mnTextColor, mHeadingFormat.mnBackColor, &rect, nullptr);
    }
}

void cHBWinGrid::PaintCellBackground(PaintPass& pass, const cJXRect& rect, const cJXRect& clip,
                                     const CellFormat& format, bool selected, bool separatePass)
{
    // In the separate pass such a cell gets no full fill; PaintCellText puts a box behind its text
    // instead.
    if (separatePass && selected && IsFlagSet(kTextBackgroundBox))
        return;
    // The previous column's and row's lines lie on this cell's left and top edges, so the fill
    // starts after them: a cell at 190 with a line width of 1 fills from 191. Lines were painted
    // earlier and would be lost otherwise.
    cJXRect fill = rect;
    if (IsFlagSet(kVerticalLines) && mnVerticalLineColor != kUnsetColor)
        fill.left += mnVerticalLineWidth;
    if (IsFlagSet(kHorizontalLines) && mnHorizontalLineColor != kUnsetColor)
        fill.top += mnHorizontalLineWidth;
    fill = Intersect(fill, clip);
    const uint32 colour = selected ? format.mnSelectedBackColor : format.mnBackColor;
    // An unset colour leaves the grid background visible.
    if (!fill.IsEmpty() && colour != kUnsetColor)
        pass.surface.Fill(fill, ConvertNativeToPackedRGB(colour));
}

// The owner-draw target is not asked here, so with overflowing text even a cell it draws itself
// receives this background first.
void cHBWinGrid::PaintCellBackgrounds(PaintPass& pass)
{
    for (const auto& col : pass.columns)
        for (const auto& row : pass.rows)
        {
            const cJXRect rect = pass.CellRect(col, row);
            CellFormat format;
            GetCellFormat(int32(col.index), int32(row.index), format);
            PaintCellBackground(pass, rect, Intersect(rect, pass.cellArea), format,
                                GetCellIsSelected(int32(col.index), int32(row.index)), true);
        }
}

void cHBWinGrid::PaintCells(PaintPass& pass)
{
    for (const auto& col : pass.columns)
        for (const auto& row : pass.rows)
        {
            const cJXRect rect = pass.CellRect(col, row);
            const cJXRect clip = Intersect(rect, pass.cellArea);
            CellFormat format;
            GetCellFormat(int32(col.index), int32(row.index), format);
            // The info points at locals of this loop turn, so a target must not keep those
            // pointers after the message returns.
            OwnerDrawInfo info;
            info.mpGrid = this;
            info.mnCol = int32(col.index);
            info.mnRow = int32(row.index);
            info.mpRect = &rect;
            info.mpClip = &clip;
            info.mpCellArea = &pass.cellArea;
            info.mpBuffer = cHBWin::GetBufferToDrawTo();
            info.mpDrawContext = GetDrawContext();
            info.mpFormat = &format;
            info.mpCell = FindCell(info.mnCol, info.mnRow);
            info.mbSelected = GetCellIsSelected(info.mnCol, info.mnRow);
            info.mbEnabled = IsEnabled();
            if (AskOwnerDraw(kOwnerDrawCell, info))
                PaintCell(pass, info);
        }
}

void cHBWinGrid::PaintCell(PaintPass& pass, OwnerDrawInfo& info)
{
    // With overflowing text, PaintCellBackgrounds has already done this; filling again would cover
    // text from cells to the left.
    if (!IsFlagSet(kTextOverflows))
        PaintCellBackground(pass, *info.mpRect, *info.mpClip, *info.mpFormat, info.mbSelected, false);
    if (!info.mpCell)
        return;
    // The type decides what the untyped content pointer refers to, so the two must be set
    // together. Other types show just the background.
    if (info.mpCell->mnType == kCellText)
        PaintCellText(pass, info, *static_cast<const cJXString*>(info.mpCell->mpContent));
    else if (info.mpCell->mnType == kCellBitmap)
        PaintCellBitmap(pass, info, static_cast<cIHBBuffer*>(info.mpCell->mpContent));
}

void cHBWinGrid::PaintCellText(PaintPass& pass, OwnerDrawInfo& info, const cJXString& text)
{
    const CellFormat& format = *info.mpFormat;
    cIHBFont* font = format.mpFont;
    if (!font || text.Strlen() == 0)
        return;
    cJXRect rect = Inset(*info.mpRect, mCellGutters);
    cJXRect clip = *info.mpClip;
    const int32 height = font->CharHeight(text.Data(), text.Strlen());
    // Only the top edge moves: for a cell from 10 to 40 and a height of 12, the middle case gives
    // 25 - 6 = 19. Text taller than the cell starts above it and is cut by the clip.
    if (format.mnVertAlign == kAlignMiddle)
        rect.top = (rect.top + rect.bottom) / 2 - height / 2;
    else if (format.mnVertAlign == kAlignBottom)
        rect.top = rect.bottom - height;
    const int style = format.mnHorzAlign == kAlignCentre
                          ? kStyleCentred
                          : (format.mnHorzAlign == kAlignRight ? kStyleRight : kStyleLeft);
    // Colours come in pairs of text and background: 0 and 1 for enabled, 2 and 3 for disabled, 4
    // and 5 for selected. Selection wins over the disabled state.
    const int textIndex = info.mbSelected ? 4 : (info.mbEnabled ? 0 : 2);
    const uint32 colour = format.Color(textIndex), background = format.Color(textIndex + 1);
    // Layout and clip both widen to the cell area's right edge; the clip's other sides stay with
    // the cell.
    if (IsFlagSet(kTextOverflows))
        rect.right = clip.right = pass.cellArea.right;
    if (IsFlagSet(kTextBackgroundBox) && background != kUnsetColor)
    {
        uint32 widest = 0;
        const char* at = text.Data();
        uint32 left = text.Strlen();
        while (left > 0)
        {
            uint32 width = 0;
            // Gutters can exceed a narrow cell, and a negative width would turn into a huge
            // unsigned one.
            const uint32 taken = font->CalculateWordsToFitInWidth(at, left, uint32(std::max(rect.Width(), 0)),
                                                                  &width, cIHBFont::kWrapBreakWords);
            widest = std::max(widest, width);
            // If not even one character fits, the loop would never advance.
            if (taken == 0)
                break;
            at += taken;
            left -= std::min(taken, left);
        }
        const cJXRect box =
            Intersect({rect.left, rect.top, Clamp32(int64(rect.left) + widest), rect.bottom}, clip);
        if (!box.IsEmpty())
            pass.surface.Fill(box, ConvertNativeToPackedRGB(background));
    }
    font->DrawTextParagraph(cHBWin::GetBufferToDrawTo(), rect, text.Data(), text.Strlen(), style, colour,
                            background, &clip, nullptr);
}

void cHBWinGrid::PaintCellBitmap(PaintPass& pass, OwnerDrawInfo& info, cIHBBuffer* bitmap)
{
    const cJXRect content = Inset(*info.mpRect, mCellGutters);
    const int32 width = int32(bitmap->Width()), height = int32(bitmap->Height());
    const uint8 horz = info.mpFormat->mnHorzAlign, vert = info.mpFormat->mnVertAlign;
    // The bitmap is not scaled. In content from 10 to 110, a width of 40 lands at 70 when
    // right-aligned and at 40 when centred; a wider bitmap sticks out on both sides when centred.
    const int32 x = horz == kAlignRight    ? content.right - width
                    : horz == kAlignCentre ? content.left + (content.Width() - width) / 2
                                           : content.left;
    const int32 y = vert == kAlignBottom   ? content.bottom - height
                    : vert == kAlignMiddle ? content.top + (content.Height() - height) / 2
                                           : content.top;
    cJXRect clip = *info.mpClip;
    if (IsFlagSet(kTextOverflows))
        clip.right = pass.cellArea.right;
    const cJXRect shown = Intersect({x, y, x + width, y + height}, clip);
    if (shown.IsEmpty())
        return;
    // The visible part in the bitmap's own coordinates, the same size as the target part: a bitmap
    // at 70, 40 wide and clipped at 100, copies its columns 0 to 30.
    const cJXRect source{shown.left - x, shown.top - y, shown.right - x, shown.bottom - y};
    pass.surface.Blt(bitmap, source, shown);
}

// Fills the square where the two scroll bars meet, so both must exist. The row axis's bar gives
// its width and the column axis's bar its height.
void cHBWinGrid::PaintCorner(PaintPass& pass)
{
    if (!mpVerticalScrollBar || !mpHorizontalScrollBar || !IsFlagSet(kFillBackground))
        return;
    const cJXRect area = pass.surface.Area();
    // Leaves one pixel for the window outline: with a right edge of 300 and a bar 16 thick, the
    // corner spans 284 to 299.
    const int32 inset = IsFlagSet(kOutlineWindow) ? 1 : 0;
    const cJXRect corner{area.right - ScrollBarThickness(mRowAxis),
                         area.bottom - ScrollBarThickness(mColumnAxis), area.right - inset,
                         area.bottom - inset};
    if (mpBackgroundBitmap)
        pass.painter.BltTiled(mpBackgroundBitmap, mpBackgroundBitmap->GetBufferArea(), corner);
    else
        pass.surface.Fill(corner, GetFillColorRGB());
}

// Runs last so that no fill or cell covers the outlines.
void cHBWinGrid::PaintOutlines(PaintPass& pass)
{
    const uint32 colour = ConvertNativeToPackedRGB(mnOutlineColor);
    if (IsFlagSet(kOutlineCells))
        pass.surface.Outline(pass.cellArea, colour);
    if (IsFlagSet(kOutlineWindow))
        pass.surface.Outline(pass.surface.Area(), colour);
}
