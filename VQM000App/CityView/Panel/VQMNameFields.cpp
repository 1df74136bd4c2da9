/*
 * Reads, fills and finds a dialog's text fields whichever of two control classes the layout uses.
 * Each function tries the text editor first and the line input second through one lookup helper,
 * so a null dialog or an absent field ends in false, no action or null.
 */
#include "VQM000App/CityView/Panel/VQMNameFields.h"

#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

namespace
{
template <class tField> cJXAutoRefCount<tField> Field(cIHBWin* dialog, uint32 id)
{
    cJXAutoRefCount<tField> field;
    if (dialog)
        dialog->GetChildAsRecursive(id, tField::kIID, field.AsPPVoidParam());
    return field;
}
} // namespace

bool VQMReadNameField(cIHBWin* dialog, uint32 id, cJXString& text)
{
    if (cJXAutoRefCount<cIHBWinTextEdit> editor = Field<cIHBWinTextEdit>(dialog, id))
        return editor->GetText(text);
    if (cJXAutoRefCount<cIHBWinLineInput> input = Field<cIHBWinLineInput>(dialog, id))
    {
        // Finding a line input counts as success, whereas a text editor passes on its own result.
        input->GetText(text);
        return true;
    }
    return false;
}

void VQMFillNameField(cIHBWin* dialog, uint32 id, const cJXString& text)
{
    if (cJXAutoRefCount<cIHBWinTextEdit> editor = Field<cIHBWinTextEdit>(dialog, id))
        editor->SetText(text, false);
    else if (cJXAutoRefCount<cIHBWinLineInput> input = Field<cIHBWinLineInput>(dialog, id))
        input->SetText(text);
}

// The counted pointer lets go on return, so the caller gets a plain pointer that is good only
// while the dialog keeps the field.
cIHBWin* VQMNameFieldWindow(cIHBWin* dialog, uint32 id)
{
    if (cJXAutoRefCount<cIHBWinTextEdit> editor = Field<cIHBWinTextEdit>(dialog, id))
        return editor->AsIHBWin();
    if (cJXAutoRefCount<cIHBWinLineInput> input = Field<cIHBWinLineInput>(dialog, id))
        return input->AsIHBWin();
    return nullptr;
}
