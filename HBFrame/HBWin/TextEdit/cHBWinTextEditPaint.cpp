// Painting the editor: background, lines with the selection, caret and
// outline.
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"

#include <algorithm>

namespace
{
constexpr uint32 kTextEditThickCaretLineHeight = 24;
// Or-ing this in sets the top byte of the fill colour, so the plain background is opaque whatever
// that byte held before.
constexpr uint32 kTextEditOpaque = 0xFF000000;
} // namespace

// The gutters come off on both sides, the scroll bars only on the right and at the bottom. An area
// of 0,0,200,100 with gutters 4 and 2, a vertical bar of 16 and no horizontal bar gives
// 4,2,180,98.
cJXRect cHBWinTextEdit::TextClip(const cJXRect& area)
{
    return {area.left + int32(mnTextGutterX), area.top + int32(mnTextGutterY),
            area.right - VerticalBarWidth() - int32(mnTextGutterX),
            area.bottom - HorizontalBarHeight() - int32(mnTextGutterY)};
}

// The draw context takes the packed colour as it is, while the buffer needs it converted to its
// native format first. With neither target nothing is painted.
void cHBWinTextEdit::FillPacked(const cJXRect& rect, uint32 packed)
{
    if (cIHBDrawContext* context = GetDrawContext())
    {
        context->SetColor(packed);
        context->Fill(rect);
    }
    else if (cIHBBuffer* target = GetBufferToDrawTo())
        target->Fill(ConvertPackedRGBToNative(packed), rect, nullptr);
}

// Text goes to the buffer even when a draw context exists. The font is not checked here, so
// callers must have tested mpFont, as HBPaint does before it starts on the lines.
void cHBWinTextEdit::DrawText(int32 x, int32 y, const char* text, uint32 count, uint32 colour,
                              uint32 background, const cJXRect& clip)
{
    if (count)
        mpFont->DrawTextLine(GetBufferToDrawTo(), x, y, text, count, colour, background, &clip, nullptr);
}

bool cHBWinTextEdit::HBPaint()
{
    const cJXRect area = GetPaintArea();
    const cJXString& text = MeasuredText();
    // A selection may have been made backwards, with its start after its end, so the two are put
    // in order before anything compares against them.
    uint32 s0 = std::min(mInsertionPosition.mnSelectionStart, mInsertionPosition.mnSelectionEnd);
    uint32 s1 = std::max(mInsertionPosition.mnSelectionStart, mInsertionPosition.mnSelectionEnd);
    if (IsPassword())
    {
        // Selection offsets count bytes of the real text, but a password is painted from a text
        // with one mask byte per character. With a two-byte character followed by "a", the byte
        // offset 3 becomes 2. The inner minimum keeps the count from reading past the text.
        s0 = GetGlyphCountFromString(TextData(), std::min(s0, TextLength()), mnCodePage);
        s1 = GetGlyphCountFromString(TextData(), std::min(s1, TextLength()), mnCodePage);
    }
    // The order matters because each step paints over the one before: background, lines, caret,
    // then the outline on top.
    if (mnFlags & kFlagOpaque)
        PaintBackground(area);
    if (mnVisibleWidth != 0 && mpFont)
        PaintLines(area, text, s0, s1);
    if (mbCaretOn && HasFocusNow() && mpFont)
        PaintCaret(area);
    if ((mnFlags & kFlagOutline) && HasFocusNow())
        if (cIHBDrawContext* context = GetDrawContext())
            JXDrawRectangleOutline(context, area, mColors[kColorOutline], 1);
    return true;
}

void cHBWinTextEdit::PaintBackground(const cJXRect& area)
{
    cIHBDrawContext* context = GetDrawContext();
    // An image can only be drawn through a context; without one the plain colour fill below takes
    // its place.
    if (mpBackgroundImage && context)
    {
        cJXRect source = mpBackgroundImage->GetBufferArea();
        if (mbBackgroundEdgeMode)
        {
            // Edge mode hands over only the first third in each direction, so a 48 by 48 image
            // starting at 0,0 gives a 16 by 16 source. The destination leaves out the scroll bars,
            // unlike the tiled case, which covers the whole area.
            source.right /= 3;
            source.bottom /= 3;
            const cJXRect destination{area.left, area.top, area.right - VerticalBarWidth(),
                                      area.bottom - HorizontalBarHeight()};
            JXDrawBltEdge(context, mpBackgroundImage, source, destination, true);
        }
        else
            context->BltTiled(mpBackgroundImage, source, area, 0, 0);
        return;
    }
    FillPacked(area, kTextEditOpaque | GetFillColorRGB());
}

void cHBWinTextEdit::PaintLines(const cJXRect& area, const cJXString& text, uint32 s0, uint32 s1)
{
    const uint32 last = std::min<uint64>(mLineStarts.size(), uint64(mnFirstVisibleLine) + mnVisibleLineCount);
    const cJXRect clip = TextClip(area);
    int32 y = area.top + int32(mnTextGutterY);
    for (uint32 line = uint32(mnFirstVisibleLine); line < last; ++line)
    {
        PaintLine(line, area.left + int32(mnTextGutterX), y, text, s0, s1, clip);
        y += int32(mnLineHeight);
    }
}

void cHBWinTextEdit::PaintLine(uint32 line, int32 x, int32 y, const cJXString& text, uint32 s0, uint32 s1,
                               const cJXRect& clip)
{
    LineSpan span{LineStart(line), LineStart(line) + GetCharacterCountOfLine(line), 0};
    // Wrapped text without a horizontal bar is not scrolled sideways, so its span stays whole and
    // its offset stays 0.
    const bool wrappedWithoutBar = (mnFlags & kFlagWrapped) && !IsSingleLine() && !mpHorizontalScrollbar;
    if (!wrappedWithoutBar)
        GetHorizontalLineMetrics(line, GetHorizontalScrollPixels(), span);
    x += span.offset;
    // The line feed belongs to the line's count but must not be drawn. The test reads the real
    // text, since the span still holds byte offsets at this point.
    if (span.end > span.start && TextData()[span.end - 1] == '\n')
        --span.end;
    uint32 start = span.start;
    uint32 count = span.end - span.start;
    if (IsPassword())
    {
        // One mask character per character of the text.
        start = GetGlyphCountFromString(TextData(), span.start, mnCodePage);
        count = GetGlyphCountFromString(TextData() + span.start, span.end - span.start, mnCodePage);
    }
    if (count == 0)
        return;
    const char* bytes = text.Data() + start;
    // The selected part of this line is the overlap of both ranges: a line from 10 to 20 and a
    // selection from 15 to 30 give 15 to 20.
    const uint32 low = std::max(start, s0);
    const uint32 high = std::min(s1, start + count);
    const bool highlight = s0 != s1 && s1 > start && s0 < start + count && low < high &&
                           (HasFocusNow() || (mnFlags & kFlagShowSelectionUnfocused));
    const uint32 normal = ConvertPackedRGBToNative(mColors[kColorFontNormal]);
    const uint32 normalBack = ConvertPackedRGBToNative(mColors[kColorFontNormalBackground]);
    const uint32 hilited = ConvertPackedRGBToNative(mColors[kColorFontHilited]);
    const uint32 hilitedBack = ConvertPackedRGBToNative(mColors[kColorFontHilitedBackground]);
    const int32 height = int32(mnLineHeight);
    if (!highlight)
    {
        DrawText(x, y, bytes, count, normal, normalBack, clip);
        return;
    }
    if (low == start && high == start + count)
    {
        FillPacked({x, y, x + int32(mpFont->GetStringWidth(bytes, count)), y + height},
                   mColors[kColorHighlightFill]);
        DrawText(x, y, bytes, count, hilited, hilitedBack, clip);
        return;
    }
    // A partly selected line is drawn whole in the normal colours first, then the selected part is
    // filled and drawn again on top. For "hello world" with 6 to 11 selected, the fill starts at
    // the width of "hello ".
    DrawText(x, y, bytes, count, normal, normalBack, clip);
    const int32 x0 = int32(mpFont->GetStringWidth(bytes, low - start));
    const int32 width = int32(mpFont->GetStringWidth(text.Data() + low, high - low));
    FillPacked({x + x0, y, x + x0 + width, y + height}, mColors[kColorHighlightFill]);
    DrawText(x + x0, y, text.Data() + low, high - low, hilited, hilitedBack, clip);
}

// The result is in pixels from the start of the line, without gutter or scrolling, which
// PaintCaret adds.
uint32 cHBWinTextEdit::CaretXOnLine()
{
    if (mLineStarts.empty())
        return 0;
    const uint32 start = LineStart(ClampLine(mInsertionPosition.mnLine));
    const uint32 column = std::min(mInsertionPosition.mnColumn, TextLength() - start);
    if (!IsPassword())
        return Width(start, column);
    const uint32 count = GetGlyphCountFromString(TextData() + start, column, mnCodePage);
    // The width is measured on mask characters, so the caret lines up with what is painted and not
    // with the hidden text.
    const std::string mask(count, mPasswordChar);
    return mpFont->GetStringWidth(mask.data(), count);
}

void cHBWinTextEdit::PaintCaret(const cJXRect& area)
{
    const int64 line = mInsertionPosition.mnLine;
    if (line < mnFirstVisibleLine || line >= int64(mnFirstVisibleLine) + mnVisibleLineCount)
        return;
    const int32 gutter = int32(mnTextGutterX);
    int32 x = area.left - int32(GetHorizontalScrollPixels()) + gutter + int32(CaretXOnLine());
    if (x < area.left + gutter)
        return;
    const int32 thickness = mnLineHeight < kTextEditThickCaretLineHeight ? 1 : 2;
    // In wrapped text a caret beyond the right edge is pulled back inside. With a right edge of
    // 200, a gutter of 4 and thickness 1 it lands on 195, which passes the next test.
    if (x >= area.right && (mnFlags & kFlagWrapped))
        x = area.right - gutter - thickness;
    if (x >= area.right - gutter)
        return;
    const int32 top =
        area.top + int32(mnTextGutterY) + int32(line - mnFirstVisibleLine) * int32(mnLineHeight);
    // Both ends are held at least one pixel inside the area, which keeps the caret off the
    // one-pixel outline.
    const int32 y1 = top > area.top ? top : area.top + 1;
    const int32 y2 = std::min(top + int32(mnLineHeight), area.bottom - 1);
    if (cIHBDrawContext* context = GetDrawContext())
    {
        context->SetColor(mColors[kColorCaret]);
        context->SetLineThickness(float(thickness));
        context->Line(x, y1, x, y2);
        // The thickness is put back because the context is shared with the drawing that follows.
        context->SetLineThickness(1.0f);
    }
    else if (cIHBBuffer* target = GetBufferToDrawTo())
        target->Fill(ConvertPackedRGBToNative(mColors[kColorCaret]), {x, y1, x + thickness, y2}, nullptr);
}
