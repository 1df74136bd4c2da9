/*
 * Reads categories of exemplars and cohorts from an ini file, lists the resources of one category
 * in a grid and shows the selected one in that category's view. Init builds the controls once;
 * after that, combo and grid notices arrive through HBOnCommand and DoMessage and lead to
 * setViewKey, which swaps views and hands over the key. Listings go through updateKeyList, which
 * works on mCurrentCategory, so that index is set first. The grid's cells hold pointers into
 * mKeys, so cells and vector are refilled together.
 */
#include "VQMRes/Editors/cKZResourceCatalogView.h"

#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/KZEditorPanel.h"
#include "VQMRes/Editors/KZNewResourceFile.h"
#include "VQMRes/Editors/KZResViewControls.h"
#include "VQMRes/Editors/cKZExemplarResourceView.h"
#include "VQMRes/Editors/cKZPropertyCatalog.h"
#include "VQMRes/Editors/cKZResKeyInputView.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cIKZResExemplarCohort.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int32 kCatalogGap = 5;
constexpr int32 kMaxColumnWidth = 200;
constexpr int32 kInstanceRowHeight = 15;
constexpr uint32 kGridCreationFlags = 0x19BFF;
// The property whose text names a resource in the list; RowText falls back to the instance number
// without it.
constexpr uint32 kRowNameProperty = 0x00000020;
// Matched by position to the button table in AddButtons, so both have to keep the same order and
// length.
constexpr uint32 kButtonImages[] = {0x2001, 0x2005, 0x2008, 0x2007};
constexpr int32 kFileNameLabelWidth = 200;

const char* const kSectionName = "ExemplarCategories";

// The next comma-separated item of the rest, trimmed on the left; the rest
// loses it and its comma.
std::string NextItem(std::string& rest)
{
    // A rest of blanks alone gives npos, which min turns into the full size: everything is erased
    // and the item comes out empty.
    rest.erase(0, std::min(rest.find_first_not_of(" \t"), rest.size()));
    const size_t comma = rest.find(',');
    std::string item = rest.substr(0, comma);
    // Without a comma the rest must be emptied explicitly, because npos + 1 wraps to 0 and would
    // hand back the whole text again. "0x10, 0x20" gives "0x10" and leaves " 0x20", whose blank
    // goes at the next call.
    rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    return item;
}

// The callback that EnumEntries runs for the section's entries. The context is the vector passed
// by ReadCategoryEntries, so its type has to match the cast below.
void AddEntry(const cJXString& key, const cJXString& value, void* context)
{
    auto& entries = *static_cast<std::vector<cKZResourceCatalogView::sCategoryEntry>*>(context);
    std::string rest(value.ToChar(), value.Strlen());
    // NextItem shortens the rest, so the order of these two calls decides which number is which
    // group.
    const std::string exemplarGroup = NextItem(rest);
    const std::string cohortGroup = NextItem(rest);
    entries.push_back({key, uint32(JXConvertToUintPtrA(exemplarGroup.c_str())),
                       uint32(JXConvertToUintPtrA(cohortGroup.c_str()))});
}

cJXString IngredientsPath()
{
    cJXString path;
    JX::DDir(path);
    path.Append(cJXString("Sys/Ingred.ini"));
    return path;
}
} // namespace

cKZResourceCatalogView::cKZResourceCatalogView() = default;

cIHBWin* cKZResourceCatalogView::AddCatalogLabel(int32 x, int32 y, const char* text)
{
    cIHBWin* label = KZResViewControls::AddLabel(*this, x, y, cJXString(text));
    if (label)
    {
        // Drawn straight into the catalog's buffer, and never in the way of a drag.
        label->SetFlag(cIHBWin::PBuff, false);
        label->SetFlag(cIHBWin::IgnoreMouse, true);
    }
    return label;
}

cKZResourceCatalogView::~cKZResourceCatalogView()
{
    Shutdown();
}

std::vector<cKZResourceCatalogView::sCategoryEntry>
cKZResourceCatalogView::ReadCategoryEntries(const cJXString& path)
{
    std::vector<sCategoryEntry> entries;
    cJXIniFile ini(path);
    const cJXString section(kSectionName);
    // A file without the section yields an empty list; the window then has no categories and
    // updateKeyList returns at once.
    if (ini.SectionExists(section))
        ini.EnumEntries(section, &AddEntry, &entries);
    ini.Close();
    return entries;
}

bool cKZResourceCatalogView::PassesFilter(uint32 typeFilter, uint32 groupFilter, uint32 type, uint32 group)
{
    // Both filters have to agree: with kCohortType as the type filter and 0 as the group filter,
    // cohort categories of any group pass and exemplar ones do not.
    return (typeFilter == 0 || type == typeFilter) && (groupFilter == 0 || group == groupFilter);
}

std::vector<cKZResourceCatalogView::tTypeNameAssoc>
cKZResourceCatalogView::CategoriesOf(const std::vector<sCategoryEntry>& entries)
{
    std::vector<tTypeNameAssoc> categories;
    const auto add = [&](uint32 type, uint32 group, const cJXString& name, uint32 cohortGroup)
    {
        cJXAutoRefCount<cKZExemplarResourceView> view(new cKZExemplarResourceView);
        view->SetResourceType(type);
        view->SetCohortResourceGroup(cohortGroup);
        categories.push_back({type, group, name, cJXAutoRefCount<cIKZResourceView>(view)});
    };
    // An entry "Props" with groups 0x10 and 0x20 becomes "Props" (exemplars, group 0x10) followed
    // by "Props Cohort" (cohorts, group 0x20), and both views are given cohort group 0x20. With a
    // cohort group of 0 only the first is added.
    for (const sCategoryEntry& entry : entries)
    {
        add(kExemplarType, entry.exemplarGroup, entry.name, entry.cohortGroup);
        if (entry.cohortGroup == 0)
            continue;
        cJXString name = entry.name;
        name.Append(cJXString(" Cohort"));
        add(kCohortType, entry.cohortGroup, name, entry.cohortGroup);
    }
    return categories;
}

std::vector<uint32> cKZResourceCatalogView::OfferedCategories() const
{
    // Indexes are returned, not copies, because a filtered list no longer lines up with
    // mCategories.
    std::vector<uint32> offered;
    for (uint32 index = 0; index < mCategories.size(); ++index)
        if (PassesFilter(mTypeFilter, mGroupFilter, mCategories[index].type, mCategories[index].group))
            offered.push_back(index);
    return offered;
}

bool cKZResourceCatalogView::Init()
{
    // A repeated Init must not add a second set of controls. SetStandalone, SetReadOnly and the
    // filter setters only store their values, which LayOut reads, so they have to be called before
    // the first Init to shape the window.
    if (mbLaidOut)
        return true;
    mbLaidOut = true;
    SetFillColor(240, 240, 240);
    KZEditorPanel::PrepareWindow(*this);
    const bool initialised = cHBWin::Init();
    KZEditorPanel::AddBackground(*this, 240, 240, 240);
    LayOut();
    return initialised;
}

void cKZResourceCatalogView::LayOut()
{
    // The category views name properties and show their values from the
    // same file: read it now, not only when a property view first opens.
    cKZPropertyCatalog::EnsureProcessed();
    KZResViewControls::MarkAsDeveloperWindow(*this);
    // The left column takes a third of the window up to the cap: 480 wide gives 160, 750 wide
    // gives 200 instead of 250.
    mColumnWidth = std::min(GetW() / 3, kMaxColumnWidth);
    // The buttons come first because their top edge limits the height of the category views. The
    // combo and labels below are then placed from the height of the first label: at 15 high, the
    // combo starts at 25 and the "Instances:" label at 48.
    const int32 buttonsTop = AddButtons();
    cIHBWin* typeLabel = AddCatalogLabel(kCatalogGap, kCatalogGap, "Resource Type:");
    const int32 labelHeight = typeLabel ? typeLabel->GetH() : 0;
    mCurrentCategory = 0;
    mCategories = CategoriesOf(ReadCategoryEntries(IngredientsPath()));
    AddCategoryCombo(labelHeight + 10, buttonsTop - 15);
    cIHBWin* instances = AddCatalogLabel(kCatalogGap, labelHeight + 33, "Instances:");
    if (instances)
        instances->SetID(kInstancesLabelID);
    AddInstanceGrid(instances ? instances->GetB() + kCatalogGap : labelHeight + 50);
    AddFileNameLabels();
    // The default key asks for no particular resource, so unless a row matches it the first row is
    // selected and its view shown.
    updateKeyList(cHBPersistResourceKey());
}

int32 cKZResourceCatalogView::AddButtons()
{
    // Listed from right to left: the first button made takes the right edge. The index also picks
    // the image from kButtonImages.
    const struct
    {
        uint32 id;
        const char* tip;
        bool standaloneOnly;
    } buttons[] = {{kDoneID, "Done", true},
                   {kAddID, "Add New Resource", false},
                   {kRemoveID, "Remove Selected Resource", false},
                   {kCancelID, "Cancel", true}};
    int32 right = GetW() - kCatalogGap;
    int32 top = GetH() - kCatalogGap;
    bool first = true;
    for (size_t index = 0; index < std::size(buttons); ++index)
    {
        // A skipped button leaves the right edge where it was, so no hole appears, while the index
        // still advances and keeps the images matched.
        if (buttons[index].standaloneOnly && !mbStandalone)
            continue;
        cIHBWin* button = KZResViewControls::AddImageButton(*this, kButtonImages[index], buttons[index].id,
                                                            cJXString(buttons[index].tip), true);
        if (!button)
            continue;
        // The first button made sets the top for the whole row; if none can be made, the returned
        // top is just the gap above the window's bottom.
        if (first)
            top = GetH() - kCatalogGap - button->GetH();
        first = false;
        button->HBWinMoveTo(right - button->GetW(), top);
        // In a window 640 wide with buttons 24 wide, the first sits at 611 and the right edge for
        // the next one becomes 606.
        right -= button->GetW() + kCatalogGap;
    }
    return top;
}

void cKZResourceCatalogView::AddCategoryCombo(int32 top, int32 viewsBottom)
{
    cJXAutoRefCount<cHBWinCombo> combo(new cHBWinCombo(false));
    combo->SetArea(kCatalogGap, top, mColumnWidth + kCatalogGap, top + 18);
    combo->SetID(kCategoryComboID);
    combo->SetEditable(false);
    const int32 viewLeft = mColumnWidth + 10;
    const int32 viewWidth = GetW() - mColumnWidth - 20;
    for (uint32 index : OfferedCategories())
    {
        cIKZResourceView* view = mCategories[index].view;
        view->SetReadOnly(mbReadOnly);
        cIHBWin* window = view->AsIHBWin();
        // The views all share this one area and start hidden; setViewKey shows one at a time. The
        // value passed in is used as a height: with the buttons at 571 it is 556, so the views end
        // at 561, 10 above the buttons.
        window->SetArea(viewLeft, kCatalogGap, viewLeft + viewWidth, kCatalogGap + viewsBottom);
        window->HideWindow();
        ChildAdd(window);
        // The map's size before the insertion is the new combo row. If the filters let categories
        // 1 and 3 through, row 0 maps to 1 and row 1 to 3.
        mComboMap[uint32(mComboMap.size())] = index;
        combo->InsertString(mCategories[index].name, -2);
    }
    combo->SetHighlightColor(MakeFillColor(0, 0, 128));
    combo->SetFillColor(240, 240, 240);
    if (!ChildAdd(combo))
        return;
    combo->SetSelection(0, false);
    // With a filter set, the first combo row need not be category 0, so the starting index is
    // taken through the map.
    if (!mComboMap.empty())
        mCurrentCategory = mComboMap[0];
    combo->SetFontColor(cIHBWinCombo::tFontColorIdx(0), MakeFillColor(0, 0, 0));
    combo->SetFontColor(cIHBWinCombo::tFontColorIdx(2), MakeFillColor(255, 255, 255));
}

void cKZResourceCatalogView::AddInstanceGrid(int32 top)
{
    if (!mpGrid)
        mpGrid = static_cast<cIHBWinGrid*>(new cHBWinGrid(kGridCreationFlags));
    mpGrid->ActLikeAListbox(1, 1, false);
    mpGrid->SetDefaultRowHeight(kInstanceRowHeight);
    cIHBWin* window = mpGrid->AsIHBWin();
    window->SetArea(kCatalogGap, top, mColumnWidth + kCatalogGap, GetH() - kCatalogGap);
    // The grid window is exactly mColumnWidth wide, so the column ends 6 short of it: 194 in a
    // window of 200.
    mpGrid->SetColumnWidth(0, 1, mColumnWidth - 6);
    mpGrid->ClearFlag(cIHBWinGrid::kHorizontalScrollBar | cIHBWinGrid::kOutlineCells);
    window->SetID(kInstanceGridID);
    mpGrid->SetDefaultFontColor(MakeFillColor(0, 0, 0), 0);
    mpGrid->SetDefaultFontColor(MakeFillColor(255, 255, 255), 4);
    mpGrid->SetDefaultFontColor(MakeFillColor(0, 0, 128), 5);
    window->SetFillColor(240, 240, 240);
    ChildAdd(window);
}

void cKZResourceCatalogView::AddFileNameLabels()
{
    // These two labels have fixed places, unlike the controls placed from the window's size.
    const struct
    {
        uint32 id;
        int32 x, y;
        const char* text;
    } labels[] = {{kFileNameCaptionID, 220, 430, "Filename:"}, {kFileNameLabelID, 230, 450, "<none>"}};
    for (const auto& label : labels)
    {
        cIHBWin* window = AddCatalogLabel(label.x, label.y, label.text);
        if (!window)
            continue;
        window->SetID(label.id);
        window->SetW(kFileNameLabelWidth);
    }
}

void cKZResourceCatalogView::updateKeyList(const cHBPersistResourceKey& key)
{
    if (mCategories.empty() || mCurrentCategory >= mCategories.size() || !mpGrid)
        return;
    // The old cells point into mKeys, so they are cleared before ListKeys empties that vector.
    mpGrid->ClearAllCells();
    ListKeys(mCategories[mCurrentCategory]);
    // Sorting can part the row order from the order of mKeys, so later code takes a row's key from
    // its extra data and not by index.
    mpGrid->SortColumn(0, 0, true, nullptr);
    SelectAndShow(key);
}

void cKZResourceCatalogView::ListKeys(const tTypeNameAssoc& category)
{
    // Emptied before the early returns below, so a failed listing leaves no keys of the previous
    // category.
    mKeys.clear();
    cIHBPersistResourceKeyList* listed = nullptr;
    if (!WL::spRM)
        return;
    WL::spRM->GetAvailableResourceListForType(&listed, category.type);
    // The smart pointer holds its own reference, so the one received through the out parameter is
    // given back.
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(listed);
    if (listed)
        listed->Release();
    if (!keys)
        return;
    // The manager is asked by type only; the group is narrowed down here.
    for (uint32 index = 0; index < keys->Size(); ++index)
        if (keys->GetKey(index).group == category.group)
            mKeys.push_back(keys->GetKey(index));
    // A second loop is needed because the cells store addresses of the elements: push_back may
    // move them, so addresses are taken only once the vector is complete.
    for (size_t row = 0; row < mKeys.size(); ++row)
    {
        const cJXString text = RowText(mKeys[row]);
        mpGrid->SetCellTextValue(0, int32(row), text.ToChar(), text.Strlen(), 0, false);
        mpGrid->SetCellExtraData(0, int32(row), &mKeys[row]);
    }
}

cJXString cKZResourceCatalogView::RowText(const cHBPersistResourceKey& key) const
{
    cJXString text;
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    cJXAutoRefCount<cIKZResExemplarCohort> cohort;
    // Borrowed from the exemplar or cohort above, whose references have to last until the property
    // has been read.
    const cIKZPropertyHolder* holder = nullptr;
    if (key.type == kExemplarType &&
        WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr))
        holder = exemplar->AsIKZPropertyHolder();
    else if (key.type == kCohortType &&
             WL::spRM->GetResource(key, cIKZResExemplarCohort::kIID, cohort.AsPPVoidParam(), 0, nullptr))
        holder = cohort->AsIKZPropertyHolder();
    // A resource that cannot be loaded or has no name is still listed: instance 0x1A2B appears as
    // "0x00001A2B".
    if (!holder || !holder->GetProperty(kRowNameProperty, text))
        text.Sprintf("0x%08X", key.instance);
    return text;
}

void cKZResourceCatalogView::SelectAndShow(const cHBPersistResourceKey& key)
{
    // An empty grid has no used range; nothing is selected and no key is handed to a view.
    cJXRect used;
    if (!mpGrid->GetCellUsedRange(used))
        return;
    // Both ends of the range are inclusive, hence the + 1: rows 0 to 9 are 10 rows.
    mpGrid->SetRowHeight(used.top, used.bottom - used.top + 1, kInstanceRowHeight);
    // The first row is the fallback when the key is not listed.
    int32 chosenRow = used.top;
    for (int32 row = used.top; row <= used.bottom; ++row)
    {
        const auto* rowKey = static_cast<const cHBPersistResourceKey*>(mpGrid->GetCellExtraData(0, row));
        if (rowKey && *rowKey == key)
            chosenRow = row;
    }
    mpGrid->SetSelection(0, chosenRow);
    mpGrid->MakeCellVisible(0, chosenRow);
    if (const auto* chosen =
            static_cast<const cHBPersistResourceKey*>(mpGrid->GetCellExtraData(0, chosenRow)))
        setViewKey(*chosen);
}

void cKZResourceCatalogView::setViewKey(const cHBPersistResourceKey& key)
{
    // Relies on mCurrentCategory being a valid index. When the view stays the same only the key is
    // handed over; on a change the old view is prompted to save before it is hidden.
    cIKZResourceView* view = mCategories[mCurrentCategory].view;
    if (view != mpCurrentView)
    {
        if (mpCurrentView)
        {
            mpCurrentView->PromptToSave();
            mpCurrentView->AsIHBWin()->HideWindow();
        }
        mpCurrentView = view;
        view->AsIHBWin()->ShowWindow();
    }
    view->SetKeyToView(key);
    FocusTheGrid();
}

bool cKZResourceCatalogView::GetSelectedKey(cHBPersistResourceKey& key)
{
    int32 column = 0, row = 0;
    if (!mpGrid || !mpGrid->GetSelection(column, row))
        return false;
    // The key is copied out of the row, and the caller's key stays untouched when the answer is
    // false.
    const auto* selected = static_cast<const cHBPersistResourceKey*>(mpGrid->GetCellExtraData(0, row));
    if (!selected)
        return false;
    key = *selected;
    return true;
}

void cKZResourceCatalogView::RefreshKeyList()
{
    // A copy is essential here, since updateKeyList empties mKeys before it looks for the key
    // again.
    cHBPersistResourceKey key;
    if (GetSelectedKey(key))
        updateKeyList(key);
}

bool cKZResourceCatalogView::Shutdown()
{
    HideWindow();
    SetNotificationTarget(nullptr);
    // Each view is shut down while its category still holds a reference, including views the
    // filters kept out of the combo box.
    while (!mCategories.empty())
    {
        if (cIKZResourceView* view = mCategories.back().view)
            view->AsIHBWin()->Shutdown();
        mCategories.pop_back();
    }
    mComboMap.clear();
    // This pointer holds no reference of its own, so it is cleared once the views are let go. With
    // mpGrid null as well, updateKeyList, GetSelectedKey and FocusTheGrid do nothing.
    mpCurrentView = nullptr;
    mpGrid = nullptr;
    mKeys.clear();
    return cHBWin::Shutdown();
}

bool cKZResourceCatalogView::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cIHBWinGrid::kNoticeCellChanged:
    case cIHBWinGrid::kNoticeKey:
        OnGridNotice(reinterpret_cast<cIHBWinGrid*>(message.mData1));
        return true;
    case cHBMessage::AppActivate:
        if (cIHBMessageServer* server = JX::MS())
            server->MessagePost(message, false);
        return true;
    default:
        return cHBWin::DoMessage(message);
    }
}

void cKZResourceCatalogView::OnGridNotice(cIHBWinGrid* grid)
{
    cJXRect used;
    // Notices from other grids end here, although DoMessage reports them as handled.
    if (!grid || grid->AsIHBWin()->GetID() != kInstanceGridID || !grid->GetCellUsedRange(used))
        return;
    cHBPersistResourceKey key;
    if (GetSelectedKey(key))
        setViewKey(key);
}

bool cKZResourceCatalogView::HBOnCommand(uint32 command, uint64 parameter)
{
    // A combo box that cannot be found takes the notice and changes nothing.
    if (command == cIHBWinCombo::NotifyChanged && parameter == kCategoryComboID)
        return !OnCategoryChanged();
    if (command == cHBMessage::kStandardNotification)
        return doButtonPress(uint32(parameter));
    return false;
}

bool cKZResourceCatalogView::OnCategoryChanged()
{
    cJXAutoRefCount<cIHBWinCombo> combo;
    if (!GetChildAs(kCategoryComboID, cIHBWinCombo::kIID, combo.AsPPVoidParam()))
        return false;
    // The combo row is translated back to a category index. A selection of -1 becomes 4294967295,
    // which the map does not hold, so the category stays and is merely listed again.
    const auto chosen = mComboMap.find(uint32(combo->GetSelection()));
    if (chosen != mComboMap.end())
        mCurrentCategory = chosen->second;
    updateKeyList(cHBPersistResourceKey());
    FocusTheGrid();
    return true;
}

bool cKZResourceCatalogView::doButtonPress(uint32 id)
{
    switch (id)
    {
    case kDoneID:
        // Only Done offers to save the current view; Cancel closes without asking.
        if (mpCurrentView)
            mpCurrentView->PromptToSave();
        KillSelf(kResultDone);
        return false;
    case kCancelID:
        KillSelf(kResultCancel);
        return false;
    case kAddID:
        AddNewResource();
        return true;
    case kRemoveID:
        // Removing resources is not offered: the press is only taken.
        return true;
    default:
        return false;
    }
}

void cKZResourceCatalogView::AddNewResource()
{
    if (mCategories.empty() || mCurrentCategory >= mCategories.size())
        return;
    const tTypeNameAssoc& category = mCategories[mCurrentCategory];
    // The dialog starts from the current category's type and group with instance 1.
    cJXAutoRefCount<cKZResKeyInputView> input(
        new cKZResKeyInputView(cHBPersistResourceKey(category.type, category.group, 1)));
    KZResViewControls::CentreInMainWindow(*input, cKZResKeyInputView::kWidth, cKZResKeyInputView::kHeight);
    const bool accepted = KZResViewControls::RunModal(*input) == cKZResKeyInputView::kResultOK;
    // Key and file name are copied before the dialog shuts down, so the resource is created after
    // it has closed.
    const cHBPersistResourceKey key = input->GetKey();
    const cJXString fileName = input->GetFileName();
    input->Shutdown();
    if (accepted)
        CreateResource(key, fileName);
}

void cKZResourceCatalogView::CreateResource(const cHBPersistResourceKey& key, const cJXString& fileName)
{
    // The list is rebuilt only on success. A new key outside the current category's type or group
    // is not listed, so the first row is selected instead.
    if (KZNewResourceFile::Create(key, fileName))
        updateKeyList(key);
}

void cKZResourceCatalogView::FocusTheGrid()
{
    if (cIHBWinMgr* windows = JX::WM(); windows && mpGrid)
        windows->HBSetFocus(mpGrid->AsIHBWin());
}

void cKZResourceCatalogView::KillSelf(uint32 result)
{
    KZResViewControls::KillSelf(*this, result);
}

bool cKZResourceCatalogView::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    return KZResViewControls::ForwardKey(*this, cHBMessage::KeyDown, key, modifiers);
}

bool cKZResourceCatalogView::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    return KZResViewControls::ForwardKey(*this, cHBMessage::KeyUp, key, modifiers);
}

bool cKZResourceCatalogView::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    // The capture marks the drag as running and keeps mouse moves coming when the pointer leaves
    // the window.
    HBSetCapture();
    WindowToScreenCoordinates(x, y);
    // The offset is kept in screen coordinates because window coordinates shift as the window
    // moves. With the left edge at 100 and a press at 130 it is -30; moving to 150 puts the window
    // at 120.
    mDragOffsetX = GetL() - x;
    mDragOffsetY = GetT() - y;
    return true;
}

bool cKZResourceCatalogView::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!HBAmCapturing())
        return true;
    WindowToScreenCoordinates(x, y);
    HBWinMoveTo(x + mDragOffsetX, y + mDragOffsetY);
    return true;
}

bool cKZResourceCatalogView::HBOnMouseUpL(int32, int32, uint32)
{
    // Releasing the capture ends the drag, since HBOnMouseMove tests nothing else.
    HBReleaseCapture();
    return true;
}

bool cKZResourceCatalogView::HBPaint()
{
    KZEditorPanel::ClearPrivateBuffer(*this);
    return cHBWin::HBPaint();
}
