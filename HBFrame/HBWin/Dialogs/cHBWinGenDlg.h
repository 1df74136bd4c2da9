#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGenDlg.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBFont;
class cIHBWinCtrlMgr;
class cHBGraph;
class cHBWinSurface;

// The general dialog (see cIHBWinGenDlg). It can be dragged with the mouse
// while it is Moveable; otherwise mouse moves go on to its parent.
//
// Buttons, list boxes, combo boxes, line inputs, bitmaps, sliders, scroll
// bars and spinners get a window ID of their own from the dialog (non-zero
// and unique among its children), which the command callback receives;
// texts, text edits, check boxes, option groups and graphs keep ID 0.
class cHBWinGenDlg : public cHBWin, public cIHBWinGenDlg
{
public:
    // Left, top, right, bottom of style 0; the top border is the title band.
    static constexpr cJXRect DEFAULT_BORDER_WIDTHS{6, 23, 6, 8};
    // The corner cell of the style-0 edge blit.
    static constexpr cJXRect DIALOG_EDGE_RECT{0, 0, 24, 24};
    static constexpr int32 kTitleBandHeight = 23;
    static constexpr int kDefaultBackgroundID = int(0xC8963ED3);
    static constexpr int kDialogFontID = 0x68963C4C;
    static constexpr int kTitleFontID = 0x28963C70;
    static constexpr int kControlFillColorID = 0x68963F6F;

    explicit cHBWinGenDlg(tWindowBackgroundStyle style);

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnCommand(uint32 command, uint64 param) override;

    void SetBackground(cIHBBuffer* background) override { mpBackground = background; }
    cIHBWin* AddListBox(const cJXRect& area) override;
    cIHBWin* AddBMP(const cJXRect& area, cIHBBuffer* image) override;
    cIHBWin* AddBtn(const cJXRect& area, const cIHBString& caption) override;
    cIHBWin* AddCombo(const cJXRect& area, bool editable) override;
    cIHBWin* AddLineInput(const cJXRect& area) override;
    cIHBWin* AddSlider(const cJXRect& area, int minimum, int maximum, int value, int direction) override;
    cIHBWin* Scrollbar(const cJXRect& area, int minimum, int maximum, int value, int direction) override;
    cIHBWin* AddSpinner(const cJXRect& area, int minimum, int maximum, int value) override;
    cIHBWin* AddText(const cJXRect& area, const cIHBString& text, unsigned alignment,
                     bool transparent) override;
    cIHBWin* AddTextEdit(const cJXRect& area, const cIHBString& text) override;
    cIHBWin* AddCheck(const cJXRect& area, const cIHBString& caption) override;
    cIHBWin* AddOptionGroup(const cJXRect& area, const cIHBString& caption) override;
    // Graphs are only made, placed and added; the owner sets them up.
    cIHBWin* AddLineGraph(const cJXRect& area) override;
    cIHBWin* AddBarGraph(const cJXRect& area) override;
    cIHBWin* AddScatterGraph(const cJXRect& area) override;
    const cJXRect& GetBorderWidths() override { return mBorderWidths; }
    tWindowBackgroundStyle GetStyle() override { return mStyle; }
    void SetCommandCallback(tCommandCallback callback, void* data) override;

protected:
    ~cHBWinGenDlg() override;

private:
    // Marks a press that drags the dialog; no other window flag uses the bit.
    static constexpr uint32 kDragging = 0x400;

    // The dialog's font and fill colour for a control that shows text.
    template <class T> void ApplyTextLook(T* control);
    // Gives the control its area and, when numbered, an ID of its own.
    cIHBWin* Place(cIHBWin* control, const cJXRect& area, bool numbered);
    // Adds the control; one that cannot join is destroyed (the caller's
    // reference is its last) and the answer is null.
    cIHBWin* Join(cIHBWin* control);
    // Places and adds a graph just made.
    cIHBWin* AddGraph(cHBGraph* graph, const cJXRect& area);
    uint32 NextChildID();
    bool IsChildID(uint64 id);

    void PaintBackground(cHBWinSurface& surface);
    void PaintTitle();

    cJXAutoRefCount<cIHBFont> mpDialogFont;
    cJXAutoRefCount<cIHBFont> mpTitleFont;
    cJXAutoRefCount<cIHBBuffer> mpBackground;
    cJXRect mBorderWidths;
    tCommandCallback mpCommandCallback = nullptr;
    void* mpCallbackData = nullptr;
    tWindowBackgroundStyle mStyle;
    uint32 mLastChildID = 0;
    int32 mPressX = 0;
    int32 mPressY = 0;
};
