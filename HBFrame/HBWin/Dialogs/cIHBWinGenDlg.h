#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBString;
class cIHBWin;
struct cJXRect;

// A simple dialog built from code: a background in one of three styles, a
// centred title from its caption, and adders that make a standard control at
// a rectangle, style it for the dialog and add it as a child. Commands from
// its controls go to one callback.
class cIHBWinGenDlg : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x20FEDAA6;

    enum tWindowBackgroundStyle : int
    {
        // The background edge-blitted, with a title band on top.
        kStyleEdgeWithTitle = 0,
        kStyleStretched = 1,
        kStyleFlatFill = 2,
    };

    // command is the notification code; param the sender's ID for buttons.
    using tCommandCallback = void (*)(unsigned command, unsigned param, void* data);

    virtual void SetBackground(cIHBBuffer* background) = 0;

    // The adders answer the new control's window, borrowed (the dialog's
    // children keep it), or null when it could not be made or added.
    virtual cIHBWin* AddListBox(const cJXRect& area) = 0;
    virtual cIHBWin* AddBMP(const cJXRect& area, cIHBBuffer* image) = 0;
    virtual cIHBWin* AddBtn(const cJXRect& area, const cIHBString& caption) = 0;
    virtual cIHBWin* AddCombo(const cJXRect& area, bool editable) = 0;
    virtual cIHBWin* AddLineInput(const cJXRect& area) = 0;
    virtual cIHBWin* AddSlider(const cJXRect& area, int minimum, int maximum, int value, int direction) = 0;
    virtual cIHBWin* Scrollbar(const cJXRect& area, int minimum, int maximum, int value, int direction) = 0;
    virtual cIHBWin* AddSpinner(const cJXRect& area, int minimum, int maximum, int value) = 0;
    virtual cIHBWin* AddText(const cJXRect& area, const cIHBString& text, unsigned alignment,
                             bool transparent) = 0;
    virtual cIHBWin* AddTextEdit(const cJXRect& area, const cIHBString& text) = 0;
    virtual cIHBWin* AddCheck(const cJXRect& area, const cIHBString& caption) = 0;
    virtual cIHBWin* AddOptionGroup(const cJXRect& area, const cIHBString& caption) = 0;
    virtual cIHBWin* AddLineGraph(const cJXRect& area) = 0;
    virtual cIHBWin* AddBarGraph(const cJXRect& area) = 0;
    virtual cIHBWin* AddScatterGraph(const cJXRect& area) = 0;

    // Left, top, right and bottom border widths; set for style 0 only.
    virtual const cJXRect& GetBorderWidths() = 0;
    virtual tWindowBackgroundStyle GetStyle() = 0;
    virtual void SetCommandCallback(tCommandCallback callback, void* data) = 0;
};
