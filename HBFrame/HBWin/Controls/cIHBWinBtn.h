#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;

// The button: a label, push button, toggle or check box / radio button,
// drawn flat or from an image strip. It reports to its notification target
// with Command messages carrying the notification codes below.
class cIHBWinBtn : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8810;

    enum tBtnFlag : int
    {
        BtnOn = 0x0001,
        BtnTriggerOnDown = 0x0002,
        BtnShowCaption = 0x0004,
        BtnNoFill = 0x0010,
        BtnAutoSize = 0x0020,
        BtnWrapCaption = 0x0040,
        BtnShiftCaption = 0x0080,
        BtnTips = 0x0100,
        BtnTipNoDelay = 0x0200,
        BtnTipNoTimeout = 0x0400,
        BtnRightActivates = 0x0800,
        BtnPressed = 0x1000,
        BtnHover = 0x2000,
        BtnSpaceDown = 0x4000,
        // Only repaints when it changes.
        BtnRepaint = 0x1000000,
    };
    enum tBtnStyle : int
    {
        BtnStyleLabel = 1,
        BtnStyleStandard = 2,
        BtnStyleToggle = 3,
        BtnStyleRadioCheck = 4,
    };
    enum tCaptionStyle : int
    {
        CaptionCentre = 0,
        CaptionLeft = 1,
        CaptionRight = 2,
    };
    // Font colour indices: text and background per state.
    enum tColorIndex : int
    {
        NormalText = 0,
        NormalBackground = 1,
        HighlightText = 2,
        HighlightBackground = 3,
        DisabledText = 4,
        DisabledBackground = 5,
        kColorCount = 6,
    };
    enum tBtnSnd : int
    {
        BtnSndDown = 0,
        BtnSndUp = 1,
        BtnSndActivate = 2,
        kSoundCount = 3,
    };
    enum tNotification : uint32
    {
        BtnNotifyRightClicked = 0x287259F0,
        BtnNotifyActivated = 0x287259F6,
        BtnNotifyOnChanged = 0x287259F7,
        BtnNotifyPressedChanged = 0x287259F8,
        BtnNotifyHoverChanged = 0x287259F9,
    };
    // The flash timer's tick, posted to the button.
    static constexpr uint32 BtnFlashTick = 0xC7EC278E;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool GetBtnFlag(int mask) = 0;
    virtual bool SetBtnFlag(int mask, bool on) = 0;
    virtual bool ToggleOn() = 0;
    virtual bool ToggleOff() = 0;
    virtual bool IsOn() = 0;
    virtual bool SetChecked(bool checked) = 0;
    virtual bool IsChecked() = 0;
    virtual int GetStyle() = 0;
    virtual bool SetStyle(int style, cIHBBuffer* image, const cJXRect* area) = 0;
    virtual bool SetButtonStyle(int style) = 0;
    virtual int GetImageW() = 0;
    virtual int GetImageH() = 0;
    virtual bool GetImageArea(cJXRect& area) = 0;
    virtual bool SetBuffer(cIHBBuffer* image) = 0;
    virtual bool GetBuffer(cIHBBuffer*& image) = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetFontStyle(unsigned id) = 0;
    virtual bool GetFontStyle(unsigned& id) = 0;
    // Indices 0 to 5; another index answers false and changes nothing.
    virtual bool SetFontColor(int index, unsigned native) = 0;
    virtual bool GetFontColor(int index, unsigned& native) = 0;
    virtual bool SetFontColor(int index, cJXColor color) = 0;
    virtual bool GetFontColor(int index, cJXColor& color) = 0;
    virtual bool ClearFontColor(int index) = 0;
    virtual bool SetCaptionStyle(int style) = 0;
    virtual bool GetCaptionStyle(int& style) = 0;
    virtual bool SetGutters(uint8 x, uint8 y) = 0;
    virtual bool GetGutters(int& left, int& top) = 0;
    virtual bool SetGutters(uint8 left, uint8 top, uint8 right, uint8 bottom) = 0;
    virtual bool GetGutters(int& left, int& top, int& right, int& bottom) = 0;
    virtual bool FitSizeToContent() = 0;
    // Minimum width and height in left and top, maxima in right and bottom.
    virtual bool GetMinMaxInfo(cJXRect& limits) = 0;
    virtual bool SetTipText(const cIHBString& text) = 0;
    virtual bool GetTipText(cIHBString& text) = 0;
    virtual bool ClearTipText() = 0;
    virtual bool SetTipPlacementType(int type) = 0;
    virtual bool GetTipPlacementType(int& type) = 0;
    virtual bool SetTipPlacementOffsets(int x, int y) = 0;
    virtual bool GetTipPlacementOffsets(int& x, int& y) = 0;
    // Indices 0 to 2 (text, background, outline).
    virtual bool SetTipColor(int index, uint8 red, uint8 green, uint8 blue) = 0;
    virtual bool GetTipColor(int index, uint8& red, uint8& green, uint8& blue) = 0;
    virtual bool Flash(unsigned count, unsigned periodMs) = 0;
    // Indices 0 to 2; another index answers false (0 for the getter).
    virtual bool SetSoundID(int index, unsigned id) = 0;
    virtual unsigned GetSoundID(int index) = 0;
    virtual void SetID(uint32 id) = 0;
    virtual uint32 GetID() = 0;
    virtual bool SetCaption(const cIHBString& caption) = 0;
    virtual cIHBString& GetCaption() = 0;

protected:
    ~cIHBWinBtn() override = default;
};
