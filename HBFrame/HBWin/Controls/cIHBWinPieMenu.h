#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;
class cIHBWinBtn;
class cIHBWinPieMenuOwnerDraw;

// A radial popup menu: up to eight labels around the point it opens at, one
// per compass direction (0 up, then clockwise by 45 degrees), further ones
// stacked above and below. An item is chosen by pointing into its direction
// outside a dead zone, or at its label. It runs in the window manager's
// modal loop and reports each step to its notification target as a command.
class cIHBWinPieMenu : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1AAD4A4A;

    // Command codes sent to the notification target.
    enum tNotice : uint32
    {
        kPieNoticeMoved = 0x1AAD67D4,
        kPieNoticeSelection = 0x1AAD67D5,
        kPieNoticeChosen = 0x1AAD67D6,
        kPieNoticeCancelled = 0x1AAD67D7,
        kPieNoticeCharacter = 0x1AAD67D8,
        kPieNoticeKey = 0x1AAD67D9,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual float Pi() = 0;
    virtual bool Clear() = 0;
    virtual bool InsertString(const cIHBString& text, cIHBWinBtn* button) = 0;
    // With commit the current item is chosen (or the menu cancelled when
    // there is none).
    virtual bool SetSelection(int index, bool commit) = 0;
    virtual int GetSelection() = 0;
    virtual bool Layout() = 0;
    virtual bool ReLayout() = 0;
    virtual int GetItemCount() = 0;
    // The item under a point in window coordinates, or -1.
    virtual int CalcItem(int x, int y) = 0;
    virtual bool EnableItem(int index, bool enable) = 0;
    virtual float GetDistance() = 0;
    virtual float GetDirection() = 0;
    virtual int GetInactiveRadius() = 0;
    virtual bool SetInactiveRadius(int radius) = 0;
    virtual int GetCurrentItem() = 0;
    virtual uint32 GetMaxRadius() = 0;
    virtual bool SetMaxRadius(uint32 radius) = 0;
    virtual uint32 GetAutoCancel() = 0;
    virtual bool SetAutoCancel(uint32 cancel) = 0;
    virtual bool GetPoppedUp() = 0;
    virtual int GetPopupX() = 0;
    virtual int GetPopupY() = 0;
    virtual int GetPopupDownX() = 0;
    virtual int GetPopupDownY() = 0;
    virtual int GetPopupCenterX() = 0;
    virtual int GetPopupCenterY() = 0;
    virtual int GetCurItemCenterX() = 0;
    virtual int GetCurItemCenterY() = 0;
    virtual bool SetTitle(const cIHBString& title) = 0;
    virtual bool GetTitle(cIHBString& title) = 0;
    virtual bool SetPopupBackgroundBuffer(cIHBBuffer* image) = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    // No reference added.
    virtual cIHBFont* GetFont() = 0;
    virtual bool SetLowlightColor(uint32 native) = 0;
    virtual bool SetHighlightColor(uint32 native) = 0;
    virtual bool SetSelectedColor(uint32 native) = 0;
    virtual bool SetLowlightColor(uint8 red, uint8 green, uint8 blue) = 0;
    virtual bool SetHighlightColor(uint8 red, uint8 green, uint8 blue) = 0;
    virtual bool SetSelectedColor(uint8 red, uint8 green, uint8 blue) = 0;
    virtual bool SetFirstDirection(uint32 direction) = 0;
    virtual bool SetSpokeRadius(uint32 radius) = 0;
    virtual bool SetAbbreviated(uint32 abbreviated) = 0;
    virtual bool SetArea(int32 left, int32 top, int32 right, int32 bottom) = 0;
    // Opens at (x, y) in the parent and returns the chosen index, or -1.
    // clickMode non-zero: a plain click opens the menu for a second click.
    // endMode 0: choosing reports but leaves the menu open.
    virtual int Popup(int x, int y, int clickMode, int endMode) = 0;
    virtual bool PopupBegin(int x, int y, int clickMode, int endMode) = 0;
    virtual int PopupEventLoop() = 0;
    virtual bool PopupEnd() = 0;
    virtual bool BeginPopupWindow(int x, int y, int clickMode, int endMode) = 0;
    virtual bool EndPopupWindow() = 0;
    // The distance of the straight labels and the offset of the diagonal
    // ones from the centre.
    virtual bool SetRadii(int orthogonal, int diagonal) = 0;
    virtual bool EndPopup() = 0;
    virtual bool EndPopup(int result) = 0;
    virtual bool SetOwnerDraw(cIHBWinPieMenuOwnerDraw* ownerDraw) = 0;
};
