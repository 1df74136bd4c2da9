// The folder segment's records. The segment base holds the segment's lock
// around each of these operations.
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"

#include <algorithm>

namespace
{
constexpr uint32 kAccessReadBit = 1;
constexpr uint32 kAccessWriteBit = 2;
} // namespace

bool cHBDBSegmentDirectoryFiles::HasWritingRecord(const RecordData& data) const
{
    return std::any_of(data.openRecords.begin(), data.openRecords.end(),
                       [](const tRecord& record) { return record->GetMode() != cHBDBSDFRecord::kModeRead; });
}

bool cHBDBSegmentDirectoryFiles::DoTestForRecord(const cHBPersistResourceKey& key)
{
    return mIndex.contains(key);
}

uint32 cHBDBSegmentDirectoryFiles::DoGetRecordSize(const cHBPersistResourceKey& key)
{
    const auto entry = mIndex.find(key);
    if (!mbInitialised || entry == mIndex.end())
        return kNoSize;
    for (const tRecord& record : entry->second.openRecords)
        if (record->GetMode() != cHBDBSDFRecord::kModeRead)
            return record->GetSize();
    return cJXFile::GetLength(FilePath(entry->second.fileName));
}

bool cHBDBSegmentDirectoryFiles::DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record,
                                              uint32 mode)
{
    if (mode & kAccessWriteBit)
        return OpenRecordInternal(key, record, cHBDBSDFRecord::kModeWrite);
    if (mode & kAccessReadBit)
        return OpenRecordInternal(key, record, cHBDBSDFRecord::kModeRead);
    return false;
}

bool cHBDBSegmentDirectoryFiles::DoOpenRecordForWrite(const cHBPersistResourceKey& key,
                                                      cIHBPersistDBRecord** record)
{
    cJXAutoLock guard(mLock);
    return OpenRecordInternal(key, record, cHBDBSDFRecord::kModeWrite);
}

bool cHBDBSegmentDirectoryFiles::DoCreateNewRecord(const cHBPersistResourceKey& key,
                                                   cIHBPersistDBRecord** record)
{
    return OpenRecordInternal(key, record, cHBDBSDFRecord::kModeCreate);
}

bool cHBDBSegmentDirectoryFiles::OpenRecordInternal(const cHBPersistResourceKey& key,
                                                    cIHBPersistDBRecord** out,
                                                    cHBDBSDFRecord::dbsdfFlags mode)
{
    if (!out || mode == cHBDBSDFRecord::kModeNone || !mbInitialised || mOpenMode == 0)
        return false;
    const bool writing = mode != cHBDBSDFRecord::kModeRead;
    if (writing && !(mOpenMode & kOpenWrite))
        return false;
    auto entry = mIndex.find(key);
    if (entry == mIndex.end())
    {
        // Only a new file can be made for a key the folder does not hold.
        if (mode != cHBDBSDFRecord::kModeCreate)
            return false;
    }
    else if (!entry->second.openRecords.empty() &&
             (writing || entry->second.openRecords.front()->GetMode() != cHBDBSDFRecord::kModeRead))
        return false;

    cJXString fileName;
    if (mode == cHBDBSDFRecord::kModeCreate)
    {
        cJXString extension;
        if (!createFileNameFromKey(key, fileName, extension))
            return false;
        fileName.Append(".", 1);
        fileName.Append(extension);
    }
    else
        fileName = entry->second.fileName;

    tRecord record(new cHBDBSDFRecord(this));
    if (!record->Init(key, FilePath(fileName), mode))
    {
        record->ReleaseSegment();
        return false;
    }
    if (entry == mIndex.end())
        entry = mIndex.try_emplace(key, RecordData{fileName, {}}).first;
    entry->second.openRecords.push_back(record);
    *out = record->AsIHBPersistDBRecord();
    (*out)->AddRef();
    return true;
}

bool cHBDBSegmentDirectoryFiles::FindOpenRecord(cIHBPersistDBRecord* record, Index::iterator& entry,
                                                std::vector<tRecord>::iterator& open)
{
    if (!record)
        return false;
    entry = mIndex.find(record->GetKey());
    if (entry == mIndex.end())
        return false;
    auto& records = entry->second.openRecords;
    open = std::find_if(records.begin(), records.end(),
                        [record](const tRecord& held) { return held->AsIHBPersistDBRecord() == record; });
    return open != records.end();
}

bool cHBDBSegmentDirectoryFiles::DoCloseRecord(cIHBPersistDBRecord* record)
{
    Index::iterator entry;
    std::vector<tRecord>::iterator open;
    if (!FindOpenRecord(record, entry, open))
        return false;
    // A rewrite that could not take the file's place is reported; the file
    // and its entry stay as they were.
    const bool kept = (*open)->CloseInternal();
    (*open)->ReleaseSegment();
    entry->second.openRecords.erase(open);
    return kept;
}

bool cHBDBSegmentDirectoryFiles::DoAbortRecord(cIHBPersistDBRecord* record)
{
    Index::iterator entry;
    std::vector<tRecord>::iterator open;
    if (!FindOpenRecord(record, entry, open))
        return false;
    (*open)->AbortInternal();
    (*open)->ReleaseSegment();
    entry->second.openRecords.erase(open);
    return true;
}

bool cHBDBSegmentDirectoryFiles::DoDeleteRecord(const cHBPersistResourceKey& key)
{
    const auto entry = mIndex.find(key);
    if (!mbInitialised || entry == mIndex.end() || !entry->second.openRecords.empty())
        return false;
    const cJXString path = FilePath(entry->second.fileName);
    // A file that is already gone is deleted; one that stays keeps its entry.
    if (!cJXFile::Remove(path) && cJXFile::FileExists(path))
        return false;
    mIndex.erase(entry);
    return true;
}

uint32 cHBDBSegmentDirectoryFiles::DoReadRecord(const cHBPersistResourceKey& key, void* buffer,
                                                uint32& length)
{
    const auto entry = mIndex.find(key);
    const uint32 wanted = length;
    length = 0;
    if (!mbInitialised || entry == mIndex.end() || HasWritingRecord(entry->second))
        return kNoSize;
    cJXFile file(FilePath(entry->second.fileName));
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return kNoSize;
    const uint32 size = file.Length();
    if (!buffer)
        return size;
    uint32 count = std::min(size, wanted);
    if (!file.ReadWithCount(buffer, count))
        return kNoSize;
    length = count;
    return count;
}
