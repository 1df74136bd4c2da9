/*
 * Runs a dialog that edits one catalog property at a time, and provides the static helpers for
 * editors, names and value texts. Init loads the catalog, makes one hidden editor per matching
 * property and then fills a combo box sorted by name. A combo notification shows the selected
 * editor and its help; Done copies that editor's value into the target property and closes the
 * dialog, while Cancel closes it without writing. The combo box and mIDList must keep the same
 * order, because a selection is turned into a property ID by its index.
 */
#include "VQMRes/Editors/cKZPropertyView.h"

#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/KZEditorControls.h"
#include "VQMRes/Editors/KZEditorPanel.h"
#include "VQMRes/Editors/KZResViewControls.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cIKZValueEditResKeyTableView.h"
#include "VQMRes/Editors/cKZPropertyValueText.h"

#include <cstring>

namespace
{
constexpr int32 kViewMargin = 5;
constexpr int32 kComboTop = 10;
constexpr int32 kComboBottom = 28;
constexpr int32 kEditorsTop = 33;
constexpr int32 kEditorsBottomMargin = 45;

// The first index whose name is not smaller, byte by byte, than name.
int InsertionIndex(cIHBWinCombo& combo, const cJXString& name)
{
    int index = 0;
    cJXString entry;
    // The loop also stops when no entry exists at the index, which gives the end of the list. With
    // \"Cost\" and \"Name\" present, \"Height\" gets index 1. An equal name is placed before the
    // existing one, and capitals sort before small letters.
    while (combo.GetStringFromIndex(index, entry) && std::strcmp(entry.ToChar(), name.ToChar()) < 0)
        ++index;
    return index;
}
} // namespace

// Only stores its arguments; the controls are made in Init. The property is held by reference, so
// it has to outlive the view.
cKZPropertyView::cKZPropertyView(cIKZProperty& property, uint32 exemplarType)
    : mProperty(property), mExemplarType(exemplarType)
{
}

cKZPropertyView::~cKZPropertyView()
{
    Shutdown();
}

// --- The catalog -------------------------------------------------------------

void cKZPropertyView::processINI()
{
    cKZPropertyCatalog::processINI();
}

const cKZPropertyView::tPropertyInfo* cKZPropertyView::GetPropertyInfo(uint32 propertyID)
{
    return cKZPropertyCatalog::Find(propertyID);
}

bool cKZPropertyView::CreateByClassID(uint32 classID, uint32 iid, void** out)
{
    *out = nullptr;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    // A class ID of 0, the default in a record that names no editor, is refused without asking the
    // registry. Success also requires a pointer in out, so callers get true only with an object.
    return classID != 0 && registry && registry->GetClassObject(classID, iid, out) && *out;
}

bool cKZPropertyView::GetValueEditor(uint32 propertyID, cIHBVariant* value, uint32 iid, void** out)
{
    *out = nullptr;
    const tPropertyInfo* record = cKZPropertyCatalog::Find(propertyID);
    if (!record)
        return false;
    cJXVariant copy;
    // The cast gives both branches the type cIHBVariant, so the choice between the caller's value
    // and the record's default compiles without a conversion.
    copy = value ? *value : static_cast<const cIHBVariant&>(record->defaultValue);
    cJXAutoRefCount<cIKZValueEditView> editor;
    if (!CreateByClassID(record->editorClass, cIKZValueEditView::kIID, editor.AsPPVoidParam()))
        return false;
    const sResKeyTableInfo* keyTable = cKZPropertyCatalog::FindResKeyTableInfo(propertyID);
    cJXAutoRefCount<cIKZValueEditResKeyTableView> keyTableView;
    // The key table settings apply only if the editor has the key table class, the catalog has
    // defaults for this property and the object offers the interface. They are set before SetValue
    // below, so the editor already knows them when its value arrives.
    if (record->editorClass == kResKeyTableEditorCLSID && keyTable &&
        editor->QueryInterface(cIKZValueEditResKeyTableView::kIID, keyTableView.AsPPVoidParam()))
    {
        keyTableView->SetKeyPropDefId(keyTable->keyPropDefId);
        keyTableView->SetDefaultKey(keyTable->defaultKey);
    }
    // The requested interface takes its own reference, which keeps the editor alive after the
    // local pointer lets go. If the interface is not supported, the editor is dropped before it
    // receives an ID or a value.
    if (!editor->QueryInterface(iid, out))
        return false;
    editor->SetPropertyID(propertyID);
    editor->SetValue(copy);
    return true;
}

void cKZPropertyView::GetPropertyNameStr(uint32 propertyID, cJXString& name)
{
    if (const tPropertyInfo* record = cKZPropertyCatalog::Find(propertyID))
        name = record->name;
    else
        name.Sprintf("0x%08X", propertyID);
}

void cKZPropertyView::GetPropertyValueStr(uint32 propertyID, const cIHBVariant& value, cJXString& text)
{
    cKZPropertyValueText::Format(propertyID, value, text);
}

namespace
{
uint64 ValueMapIDOf(uint32 propertyID)
{
    const cKZPropertyCatalog::tPropertyInfo* record = cKZPropertyCatalog::Find(propertyID);
    // A property without a record uses its own ID as the map ID, so a value map stored under that
    // number can still be found.
    return record ? record->valueMapID : propertyID;
}
} // namespace

bool cKZPropertyView::GetPropertyValueMap(uint32 propertyID, std::map<uint8, cJXString>& map)
{
    const cKZPropertyCatalog::tUint8ValueMap* found =
        cKZPropertyCatalog::FindUint8Map(ValueMapIDOf(propertyID));
    // On a miss the caller's map keeps its old contents; only the result tells the two cases
    // apart.
    if (found)
        map = *found;
    return found != nullptr;
}

bool cKZPropertyView::GetPropertyValueMap(uint32 propertyID, std::map<uint32, cJXString>& map)
{
    const cKZPropertyCatalog::tUint32ValueMap* found =
        cKZPropertyCatalog::FindUint32Map(ValueMapIDOf(propertyID));
    if (found)
        map = *found;
    return found != nullptr;
}

bool cKZPropertyView::GetHelpText(uint32 propertyID, cJXString& text)
{
    const tPropertyInfo* record = cKZPropertyCatalog::Find(propertyID);
    text = record ? record->help : cJXString();
    return record != nullptr;
}

bool cKZPropertyView::IsVariableLengthArray(uint32 propertyID)
{
    const tPropertyInfo* record = cKZPropertyCatalog::Find(propertyID);
    // A count of 3 means a fixed length, while 0 or a negative count means a variable one.
    // Properties edited by the general curve editor are excluded whatever their count.
    return record && record->count < 1 && record->editorClass != kGeneralCurveEditorCLSID;
}

bool cKZPropertyView::getResource(const cIHBVariant& keyValue, uint32 iid, void** out)
{
    *out = nullptr;
    // The value stores group, type and instance, but the key's constructor wants the type first,
    // so elements 1 and 0 are read in swapped order.
    const cHBPersistResourceKey key(uint32(KZVariantElements::ReadInteger(keyValue, 1)),
                                    uint32(KZVariantElements::ReadInteger(keyValue, 0)),
                                    uint32(KZVariantElements::ReadInteger(keyValue, 2)));
    return WL::spRM && WL::spRM->GetResource(key, iid, out, 0, nullptr) && *out;
}

// --- The controls every editor shares ------------------------------------------

bool cKZPropertyView::createButton(cIHBWinBtn*& out, uint32 imageInstance, uint32 imageGroup, uint32 id,
                                   const cJXString& caption)
{
    return KZEditorControls::CreateButton(out, imageInstance, imageGroup, id, caption);
}

bool cKZPropertyView::createLabel(cIHBWinText*& out, const cJXString& text, uint32 colour, cIHBFont* font)
{
    return KZEditorControls::CreateLabel(out, text, colour, font);
}

bool cKZPropertyView::createLineInput(int x, int y, cIHBWin* parent, uint32 id, const cJXString& text,
                                      uint32 colour)
{
    return KZEditorControls::CreateLineInput(x, y, parent, id, text, colour);
}

bool cKZPropertyView::createSpinner(int x, int y, cIHBWin* parent, uint32 id, int min, int max, int value)
{
    return KZEditorControls::CreateSpinner(x, y, parent, id, min, max, value);
}

// --- The view --------------------------------------------------------------------

bool cKZPropertyView::Init()
{
    // A repeated call returns before anything is built; otherwise the buttons, labels and editors
    // would be added twice.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    const uint32 black = MakeFillColor(0, 0, 0);
    const uint32 darkBlue = MakeFillColor(0, 0, 128);
    const uint32 white = MakeFillColor(255, 255, 255);
    // The catalog has to be loaded before the filter lookup and before mapPropertiesToViews walks
    // its records.
    cKZPropertyCatalog::EnsureProcessed();
    // An exemplar type without a mask gets all bits, so every record with a nonzero filter
    // matches.
    if (!cKZPropertyCatalog::FindExemplarFilter(mExemplarType, mFilterMask))
        mFilterMask = 0xFFFFFFFF;
    // A size set beforehand is respected; only a window without width or height gets the default
    // area, centred in its parent. In an 800 by 600 parent that is left 200, top 75, right 600 and
    // bottom 525.
    if (GetW() == 0 || GetH() == 0)
    {
        cIHBWin* parent = GetParentWin();
        const int32 left = parent ? (parent->GetW() - kDefaultWidth) / 2 : 0;
        const int32 top = parent ? (parent->GetH() - kDefaultHeight) / 2 : 0;
        SetArea(left, top, left + kDefaultWidth, top + kDefaultHeight);
    }
    KZEditorPanel::PrepareWindow(*this);
    KZEditorPanel::AddBackground(*this, 224, 224, 224);

    cIHBWinBtn* done = nullptr;
    cIHBWinBtn* cancel = nullptr;
    // These start values stand in for the button positions if a button cannot be made, so the help
    // label still gets an area. The row is laid out from right to left, each control using the
    // left edge of the one before.
    int32 buttonsTop = GetH() - kViewMargin;
    int32 cancelLeft = GetW() - kViewMargin;
    if (createButton(done, kDoneImage, kButtonImageGroup, kDoneID, cJXString("Done")))
    {
        cIHBWin* window = done->AsIHBWin();
        window->HBWinMoveTo(GetW() - kViewMargin - window->GetW(), GetH() - kViewMargin - window->GetH());
        ChildAdd(window);
        // The position is read before the button's reference is released, as the pointer is not
        // used after that.
        buttonsTop = window->GetT();
        cancelLeft = window->GetL();
        done->Release();
    }
    if (createButton(cancel, kCancelImage, kButtonImageGroup, kCancelID, cJXString("Cancel")))
    {
        cIHBWin* window = cancel->AsIHBWin();
        // In a view 400 wide with buttons 80 wide, Done starts at 315 and Cancel at 315 - 5 - 80 =
        // 230.
        window->HBWinMoveTo(cancelLeft - kViewMargin - window->GetW(), buttonsTop);
        ChildAdd(window);
        cancelLeft = window->GetL();
        cancel->Release();
    }
    cIHBWinText* help = nullptr;
    if (createLabel(help, cJXString("<help>"), black, nullptr))
    {
        cIHBWin* window = help->AsIHBWin();
        // The help label takes the width left over between the margin and the leftmost button.
        window->SetArea(kViewMargin, buttonsTop, cancelLeft, GetH() - kViewMargin);
        window->SetID(kHelpLabelID);
        ChildAdd(window);
        help->Release();
    }
    cIHBWinText* title = nullptr;
    if (createLabel(title, cJXString("Property ID"), black, nullptr))
    {
        cIHBWin* window = title->AsIHBWin();
        window->HBWinMoveTo(GetW() * 2 / 5 - window->GetW(), kComboTop);
        ChildAdd(window);
        title->Release();
    }
    // This must come before BuildCombo, which lists exactly the editors made here. At the default
    // size of 400 by 450 they occupy the area from (5, 33) to (395, 405).
    mapPropertiesToViews(kViewMargin, kEditorsTop, GetW() - kViewMargin, GetH() - kEditorsBottomMargin);
    BuildCombo(black, darkBlue, white);
    return cHBWin::Init();
}

void cKZPropertyView::BuildCombo(uint32 black, uint32 darkBlue, uint32 white)
{
    cJXAutoRefCount<cHBWinCombo> combo(new cHBWinCombo(false));
    combo->SetID(kPropertyComboID);
    combo->SetArea(kViewMargin, kComboTop, GetW() - kViewMargin, kComboBottom);
    combo->SetEditable(false);
    for (const auto& [id, editor] : mEditors)
    {
        cJXString name;
        GetPropertyNameStr(id, name);
        const int index = InsertionIndex(*combo, name);
        combo->InsertString(name, index);
        // The ID goes in at the same index as its name, so position i in the combo box and
        // mIDList[i] stand for the same property. If \"Width\" is added first and \"Cost\" second,
        // the ID of \"Cost\" ends up in front in both.
        mIDList.insert(mIDList.begin() + index, id);
        ChildAdd(editor->AsIHBWin());
    }
    combo->cHBWin::SetFillColor(uint8(224), uint8(224), uint8(224));
    combo->SetHighlightColor(darkBlue);
    combo->SetFontColor(cIHBWinCombo::tFontColorIdx(0), black);
    combo->SetFontColor(cIHBWinCombo::tFontColorIdx(2), white);
    ChildAdd(combo);
    // The selection comes last because ShowEditorOfSelection, which answers a change notice, finds
    // the combo box among the children and needs the ID list and the help label in place.
    combo->SetSelection(0, true);
}

void cKZPropertyView::mapPropertiesToViews(int left, int top, int right, int bottom)
{
    mEditors.clear();
    for (const auto& [id, record] : cKZPropertyCatalog::Records())
    {
        // One shared bit is enough: with the mask 0x6 a filter of 0x2 is kept and one of 0x8 is
        // skipped. A record whose filter is 0 is never offered.
        if ((record.filter & mFilterMask) == 0)
            continue;
        cJXAutoRefCount<cIKZValueEditView> editor;
        // The null value makes the editor start from the catalog default. A property whose editor
        // cannot be made is left out, and so never appears in the combo box.
        if (!GetValueEditor(uint32(id), nullptr, cIKZValueEditView::kIID, editor.AsPPVoidParam()))
            continue;
        cIHBWin* window = editor->AsIHBWin();
        window->SetArea(left, top, right, bottom);
        // All editors share one rectangle, so they stay hidden until ShowEditorOfSelection shows
        // the chosen one.
        window->HideWindow();
        mEditors[uint32(id)] = editor;
    }
}

bool cKZPropertyView::Shutdown()
{
    HideWindow();
    SetNotificationTarget(nullptr);
    // mpCurrentEditor is a plain pointer to an editor owned by mEditors, so it is reset before the
    // map releases its references.
    mpCurrentEditor = nullptr;
    mEditors.clear();
    mIDList.clear();
    return cHBWin::Shutdown();
}

bool cKZPropertyView::HBPaint()
{
    KZEditorPanel::ClearPrivateBuffer(*this);
    return true;
}

bool cKZPropertyView::HBOnCommand(uint32 message, uint64 data)
{
    // The low 32 bits of data identify the control, so a change in some other combo box is passed
    // on to the base class.
    if (message == cIHBWinCombo::NotifyChanged && uint32(data) == kPropertyComboID)
    {
        ShowEditorOfSelection();
        return true;
    }
    if (message == cHBMessage::kStandardNotification)
        return doButtonPress(uint32(data));
    return cHBWin::HBOnCommand(message, data);
}

bool cKZPropertyView::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    // The key counts as handled whatever the forwarding did, and the base class does not see it.
    KZResViewControls::ForwardKey(*this, cHBMessage::KeyDown, key, modifiers);
    return true;
}

bool cKZPropertyView::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    KZResViewControls::ForwardKey(*this, cHBMessage::KeyUp, key, modifiers);
    return true;
}

bool cKZPropertyView::HBOnMouseDownL(int32, int32, uint32)
{
    // Left clicks that reach the view itself are consumed here without any effect.
    return true;
}

bool cKZPropertyView::SelectedID(uint32& id)
{
    cJXAutoRefCount<cIHBWinCombo> combo;
    if (!GetChildAs(kPropertyComboID, cIHBWinCombo::kIID, combo.AsPPVoidParam()))
        return false;
    const int index = combo->GetSelection();
    // A negative index means that nothing is selected. The upper bound protects the lookup when
    // the list is shorter than the index, for instance after Shutdown has emptied it.
    if (index < 0 || size_t(index) >= mIDList.size())
        return false;
    id = mIDList[size_t(index)];
    return true;
}

void cKZPropertyView::ShowEditorOfSelection()
{
    uint32 id = 0;
    if (!SelectedID(id))
        return;
    // The old editor is hidden before the new one is looked up, so two editors are never left
    // showing in the same area. Selecting the same property again simply hides and shows its
    // editor.
    if (mpCurrentEditor)
        mpCurrentEditor->AsIHBWin()->HideWindow();
    auto found = mEditors.find(id);
    mpCurrentEditor = found == mEditors.end() ? nullptr : static_cast<cIKZValueEditView*>(found->second);
    if (mpCurrentEditor)
        mpCurrentEditor->AsIHBWin()->ShowWindow();
    cJXAutoRefCount<cIHBWinText> help;
    if (GetChildAs(kHelpLabelID, cIHBWinText::kIID, help.AsPPVoidParam()))
    {
        cJXString text;
        GetHelpText(id, text);
        help->SetCaption(text);
    }
}

bool cKZPropertyView::doButtonPress(uint32 id)
{
    if (id == kDoneID)
    {
        uint32 chosen = 0;
        // Done without a valid selection writes nothing but still closes the dialog with the Done
        // result.
        if (SelectedID(chosen))
        {
            ShowEditorOfSelection();
            assignValuesToProperty(chosen);
        }
        KillSelf(uint32(kResultDone));
        return true;
    }
    if (id == kCancelID)
    {
        KillSelf(uint32(kResultCancel));
        return true;
    }
    // Unknown IDs are reported as not handled, and HBOnCommand returns that result to its caller.
    return false;
}

void cKZPropertyView::assignValuesToProperty(uint32 propertyID)
{
    auto found = mEditors.find(propertyID);
    if (found == mEditors.end())
        return;
    cJXVariant value;
    found->second->GetValue(value);
    // The target takes over the chosen property's ID as well as its value, so its earlier identity
    // is replaced. Without an editor for the ID the function has already returned and the target
    // is untouched.
    mProperty.SetPropertyID(propertyID);
    mProperty.SetPropertyValue(value);
}

void cKZPropertyView::KillSelf(uint32 result)
{
    KZResViewControls::KillSelf(*this, result);
}
