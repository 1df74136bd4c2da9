/*
 * Edits each uint32 element with a spinner, clamping both the number shown and the number read
 * back to the same range; an element whose spinner cannot be found keeps its value.
 */
#include "VQMRes/Editors/cKZUint32SpinnerEntryView.h"

#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMRes/Editors/KZEditorControls.h"
#include "VQMRes/Editors/KZVariantElements.h"

#include <algorithm>

cKZUint32SpinnerEntryView::cKZUint32SpinnerEntryView() : cKZElementEntryView(tagJXVariant::kUint32, kIDBase)
{
}

void cKZUint32SpinnerEntryView::BuildElementControl(uint32 index)
{
    // Clamped while still 64 bits wide, so the narrowing to int below cannot overflow. An element
    // of 300 is shown as 255, and reading it back then stores 255.
    const int64 element =
        std::clamp<int64>(KZVariantElements::ReadInteger(mValue, index), kMinimum, kMaximum);
    KZEditorControls::CreateSpinner(kControlLeft, ControlTop(index), this, ControlID(index), kMinimum,
                                    kMaximum, int(element));
}

void cKZUint32SpinnerEntryView::ReadElementControl(uint32 index)
{
    cJXAutoRefCount<cIHBWinSpinner> spinner;
    if (GetChildAs(ControlID(index), cIHBWinSpinner::kIID, spinner.AsPPVoidParam()))
        KZVariantElements::WriteInteger(mValue, index, std::clamp(spinner->GetValue(), kMinimum, kMaximum));
}
