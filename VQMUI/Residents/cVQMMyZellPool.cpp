/*
 * Gathers the characters the player can pick from and keeps them in mTemplates, with mLoaded
 * telling whether that list is filled. The first GetMyZellTemplates call appends the built-in
 * characters, through a callback run over the exemplar keys, and then the import cache's records;
 * later calls copy the kept list. Import finds the other game's folder, makes sure of the
 * residents' folder and rebuilds the cache, in that order.
 */
#include "VQMUI/Residents/cVQMMyZellPool.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Platform/Tools/MacPreferences.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Residents/MyZellCacheFile.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace nsMyZellPool
{
// The longest folder path the preference may name.
constexpr uint32 kMaxInstallationPath = 2048;
} // namespace nsMyZellPool

cVQMMyZellPool::cVQMMyZellPool() = default;

cVQMMyZellPool::cVQMMyZellPool(const cJXString& residentsFolder) : mResidentsFolder(residentsFolder) {}

cVQMMyZellPool::~cVQMMyZellPool() = default;

void cVQMMyZellPool::GetMyZellTemplates(tMyZellTemplateList& list)
{
    if (!mLoaded)
    {
        LoadBuiltIns();
        LoadImports();
        // Set even when a source gave nothing, so the sources are not read again until an import
        // succeeds.
        mLoaded = true;
    }
    list = mTemplates;
}

void cVQMMyZellPool::LoadBuiltIns()
{
    cIHBPersistResourceKeyList* keys = nullptr;
    if (!WL::spRM)
        return;
    WL::spRM->GetAvailableResourceListForType(&keys, kVQMExemplarResourceType);
    if (!keys)
        return;
    keys->EnumKeys(&EnumKeysCallback, this);
    keys->Release();
}

void cVQMMyZellPool::EnumKeysCallback(const cHBPersistResourceKey& key, void* pool)
{
    // The enumeration covers the whole exemplar type, so the cheap group test comes before any
    // exemplar is loaded.
    if (key.group != kExemplarGroup || !pool)
        return;
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    uint32 type = 0;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kExemplarTypeProperty, type) ||
        type != kExemplarType)
        return;
    tMyZellTemplate entry;
    cKZPropertyHelp::GetPropertyValue(holder, kBitmapIDProperty, entry.bitmapID);
    // The name found through the key property is preferred; the plain name property is read only
    // when that fails.
    if (!VQMLoadExemplarString(entry.name, key.group, key.instance, kNameKeyProperty, nullptr))
        cKZPropertyHelp::GetPropertyValue(holder, kNameProperty, entry.name);
    cKZPropertyHelp::GetPropertyValue(holder, kMaleProperty, entry.male);
    cKZPropertyHelp::GetPropertyValue(holder, kZodiacSignProperty, entry.zodiacSign);
    // The sign indexes a table of 12 texts: 11 stays, 12 and above become 0.
    if (entry.zodiacSign >= kZodiacSignCount)
        entry.zodiacSign = 0;
    static_cast<cVQMMyZellPool*>(pool)->mTemplates.push_back(entry);
}

void cVQMMyZellPool::LoadImports()
{
    cJXString path;
    if (!GetResidentsFolder(path, false))
        return;
    // The file name is joined on directly, so the folder must already end in "/".
    path.Append(cJXString(kImportFileName));
    nsMyZellCache::ReadTemplates(nsMyZellCache::ReadFileBytes(path, nsMyZellCache::kMaxFileSize), mTemplates);
}

cJXString cVQMMyZellPool::GetInstallationFolder()
{
    char path[nsMyZellPool::kMaxInstallationPath] = {};
    MacPreferences::GetString(kInstallationPreference, path, sizeof path, "");
    return cJXString(path);
}

// Kept without its closing '/': the user-data folders are named after it
// with a '/' between.
void cVQMMyZellPool::SetInstallationFolder(const cJXString& folder)
{
    std::string path(folder.Data(), folder.Strlen());
    // "/games//" is stored as "/games", while a lone "/" stays, since stripping it would leave an
    // empty path that reads as unset.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    MacPreferences::PutString(kInstallationPreference, path.c_str());
}

bool cVQMMyZellPool::FindOrvelleInstallation()
{
    // Emptied first, so a failed search does not leave an earlier folder behind for ImportInto.
    mInstallationPath.Resize(0);
    const cJXString folder = GetInstallationFolder();
    if (folder.Strlen() == 0)
    {
        VQMAppLogNote(
            "The other game's folder is not set, so its families cannot be imported; the preference "
            "that names it",
            cJXString(kInstallationPreference));
        return false;
    }
    if (!IsFolder(folder))
    {
        VQMAppLogNote("The other game's folder is not there, so its families cannot be imported", folder);
        return false;
    }
    mInstallationPath = folder;
    return true;
}

bool cVQMMyZellPool::GetResidentsFolder(cJXString& out, bool create) const
{
    out = mResidentsFolder;
    // A folder given at construction wins; the application is asked only when there is none.
    if (out.Strlen() == 0 && WL::spVQM)
        WL::spVQM->GetMyZellDirectory(out);
    if (out.Strlen() == 0)
        return false;
    if (!create)
        return true;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(out.ToChar()), error);
    // The folder's presence decides, not the creation's error code, so one that already existed
    // counts as success.
    return IsFolder(out);
}

bool cVQMMyZellPool::IsFolder(const cJXString& path)
{
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(path.ToChar()), error);
}

bool cVQMMyZellPool::Import(uint32& count)
{
    count = 0;
    cJXString folder;
    // The order matters: the first call sets mInstallationPath and the second fills folder, and
    // ImportInto needs both. If either fails, count stays 0 and the kept list is untouched.
    if (!FindOrvelleInstallation() || !GetResidentsFolder(folder, true) || !ImportInto(folder, count))
        return false;
    // The next request reads the new cache.
    mTemplates.clear();
    mLoaded = false;
    return true;
}
