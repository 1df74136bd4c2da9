#pragma once
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"

#include <string>
#include <vector>

// A fixed-metric font that wraps at blanks: every character is kAdvance
// pixels wide and a line is as high as the font's size.
class cWordWrapFixedFont : public cFixedAdvanceFont
{
public:
    static constexpr int kAdvance = 8;
    // Every byte any font was handed to fit into a line, so that tests can
    // tell how much measuring a layout took.
    static inline uint64 snMeasuredBytes = 0;

    explicit cWordWrapFixedFont(uint32 size) : cFixedAdvanceFont(kAdvance, int(size)) {}

    // The longest start of the text that ends at a word's end (blanks after
    // it included) within width; the whole text when it fits.
    uint32 CalculateWordsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth,
                                      WordWrapMode) override
    {
        snMeasuredBytes += len;
        const std::string_view view = View(text, len);
        uint32 fitted = 0;
        for (size_t pos = 0; pos < view.size();)
        {
            const size_t wordEnd = std::min(view.find(' ', pos), view.size());
            if (uint32(Width(view.substr(0, wordEnd))) > width)
                break;
            pos = fitted = uint32(std::min(view.find_first_not_of(' ', wordEnd), view.size()));
        }
        if (outWidth)
            *outWidth = uint32(Width(view.substr(0, fitted)));
        return fitted;
    }
    uint32 CalculateCharsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth) override
    {
        snMeasuredBytes += len;
        return cFixedAdvanceFont::CalculateCharsToFitInWidth(text, len, width, outWidth);
    }

protected:
    ~cWordWrapFixedFont() override = default;
};

// The font system of the page tests: every face and kind is the fixed font
// at the size asked for. It notes what it was asked.
class cFixedFontSystem : public cHBFontSys
{
public:
    struct tAsked
    {
        std::string names;
        int type;
        uint32 size;
        int style;
    };

    cIHBFont* FontAcquire(const cIHBString& names, int type, uint32 size, int style, bool) override
    {
        mAsked.push_back({names.ToChar(), type, size, style});
        if (!msOnlyFace.empty() && msOnlyFace != names.ToChar())
            return nullptr;
        auto* font = new cWordWrapFixedFont(size == 0 ? 1 : size);
        font->mbFillGlyphs = mbFillGlyphs;
        font->AddRef();
        return font;
    }
    uint32 FontRelease(cIHBFont* font) override { return font ? font->Release() : 0; }

    std::vector<tAsked> mAsked;
    // The fonts fill each glyph's cell when they draw.
    bool mbFillGlyphs = false;
    // When set, only this face name gives a font.
    std::string msOnlyFace;
};
