/*
 * Makes buttons, labels, single-line inputs and spinners with a common look. Buttons and labels
 * are handed back through an out pointer, and the caller places them and gives up the reference.
 * Inputs and spinners are placed and added to the parent here, so the result tells whether the
 * parent took them. Buttons and spinners come from the control manager and fail without it, while
 * labels and inputs are constructed directly.
 */
#include "VQMRes/Editors/KZEditorControls.h"

#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Windows/cWLBuffer.h"

namespace
{
constexpr unsigned kButtonStyle = 2;
constexpr int kLineRightMargin = 10;
constexpr int kSpinnerWidth = 48;
constexpr int kSpinnerType = 2;

// Gives null when there is no control manager, and the label and the line input pass that on to
// SetFont unchanged.
cIHBFont* SystemFont()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->SystemFont(int(KZEditorControls::kSystemFontID)) : nullptr;
}
} // namespace

bool KZEditorControls::CreateButton(cIHBWinBtn*& out, uint32 imageInstance, uint32 imageGroup, uint32 id,
                                    const cJXString& caption)
{
    // Cleared first, so that every failing return leaves the caller with null.
    out = nullptr;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return false;
    // Both numbers name an image; without either the button shows its caption.
    cWLBuffer image(cWLBuffer::kImageResourceType, imageGroup, imageInstance,
                    cHBBufferColorType::kColorTypeScreen, false);
    // The checks run left to right, so no load is tried unless both numbers are set. A failed load
    // also ends in null and falls back to the caption.
    cIHBBuffer* buffer = imageInstance != 0 && imageGroup != 0 && image.Load() ? image.GetBuffer() : nullptr;
    out = controls->CreateButton(kButtonStyle, id, buffer ? cJXString() : caption, buffer, nullptr, 0);
    if (!out)
        return false;
    out->FitSizeToContent();
    out->SetBtnFlag(0x100, true);
    out->SetBtnFlag(0x200, false);
    out->SetBtnFlag(0x400, false);
    // The tip carries the caption in both cases, which keeps an image button's text available.
    out->SetTipText(caption);
    return true;
}

bool KZEditorControls::CreateLabel(cIHBWinText*& out, const cJXString& text, uint32 colour, cIHBFont* font)
{
    cHBWinText* label = new cHBWinText;
    // This reference passes to the caller with out; nothing here releases it.
    label->AddRef();
    label->SetFillColor(uint8(224), uint8(224), uint8(224));
    label->SetWinTextFlag(cIHBWinText::TextMultiLine, false);
    label->SetWinTextFlag(cIHBWinText::TextOpaque, false);
    label->SetFont(font ? font : SystemFont());
    label->SetTextColor(colour);
    label->SetCaption(text);
    // Must follow the font and the caption, since the window is sized to the text they produce.
    label->FitWindowToText(false, false);
    label->SetFlag(cIHBWin::PBuff, false);
    out = label;
    return true;
}

bool KZEditorControls::CreateLineInput(int x, int y, cIHBWin* parent, uint32 id, const cJXString& text,
                                       uint32 colour)
{
    if (!parent)
        return false;
    cJXAutoRefCount<cHBWinTextEdit> line(new cHBWinTextEdit);
    // SetArea takes edges, not a size: in a parent 200 wide the right edge is 190 whatever x is,
    // so the parent needs its final width before this call.
    line->SetArea(x, y, parent->GetW() - kLineRightMargin, y + kLineHeight);
    line->SetFont(SystemFont());
    line->SetFontColor(cIHBWinTextEdit::kColorFontNormal, colour);
    line->SetCaretColor(colour);
    const uint32 white = parent->MakeFillColor(255, 255, 255);
    const uint32 darkBlue = parent->MakeFillColor(0, 0, 128);
    line->SetFontColor(cIHBWinTextEdit::kColorFontHilited, white);
    line->SetFontColor(cIHBWinTextEdit::kColorFontHilitedBackground, darkBlue);
    line->SetHighlightFillColor(darkBlue);
    line->SetText(text, false);
    line->SetFlag(cIHBWinTextEdit::kFlagEditable | cIHBWinTextEdit::kFlagSingleLine);
    // The cHBWin qualifier on this call and on the PBuff one selects the window's own functions;
    // the unqualified SetFlag above takes the text edit flags.
    line->cHBWin::SetID(id);
    line->cHBWin::SetFlag(cIHBWin::PBuff, true);
    return parent->ChildAdd(line);
}

bool KZEditorControls::CreateSpinner(int x, int y, cIHBWin* parent, uint32 id, int min, int max, int value)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!parent || !controls)
        return false;
    cJXAutoRefCount<cIHBWinSpinner> spinner;
    cIHBWinSpinner* made = controls->CreateSpinner(id, kSpinnerType, min, max, 1, value);
    if (!made)
        return false;
    spinner = made;
    // The manager's result already carries a reference. The assignment took a second one, so the
    // first is dropped here and spinner alone releases the control on every later return.
    made->Release();
    spinner->SetSpinnerFlag(cIHBWinSpinner::SpinnerOutline, true);
    spinner->SetSpinnerFlag(cIHBWinSpinner::SpinnerFill, true);
    cIHBWin* window = spinner->AsIHBWin();
    window->SetFillColor(uint8(224), uint8(224), uint8(224));
    window->SetArea(x, y, x + kSpinnerWidth, y + kSpinnerHeight);
    return parent->ChildAdd(window);
}
