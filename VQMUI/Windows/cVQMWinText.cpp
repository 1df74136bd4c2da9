/*
 * Painting goes from back to front: an optional fill, the caption, then an optional outline. A
 * multi-line caption is broken by WrapText into byte ranges, placed as a block by BlockOffset and
 * drawn line by line, with an ellipsis on the last line if text was left over. A single line is
 * shortened by the font itself. One alignment number serves both directions: its remainder by 3
 * places the block vertically, its quotient is passed to the font as the paragraph alignment.
 */
#include "VQMUI/Windows/cVQMWinText.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>

namespace nsWinText
{
// What the font draws in its own colours.
constexpr uint32 kFontOwnColor = 0x8000000;
constexpr uint32 kLinesPerAlignmentRow = 3;

// Falls back to three dots when there is no control manager or it has no such text.
cJXString Ellipsis()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    const cIHBString* text = controls ? controls->DefaultText(cVQMWinText::kEllipsisText) : nullptr;
    return text ? cJXString(*text) : cJXString("...");
}
} // namespace nsWinText

cVQMWinText::tWrappedText cVQMWinText::WrapText(cIHBFont& font, const char* text, uint32 length, int32 width,
                                                int32 height)
{
    tWrappedText wrapped;
    const int32 lineHeight = font.GetLineHeight();
    if (lineHeight <= 0 || width <= 0 || height < lineHeight)
        return wrapped;
    // Only whole lines count: a height of 50 with a line height of 16 allows 3.
    const uint32 maxLines = uint32(height / lineHeight);
    uint32 start = 0;
    while (start < length && wrapped.lines.size() < maxLines)
    {
        const uint32 taken = font.CalculateWordsToFitInWidth(text + start, length - start, uint32(width),
                                                             nullptr, cIHBFont::WordWrapMode(2));
        // If nothing fits, start would never advance and the loop would not end.
        if (taken == 0)
            break;
        // The length is limited to what remains, so a line never reaches past the text.
        wrapped.lines.push_back({start, std::min(taken, length - start)});
        start += wrapped.lines.back().length;
    }
    // Set only when the line limit stopped the loop; stopping because nothing fitted does not
    // count as a cut.
    wrapped.cut = wrapped.lines.size() == maxLines && start < length;
    return wrapped;
}

// With 20 pixels free, the remainders 0, 1 and 2 give offsets of 0, 10 and 20.
int32 cVQMWinText::BlockOffset(uint32 alignment, int32 freeSpace)
{
    switch (alignment % nsWinText::kLinesPerAlignmentRow)
    {
    case 0:
        return 0;
    case 1:
        return freeSpace / 2;
    default:
        return freeSpace;
    }
}

// Alignment 5 gives 1 here, while its remainder of 2 puts the block at the bottom.
uint32 cVQMWinText::ParagraphAlignment()
{
    unsigned alignment = 0;
    GetAlignment(alignment);
    return alignment / nsWinText::kLinesPerAlignmentRow;
}

bool cVQMWinText::HBPaint()
{
    if (!GetBufferToDrawTo())
        return true;
    cHBWinSurface surface(*this, GetDrawArea());
    if (GetWinTextFlag(TextOpaque))
        surface.Fill(surface.Area(), GetFillColorRGB());
    cIHBFont* font = GetFont();
    if (font && GetCaption().Strlen() > 0)
    {
        uint32 colour = nsWinText::kFontOwnColor, background = nsWinText::kFontOwnColor;
        // With TextFontColours set, both colours keep the font's own value and the window's text
        // colours are not asked for.
        if (!GetWinTextFlag(TextFontColours))
        {
            GetTextColor(TextColor, colour);
            GetTextColor(TextBackgroundColor, background);
        }
        if (GetWinTextFlag(TextMultiLine))
            PaintLines(*font, colour, background);
        else
            PaintOneLine(*font, colour, background);
    }
    bool outline = false;
    unsigned outlineColour = 0;
    GetOutlineUse(outline, outlineColour);
    // Drawn last, so text that reaches the border cannot cover the outline.
    if (GetWinTextFlag(TextOutline))
        surface.Outline(surface.Area(), outlineColour);
    return true;
}

void cVQMWinText::PaintLines(cIHBFont& font, uint32 colour, uint32 background)
{
    const cJXRect& area = GetPaintArea();
    int8 gutterX = 0, gutterY = 0;
    GetGutters(gutterX, gutterY);
    const cIHBString& caption = GetCaption();
    const int32 width = area.right - area.left - 2 * gutterX;
    const tWrappedText wrapped =
        WrapText(font, caption.Data(), caption.Strlen(), width, area.bottom - area.top);
    if (wrapped.lines.empty())
        return;
    const int32 lineHeight = font.GetLineHeight();
    unsigned alignment = 0;
    GetAlignment(alignment);
    // What the lines leave over inside the gutters: a height of 100 with gutters of 2 and three
    // lines of 16 leaves 100 - 4 - 48 = 48. Centred, the block starts at 2 + 24 = 26 below the
    // area's top.
    const int32 freeSpace = area.bottom - area.top - 2 * gutterY - int32(wrapped.lines.size()) * lineHeight;
    cJXRect rect{area.left + gutterX, area.top + gutterY + BlockOffset(alignment, freeSpace),
                 area.right - gutterX, 0};
    rect.bottom = rect.top + lineHeight;
    const int paragraph = int(ParagraphAlignment());
    for (size_t i = 0; i < wrapped.lines.size(); ++i)
    {
        // The line is copied so that it can be shortened and extended without touching the
        // caption.
        std::string line(caption.Data() + wrapped.lines[i].start, wrapped.lines[i].length);
        const cJXString ellipsis = nsWinText::Ellipsis();
        const uint32 ellipsisWidth = font.GetStringWidth(ellipsis.Data(), ellipsis.Strlen());
        const bool lastOfCut = wrapped.cut && i + 1 == wrapped.lines.size();
        if (lastOfCut && rect.right - rect.left >= int32(ellipsisWidth))
        {
            const uint32 kept = font.CalculateCharsToFitInWidth(
                line.data(), uint32(line.size()), uint32(rect.right - rect.left) - ellipsisWidth, nullptr);
            line.resize(std::min<size_t>(kept, line.size()));
            line.append(ellipsis.Data(), ellipsis.Strlen());
        }
        font.DrawTextParagraph(GetBufferToDrawTo(), rect, line.data(), uint32(line.size()), paragraph, colour,
                               background, nullptr, nullptr);
        rect.top += lineHeight;
        rect.bottom += lineHeight;
    }
}

void cVQMWinText::PaintOneLine(cIHBFont& font, uint32 colour, uint32 background)
{
    const cJXRect& area = GetPaintArea();
    // The text rectangle is relative to the paint area, so a copy is shifted to the area's
    // position before drawing.
    cJXRect rect = GetTextRect();
    rect.left += area.left;
    rect.right += area.left;
    rect.top += area.top;
    rect.bottom += area.top;
    // The font shortens this copy, so the caption stays whole for the next paint.
    cJXString shown(GetCaption());
    font.FormatForEllipsis(shown, nsWinText::Ellipsis(), rect, false);
    font.DrawTextParagraph(GetBufferToDrawTo(), rect, shown.Data(), shown.Strlen(), int(ParagraphAlignment()),
                           colour, background, nullptr, nullptr);
}
