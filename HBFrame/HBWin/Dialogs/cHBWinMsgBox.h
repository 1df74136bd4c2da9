#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinDlg.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinMsgBox.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The message box (see cIHBWinMsgBox). It lays itself out in Init, centred
// in the main window, and can be dragged with the mouse. Enter ends it with
// its default button, Escape with its cancel button.
class cHBWinMsgBox : public cHBWinDlg, public cIHBWinMsgBox
{
public:
    static constexpr uint32 kCLSID = 0x593;
    static constexpr uint32 kMsgBoxID = 0xA999B756;

    // The buttons; each ID is also the ID of its control manager text.
    static constexpr uint32 kAbort = 0x53018146;
    static constexpr uint32 kCancel = 0x53018147;
    static constexpr uint32 kIgnore = 0x53018148;
    static constexpr uint32 kNo = 0x53018149;
    static constexpr uint32 kOK = 0x5301814A;
    static constexpr uint32 kRetry = 0x5301814B;
    static constexpr uint32 kYes = 0x5301814C;
    static constexpr unsigned kLastButtonSet = 5;

    cHBWinMsgBox();

    // Counts by hand: its identity and count build on its base cHBWinDlg.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32, uint32) override { return true; }
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnCommand(uint32 id, uint64 value) override;

    cIHBWin* AsIHBWin() override { return this; }
    bool CreateDlg(const cIHBString& message, const cIHBString& title, unsigned buttonSet) override;
    bool CreateDlg(const cIHBString& message, unsigned buttonSet) override;
    bool DestroyDlg() override { return Shutdown(); }
    void SetTitleFillColor(unsigned native) override { mTitleFillColor = native; }
    void SetTitleFillColor(uint8 red, uint8 green, uint8 blue) override;
    cIHBWinBtn* GetDefaultButton() override { return mDefaultButton; }
    cIHBWinBtn* GetCancelButton() override { return mCancelButton; }
    cIHBWinText* GetTitleText() override { return mTitleText; }
    cIHBWinText* GetMessageText() override { return mMessageText; }

protected:
    ~cHBWinMsgBox() override;

private:
    void StoreContents(const cIHBString& message, unsigned buttonSet);
    void ForgetParts();
    // A text child with the caption; null when it cannot be added.
    cJXAutoRefCount<cIHBWinText> AddText(const cIHBString& caption);
    // A button child of the given ID; null when it cannot be added.
    cJXAutoRefCount<cIHBWinBtn> AddButton(uint32 id);
    bool AddTitle(int32& width);
    bool AddMessage(int32& width);
    // The buttons left to right from (x, y), 8 pixels apart; the first is the
    // default button, the last the cancel button.
    bool AddButtons(const uint32* ids, int count, int32 x, int32 y, cJXRect& lastButton);
    void PlaceTexts(int32 boxWidth);
    bool CentreInMainWindow();
    bool EndWith(uint32 buttonID);

    cJXString mMessage;
    uint32 mButtonSet = 0;
    uint32 mTitleFillColor;
    cJXAutoRefCount<cIHBWinBtn> mDefaultButton;
    cJXAutoRefCount<cIHBWinBtn> mCancelButton;
    cJXAutoRefCount<cIHBWinText> mTitleText;
    cJXAutoRefCount<cIHBWinText> mMessageText;
    uint32 mOutlineLight = 0;
    uint32 mOutlineDark = 0;
    int32 mPressX = 0;
    int32 mPressY = 0;
};
