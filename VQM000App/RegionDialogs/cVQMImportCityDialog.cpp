/*
 * Fills a tree with the cities that match the tile's size and, on OK, copies the picked city's
 * details into the answer. Attaching shows the line for the tile's width, loads the icons, then
 * adds the region groups and the downloads group, both through AddCitiesToList. Each city node
 * carries a pointer to a CityEntry owned by mEntries, which HBOnOK reads back from the selection.
 * The answer lives in members, so it can be read after the window is gone.
 */
#include "VQM000App/RegionDialogs/cVQMImportCityDialog.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <iterator>

namespace ImportCityDialog
{
constexpr int32 kIconStates = 4;
constexpr const char* kDownloadsText = "Downloads";

// The image's index in the tree's list, or -1 when the game has no such
// picture.
int32 AddImage(cIHBWinTreeView& view, uint32 instance)
{
    cWLBuffer image(cWLBuffer::kImageResourceType, cVQMImportCityDialog::kImageGroup, instance,
                    cHBBufferColorType::eColorType(1), false);
    cIHBBuffer* buffer = image.Load() ? image.GetBuffer() : nullptr;
    if (!buffer)
        return -1;
    return view.AddImage(buffer, cJXRect{0, 0, int32(buffer->Width()), int32(buffer->Height())});
}

// Reads four consecutive indices from images, so the caller passes the start of a block of four.
// An index of -1 from a picture that failed to load is passed on unchanged.
void SetIcons(cIHBWinTreeView& view, int node, const int32* images)
{
    for (int32 state = 0; state < kIconStates; ++state)
        view.SetNodeIcon(node, state, images[state]);
}
} // namespace ImportCityDialog

cVQMImportCityDialog::cVQMImportCityDialog(int32 width, int32 height)
    : cVQMDialogWinProcBase(kLayout, kWindowID, kCityTree), mTileWidth(width), mTileHeight(height)
{
}

// Null when no window is attached or the tree is not found, so callers test it before use.
cJXAutoRefCount<cIHBWinTreeView> cVQMImportCityDialog::TreeView()
{
    cJXAutoRefCount<cIHBWinTreeView> view;
    if (cIHBWin* dialog = GetWindow())
        dialog->GetChildAsRecursive(kCityTree, cIHBWinTreeView::kIID, view.AsPPVoidParam());
    return view;
}

void cVQMImportCityDialog::HBOnAttach()
{
    // The shift is done before the comparison: a width of 4 equals 1 << 2 and shows kSizeLines[2].
    // A width other than 1, 2 or 4 shows no line.
    for (int32 size = 0; size < int32(std::size(kSizeLines)); ++size)
        if (mTileWidth == 1 << size)
            if (cIHBWin* line = GetControl(kSizeLines[size]))
                line->ShowWindow();
    const cJXAutoRefCount<cIHBWinTreeView> view = TreeView();
    if (!view)
        return;
    // Images come first, because the nodes take their icons from mImageIndices as they are
    // inserted.
    LoadImages(*view);
    AddRegions(*view);
    AddDownloads(*view);
}

void cVQMImportCityDialog::LoadImages(cIHBWinTreeView& view)
{
    using namespace ImportCityDialog;
    // Slots 0 to 3 hold the region pictures and 4 to 7 the city picture. States 0 and 2 use the
    // first region picture, 1 and 3 the second. Only slots still at -1 are loaded, so a repeated
    // call does not add pictures that are already there.
    for (int32 state = 0; state < kIconStates; ++state)
    {
        if (mImageIndices[state] < 0)
            mImageIndices[state] = AddImage(view, kRegionImages[state % 2]);
        if (mImageIndices[kIconStates + state] < 0)
            mImageIndices[kIconStates + state] = AddImage(view, kCityImage);
    }
}

// The regions other than the active one are read for their cities only
// while the tree is filled.
void cVQMImportCityDialog::AddRegions(cIHBWinTreeView& view)
{
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    if (!nation)
        return;
    cIVQMRegion* active = nation->GetActiveRegion();
    for (int32 index = 0; index < nation->GetRegionCount(); ++index)
    {
        cIVQMRegion* region = nation->GetRegion(index);
        if (!region)
            continue;
        // Only regions opened here are shut down again; the active one is in use elsewhere and
        // must stay as it is.
        if (region != active)
            region->Init();
        std::vector<cIVQMRegion::tCityHolder> cities;
        region->GetAllCities(cities);
        // The index is the nation's own, so it stays right for HBOnOK even when null regions
        // before it were skipped.
        AddCitiesToList(view, cities, cJXString(region->GetName()), index, false);
        // Lets go of the cities before their region shuts down. Left to the vector's destructor,
        // they would be released only after it. The tree needs none of them by now, as the entries
        // hold copies.
        cities.clear();
        if (region != active)
            region->Shutdown();
    }
}

void cVQMImportCityDialog::AddDownloads(cIHBWinTreeView& view)
{
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    cJXString label;
    // A string that is missing or empty falls back to the built-in English label.
    if (!VQMLoadString(label, kTextGroup, kDownloadsTextInstance, nullptr) || label.Strlen() == 0)
        label.FromChar(ImportCityDialog::kDownloadsText);
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> cities;
    if (nation)
        cities =
            cVQMRegion::LoadCitiesFromDirectory(cJXString(nation->GetRegionDownloadDirectory()).ToChar());
    // Added even without a nation, in which case the group is empty.
    AddCitiesToList(view, cities, label, -1, true);
    // The cities were loaded just for this list, so they are shut down once their names, positions
    // and paths have been copied.
    for (cJXAutoRefCount<cIVQMRegionalCity>& city : cities)
        city->Shutdown();
}

void cVQMImportCityDialog::AddCitiesToList(cIHBWinTreeView& view,
                                           const std::vector<cJXAutoRefCount<cIVQMRegionalCity>>& cities,
                                           const cJXString& groupText, int32 regionIndex, bool fromDownloads)
{
    // The group carries no user data, which is how HBOnOK tells it from a city. It is inserted
    // before the cities are looked at, so a region with no fitting city still shows.
    const int group =
        view.InsertNode(cIHBWinTreeView::kTVRootID, cIHBWinTreeView::kTVInsertSorted, groupText, nullptr);
    ImportCityDialog::SetIcons(view, group, mImageIndices);
    for (const cJXAutoRefCount<cIVQMRegionalCity>& city : cities)
    {
        int32 width = 0, height = 0;
        // The comma runs GetCitySize first, so the comparison sees the filled values. Both sides
        // must match: for a 2 by 2 tile, a 2 by 1 city is skipped.
        if (!city || (city->GetCitySize(width, height), width != mTileWidth || height != mTileHeight))
            continue;
        auto entry = std::make_unique<CityEntry>();
        entry->mRegionIndex = regionIndex;
        city->GetPosition(entry->mX, entry->mY);
        if (fromDownloads)
            city->GetCitySaveFilePath(entry->mPath);
        cJXString name;
        city->GetCityName(name);
        // The node gets the raw address. Moving the unique_ptr into mEntries, or the vector
        // growing, does not move the CityEntry itself, so the address holds as long as the entry
        // stays in mEntries.
        const int node = view.InsertNode(group, cIHBWinTreeView::kTVInsertLast, name, entry.get());
        ImportCityDialog::SetIcons(view, node, mImageIndices + ImportCityDialog::kIconStates);
        mEntries.push_back(std::move(entry));
    }
}

void cVQMImportCityDialog::HBOnOK()
{
    const cJXAutoRefCount<cIHBWinTreeView> view = TreeView();
    const int selected = view ? view->GetSelection() : -1;
    const auto* entry =
        selected >= 0 ? static_cast<const CityEntry*>(view->GetNodeUserData(selected)) : nullptr;
    // Nothing selected, or a group instead of a city: the run ends as if cancelled and the answer
    // members keep their old values.
    if (!entry)
    {
        EndModalRun(0);
        return;
    }
    mChosenRegion = entry->mRegionIndex;
    mChosenX = entry->mX;
    mChosenY = entry->mY;
    mChosenPath = entry->mPath;
    EndModalRun(1);
}

void cVQMImportCityDialog::HBOnCancel()
{
    EndModalRun(0);
}

void cVQMImportCityDialog::HBOnDetach()
{
    if (!GetWindow())
        return;
    const cJXAutoRefCount<cIHBWinTreeView> view = TreeView();
    if (!view)
        return;
    // The indices refer to the list being cleared, so they go back to -1 and a later attach loads
    // the pictures again.
    view->ClearImageList();
    for (int32& index : mImageIndices)
        index = -1;
}
