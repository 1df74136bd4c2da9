#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"

class cIHBFont;
class cIHBString;
class cIHBWin;

// A window that shows its caption as text in one font, placed by one of
// nine alignments, optionally over an opaque background and inside an
// outline. It takes no mouse input of its own.
class cIHBWinText : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x212CDC1F;

    enum tWinTextFlag : int
    {
        TextPassToParent = 0x1,
        TextMultiLine = 0x2,
        TextOpaque = 0x4,
        TextOutline = 0x8,
        // Both text colours equal the font's own: the text is drawn with them.
        TextFontColours = 0x10000000,
    };
    enum tFontColorIdx : int
    {
        TextColor = 0,
        TextBackgroundColor = 1,
    };
    // Alignment: vertical = value % 3 (top, middle, bottom), horizontal =
    // value / 3 (left, centred, right).
    static constexpr unsigned kLastAlignment = 8;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetCaption(const cIHBString& caption) = 0;
    virtual bool FitWindowToText(bool measureLines, bool breakAtNewlines) = 0;
    virtual bool GetWinTextFlag(int mask) = 0;
    virtual bool SetWinTextFlag(int mask, bool on) = 0;
    virtual bool SetTextColor(unsigned native) = 0;
    virtual bool GetTextColor(unsigned& native) = 0;
    virtual bool ClearTextColor() = 0;
    virtual bool SetTextColor(tFontColorIdx index, unsigned native) = 0;
    virtual bool GetTextColor(tFontColorIdx index, unsigned& native) = 0;
    virtual bool SetTextColor(tFontColorIdx index, cJXColor packed) = 0;
    virtual bool GetTextColor(tFontColorIdx index, cJXColor& packed) = 0;
    // Back to the font's colour; needs a font.
    virtual bool ClearTextColor(tFontColorIdx index) = 0;
    virtual bool SetBackgroundOpaque(bool opaque) = 0;
    virtual bool IsBackgroundOpaque() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetFontStyle(unsigned id) = 0;
    virtual bool GetFontStyle(unsigned& id) = 0;
    // Above kLastAlignment answers false and keeps the alignment.
    virtual bool SetAlignment(unsigned alignment) = 0;
    virtual bool GetAlignment(unsigned& alignment) = 0;
    virtual bool SetGutters(int8 x, int8 y) = 0;
    virtual bool GetGutters(int8& x, int8& y) = 0;
    // Kept for callers; the text window itself does not use them.
    virtual bool SetTextOffsets(int8 x, int8 y) = 0;
    virtual bool GetTextOffsets(int8& x, int8& y) = 0;
    virtual bool SetOutlineUse(bool on, unsigned colour) = 0;
    virtual bool GetOutlineUse(bool& on, unsigned& colour) = 0;

protected:
    ~cIHBWinText() override = default;
};
