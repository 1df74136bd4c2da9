#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"

#include "HBFrame/Halberd/cHBRegistry.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Files/cIHBFileSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr const char* kInstanceFromName = ":filenameasinstanceid";
constexpr const char* kDataFolderToken = "%DataDirectory%";
constexpr const char* kLanguageToken = "%Language%";

// Replaces text up to and including the first token by replacement, or the
// token alone; false when the token is absent.
bool ReplaceToken(cJXString& text, const char* token, const cJXString& replacement, bool withPrefix)
{
    const uint64 found = text.Find(token, 0, true);
    if (found == cIHBString::kNotFound)
        return false;
    const uint64 tokenLength = std::string_view(token).size();
    const uint64 start = withPrefix ? 0 : found;
    cJXString expanded(text.Left(start));
    expanded.Append(replacement);
    expanded.Append(text.Mid(found + tokenLength, text.Strlen()));
    text = expanded;
    return true;
}
} // namespace

void cHBDBSegmentDirectoryFiles::ParseConfiguration(std::string_view value, Configuration& configuration)
{
    // Items "type:extension", the type in hexadecimal; an empty item, or one
    // without an extension, ends the list.
    for (bool more = true; more;)
    {
        const size_t comma = value.find(',');
        cJXString item(std::string(value.substr(0, comma)).c_str());
        more = comma != std::string_view::npos;
        value.remove_prefix(more ? comma + 1 : value.size());
        item.Trim();
        item.MakeLower();
        if (item.Strlen() == 0)
            return;
        const uint64 colon = item.Find(":", 0, true);
        cJXString extension =
            colon == cIHBString::kNotFound ? cJXString() : item.Mid(colon + 1, item.Strlen());
        if (const uint64 flag = extension.Find(kInstanceFromName, 0, true); flag != cIHBString::kNotFound)
        {
            configuration.textAsKey = true;
            extension.Resize(uint32(flag));
        }
        configuration.associations.emplace_back(uint32(std::strtoul(item.ToChar(), nullptr, 16)), extension);
        more = more && extension.Strlen() != 0;
    }
}

cHBDBSegmentDirectoryFiles::cHBDBSegmentDirectoryFiles()
{
    mTimer.SetCallbackFunction(&OnRescanTimer, this);
}

cHBDBSegmentDirectoryFiles::~cHBDBSegmentDirectoryFiles()
{
    Shutdown();
}

void cHBDBSegmentDirectoryFiles::FinalRelease()
{
    Shutdown();
    cHBPersistDBSegment::FinalRelease();
}

// Set-up and life cycle.

bool cHBDBSegmentDirectoryFiles::Init()
{
    cJXAutoLock guard(mLock);
    mbInitialised = true;
    return true;
}

bool cHBDBSegmentDirectoryFiles::Init(uint32 segmentID, const cIHBString* path, bool)
{
    {
        cJXAutoLock guard(mLock);
        if (mbInitialised)
            return false;
        mbInitialised = true;
        mbFolderMustExist = true;
        SetSegmentID(segmentID);
    }
    ApplyConfiguration(ReadConfiguration(GroupId()));
    if (!SetPath(path ? ExpandPath(*path) : cJXString()) || !Open(true, true))
    {
        Shutdown();
        return false;
    }
    return true;
}

bool cHBDBSegmentDirectoryFiles::Shutdown()
{
    {
        cJXAutoLock guard(mLock);
        if (!mbInitialised)
            return true;
        mbInitialised = false;
    }
    // Outside the lock: stopping waits for a rescan in progress, which takes it.
    mTimer.Stop();
    cJXAutoLock guard(mLock);
    Close();
    mNextInstance = 1;
    mPath.Resize(0);
    mGroupID = 0;
    mSegmentID = 0;
    mbIDAtStart = true;
    mbIDAtEnd = false;
    mExtensionMap.EraseAll();
    mIndex.clear();
    return true;
}

void cHBDBSegmentDirectoryFiles::GetPath(cIHBString& path)
{
    cJXAutoLock guard(mLock);
    path.Copy(mPath);
}

bool cHBDBSegmentDirectoryFiles::SetPath(const cIHBString& path)
{
    cJXAutoLock guard(mLock);
    if (mOpenMode != 0)
        return false;
    VQMAdjustPathSeparatorsForPlatform(cJXString(path), mPath);
    if (mPath.Strlen() != 0 && !mPath.EndsWith("/", 1))
        mPath.Append("/", 1);
    return true;
}

cJXString cHBDBSegmentDirectoryFiles::ExpandPath(const cIHBString& path)
{
    cJXString expanded(path);
    cJXSysServPtr<cIHBFileSystem, cIHBFileSystem::kIID, cIHBFileSystem::kServiceID> fileSystem;
    if (fileSystem)
        ReplaceToken(expanded, kDataFolderToken, cJXString(fileSystem->DataDirectory()), true);
    cJXSysServPtr<cIHBLanguageManager, cIHBLanguageManager::kIID, cJXLanguageManager::kServiceID> languages;
    cJXString folder;
    if (languages && languages->GetLanguageDirectoryName(folder, languages->GetCurrentLanguage()))
        ReplaceToken(expanded, kLanguageToken, folder, false);
    return expanded;
}

void cHBDBSegmentDirectoryFiles::SetDefaultGroupId(uint32 group)
{
    cJXAutoLock guard(mLock);
    mGroupID = group;
}

uint32 cHBDBSegmentDirectoryFiles::GetSegmentID()
{
    cJXAutoLock guard(mLock);
    return mSegmentID;
}

bool cHBDBSegmentDirectoryFiles::SetSegmentID(const uint32& segmentID)
{
    cJXAutoLock guard(mLock);
    mSegmentID = segmentID;
    if (mGroupID == 0)
        mGroupID = segmentID;
    return true;
}

void cHBDBSegmentDirectoryFiles::SetAllowedIDPositions(bool atStart, bool atEnd)
{
    cJXAutoLock guard(mLock);
    mbIDAtStart = atStart;
    mbIDAtEnd = atEnd;
}

void cHBDBSegmentDirectoryFiles::SetAllowTextAsKey(bool allow)
{
    cJXAutoLock guard(mLock);
    mbTextAsKey = allow;
}

bool cHBDBSegmentDirectoryFiles::GetRESIDtoExtensionMap(cIHBPersistRESIDtoExtensionMap** map)
{
    if (!map)
        return false;
    auto* copy = new cHBRESIDtoExtensionMap();
    copy->AddRef();
    copy->Copy(&mExtensionMap);
    *map = copy;
    return true;
}

bool cHBDBSegmentDirectoryFiles::AddExtensionAssociation(uint32 type, const cIHBString& extension)
{
    return mExtensionMap.AddRESIDtoExtensionAssociation(type, extension);
}

// The registry's configuration.

cHBDBSegmentDirectoryFiles::Configuration cHBDBSegmentDirectoryFiles::ReadConfiguration(uint32 group)
{
    struct Search
    {
        uint32 group;
        std::vector<cJXString> values;
    } search{group, {}};
    cJXSysServPtr<cIHBRegistry, cIHBRegistry::kIID, cHBRegistry::kServiceID> registry;
    if (!registry)
        return {};
    registry->EnumCategory(
        kRegistryCategory,
        [](const cIHBString& name, const cIHBString& value, void* context)
        {
            auto& found = *static_cast<Search*>(context);
            const std::string text(name.Data(), name.Strlen());
            char* end = nullptr;
            const unsigned long entryGroup = std::strtoul(text.c_str(), &end, 16);
            if (end != text.c_str() && entryGroup == found.group)
                found.values.emplace_back(value);
        },
        &search);

    Configuration configuration;
    for (const cJXString& value : search.values)
        ParseConfiguration({value.Data(), value.Strlen()}, configuration);
    return configuration;
}

void cHBDBSegmentDirectoryFiles::ApplyConfiguration(const Configuration& configuration)
{
    // Applied at every Open: an association already there would change no lookup.
    for (const auto& [type, extension] : configuration.associations)
        mExtensionMap.AddAssociationOnce(type, extension);
    if (configuration.textAsKey)
        SetAllowTextAsKey(true);
}

// Opening and closing.

bool cHBDBSegmentDirectoryFiles::IsOpen()
{
    cJXAutoLock guard(mLock);
    return mOpenMode != 0;
}

bool cHBDBSegmentDirectoryFiles::Open(bool read, bool write)
{
    // The registry is read outside the lock; another thread may open, shut
    // down or regroup the segment meanwhile, so everything is checked again.
    for (;;)
    {
        uint32 group;
        {
            cJXAutoLock guard(mLock);
            if (mOpenMode != 0)
                return true;
            if (!MayOpen(read, write))
                return false;
            group = mGroupID;
        }
        const Configuration configuration = ReadConfiguration(group);
        cJXAutoLock guard(mLock);
        if (mOpenMode != 0)
            return true;
        if (!MayOpen(read, write))
            return false;
        if (mGroupID == group)
            return OpenConfigured(read, write, configuration);
    }
}

bool cHBDBSegmentDirectoryFiles::MayOpen(bool read, bool write) const
{
    if (!mbInitialised || !(read || write) || mPath.Strlen() == 0)
        return false;
    return !(write && mbFolderMustExist && !cJXDirectory::DoesDirectoryExist(mPath));
}

bool cHBDBSegmentDirectoryFiles::OpenConfigured(bool read, bool write, const Configuration& configuration)
{
    ApplyConfiguration(configuration);
    // A folder that cannot be listed leaves the segment closed.
    if (!BuildKeyList())
        return false;
    mOpenMode = (read ? kOpenRead : 0) | (write ? kOpenWrite : 0);
    if (mbChangeDetection)
        ArmRescan();
    return true;
}

bool cHBDBSegmentDirectoryFiles::Close()
{
    cJXAutoLock guard(mLock);
    if (mOpenMode == 0)
        return true;
    bool allKept = true;
    for (auto& [key, data] : mIndex)
        for (tRecord& record : data.openRecords)
        {
            allKept = record->CloseInternal() && allKept;
            record->ReleaseSegment();
        }
    mOpenMode = 0;
    mIndex.clear();
    return allKept;
}

cJXString cHBDBSegmentDirectoryFiles::FilePath(const cJXString& fileName) const
{
    cJXString path(mPath);
    path.Append(fileName);
    return path;
}

// Listings. Callers' filters, lists and strings are reached outside the lock.

uint32 cHBDBSegmentDirectoryFiles::EnumerateRecordFiles(cIHBString** names, uint32 count)
{
    std::vector<cJXString> fileNames;
    {
        cJXAutoLock guard(mLock);
        if (!names)
            return uint32(mIndex.size());
        for (auto entry = mIndex.begin(); entry != mIndex.end() && fileNames.size() < count; ++entry)
            fileNames.push_back(entry->second.fileName);
    }
    uint32 filled = 0;
    for (; filled < fileNames.size() && names[filled]; ++filled)
        names[filled]->Copy(fileNames[filled]);
    return filled;
}

uint32 cHBDBSegmentDirectoryFiles::GetResourceKeyList(cIHBPersistResourceKeyList* list,
                                                      cIHBPersistResourceKeyFilter* filter)
{
    std::vector<cHBPersistResourceKey> keys;
    {
        cJXAutoLock guard(mLock);
        keys.reserve(mIndex.size());
        for (const auto& entry : mIndex)
            keys.push_back(entry.first);
    }
    uint32 count = 0;
    for (const cHBPersistResourceKey& key : keys)
    {
        if (filter && !filter->IsKeyIncluded(key))
            continue;
        if (list)
            list->Insert(key);
        ++count;
    }
    return count;
}

uint32 cHBDBSegmentDirectoryFiles::GetRecordCount(cIHBPersistResourceKeyFilter* filter)
{
    if (filter)
        return GetResourceKeyList(nullptr, filter);
    cJXAutoLock guard(mLock);
    return uint32(mIndex.size());
}
