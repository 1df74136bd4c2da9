/*
 * Lets the player edit a ground label's text in a modal dialog. DoEditLabelUI builds the dialog
 * over the city view and installs the tool as its message filter, RunEditDialog fills the text
 * field and waits, and DoMessage ends the wait by handing a button ID to VQMEndModalRun.
 * RunEditDialog then compares the modal result with those IDs to decide whether the label's text
 * changes.
 */
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlLabelTool.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <cstdint>

namespace
{
constexpr char kLabelDialogReturn = 13;

// Gives an empty reference when the dialog has no such child or the child is not a text edit, so
// callers test it before use.
cJXAutoRefCount<cIHBWinTextEdit> LabelTextEditor(cIHBWin* dialog)
{
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    if (cIHBWin* child = dialog->GetChildWindowFromIDRecursive(cVQMViewInputControlLabelTool::kTextEditID))
        child->QueryInterface(cIHBWinTextEdit::kIID, editor.AsPPVoidParam());
    return editor;
}

bool IsLabelDialogButton(uint32 id)
{
    return id == cVQMViewInputControlLabelTool::kOkButtonID ||
           id == cVQMViewInputControlLabelTool::kCancelButtonID ||
           id == cVQMViewInputControlLabelTool::kThirdButtonID;
}

bool IsReturnPreview(const cHBMessage& message)
{
    // For a key preview mData3 holds the address of the key's own message, so it must be non-zero
    // before the cast below.
    if (message.mType != cHBMessage::KeyPreview || message.mData2 != cHBMessage::Character || !message.mData3)
        return false;
    const auto* key = reinterpret_cast<const cHBMessage*>(uintptr_t(message.mData3));
    return key->CharacterCode() == kLabelDialogReturn;
}
} // namespace

// True means the label stays, false that the player cancelled or confirmed an empty text.
bool cVQMViewInputControlLabelTool::DoEditLabelUI(cIVQMTextDecalOccupant* label)
{
    cIHBWinMgr* manager = WindowManager();
    cIVQMView3DWin* view = GetView();
    cIHBWin* viewWindow = view ? view->AsIHBWin() : nullptr;
    cJXAutoRefCount<cIHBWin> dialog;
    // Without its layout the dialog cannot ask: the label stays as it is.
    if (!label || !manager || !viewWindow ||
        !VQMCreateWindowFromScript(cHBPersistResourceKey(0, kDialogLayoutGroup, kDialogLayoutInstance),
                                   viewWindow, kDialogWindowID, cIHBWin::kIID, dialog.AsPPVoidParam()) ||
        !dialog)
        return true;
    dialog->AddMessageFilter(this);
    const bool keep = RunEditDialog(dialog, label);
    manager->HBSetFocus(viewWindow);
    // The filter comes off while the dialog still exists; DestroyWindow must come last.
    dialog->RemoveMessageFilter(this);
    manager->DestroyWindow(dialog);
    return keep;
}

bool cVQMViewInputControlLabelTool::RunEditDialog(cIHBWin* dialog, cIVQMTextDecalOccupant* label)
{
    cIHBWinMgr* manager = WindowManager();
    const cJXAutoRefCount<cIHBWinTextEdit> editor = LabelTextEditor(dialog);
    if (editor)
    {
        cJXString text;
        label->GetText(text);
        editor->SetText(text, false);
        editor->SetSelection(0, text.Strlen());
        editor->SetMaximumTextToAllow(kMaxTextLength);
    }
    manager->HBSetFocus(manager->GetMainWindow());
    const uint64 result = manager->DoModalWin(dialog);
    if (result == kCancelButtonID)
        return false;
    // The third button ends up here as well: the label stays and its text is not written.
    if (result != kOkButtonID || !editor)
        return true;
    cJXString text;
    editor->GetText(text);
    label->SetText(text);
    return text.Strlen() != 0;
}

bool cVQMViewInputControlLabelTool::DoMessage(cIHBWin* dialog, cHBMessage& message)
{
    if (message.mType == cHBMessage::Command && message.CommandID() == cHBMessage::kStandardNotification &&
        IsLabelDialogButton(uint32(message.mData2)))
    {
        VQMEndModalRun(dialog, message.mData2);
        return true;
    }
    if (IsReturnPreview(message))
    {
        // Return counts as OK, but the message is not consumed, unlike a button press.
        VQMEndModalRun(dialog, kOkButtonID);
        return false;
    }
    if (message.mType == cHBMessage::SetFocus)
    {
        // Focus given to the dialog is passed on to its text field, so the player can type without
        // clicking there first.
        const auto editor = LabelTextEditor(dialog);
        if (cIHBWinMgr* manager = dialog->GetWindowManager(); editor && manager)
            manager->HBSetFocus(editor->AsIHBWin());
        return true;
    }
    return false;
}
