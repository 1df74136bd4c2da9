/*
 * Adds labels and buttons to a parent window, moves text in and out of its edit children, and
 * opens, centres and ends windows. The adding functions return a plain pointer, or null on
 * failure. Their own reference ends on return, so the pointer is good only while the parent keeps
 * the child. RunModal and KillSelf belong together: the first waits in the modal loop, and the
 * second posts the message that ends it with a result.
 */
#include "VQMRes/Editors/KZResViewControls.h"

#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Editors/cKZPropertyView.h"

namespace
{
// The size of an image button whose picture did not load.
constexpr int32 kMissingImageWidth = 26;
constexpr int32 kMissingImageHeight = 16;
constexpr unsigned kImageButtonStyle = 2;
// Highlights while pressed; keeps neither a toggle nor a repeat.
constexpr int kPressFlag = 0x100;
constexpr int kToggleFlags[] = {0x200, 0x400};
constexpr uint32 kDeveloperWindowParam = 0x696A3AFF;

// Holds a control that its maker handed over with a reference already taken.
template <class T> cJXAutoRefCount<T> Adopted(T* made)
{
    // Writing through AsPPVoidParam stores the pointer without taking another reference, so the
    // maker's one is released exactly once, when the holder goes. A plain assignment would add a
    // second and leak the control. Null gives an empty holder.
    cJXAutoRefCount<T> held;
    *reinterpret_cast<T**>(held.AsPPVoidParam()) = made;
    return held;
}
} // namespace

cIHBWin* KZResViewControls::AddLabel(cIHBWin& parent, int32 x, int32 y, const cJXString& text, cIHBFont* font)
{
    cJXAutoRefCount<cHBWinText> label(new cHBWinText);
    label->SetWinTextFlag(cIHBWinText::TextMultiLine, false);
    label->SetWinTextFlag(cIHBWinText::TextOpaque, false);
    cIHBWinCtrlMgr* controls = JX::WCM();
    // A font from the caller wins, then the system font; if neither is there, the label keeps the
    // font it was constructed with.
    if (!font && controls)
        font = controls->SystemFont(int(kSystemFont));
    if (font)
        label->SetFont(font);
    label->SetTextColor(label->MakeFillColor(0, 0, 0));
    label->SetCaption(text);
    // Comes after the font and the caption because both decide the size.
    label->FitWindowToText(false, false);
    label->SetFlag(cIHBWin::PBuff, true);
    if (!parent.ChildAdd(label))
        return nullptr;
    label->HBWinMoveTo(x, y);
    return label;
}

// Sets no position, so the caller has to move the returned window.
cIHBWin* KZResViewControls::AddImageButton(cIHBWin& parent, uint32 imageInstance, uint32 id,
                                           const cJXString& tip, bool fixed)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    cWLBuffer image(cWLBuffer::kImageResourceType, kButtonImageGroup, imageInstance,
                    cHBBufferColorType::kColorTypeScreen, false);
    cIHBBuffer* buffer = image.Load() ? image.GetBuffer() : nullptr;
    const cJXString empty;
    const cJXAutoRefCount<cIHBWinBtn> button =
        Adopted(fixed ? controls->CreateFixedButton(id, empty, buffer, nullptr, 0)
                      : controls->CreateButton(kImageButtonStyle, id, empty, buffer, nullptr, 0));
    if (!button)
        return nullptr;
    // The button has an empty caption, so without a picture there is no content to fit and a fixed
    // size stands in.
    if (buffer)
        button->FitSizeToContent();
    else
        button->AsIHBWin()->SetSize(kMissingImageWidth, kMissingImageHeight);
    button->SetBtnFlag(kPressFlag, true);
    for (int flag : kToggleFlags)
        button->SetBtnFlag(flag, false);
    button->SetTipText(tip);
    cIHBWin* window = button->AsIHBWin();
    return parent.ChildAdd(window) ? window : nullptr;
}

cIHBWin* KZResViewControls::AddCaptionButton(cIHBWin& parent, int32 x, int32 y, uint32 id,
                                             const cJXString& caption)
{
    cIHBWinBtn* made = nullptr;
    // The two zeros ask for no image, so the button shows its caption. The pointer is tested as
    // well as the result because it is used right after.
    if (!cKZPropertyView::createButton(made, 0, 0, id, caption) || !made)
        return nullptr;
    const cJXAutoRefCount<cIHBWinBtn> button = Adopted(made);
    cIHBWin* window = button->AsIHBWin();
    if (!parent.ChildAdd(window))
        return nullptr;
    window->HBWinMoveTo(x, y);
    return window;
}

cIHBWin* KZResViewControls::AddColouredLabel(cIHBWin& parent, int32 x, int32 y, const cJXString& text,
                                             uint32 colour)
{
    cIHBWinText* made = nullptr;
    // The null font asks for the default one. As with the caption button, the label arrives with a
    // reference that Adopted takes over.
    if (!cKZPropertyView::createLabel(made, text, colour, nullptr) || !made)
        return nullptr;
    const cJXAutoRefCount<cIHBWinText> label = Adopted(made);
    cIHBWin* window = label->AsIHBWin();
    if (!parent.ChildAdd(window))
        return nullptr;
    window->HBWinMoveTo(x, y);
    return window;
}

// Gives an empty string when no child with this id offers the text edit interface, which the
// caller cannot tell from an empty input.
cJXString KZResViewControls::TextOfChild(cIHBWin& parent, uint32 id)
{
    cJXString text;
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    if (parent.GetChildAs(id, cIHBWinTextEdit::kIID, editor.AsPPVoidParam()))
        editor->GetText(text);
    return text;
}

void KZResViewControls::SetTextOfChild(cIHBWin& parent, uint32 id, const cJXString& text)
{
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    // Without a matching child the text is dropped silently.
    if (parent.GetChildAs(id, cIHBWinTextEdit::kIID, editor.AsPPVoidParam()))
        editor->SetText(text, false);
}

void KZResViewControls::MarkAsDeveloperWindow(cIHBWin& window)
{
    window.SetParam(kDeveloperWindowParam, cJXAutoRefCount<cIHBVariant>(new cJXVariant(true)));
}

// Posts a message instead of deleting directly, so a window can call this from its own handler and
// finish it first. The result travels only on the modal path; a child window is just removed by
// its parent, and a window that is neither modal nor parented stays as it is.
void KZResViewControls::KillSelf(cIHBWin& window, uint32 result)
{
    cIHBWinMgr* windows = JX::WM();
    if (!windows)
        return;
    if (window.GetFlag(cIHBWin::Modal))
        windows->HBWinMsgPost(cHBMessage::DlgEnd, reinterpret_cast<uintptr_t>(&window), result);
    else if (cIHBWin* parent = window.GetParentWin())
        windows->PostMessageToTarget(parent, cHBMessage::ChildDelete, reinterpret_cast<uintptr_t>(&window), 0,
                                     0);
}

bool KZResViewControls::ForwardKey(cIHBWin& window, uint32 type, uint32 key, uint32 modifiers)
{
    // With no notification target the key counts as not handled; otherwise the target's answer is
    // returned.
    cIHBWin* target = window.GetNotificationTarget();
    return target && window.SendMsg(target, type, key, modifiers, 0);
}

void KZResViewControls::CentreInMainWindow(cIHBWin& window, int32 width, int32 height)
{
    window.SetSize(width, height);
    cIHBWinMgr* windows = JX::WM();
    // The size is set even when there is no main window to centre in. A 400 by 300 window in a
    // main window of 1024 by 768 goes to (312, 234); one larger than the main window gets negative
    // coordinates.
    if (cIHBWin* main = windows ? windows->GetMainWindow() : nullptr)
        window.HBWinMoveTo((main->GetW() - width) / 2, (main->GetH() - height) / 2);
}

uint64 KZResViewControls::RunModal(cIHBWin& window)
{
    // Also returned when the window could not be shown at all, so callers cannot tell that from a
    // dialog that ended with 1.
    constexpr uint64 kCancelled = 1;
    cIHBWinMgr* windows = JX::WM();
    cIHBWin* main = windows ? windows->GetMainWindow() : nullptr;
    if (!main || !main->ChildAdd(&window))
        return kCancelled;
    const uint64 result = windows->DoModalWin(&window);
    // The window is used after the modal loop and the main window lets go of it here, so the
    // caller must hold a reference of its own throughout.
    main->ChildRemove(&window);
    return result;
}

int64 KZResViewControls::MessageBox(const char* text, const char* caption, uint32 style)
{
    cIHBWinMgr* windows = JX::WM();
    // Without a window manager no box appears and the answer is -1.
    return windows ? windows->HBMsgBox(cJXString(text), cJXString(caption), style, true, 0) : -1;
}
