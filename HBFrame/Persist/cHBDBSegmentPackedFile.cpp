#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"

#include "HBFrame/Jaxell/Files/JXRefPack.h"
#include "HBFrame/Jaxell/Files/cJXFastCompression3.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cHBDBRecordPackedFile.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace
{
// Precedes the header of a package kept inside a larger file.
constexpr uint8 kEmbeddedMarker[16] = {0x80, 0x9D, 0x88, 0xEC, 0x8F, 0x24, 0x03, 0x6C,
                                       0xC9, 0xA6, 0x31, 0x56, 0x5B, 0xCF, 0x77, 0x22};
constexpr uint32 kSearchBlockSize = 512;
constexpr uint32 kDirectoryEntrySize = 16;

cHBPersistResourceKey GetKey(cJXMemIStream& in)
{
    cHBPersistResourceKey key;
    in.GetUint32(key.type);
    in.GetUint32(key.group);
    in.GetUint32(key.instance);
    return key;
}
} // namespace

cHBDBSegmentPackedFile::cHBDBSegmentPackedFile() = default;

cHBDBSegmentPackedFile::~cHBDBSegmentPackedFile()
{
    Shutdown();
    // Records left open after a read-only Close lose the table's reference.
    for (const auto& entry : mOpenRecords)
        entry.second->Release();
}

void cHBDBSegmentPackedFile::FinalRelease()
{
    if (IsOpen())
        Close();
    Shutdown();
    cHBPersistDBSegment::FinalRelease();
}

bool cHBDBSegmentPackedFile::Init()
{
    mbInitialised = true;
    return true;
}

bool cHBDBSegmentPackedFile::Init(uint32 segmentID, const cIHBString* path, bool)
{
    if (mbInitialised)
        return true;
    mbInitialised = true;
    if (path)
        mPath = *path;
    mSegmentID = segmentID;
    return true;
}

bool cHBDBSegmentPackedFile::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    if (IsOpen())
        Close();
    mpDecompressionBuffer.reset();
    return true;
}

bool cHBDBSegmentPackedFile::SetFileStartingOffset(uint32 offset)
{
    if (IsOpen())
        return false;
    mStartingOffset = offset;
    return true;
}

void cHBDBSegmentPackedFile::GetPath(cIHBString& path)
{
    path.Copy(mPath);
}

bool cHBDBSegmentPackedFile::SetPath(const cIHBString& path)
{
    cJXAutoLock guard(mLock);
    if (IsOpen())
        return false;
    mPath = path;
    return true;
}

bool cHBDBSegmentPackedFile::SetSegmentID(const uint32& segmentID)
{
    mSegmentID = segmentID;
    return true;
}

void cHBDBSegmentPackedFile::GetCurrentUserVersion(uint32& major, uint32& minor)
{
    cJXAutoLock guard(mLock);
    major = mHeader.Get(cHBDBPackedFileHeader::kWordUserMajor);
    minor = mHeader.Get(cHBDBPackedFileHeader::kWordUserMinor);
}

void cHBDBSegmentPackedFile::GetNextUserVersion(uint32& major, uint32& minor)
{
    cJXAutoLock guard(mLock);
    major = mNextUserVersionMajor;
    minor = mNextUserVersionMinor;
}

void cHBDBSegmentPackedFile::SetNextUserVersion(uint32 major, uint32 minor)
{
    cJXAutoLock guard(mLock);
    mNextUserVersionMajor = major;
    mNextUserVersionMinor = minor;
}

bool cHBDBSegmentPackedFile::SetFileBuffering(uint32 readSize, uint32 writeSize)
{
    cJXAutoLock guard(mLock);
    if (!mFile.SetBuffering(readSize, writeSize))
        return false;
    mReadBuffering = readSize;
    mWriteBuffering = writeSize;
    return true;
}

uint32 cHBDBSegmentPackedFile::HeaderTime() const
{
    return mFixedTime.value_or(uint32(std::time(nullptr)));
}

bool cHBDBSegmentPackedFile::GetModificationTime(uint32& created, uint32& modified)
{
    cJXAutoLock guard(mLock);
    if (!IsOpen())
        return false;
    created = mHeader.Get(cHBDBPackedFileHeader::kWordCreated);
    modified = mHeader.Get(cHBDBPackedFileHeader::kWordModified);
    return true;
}

bool cHBDBSegmentPackedFile::VerifyDatabase()
{
    cJXAutoLock guard(mLock);
    return IsOpen();
}

// Opening and closing.

bool cHBDBSegmentPackedFile::OpenFile(bool write)
{
    mFile.SetPath(mPath);
    const int access = write ? cIHBFile::kAccessReadWrite : cIHBFile::kAccessRead;
    const int creation = write ? cIHBFile::kOpenAlways : cIHBFile::kOpenExisting;
    if (!mFile.Open(access, creation, 1))
        return false;
    if (mReadBuffering != 0xFFFFFFFF)
        mFile.SetBuffering(mReadBuffering, mWriteBuffering);
    return true;
}

void cHBDBSegmentPackedFile::CloseFile()
{
    mFile.Close();
    mOpenMode = 0;
    mpIndex.reset();
    mHoles.clear();
    mCompressedEntries.clear();
    mTypeCounts.clear();
    mGroupCounts.clear();
}

bool cHBDBSegmentPackedFile::Open(bool read, bool write)
{
    if (IsOpen() || mPath.Strlen() == 0 || !(read || write) || !mbInitialised)
        return false;
    mOpenMode = write ? 3 : 1;
    if (!OpenFile(write))
    {
        mOpenMode = 0;
        return false;
    }
    bool opened;
    mFileEnd = mFile.Length();
    mbFileEndPending = false;
    if (mFileEnd == 0)
        opened = write && CreatePackage();
    else
        // A file that is not a package is never replaced by an empty one:
        // whatever it holds stays as it was.
        opened = ReadHeaderRecord() && ReadIndexRecord() && ReadHoleRecord() && ReadCompressedSetRecord();
    if (!opened)
        CloseFile();
    return opened;
}

bool cHBDBSegmentPackedFile::CreatePackage()
{
    mHeader = cHBDBPackedFileHeader::MakeNew(mNextUserVersionMajor, mNextUserVersionMinor, HeaderTime());
    uint8 bytes[cHBDBPackedFileHeader::kSize];
    mHeader.ToBytes(bytes);
    mpIndex = std::make_unique<cHBDBPackedFileIndex>();
    mbIndexChanged = mbHolesChanged = mbDirectoryChanged = false;
    return mFile.SeekToPosition(mStartingOffset) == mStartingOffset && mFile.Write(bytes, sizeof bytes) &&
           SetFileEnd(mStartingOffset + cHBDBPackedFileHeader::kSize);
}

bool cHBDBSegmentPackedFile::Close()
{
    if (!IsOpen())
        return true;
    bool closed = true;
    if (IsWritable())
    {
        const bool recordsClosed = CloseOpenRecords();
        closed = Flush() && recordsClosed;
    }
    CloseFile();
    return closed;
}

bool cHBDBSegmentPackedFile::Flush()
{
    if (!IsWritable())
        return true;
    if (!WriteCompressedSetRecord())
        return false;
    if ((mHoleUseFlags & 1) && ShouldCompactDatabase())
        CompactDatabase();
    // The header goes out last, once every span the tables name is there.
    return IsOpen() && WriteIndexRecord() && WriteHoleRecord() && ReachFileEnd() && WriteHeaderRecord() &&
           mFile.Flush();
}

// The header and the tables as read.

bool cHBDBSegmentPackedFile::ReadHeaderRecord()
{
    // The retry at an embedded package happens at most once per call.
    for (bool retried = false;; retried = true)
    {
        uint8 bytes[cHBDBPackedFileHeader::kSize];
        if (mFile.SeekToPosition(mStartingOffset) != mStartingOffset || !mFile.Read(bytes, sizeof bytes))
            return false;
        mHeader.FromBytes(bytes);
        if (mHeader.IsValid(mFile.Length()))
            return true;
        const int64 found = retried ? -1 : FindHeaderRecord();
        if (found < 0)
        {
            mStartingOffset = 0;
            return false;
        }
        mStartingOffset = uint32(found);
    }
}

int64 cHBDBSegmentPackedFile::FindHeaderRecord()
{
    const bool openedHere = !mFile.IsOpen();
    if (openedHere)
    {
        mFile.SetPath(mPath);
        if (!mFile.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
            return -1;
    }
    int64 result = -1;
    const uint32 length = mFile.Length();
    uint8 block[kSearchBlockSize];
    for (uint32 blockStart = 0;
         length != cIHBFile::kFailure && length > sizeof kEmbeddedMarker && result < 0;)
    {
        uint32 count = sizeof block;
        if (mFile.SeekToPosition(blockStart) != blockStart || !mFile.ReadWithCount(block, count))
            break;
        for (uint32 p = 0; p + sizeof kEmbeddedMarker <= count; ++p)
        {
            if (block[p] != kEmbeddedMarker[0] ||
                std::memcmp(block + p, kEmbeddedMarker, sizeof kEmbeddedMarker))
                continue;
            const uint32 candidate = blockStart + p + sizeof kEmbeddedMarker;
            uint8 magic[4];
            if (mFile.SeekToPosition(candidate) == candidate && mFile.Read(magic, 4) &&
                std::memcmp(magic, "DBPF", 4) == 0)
                result = candidate;
            break;
        }
        if (count < sizeof block)
            break;
        blockStart += count - sizeof kEmbeddedMarker;
    }
    if (openedHere)
        mFile.Close();
    return result;
}

int32 cHBDBSegmentPackedFile::IsDatabaseFile(const cIHBString& path, bool search)
{
    cJXFile file(path);
    uint8 magic[4];
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1) || !file.Read(magic, 4))
        return -1;
    if (std::memcmp(magic, "DBPF", 4) == 0)
        return 0;
    if (!search)
        return -1;
    file.Close();
    cHBDBSegmentPackedFile segment;
    segment.Init();
    segment.SetPath(path);
    const int64 found = segment.FindHeaderRecord();
    return found < 0 || found > INT32_MAX ? -1 : int32(found);
}

bool cHBDBSegmentPackedFile::ReadTable(uint32 position, uint32 count, uint32 entrySize,
                                       std::vector<uint8>& bytes)
{
    // The header checks bound count * entrySize by the file's length.
    const uint64 size = uint64(count) * entrySize;
    return uint64(mStartingOffset) + position + size <= mFileEnd && SizeBuffer(bytes, size) &&
           ReadFileSpan(bytes.data(), position, uint32(size));
}

bool cHBDBSegmentPackedFile::SizeBuffer(std::vector<uint8>& bytes, uint64 size)
{
    // Sizes come from checked figures; memory may still run out, which is a
    // failed operation, never an exception out of the segment.
    try
    {
        bytes.resize(size);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool cHBDBSegmentPackedFile::ReadIndexRecord()
{
    if (!mpIndex)
        mpIndex = std::make_unique<cHBDBPackedFileIndex>();
    const uint32 count = mHeader.Get(cHBDBPackedFileHeader::kWordIndexCount);
    std::vector<uint8> bytes;
    if (count != 0 && !ReadTable(mHeader.Get(cHBDBPackedFileHeader::kWordIndexPosition), count,
                                 cHBDBPackedFileHeader::kIndexEntrySize, bytes))
        return false;
    // The count was checked against the file's length by ReadTable.
    mpIndex->Reserve(count);
    cJXMemIStream in(bytes.data(), bytes.size());
    for (uint32 i = 0; i < count; ++i)
    {
        const cHBPersistResourceKey key = GetKey(in);
        RecordDataInfo info;
        in.GetUint32(info.position);
        in.GetUint32(info.size);
        if (!mpIndex->Insert(key, info))
            continue;
        IncrementTypeAndGroupUse(key, true);
        // Records of size 0 own no bytes, so their position means nothing.
        const uint64 end = uint64(mStartingOffset) + info.position + info.size;
        if (info.size != 0 && (info.position < cHBDBPackedFileHeader::kSize || end > mFileEnd))
            return false;
    }
    mbIndexChanged = false;
    return !in.GetError();
}

bool cHBDBSegmentPackedFile::ReadHoleRecord()
{
    const uint32 count = mHeader.Get(cHBDBPackedFileHeader::kWordHoleCount);
    std::vector<uint8> bytes;
    if (count != 0 && !ReadTable(mHeader.Get(cHBDBPackedFileHeader::kWordHolePosition), count,
                                 cHBDBPackedFileHeader::kHoleEntrySize, bytes))
        return false;
    cJXMemIStream in(bytes.data(), bytes.size());
    for (uint32 i = 0; i < count; ++i)
    {
        HoleRecord hole;
        in.GetUint32(hole.position);
        in.GetUint32(hole.size);
        if (uint64(mStartingOffset) + hole.position + hole.size > mFileEnd)
            return false;
        // A hole in the header or of no size would hand out bytes nobody
        // may overwrite; such an entry is left unused.
        if (hole.position >= cHBDBPackedFileHeader::kSize && hole.size != 0)
            mHoles.insert(hole);
    }
    mbHolesChanged = false;
    return !in.GetError();
}

bool cHBDBSegmentPackedFile::ReadCompressedSetRecord()
{
    mCompressedEntries.clear();
    mbDirectoryChanged = false;
    const RecordDataInfo* info = FindEntry(kCompressedDirectoryKey);
    if (!info || info->size == 0)
        return true;
    std::vector<uint8> bytes;
    if (!SizeBuffer(bytes, info->size) || !ReadFileSpan(bytes.data(), info->position, info->size))
        return false;
    cJXMemIStream in(bytes.data(), bytes.size());
    for (uint32 i = 0; i < info->size / kDirectoryEntrySize; ++i)
    {
        const cHBPersistResourceKey key = GetKey(in);
        CompressedRecordData data;
        in.GetUint32(data.uncompressedSize);
        // An entry without a record changes nothing.
        const RecordDataInfo* record = FindEntry(key);
        if (key.type == kCompressedDirectoryKey.type || !record ||
            !mCompressedEntries.emplace(key, data).second)
            continue;
        // Sizes no compressed block can have would later be trusted for
        // allocations and copies: the package is damaged.
        if (!IsSoundCompressedEntry(*record, data))
            return false;
    }
    return !in.GetError();
}

bool cHBDBSegmentPackedFile::IsSoundCompressedEntry(const RecordDataInfo& stored,
                                                    const CompressedRecordData& compressed)
{
    return stored.size >= cJXFastCompression3::kSmallestBlockLength &&
           stored.size <= cJXFastCompression3::kLargestBlockLength &&
           compressed.uncompressedSize < kRefPackSizeLimit;
}

// Stored bytes.

bool cHBDBSegmentPackedFile::SeekAbsolute(uint32 position)
{
    cJXAutoLock guard(mLock);
    const uint64 at = uint64(mStartingOffset) + position;
    return IsOpen() && at <= kLargestFile && mFile.SeekToPosition(uint32(at)) == at;
}

// Spans are read and written with one positioned call each: a record costs
// one system call, not a seek and a run of buffered reads.
bool cHBDBSegmentPackedFile::ReadFileSpan(void* buffer, uint32 position, uint32 size)
{
    cJXAutoLock guard(mLock);
    return ReadHeldFileSpan(buffer, position, size);
}

bool cHBDBSegmentPackedFile::ReadFileSpanWithCount(void* buffer, uint32 position, uint32& size)
{
    cJXAutoLock guard(mLock);
    return ReadHeldFileSpanWithCount(buffer, position, size);
}

bool cHBDBSegmentPackedFile::ReadHeldFileSpan(void* buffer, uint32 position, uint32 size)
{
    uint32 count = size;
    return ReadHeldFileSpanWithCount(buffer, position, count) && count == size;
}

bool cHBDBSegmentPackedFile::ReadHeldFileSpanWithCount(void* buffer, uint32 position, uint32& size)
{
    const uint64 at = uint64(mStartingOffset) + position;
    if (!IsOpen() || at > kLargestFile)
    {
        size = 0;
        return false;
    }
    return mFile.ReadAt(buffer, uint32(at), size);
}

bool cHBDBSegmentPackedFile::WriteFileSpan(const void* data, uint32 position, uint32 size)
{
    cJXAutoLock guard(mLock);
    const uint64 end = uint64(mStartingOffset) + position + size;
    if (!IsWritable() || end > kLargestFile || !mFile.WriteAt(data, mStartingOffset + position, size))
        return false;
    mFileEnd = std::max(mFileEnd, end);
    return true;
}

bool cHBDBSegmentPackedFile::SetFileEnd(uint32 length)
{
    if (!mFile.SetLength(length))
        return false;
    mFileEnd = length;
    mbFileEndPending = false;
    return true;
}

bool cHBDBSegmentPackedFile::ReachFileEnd()
{
    // Space taken and never written, a hole at the end for one, must be in
    // the file before the header names it.
    return !mbFileEndPending || SetFileEnd(uint32(mFileEnd));
}

// Key lists and counts.

uint32 cHBDBSegmentPackedFile::GetResourceKeyList(cIHBPersistResourceKeyList* list,
                                                  cIHBPersistResourceKeyFilter* filter)
{
    if (!IsOpen() || !mpIndex)
        return 0;
    uint32 count = 0;
    for (const auto& [key, info] : *mpIndex)
    {
        if (key.type == kCompressedDirectoryKey.type || (filter && !filter->IsKeyIncluded(key)))
            continue;
        if (list)
            list->Insert(key);
        ++count;
    }
    return count;
}

uint32 cHBDBSegmentPackedFile::GetRecordCount(cIHBPersistResourceKeyFilter* filter)
{
    cJXAutoLock guard(mLock);
    if (filter)
        return GetResourceKeyList(nullptr, filter);
    return mpIndex ? uint32(mpIndex->size()) : 0;
}

void cHBDBSegmentPackedFile::IncrementTypeAndGroupUse(const cHBPersistResourceKey& key, bool up)
{
    if (!mbCountingOn)
        return;
    for (auto [counts, value] : {std::pair{&mTypeCounts, key.type}, std::pair{&mGroupCounts, key.group}})
    {
        if (up)
            ++(*counts)[value];
        else if (auto found = counts->find(value); found != counts->end() && --found->second < 1)
            counts->erase(found);
    }
}

void cHBDBSegmentPackedFile::CountAllEntries()
{
    if (mpIndex)
        for (const auto& entry : *mpIndex)
            IncrementTypeAndGroupUse(entry.first, true);
}

void cHBDBSegmentPackedFile::EnableUsedTypeAndGroupCounting(bool on)
{
    cJXAutoLock guard(mLock);
    if (on == mbCountingOn)
        return;
    mTypeCounts.clear();
    mGroupCounts.clear();
    mbCountingOn = on;
    CountAllEntries();
}

uint32 cHBDBSegmentPackedFile::CountUsed(const std::unordered_map<uint32, int>& counts,
                                         uint32 cHBPersistResourceKey::*field) const
{
    if (!counts.empty())
        return uint32(counts.size());
    std::unordered_set<uint32> values;
    if (mpIndex)
        for (const auto& entry : *mpIndex)
            values.insert(entry.first.*field);
    for (const auto& entry : mOpenRecords)
        values.insert(entry.first.*field);
    return uint32(values.size());
}

uint32 cHBDBSegmentPackedFile::GetUsedTypeCount()
{
    cJXAutoLock guard(mLock);
    return CountUsed(mTypeCounts, &cHBPersistResourceKey::type);
}

uint32 cHBDBSegmentPackedFile::GetUsedGroupCount()
{
    cJXAutoLock guard(mLock);
    return CountUsed(mGroupCounts, &cHBPersistResourceKey::group);
}
