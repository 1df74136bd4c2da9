/*
 * Gives control tests a font whose measurements can be worked out by hand. Every width comes from
 * CountChars times the advance, and Lines splits text only at newlines, so measuring and drawing
 * agree with each other. The two draw methods first record the call in mDrawn through Note and
 * then, if mbFillGlyphs is set, paint cells through FillGlyphs. Most setters of the interface do
 * nothing and their getters return constants; the colours set by SetFontColor are kept but not
 * used for drawing, which takes its colour from the call.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// A font whose every character (one UTF-8 sequence) is `advance` pixels wide
// and whose lines are `height` pixels high. It notes every text it is asked
// to draw; with fillGlyphs it also fills each glyph's cell (one pixel
// narrower than the advance) in the text colour when the surface is a
// cIHBBuffer.
class cFixedAdvanceFont : public cIHBFont
{
public:
    // One recorded draw call. The text is an owned copy, so a test can read it after the caller's
    // buffer is gone, and clip means something only when clipped is true.
    struct Drawn
    {
        bool paragraph;
        cJXRect area; // a line's top-left in left and top
        std::string text;
        int alignment;
        uint32 colour;
        uint32 background;
        bool clipped;
        cJXRect clip;
    };

    // The advance must not be zero, because CalculateNumberOfLines divides by it.
    cFixedAdvanceFont(int advance, int height) : mAdvance(advance), mHeight(height) {}

    // Answers only for the font interface and the base interface. On any other ID it returns false
    // and leaves *out untouched; on success the caller owns one reference.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIHBFont*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    // The count starts at zero, so the first holder must call AddRef before anyone calls Release.
    // The destructor is protected, which leaves this as the way a font on the heap is destroyed.
    uint32 Release() override
    {
        if (--mRefCount != 0)
            return mRefCount;
        delete this;
        return 0;
    }

    // The number of characters in the first len bytes.
    static uint32 CountChars(const void* text, uint32 len)
    {
        uint32 count = 0;
        // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). The two bytes
        // C3 A9 therefore count as one character, and a newline counts as one too.
        for (uint32 i = 0; i < len; ++i)
            count += (static_cast<const uint8*>(text)[i] & 0xC0) != 0x80;
        return count;
    }
    // A null text gives an empty view whatever len says. The view borrows the caller's bytes and
    // must not outlive them.
    static std::string_view View(const void* text, uint32 len)
    {
        return text ? std::string_view(static_cast<const char*>(text), len) : std::string_view();
    }
    // Yields one line more than there are newlines, so empty text gives one empty line and "a\n"
    // gives "a" and an empty line. The views point into the caller's text.
    static std::vector<std::string_view> Lines(const void* text, uint32 len)
    {
        std::vector<std::string_view> lines;
        std::string_view rest = View(text, len);
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
            lines.push_back(rest.substr(0, end));
        lines.push_back(rest);
        return lines;
    }
    int Width(std::string_view text) const
    {
        return int(CountChars(text.data(), uint32(text.size()))) * mAdvance;
    }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetName(cIHBString& name) const override { name.FromChar("Fixed"); }
    uint32 GetStyle() const override { return 0; }
    bool GetStyle(int) const override { return false; }
    void SetStyle(int, bool) override {}
    uint32 GetType() const override { return kTypeFixedWidth; }
    uint32 GetSize() const override { return uint32(mHeight); }
    bool SetSize(uint32) override { return false; }
    uint32 GetFontColor() const override { return mColour; }
    uint32 GetFontBackgroundColor() const override { return mBackground; }
    void SetFontColor(uint32 colour, uint32 background) override
    {
        mColour = colour;
        mBackground = background;
    }
    int GetAntialiasing() const override { return 1; }
    void SetAntialiasing(int) override {}
    float GetAntialiasingGammaCorrection() const override { return 1.0f; }
    void SetAntialiasingGammaCorrection(float) override {}
    float GetAntialiasingSharpness() const override { return 1.0f; }
    void SetAntialiasingSharpness(float) override {}
    void GetFilePath(cIHBString&) const override {}
    void SetFilePath(const cIHBString&) override {}
    bool GetCodePage(int&) const override { return false; }
    bool SetCodePage(int) override { return false; }
    bool IsCodePageAvailable(int) override { return false; }
    bool IsCharEncodingAvailable(int) override { return false; }
    bool IsCharAvailable(const void*, uint32) override { return true; }
    bool PreloadChars(const void*, uint32) override { return true; }
    void GetScaling(float& x, float& y) const override { x = y = 1.0f; }
    void SetScaling(float, float) override {}
    void GetAdvanceScaling(float& x, float& y) const override { x = y = 1.0f; }
    void SetAdvanceScaling(float, float) override {}
    void GetSpacingAdjustment(int& character, int& line) const override { character = line = 0; }
    void SetSpacingAdjustment(int, int) override {}
    int GetLineHeight() override { return mHeight; }
    int CharWidth(const void*, uint32) override { return mAdvance; }
    int CharHeight(const void*, uint32) override { return mHeight; }
    // The part below the baseline is rounded down and the rest goes above, so the two always add
    // up to the height: 12 gives 10 above and 2 below.
    int GetSizeAboveBaseline() override { return mHeight - mHeight / 5; }
    int GetSizeBelowBaseline() override { return mHeight / 5; }
    int GetAdvanceWidth(const void* text, uint32 len) override { return Width(View(text, len)); }

    // The wrap mode is ignored: text is cut between characters even in the middle of a word.
    uint32 CalculateWordsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth,
                                      WordWrapMode) override
    {
        return CalculateCharsToFitInWidth(text, len, width, outWidth);
    }
    // Returns a number of bytes, not of characters, and stores the width used by them. With an
    // advance of 8 and a width of 20 it keeps two characters and reports 16. Newlines get no
    // special treatment.
    uint32 CalculateCharsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth) override
    {
        const auto* bytes = static_cast<const uint8*>(text);
        uint32 kept = 0, used = 0;
        for (uint32 i = 0; i < len;)
        {
            uint32 end = i + 1;
            // Takes in the continuation bytes so that a cut never falls inside a multi-byte
            // character.
            while (end < len && (bytes[end] & 0xC0) == 0x80)
                ++end;
            if (used + uint32(mAdvance) > width)
                break;
            used += uint32(mAdvance);
            kept = i = end;
        }
        if (outWidth)
            *outWidth = used;
        return kept;
    }
    // Breaks anywhere: as many characters to a line as fit, at least one.
    uint32 CalculateNumberOfLines(const void* text, uint32 len, uint32 width) override
    {
        // A width below one advance still gives one character a line, which also keeps the
        // division below from dividing by zero.
        const uint32 perLine = std::max<uint32>(1, width / uint32(mAdvance));
        uint32 lines = 0;
        // Rounds up per line, and an empty line still takes one. With an advance of 8 and a width
        // of 20, two characters fit, so five characters need (5 + 1) / 2 = 3 lines.
        for (std::string_view line : Lines(text, len))
            lines +=
                std::max<uint32>(1, (CountChars(line.data(), uint32(line.size())) + perLine - 1) / perLine);
        return lines;
    }
    uint32 CalculateWidthOfLines(const void* text, uint32 len, uint32 height) override
    {
        const uint32 widest = uint32(WidestLine(text, len));
        // Tries widths in steps of 10 and takes the first whose wrapped lines fit the height. With
        // an advance of 8, a line height of 10, five characters and a height of 20, the widths 10
        // and 20 need 5 and 3 lines, and 30 needs 2, so 30 is returned. If none fits, the widest
        // line is the answer even when it is too tall.
        for (uint32 width = 10; width < widest; width += 10)
            if (CalculateNumberOfLines(text, len, width) * uint32(mHeight) <= height)
                return width;
        return widest;
    }
    void CalculateTextArea(const void* text, uint32 len, cJXRect& rect, bool, bool) override
    {
        // Whatever rect held is overwritten: the result starts at the origin and no line is
        // wrapped to an incoming width.
        rect = {0, 0, WidestLine(text, len), int32(Lines(text, len).size()) * mHeight};
    }
    bool CalculateTextArea(const void* text, uint32 len, cJXRect& rect, int, int, int) override
    {
        CalculateTextArea(text, len, rect, false, false);
        return true;
    }
    uint32 TextArea(const void* text, uint32 len, cJXRect& rect) override
    {
        // Treats the text as a single line, so a newline adds one advance to the width instead of
        // adding a height.
        rect = {0, 0, Width(View(text, len)), mHeight};
        return uint32(rect.right);
    }
    uint32 GetStringWidth(const void* text, uint32 len) override { return uint32(Width(View(text, len))); }
    uint32 GetStringVisibleWidth(const void* text, uint32 len, uint32& visibleLen) override
    {
        std::string_view view = View(text, len);
        // Only trailing spaces are dropped, not tabs or newlines. For "ab" followed by two spaces,
        // visibleLen is 2 and the width two advances; text of spaces alone gives zero for both.
        while (!view.empty() && view.back() == ' ')
            view.remove_suffix(1);
        visibleLen = uint32(view.size());
        return uint32(Width(view));
    }
    uint32 FormatForEllipsis(cIHBString& text, const cIHBString&, const cJXRect&, bool) override
    {
        // The text is never shortened, whatever the rectangle; its present length is returned.
        return text.Strlen();
    }

    bool DrawTextLine(void* surface, int x, int y, const void* text, uint32 len, uint32 colour,
                      uint32 background, const cJXRect* clip, cJXPoint* pen) override
    {
        // The right and bottom edges are derived from the text, and the alignment is noted as 0
        // because a single line has none.
        Note(false, {x, y, x + Width(View(text, len)), y + mHeight}, text, len, 0, colour, background, clip);
        FillGlyphs(surface, x, y, View(text, len), colour, clip);
        if (pen)
            *pen = {x + Width(View(text, len)), y};
        return true;
    }
    // Lines are neither wrapped nor aligned: each starts at rect.left, and the alignment is only
    // noted. Lines below rect.bottom are painted as well unless the clip stops them. The pen ends
    // under the last line, so two lines of height 10 from top 10 leave it at y 30.
    bool DrawTextParagraph(void* surface, const cJXRect& rect, const void* text, uint32 len, int alignment,
                           uint32 colour, uint32 background, const cJXRect* clip, cJXPoint* pen) override
    {
        Note(true, rect, text, len, alignment, colour, background, clip);
        int y = rect.top;
        for (std::string_view line : Lines(text, len))
        {
            FillGlyphs(surface, rect.left, y, line, colour, clip);
            y += mHeight;
        }
        if (pen)
            *pen = {rect.left, y};
        return true;
    }

    cIHBFontRenderer* GetRenderer() const override { return nullptr; }
    void SetRenderer(cIHBFontRenderer*) override {}
    bool LockSurfaceForFontUse(void*) override { return true; }
    bool UnlockSurfaceForFontUse(void*) override { return true; }

    std::vector<Drawn> mDrawn;
    // Off by default, in which case the surface pointer is never dereferenced and may be of any
    // kind.
    bool mbFillGlyphs = false;

protected:
    ~cFixedAdvanceFont() override = default;

private:
    int WidestLine(const void* text, uint32 len) const
    {
        int widest = 0;
        for (std::string_view line : Lines(text, len))
            widest = std::max(widest, Width(line));
        return widest;
    }
    void Note(bool paragraph, const cJXRect& area, const void* text, uint32 len, int alignment, uint32 colour,
              uint32 background, const cJXRect* clip)
    {
        mDrawn.push_back({paragraph, area, std::string(View(text, len)), alignment, colour, background,
                          clip != nullptr, clip ? *clip : cJXRect{}});
    }
    void FillGlyphs(void* surface, int x, int y, std::string_view line, uint32 colour, const cJXRect* clip)
    {
        if (!mbFillGlyphs || !surface)
            return;
        // The cast from void* is unchecked, so with filling on the surface must have been passed
        // as a cIHBBuffer pointer.
        auto* buffer = static_cast<cIHBBuffer*>(surface);
        // Half the integer range stands for no clipping; the width and height of this rectangle
        // still fit in 32 bits, which the full range would not.
        cJXRect limit = clip ? *clip : cJXRect{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
        const uint32 count = CountChars(line.data(), uint32(line.size()));
        for (uint32 i = 0; i < count; ++i)
        {
            // Spaces get a cell like any other character. With x 10 and an advance of 8 the third
            // cell starts at 26 and its right edge is 33; an advance of 1 leaves cells of zero
            // width.
            const int left = x + int(i) * mAdvance;
            buffer->Fill(colour, cJXRect{left, y, left + mAdvance - 1, y + mHeight}, &limit);
        }
    }

    int mAdvance;
    int mHeight;
    uint32 mRefCount = 0;
    uint32 mColour = 0;
    uint32 mBackground = 0;
};
