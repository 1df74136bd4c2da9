#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBString;
class cIHBFontRenderer;

// The colour value meaning that no colour was given.
constexpr uint32 kFontColorUnset = 0x8000000;

// One typeface at one pixel size and style. Text arguments are a pointer and
// a length in units of the font's code page (bytes; two-byte units in code
// page 16, UTF-16); lengths in results are in the same units. Colours are
// native values of the screen's colour type.
class cIHBFont : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x10673960;

    // Style bits: bold and italic come from the face, the rest from SetStyle.
    enum eStyle : uint32
    {
        kStyleBold = 0x01,
        kStyleItalic = 0x02,
        kStyleUnderline = 0x04,
        kStyleStrikethrough = 0x08,
        kStyleShadow = 0x10,
        kStyleSettable = 0x3C,
    };

    // Type: fixed width or proportional (0 before Init).
    enum eType : uint32
    {
        kTypeProportional = 1,
        kTypeFixedWidth = 2,
    };

    // What a line does when its first word is wider than the line.
    enum WordWrapMode
    {
        kWrapWholeWords = 0,
        kWrapToBlank = 1,
        kWrapBreakWords = 2,
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual void GetName(cIHBString& name) const = 0;
    virtual uint32 GetStyle() const = 0;
    // True when every given bit is set.
    virtual bool GetStyle(int bits) const = 0;
    // Changes only the bits within kStyleSettable.
    virtual void SetStyle(int bits, bool on) = 0;
    virtual uint32 GetType() const = 0;
    virtual uint32 GetSize() const = 0;
    // False for 0 and while glyphs are cached; larger sizes are cut to 2048.
    virtual bool SetSize(uint32 size) = 0;
    virtual uint32 GetFontColor() const = 0;
    virtual uint32 GetFontBackgroundColor() const = 0;
    virtual void SetFontColor(uint32 colour, uint32 background) = 0;
    // 1 none, 2 palette, 3 alpha blend; setting 0 changes nothing.
    virtual int GetAntialiasing() const = 0;
    virtual void SetAntialiasing(int antialiasing) = 0;
    virtual float GetAntialiasingGammaCorrection() const = 0;
    virtual void SetAntialiasingGammaCorrection(float gamma) = 0;
    virtual float GetAntialiasingSharpness() const = 0;
    virtual void SetAntialiasingSharpness(float sharpness) = 0;
    virtual void GetFilePath(cIHBString& path) const = 0;
    virtual void SetFilePath(const cIHBString& path) = 0;
    virtual bool GetCodePage(int& codePage) const = 0;
    virtual bool SetCodePage(int codePage) = 0;
    virtual bool IsCodePageAvailable(int codePage) = 0;
    virtual bool IsCharEncodingAvailable(int encoding) = 0;
    virtual bool IsCharAvailable(const void* text, uint32 len) = 0;
    virtual bool PreloadChars(const void* text, uint32 len) = 0;
    virtual void GetScaling(float& x, float& y) const = 0;
    virtual void SetScaling(float x, float y) = 0;
    virtual void GetAdvanceScaling(float& x, float& y) const = 0;
    virtual void SetAdvanceScaling(float x, float y) = 0;
    virtual void GetSpacingAdjustment(int& character, int& line) const = 0;
    virtual void SetSpacingAdjustment(int character, int line) = 0;
    virtual int GetLineHeight() = 0;
    virtual int CharWidth(const void* ch, uint32 len) = 0;
    virtual int CharHeight(const void* ch, uint32 len) = 0;
    virtual int GetSizeAboveBaseline() = 0;
    virtual int GetSizeBelowBaseline() = 0;
    virtual int GetAdvanceWidth(const void* ch, uint32 len) = 0;

    virtual uint32 CalculateWordsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth,
                                              WordWrapMode mode) = 0;
    virtual uint32 CalculateCharsToFitInWidth(const void* text, uint32 len, uint32 width,
                                              uint32* outWidth) = 0;
    virtual uint32 CalculateNumberOfLines(const void* text, uint32 len, uint32 width) = 0;
    virtual uint32 CalculateWidthOfLines(const void* text, uint32 len, uint32 height) = 0;
    virtual void CalculateTextArea(const void* text, uint32 len, cJXRect& rect, bool wrap,
                                   bool keepWidth) = 0;
    virtual bool CalculateTextArea(const void* text, uint32 len, cJXRect& rect, int preferredWidth,
                                   int maxWidth, int maxHeight) = 0;
    virtual uint32 TextArea(const void* text, uint32 len, cJXRect& rect) = 0;
    virtual uint32 GetStringWidth(const void* text, uint32 len) = 0;
    virtual uint32 GetStringVisibleWidth(const void* text, uint32 len, uint32& visibleLen) = 0;
    // Returns the length the text had on entry.
    virtual uint32 FormatForEllipsis(cIHBString& text, const cIHBString& ellipsis, const cJXRect& rect,
                                     bool leave) = 0;

    // surface: a cIHBBuffer*, or null to lay out only. colour or background
    // kFontColorUnset: the font's own.
    virtual bool DrawTextLine(void* surface, int x, int y, const void* text, uint32 len, uint32 colour,
                              uint32 background, const cJXRect* clip, cJXPoint* pen) = 0;
    // alignment 0 left, 1 centred, 2 right.
    virtual bool DrawTextParagraph(void* surface, const cJXRect& rect, const void* text, uint32 len,
                                   int alignment, uint32 colour, uint32 background, const cJXRect* clip,
                                   cJXPoint* pen) = 0;

    // No reference added.
    virtual cIHBFontRenderer* GetRenderer() const = 0;
    virtual void SetRenderer(cIHBFontRenderer* renderer) = 0;
    // Nested: only the outermost pair reaches the renderer's DrawBegin/DrawEnd.
    virtual bool LockSurfaceForFontUse(void* surface) = 0;
    virtual bool UnlockSurfaceForFontUse(void* surface) = 0;

protected:
    ~cIHBFont() override = default;
};
