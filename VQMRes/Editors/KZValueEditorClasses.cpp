/*
 * Builds the table that ties the class ID of each value editor to a function making it. Editors
 * with a class of their own use a plain template, while the typed texts and the combos are one
 * class each, told apart by a kind object given to the constructor.
 */
#include "VQMRes/Editors/KZValueEditorClasses.h"

#include "VQMRes/Editors/cKZ16ColumnGridEntryView.h"
#include "VQMRes/Editors/cKZResKeyTableEntryView.h"
#include "VQMRes/Editors/cKZStringEntryView.h"
#include "VQMRes/Editors/cKZTypedTextEntryView.h"
#include "VQMRes/Editors/cKZUint32SpinnerEntryView.h"
#include "VQMRes/Editors/cKZValueMapComboEntryView.h"

namespace
{
template <class T> cIHBUnknown* MakeEditor()
{
    return static_cast<cIKZValueEditView*>(new T());
}

// The table's makers take no arguments, so the kind is bound as a template argument and each kind
// gets its own function. A kind must therefore be an object with static storage.
template <const cKZTypedTextEntryView::tKind& kind> cIHBUnknown* MakeTypedText()
{
    return static_cast<cIKZValueEditView*>(new cKZTypedTextEntryView(kind));
}

template <const cKZValueMapComboEntryView::tKind& kind> cIHBUnknown* MakeCombo()
{
    return static_cast<cIKZValueEditView*>(new cKZValueMapComboEntryView(kind));
}
} // namespace

const std::vector<tKZEditorClass>& KZValueEditorClasses()
{
    using tText = cKZTypedTextEntryView;
    using tCombo = cKZValueMapComboEntryView;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<tKZEditorClass> sClasses = {
        {cKZStringEntryView::kCLSID, &MakeEditor<cKZStringEntryView>},
        {tText::kSint64Text.classID, &MakeTypedText<tText::kSint64Text>},
        {tText::kUint32Text.classID, &MakeTypedText<tText::kUint32Text>},
        {tText::kSint32Text.classID, &MakeTypedText<tText::kSint32Text>},
        {tText::kBoolText.classID, &MakeTypedText<tText::kBoolText>},
        {tText::kSint8Text.classID, &MakeTypedText<tText::kSint8Text>},
        {tText::kUint8Text.classID, &MakeTypedText<tText::kUint8Text>},
        {tText::kFloat32Text.classID, &MakeTypedText<tText::kFloat32Text>},
        {cKZUint32SpinnerEntryView::kCLSID, &MakeEditor<cKZUint32SpinnerEntryView>},
        {tCombo::kUint32Combo.classID, &MakeCombo<tCombo::kUint32Combo>},
        {tCombo::kUint8Combo.classID, &MakeCombo<tCombo::kUint8Combo>},
        {cKZ16ColumnGridEntryView::kCLSID, &MakeEditor<cKZ16ColumnGridEntryView>},
        {cKZResKeyTableEntryView::kCLSID, &MakeEditor<cKZResKeyTableEntryView>},
    };
    return sClasses;
}
