/*
 * Declares a window control that steps an integer between two bounds with an upper and a lower
 * button, alone or beside a text box. The public setters store a setting and then repaint, lay out
 * again or rebuild the caption as that setting needs. The pressed and hovered button are shared
 * state: mouse handlers write them, and painting uses them for the look and for the repeat.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <array>

// The window system's spinner (see cIHBWinSpinner). Holding a button repeats
// its step, first after 400 ms and then 50 ms sooner each time down to 50;
// the repetition is driven by the spinner's own repaints.
class cHBWinSpinner : public cJXAddedFaces<cHBWinSpinner, cHBWin, cIHBWinSpinner>
{
public:
    static constexpr uint32 kCLSID = 0x612CE0C4;
    // Marks a font colour slot that has no colour of its own, so it can't be stored as a real
    // colour.
    static constexpr uint32 kColorUnset = 0xDEADBEEF;
    static constexpr int32 kFirstRepeatDelay = 400;

    cHBWinSpinner();

    cIHBWin* AsIHBWin() override { return this; }
    bool SetSpinnerType(tSpinnerType type) override;
    bool GetSpinnerType(tSpinnerType& type) override;
    bool SetSpinnerFlag(tSpinnerFlag flag, bool on) override;
    // True when at least one bit of the mask is set, which lets FormatWithLanguage ask for both
    // number formats at once.
    bool GetSpinnerFlag(tSpinnerFlag flag) override { return (mSpinnerFlags & flag) != 0; }
    int GetValue() override { return mValue; }
    bool SetValue(int value) override;
    bool SetMinMax(int minimum, int maximum) override;
    bool GetMinMax(int& minimum, int& maximum) override;
    bool SetStepSize(int step) override;
    bool GetStepSize(int& step) override;
    bool SetImage(cIHBBuffer* image, cJXRect* area) override;
    bool SetButtonImage(cIHBBuffer* image) override;
    bool GetButtonImage(cIHBBuffer*& image) override;
    bool SetButtonImageArea(const cJXRect& area) override;
    bool GetButtonImageArea(cJXRect& area) override;
    bool SetFont(cIHBFont* font) override;
    bool SetFontStyle(unsigned int id) override;
    bool GetFontStyle(unsigned int& id) override;
    bool SetFontColor(tFontColorIdx index, unsigned int native) override;
    bool GetFontColor(tFontColorIdx index, unsigned int& native) override;
    bool SetFontColor(tFontColorIdx index, cJXColor color) override;
    bool GetFontColor(tFontColorIdx index, cJXColor& color) override;
    bool ClearFontColor(tFontColorIdx index) override;
    bool SetTextAlignment(tTextAlignment alignment) override;
    bool GetTextAlignment(tTextAlignment& alignment) override;
    bool SetGutters(unsigned char x, unsigned char y) override;
    bool GetGutters(unsigned char& x, unsigned char& y) override;
    bool SetOutlineColors(unsigned int left, unsigned int top, unsigned int right,
                          unsigned int bottom) override;
    bool GetOutlineColors(unsigned int& left, unsigned int& top, unsigned int& right,
                          unsigned int& bottom) override;
    bool SetOutlineColor(tOutlineIndex index, const cJXColor& color) override;
    bool GetOutlineColor(tOutlineIndex index, cJXColor& color) override;

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnCaptureChanged(cIHBWin* lost, cIHBWin* gained) override;

    // The size of one button, and the current repeat delay in milliseconds.
    cJXPoint GetButtonSize() const { return {mButtonW, mButtonH}; }
    // Shrinks while a button is held and returns to kFirstRepeatDelay on a press, on a release and
    // when the cursor changes button during a press.
    int32 GetRepeatDelay() const { return mRepeatDelay; }

protected:
    ~cHBWinSpinner() override;

private:
    // The numbering matters to painting: button - 1 selects the image row and the half of the
    // window, 0 for upper and 1 for lower.
    enum tButton : int32
    {
        kNoButton = 0,
        kUpper = 1,
        kLower = 2,
    };

    void Step(int32 button);
    void RebuildCaption();
    bool FormatWithLanguage(cIHBString& caption);
    // Passes the present area through SetArea again, which applies the current minimum size and,
    // without an image, recomputes the button size. It can enlarge the window but does not shrink
    // it.
    void Relayout() { SetArea(GetArea()); }
    void ComputeCells();
    int32 CalcMousePos(int32 x, int32 y);
    bool IsOnButtons(int32 x);
    void RestartRepeat();

    // Painting.
    int32 ButtonOffset();
    void PaintBox(cJXRect box);
    void PaintButtons(const cJXRect& area);
    int32 ImageColumn(int32 button);
    void PaintText(const cJXRect& area, const cJXRect& box);
    void RepeatWhileHeld();

    uint32 mSpinnerFlags = SpinnerShowValue;
    int32 mType = SpinnerButtonsOnly;
    cJXTimer mRepeatTimer;
    int32 mRepeatDelay = kFirstRepeatDelay;
    // The button that took the press. It stays set when the cursor slides off, so returning to it
    // resumes the repeat.
    int32 mPressed = kNoButton;
    // Set while hovering as well as while pressing; a step repeats while it equals mPressed.
    int32 mUnderMouse = kNoButton;
    int32 mMinimum = 0;
    // Both bounds start at 0, which holds the value at 0 until SetMinMax widens the range.
    int32 mMaximum = 0;
    int32 mValue = 0;
    int32 mStep = 1;
    cJXAutoRefCount<cIHBFont> mpFont;
    // The system font id that Init resolves if no font was set directly.
    uint32 mFontStyle = 0x68963C4C;
    // Measured in SetFont, and used for the minimum height and for centring the text.
    int16 mTextHeight = 0;
    uint8 mAlignment = AlignRight;
    // Packed RGB or kColorUnset, filled by the constructor.
    std::array<uint32, kFontColorCount> mFontColors;
    cJXAutoRefCount<cIHBBuffer> mpImage;
    cJXRect mImageArea;
    // Top left corner of the button cells within the image, set by ComputeCells.
    uint16 mCellX = 0;
    uint16 mCellY = 0;
    // The size of one image cell, or without an image the size SetArea derives from the window.
    int32 mButtonW = 0;
    int32 mButtonH = 0;
    uint8 mGutterX = 4;
    uint8 mGutterY = 1;
    std::array<uint32, kOutlineCount> mOutlineColors{};
    // These limits apply to buttons without an image. The minimum also serves as the least height
    // of a spinner that has buttons alone.
    uint16 mMaxButtonW = 16;
    uint16 mMinButtonW = 8;
    // Image-less buttons are drawn in the usual light grey of controls.
    uint32 mButtonFace = 0xC0C0C0;
    // True between a successful Init and Shutdown; it lets SetFontStyle load fonts at once and
    // tells the destructor whether Shutdown is still due.
    bool mbInitialized = false;
};
