/*
 * Keeps a region's settings and tile layout in step with its folder and runs its life from
 * creation to deletion. Init reads settings, layout and cities in that order; Shutdown drops the
 * cities and writes the settings back, and the mbInitialized flag pairs the two. A new region gets
 * a free folder name and, where the game data has templates, a randomly picked layout. Resetting a
 * tutorial city overwrites its save file with the stored copy and then reloads it through the city
 * code.
 */
#include "VQM000App/Region/cVQMRegion.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/VQMRegionFiles.h"
#include "VQM000App/Region/VQMRegionTiles.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
const cJXString kSection("Regional Settings");
const cJXString kNameKey("Name");
const cJXString kTerrainTypeKey("Terrain type");
const cJXString kWaterMinKey("Water Min");
const cJXString kWaterMaxKey("Water Max");
constexpr uint32 kLargestWaterLevel = 254;
constexpr uint32 kRandomSeedMask = 0xAC357AF9;

// The text resource a name "#<hex>" stands for; 0 for a name to take as it
// stands ("#" alone, "#0", or anything else).
uint32 LocalizedNameInstance(const cJXString& value)
{
    const char* text = value.ToChar();
    if (text[0] != '#' || text[1] == '\0')
        return 0;
    char* end = nullptr;
    const unsigned long instance = std::strtoul(text + 1, &end, 16);
    // The whole rest of the name must be hex: "#1F" gives 31, while "#1F town" stops strtoul at
    // the blank and gives 0. The isxdigit test turns away a leading sign or blank, which strtoul
    // would accept.
    return *end == '\0' && std::isxdigit(static_cast<unsigned char>(text[1])) ? uint32(instance) : 0;
}

// A number of the settings file inside [0, limit]; false leaves out as it
// was. A value there that is no such number is noted under its key.
bool ReadBoundedNumber(cJXIniFile& ini, const cJXString& key, uint32 limit, int32& out,
                       std::vector<std::string>& unusable)
{
    cJXString text;
    // A missing key is no error: the current value stays and nothing is noted.
    if (!ini.ReadEntry(kSection, key, text))
        return false;
    int32 value = 0;
    // The unsigned cast folds both bounds into one comparison: -1 becomes 4294967295, which is
    // above the limit like 255 is above 254.
    if (!ini.ReadNumber(kSection, key, value) || uint32(value) > limit)
    {
        unusable.push_back(std::string(key.ToChar()) + "=" + text.ToChar());
        return false;
    }
    out = value;
    return true;
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : ", ") + word;
    return joined;
}
} // namespace

// The region screen's own defaults until it reads its tuning: a city
// founded before then still stands on land above the sea.
int cVQMRegion::sBaseTerrainHeights[2] = {128, 64};

bool cVQMRegion::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIVQMRegion::kIID)
        return false;
    *out = static_cast<cIVQMRegion*>(this);
    AddRef();
    return true;
}

uint32 cVQMRegion::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMRegion::Release()
{
    // The count stays at 1 while Shutdown runs, so a balanced AddRef and Release made during it
    // cannot delete the region a second time. Shutdown has to come first because it writes the
    // settings from the members.
    if (mRefCount > 1)
        return --mRefCount;
    Shutdown();
    delete this;
    return 0;
}

cJXRandom& cVQMRegion::Random()
{
    static cJXRandom random(uint32(std::time(nullptr)) ^ kRandomSeedMask);
    return random;
}

std::string cVQMRegion::Folder() const
{
    return std::string(cVQMNation::RegionsFolder().ToChar()) + mDirectoryName.ToChar() + "/";
}

bool cVQMRegion::LoadConfig()
{
    const cJXString path((Folder() + "region.ini").c_str());
    cJXIniFile ini(path);
    cJXString name;
    if (ini.ReadEntry(kSection, kNameKey, name) && name.Strlen() > 0)
    {
        // The name as written is stored first, so a "#" name whose text cannot be found still
        // leaves the region with a name.
        mName = name;
        cJXAutoRefCount<cIHBString> localized;
        if (const uint32 instance = LocalizedNameInstance(name);
            instance != 0 &&
            VQMGetLocalizedText({kVQMTextResourceType, kRegionTextGroup, instance}, localized))
            mName.Copy(*localized);
    }
    std::vector<std::string> unusable;
    int32 terrainType = mBaseTerrainType;
    if (ReadBoundedNumber(ini, kTerrainTypeKey, 1, terrainType, unusable))
        mBaseTerrainType = eBaseTerrainType(terrainType);
    ReadBoundedNumber(ini, kWaterMinKey, kLargestWaterLevel, mWaterMinimum, unusable);
    ReadBoundedNumber(ini, kWaterMaxKey, kLargestWaterLevel, mWaterMaximum, unusable);
    const bool hasSection = ini.SectionExists(kSection);
    ini.Close();
    // A region made anew has no settings file until it is first shut down.
    if (VQMIsFile(path.ToChar()) && !hasSection)
        VQMAppLogNote("The region's settings file has no [Regional Settings]; the region keeps its "
                      "current settings, which it writes back when it closes",
                      path);
    else if (!unusable.empty())
        VQMAppLogNote(("The region's settings file has unusable values (" + Joined(unusable) +
                       "); the region keeps its current ones, which it writes back when it closes")
                          .c_str(),
                      path);
    return true;
}

void cVQMRegion::SaveConfig()
{
    const std::string path = Folder() + "region.ini";
    VQMMakeWritable(path);
    cJXIniFile ini(cJXString(path.c_str()));
    ini.WriteEntry(kSection, kNameKey, mName);
    ini.WriteNumber(kSection, kTerrainTypeKey, mBaseTerrainType);
    ini.WriteNumber(kSection, kWaterMinKey, mWaterMinimum);
    ini.WriteNumber(kSection, kWaterMaxKey, mWaterMaximum);
    ini.Close();
}

bool cVQMRegion::Init()
{
    // Repeated calls give the first result without touching the folder again. To read changed
    // files, the region must go through Shutdown first, as MoveCity does.
    if (mbInitialized)
        return mbInitResult;
    mbInitialized = true;
    LoadConfig();
    // The layout has to be in place before the cities, because LoadCities checks each one against
    // mLocations and puts those that do not fit in mOverflow, which the last step then empties.
    LoadCityLocations();
    LoadCities();
    MoveOverflowCitiesToDownloadDirectory();
    // False means that no city stands on the map, not that loading failed; an empty region is
    // initialized all the same.
    mbInitResult = !mCityMap.empty();
    return mbInitResult;
}

bool cVQMRegion::Shutdown()
{
    // A region that was not initialized writes nothing, so its default settings cannot replace
    // those in the file.
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    ForgetAllCities();
    SaveConfig();
    return true;
}

void cVQMRegion::LoadCityLocations()
{
    const std::string path = Folder() + "config.bmp";
    if (VQMLoadCityLocations(cJXString(path.c_str()), mLocations))
        return;
    // A folder without a picture takes the stock layout silently; the note is for a picture that
    // is there but cannot be used.
    if (VQMIsFile(path))
        VQMAppLogNote("The region's tile picture does not read; the region takes the stock layout of tiles",
                      cJXString(path.c_str()));
    VQMLoadCityLocations(cHBPersistResourceKey(kImageType, kLayoutGroup, kStockLayout), mLocations);
}

int cVQMRegion::GetBaseTerrainHeight()
{
    return sBaseTerrainHeights[mBaseTerrainType == kBaseTerrainWater ? 1 : 0];
}

void cVQMRegion::SetBaseTerrainHeight(eBaseTerrainType type, int height)
{
    sBaseTerrainHeights[type == kBaseTerrainWater ? 1 : 0] = height;
}

void cVQMRegion::GetWaterPrefs(uint8& minimum, uint8& maximum)
{
    // The narrowing loses nothing: LoadConfig admits 0 to 254, and the defaults are 60 and 100.
    minimum = uint8(mWaterMinimum);
    maximum = uint8(mWaterMaximum);
}

void cVQMRegion::GetBoundingRect(VQMRect<int>& rect)
{
    rect = VQMCityLocationsBoundingRect(mLocations);
}

cVQMRegion* cVQMRegion::CreateRegion(const cIHBString& name)
{
    cVQMRegion* region = new cVQMRegion;
    // The count starts at 0, so this is the reference handed to the caller.
    region->AddRef();
    cJXString safe;
    VQMSanitizeFileName(name, safe);
    cJXString candidate(safe);
    const std::string regions(cVQMNation::RegionsFolder().ToChar());
    // With "Alps" and "Alps (2)" taken, the loop ends at "Alps (3)". Each try starts from the safe
    // name again, so the suffixes do not pile up.
    for (int n = 2; VQMIsFolder(regions + candidate.ToChar()); ++n)
        candidate.Sprintf("%s (%d)", safe.ToChar(), n);
    // The shown name keeps its original characters; only the folder uses the sanitized one.
    // Folder() builds on mDirectoryName, which must therefore be set before the folder is created.
    region->mName.Copy(name);
    region->mDirectoryName = candidate;
    if (VQMCreateFolder(region->Folder()))
        region->PickLayoutTemplate();
    return region;
}

cVQMRegion* cVQMRegion::CreateStarterRegion()
{
    return CreateRegion(cJXString(""));
}

void cVQMRegion::PickLayoutTemplate()
{
    cIHBPersistResourceManager* resources = WL::spRM;
    if (!resources)
        return;
    // Templates are counted by probing instances upwards from the first, so a gap in the numbering
    // hides those after it. The count then bounds the random draw. With none found, no picture is
    // written and LoadCityLocations will take the stock layout.
    uint32 count = 0;
    for (cHBPersistResourceKey key(kImageType, kLayoutGroup, kFirstLayoutTemplate);
         resources->TestForKey(key); ++key.instance)
        ++count;
    if (count == 0)
        return;
    const cHBPersistResourceKey key(kImageType, kLayoutGroup,
                                    kFirstLayoutTemplate + Random().RandomUint32Uniform(count));
    VQMReadBinaryRecord(key, cJXString((Folder() + "config.bmp").c_str()));
}

bool cVQMRegion::Delete()
{
    // The loop runs over copies of the holders, since DeleteCity changes the map and the holder
    // list as it goes.
    std::vector<tCityHolder> cities;
    GetAllCities(cities);
    for (tCityHolder& city : cities)
        DeleteCity(city);
    // Shut down without saving the settings, which would bring the file back.
    mbInitialized = false;
    // With the flag cleared, the Shutdown in the final Release also returns early and cannot write
    // region.ini again.
    ForgetAllCities();
    const std::string folder = Folder();
    VQMRemovePath(folder + "region.ini");
    VQMRemovePath(folder + "config.bmp");
    VQMRemovePath(folder);
    return true;
}

bool cVQMRegion::ResetTutorialCity(int32 number)
{
    // A city outside the tutorials carries -1, so searching for it would overwrite an ordinary
    // city.
    if (number == -1)
        return false;
    std::vector<tCityHolder> cities;
    GetAllCities(cities);
    for (tCityHolder& city : cities)
    {
        if (city->GetTutorialGUID() != number)
            continue;
        cJXString path;
        city->GetCitySaveFilePath(path);
        // The stored copy goes over the city's own save file, so its path stays the same. If that
        // fails, the summary in memory is left as it was.
        if (VQMReadBinaryRecord(cHBPersistResourceKey(kTutorialCityType, kTutorialCityGroup, uint32(number)),
                                path) < 0)
            return false;
        if (!ReloadCity(city) || !city)
            return false;
        // ReloadCity has put a new summary in the holder, so the number is set again for later
        // searches to find it.
        city->SetTutorialGUID(number);
        // The restored city is to be played again.
        if (cIVQMApp* app = WL::spVQM)
            if (cVQMTutorialRegistry* registry = app->GetTutorialRegistry())
                registry->SetActive(number, true);
        return true;
    }
    return false;
}
