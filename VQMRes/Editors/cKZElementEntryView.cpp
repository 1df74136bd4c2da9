/*
 * Creates one control per element of the held value and, in GetValue, has each control write its
 * element back into mValue before the whole is copied out.
 */
#include "VQMRes/Editors/cKZElementEntryView.h"

#include "VQMRes/Editors/KZVariantElements.h"

void cKZElementEntryView::BuildControls()
{
    const uint32 count = ControlCountFor(mElementType);
    for (uint32 index = 0; index < count; ++index)
        BuildElementControl(index);
}

void cKZElementEntryView::GetValue(cIHBVariant& value)
{
    const uint32 count = ControlCountFor(mElementType);
    if (count == 0)
        KZVariantElements::MakeArray(mValue, mElementType, 0);
    for (uint32 index = 0; index < count; ++index)
        ReadElementControl(index);
    value.CopyFrom(mValue);
}

void cKZElementEntryView::ElementValue(uint32 index, cJXVariant& out) const
{
    // Gives out its element type first, so that CopyElement has a slot 0 to fill.
    KZVariantElements::MakeSingle(out, mElementType);
    KZVariantElements::CopyElement(mValue, index, out, 0);
}
