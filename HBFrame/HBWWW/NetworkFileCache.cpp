/*
 * Maps URLs to entries whose bytes sit in a file, in memory or in both. Init rebuilds the map from
 * the index and then deletes cache files that no entry names; Shutdown writes memory-only entries
 * out, saves the index and empties the map. In between, the main reads drop an expired entry when
 * they meet it, and a periodic sweep removes the rest. Adding or fetching may run that sweep, so
 * these calls count the access before they look anything up. File names are stored without their
 * folder and joined to it at each use.
 */
#include "HBFrame/HBWWW/NetworkFileCache.h"

#include "HBFrame/HBWWW/CacheData.h"
#include "HBFrame/HBWWW/WWWDataFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The sweep runs on the 41st counted access, since the count must exceed this value, and then the
// count restarts at 0.
constexpr uint32 kMaintenancePeriod = 40;
constexpr uint32 kNameAttempts = 10000;
// In order: URL, file name, size, flag, period, time created, last access, expiration time.
// SplitIndexValue, IniFileCallbackFunction and BuildIndexFile all depend on this order.
constexpr uint32 kIndexFields = 8;
constexpr const char* kDefaultFolderName = "Brindle Network Cache/";

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(uint8(c)));
    return text;
}

// The part of a URL's last "." to its end, when 2 to 8 characters long,
// without what cannot stand in a file name; then ".cache".
std::string ExtensionPart(const std::string& url)
{
    std::string part;
    const size_t dot = url.rfind('.');
    if (dot != std::string::npos && url.size() - dot >= 2 && url.size() - dot <= 8)
        for (char c : url.substr(dot))
            if (c == '.' || std::isalnum(uint8(c)))
                part += c;
    return part + NetworkFileCache::kCachedFileExtension;
}

// The cache's own files: named in its folder and ending as the cache names
// them. Anything else there (the cookie file, the index itself) is no entry,
// so an index line can never have it read or deleted.
bool IsCacheFileName(const std::string& name)
{
    const std::string_view ending = NetworkFileCache::kCachedFileExtension;
    return name.size() > ending.size() && name.ends_with(ending) && name.find('/') == std::string::npos;
}

std::string IndexKey(uint32 index)
{
    // Ten letters, at most ten digits and the terminator need 21 bytes, so the buffer holds any
    // index.
    char key[32];
    std::snprintf(key, sizeof key, "CacheEntry%05u", index);
    return key;
}

// Splits a value at its last seven commas: the URL and the seven fields.
bool SplitIndexValue(const std::string& value, std::string (&fields)[kIndexFields])
{
    size_t end = value.size();
    for (uint32 i = kIndexFields - 1; i > 0; --i)
    {
        // At end 0 there is nothing left to search, and end - 1 would wrap around to the largest
        // size_t.
        const size_t comma = end == 0 ? std::string::npos : value.rfind(',', end - 1);
        if (comma == std::string::npos)
            return false;
        fields[i] = value.substr(comma + 1, end - comma - 1);
        end = comma;
    }
    fields[0] = value.substr(0, end);
    return true;
}
} // namespace

size_t NetworkFileCacheStringHash::operator()(const std::string& text) const
{
    // For "ab": 97 after the first byte, then 194 ^ 98 = 160. The int8 cast sign-extends bytes
    // from 0x80 up, whether or not plain char is signed.
    size_t hash = 0;
    for (char c : text)
        hash = (hash * 2) ^ size_t(int64(int8(c)));
    return hash;
}

NetworkFileCache::NetworkFileCache()
{
    mEntries.max_load_factor(1.0f);
}

NetworkFileCache::~NetworkFileCache()
{
    // In a destructor this virtual call reaches this class's Shutdown, not an override in a
    // derived class, so the index is still written here.
    Shutdown();
}

bool NetworkFileCache::Init()
{
    // A repeated call must not read the index again, as that would replace the live entries.
    if (mbInitialized)
        return true;
    if (mCacheDirectory.Strlen() == 0)
    {
        cJXString folder;
        cJXFile::GetTempDirectory(folder);
        folder.Append(cJXString(kDefaultFolderName));
        mCacheDirectory = folder;
    }
    if (!cJXDirectory::DoesDirectoryExist(mCacheDirectory))
        cJXDirectory::CreateDirectoryA(mCacheDirectory);
    // The index has to be read before the unused files are removed: the removal spares only files
    // named in the map. With a missing or damaged index the map stays empty and every cache file
    // in the folder goes.
    ReadCacheIniFile();
    RemoveUnusedCachedFiles();
    mbInitialized = true;
    return true;
}

bool NetworkFileCache::Shutdown()
{
    if (mbInitialized)
    {
        // Comes before the map is cleared, since the index is built from the entries and
        // memory-only ones get their files at this point.
        UpdateCacheIniFile();
        ClearCacheMap();
        mbInitialized = false;
    }
    return true;
}

uint32 NetworkFileCache::AddRef()
{
    return ++mnRefCount;
}

uint32 NetworkFileCache::Release()
{
    // The count starts at 0 and is never taken below 1 here, so a Release with a count of 0 or 1
    // deletes the object.
    if (mnRefCount >= 2)
        return --mnRefCount;
    delete this;
    return 0;
}

bool NetworkFileCache::GetCacheDirectory(cJXString& folder)
{
    folder = mCacheDirectory;
    return true;
}

bool NetworkFileCache::SetCacheDirectory(const cJXString& folder)
{
    // An empty folder is stored although the result is false; an Init that has yet to run then
    // chooses the default folder.
    mCacheDirectory = folder;
    if (folder.Strlen() == 0)
        return false;
    // PathOf joins folder and name with nothing between them, so the folder must end in a slash:
    // "/tmp/c" becomes "/tmp/c/".
    if (mCacheDirectory.ToChar()[mCacheDirectory.Strlen() - 1] != '/')
        mCacheDirectory.Append(cJXString("/"));
    return cJXDirectory::DoesDirectoryExist(mCacheDirectory) ||
           cJXDirectory::CreateDirectoryA(mCacheDirectory);
}

bool NetworkFileCache::GetCacheIniFileName(cJXString& name)
{
    name = mIniFileName;
    return true;
}

bool NetworkFileCache::SetCacheIniFileName(const cJXString& name)
{
    // The old index is deleted at once, while the entries stay in memory and reach the new name at
    // Shutdown. Before Init this means the entries listed in the old index are not loaded.
    const cJXString old = PathOf(mIniFileName);
    if (cJXFile::FileExists(old))
        cJXFile::Remove(old);
    mIniFileName = name;
    return true;
}

bool NetworkFileCache::SetRAMCacheSize(uint32 size)
{
    mnRAMCacheSize = size;
    return true;
}

bool NetworkFileCache::SetFileCacheSize(uint32 size)
{
    mnFileCacheSize = size;
    return true;
}

bool NetworkFileCache::SetDefaultExpirationTime(uint32 seconds)
{
    mnDefaultExpirationTime = seconds;
    return true;
}

// Returns a live entry or null, and deletes an expired one with its file, so even the presence
// checks can change the cache. An entry is expired in the very second its time is reached. The
// pointer holds until that entry is removed; adding others does not move it.
NetworkFileCacheInfo* NetworkFileCache::FindValid(const cJXString& url)
{
    const auto entry = mEntries.find(url.ToChar());
    if (entry == mEntries.end())
        return nullptr;
    if (entry->second.mnExpirationTime <= int32(GetTimeNow()))
    {
        RemoveEntry(entry);
        return nullptr;
    }
    return &entry->second;
}

bool NetworkFileCache::IsCachedDataPresent(const cJXString& url)
{
    return FindValid(url) != nullptr;
}

bool NetworkFileCache::IsCachedDataPresentAsRAMData(const cJXString& url)
{
    const NetworkFileCacheInfo* info = FindValid(url);
    return info && info->mpRAMData;
}

bool NetworkFileCache::IsCachedDataPresentAsFileData(const cJXString& url)
{
    const NetworkFileCacheInfo* info = FindValid(url);
    return info && info->msFileName.Strlen() != 0;
}

bool NetworkFileCache::GetCachedDataAsData(const cJXString& url, CacheData** out)
{
    // Must precede FindValid, because the sweep it may start could remove the entry behind the
    // pointer.
    CountAccess();
    NetworkFileCacheInfo* info = FindValid(url);
    if (!info)
        return false;
    // Without out the call only tests for the entry and marks it as used, reading no file. An
    // entry whose file cannot be read is dropped, so the next request finds nothing and can load
    // the document afresh.
    if (out && !info->mpRAMData && !ReadEntryFile(*info))
    {
        RemoveEntry(mEntries.find(url.ToChar()));
        return false;
    }
    if (out)
    {
        // This reference belongs to the caller, who must release it; the entry keeps its own until
        // RemoveEntry or ClearCacheMap.
        ++info->mpRAMData->mnRefCount;
        *out = info->mpRAMData;
    }
    info->mnLastAccess = int32(GetTimeNow());
    return true;
}

// Loads the file into memory and leaves the block attached to the entry, so later requests need no
// read. An empty, oversized or unreadable file fails and leaves the entry unchanged.
bool NetworkFileCache::ReadEntryFile(NetworkFileCacheInfo& info)
{
    cJXFile file(PathOf(info.msFileName));
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    const uint32 length = file.Length();
    if (length == 0 || length == cIHBFile::kFailure || length > kLargestEntry)
        return false;
    auto bytes = std::make_unique<uint8[]>(length);
    if (!file.Read(bytes.get(), length))
        return false;
    info.mnSize = length;
    // Ownership passes to the CacheData only after a full read; on the failure path above, the
    // unique_ptr frees the buffer.
    info.mpRAMData = new CacheData(bytes.release(), length);
    return true;
}

bool NetworkFileCache::GetCachedDataAsFile(const cJXString& url, cJXString* path)
{
    CountAccess();
    NetworkFileCacheInfo* info = FindValid(url);
    if (!info)
        return false;
    // With a null path nothing is written, and the result only tells whether the entry already has
    // a file. Go by the result rather than path: when the write fails, path holds just the folder.
    if (path)
    {
        if (info->mpRAMData && info->msFileName.Strlen() == 0)
        {
            cJXString name;
            if (GetNewCacheFileName(url, name) && WriteDataToFile(name, *info->mpRAMData))
                info->msFileName = name;
        }
        *path = PathOf(info->msFileName);
    }
    info->mnLastAccess = int32(GetTimeNow());
    return info->msFileName.Strlen() != 0;
}

bool NetworkFileCache::GetCachedFileInfo(const cJXString& url, NetworkFileCacheInfo& info)
{
    // Looks in the map directly, so an expired entry that no sweep has reached is still reported.
    // The copy carries the raw mpRAMData pointer without a reference of its own.
    const auto entry = mEntries.find(url.ToChar());
    if (entry == mEntries.end())
        return false;
    info = entry->second;
    return true;
}

bool NetworkFileCache::GetCachedFileInfo(const cJXString& url, NetworkFileCacheInfo** info)
{
    const auto entry = mEntries.find(url.ToChar());
    if (entry == mEntries.end())
        return false;
    if (info)
        *info = &entry->second;
    return true;
}

bool NetworkFileCache::ForceCachedDataIntoFile(const cJXString& url)
{
    // A real string is needed here, because GetCachedDataAsFile writes a memory-only entry out
    // only when it is given a path to fill.
    cJXString scratch;
    return GetCachedDataAsFile(url, &scratch);
}

uint32 NetworkFileCache::GetCachedDataSize(const cJXString& url)
{
    const auto entry = mEntries.find(url.ToChar());
    return entry == mEntries.end() ? 0 : entry->second.mnSize;
}

uint32 NetworkFileCache::GetTimeCreated(const cJXString& url)
{
    const auto entry = mEntries.find(url.ToChar());
    return entry == mEntries.end() ? 0 : entry->second.mnTimeCreated;
}

uint32 NetworkFileCache::GetTimeNow()
{
    return uint32(std::time(nullptr));
}

void NetworkFileCache::FillTimes(NetworkFileCacheInfo& info, int32 period)
{
    // Period -1 takes the default, so an entry made at 1700000000 with the default of 432000
    // expires at 1700432000. Period 0 expires at once, as the tests use <=. Period -2 never
    // expires, and its stored period is the unsigned 4294967294.
    const uint32 now = GetTimeNow();
    const uint32 seconds = period == kDefaultPeriod ? mnDefaultExpirationTime : uint32(period);
    info.mnExpirationPeriod = seconds;
    info.mnTimeCreated = now;
    info.mnLastAccess = int32(now);
    info.mnExpirationTime = period < 0 && period != kDefaultPeriod ? kNeverExpires : int32(now + seconds);
}

bool NetworkFileCache::AddNewCachedData(const cJXString& url, const cJXString& sourceFile, bool alwaysCopy,
                                        bool flag, int32 period)
{
    if (url.Strlen() == 0)
        return false;
    CountAccess();
    // The old entry and its file go first, so a failed add leaves the URL with no entry at all.
    DropEntry(url);
    NetworkFileCacheInfo info;
    info.mnFlag = flag ? 1 : 0;
    FillTimes(info, period);
    cJXString name, folder;
    cJXFile::GetPathName(sourceFile, name, true);
    cJXFile::GetPathDirectory(sourceFile, folder);
    // Only a file the cache would own is taken over where it lies: the next
    // run's index reads no other.
    if (!alwaysCopy && Lower(folder.ToChar()) == Lower(mCacheDirectory.ToChar()) &&
        IsCacheFileName(name.ToChar()))
        info.msFileName = name;
    else if (!GetNewCacheFileName(url, info.msFileName) ||
             !cJXFile::Copy(sourceFile, PathOf(info.msFileName), true))
        return false;
    // GetFileLength gives 0 when the file cannot be opened and may pass on kFailure, so both
    // values mean there is nothing to keep.
    info.mnSize = GetFileLength(PathOf(info.msFileName));
    if (info.mnSize == 0 || info.mnSize == cIHBFile::kFailure)
        return false;
    mEntries[url.ToChar()] = info;
    return true;
}

bool NetworkFileCache::AddNewCachedData(const cJXString& url, const void* bytes, uint32 size, bool copyBytes,
                                        bool flag, int32 period)
{
    if (url.Strlen() == 0)
        return false;
    CountAccess();
    DropEntry(url);
    // On a false result the cache has not taken over bytes, even without copyBytes; they remain
    // the caller's.
    if (!bytes || size == 0)
        return false;
    uint8* data = static_cast<uint8*>(const_cast<void*>(bytes));
    if (copyBytes)
    {
        data = new uint8[size];
        std::copy_n(static_cast<const uint8*>(bytes), size, data);
    }
    NetworkFileCacheInfo info;
    info.mpRAMData = new CacheData(data, size);
    info.mnSize = size;
    info.mnFlag = flag ? 1 : 0;
    FillTimes(info, period);
    mEntries[url.ToChar()] = info;
    return true;
}

bool NetworkFileCache::RemoveCachedData(const cJXString& url)
{
    CountAccess();
    DropEntry(url);
    return true;
}

void NetworkFileCache::DropEntry(const cJXString& url)
{
    const auto entry = mEntries.find(url.ToChar());
    if (entry != mEntries.end())
        RemoveEntry(entry);
}

bool NetworkFileCache::GetNewCacheFileName(const cJXString& url, cJXString& name)
{
    return ClaimFileName(url, mCacheDirectory, name);
}

bool NetworkFileCache::GetNewCacheFilePath(const cJXString& url, cJXString& path, const cJXString* folder)
{
    // A folder passed in must end in a slash, as the name is appended directly.
    const cJXString& in = folder ? *folder : mCacheDirectory;
    cJXString name;
    if (!ClaimFileName(url, in, name))
        return false;
    path = in;
    path.Append(name);
    return true;
}

bool NetworkFileCache::ClaimFileName(const cJXString& url, const cJXString& folder, cJXString& name)
{
    // Creating the file is what claims the name: kCreateNew fails when it exists, and the next try
    // counts one second down. If "1700000000.html.cache" is taken, "1699999999.html.cache"
    // follows. The empty file stays behind to hold the name until data is written.
    const std::string extension = ExtensionPart(url.ToChar());
    int32 t = int32(GetTimeNow());
    for (uint32 attempt = 0; attempt < kNameAttempts; ++attempt, --t)
    {
        const std::string candidate = std::to_string(t) + extension;
        cJXString path = folder;
        path.Append(cJXString(candidate.c_str()));
        cJXFile file(path);
        if (file.Open(cIHBFile::kAccessWrite, cIHBFile::kCreateNew, 0))
        {
            file.Close();
            name = cJXString(candidate.c_str());
            return true;
        }
    }
    return false;
}

void NetworkFileCache::CountAccess()
{
    ++mnAccessCount;
    if (++mnMaintenanceCount > kMaintenancePeriod)
        DoPeriodicCacheMaintenance();
}

void NetworkFileCache::DoPeriodicCacheMaintenance()
{
    mnMaintenanceCount = 0;
    const int32 now = int32(GetTimeNow());
    for (auto entry = mEntries.begin(); entry != mEntries.end();)
    {
        // Taken before the removal, because erasing invalidates the iterator to the erased entry
        // and no other.
        auto next = std::next(entry);
        if (entry->second.mnExpirationTime <= now)
            RemoveEntry(entry);
        entry = next;
    }
}

void NetworkFileCache::RemoveEntry(tEntries::iterator entry)
{
    // Gives up only the cache's reference, so a caller still holding one from GetCachedDataAsData
    // keeps its block. The file name is needed for the deletion, so the erase comes last.
    if (entry->second.mpRAMData)
        entry->second.mpRAMData->Release();
    RemoveCachedFile(entry->second.msFileName);
    mEntries.erase(entry);
}

bool NetworkFileCache::RemoveCachedFile(const cJXString& name)
{
    // An empty name would make PathOf yield the cache folder itself.
    if (name.Strlen() == 0)
        return false;
    cJXFile::Remove(PathOf(name));
    return true;
}

void NetworkFileCache::ClearCacheMap()
{
    // Unlike RemoveEntry this leaves the files on disk, since the index just written refers to
    // them.
    for (auto& [url, info] : mEntries)
        if (info.mpRAMData)
            info.mpRAMData->Release();
    mEntries.clear();
}

bool NetworkFileCache::ReadCacheIniFile()
{
    std::map<std::string, std::string> lines;
    if (!ReadWWWDataSection(PathOf(mIniFileName), kDefaultIniFileSection, lines))
        return false;
    // A damaged index gives an empty cache rather than part of one.
    tEntries entries;
    for (const auto& [key, value] : lines)
        if (!IniFileCallbackFunction(value, entries))
            return false;
    mEntries.swap(entries);
    return true;
}

bool NetworkFileCache::IniFileCallbackFunction(const std::string& value, tEntries& entries)
{
    std::string fields[kIndexFields];
    int64 numbers[kIndexFields] = {};
    if (!SplitIndexValue(value, fields))
        return false;
    // Fields 2 to 4 are unsigned and 5 to 7 signed, matching the %u and %d order in
    // BuildIndexFile.
    for (uint32 i = 2; i < kIndexFields; ++i)
        if (!ParseWWWDecimal(fields[i], i >= 5, numbers[i]))
            return false;
    const std::string& name = fields[1];
    // A foreign name skips just this line; returning false would discard the whole index.
    if (!IsCacheFileName(name))
        return true;
    const cJXString fileName(name.c_str());
    const uint32 now = GetTimeNow();
    NetworkFileCacheInfo info;
    info.msFileName = fileName;
    info.mnSize = uint32(numbers[2]);
    info.mnFlag = uint32(numbers[3]);
    info.mnExpirationPeriod = uint32(numbers[4]);
    // Times ahead of the clock, as after it was set back, are pulled to now.
    info.mnTimeCreated = std::min(uint32(numbers[5]), now);
    info.mnLastAccess = int32(std::min(uint32(numbers[6]), now));
    info.mnExpirationTime = int32(numbers[7]);
    // An expired or oversized entry loses its file here, and one whose file has vanished is left
    // out. For a URL listed twice, the first line read wins.
    if (info.mnSize > kLargestEntry || uint32(info.mnExpirationTime) <= now)
        RemoveCachedFile(fileName);
    else if (cJXFile::FileExists(PathOf(fileName)))
        entries.emplace(fields[0], info);
    return true;
}

bool NetworkFileCache::RemoveUnusedCachedFiles()
{
    std::list<cJXString> names;
    cJXDirectory folder(mCacheDirectory);
    folder.SetNewDirectoryEntryFilter(cJXString(kSearchCachedFileExtension), true);
    folder.ReadDirectoryFileEntriesIntoStringList(names);
    // Names every file an entry still uses. Whatever else matches the filter, such as a claimed
    // name that was never recorded, is deleted.
    std::unordered_map<std::string, bool> used;
    for (const auto& [url, info] : mEntries)
        used[info.msFileName.ToChar()] = true;
    for (const cJXString& name : names)
        if (!used.contains(name.ToChar()))
            RemoveCachedFile(name);
    return true;
}

bool NetworkFileCache::UpdateCacheIniFile()
{
    const std::string text = BuildIndexFile();
    const cJXString path = PathOf(mIniFileName);
    // With nothing to list, an old index must go too, or the next Init would read outdated lines.
    if (!text.empty())
        WriteWWWDataFile(path, text);
    else if (cJXFile::FileExists(path))
        cJXFile::Remove(path);
    return true;
}

std::string NetworkFileCache::BuildIndexFile()
{
    std::string entries;
    uint32 written = 0;
    for (auto& [url, info] : mEntries)
    {
        // Memory-only entries get a file now, as the index can only refer to files. If that fails,
        // the entry is left out and ends with this run.
        if (info.mpRAMData && info.msFileName.Strlen() == 0)
        {
            cJXString name;
            if (GetNewCacheFileName(cJXString(url.c_str()), name) && WriteDataToFile(name, *info.mpRAMData))
                info.msFileName = name;
        }
        if (info.msFileName.Strlen() == 0)
            continue;
        // Six commas, three numbers of up to 10 characters, three of up to 11 and the terminator
        // take 70 bytes at most.
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, ",%u,%u,%u,%d,%d,%d", info.mnSize, info.mnFlag,
                      info.mnExpirationPeriod, int32(info.mnTimeCreated), info.mnLastAccess,
                      info.mnExpirationTime);
        const std::string value = url + "," + info.msFileName.ToChar() + numbers;
        // The number advances only for a line that was accepted, so keys run without gaps. A
        // refused entry's file is unlisted and is deleted by the next Init.
        if (AppendWWWDataEntry(entries, IndexKey(written), value))
            ++written;
    }
    if (written == 0)
        return std::string();
    std::string text;
    AppendWWWDataSection(text, kDefaultIniFileSection);
    return text + entries;
}

bool NetworkFileCache::WriteDataToFile(const cJXString& name, const CacheData& data)
{
    cJXFile file(PathOf(name));
    // The name was normally claimed beforehand, so the file already exists and kCreateNew would
    // fail here.
    if (!file.Open(cIHBFile::kAccessWrite, cIHBFile::kOpenAlways, 0))
        return false;
    const bool written = file.Write(data.mpData, data.mnSize);
    // Close stands first so that it runs even after a failed write; its own failure also counts as
    // a failed save.
    return file.Close() && written;
}

uint32 NetworkFileCache::GetFileLength(const cJXString& path)
{
    cJXFile file(path);
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return 0;
    return file.Length();
}

cJXString NetworkFileCache::PathOf(const cJXString& name) const
{
    cJXString path = mCacheDirectory;
    path.Append(name);
    return path;
}
