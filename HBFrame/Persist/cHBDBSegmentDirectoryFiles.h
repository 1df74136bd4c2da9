#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBDBSDFRecord.h"
#include "HBFrame/Persist/cHBPersistDBSegment.h"
#include "HBFrame/Persist/cHBRESIDtoExtensionMap.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"

#include <list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

// The segment over a folder of loose files. Its index maps keys to the
// files' names as the folder lists them (byte-wise sorted, so of two files
// with one key the first in byte order wins); names compare without regard
// to case. Every use of the index, the background rescan's included, holds
// the segment's lock. Shutdown and SetFileChangeDetection(false) wait for a
// rescan in progress, so they must not be called while holding that lock.
class cHBDBSegmentDirectoryFiles : public cJXAddedFaces<cHBDBSegmentDirectoryFiles, cHBPersistDBSegment,
                                                        cIHBPersistDBSegmentDirectoryFiles>
{
public:
    static constexpr uint32 kCLSID = 0xA079CE1B;
    static constexpr uint32 kDefaultCheckSeconds = 120;
    static constexpr uint32 kMinimumCheckSeconds = 15;
    // The registry category whose entries, named by group, configure segments.
    static constexpr const char* kRegistryCategory = "CN_DBSDF";

    cHBDBSegmentDirectoryFiles();
    ~cHBDBSegmentDirectoryFiles() override;

    // cIHBPersistDBSegmentDirectoryFiles
    cIHBPersistDBSegment* AsIDBSegment() override { return this; }
    bool Init() override;
    bool Shutdown() override;
    bool Init(uint32 segmentID, const cIHBString* path, bool flag) override;
    const cJXString& Path() const override { return mPath; }
    void GetPath(cIHBString& path) override;
    bool SetPath(const cIHBString& path) override;
    void SetDefaultGroupId(uint32 group) override;
    uint32 GroupId() const override { return mGroupID; }
    cHBRESIDtoExtensionMap& ExtensionMap() override { return mExtensionMap; }
    bool GetRESIDtoExtensionMap(cIHBPersistRESIDtoExtensionMap** map) override;
    bool AddExtensionAssociation(uint32 type, const cIHBString& extension) override;
    void SetAllowedIDPositions(bool atStart, bool atEnd) override;
    void SetAllowTextAsKey(bool allow) override;
    bool GetFileNameFromKey(const cHBPersistResourceKey& key, cIHBString& name) override;
    bool GetFilePathFromKey(const cHBPersistResourceKey& key, cIHBString& path) override;
    bool GetKeyFromFileName(const cIHBString& name, const cIHBString& extension,
                            cHBPersistResourceKey& key) override;
    bool IsFileNameValid(const cIHBString& fileName) override;
    bool GenerateNewKey(uint32 type, cHBPersistResourceKey& key) override;
    uint32 EnumerateRecordFiles(cIHBString** names, uint32 count) override;
    bool GetFileChangeDetection() override;
    bool SetFileChangeDetection(bool on, uint32 seconds) override;
    bool DoFileChangeCheck() override;

    // cIHBPersistDBSegment operations this class supplies.
    bool Open(bool read, bool write) override;
    bool IsOpen() override;
    // False when a record open for writing could not keep what it wrote.
    bool Close() override;
    bool Flush() override { return true; }
    uint32 GetSegmentID() override;
    bool SetSegmentID(const uint32& segmentID) override;
    uint32 GetRecordCount(cIHBPersistResourceKeyFilter* filter) override;
    uint32 GetResourceKeyList(cIHBPersistResourceKeyList* list,
                              cIHBPersistResourceKeyFilter* filter) override;
    using cHBPersistDBSegment::GetResourceKeyList;

    void FinalRelease() override;
    // The base interval of the background rescan, in seconds.
    uint32 GetFileChangeCheckInterval();

protected:
    bool DoTestForRecord(const cHBPersistResourceKey& key) override;
    uint32 DoGetRecordSize(const cHBPersistResourceKey& key) override;
    // mode bit 1 (2) opens for rewriting, else bit 0 (1) for reading.
    bool DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, uint32 mode) override;
    bool DoCloseRecord(cIHBPersistDBRecord* record) override;
    bool DoAbortRecord(cIHBPersistDBRecord* record) override;
    bool DoOpenRecordForWrite(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record);
    bool DoCreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) override;
    bool DoDeleteRecord(const cHBPersistResourceKey& key) override;
    uint32 DoReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& length) override;
    // Writing goes through records.
    bool DoWriteRecord(const cHBPersistResourceKey&, void*, uint32) override { return false; }

private:
    using tRecord = cJXAutoRefCount<cHBDBSDFRecord>;
    struct RecordData
    {
        cJXString fileName;
        std::vector<tRecord> openRecords;
    };
    using Index = std::map<cHBPersistResourceKey, RecordData>;
    using Associations = std::vector<std::pair<uint32, cJXString>>;
    struct Configuration
    {
        Associations associations;
        bool textAsKey = false;
    };

    bool OpenRecordInternal(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record,
                            cHBDBSDFRecord::dbsdfFlags mode);
    // The record's entry and its place in the open list, or false.
    bool FindOpenRecord(cIHBPersistDBRecord* record, Index::iterator& entry,
                        std::vector<tRecord>::iterator& open);
    bool BuildKeyList();
    // Brings the index up to the folder's listing; true when it changed.
    bool UpdateIndex(const std::list<cJXString>& names);
    bool KeyFromName(std::string_view name, const cJXString& extension, cHBPersistResourceKey& key);
    bool KeyFromFileName(const cJXString& fileName, cHBPersistResourceKey& key);
    bool getFileNameFromKey(const cHBPersistResourceKey& key, cJXString& name, cJXString& extension);
    bool createFileNameFromKey(const cHBPersistResourceKey& key, cJXString& name, cJXString& extension);
    cJXString FilePath(const cJXString& fileName) const;
    bool HasWritingRecord(const RecordData& data) const;

    // What the registry sets for segments of the group; read outside the lock.
    static Configuration ReadConfiguration(uint32 group);
    static void ParseConfiguration(std::string_view value, Configuration& configuration);
    void ApplyConfiguration(const Configuration& configuration);
    // Under the lock: whether the segment may open as asked, and opening it
    // with the registry's configuration.
    bool MayOpen(bool read, bool write) const;
    bool OpenConfigured(bool read, bool write, const Configuration& configuration);
    // The path with its data folder and language placeholders filled in.
    static cJXString ExpandPath(const cIHBString& path);

    // Arms the one-shot rescan timer unless it is running; under the lock, so
    // that switching detection off or shutting down never misses a re-arm.
    void ArmRescan();
    static void OnRescanTimer(void* segment);

    bool mbInitialised = false;
    bool mbFolderMustExist = false;
    uint32 mNextInstance = 1;
    // How the segment was opened: bit kOpenRead, bit kOpenWrite.
    static constexpr uint32 kOpenRead = 1;
    static constexpr uint32 kOpenWrite = 2;
    uint32 mOpenMode = 0;
    cJXString mPath;
    uint32 mGroupID = 0;
    uint32 mSegmentID = 0;
    bool mbIDAtStart = true;
    bool mbIDAtEnd = false;
    bool mbTextAsKey = false;
    cHBRESIDtoExtensionMap mExtensionMap;
    Index mIndex;
    bool mbChangeDetection = false;
    uint32 mCheckSeconds = kDefaultCheckSeconds;
    cJXRandom mRandom;
    // Last: destroyed first, it waits for a rescan still running.
    cJXCallbackTimer mTimer;
};
