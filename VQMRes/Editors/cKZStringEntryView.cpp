/*
 * Shows the held value as one line of text and, when asked for the value, first reads that line
 * back into it; if the line cannot be found, the held value is handed out unchanged.
 */
#include "VQMRes/Editors/cKZStringEntryView.h"

#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZEditorControls.h"

void cKZStringEntryView::BuildControls()
{
    cJXString text;
    mValue.GetValString(text);
    KZEditorControls::CreateLineInput(kControlLeft, ControlTop(0), this, kLineID, text, mTextColor);
}

void cKZStringEntryView::GetValue(cIHBVariant& value)
{
    cJXAutoRefCount<cIHBWinTextEdit> line;
    if (GetChildAs(kLineID, cIHBWinTextEdit::kIID, line.AsPPVoidParam()))
    {
        cJXString text;
        line->GetText(text);
        mValue.SetValString(text);
    }
    value.CopyFrom(mValue);
}
