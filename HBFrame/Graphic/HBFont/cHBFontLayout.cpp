// The layout half of cHBFont: measuring, fitting and wrapping text, text
// areas, ellipsis and paragraphs. Every operation works on the font's UTF-16
// form of the text and switches the font to code page 16 while it does, so
// that the single-character measures read UTF-16 units.
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/JXLineBreak.h"
#include "HBFrame/Jaxell/Text/JXThai.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <algorithm>

namespace nHBFontLayout
{
// CalculateWidthOfLines searches widths in these steps, from 2 * 10 = 20 up to 400 * 10 = 4000
// pixels.
constexpr uint32 kWidthStep = 10;
constexpr uint32 kFirstWidthSteps = 2;
constexpr uint32 kLastWidthSteps = 400;
// Defaults for CalculateTextArea when the caller passes -1, counted in widths of the letter a.
constexpr int kPreferredWidthInChars = 12;
constexpr int kMaxWidthInChars = 32;

// Spaces at which a line may shed width. The no-break space 0x00A0 and the tab are not among them,
// while the zero width space 0x200B is.
bool IsBlank(uint32 unit)
{
    return unit == 0x0020 || (unit >= 0x2002 && unit <= 0x200B);
}

bool IsLineBreak(uint32 unit)
{
    return unit == 0x000D || unit == 0x000A;
}

// Lengths in this file count these source units: 16-bit units in code page 16, bytes in the
// others.
uint32 UnitSize(int32 codePage)
{
    return codePage == cHBFont::kCodePageUTF16 ? 2 : 1;
}

const void* Advance(const void* text, uint32 units, int32 codePage)
{
    return static_cast<const uint8*>(text) + size_t(units) * UnitSize(codePage);
}

// Source units of the first chars characters, never past length.
uint32 LengthOfChars(const void* text, uint32 length, uint32 chars, int32 codePage)
{
    // Here a character is one source unit, so no walk is needed.
    if (codePage == 0 || codePage == cHBFont::kCodePageUTF16)
        return std::min(chars, length);
    uint32 position = 0;
    // Turns a count of characters back into a source length: in UTF-8, 2 characters of an accented
    // e followed by a plain a give 3 bytes. Counting at least 1 per step keeps the loop moving,
    // and the final minimum covers a character cut off at the end.
    for (uint32 i = 0; i < chars && position < length; ++i)
        position += std::max<uint32>(
            1, GetCharLength(Advance(text, position, codePage), length - position, codePage));
    return std::min(position, length);
}

// A line height that cannot be divided by or stepped with counts as 1.
int UsableLineHeight(int lineHeight)
{
    return std::max(lineHeight, 1);
}

// Keeps the font in code page 16 for the life of one operation.
class cUTF16CodePageScope
{
public:
    // Create it after GetTextAsUnicode, which has to see the source text's own code page. Scopes
    // may nest: an inner one saves 16 and puts 16 back.
    explicit cUTF16CodePageScope(cHBFont& font) : mFont(font)
    {
        mFont.GetCodePage(mSaved);
        mFont.SetCodePage(cHBFont::kCodePageUTF16);
    }
    ~cUTF16CodePageScope() { Restore(); }
    cUTF16CodePageScope(const cUTF16CodePageScope&) = delete;
    cUTF16CodePageScope& operator=(const cUTF16CodePageScope&) = delete;

    // May be called early, when the source text has to be measured again; the destructor then sets
    // the same page once more.
    void Restore() { mFont.SetCodePage(mSaved); }
    int32 Saved() const { return mSaved; }

private:
    cHBFont& mFont;
    int mSaved = 0;
};

// Width of UTF-16 units, or of bytes that are ASCII characters; the font
// must be in code page 16. A Thai base with its marks advances once.
template <class tUnit> uint32 UnitsWidth(cHBFont& font, const tUnit* units, uint32 count)
{
    // A reference to the vector of the cache in use, so its size and address can be read again
    // after a character has been added.
    const std::vector<int32>& cached = font.FlatAdvances();
    const int spacing = font.CharacterSpacing();
    // Read again only after UnitAdvance, which may fill the table.
    const int32* advances = cached.data();
    size_t known = cached.size();
    uint32 width = 0;
    for (uint32 position = 0; position < count;)
    {
        const uint16 unit = units[position];
        // The table leaves out the character spacing, while UnitAdvance includes it. A negative
        // sum still works in unsigned arithmetic: 10 plus -2 gives 8.
        if (unit < known && advances[unit] != cHBFont::kNotCached)
            width += uint32(advances[unit] + spacing);
        else
        {
            width += uint32(font.UnitAdvance(unit));
            advances = cached.data();
            known = cached.size();
        }
        // Thai marks are stepped over together with their base, so only the base's advance counts.
        // Bytes are ASCII here and need no such test.
        uint32 step = 1;
        if constexpr (sizeof(tUnit) == sizeof(uint16))
            if (UTF16IsThaiChar(unit))
                step = std::max<uint32>(1, UTF16ThaiCharGroupLength(units + position, count - position));
        position += step;
    }
    return width;
}

// UTF-8 text of ASCII characters alone (no NUL) is its own UTF-16 form,
// with nothing to substitute: it can be measured without converting it.
bool IsPlainAsciiUTF8(const void* text, uint32 length, int32 codePage)
{
    if (codePage != kJXCodePageUTF8)
        return false;
    const uint8* bytes = static_cast<const uint8*>(text);
    bool plain = true;
    for (uint32 i = 0; i < length; ++i)
        plain &= bytes[i] != 0 && bytes[i] < 0x80;
    return plain;
}

// Returns 0 for text that is all blanks. Line breaks are not blanks and stop the trimming.
uint32 WithoutTrailingBlanks(const uint16* units, uint32 count)
{
    while (count > 0 && IsBlank(units[count - 1]))
        --count;
    return count;
}

// Mode kWrapToBlank: on to the first NUL, line break or blank. Unit by
// unit, since words carry their trailing blanks and a blank never starts one.
uint32 UnitsToBlank(const uint16* units, uint32 count)
{
    const auto isEnd = [](uint16 unit) { return unit == 0 || IsLineBreak(unit) || IsBlank(unit); };
    // The search starts at the second unit, so a non-empty text yields at least one unit even if
    // it begins with a blank.
    return uint32(std::find_if(units + std::min<uint32>(count, 1), units + count, isEnd) - units);
}

// Mode kWrapBreakWords: characters (whole Thai clusters) while the line
// stays narrower than width, at least one; a decomposed SARA AM stays whole.
uint32 UnitsBrokenToWidth(cHBFont& font, const uint16* units, uint32 count, uint32 width,
                          const uint32* indexMap)
{
    uint32 position = 0;
    uint32 lineWidth = 0;
    while (position < count)
    {
        const uint32 step =
            UTF16IsThaiChar(units[position])
                ? std::max<uint32>(1, UTF16ThaiCharGroupLength(units + position, count - position))
                : 1;
        const uint32 taken = std::min(step, count - position);
        const uint32 stepWidth = UnitsWidth(font, units + position, taken);
        // A line that would reach the width exactly is already too long here, unlike in
        // WholeWordUnits. With characters 10 wide and a width of 30, two are taken. The first is
        // taken however wide it is.
        if (position > 0 && lineWidth + stepWidth >= width)
            break;
        lineWidth += stepWidth;
        position += taken;
    }
    // Two neighbouring units with the same source index come from one source character. In a map
    // of 4, 5, 5, 6 a break between the two fives moves behind the second.
    if (indexMap && position < count && indexMap[position - 1] == indexMap[position])
        ++position;
    return position;
}

// Whole words from the start while they fit; a line break ends the line
// and belongs to it.
uint32 WholeWordUnits(cHBFont& font, const uint16* units, uint32 count, uint32 width)
{
    // Returns 0 when the first word is too wide, which tells LineUnits to fall back on the wrap
    // mode.
    uint32 position = 0;
    uint32 lineWidth = 0;
    while (position < count)
    {
        if (IsLineBreak(units[position]))
            return position + 1;
        const uint32 word =
            std::min(count - position, std::max<uint32>(1, UTF16GetWord(units + position, count - position)));
        const uint32 visibleUnits = WithoutTrailingBlanks(units + position, word);
        const uint32 visible = UnitsWidth(font, units + position, visibleUnits);
        // Only the visible part has to fit, and an exact fit counts. At width 50, a word of 45
        // with a blank of 10 is accepted; the line then stands at 55 and the next visible word
        // ends it.
        if (uint64(lineWidth) + visible > width)
            break;
        // No cluster reaches into the blanks, so they are measured apart.
        lineWidth += visible + UnitsWidth(font, units + position + visibleUnits, word - visibleUnits);
        position += word;
    }
    return position;
}

// The units of the first line of UTF-16 text at width, as the mode wraps
// it; indexMap (null when nothing was substituted) gives each unit's source
// unit. The font must be in code page 16.
uint32 LineUnits(cHBFont& font, const uint16* units, uint32 count, uint32 width, cIHBFont::WordWrapMode mode,
                 const uint32* indexMap)
{
    // Whole words come first and the mode matters only when not even one fits. In any other mode
    // the result is then 0, so callers that loop must step by at least 1.
    uint32 taken = WholeWordUnits(font, units, count, width);
    if (taken == 0 && mode == cIHBFont::kWrapToBlank)
        taken = UnitsToBlank(units, count);
    else if (taken == 0 && mode == cIHBFont::kWrapBreakWords)
        taken = UnitsBrokenToWidth(font, units, count, width, indexMap);
    // The blank after the last word belongs to this line, not the next.
    if (taken >= 2 && taken < count && !IsBlank(units[taken - 1]) && IsBlank(units[taken]))
        ++taken;
    return taken;
}

// Rectangle sums are made in 64 bits and limited here, so a huge text ends at the largest
// coordinate instead of wrapping to a negative one.
int32 Clamped(int64 value)
{
    return int32(std::clamp<int64>(value, INT32_MIN, INT32_MAX));
}

bool HoldsLineFeed(const void* text, uint32 length, int32 codePage)
{
    if (codePage == cHBFont::kCodePageUTF16)
    {
        const uint16* units = static_cast<const uint16*>(text);
        return std::find(units, units + length, uint16(0x000A)) != units + length;
    }
    // No byte of a multi-byte character in any supported page is 0x0A.
    const uint8* bytes = static_cast<const uint8*>(text);
    return std::find(bytes, bytes + length, uint8(0x0A)) != bytes + length;
}
} // namespace nHBFontLayout

uint32 cHBFont::GetStringWidth(const void* text, uint32 len)
{
    if (!text || len == 0)
        return 0;
    // No code page switch is needed on this path, since UnitAdvance takes UTF-16 units whatever
    // the page.
    if (nHBFontLayout::IsPlainAsciiUTF8(text, len, mCodePage))
        return nHBFontLayout::UnitsWidth(*this, static_cast<const uint8*>(text), len);
    uint32 count = 0;
    // Has a buffer of its own because other layout operations call this while their text still
    // lies in theirs.
    const uint16* units = GetTextAsUnicode(text, len, kBufferStringWidth, false, count);
    nHBFontLayout::cUTF16CodePageScope utf16(*this);
    return nHBFontLayout::UnitsWidth(*this, units, count);
}

uint32 cHBFont::GetStringVisibleWidth(const void* text, uint32 len, uint32& visibleLen)
{
    // Set first so that the early returns leave a defined length.
    visibleLen = 0;
    if (!text || len == 0)
        return 0;
    uint32 count = 0;
    const uint16* units = GetTextAsUnicode(text, len, kBufferVisibleWidth, false, count);
    const uint32 visible = nHBFontLayout::WithoutTrailingBlanks(units, count);
    if (visible == 0)
        return 0;
    nHBFontLayout::cUTF16CodePageScope utf16(*this);
    const uint32 width = nHBFontLayout::UnitsWidth(*this, units, visible);
    utf16.Restore();
    // The visible length goes back in source units, so the saved code page is used: one accented
    // letter before two spaces in UTF-8 gives 2, not 1.
    visibleLen = nHBFontLayout::LengthOfChars(text, len, visible, utf16.Saved());
    return width;
}

// Measures the whole prefix again after each added character, because a Thai mark does not simply
// add its own width. With characters 10 wide and a width of 25, the prefixes measure 10, 20 and
// 30, so two fit and outWidth is 20. The work grows with the square of the fitted length.
uint32 cHBFont::CalculateCharsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth)
{
    uint32 fitted = 0;
    uint32 fittedWidth = 0;
    for (uint32 prefix = 0; text && width > 0 && prefix < len;)
    {
        const uint32 step =
            mCodePage == kCodePageUTF16
                ? 1
                : std::max<uint32>(1, GetCharLength(nHBFontLayout::Advance(text, prefix, mCodePage),
                                                    len - prefix, mCodePage));
        prefix = std::min(len, prefix + step);
        const uint32 prefixWidth = GetStringWidth(text, prefix);
        if (prefixWidth > width)
            break;
        fitted = prefix;
        fittedWidth = prefixWidth;
        // Stops at an exact fit, so characters of no width that follow are left out.
        if (prefixWidth == width)
            break;
    }
    if (outWidth)
        *outWidth = fittedWidth;
    return fitted;
}

uint32 cHBFont::CalculateWordsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth,
                                           WordWrapMode mode)
{
    if (outWidth)
        *outWidth = 0;
    if (!text || len == 0 || width == 0)
        return 0;
    uint32 count = 0;
    const uint16* units = GetTextAsUnicode(text, len, kBufferWordFit, true, count);
    nHBFontLayout::cUTF16CodePageScope utf16(*this);

    const uint32 taken = nHBFontLayout::LineUnits(*this, units, count, width, mode,
                                                  mIndexMap.empty() ? nullptr : mIndexMap.data());
    // Converts units back to source characters. If the second of two characters was split, the map
    // is 0, 1, 1, 2 and three units taken give 2. The limit keeps the index on the closing entry.
    const uint32 chars = mIndexMap.empty() ? taken : mIndexMap[std::min<size_t>(taken, mIndexMap.size() - 1)];
    // The source text is measured again below, and in code page 16 its bytes would be read as
    // UTF-16 units.
    utf16.Restore();
    const uint32 length = nHBFontLayout::LengthOfChars(text, len, chars, mCodePage);
    if (outWidth)
        *outWidth = GetStringWidth(text, length);
    return length;
}

uint32 cHBFont::CalculateNumberOfLines(const void* text, uint32 len, uint32 width)
{
    if (!text || len == 0)
        return 0;
    width = std::max<uint32>(width, 1);
    // Converted once: the lines are found in the UTF-16 form.
    uint32 count = 0;
    const uint16* units = GetTextAsUnicode(text, len, kBufferWordFit, true, count);
    // Text that does not convert takes one line per source unit, as every
    // line takes at least one.
    if (count == 0)
        return len;
    const uint32* indexMap = mIndexMap.empty() ? nullptr : mIndexMap.data();
    nHBFontLayout::cUTF16CodePageScope utf16(*this);
    uint32 lines = 0;
    // LineUnits only compares neighbouring map entries, so the map can be moved along with the
    // units without adjusting its values. A line break belongs to the line it ends, so one at the
    // very end opens no further line.
    for (uint32 position = 0; position < count; ++lines)
        position += std::max<uint32>(1, nHBFontLayout::LineUnits(*this, units + position, count - position,
                                                                 width, kWrapBreakWords,
                                                                 indexMap ? indexMap + position : nullptr));
    return lines;
}

uint32 cHBFont::CalculateWidthOfLines(const void* text, uint32 len, uint32 height)
{
    // Binary search for the narrowest step at which the text needs no more than this many lines,
    // relying on the count not rising as the width grows. The first try is step 201, or 2010
    // pixels. The result is 0 when even 4000 pixels are too narrow, and 20 for empty text.
    const uint32 lines = height / uint32(nHBFontLayout::UsableLineHeight(GetLineHeight()));
    uint32 low = nHBFontLayout::kFirstWidthSteps;
    uint32 high = nHBFontLayout::kLastWidthSteps;
    while (low <= high)
    {
        const uint32 middle = (low + high) / 2;
        if (CalculateNumberOfLines(text, len, nHBFontLayout::kWidthStep * middle) > lines)
            low = middle + 1;
        else if (low == high)
            return nHBFontLayout::kWidthStep * low;
        else
            high = middle;
    }
    return 0;
}

void cHBFont::CalculateTextArea(const void* text, uint32 len, cJXRect& rect, bool wrap, bool keepWidth)
{
    // The top left corner stays put in all four cases. Without wrapping both other edges are set;
    // with wrapping one dimension is given and the other found from it.
    const int lineHeight = nHBFontLayout::UsableLineHeight(GetLineHeight());
    if (!text || len == 0)
    {
        rect.right = rect.left;
        rect.bottom = rect.top + lineHeight;
    }
    else if (!wrap)
    {
        rect.right = nHBFontLayout::Clamped(int64(rect.left) + GetStringWidth(text, len));
        rect.bottom = rect.top + lineHeight;
    }
    else if (keepWidth)
    {
        // The difference is taken in 64 bits, and an inverted rectangle counts as width 0, which
        // CalculateNumberOfLines raises to 1.
        const uint32 width = uint32(std::max<int64>(0, int64(rect.right) - rect.left));
        rect.bottom = nHBFontLayout::Clamped(int64(rect.top) +
                                             int64(lineHeight) * CalculateNumberOfLines(text, len, width));
    }
    else
    {
        const uint32 height = uint32(std::max<int64>(0, int64(rect.bottom) - rect.top));
        rect.right = nHBFontLayout::Clamped(int64(rect.left) + CalculateWidthOfLines(text, len, height));
    }
}

// Tries shapes in order of preference: one line below the preferred width, two lines for text up
// to twice that, one line below the maximum, then more and more lines. The first that fits wins.
bool cHBFont::CalculateTextArea(const void* text, uint32 len, cJXRect& rect, int preferredWidth, int maxWidth,
                                int maxHeight)
{
    const int lineHeight = nHBFontLayout::UsableLineHeight(GetLineHeight());
    const int height = std::max(maxHeight, lineHeight);
    int64 preferred = preferredWidth;
    int64 widest = maxWidth;
    if (preferredWidth == -1 || maxWidth == -1)
    {
        // CharWidth reads its argument in the current code page, so the letter must be supplied as
        // a 16-bit unit or as a byte to match.
        const uint16 letterA = 'a';
        const int64 charWidth = mCodePage == kCodePageUTF16 ? CharWidth(&letterA, 1) : CharWidth("a", 1);
        preferred = preferredWidth == -1 ? nHBFontLayout::kPreferredWidthInChars * charWidth : preferredWidth;
        widest = maxWidth == -1 ? nHBFontLayout::kMaxWidthInChars * charWidth : maxWidth;
        // With a letter width of 8 the defaults are 96 and 256. If the caller prefers 300 and
        // leaves the maximum open, 256 is too small and 600 is used.
        widest = widest > preferred ? widest : 2 * preferred;
    }

    int64 chosenWidth = -1;
    int64 chosenLines = 0;
    const bool lineFeed = text && nHBFontLayout::HoldsLineFeed(text, len, mCodePage);
    // Text with a line feed cannot be judged by its length on one line. The value 1 lets the
    // search below start from the lowest line count, and the single-line choices are skipped.
    const int64 textWidth = lineFeed ? 1 : GetStringWidth(text, len);
    if (!lineFeed && textWidth < preferred)
        chosenWidth = textWidth, chosenLines = 1;
    else if (!lineFeed && textWidth < 2 * preferred && 2 * lineHeight <= height)
    {
        const int64 twoLines = CalculateWidthOfLines(text, len, uint32(2 * lineHeight));
        if (twoLines != 0 && twoLines < widest)
            chosenWidth = twoLines, chosenLines = 2;
    }
    if (chosenWidth < 0 && !lineFeed && textWidth < widest)
        chosenWidth = textWidth, chosenLines = 1;
    // Without a positive maximum width no line count can be found.
    for (int64 lines = widest > 0 ? textWidth / widest + 1 : height;
         chosenWidth < 0 && lines < height / lineHeight; ++lines)
    {
        const int64 width = CalculateWidthOfLines(text, len, uint32(lines * lineHeight));
        if (lines * lineHeight <= height && width < widest && width != 0)
            chosenWidth = width, chosenLines = lines;
    }

    if (chosenWidth < 0)
    {
        // On failure the rectangle shrinks to its top left corner.
        rect.right = rect.left;
        rect.bottom = rect.top;
        return false;
    }
    rect.right = nHBFontLayout::Clamped(rect.left + chosenWidth);
    rect.bottom = nHBFontLayout::Clamped(rect.top + chosenLines * lineHeight);
    return true;
}

uint32 cHBFont::TextArea(const void* text, uint32 len, cJXRect& rect)
{
    const uint32 width = GetStringWidth(text, len);
    // Any position the caller had in the rectangle is replaced by the origin. Nothing is wrapped,
    // and the height comes from CharHeight, not from the line height.
    rect = cJXRect{0, 0, nHBFontLayout::Clamped(width), CharHeight(text, len)};
    return width;
}

// Shortens the text in place but returns the length it had on entry, on each path, so the caller
// cannot read the new length from the result.
uint32 cHBFont::FormatForEllipsis(cIHBString& text, const cIHBString& ellipsis, const cJXRect& rect,
                                  bool leave)
{
    const uint32 length = text.Strlen();
    if (leave)
        return length;
    const uint32 width = uint32(std::max<int64>(0, int64(rect.right) - rect.left));
    if (CalculateCharsToFitInWidth(text.Data(), length, width, nullptr) == length)
        return length;
    // The ellipsis is paid for first: at width 100 with an ellipsis of 12, the text has 88 left.
    // If nothing is left the text becomes empty and the ellipsis is not added either.
    const int64 room = int64(width) - GetStringWidth(ellipsis.Data(), ellipsis.Strlen());
    if (room <= 0)
    {
        text.Resize(0);
        return length;
    }
    uint32 kept = CalculateCharsToFitInWidth(text.Data(), length, uint32(room), nullptr);
    // Drops spaces at the cut so that the ellipsis follows the last word directly.
    while (kept > 0 && text.Data()[kept - 1] == ' ')
        --kept;
    text.Resize(kept);
    text.Append(ellipsis);
    return length;
}

bool cHBFont::DrawTextParagraph(void* surface, const cJXRect& rect, const void* text, uint32 len,
                                int alignment, uint32 colour, uint32 background, const cJXRect* clip,
                                cJXPoint* pen)
{
    if (!text || len == 0 || !mInitialised)
        return mInitialised;
    uint32 count = 0;
    const uint16* units = GetTextAsUnicode(text, len, kBufferParagraph, false, count);
    // From here on the nested calls take and return UTF-16 units, so position can be advanced by
    // their results.
    nHBFontLayout::cUTF16CodePageScope utf16(*this);

    const cIHBFontRenderer::eRenderingMode mode = GetRenderingMode();
    // If the surface is already locked, drawing joins the session in progress, and neither
    // DrawBegin nor DrawEnd is called here.
    const bool began = surface && mSurfaceLockCount == 0 && mpRenderer;
    if (began)
    {
        if (!mpRenderer->DrawBegin(this, surface, mode))
            return false;
        ++mSurfaceLockCount;
    }

    const int lineHeight = nHBFontLayout::UsableLineHeight(GetLineHeight());
    const int64 width = int64(rect.right) - rect.left;
    // The starting value matters only for an alignment other than 0, 1 or 2, where each line
    // begins at the x the pen had on entry.
    int64 x = pen ? pen->x : rect.left;
    int64 y = rect.top;
    // A line is drawn if it starts above the bottom, even if it ends below it: a height of 40 with
    // lines of 16 gives three. A rectangle without width draws nothing and still succeeds.
    for (uint32 position = 0; width > 0 && position < count && y < rect.bottom; y += lineHeight)
    {
        const uint32 line =
            std::max<uint32>(1, CalculateWordsToFitInWidth(units + position, count - position, uint32(width),
                                                           nullptr, kWrapBreakWords));
        // Line breaks are not drawn, so they take no room in the alignment.
        uint32 drawn = line;
        while (drawn > 0 && nHBFontLayout::IsLineBreak(units[position + drawn - 1]))
            --drawn;
        // Centring a line of 31 between 10 and 110 puts it at 10 + 50 - 15 = 45, and right
        // alignment at 79.
        const int64 lineWidth = GetStringWidth(units + position, drawn);
        if (alignment == 0)
            x = rect.left;
        else if (alignment == 1)
            x = rect.left + width / 2 - lineWidth / 2;
        else if (alignment == 2)
            x = rect.right - lineWidth;
        // Set before drawing and without a surface too, so a call with a null surface reports
        // where the last line would start.
        if (pen)
            *pen = cJXPoint{nHBFontLayout::Clamped(x), nHBFontLayout::Clamped(y)};
        if (surface && drawn > 0)
            DrawTextLine(surface, nHBFontLayout::Clamped(x), nHBFontLayout::Clamped(y), units + position,
                         drawn, colour, background, clip, pen);
        position += line;
    }

    // Ends only a session begun above, with the same mode, and takes back the lock count.
    if (began)
    {
        mpRenderer->DrawEnd(this, surface, mode);
        --mSurfaceLockCount;
    }
    return true;
}
