/*
 * Edits a list of resource keys held in mpTable, with the grid as a mere picture of it. Button
 * presses arrive through HBOnCommand and doButtonPress; add, edit and delete change the table, and
 * MarkChanged then enables Save and has updateView rebuild the rows. Grid row n stands for table
 * entry n, which is how a selection finds its key. mSavedValue keeps the last set or saved state,
 * so saveTable copies the table into it and revertTable fills the table from it.
 */
#include "VQMRes/Editors/cKZResKeyTableEntryView.h"

#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZResViewControls.h"
#include "VQMRes/Editors/cIKZResourceCatalogView.h"
#include "VQMRes/Editors/cKZPropertyView.h"
#include "VQMRes/Exemplars/cKZResKeyTable.h"

#include <vector>

namespace
{
constexpr int32 kKeyTableMargin = 5;
constexpr int32 kGridGapAboveButtons = 35;
constexpr uint32 kTripleElements = 3;

struct tKeyButton
{
    uint32 image;
    uint32 id;
    const char* tip;
};
// Right to left along the bottom edge.
constexpr tKeyButton kKeyButtons[] = {
    {0x2004, cKZResKeyTableEntryView::kSaveTableID, "Save Table"},
    {0x2002, cKZResKeyTableEntryView::kAddKeyID, "Add Key"},
    {0x200E, cKZResKeyTableEntryView::kEditKeyID, "Edit Selected Key"},
    {0x2003, cKZResKeyTableEntryView::kDeleteKeyID, "Delete Selected Key"},
};

// The triple (group, type, instance) of a key, as a value.
cJXVariant KeyValue(const cHBPersistResourceKey& key)
{
    const uint32 elements[kTripleElements] = {key.group, key.type, key.instance};
    cJXVariant value;
    value.RefUint32(elements, kTripleElements);
    return value;
}

// Null when there is no control manager; createLabel then falls back to the system font.
cIHBFont* MappedFont(const char* name)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    const cJXString style(name);
    return controls->SystemFont(controls->GetFontMappingID(&style));
}
} // namespace

cKZResKeyTableEntryView::cKZResKeyTableEntryView() : mpTable(new cKZResKeyTable) {}

cKZResKeyTableEntryView::~cKZResKeyTableEntryView() = default;

// Replaces the table with the whole triples of the value. Seven elements give two keys, from 0 to
// 2 and 3 to 5, and the seventh is dropped; a value of another type leaves the table empty.
void cKZResKeyTableEntryView::FillTable(const cIHBVariant& value)
{
    mpTable->Clear();
    const uint32* elements =
        value.GetType() == (0x8000 | tagJXVariant::kUint32) ? value.RefUint32() : nullptr;
    const uint32 count = elements ? value.GetCount() : 0;
    // The value stores group first while the key's constructor takes type first, hence the swapped
    // indexes 1 and 0.
    for (uint32 first = 0; first + kTripleElements <= count; first += kTripleElements)
        mpTable->AddEntry(cHBPersistResourceKey(elements[first + 1], elements[first], elements[first + 2]));
}

void cKZResKeyTableEntryView::SetValue(const cIHBVariant& value)
{
    mSavedValue = value;
    FillTable(value);
}

// Flattens the table as it stands, unsaved edits included, into group, type, instance for each key
// in row order. saveTable uses the same path to refresh mSavedValue.
void cKZResKeyTableEntryView::GetValue(cIHBVariant& value)
{
    std::vector<uint32> elements;
    for (uint32 index = 0; index < mpTable->Size(); ++index)
    {
        cHBPersistResourceKey key;
        mpTable->GetEntry(index, key);
        elements.insert(elements.end(), {key.group, key.type, key.instance});
    }
    cJXVariant made;
    made.RefUint32(elements.data(), uint32(elements.size()));
    value.CopyFrom(made);
}

bool cKZResKeyTableEntryView::Init()
{
    if (mbBuilt)
        return true;
    mbBuilt = true;
    cKZResCatBaseView::Init();
    // This start value holds only if no button can be made; otherwise AddButtons replaces it. In a
    // window 300 high with buttons 20 high it becomes 275, and the grid ends at 240.
    int32 buttonsTop = GetH() - kKeyTableMargin;
    AddButtons(buttonsTop);
    cIHBWin* title = createLabel(kKeyTableMargin, 0, cJXString("ResKey Table"));
    const int32 titleHeight = title ? title->GetH() : 0;
    cIHBFont* headingFont = MappedFont("systemloadsave");
    createLabel(kKeyTableMargin, titleHeight + 3, cJXString("Debug Name"), headingFont);
    cIHBWin* keyLabel = createLabel(GetW() / 2 + 10, titleHeight + 3, cJXString("ResKey"), headingFont);
    const int32 keyHeight = keyLabel ? keyLabel->GetH() : 0;
    AddGrid(titleHeight + 6 + keyHeight, buttonsTop - kGridGapAboveButtons);
    // The Save button is found by its ID, so this has to follow AddButtons.
    SetSaveEnabled(false);
    mbDirty = false;
    // The base view's Init leaves this call out, so it is made here, once the children are in
    // place.
    return cHBWin::Init();
}

void cKZResKeyTableEntryView::AddButtons(int32& buttonsTop)
{
    int32 right = GetW() - kKeyTableMargin;
    for (const tKeyButton& spec : kKeyButtons)
    {
        cIHBWin* button = createButton(0, 0, spec.image, spec.id, cJXString(spec.tip));
        if (!button)
            continue;
        buttonsTop = GetH() - kKeyTableMargin - button->GetH();
        button->HBWinMoveTo(right - button->GetW(), buttonsTop);
        // Each button sets the right edge for the next. In a window 400 wide with buttons 30 wide,
        // the first starts at 365 and the second at 330. A button that fails is skipped and leaves
        // no hole.
        right = button->GetL() - kKeyTableMargin;
    }
}

void cKZResKeyTableEntryView::AddGrid(int32 top, int32 bottom)
{
    cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid);
    grid->cHBWin::SetID(kGridID);
    grid->ActLikeAListbox(2, 1, false);
    grid->SetFlag(0x100);
    grid->SetColumnWidth(0, 2, GetW() / 2);
    grid->SetArea(kKeyTableMargin, top, GetW() - kKeyTableMargin, bottom);
    const uint32 light = MakeFillColor(240, 240, 240);
    grid->SetDefaultFontColor(mTextColor, 0);
    grid->SetDefaultFontColor(light, 1);
    grid->SetDefaultFontColor(light, 4);
    grid->SetDefaultFontColor(mTextColor, 5);
    grid->cHBWin::SetFillColor(uint8(240), uint8(240), uint8(240));
    grid->SetFlag(1);
    ChildAdd(grid);
    // Must be set before updateView, which returns at once while mpGrid is null.
    mpGrid = grid;
    updateView(false);
    grid->SetSelection(0, 1);
}

bool cKZResKeyTableEntryView::Shutdown()
{
    HideWindow();
    SetNotificationTarget(nullptr);
    // From here on updateView does nothing and the selection lookups fail, so late calls do not
    // touch the grid.
    mpGrid = nullptr;
    return cHBWin::Shutdown();
}

void cKZResKeyTableEntryView::SetTableToView(cIKZResKeyTable* table)
{
    // Null is refused because the other methods use mpTable without a test; the constructor
    // supplies the first table.
    if (!table)
        return;
    mpTable = table;
    updateView(false);
}

void cKZResKeyTableEntryView::saveTable()
{
    GetValue(mSavedValue);
    SetSaveEnabled(false);
    mbDirty = false;
    updateView(false);
}

void cKZResKeyTableEntryView::revertTable()
{
    // FillTable is used rather than SetValue, since the saved value itself stays as it is.
    FillTable(mSavedValue);
    SetSaveEnabled(false);
    mbDirty = false;
    updateView(false);
}

// Clears and refills the grid instead of patching it, which keeps row numbers equal to table
// indexes after each change.
void cKZResKeyTableEntryView::updateView(bool)
{
    if (!mpGrid)
        return;
    cJXRect used;
    // The used range includes its bottom row, hence the + 1: rows 0 to 3 make four to delete.
    if (mpGrid->GetCellUsedRange(used))
        mpGrid->DeleteRows(used.top, used.bottom - used.top + 1, 0);
    for (uint32 index = 0; index < mpTable->Size(); ++index)
    {
        cHBPersistResourceKey key;
        mpTable->GetEntry(index, key);
        addKeyToListBox(key);
    }
}

void cKZResKeyTableEntryView::addKeyToListBox(const cHBPersistResourceKey& key)
{
    cJXRect used;
    // Appends below the last used row, or at row 0 in an empty grid.
    const int32 row = mpGrid->GetCellUsedRange(used) ? used.bottom + 1 : 0;
    cJXString name;
    cKZPropertyView::GetPropertyNameStr(mKeyPropDefId, name);
    name.Append("(L)", 3);
    cJXString text;
    cKZPropertyView::GetPropertyValueStr(mKeyPropDefId, KeyValue(key), text);
    mpGrid->SetCellTextValue(0, row, name.ToChar(), 0xFFFFFFFF, 1, false);
    mpGrid->SetCellTextValue(1, row, text.ToChar(), 0xFFFFFFFF, 1, false);
}

bool cKZResKeyTableEntryView::HBOnCommand(uint32 message, uint64 data)
{
    if (message == cHBMessage::kStandardNotification && doButtonPress(uint32(data)))
        return true;
    return cHBWin::HBOnCommand(message, data);
}

bool cKZResKeyTableEntryView::doButtonPress(uint32 id)
{
    switch (id)
    {
    case kAddKeyID:
        addKey();
        return true;
    case kEditKeyID:
        editKey();
        return true;
    case kDeleteKeyID:
        deleteKey();
        return true;
    case kSaveTableID:
        saveTable();
        return true;
    default:
        return false;
    }
}

// Runs the picker as a modal window, starting from the given key. It returns false, with picked
// untouched, if there is no main window, no picker can be made, the user does not choose, or the
// value holds no full triple.
bool cKZResKeyTableEntryView::PickKey(const cHBPersistResourceKey& start, cHBPersistResourceKey& picked)
{
    cIHBWinMgr* windows = JX::WM();
    if (!windows || !windows->GetMainWindow())
        return false;
    cJXAutoRefCount<cIKZValueEditView> picker;
    if (!cKZPropertyView::CreateByClassID(kPickerCLSID, cIKZValueEditView::kIID, picker.AsPPVoidParam()))
        return false;
    picker->SetValue(KeyValue(start));
    cJXAutoRefCount<cIKZResourceCatalogView> catalog;
    if (picker->QueryInterface(cIKZResourceCatalogView::kIID, catalog.AsPPVoidParam()))
    {
        // These come after SetValue because a picker such as cKZResCatalogPickerView clears both
        // settings there.
        catalog->SetReadOnly(true);
        catalog->SetStandalone(true);
    }
    cIHBWin* window = picker->AsIHBWin();
    KZResViewControls::CentreInMainWindow(*window, kPickerWidth, kPickerHeight);
    // Here 1 means a choice was made, whereas cKZResKeyInputView ends with 0 for OK.
    constexpr uint64 kChosen = 1;
    const bool chosen = KZResViewControls::RunModal(*window) == kChosen;
    cJXVariant value;
    // The value is read before the window is shut down, while the catalog still has its selection.
    if (chosen)
        picker->GetValue(value);
    window->Shutdown();
    const uint32* elements =
        value.GetType() == (0x8000 | tagJXVariant::kUint32) ? value.RefUint32() : nullptr;
    if (!chosen || !elements || value.GetCount() < kTripleElements)
        return false;
    picked = cHBPersistResourceKey(elements[1], elements[0], elements[2]);
    return true;
}

// The grid can report a selection outside its filled rows, so the row counts only if it lies in
// the used range.
bool cKZResKeyTableEntryView::SelectedRow(uint32& row)
{
    int32 column = 0;
    int32 selected = 0;
    cJXRect used;
    if (!mpGrid || !mpGrid->GetSelection(column, selected) || !mpGrid->GetCellUsedRange(used))
        return false;
    if (selected < used.top || selected > used.bottom)
        return false;
    row = uint32(selected);
    return true;
}

void cKZResKeyTableEntryView::addKey()
{
    // The picker opens on mDefaultKey; if it is cancelled, neither the table nor the Save button
    // changes.
    cHBPersistResourceKey picked;
    if (!PickKey(mDefaultKey, picked))
        return;
    mpTable->AddEntry(picked);
    MarkChanged();
}

void cKZResKeyTableEntryView::editKey()
{
    uint32 row = 0;
    if (!SelectedRow(row) || row >= mpTable->Size())
        return;
    cHBPersistResourceKey old;
    mpTable->GetEntry(row, old);
    cHBPersistResourceKey picked;
    if (!PickKey(old, picked))
        return;
    mpTable->SetEntry(row, picked);
    // Choosing the same key again does not mark the table as changed.
    if (!(picked == old))
        MarkChanged();
}

void cKZResKeyTableEntryView::deleteKey()
{
    int32 column = 0;
    int32 row = 0;
    if (!mpGrid || !mpGrid->GetSelection(column, row))
        return;
    // The grid's row is signed, so a negative one is ruled out before the cast.
    if (row >= 0 && uint32(row) < mpTable->Size())
        mpTable->RemoveEntry(uint32(row));
    MarkChanged();
}

// The common end of each edit. The table must already hold the change, because the grid is redrawn
// from it here.
void cKZResKeyTableEntryView::MarkChanged()
{
    SetSaveEnabled(true);
    mbDirty = true;
    updateView(false);
}

void cKZResKeyTableEntryView::SetSaveEnabled(bool enabled)
{
    if (cIHBWin* save = GetChildWindowFromID(kSaveTableID))
        save->SetFlag(Enabled, enabled);
}
