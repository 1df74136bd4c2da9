#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <array>

// The static text window (see cIHBWinText). The text rectangle follows
// every change of caption, font, gutters, multi-line flag, alignment and
// size. It never takes the keyboard focus.
class cHBWinText : public cJXAddedFaces<cHBWinText, cHBWin, cIHBWinText>
{
public:
    static constexpr uint32 kCLSID = 0x592;
    // A text colour that was never set.
    static constexpr uint32 kColorUnset = 0xDEADBEEF;
    static constexpr uint32 kDefaultFlags = TextMultiLine | TextOpaque;

    cHBWinText();
    cHBWinText(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    cIHBWin* AsIHBWin() override { return this; }
    bool SetCaption(const cIHBString& caption) override;
    bool FitWindowToText(bool measureLines, bool breakAtNewlines) override;
    bool GetWinTextFlag(int mask) override { return (mTextFlags & uint32(mask)) != 0; }
    bool SetWinTextFlag(int mask, bool on) override;
    bool SetTextColor(unsigned native) override { return SetTextColor(TextColor, native); }
    bool GetTextColor(unsigned& native) override { return GetTextColor(TextColor, native); }
    bool ClearTextColor() override { return ClearTextColor(TextColor); }
    bool SetTextColor(tFontColorIdx index, unsigned native) override;
    bool GetTextColor(tFontColorIdx index, unsigned& native) override;
    bool SetTextColor(tFontColorIdx index, cJXColor packed) override;
    bool GetTextColor(tFontColorIdx index, cJXColor& packed) override;
    bool ClearTextColor(tFontColorIdx index) override;
    bool SetBackgroundOpaque(bool opaque) override { return SetWinTextFlag(TextOpaque, opaque); }
    bool IsBackgroundOpaque() override { return GetWinTextFlag(TextOpaque); }
    bool SetFont(cIHBFont* font) override;
    bool SetFontStyle(unsigned id) override;
    bool GetFontStyle(unsigned& id) override;
    bool SetAlignment(unsigned alignment) override;
    bool GetAlignment(unsigned& alignment) override;
    bool SetGutters(int8 x, int8 y) override;
    bool GetGutters(int8& x, int8& y) override;
    bool SetTextOffsets(int8 x, int8 y) override;
    bool GetTextOffsets(int8& x, int8& y) override;
    bool SetOutlineUse(bool on, unsigned colour) override;
    bool GetOutlineUse(bool& on, unsigned& colour) override;

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool HBPaint() override;
    using cHBWin::SetFillColor;
    void SetFillColor(uint32 native) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;

    cIHBFont* GetFont() { return mpFont; }
    // Where the caption is drawn, in window coordinates.
    const cJXRect& GetTextRect() const { return mTextRect; }

protected:
    ~cHBWinText() override;

private:
    void PlaceTextRect();
    cJXRect MinTextArea(bool measureLines, bool breakAtNewlines);
    uint32 LinesAt(uint32 width);
    uint32 WidestLine();
    bool ColorsMatchFont();
    void FillUnsetColorsFromFont();
    cIHBFont* ControlManagerFont();
    bool TextColorIndexValid(tFontColorIdx index) const;

    cJXAutoRefCount<cIHBFont> mpFont;
    uint32 mFontStyleID = 0;
    int8 mGutterX = 2;
    int8 mGutterY = 2;
    int8 mTextOffsetX = 0;
    int8 mTextOffsetY = 0;
    cJXRect mTextRect{0, 0, 8, 8};
    uint32 mTextFlags = kDefaultFlags;
    uint32 mOutlineColor = 0;
    uint32 mAlignment = 0;
    // Packed 0x00RRGGBB, indexed by tFontColorIdx.
    std::array<uint32, 2> mTextColors{kColorUnset, kColorUnset};
    uint32 mParagraphAlignment = 0;
    bool mbInitialized = false;
};
