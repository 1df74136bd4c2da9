#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIVQMFeatureManager.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"
#include "VQM000App/Region/VQMRegionFiles.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace NationTutorials
{
using tItems = std::list<cVQMTutorialRegistry::cItem>;

// A folder name from the registry's script names one folder inside the
// regions folder, never a path out of it.
bool IsPlainFolderName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// The game data's regions folder, ending with a separator; empty without
// the application.
std::string GameDataRegions()
{
    cJXString data;
    if (!WL::spVQM || !WL::spVQM->GetDataDirectory(data, -1) || data.Strlen() == 0)
        return {};
    return std::string(data.ToChar()) + "Regions/";
}

// The folder of the game data's regions whose lower-cased name is the
// name, as it is spelt there; empty when there is none.
std::string GameDataRegionFolder(const std::string& name)
{
    const std::string regions = GameDataRegions();
    if (regions.empty())
        return {};
    for (const std::string& folder : VQMListSubfolders(regions))
        if (VQMLowered(folder) == name)
            return folder;
    return {};
}

cHBPersistResourceKey StoredCityKey(int32 number)
{
    return {cVQMRegion::kTutorialCityType, cVQMRegion::kTutorialCityGroup, uint32(number)};
}

bool HasStoredCity(int32 number)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cHBPersistResourceKey key = StoredCityKey(number);
    return resources && resources->TestForKey(key);
}

tItems RegionItems(cVQMTutorialRegistry& registry, const std::string& name)
{
    tItems items;
    registry.GetItems(items, nullptr);
    items.remove_if([&name](const cVQMTutorialRegistry::cItem& item)
                    { return name != item.mRegionDir.ToChar(); });
    return items;
}

// A region that has been played: its folder holds its settings and a city.
bool IsPlayedRegion(const std::string& folder)
{
    return VQMIsFolder(folder) && VQMIsFile(folder + "region.ini") && !VQMListCityFiles(folder).empty();
}

bool RegionScreenShown()
{
    cIHBWin* main = WL::spWinVQMAppWin;
    return main && main->GetChildWindowFromID(cVQMWinRegionScreen::kWindowID);
}
} // namespace NationTutorials

std::string cVQMNation::DefaultTutorialDirName()
{
    cIVQMApp* app = WL::spVQM;
    cVQMTutorialRegistry* registry = app ? app->GetTutorialRegistry() : nullptr;
    if (!registry)
        return {};
    const cIVQMFeatureManager* features = app->GetFeatureManager();
    const int32 level = features ? int32(features->GetCurrentExpansionPack()) : 0;
    return VQMLowered(registry->GetTutorialRegionDefaultDirName(level).ToChar());
}

int32 cVQMNation::FindTutorialRegion(const std::string& name)
{
    for (int32 i = 0; i < GetRegionCount(); ++i)
        if (VQMLowered(mRegions[size_t(i)]->GetDirectoryName().ToChar()) == name)
            return i;
    return -1;
}

bool cVQMNation::HoldsTutorialCity(cIVQMRegion* region)
{
    region->Init();
    std::vector<cIVQMRegion::tCityHolder> cities;
    region->GetAllCities(cities);
    const bool holds =
        std::any_of(cities.begin(), cities.end(),
                    [](cIVQMRegion::tCityHolder& city) { return city && city->GetTutorialGUID() != -1; });
    cities.clear();
    region->Shutdown();
    return holds;
}

void cVQMNation::ResetTutorialCities()
{
    cIVQMApp* app = WL::spVQM;
    cVQMTutorialRegistry* registry = app && !app->GetCity() ? app->GetTutorialRegistry() : nullptr;
    if (!registry)
        return;
    const bool regionScreen = NationTutorials::RegionScreenShown();
    std::list<cJXString> folders;
    registry->GetRegionDirNames(folders);
    std::vector<std::string> names;
    for (const cJXString& folder : folders)
        names.emplace_back(folder.ToChar());
    // The default region comes last, so that it stays active.
    const std::string wanted = DefaultTutorialDirName();
    std::stable_partition(names.begin(), names.end(),
                          [&wanted](const std::string& name) { return name != wanted; });
    for (const std::string& name : names)
        if (NationTutorials::IsPlainFolderName(name) && !ResetTutorialRegion(*registry, name))
            break;
    // A default region that holds no tutorial is restored by none of the
    // steps above; it stays the active one all the same.
    if (const int32 index = FindTutorialRegion(wanted); index >= 0)
        SetActiveRegion(index);
    // The region screen shows the regions as they are now.
    if (regionScreen && WL::spWinVQMApp)
        WL::spWinVQMApp->ReplaceWithRegionScreen();
}

bool cVQMNation::ResetTutorialRegion(cVQMTutorialRegistry& registry, const std::string& name)
{
    const NationTutorials::tItems items = NationTutorials::RegionItems(registry, name);
    const std::string source = NationTutorials::GameDataRegionFolder(name);
    // Only what the game data can restore is deleted: a region without a
    // copy to come back from stays as the player has it.
    const bool restorable =
        !source.empty() || std::any_of(items.begin(), items.end(),
                                       [](const cVQMTutorialRegistry::cItem& item)
                                       { return NationTutorials::HasStoredCity(item.mNumber); });
    int32 index = FindTutorialRegion(name);
    if (restorable && (index = RebuildTutorialRegion(index, name, source)) < 0)
        return false;
    if (index >= 0)
        SetActiveRegion(index);
    cIVQMRegion* region = GetRegion(index);
    for (const cVQMTutorialRegistry::cItem& item : items)
    {
        if (region && NationTutorials::HasStoredCity(item.mNumber) &&
            RestoreTutorialCity(region, item.mNumber))
            registry.SetActive(item.mNumber, true);
        else if (!region || !registry.GetRegionalCity(item.mNumber))
            registry.SetActive(item.mNumber, false);
    }
    return true;
}

int32 cVQMNation::RebuildTutorialRegion(int32 index, const std::string& name, const std::string& source)
{
    const std::string regions(sRegionsFolder.ToChar());
    if (cIVQMRegion* found = GetRegion(index))
    {
        if (NationTutorials::IsPlayedRegion(regions + found->GetDirectoryName().ToChar() + "/"))
            return index;
        DeleteRegion(index);
    }
    // The region keeps the folder's spelling from the game data.
    const std::string folder = source.empty() ? name : source;
    VQMRemovePath(regions + folder);
    cIVQMRegion* region = GetRegion(AddNewRegion(cJXString(folder.c_str())));
    if (!region)
        return -1;
    if (!source.empty())
        VQMCopyRegionFiles(regions + region->GetDirectoryName().ToChar() + "/",
                           NationTutorials::GameDataRegions() + source + "/");
    region->LoadConfig();
    return GetRegionCount() - 1;
}

bool cVQMNation::RestoreTutorialCity(cIVQMRegion* region, int32 number)
{
    cJXString path;
    path.Sprintf("%s%s/Tutorial-City-%08x.vqm", sRegionsFolder.ToChar(), region->GetDirectoryName().ToChar(),
                 uint32(number));
    if (VQMReadBinaryRecord(NationTutorials::StoredCityKey(number), path) < 0)
        return false;
    cIVQMRegionalCity* read = nullptr;
    if (!VQMReadRegionalCity(path, read) || !read)
    {
        // Not a city: the copy would only be in the way.
        VQMRemovePath(path.ToChar());
        return false;
    }
    const cJXAutoRefCount<cIVQMRegionalCity> summary(read);
    read->Release();
    int x = 0;
    int z = 0;
    summary->GetPosition(x, z);
    summary->SetCitySaveFilePath(path);
    const bool moved = region->MoveCity(region, summary, x, z);
    summary->Shutdown();
    return moved;
}
