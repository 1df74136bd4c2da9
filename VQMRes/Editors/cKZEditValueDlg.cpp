/*
 * Lets the user edit a copy of a property's value and writes it back when Okay is pressed. Init
 * lays out the buttons from the right, fits the help text into the space left of them, and places
 * the property's editor above. Button presses come through HBOnCommand to doButtonPress, which
 * stores, cancels or resizes. Resizing replaces the editor by a new one built on the resized
 * value, so mpEditor can change during the dialog's life and is null when no editor could be made.
 */
#include "VQMRes/Editors/cKZEditValueDlg.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMRes/Editors/KZEditorControls.h"
#include "VQMRes/Editors/KZEditorPanel.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cIKZValueEditView.h"
#include "VQMRes/Editors/cKZPropertyView.h"

namespace
{
constexpr int32 kDialogMargin = 5;
// The other buttons' images in the button image group.
constexpr uint32 kAddValueImage = 0x2010;
constexpr uint32 kRemoveValueImage = 0x2011;
} // namespace

cKZEditValueDlg::cKZEditValueDlg(cIKZProperty* property) : mpProperty(property) {}

cKZEditValueDlg::~cKZEditValueDlg() = default;

int32 cKZEditValueDlg::AddButton(uint32 imageInstance, uint32 id, const char* caption, int32 right,
                                 int32& top)
{
    cIHBWinBtn* button = nullptr;
    if (!cKZPropertyView::createButton(button, imageInstance, cKZPropertyView::kButtonImageGroup, id,
                                       cJXString(caption)))
        return right;
    cIHBWin* window = button->AsIHBWin();
    // A negative top means that no button has been placed yet. The first one sets the row from its
    // own height, and the later ones line up with it.
    if (top < 0)
        top = GetH() - kDialogMargin - window->GetH();
    window->HBWinMoveTo(right - window->GetW(), top);
    ChildAdd(window);
    // Read before the reference is released. With a right edge of 395 and a button 80 wide, left
    // is 315 and the next button ends at 310.
    const int32 left = window->GetL();
    button->Release();
    return left - kDialogMargin;
}

bool cKZEditValueDlg::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    KZEditorPanel::PrepareWindow(*this);
    const uint32 propertyID = mpProperty ? mpProperty->GetPropertyID() : 0;
    int32 top = -1;
    int32 right = GetW() - kDialogMargin;
    right = AddButton(KZEditorControls::kOKImage, kOkayID, "Okay", right, top);
    right = AddButton(KZEditorControls::kCancelImage, kCancelID, "Cancel", right, top);
    if (cKZPropertyView::IsVariableLengthArray(propertyID))
    {
        right = AddButton(kAddValueImage, kAddValueID, "Add Value", right, top);
        right = AddButton(kRemoveValueImage, kRemoveValueID, "Remove Value", right, top);
    }
    // Without any button the bottom row has no height, and the editor gets the whole area inside
    // the margins.
    if (top < 0)
        top = GetH() - kDialogMargin;
    cJXString helpText;
    cKZPropertyView::GetHelpText(propertyID, helpText);
    cIHBWinText* help = nullptr;
    if (cKZPropertyView::createLabel(help, helpText, MakeFillColor(0, 0, 0), nullptr))
    {
        // right lies one margin left of the last button, so adding the margin back ends the help
        // text at that button's edge.
        help->AsIHBWin()->SetArea(kDialogMargin, top, right + kDialogMargin, GetH() - kDialogMargin);
        help->SetWinTextFlag(cIHBWinText::TextOpaque, true);
        ChildAdd(help->AsIHBWin());
        help->Release();
    }
    if (mpProperty && mpProperty->GetPropertyValue())
    {
        cJXVariant value;
        value.CopyFrom(*mpProperty->GetPropertyValue());
        AddEditor(value, cJXRect{kDialogMargin, kDialogMargin, GetW() - kDialogMargin, top});
    }
    return cHBWin::Init();
}

// Used for the first editor and for each replacement. When no editor is available mpEditor keeps
// its value, so ResizeValue clears it beforehand.
void cKZEditValueDlg::AddEditor(const cIHBVariant& value, const cJXRect& area)
{
    // GetValueEditor takes a pointer to a variant it could change, so it gets a copy and the
    // caller's value stays as it is.
    cJXVariant copy;
    copy.CopyFrom(value);
    cJXAutoRefCount<cIKZValueEditView> editor;
    if (!cKZPropertyView::GetValueEditor(mpProperty->GetPropertyID(), &copy, cIKZValueEditView::kIID,
                                         editor.AsPPVoidParam()))
        return;
    cIHBWin* window = editor->AsIHBWin();
    // The area comes before ChildAdd because editors size their controls from their own width and
    // height.
    window->SetArea(area);
    ChildAdd(window);
    mpEditor = editor;
}

bool cKZEditValueDlg::HBPaint()
{
    KZEditorPanel::ClearPrivateBuffer(*this);
    return true;
}

bool cKZEditValueDlg::HBOnCommand(uint32 message, uint64 data)
{
    if (message == cHBMessage::kStandardNotification)
        return doButtonPress(uint32(data));
    return false;
}

bool cKZEditValueDlg::doButtonPress(uint32 id)
{
    switch (id)
    {
    case kOkayID:
        StoreAndEnd();
        break;
    case kCancelID:
        End(kResultUnchanged);
        break;
    case kAddValueID:
        ResizeValue(true);
        break;
    case kRemoveValueID:
        ResizeValue(false);
        break;
    default:
        break;
    }
    return true;
}

void cKZEditValueDlg::StoreAndEnd()
{
    // Without an editor there is nothing to read, so Okay then ends like Cancel.
    if (!mpEditor || !mpProperty)
    {
        End(kResultUnchanged);
        return;
    }
    cJXVariant value;
    mpEditor->GetValue(value);
    mpProperty->SetPropertyValue(value);
    End(kResultStored);
}

void cKZEditValueDlg::ResizeValue(bool grow)
{
    if (!mpEditor)
        return;
    cJXVariant value;
    // Reads the value from the editor, not from the property, so edits made before the resize
    // carry over to the new editor.
    mpEditor->GetValue(value);
    if (!KZVariantElements::IsNumericArray(value))
        return;
    const uint32 count = value.GetCount();
    // An array never shrinks below one element, but an empty one can grow: 0 becomes 1, 3 becomes
    // 4 or 2.
    if (!grow && count <= 1)
        return;
    cJXVariant resized;
    KZVariantElements::CopyResized(value, grow ? count + 1 : count - 1, resized);
    cIHBWin* old = mpEditor->AsIHBWin();
    // The area is copied and mpEditor cleared before ChildDelete, as the old window must not be
    // used afterwards. If AddEditor then fails, mpEditor is null and not a stale pointer.
    const cJXRect area = old->GetArea();
    mpEditor = nullptr;
    ChildDelete(old);
    AddEditor(resized, area);
}

void cKZEditValueDlg::End(uint64 result)
{
    // The message names this window and carries the result; without a window manager nothing is
    // posted.
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBWinMsgPost(cHBMessage::DlgEnd, reinterpret_cast<uint64>(static_cast<cIHBWin*>(this)),
                              result);
}
