/*
 * Declares a popup menu that is itself a window and arranges its items around a centre point,
 * keeping one of them as the current item. The items live in one list and are addressed by index,
 * both in the public calls and in the result that ends a popup. Layout, painting, the input
 * handlers and the popup calls are members of one object and share its fields, so a change to a
 * field's meaning touches them all. A popup has a single-call form, Popup, and a stepwise form
 * made of PopupBegin, PopupEventLoop and PopupEnd.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinPieMenu.h"
#include "HBFrame/HBWin/Controls/cIHBWinPieMenuOwnerDraw.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// The pie menu (see cIHBWinPieMenu). Layout places the labels relative to
// the centre, then shifts everything into a window with a 4-pixel margin.
class cHBWinPieMenu : public cJXAddedFaces<cHBWinPieMenu, cHBWin, cIHBWinPieMenu>
{
public:
    static constexpr uint32 kCLSID = 0x86CB8B28;

    // Stored by value in mItems, so growing the vector can move it. Keep an index, not a pointer
    // or reference, across an insertion.
    struct _PieMenuItem
    {
        cJXString msText;
        cJXAutoRefCount<cIHBWinBtn> mpButton;
        bool mbEnabled = true;
        // Signed, because a place relative to the centre is negative to the left of it or above
        // it.
        int32 mnX = 0;
        int32 mnY = 0;
        int32 mnWidth = 0;
        int32 mnHeight = 0;
    };
    // x, y, width and height.
    struct tPieRect
    {
        // Holds a size where cJXRect holds edges: x = 10 with width = 30 matches left = 10 and
        // right = 40 there, so convert when going from one to the other.
        int32 x = 0;
        int32 y = 0;
        int32 width = 0;
        int32 height = 0;
    };

    // The starting state comes from the initialisers on the fields, so a new plain field needs one
    // of its own.
    cHBWinPieMenu() = default;

    // A plain upcast: no reference is added for the caller.
    cIHBWin* AsIHBWin() override { return this; }
    float Pi() override { return 3.1415927f; }
    bool Clear() override;
    bool InsertString(const cIHBString& text, cIHBWinBtn* button) override;
    bool SetSelection(int index, bool commit) override;
    int GetSelection() override { return mnCurrentItem; }
    bool Layout() override;
    bool ReLayout() override;
    int GetItemCount() override { return int(mItems.size()); }
    int CalcItem(int x, int y) override;
    bool EnableItem(int index, bool enable) override;
    float GetDistance() override { return mfDistance; }
    float GetDirection() override { return mfDirection; }
    int GetInactiveRadius() override { return mnInactiveRadius; }
    bool SetInactiveRadius(int radius) override;
    int GetCurrentItem() override { return mnCurrentItem; }
    // Unsigned, while the inactive radius is signed. Comparing the two directly would turn a
    // negative inactive radius into a huge number.
    uint32 GetMaxRadius() override { return mnMaxRadius; }
    bool SetMaxRadius(uint32 radius) override;
    uint32 GetAutoCancel() override { return mnAutoCancel; }
    bool SetAutoCancel(uint32 cancel) override;
    bool GetPoppedUp() override { return mbPoppedUp; }
    int GetPopupX() override { return mnPopupX; }
    int GetPopupY() override { return mnPopupY; }
    int GetPopupDownX() override { return mnPopupDownX; }
    int GetPopupDownY() override { return mnPopupDownY; }
    int GetPopupCenterX() override { return mnPopupCenterX; }
    int GetPopupCenterY() override { return mnPopupCenterY; }
    int GetCurItemCenterX() override;
    int GetCurItemCenterY() override;
    bool SetTitle(const cIHBString& title) override;
    bool GetTitle(cIHBString& title) override;
    bool SetPopupBackgroundBuffer(cIHBBuffer* image) override;
    bool SetFont(cIHBFont* font) override;
    cIHBFont* GetFont() override { return mpFont; }
    bool SetLowlightColor(uint32 native) override;
    bool SetHighlightColor(uint32 native) override;
    bool SetSelectedColor(uint32 native) override;
    bool SetLowlightColor(uint8 red, uint8 green, uint8 blue) override;
    bool SetHighlightColor(uint8 red, uint8 green, uint8 blue) override;
    bool SetSelectedColor(uint8 red, uint8 green, uint8 blue) override;
    bool SetFirstDirection(uint32 direction) override;
    bool SetSpokeRadius(uint32 radius) override;
    bool SetAbbreviated(uint32 abbreviated) override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    // Declaring the four-number SetArea hides the inherited overloads, so this one is declared
    // again. The qualified name goes straight to the base version; a plain SetArea(area) would
    // call itself without end.
    bool SetArea(const cJXRect& area) override { return cHBWin::SetArea(area); }
    int Popup(int x, int y, int clickMode, int endMode) override;
    bool PopupBegin(int x, int y, int clickMode, int endMode) override;
    int PopupEventLoop() override;
    bool PopupEnd() override;
    bool BeginPopupWindow(int x, int y, int clickMode, int endMode) override;
    bool EndPopupWindow() override;
    bool SetRadii(int orthogonal, int diagonal) override;
    // Ends the popup with the current item as its result: 2 if item 2 is current, or -1 if the
    // index still has its starting value.
    bool EndPopup() override { return EndPopup(mnCurrentItem); }
    bool EndPopup(int result) override;
    bool SetOwnerDraw(cIHBWinPieMenuOwnerDraw* ownerDraw) override;

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnCharacter(char character) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;

    virtual void DrawLabelFrame(uint32 color, int x, int y, int width, int height);
    virtual void DrawFramedLabel(const char* text, int index, int length, cIHBFont* font, uint32 color,
                                 uint32 fillColor, int x, int y, int width, int height);

    // An item's label rectangle in window coordinates, after layout.
    bool GetItemRect(int index, cJXRect& rect);

protected:
    ~cHBWinPieMenu() override;

private:
    void Notify(uint32 code, uint64 data);
    // Casts to cIHBWin before turning the pointer into a number, because with several bases that
    // part can lie at another address than the whole object. A receiver must therefore cast the
    // number back to cIHBWin*, not to this class.
    uint64 WindowData() { return uint64(static_cast<cIHBWin*>(this)); }
    cJXRect TextExtent(const cIHBString& text);
    cJXRect ItemExtent(int index);
    void PlaceItems();
    void PlaceInWindow(const cJXRect& bounds);
    void PositionInParent();
    void PlaceButtons();
    cJXPoint CursorInMenu();
    void DrawTitle();
    void DrawItems();
    static bool Contains(const tPieRect& rect, int32 x, int32 y);

    // Index into mItems; the starting -1 lies outside the list, so check it before indexing.
    // GetSelection and GetCurrentItem both return this field.
    int32 mnCurrentItem = -1;
    uint32 mnLowlightColor = 0;
    uint32 mnHighlightColor = 0;
    uint32 mnSelectedColor = 0;
    cJXAutoRefCount<cIHBFont> mpFont;
    cJXAutoRefCount<cIHBBuffer> mpPopupBackground;
    cJXString msTitle;
    tPieRect mBackgroundRect;
    tPieRect mTitleRect;
    int32 mnPopupDownX = 0;
    int32 mnPopupDownY = 0;
    int32 mnPopupCenterX = 0;
    int32 mnPopupCenterY = 0;
    int32 mnPopupX = 0;
    int32 mnPopupY = 0;
    int32 mnPopupWidth = 0;
    int32 mnPopupHeight = 0;
    bool mbPoppedUp = false;
    bool mbTracking = false;
    bool mbClickMode = false;
    bool mbShiftedToFit = false;
    bool mbUseSelectedColor = false;
    int32 mnDirectionCount = 0;
    uint32 mnFirstDirection = 0;
    int32 mnInactiveRadius = 0;
    float mfDistance = 0;
    float mfDirection = 0;
    uint32 mnSpokeRadius = 8;
    uint32 mnAbbreviated = 1;
    uint32 mnMaxRadius = 0;
    uint32 mnAutoCancel = 0;
    int32 mnEndMode = 1;
    int32 mnOrthogonalRadius = 40;
    int32 mnDiagonalOffset = 20;
    bool mbInEventLoop = false;
    cJXAutoRefCount<cIHBWinPieMenuOwnerDraw> mpOwnerDraw;
    std::vector<_PieMenuItem> mItems;
};
