/*
 * Lets the user pick each element's value from a combo box of names. The property's value map is
 * first flattened into a list of numbers, and every box is filled from that list in the same
 * order. The index of a box's selection is therefore also the index of its value, which is how a
 * choice is turned back into a number.
 */
#include "VQMRes/Editors/cKZValueMapComboEntryView.h"

#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cKZPropertyView.h"

#include <map>

const cKZValueMapComboEntryView::tKind cKZValueMapComboEntryView::kUint32Combo{
    0x8739DFC1, tagJXVariant::kUint32, 0x46C60DBF};
const cKZValueMapComboEntryView::tKind cKZValueMapComboEntryView::kUint8Combo{
    0x87C34EDA, tagJXVariant::kUint8, 0xC7C34B1A};

cKZValueMapComboEntryView::cKZValueMapComboEntryView(const tKind& kind)
    : cKZElementEntryView(kind.elementType, kind.idBase)
{
}

void cKZValueMapComboEntryView::FillValues()
{
    // Cleared first, so building the controls again does not list the values twice.
    mValues.clear();
    if (mElementType == tagJXVariant::kUint8)
    {
        // The map's key type has to match the element type, hence the two branches; both widen
        // into the same uint32 list.
        std::map<uint8, cJXString> map;
        cKZPropertyView::GetPropertyValueMap(mPropertyID, map);
        for (const auto& [value, name] : map)
            mValues.push_back(value);
        return;
    }
    std::map<uint32, cJXString> map;
    cKZPropertyView::GetPropertyValueMap(mPropertyID, map);
    for (const auto& [value, name] : map)
        mValues.push_back(value);
}

void cKZValueMapComboEntryView::BuildControls()
{
    // The values must be there before the base class builds the controls, since each box takes its
    // entries from them.
    FillValues();
    cKZElementEntryView::BuildControls();
}

void cKZValueMapComboEntryView::BuildElementControl(uint32 index)
{
    cJXAutoRefCount<cHBWinCombo> combo(new cHBWinCombo(false));
    combo->SetArea(0, 0, GetW(), kComboHeight);
    combo->SetEditable(false);
    const int64 element = KZVariantElements::ReadInteger(mValue, index);
    // The entry of the element's value, else the first.
    int selected = 0;
    // An element missing from the map is shown as the first entry. With values 1, 4 and 9, an
    // element of 4 selects entry 1, while 5 selects entry 0 and, if left so, reads back as 1.
    for (size_t entry = 0; entry < mValues.size(); ++entry)
    {
        // The entry's text is looked up through a single value of the element's own type, the form
        // in which the property view takes it.
        cJXVariant value;
        KZVariantElements::MakeSingle(value, mElementType);
        KZVariantElements::WriteInteger(value, 0, mValues[entry]);
        cJXString text;
        cKZPropertyView::GetPropertyValueStr(mPropertyID, value, text);
        combo->InsertString(text, -2);
        if (int64(mValues[entry]) == element)
            selected = int(entry);
    }
    ChildAdd(combo);
    combo->SetFontColor(cIHBWinCombo::tFontColorIdx(0), mTextColor);
    combo->cHBWin::SetFillColor(uint8(224), uint8(224), uint8(224));
    combo->SetHighlightColor(mHighlightColor);
    combo->SetSelection(selected, false);
    if (cIHBWinTextEdit* field = combo->GetTextEdit())
        field->SetFontColor(cIHBWinTextEdit::kColorFontNormal, mTextColor);
    combo->cHBWin::SetID(ControlID(index));
    combo->HBWinMoveTo(kControlLeft, ControlTop(index));
}

void cKZValueMapComboEntryView::ReadElementControl(uint32 index)
{
    cJXAutoRefCount<cIHBWinCombo> combo;
    if (!GetChildAs(ControlID(index), cIHBWinCombo::kIID, combo.AsPPVoidParam()))
        return;
    const int selected = combo->GetSelection();
    // The bounds check also covers an empty map, where entry 0 was selected but has no value
    // behind it.
    if (selected >= 0 && size_t(selected) < mValues.size())
        KZVariantElements::WriteInteger(mValue, index, mValues[size_t(selected)]);
}
