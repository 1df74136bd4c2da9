#pragma once
#include "HBFrame/HBWWW/NetworkFileCacheInfo.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct CacheData;

// The hash of the cache's map: doubled and combined with each byte.
struct NetworkFileCacheStringHash
{
    size_t operator()(const std::string& text) const;
};

// Documents loaded by URL, kept as files in a cache folder or as blocks in
// memory until they expire. An index file in the folder lets the files
// outlive the program. Main thread only.
class NetworkFileCache
{
public:
    static constexpr const char* kDefaultIniFileName = "FileCache.ini";
    static constexpr const char* kDefaultIniFileSection = "Cache Entries";
    static constexpr const char* kCachedFileExtension = ".cache";
    static constexpr const char* kSearchCachedFileExtension = "*.cache";
    static constexpr uint32 kDefaultExpirationTime = 432000;
    static constexpr uint32 kLargestEntry = 4000000;
    static constexpr int32 kNeverExpires = 0x7FFFFFFF;
    // -1 as a period means the default; any other negative never expires.
    static constexpr int32 kDefaultPeriod = -1;

    NetworkFileCache();
    virtual ~NetworkFileCache();
    NetworkFileCache(const NetworkFileCache&) = delete;
    NetworkFileCache& operator=(const NetworkFileCache&) = delete;

    virtual bool Init();
    virtual bool Shutdown();
    virtual uint32 AddRef();
    virtual uint32 Release();
    virtual bool GetCacheDirectory(cJXString& folder);
    virtual bool SetCacheDirectory(const cJXString& folder);
    virtual bool GetCacheIniFileName(cJXString& name);
    virtual bool SetCacheIniFileName(const cJXString& name);
    virtual bool SetRAMCacheSize(uint32 size);
    virtual bool SetFileCacheSize(uint32 size);
    virtual bool SetDefaultExpirationTime(uint32 seconds);
    virtual bool IsCachedDataPresent(const cJXString& url);
    virtual bool IsCachedDataPresentAsRAMData(const cJXString& url);
    virtual bool IsCachedDataPresentAsFileData(const cJXString& url);
    // The entry's bytes with a reference for the caller.
    virtual bool GetCachedDataAsData(const cJXString& url, CacheData** out);
    // The path of the entry's file, written first when it lived in memory.
    virtual bool GetCachedDataAsFile(const cJXString& url, cJXString* path);
    virtual bool GetCachedFileInfo(const cJXString& url, NetworkFileCacheInfo& info);
    virtual bool GetCachedFileInfo(const cJXString& url, NetworkFileCacheInfo** info);
    virtual bool ForceCachedDataIntoFile(const cJXString& url);
    virtual uint32 GetCachedDataSize(const cJXString& url);
    virtual uint32 GetTimeCreated(const cJXString& url);
    // Seconds since 1970.
    virtual uint32 GetTimeNow();
    virtual bool AddNewCachedData(const cJXString& url, const cJXString& sourceFile, bool alwaysCopy,
                                  bool flag, int32 period);
    // Without copyBytes the cache takes over bytes (allocated with new[]).
    virtual bool AddNewCachedData(const cJXString& url, const void* bytes, uint32 size, bool copyBytes,
                                  bool flag, int32 period);
    virtual bool RemoveCachedData(const cJXString& url);
    // Claims a new empty file for the URL in the cache folder.
    virtual bool GetNewCacheFileName(const cJXString& url, cJXString& name);
    virtual bool GetNewCacheFilePath(const cJXString& url, cJXString& path, const cJXString* folder);

    uint32 GetEntryCount() const { return uint32(mEntries.size()); }

private:
    using tEntries = std::unordered_map<std::string, NetworkFileCacheInfo, NetworkFileCacheStringHash>;

    bool ReadCacheIniFile();
    bool IniFileCallbackFunction(const std::string& value, tEntries& entries);
    bool RemoveUnusedCachedFiles();
    bool UpdateCacheIniFile();
    void ClearCacheMap();
    bool RemoveCachedFile(const cJXString& name);
    void DoPeriodicCacheMaintenance();
    bool WriteDataToFile(const cJXString& name, const CacheData& data);
    uint32 GetFileLength(const cJXString& path);

    NetworkFileCacheInfo* FindValid(const cJXString& url);
    void RemoveEntry(tEntries::iterator entry);
    void DropEntry(const cJXString& url);
    void CountAccess();
    void FillTimes(NetworkFileCacheInfo& info, int32 period);
    bool ClaimFileName(const cJXString& url, const cJXString& folder, cJXString& name);
    bool ReadEntryFile(NetworkFileCacheInfo& info);
    std::string BuildIndexFile();
    cJXString PathOf(const cJXString& name) const;

    bool mbInitialized = false;
    uint32 mnRefCount = 0;
    cJXString mCacheDirectory;
    cJXString mIniFileName = kDefaultIniFileName;
    tEntries mEntries;
    uint32 mnFileCacheSize = 3000000;
    uint32 mnRAMCacheSize = 500000;
    uint32 mnDefaultExpirationTime = kDefaultExpirationTime;
    uint32 mnAccessCount = 0;
    uint32 mnMaintenanceCount = 0;
};
