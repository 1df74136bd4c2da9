#pragma once
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGenTitleBar.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIHBFont;
class cIHBWinBtn;

// The title bar of a general window: a flat rectangle with the caption,
// shortened with an ellipsis to fit, and up to three system buttons at its
// right end, which report to the general window.
class cHBWinGenTitleBar : public cHBWinFlatRect, public cIHBWinGenTitleBar
{
public:
    cHBWinGenTitleBar(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    // Counts by hand: its identity and count build on its base cHBWinFlatRect.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWinFlatRect::AddRef(); }
    uint32 Release() override { return cHBWinFlatRect::Release(); }

    bool Init() override;
    bool Shutdown() override;
    using cHBWinFlatRect::SetArea;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetCaption(const cIHBString& caption) override;
    bool HBPaint() override;
    bool AutoSize(const cJXRect& area) override;

    bool GetDisplayCaption(cIHBString** out) override;
    bool GetGutters(int& left, int& top, int& right, int& bottom) override;
    bool GetTitleFont(unsigned iid, void** out) override;

    void SetTitleFont(cIHBFont* font);
    void SetTitleBarFlag(int flag, bool on);
    void GetMinSize(int32& width, int32& height);
    void SetTextColor(uint32 color) { mTextColor = color; }
    int32 GetTextRightLimit() const { return mTextRightLimit; }

protected:
    ~cHBWinGenTitleBar() override;

private:
    // The buttons right to left, each with the flags that show and disable it.
    struct tButtonSlot
    {
        uint32 id;
        uint32 shownFlag;
        uint32 disabledFlag;
        int band;
        cIHBWinBtn* button;
    };

    bool GetFlagBits(uint32 mask) const { return (mTitleFlags & mask) != 0; }
    cIHBBuffer* AcquireButtonImage();
    bool MakeButtons(cIHBBuffer* image);
    bool MakeButton(tButtonSlot& slot, cIHBBuffer* image);
    void ApplyButtonFlags(tButtonSlot& slot);
    void PlaceButtons();
    void UpdateDisplayCaption();
    void ReleaseButtons();
    int32 FontHeight();

    uint32 mTitleFlags = 0;
    cJXAutoRefCount<cIHBFont> mpTitleFont;
    uint32 mTextColor = 0;
    cJXString mDisplayCaption;
    int32 mTextX = 4;
    int32 mTextY = 0;
    int32 mTextRightLimit = 0;
    tButtonSlot mButtons[3];
    bool mbTitleInitialised = false;
};
