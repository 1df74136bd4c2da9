#include "HBFrame/Persist/cHBPersistDBSegmentMultiPackedFiles.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"

#include <list>

cHBPersistDBSegmentMultiPackedFiles::cHBPersistDBSegmentMultiPackedFiles() : mFileFilter("*.dat") {}

cHBPersistDBSegmentMultiPackedFiles::~cHBPersistDBSegmentMultiPackedFiles()
{
    Shutdown();
}

bool cHBPersistDBSegmentMultiPackedFiles::Init()
{
    mbInitialised = true;
    return true;
}

bool cHBPersistDBSegmentMultiPackedFiles::Init(uint32 segmentID, const cIHBString* path, bool)
{
    SetSegmentID(segmentID);
    if (path)
        SetPath(*path);
    return Init();
}

bool cHBPersistDBSegmentMultiPackedFiles::Shutdown()
{
    if (mbOpen)
        Close();
    mbInitialised = false;
    return true;
}

void cHBPersistDBSegmentMultiPackedFiles::GetPath(cIHBString& path)
{
    path.Copy(mPath);
}

bool cHBPersistDBSegmentMultiPackedFiles::SetPath(const cIHBString& path)
{
    if (mbOpen)
        return false;
    mPath = path;
    return true;
}

bool cHBPersistDBSegmentMultiPackedFiles::SetSegmentID(const uint32& segmentID)
{
    mSegmentID = segmentID;
    return true;
}

void cHBPersistDBSegmentMultiPackedFiles::SetPathFilter(const cIHBString& filter)
{
    mFileFilter = filter;
}

bool cHBPersistDBSegmentMultiPackedFiles::Open(bool read, bool write)
{
    if (mbOpen || !read || write || mPath.Strlen() == 0)
        return false;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys =
        HBPersistCreate<cIHBPersistResourceKeyList, cHBPersistResourceKeyList>(
            cHBPersistResourceKeyList::kCLSID);
    if (!keys)
        return false;
    cJXDirectory folder(mPath);
    folder.SetNewDirectoryEntryFilter(mFileFilter, false);
    std::list<cJXString> files;
    folder.ReadDirectoryFileEntriesIntoStringListRecursive(mPath, files, true);
    for (const cJXString& file : files)
    {
        cJXAutoRefCount<cIHBPersistDBSegment> package =
            HBPersistCreate<cIHBPersistDBSegment, cHBDBSegmentPackedFile>(cHBDBSegmentPackedFile::kCLSID);
        if (!package)
        {
            Close();
            return false;
        }
        AddPackage(file, *package, *keys);
    }
    mbOpen = !mPackages.empty();
    return mbOpen;
}

bool cHBPersistDBSegmentMultiPackedFiles::AddPackage(const cJXString& path, cIHBPersistDBSegment& package,
                                                     cIHBPersistResourceKeyList& keys)
{
    package.SetPath(path);
    package.SetSegmentID(mSegmentID);
    if (!package.Init() || !package.Open(true, false))
        return false;
    package.AddRef();
    mPackages.push_back(&package);
    keys.EraseAll();
    package.GetResourceKeyList(&keys, nullptr);
    for (uint32 i = 0; i < keys.Size(); ++i)
        AddedResource(keys.GetKey(i), &package);
    return true;
}

bool cHBPersistDBSegmentMultiPackedFiles::Close()
{
    cJXAutoLock guard(mLock);
    for (cIHBPersistDBSegment* package : mPackages)
    {
        package->Close();
        package->Shutdown();
        package->Release();
    }
    mPackages.clear();
    mKeyIndex.clear();
    mbOpen = false;
    return true;
}

uint32 cHBPersistDBSegmentMultiPackedFiles::GetRecordCount(cIHBPersistResourceKeyFilter*)
{
    return uint32(mKeyIndex.size());
}

uint32 cHBPersistDBSegmentMultiPackedFiles::GetResourceKeyList(cIHBPersistResourceKeyList* list,
                                                               cIHBPersistResourceKeyFilter* filter)
{
    cJXAutoLock guard(mLock);
    uint32 count = 0;
    for (cIHBPersistDBSegment* package : mPackages)
        count += package->GetResourceKeyList(list, filter);
    return count;
}

cIHBPersistDBSegment* cHBPersistDBSegmentMultiPackedFiles::Answering(const cHBPersistResourceKey& key) const
{
    if (!mbOpen)
        return nullptr;
    const auto found = mKeyIndex.find(key);
    return found == mKeyIndex.end() ? nullptr : found->second;
}

bool cHBPersistDBSegmentMultiPackedFiles::FindDBSegment(const cHBPersistResourceKey& key,
                                                        cIHBPersistDBSegment** segment)
{
    cJXAutoLock guard(mLock);
    cIHBPersistDBSegment* package = Answering(key);
    if (!package)
        return false;
    package->AddRef();
    *segment = package;
    return true;
}

cIHBPersistDBSegment* cHBPersistDBSegmentMultiPackedFiles::GetSegmentByIndex(uint32 index)
{
    return index < mPackages.size() ? mPackages[index] : nullptr;
}

void cHBPersistDBSegmentMultiPackedFiles::AddedResource(const cHBPersistResourceKey& key,
                                                        cIHBPersistDBSegment* segment)
{
    if (segment)
        mKeyIndex[key] = segment;
}

void cHBPersistDBSegmentMultiPackedFiles::RemovedResource(const cHBPersistResourceKey& key,
                                                          cIHBPersistDBSegment*)
{
    mKeyIndex.erase(key);
}

uint32 cHBPersistDBSegmentMultiPackedFiles::ConsolidateDatabaseRecords(cIHBPersistDBSegment* target,
                                                                       cIHBPersistResourceKeyFilter* filter)
{
    uint32 copied = 0;
    for (cIHBPersistDBSegment* package : mPackages)
    {
        cJXAutoRefCount<cIHBDBSegmentPackedFile> packed;
        if (package->QueryInterface(cIHBDBSegmentPackedFile::kIID, packed.AsPPVoidParam()))
            copied += uint32(packed->CopyDatabaseRecords(target, filter, false, true));
    }
    return copied;
}

uint32 cHBPersistDBSegmentMultiPackedFiles::ConsolidateDatabaseRecords(const cIHBString& path,
                                                                       cIHBPersistResourceKeyFilter* filter)
{
    cJXAutoRefCount<cHBDBSegmentPackedFile> target(new cHBDBSegmentPackedFile());
    if (!target->Init() || !target->SetPath(path) || !target->Open(true, true))
        return 0xFFFFFFFF;
    const uint32 copied = ConsolidateDatabaseRecords(target->AsIHBPersistDBSegment(), filter);
    target->Close();
    target->Shutdown();
    return copied;
}

bool cHBPersistDBSegmentMultiPackedFiles::DoTestForRecord(const cHBPersistResourceKey& key)
{
    cIHBPersistDBSegment* package = Answering(key);
    return package && package->TestForRecord(key);
}

uint32 cHBPersistDBSegmentMultiPackedFiles::DoGetRecordSize(const cHBPersistResourceKey& key)
{
    cIHBPersistDBSegment* package = Answering(key);
    return package ? package->GetRecordSize(key) : 0;
}

bool cHBPersistDBSegmentMultiPackedFiles::DoOpenRecord(const cHBPersistResourceKey& key,
                                                       cIHBPersistDBRecord** record, uint32 mode)
{
    cIHBPersistDBSegment* package = Answering(key);
    return package && package->OpenRecord(key, record, mode);
}

bool cHBPersistDBSegmentMultiPackedFiles::DoCloseRecord(cIHBPersistDBRecord* record)
{
    cIHBPersistDBSegment* package = record ? Answering(record->GetKey()) : nullptr;
    return package && package->CloseRecord(record);
}

bool cHBPersistDBSegmentMultiPackedFiles::DoAbortRecord(cIHBPersistDBRecord* record)
{
    cIHBPersistDBSegment* package = record ? Answering(record->GetKey()) : nullptr;
    return package && package->AbortRecord(record);
}

uint32 cHBPersistDBSegmentMultiPackedFiles::DoReadRecord(const cHBPersistResourceKey& key, void* buffer,
                                                         uint32& size)
{
    cIHBPersistDBSegment* package = Answering(key);
    return package ? package->ReadRecord(key, buffer, size) : 0;
}
