#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBDBSegmentMultiPackedFiles.h"

#include <map>
#include <vector>

// The package files under a folder and its subfolders as one read-only
// segment. Each package is opened as its own segment; a key index names
// the package that answers each key, the one opened last.
class cHBPersistDBSegmentMultiPackedFiles
    : public cJXAddedFaces<cHBPersistDBSegmentMultiPackedFiles, cHBPersistDBSegment,
                           cIHBDBSegmentMultiPackedFiles>
{
public:
    static constexpr uint32 kCLSID = 0x090F8619;

    cHBPersistDBSegmentMultiPackedFiles();
    ~cHBPersistDBSegmentMultiPackedFiles() override;

    bool Init() override;
    bool Init(uint32 segmentID, const cIHBString* path, bool flag) override;
    bool Shutdown() override;
    bool Open(bool read, bool write) override;
    bool IsOpen() override { return mbOpen; }
    bool Close() override;
    bool Flush() override { return true; }
    void GetPath(cIHBString& path) override;
    bool SetPath(const cIHBString& path) override;
    uint32 GetSegmentID() override { return mSegmentID; }
    bool SetSegmentID(const uint32& segmentID) override;
    uint32 GetRecordCount(cIHBPersistResourceKeyFilter* filter) override;
    uint32 GetResourceKeyList(cIHBPersistResourceKeyList* list,
                              cIHBPersistResourceKeyFilter* filter) override;
    using cHBPersistDBSegment::GetResourceKeyList;

    void SetPathFilter(const cIHBString& filter) override;
    uint32 ConsolidateDatabaseRecords(cIHBPersistDBSegment* target,
                                      cIHBPersistResourceKeyFilter* filter) override;
    uint32 ConsolidateDatabaseRecords(const cIHBString& path, cIHBPersistResourceKeyFilter* filter) override;
    bool FindDBSegment(const cHBPersistResourceKey& key, cIHBPersistDBSegment** segment) override;
    uint32 GetSegmentCount() override { return uint32(mPackages.size()); }
    cIHBPersistDBSegment* GetSegmentByIndex(uint32 index) override;
    void AddedResource(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment) override;
    void RemovedResource(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment) override;

protected:
    bool DoTestForRecord(const cHBPersistResourceKey& key) override;
    uint32 DoGetRecordSize(const cHBPersistResourceKey& key) override;
    bool DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, uint32 mode) override;
    bool DoCreateNewRecord(const cHBPersistResourceKey&, cIHBPersistDBRecord**) override { return false; }
    bool DoCloseRecord(cIHBPersistDBRecord* record) override;
    bool DoAbortRecord(cIHBPersistDBRecord* record) override;
    bool DoDeleteRecord(const cHBPersistResourceKey&) override { return false; }
    uint32 DoReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size) override;
    bool DoWriteRecord(const cHBPersistResourceKey&, void*, uint32) override { return false; }

private:
    // The package answering key, null when closed or not indexed.
    cIHBPersistDBSegment* Answering(const cHBPersistResourceKey& key) const;
    // Opens one package file and indexes its keys; false when it is not one.
    bool AddPackage(const cJXString& path, cIHBPersistDBSegment& package, cIHBPersistResourceKeyList& keys);

    bool mbInitialised = false;
    uint32 mSegmentID = 0;
    cJXString mPath;
    cJXString mFileFilter;
    bool mbOpen = false;
    std::vector<cIHBPersistDBSegment*> mPackages;
    std::map<cHBPersistResourceKey, cIHBPersistDBSegment*, ResourceKeyOrder> mKeyIndex;
};
