/*
 * Holds the value for the editors derived from it; Init prepares the window once and calls their
 * BuildControls, so SetValue has to come before it.
 */
#include "VQMRes/Editors/cKZStandardTypeEntryView.h"

#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "VQMRes/Editors/KZEditorPanel.h"

cKZStandardTypeEntryView::cKZStandardTypeEntryView()
{
    mTextColor = MakeFillColor(0, 0, 0);
    mHighlightColor = MakeFillColor(0, 0, 128);
    mWhite = MakeFillColor(255, 255, 255);
}

void cKZStandardTypeEntryView::SetValue(const cIHBVariant& value)
{
    mValue = value;
}

bool cKZStandardTypeEntryView::Init()
{
    if (mbBuilt)
        return true;
    mbBuilt = true;
    KZEditorPanel::PrepareWindow(*this);
    AddBackgroundFillControl();
    BuildControls();
    return cHBWin::Init();
}

void cKZStandardTypeEntryView::AddBackgroundFillControl()
{
    KZEditorPanel::AddBackground(*this, 224, 224, 224);
}

uint32 cKZStandardTypeEntryView::ControlCountFor(uint16 elementType) const
{
    if (mValue.GetType() == elementType)
        return 1;
    // An array's type is the element type combined with kVoid: three elements give 3, an empty
    // array 0.
    if (mValue.GetType() == (tagJXVariant::kVoid | elementType))
        return mValue.GetCount();
    return 0;
}
