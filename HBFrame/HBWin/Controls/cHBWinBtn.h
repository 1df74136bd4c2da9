/*
 * A clickable window control is declared here by joining the cHBWin window base to the cIHBWinBtn
 * interface. The toggle, on and checked calls all end in the same BtnOn bit of mBtnFlags, which
 * GetBtnFlag reads and SetBtnFlag changes. Geometry is kept as the result of a layout, so the
 * position getters return stored numbers and measure nothing themselves. The font, image and flash
 * timer are held through owning pointers, while colours, sounds and tool tip settings are plain
 * values.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <memory>

// A forward declaration is enough for the unique_ptr member below, but the constructor and
// destructor must then be defined where the full type is known.
class cJXCallbackTimer;

// The window system's one button class (see cIHBWinBtn). The interaction
// state lives in the flags BtnPressed, BtnHover, BtnSpaceDown and BtnOn.
class cHBWinBtn : public cJXAddedFaces<cHBWinBtn, cHBWin, cIHBWinBtn>
{
public:
    static constexpr uint32 kCLSID = 0x22ECFC47;
    // Starting value of mBtnFlags, in place before the constructor body runs.
    static constexpr uint32 kDefaultFlags = 0x6A0;
    // Font colour value meaning "not set": the font's own colour.
    static constexpr uint32 kColorUnset = 0x08000000;

    cHBWinBtn();

    cIHBWin* AsIHBWin() override { return this; }
    // True when at least one bit of the mask is set, so a mask of two flags does not test for
    // both.
    bool GetBtnFlag(int mask) override { return (mBtnFlags & uint32(mask)) != 0; }
    bool SetBtnFlag(int mask, bool on) override;
    bool ToggleOn() override { return SetBtnFlag(BtnOn, true); }
    bool ToggleOff() override { return SetBtnFlag(BtnOn, false); }
    bool IsOn() override { return GetBtnFlag(BtnOn); }
    // Checked and on are one state: after SetChecked(true), IsOn() reads the same BtnOn bit that
    // IsChecked() reads.
    bool SetChecked(bool checked) override { return SetBtnFlag(BtnOn, checked); }
    bool IsChecked() override { return GetBtnFlag(BtnOn); }
    int GetStyle() override { return mStyle; }
    bool SetStyle(int style, cIHBBuffer* image, const cJXRect* area) override;
    bool SetButtonStyle(int style) override;
    // Width of one frame rather than of the whole image: a frame from left 32 to right 48 gives
    // 16.
    int GetImageW() override { return mFrame.right - mFrame.left; }
    int GetImageH() override { return mFrame.bottom - mFrame.top; }
    bool GetImageArea(cJXRect& area) override;
    bool SetBuffer(cIHBBuffer* image) override;
    bool GetBuffer(cIHBBuffer*& image) override;
    bool SetFont(cIHBFont* font) override;
    bool SetFontStyle(unsigned id) override;
    bool GetFontStyle(unsigned& id) override;
    bool SetFontColor(int index, unsigned native) override;
    bool GetFontColor(int index, unsigned& native) override;
    bool SetFontColor(int index, cJXColor color) override;
    bool GetFontColor(int index, cJXColor& color) override;
    // Clearing stores the kColorUnset marker through the normal setter, so a cleared colour takes
    // the same path as a new one.
    bool ClearFontColor(int index) override { return SetFontColor(index, unsigned(kColorUnset)); }
    bool SetCaptionStyle(int style) override;
    bool GetCaptionStyle(int& style) override;
    // The short form is symmetric: SetGutters(4, 2) gives 4 on the left and right and 2 on the top
    // and bottom.
    bool SetGutters(uint8 x, uint8 y) override { return SetGutters(x, y, x, y); }
    bool GetGutters(int& left, int& top) override;
    bool SetGutters(uint8 left, uint8 top, uint8 right, uint8 bottom) override;
    bool GetGutters(int& left, int& top, int& right, int& bottom) override;
    bool FitSizeToContent() override;
    bool GetMinMaxInfo(cJXRect& limits) override;
    bool SetTipText(const cIHBString& text) override;
    bool GetTipText(cIHBString& text) override;
    bool ClearTipText() override;
    bool SetTipPlacementType(int type) override;
    bool GetTipPlacementType(int& type) override;
    bool SetTipPlacementOffsets(int x, int y) override;
    bool GetTipPlacementOffsets(int& x, int& y) override;
    bool SetTipColor(int index, uint8 red, uint8 green, uint8 blue) override;
    bool GetTipColor(int index, uint8& red, uint8& green, uint8& blue) override;
    bool Flash(unsigned count, unsigned periodMs) override;
    bool SetSoundID(int index, unsigned id) override;
    unsigned GetSoundID(int index) override;
    // The cHBWin:: qualifier is needed here, as an unqualified call would pick this override again
    // and recurse without end.
    void SetID(uint32 id) override { cHBWin::SetID(id); }
    uint32 GetID() override { return cHBWin::GetID(); }
    bool SetCaption(const cIHBString& caption) override;
    cIHBString& GetCaption() override { return cHBWin::GetCaption(); }

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    // Both forms must be declared, since one SetArea in this class hides the other overloads of
    // the base. Forwarding keeps the sizing rules in the four-number form alone.
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    uint32 SetFlag(tWinFlag flag, bool on) override;
    void SetKeyEquivalent(uint32 key) override;
    bool HBPaint() override;
    bool DoMessage(cHBMessage& message) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    // Plain movement changes nothing in the button; hover is left to the enter and exit handlers.
    bool HBOnMouseMove(int32, int32, uint32) override { return true; }
    bool HBOnMouseEnter(cIHBWin* from) override;
    bool HBOnMouseExit(cIHBWin* to) override;
    bool HBOnCaptureChanged(cIHBWin* lost, cIHBWin* gained) override;

    // Virtual, so a derived button can replace what an activation or a right click does.
    virtual bool ButtonActivated();
    virtual bool ButtonRightClicked();

    // Where the last layout put the caption and the image frame, and the
    // caption's measured size.
    cJXPoint GetCaptionPosition() const { return {mCaptionX, mCaptionY}; }
    // Width and height travel in a point, x being the width and y the height.
    cJXPoint GetCaptionSize() const { return {mCaptionW, mCaptionH}; }
    cJXPoint GetImagePosition() const { return {mImageX, mImageY}; }
    int32 GetFrameX() const { return mFrameX; }
    bool IsFlashing() const;

protected:
    // Protected, so outside code can neither delete a button directly nor place one on the stack.
    ~cHBWinBtn() override;

private:
    // These are codes and not frame counts: kEightFrames is 2. Use FrameCount() where a number of
    // frames is wanted.
    enum tImageLayout : int32
    {
        kNoStrip = 0,
        kFourFrames = 1,
        kEightFrames = 2,
    };

    // A static function has no this pointer, so the button has to arrive through the untyped
    // argument.
    static void FlashCallback(void* button);
    void FlashTick();

    // Flag changes: the notices and the layout they cause.
    void AfterFlagChange(int mask, bool on);
    void Notify(uint32 code, uint64 value);

    bool Layout();
    int32 ChooseFrame();
    void PlaceCaption(const cJXRect& box);
    void MeasureCaption();
    cIHBFont* EnsureFont();
    void FillUnsetColorsFrom(cIHBFont* font);
    int32 FrameCount() const;

    // Painting.
    void PaintImage(const cJXRect& area);
    void PaintFlat(const cJXRect& area);
    void PaintCaption(const cJXRect& area);

    // Mouse and keys.
    bool PressWith(bool rightButton);
    bool ReleaseWith(bool rightButton, int32 x, int32 y);
    void Activate();
    void PlaySound(int index);

    // Tool tips through message server 1.
    void ShowTip();
    void HideTip();

    uint32 mBtnFlags = kDefaultFlags;
    // The caption numbers are 16 bits wide and hold -32768 to 32767; the getters widen them into a
    // cJXPoint.
    int16 mCaptionX = 0;
    int16 mCaptionY = 0;
    int16 mCaptionW = 0;
    int16 mCaptionH = 0;
    int32 mCaptionStyle = CaptionCentre;
    uint16 mParagraphAlignment = 1;
    // Gutters are unsigned bytes, so each side is limited to 0 to 255 and can't be negative.
    uint8 mGutterLeft = 0;
    uint8 mGutterTop = 0;
    uint8 mGutterRight = 0;
    uint8 mGutterBottom = 0;
    cJXAutoRefCount<cIHBFont> mpFont;
    uint32 mFontStyleID = 0;
    // Unlike mSoundIDs this array has no initialiser, so its entries hold no defined value until
    // the constructor fills them.
    std::array<uint32, kColorCount> mFontColors;
    std::array<uint32, kSoundCount> mSoundIDs{};
    int32 mStyle = 0;
    // Holds a tImageLayout value, though it is stored as a plain int32.
    int32 mImageLayout = kNoStrip;
    cJXRect mFrame;
    int32 mFrameX = 0;
    int32 mImageX = 0;
    int32 mImageY = 0;
    cJXAutoRefCount<cIHBBuffer> mpImage;
    cJXString mTipText;
    uint32 mTipID = 0;
    uint32 mTipPlacementType = 0;
    int16 mTipOffsetX = 0;
    int16 mTipOffsetY = 0;
    std::array<uint32, 3> mTipColors{0x000000, 0xFFFFE0, 0x000000};
    int32 mFlashCounter = 0;
    // Sole owner of the timer: resetting or replacing this pointer destroys the timer it held.
    std::unique_ptr<cJXCallbackTimer> mpFlashTimer;
    bool mbInitialized = false;
};
