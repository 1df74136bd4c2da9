#include "HBFrame/HBWin/Dialogs/cHBWinGenDlg.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/HBWinPassOn.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Graphs/cHBBarGraph.h"
#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"
#include "HBFrame/HBWin/Graphs/cHBScatterGraph.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

namespace
{
constexpr unsigned kGenDlgCheckBoxStyle = 4;
constexpr int kGenDlgSpinnerType = 2;
constexpr int kGenDlgSpinnerStep = 1;
constexpr int kGenDlgTitleAlignment = 1;
constexpr uint32 kGenDlgFontOwnColor = 0x08000000;
} // namespace

cHBWinGenDlg::cHBWinGenDlg(tWindowBackgroundStyle style) : mStyle(style) {}

cHBWinGenDlg::~cHBWinGenDlg()
{
    Shutdown();
}

bool cHBWinGenDlg::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinGenDlg::kIID && iid != cIHBUnknown::kIID)
        return cHBWin::QueryInterface(iid, out);
    *out = static_cast<cIHBWinGenDlg*>(this);
    AddRef();
    return true;
}

void cHBWinGenDlg::SetCommandCallback(tCommandCallback callback, void* data)
{
    mpCommandCallback = callback;
    mpCallbackData = data;
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinGenDlg::Init()
{
    if (GetFlag(Initialized))
        return true;
    // Without the control manager there is no default bitmap and there are no
    // fonts; the dialog still comes up as far as its own background allows.
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (mStyle == kStyleEdgeWithTitle)
    {
        if (!mpBackground && controls)
        {
            mpBackground = controls->SystemBMP(kDefaultBackgroundID);
            PrivateBuffer(true);
        }
        mBorderWidths = DEFAULT_BORDER_WIDTHS;
    }
    if (!mpBackground && mStyle != kStyleFlatFill)
        return false;
    if (controls && !mpDialogFont)
        mpDialogFont = controls->SystemFont(kDialogFontID);
    if (controls && !mpTitleFont)
        mpTitleFont = controls->SystemFont(kTitleFontID);
    return cHBWin::Init();
}

bool cHBWinGenDlg::Shutdown()
{
    SetFlag(Visible, false);
    if (mStyle == kStyleEdgeWithTitle)
        PrivateBuffer(false);
    mpBackground = nullptr;
    mpDialogFont = nullptr;
    mpTitleFont = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Adders

template <class T> void cHBWinGenDlg::ApplyTextLook(T* control)
{
    control->SetFont(mpDialogFont);
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        control->AsIHBWin()->SetFillColor(controls->DefaultColor(kControlFillColorID));
}

cIHBWin* cHBWinGenDlg::Place(cIHBWin* control, const cJXRect& area, bool numbered)
{
    if (numbered)
        control->SetID(NextChildID());
    control->SetArea(area);
    return control;
}

cIHBWin* cHBWinGenDlg::Join(cIHBWin* control)
{
    if (ChildAdd(control))
        return control;
    // The caller's reference then takes the control down with it.
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->DestroyWindow(control);
    return nullptr;
}

uint32 cHBWinGenDlg::NextChildID()
{
    do
        ++mLastChildID;
    while (mLastChildID == 0 || ChildExists(mLastChildID));
    return mLastChildID;
}

cIHBWin* cHBWinGenDlg::AddListBox(const cJXRect& area)
{
    cJXAutoRefCount<cHBWinListBox> list(new cHBWinListBox(false));
    Place(list, area, true);
    ApplyTextLook(static_cast<cIHBWinListBox*>(list));
    return Join(list);
}

cIHBWin* cHBWinGenDlg::AddCombo(const cJXRect& area, bool editable)
{
    cJXAutoRefCount<cHBWinCombo> combo(new cHBWinCombo(editable));
    Place(combo, area, true);
    ApplyTextLook(static_cast<cIHBWinCombo*>(combo));
    return Join(combo);
}

cIHBWin* cHBWinGenDlg::AddBMP(const cJXRect& area, cIHBBuffer* image)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto bitmap = HBWinTakeOver(controls ? controls->CreateWinBMP(0, image, false) : nullptr);
    return bitmap ? Join(Place(bitmap->AsIHBWin(), area, true)) : nullptr;
}

cIHBWin* cHBWinGenDlg::AddBtn(const cJXRect& area, const cIHBString& caption)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto button = HBWinTakeOver(controls ? controls->CreateButton(0, caption, nullptr, nullptr, 0) : nullptr);
    return button ? Join(Place(button->AsIHBWin(), area, true)) : nullptr;
}

cIHBWin* cHBWinGenDlg::AddCheck(const cJXRect& area, const cIHBString& caption)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto check = HBWinTakeOver(
        controls ? controls->CreateButton(kGenDlgCheckBoxStyle, 0, caption, nullptr, nullptr, 0) : nullptr);
    return check ? Join(Place(check->AsIHBWin(), area, false)) : nullptr;
}

cIHBWin* cHBWinGenDlg::AddLineInput(const cJXRect& area)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto input = HBWinTakeOver(controls ? controls->CreateLineInput(0, true) : nullptr);
    if (!input)
        return nullptr;
    Place(input->AsIHBWin(), area, true);
    ApplyTextLook(static_cast<cIHBWinLineInput*>(input));
    return Join(input->AsIHBWin());
}

cIHBWin* cHBWinGenDlg::AddSlider(const cJXRect& area, int minimum, int maximum, int value, int direction)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto slider =
        HBWinTakeOver(controls ? controls->CreateSlider(0, direction, minimum, maximum, value) : nullptr);
    return slider ? Join(Place(slider->AsIHBWin(), area, true)) : nullptr;
}

cIHBWin* cHBWinGenDlg::Scrollbar(const cJXRect& area, int minimum, int maximum, int value, int direction)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto bar =
        HBWinTakeOver(controls ? controls->CreateScrollbar(0, direction, minimum, maximum, value) : nullptr);
    return bar ? Join(Place(bar->AsIHBWin(), area, true)) : nullptr;
}

cIHBWin* cHBWinGenDlg::AddSpinner(const cJXRect& area, int minimum, int maximum, int value)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto spinner = HBWinTakeOver(
        controls ? controls->CreateSpinner(0, kGenDlgSpinnerType, minimum, maximum, kGenDlgSpinnerStep, value)
                 : nullptr);
    return spinner ? Join(Place(spinner->AsIHBWin(), area, true)) : nullptr;
}

cIHBWin* cHBWinGenDlg::AddText(const cJXRect& area, const cIHBString& text, unsigned alignment,
                               bool transparent)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto label = HBWinTakeOver(controls ? controls->CreateLabel(0, text) : nullptr);
    if (!label)
        return nullptr;
    Place(label->AsIHBWin(), area, false);
    label->SetAlignment(alignment);
    label->SetWinTextFlag(cIHBWinText::TextPassToParent, true);
    label->SetBackgroundOpaque(!transparent);
    ApplyTextLook(static_cast<cIHBWinText*>(label));
    cIHBWin* window = Join(label->AsIHBWin());
    if (window)
    {
        // Texts lie behind the controls they label.
        window->SetFlag(Raisable, true);
        ChildToBack(window);
        window->SetFlag(Raisable, false);
    }
    return window;
}

cIHBWin* cHBWinGenDlg::AddTextEdit(const cJXRect& area, const cIHBString& text)
{
    // The editor belongs to the advanced controls: only the class registry
    // can make it.
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIHBWinTextEdit> edit;
    if (!registry ||
        !registry->GetClassObject(cIHBWinTextEdit::kCLSID, cIHBWinTextEdit::kIID, edit.AsPPVoidParam()))
        return nullptr;
    Place(edit->AsIHBWin(), area, false);
    edit->AsIHBWin()->SetCaption(text);
    ApplyTextLook(static_cast<cIHBWinTextEdit*>(edit));
    edit->SetText(text.Data(), text.Strlen(), false);
    return Join(edit->AsIHBWin());
}

cIHBWin* cHBWinGenDlg::AddOptionGroup(const cJXRect& area, const cIHBString& caption)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    auto group = HBWinTakeOver(controls ? controls->CreateOptGrp(0, caption, &area) : nullptr);
    return group ? Join(Place(group->AsIHBWin(), area, false)) : nullptr;
}

cIHBWin* cHBWinGenDlg::AddGraph(cHBGraph* graph, const cJXRect& area)
{
    cJXAutoRefCount<cHBGraph> held(graph);
    return Join(Place(held->AsIHBWin(), area, false));
}

cIHBWin* cHBWinGenDlg::AddLineGraph(const cJXRect& area)
{
    return AddGraph(new cHBLineGraph, area);
}

cIHBWin* cHBWinGenDlg::AddBarGraph(const cJXRect& area)
{
    return AddGraph(new cHBBarGraph, area);
}

cIHBWin* cHBWinGenDlg::AddScatterGraph(const cJXRect& area)
{
    return AddGraph(new cHBScatterGraph, area);
}

// ---------------------------------------------------------------------------
// Painting

bool cHBWinGenDlg::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    if (!surface.CanDraw())
        return true;
    PaintBackground(surface);
    if (mStyle == kStyleEdgeWithTitle)
        PaintTitle();
    return true;
}

void cHBWinGenDlg::PaintBackground(cHBWinSurface& surface)
{
    const cJXRect& area = surface.Area();
    if (mStyle == kStyleFlatFill)
        surface.Fill(area, GetFillColorRGB());
    else if (mpBackground && mStyle == kStyleEdgeWithTitle)
        surface.BltEdge(mpBackground, DIALOG_EDGE_RECT, area);
    else if (mpBackground && mStyle == kStyleStretched)
        surface.BltStretched(mpBackground, mpBackground->GetBufferArea(), area);
}

void cHBWinGenDlg::PaintTitle()
{
    const cIHBString& caption = GetCaption();
    if (!mpTitleFont || caption.Strlen() == 0)
        return;
    const int32 height = mpTitleFont->CharHeight(nullptr, 0);
    const cJXRect& area = GetPaintArea();
    const cJXRect band{area.left, area.top + (kTitleBandHeight - height) / 2, area.left + GetW(),
                       area.top + kTitleBandHeight};
    mpTitleFont->DrawTextParagraph(GetBufferToDrawTo(), band, caption.Data(), caption.Strlen(),
                                   kGenDlgTitleAlignment, kGenDlgFontOwnColor, kGenDlgFontOwnColor, &area,
                                   nullptr);
}

// ---------------------------------------------------------------------------
// Commands and the mouse

bool cHBWinGenDlg::HBOnCommand(uint32 command, uint64 param)
{
    // A button's notification counts only from a button of this dialog.
    if (command == cIHBWinBtn::BtnNotifyActivated && !IsChildID(param))
        return false;
    if (mpCommandCallback)
        mpCommandCallback(command, unsigned(param), mpCallbackData);
    return false;
}

bool cHBWinGenDlg::IsChildID(uint64 id)
{
    return id != 0 && id <= 0xFFFFFFFF && ChildExists(uint32(id));
}

bool cHBWinGenDlg::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    mPressX = x;
    mPressY = y;
    if (GetFlag(Moveable))
        SetFlag(tWinFlag(kDragging), true);
    HBSetCapture();
    return true;
}

bool cHBWinGenDlg::HBOnMouseUpL(int32, int32, uint32)
{
    SetFlag(tWinFlag(kDragging), false);
    HBReleaseCapture();
    return true;
}

bool cHBWinGenDlg::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    if (!GetFlag(Moveable))
    {
        cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, x, y, modifiers);
        return HBWinPassOn::ToParent(*this, move);
    }
    if (GetFlag(tWinFlag(kDragging)))
        HBWinOffset(x - mPressX, y - mPressY);
    return true;
}
