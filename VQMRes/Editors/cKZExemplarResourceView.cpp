/*
 * Views and edits the properties of one exemplar or cohort, which is looked up afresh by
 * mViewedKey through FetchViewed for each operation instead of being held as a member. Init builds
 * the controls once, SetKeyToView picks the resource, and updateView refills the list, selection
 * and cohort label from it. Button presses arrive at HBOnCommand and go through doButtonPress to
 * the add, edit, delete and cohort methods, which change the resource in memory, set mbModified
 * and rebuild the view. saveResource then writes the resource to its segment and announces it,
 * while revertResource refills it from a separately fetched copy.
 */
#include "VQMRes/Editors/cKZExemplarResourceView.h"

#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknownList.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/KZResViewControls.h"
#include "VQMRes/Editors/cIKZResourceCatalogView.h"
#include "VQMRes/Editors/cKZEditValueDlg.h"
#include "VQMRes/Editors/cKZPropertyView.h"
#include "VQMRes/Editors/cKZResourceCatalogView.h"
#include "VQMRes/Exemplars/cIKZExemplarCache.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cIKZResExemplarCohort.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarCohort.h"
#include "VQMRes/Parser/KZResMessages.h"

#include <algorithm>

namespace
{
constexpr int32 kViewGap = 5;
constexpr int32 kCohortLabelWidth = 250;
constexpr int32 kCohortLabelHeight = 20;
constexpr uint32 kOneButton = 0;
constexpr uint32 kSaveOrLoseStyle = 3;
constexpr int32 kPropertyViewWidth = 400;
constexpr int32 kPropertyViewHeight = 450;
constexpr int32 kEditDialogWidth = 400;
constexpr int32 kEditDialogHeight = 350;
constexpr int32 kCohortChooserWidth = 500;
constexpr int32 kCohortChooserHeight = 350;
constexpr int32 kAppendRow = 0x7FFFFFFF;

// The letter 'C' in this text is the " (C)" that ListProperties appends to inherited names, so the
// two must change together.
const char* const kInheritedText =
    "You cannot edit this property because it is inherited from a cohort and is not local to this "
    "object.\rYou may go edit the cohort, or create a new property here with the same name to override "
    "it.\rCohort properties are indicated by the letter 'C' following their name.";

cIKZExemplarCache* ExemplarCache()
{
    return JXFindSystemService<cIKZExemplarCache, cIKZExemplarCache::kIID, cIKZExemplarCache::kServiceID>();
}
} // namespace

cKZExemplarResourceView::~cKZExemplarResourceView() = default;

bool cKZExemplarResourceView::sViewed::IsLocal(uint32 id) const
{
    // The exemplar is asked when there is one, otherwise the cohort. With neither fetched the
    // answer is false, so an empty sViewed counts no property as local.
    return exemplar ? exemplar->IsPropertyLocal(id) : cohort && cohort->IsPropertyLocal(id);
}

cIKZResExemplarCohort* cKZExemplarResourceView::sViewed::AssignedCohort() const
{
    // The two kinds of resource name the link differently: an exemplar has a cohort, and a cohort
    // has a parent. Callers get either one through this method, or null when nothing was fetched.
    return exemplar ? exemplar->GetCohort() : (cohort ? cohort->GetParent() : nullptr);
}

bool cKZExemplarResourceView::IsCohortView() const
{
    // Any type other than the cohort type, including the initial 0, makes this an exemplar view.
    // LayOut picks its captions by this test, so the resource type has to be set before Init.
    return mResourceType == cIKZResExemplarCohort::kType;
}

// Fills exactly one of the two references, chosen by the view's type, and takes the property
// holder from it. Edits made by one method are seen by the next only because both get the same
// object from the manager, as the view keeps no reference of its own.
bool cKZExemplarResourceView::FetchViewed(sViewed& viewed) const
{
    cIHBPersistResourceManager* manager = WL::spRM;
    if (!manager)
        return false;
    if (IsCohortView())
    {
        if (!manager->GetResource(mViewedKey, cIKZResExemplarCohort::kIID, viewed.cohort.AsPPVoidParam(), 0,
                                  nullptr))
            return false;
        // The holder is a plain pointer into the fetched resource, so it may be used only while
        // the sViewed that holds the reference is alive.
        viewed.holder = viewed.cohort->AsIKZPropertyHolder();
    }
    else
    {
        if (!manager->GetResource(mViewedKey, cIKZResExemplar::kIID, viewed.exemplar.AsPPVoidParam(), 0,
                                  nullptr))
            return false;
        viewed.holder = viewed.exemplar->AsIKZPropertyHolder();
    }
    return viewed.holder != nullptr;
}

void cKZExemplarResourceView::SetKeyToView(const cHBPersistResourceKey& key)
{
    // The prompt has to come before the key is replaced, because saving and reverting both act on
    // mViewedKey. Setting the same key again asks nothing, but still rebuilds the list.
    if (!(key == mViewedKey))
        PromptToSave();
    mViewedKey = key;
    // Before Init there is no list and this returns at once, so then only the key is stored.
    // LayOut does not fill the list itself.
    updateView(false);
}

void cKZExemplarResourceView::PromptToSave()
{
    if (!mbModified)
        return;
    // Only kSaveAnswer saves. Any other result of the message box discards the edits by restoring
    // the stored state.
    if (KZResViewControls::MessageBox("Do you want to save the current resource?", "Save it or lose it?",
                                      kSaveOrLoseStyle) == kSaveAnswer)
        saveResource();
    else
        revertResource();
    mbModified = false;
}

bool cKZExemplarResourceView::Init()
{
    // A second Init must not lay out again, or every label, button and list would be added twice.
    if (mbLaidOut)
        return true;
    SetFillColor(240, 240, 240);
    if (!cKZResCatBaseView::Init())
        return false;
    mbLaidOut = true;
    LayOut();
    return cHBWin::Init();
}

void cKZExemplarResourceView::LayOut()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* headingFont = controls ? controls->SystemFont(int(KZResViewControls::kHeadingFont)) : nullptr;
    // The read-only flag is looked at only while the controls are built, so SetReadOnly has to be
    // called before Init. A change made later neither adds nor removes buttons.
    if (!mbReadOnly)
        AddButtons();
    cIHBWin* title =
        createLabel(kViewGap, 0, cJXString(IsCohortView() ? "Cohort Properties" : "Exemplar Properties"));
    const int32 titleHeight = title ? title->GetH() : 0;
    cIHBWin* name = createLabel(kViewGap, titleHeight + 3, cJXString("Name"), headingFont);
    // The heading starts just right of the middle because AddPropertyList makes its columns half
    // the view's width.
    createLabel(GetW() / 2 + 10, titleHeight + 3, cJXString("Value"), headingFont);
    // The list starts below both the title and the column headings. With a title 20 high and a
    // heading 16 high, the headings sit at 23 and the list begins at 20 + 16 + 6 = 42.
    const int32 listTop = titleHeight + (name ? name->GetH() : 0) + 6;
    // The height taken off here leaves room for the rows above the list and for the cohort line
    // and buttons below it. A view 450 high gets a list of 335.
    const int32 listHeight = GetH() - 115;
    AddPropertyList(listTop, listHeight);
    cIHBWin* section =
        createLabel(kViewGap, listTop + listHeight + kViewGap,
                    cJXString(IsCohortView() ? "Parent Cohort Properties" : "Assigned Cohort Properties"));
    cIHBWin* cohort = createLabel(0, 0, cJXString("(none)"));
    if (section && cohort)
    {
        cohort->SetID(kCohortLabelID);
        cohort->SetSize(kCohortLabelWidth, kCohortLabelHeight);
        // Placed only now because its position depends on the finished section label, with which
        // it shares a bottom edge. If that label ends at right 160 and bottom 420, this one goes
        // to 170, 400.
        cohort->HBWinMoveTo(section->GetR() + 10, section->GetB() - kCohortLabelHeight);
    }
}

void cKZExemplarResourceView::AddButtons()
{
    const struct
    {
        const char* tip;
        uint32 image;
        uint32 id;
    } buttons[] = {{"Save Resource", 0x2004, kSaveID},
                   {"Add New Property", 0x2002, kAddPropertyID},
                   {"Edit Selected Property", 0x200E, kEditPropertyID},
                   {"Delete Selected Property", 0x2003, kDeletePropertyID},
                   {"Assign Cohort", 0x2006, kAssignCohortID},
                   {"Unassign Cohort", 0x200A, kUnassignCohortID}};
    // Buttons are placed from the right edge leftwards, so the first entry of the table ends up
    // rightmost. In a view 600 wide with buttons 30 wide, the first starts at 595 - 30 = 565 and
    // the next at 560 - 30 = 530. A button that could not be created takes no space.
    int32 right = GetW() - kViewGap;
    for (const auto& button : buttons)
    {
        cIHBWin* window = createButton(0, 0, button.image, button.id, cJXString(button.tip));
        if (!window)
            continue;
        window->HBWinMoveTo(right - window->GetW(), GetH() - kViewGap - window->GetH());
        right -= window->GetW() + kViewGap;
    }
}

void cKZExemplarResourceView::AddPropertyList(int32 top, int32 height)
{
    mpList = static_cast<cIHBWinGrid*>(new cHBWinGrid);
    cIHBWin* window = mpList->AsIHBWin();
    window->SetArea(kViewGap, top, GetW() - kViewGap, top + height);
    // doButtonPress has no case for this ID, so a notification that carries it is reported as not
    // handled.
    window->SetID(kPropertyListID);
    mpList->ActLikeAListbox(2, mbReadOnly ? 0 : 1, false);
    mpList->SetColumnWidth(0, 2, GetW() / 2);
    mpList->SetFlag(cIHBWinGrid::kFillBackground);
    mpList->SetDefaultFontColor(MakeFillColor(0, 0, 0), 0);
    mpList->SetDefaultFontColor(MakeFillColor(240, 240, 240), 1);
    mpList->SetDefaultFontColor(MakeFillColor(240, 240, 240), 4);
    mpList->SetDefaultFontColor(MakeFillColor(0, 0, 0), 5);
    window->SetFillColor(240, 240, 240);
    ChildAdd(window);
}

void cKZExemplarResourceView::updateView(bool keepSelection)
{
    if (!mpList)
        return;
    int32 column = 0, selectedRow = -1;
    // The selected row has to be read before the cells are cleared below. Without a selection the
    // row is set to -1, which RestoreSelection takes as a request for the top row.
    if (!mpList->GetSelection(column, selectedRow))
        selectedRow = -1;
    mpList->ClearAllCells();
    sViewed viewed;
    if (!FetchViewed(viewed))
    {
        // The cells are already cleared here, so a resource that can't be fetched shows as an
        // empty list with no cohort label.
        ShowCohortLabel(nullptr);
        return;
    }
    showFileName();
    ListProperties(viewed);
    // Sorting comes after all rows are in and before the selection is restored, since
    // RestoreSelection works on final row positions.
    mpList->SortColumn(0, 0, true, nullptr);
    RestoreSelection(keepSelection, selectedRow);
    ShowCohortLabel(&viewed);
}

// Appends one row for each property the holder lists, inherited ones included. It adds to what the
// grid already holds, so updateView clears the cells first.
void cKZExemplarResourceView::ListProperties(const sViewed& viewed)
{
    cJXAutoRefCount<cIHBUnknownList> list;
    if (!viewed.holder->GetPropertyList(reinterpret_cast<cIHBUnknownList**>(list.AsPPVoidParam())) || !list)
        return;
    for (uint32 index = 0; index < list->Size(); ++index)
    {
        cJXAutoRefCount<cIKZProperty> property;
        if (!list->GetElement(index, cIKZProperty::kIID, property.AsPPVoidParam()) || !property)
            continue;
        const uint32 id = property->GetPropertyID();
        cJXString name, value;
        cKZPropertyView::GetPropertyNameStr(id, name);
        if (!viewed.IsLocal(id))
            name.Append(cJXString(" (C)"));
        // A property without a value still gets its row, with an empty value cell, so that it can
        // be selected and deleted.
        if (const cIHBVariant* held = property->GetPropertyValue())
            cKZPropertyView::GetPropertyValueStr(id, *held, value);
        cJXRect used;
        // The next free row follows the last used one, and an empty grid starts at row 0.
        const int32 row = mpList->GetCellUsedRange(used) ? used.bottom + 1 : 0;
        mpList->SetCellTextValue(0, row, name.ToChar(), name.Strlen(), 0, false);
        mpList->SetCellTextValue(1, row, value.ToChar(), value.Strlen(), 0, false);
        // Sorting moves rows, so the row number does not identify a property. The index into the
        // property list is kept with the name cell for SelectedPropertyIndex to read back. Index 0
        // is stored as a null pointer, which is a valid entry here.
        mpList->SetCellExtraData(0, row, reinterpret_cast<void*>(uintptr_t(index)));
    }
}

void cKZExemplarResourceView::RestoreSelection(bool keepSelection, int32 row)
{
    cJXRect used;
    if (!mpList->GetCellUsedRange(used))
        return;
    // A kept row is limited to the last one in use, as the list may have become shorter. If row 7
    // was selected and deleted as the last row, used.bottom is now 6 and row 6 is chosen. An empty
    // list has returned above and selects nothing.
    const int32 chosen = keepSelection && row >= 0 ? std::min(row, used.bottom) : used.top;
    mpList->SetSelection(0, chosen);
    mpList->MakeCellVisible(0, chosen);
}

cJXString cKZExemplarResourceView::CohortText(const cHBPersistResourceKey& key)
{
    cJXString text;
    cIHBPersistResourceManager* manager = WL::spRM;
    cJXAutoRefCount<cIKZResExemplarCohort> cohort;
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cIKZPropertyHolder* holder = nullptr;
    // The key's own type decides which interface is asked for, so this works without a view. A key
    // of a third type, a missing manager or a failed fetch leaves the holder null and leads to the
    // number text.
    if (manager && key.type == cIKZResExemplarCohort::kType &&
        manager->GetResource(key, cIKZResExemplarCohort::kIID, cohort.AsPPVoidParam(), 0, nullptr))
        holder = cohort->AsIKZPropertyHolder();
    else if (manager && key.type == cIKZResExemplar::kType &&
             manager->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr))
        holder = exemplar->AsIKZPropertyHolder();
    if (!holder || !holder->GetProperty(kNameProperty, text))
        text.Sprintf("(0x%08X, 0x%08X)", key.group, key.instance);
    return text;
}

void cKZExemplarResourceView::ShowCohortLabel(const sViewed* viewed)
{
    cJXAutoRefCount<cIHBWinText> label;
    if (!GetChildAs(kCohortLabelID, cIHBWinText::kIID, label.AsPPVoidParam()))
        return;
    // A null argument means that no resource could be fetched. It is treated like a resource
    // without a cohort, and the label is hidden in both cases.
    cIKZResExemplarCohort* cohort = viewed ? viewed->AssignedCohort() : nullptr;
    if (!cohort)
    {
        label->AsIHBWin()->HideWindow();
        return;
    }
    cHBPersistResourceKey key;
    cohort->GetKey(key);
    label->SetCaption(CohortText(key));
    label->AsIHBWin()->ShowWindow();
}

// Writes where the viewed resource is stored into a label that belongs to the main window, not to
// this view. A segment that is a directory of files gives a file name, or a "Missing Res Key" text
// when it has none for the key. Other segments give the bare key numbers. If no segment is found,
// the label keeps its earlier text.
void cKZExemplarResourceView::showFileName()
{
    cIHBPersistResourceManager* manager = WL::spRM;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!manager ||
        !manager->FindDBSegment(mViewedKey.group,
                                reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return;
    cJXString text;
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder;
    if (!segment->QueryInterface(cIHBPersistDBSegmentDirectoryFiles::kIID, folder.AsPPVoidParam()))
        text.Sprintf("G:%08X T:%08X I:%08X", mViewedKey.group, mViewedKey.type, mViewedKey.instance);
    else if (!folder->GetFileNameFromKey(mViewedKey, text))
        text.Sprintf("Missing Res Key: G:%08X T:%08X I:%08X", mViewedKey.group, mViewedKey.type,
                     mViewedKey.instance);
    cIHBWinMgr* windows = JX::WM();
    cIHBWin* main = windows ? windows->GetMainWindow() : nullptr;
    cJXAutoRefCount<cIHBWinText> label;
    if (main && main->GetChildAsRecursive(cKZResourceCatalogView::kFileNameLabelID, cIHBWinText::kIID,
                                          label.AsPPVoidParam()))
        label->SetCaption(text);
}

bool cKZExemplarResourceView::Shutdown()
{
    HideWindow();
    SetNotificationTarget(nullptr);
    // With the list gone, updateView returns at once and SelectedPropertyIndex gives -1, so late
    // calls do not touch the grid.
    mpList = nullptr;
    return cHBWin::Shutdown();
}

bool cKZExemplarResourceView::HBOnCommand(uint32 command, uint64 parameter)
{
    // The notification's parameter carries the ID of the control in its low 32 bits. Other
    // commands, and IDs that doButtonPress doesn't know, are reported as not handled.
    return command == cHBMessage::kStandardNotification && doButtonPress(uint32(parameter));
}

bool cKZExemplarResourceView::doButtonPress(uint32 id)
{
    switch (id)
    {
    case kSaveID:
        saveResource();
        updateView(true);
        return true;
    case kAddPropertyID:
        AddProperty();
        return true;
    case kEditPropertyID:
        EditProperty();
        return true;
    case kDeletePropertyID:
        DeleteProperty();
        return true;
    case kAssignCohortID:
        ChooseCohort();
        return true;
    case kUnassignCohortID:
        assignCohort(nullptr);
        return true;
    default:
        return false;
    }
}

// Gives the property list index stored with the selected row, or -1 without a list or selection.
// The index is good only while the resource's properties are as they were when the rows were
// filled, which is why each edit rebuilds the list.
int32 cKZExemplarResourceView::SelectedPropertyIndex() const
{
    int32 column = 0, row = 0;
    if (!mpList || !mpList->GetSelection(column, row))
        return -1;
    return int32(reinterpret_cast<uintptr_t>(mpList->GetCellExtraData(0, row)));
}

cIKZProperty* cKZExemplarResourceView::PropertyAt(const sViewed& viewed, int32 index,
                                                  cJXAutoRefCount<cIHBUnknownList>& list) const
{
    // The list is fetched again here, so the index is checked against its present size. A negative
    // index must be refused first, because the cast to unsigned would turn it into a huge number.
    if (index < 0 ||
        !viewed.holder->GetPropertyList(reinterpret_cast<cIHBUnknownList**>(list.AsPPVoidParam())) || !list ||
        uint32(index) >= list->Size())
        return nullptr;
    cIKZProperty* property = nullptr;
    if (!list->GetElement(uint32(index), cIKZProperty::kIID, reinterpret_cast<void**>(&property)))
        return nullptr;
    // The list keeps the property alive while the caller holds the list.
    property->Release();
    return property;
}

void cKZExemplarResourceView::AddProperty()
{
    sViewed viewed;
    if (!FetchViewed(viewed))
        return;
    // Stays 0 if the resource has no exemplar type property, and the property view is then opened
    // with 0.
    uint32 exemplarType = 0;
    cKZPropertyHelp::GetPropertyValue(viewed.holder, kExemplarTypeProperty, exemplarType);
    cJXAutoRefCount<cKZProperty> property(new cKZProperty);
    cJXAutoRefCount<cKZPropertyView> view(new cKZPropertyView(*property, exemplarType));
    KZResViewControls::CentreInMainWindow(*view, kPropertyViewWidth, kPropertyViewHeight);
    const bool done = KZResViewControls::RunModal(*view) == cKZPropertyView::kResultDone;
    // The local reference keeps the view alive after the modal run, so that it can be shut down
    // whether or not the user confirmed.
    view->Shutdown();
    if (!done)
        return;
    viewed.holder->AddProperty(property, false);
    MarkModifiedAndRebuild(true);
}

void cKZExemplarResourceView::EditProperty()
{
    const int32 index = SelectedPropertyIndex();
    sViewed viewed;
    if (index < 0 || !FetchViewed(viewed))
        return;
    // This reference has to outlive every use of the property below, the modal dialog included,
    // because PropertyAt returns a pointer that only the list keeps alive.
    cJXAutoRefCount<cIHBUnknownList> list;
    cIKZProperty* property = PropertyAt(viewed, index, list);
    if (!property)
        return;
    // An inherited property belongs to the cohort, so editing it here would change it for every
    // other resource that uses that cohort.
    if (!viewed.IsLocal(property->GetPropertyID()))
    {
        KZResViewControls::MessageBox(kInheritedText, "Cohort property", kOneButton);
        return;
    }
    cJXAutoRefCount<cKZEditValueDlg> dialog(new cKZEditValueDlg(property));
    KZResViewControls::CentreInMainWindow(*dialog, kEditDialogWidth, kEditDialogHeight);
    const bool edited = KZResViewControls::RunModal(*dialog) != 0;
    dialog->Shutdown();
    if (!edited)
        return;
    // The catalog has to be told of a new name, because it is a separate view that this one's
    // rebuild does not refresh.
    if (property->GetPropertyID() == kNameProperty)
        NotifyCatalogOfRename();
    MarkModifiedAndRebuild(true);
}

void cKZExemplarResourceView::NotifyCatalogOfRename()
{
    cIHBWin* parent = GetParentWin();
    cJXAutoRefCount<cIKZResourceCatalogView> catalog;
    // The view can also have a parent that is no catalog. The interface query then fails and
    // nothing is refreshed.
    if (parent && parent->QueryInterface(cIKZResourceCatalogView::kIID, catalog.AsPPVoidParam()))
        catalog->RefreshKeyList();
}

void cKZExemplarResourceView::DeleteProperty()
{
    const int32 index = SelectedPropertyIndex();
    if (index < 0)
        return;
    sViewed viewed;
    if (!FetchViewed(viewed))
    {
        MarkModifiedAndRebuild(true);
        return;
    }
    cJXAutoRefCount<cIHBUnknownList> list;
    cIKZProperty* property = PropertyAt(viewed, index, list);
    // The view counts as modified only if the holder reports that it removed something.
    if (property && viewed.holder->RemoveProperty(property->GetPropertyID(), false))
        MarkModifiedAndRebuild(true);
}

void cKZExemplarResourceView::ChooseCohort()
{
    cJXAutoRefCount<cKZResourceCatalogView> chooser(new cKZResourceCatalogView);
    chooser->SetReadOnly(true);
    chooser->SetFilterForType(cIKZResExemplarCohort::kType);
    chooser->SetFilterForGroup(mCohortResourceGroup);
    KZResViewControls::CentreInMainWindow(*chooser, kCohortChooserWidth, kCohortChooserHeight);
    cHBPersistResourceKey key;
    // The key has to be read before the chooser is shut down. Closing the chooser without a
    // result, or without a selected key, leaves the present cohort in place.
    const bool chosen = KZResViewControls::RunModal(*chooser) != 0 && chooser->GetSelectedKey(key);
    chooser->Shutdown();
    cJXAutoRefCount<cIKZResExemplarCohort> cohort;
    if (chosen && WL::spRM &&
        WL::spRM->GetResource(key, cIKZResExemplarCohort::kIID, cohort.AsPPVoidParam(), 0, nullptr))
        assignCohort(cohort);
}

// Links the given cohort as the parent of a viewed cohort or as the cohort of a viewed exemplar.
// Null removes the link, which is how the unassign button uses it.
void cKZExemplarResourceView::assignCohort(cIKZResExemplarCohort* cohort)
{
    sViewed viewed;
    const bool found = FetchViewed(viewed);
    if (found && viewed.cohort)
        viewed.cohort->SetParent(cohort, false);
    else if (found && viewed.exemplar)
        viewed.exemplar->SetCohort(cohort, false);
    if (found)
        mbModified = true;
    // The set of inherited rows may change with the cohort, so an exemplar's list goes back to its
    // top row. A cohort view keeps its row.
    updateView(IsCohortView() || !found);
}

void cKZExemplarResourceView::MarkModifiedAndRebuild(bool keepSelection)
{
    mbModified = true;
    updateView(keepSelection);
}

cJXString cKZExemplarResourceView::SaveFailureText(uint32 instance)
{
    cJXString text;
    text.Sprintf("Save failed. The file (%08x) may be read-only: make it writable and save again.", instance);
    return text;
}

void cKZExemplarResourceView::saveResource()
{
    cIHBPersistResourceManager* manager = WL::spRM;
    cHBPersistResourceKey key = mViewedKey;
    // A key that the manager doesn't know ends the save here, with no message and with mbModified
    // unchanged.
    if (!manager || !manager->TestForKey(key))
        return;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!manager->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        manager->FindDBSegment(key.group, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam()));
    if (segment)
    {
        // The modified flag is cleared only on success, so after a failed save SetKeyToView still
        // asks before it moves to another key.
        if (manager->Save(key, *segment))
            mbModified = false;
        else
            KZResViewControls::MessageBox(SaveFailureText(key.instance).ToChar(), "Unable to Save",
                                          kOneButton);
    }
    AnnounceChange();
}

void cKZExemplarResourceView::AnnounceChange()
{
    sViewed viewed;
    if (!FetchViewed(viewed))
        return;
    // The cache is updated before the message is posted, so whoever reacts to the message finds
    // the resource already there.
    if (cIKZExemplarCache* cache = ExemplarCache())
    {
        if (viewed.cohort)
            cache->AddCohort(viewed.cohort);
        else
            cache->AddExemplar(viewed.exemplar, true);
    }
    cJXAutoRefCount<cIHBSerializable> changed;
    cIHBUnknown* resource =
        viewed.cohort ? static_cast<cIHBUnknown*>(viewed.cohort) : static_cast<cIHBUnknown*>(viewed.exemplar);
    resource->QueryInterface(cIHBSerializable::kIID, changed.AsPPVoidParam());
    KZResPostChangeMessage(viewed.cohort ? cKZResExemplarCohort::kChangedMessage
                                         : cKZResExemplar::kChangedMessage,
                           mViewedKey, changed);
}

// Restores the resource in place: the object that the manager hands out is emptied and refilled
// from a second, private instance. Replacing the object instead would leave others that hold a
// reference with the edited state.
void cKZExemplarResourceView::revertResource()
{
    cIHBPersistResourceManager* manager = WL::spRM;
    cHBPersistResourceKey key = mViewedKey;
    if (!manager || !manager->TestForKey(key))
        return;
    sViewed shared, stored;
    if (!FetchViewed(shared))
        return;
    const uint32 iid = IsCohortView() ? cIKZResExemplarCohort::kIID : cIKZResExemplar::kIID;
    void** slot = IsCohortView() ? stored.cohort.AsPPVoidParam() : stored.exemplar.AsPPVoidParam();
    // The stored copy is fetched before anything is removed, so if this fails the edited resource
    // keeps its properties.
    if (!manager->GetPrivateResource(key, iid, slot, 0, nullptr))
        return;
    stored.holder =
        stored.cohort ? stored.cohort->AsIKZPropertyHolder() : stored.exemplar->AsIKZPropertyHolder();
    shared.holder->RemoveAllProperties(false);
    // Both instances were fetched by the same IsCohortView test, so if the shared one is a cohort,
    // the stored one is too.
    if (shared.cohort)
        shared.cohort->SetParent(stored.cohort->GetParent(), false);
    else
        shared.exemplar->SetCohort(stored.exemplar->GetCohort(), false);
    cJXAutoRefCount<cIHBUnknownList> list;
    if (!stored.holder->GetPropertyList(reinterpret_cast<cIHBUnknownList**>(list.AsPPVoidParam())) || !list)
        return;
    for (uint32 index = 0; index < list->Size(); ++index)
    {
        cJXAutoRefCount<cIKZProperty> property;
        if (list->GetElement(index, cIKZProperty::kIID, property.AsPPVoidParam()) && property)
            shared.holder->AddProperty(property, false);
    }
}
