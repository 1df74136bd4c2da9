#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"

#include <functional>

namespace
{
constexpr uint32 kNoPosition = 0xFFFFFFFF;

using Header = cHBDBPackedFileHeader;

void PutUint32(std::vector<uint8>& bytes, uint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8(value >> shift));
}

void PutKey(std::vector<uint8>& bytes, const cHBPersistResourceKey& key)
{
    PutUint32(bytes, key.type);
    PutUint32(bytes, key.group);
    PutUint32(bytes, key.instance);
}
} // namespace

bool cHBDBSegmentPackedFile::SetHoleUseFlags(int flags)
{
    cJXAutoLock guard(mLock);
    mHoleUseFlags = flags;
    return true;
}

bool cHBDBSegmentPackedFile::AllocateSpace(uint32& position, uint32 size)
{
    if (!IsWritable())
        return false;
    if (mHoleUseFlags & 2)
    {
        // The smallest hole that fits; what it has left over stays a hole.
        if (const auto fit = mHoles.lower_bound(HoleRecord{0, size}); fit != mHoles.end())
        {
            const HoleRecord hole = *fit;
            mHoles.erase(fit);
            mbHolesChanged = true;
            position = hole.position;
            FreeSpace(hole.position + size, hole.size - size);
            return true;
        }
    }
    // The file is not grown here, one system call per record, but reaches
    // its new end when the span is written or, at the latest, on Flush.
    const uint64 end = mFileEnd + size;
    if (mFileEnd < mStartingOffset || end > kLargestFile)
        return false;
    position = uint32(mFileEnd - mStartingOffset);
    mFileEnd = end;
    mbFileEndPending = true;
    return true;
}

bool cHBDBSegmentPackedFile::FreeSpace(uint32 position, uint32 size)
{
    if (position != 0 && size != 0)
    {
        mHoles.insert(HoleRecord{position, size});
        mbHolesChanged = true;
    }
    return true;
}

bool cHBDBSegmentPackedFile::ReallocateSpace(const cHBPersistResourceKey&, uint32&, uint32)
{
    return false;
}

bool cHBDBSegmentPackedFile::GetFreeSpaceMetrics(uint32& count, uint32& bytes)
{
    count = bytes = 0;
    if (!IsOpen())
        return false;
    count = uint32(mHoles.size());
    for (const HoleRecord& hole : mHoles)
        bytes += hole.size;
    return true;
}

bool cHBDBSegmentPackedFile::ShouldCompactDatabase()
{
    uint32 count = 0;
    uint32 holeBytes = 0;
    if (!GetFreeSpaceMetrics(count, holeBytes))
        return false;
    if (holeBytes >= mFileEnd)
        return false;
    return float(holeBytes) / float(mFileEnd - holeBytes) > mMinimumRatio;
}

// The tables written back on Flush.

bool cHBDBSegmentPackedFile::WriteCompressedSetRecord()
{
    if (!IsWritable() || !mbDirectoryChanged)
        return true;
    // An empty directory is dropped rather than stored empty, which would
    // make the package unreadable.
    if (mCompressedEntries.empty())
    {
        RemoveEntry(kCompressedDirectoryKey);
        mbDirectoryChanged = false;
        return true;
    }
    std::vector<uint8> bytes;
    bytes.reserve(mCompressedEntries.size() * 16);
    for (const auto& [key, data] : mCompressedEntries)
    {
        // An entry the reader would refuse the package for is left out: its
        // record is then read as the bytes it is.
        if (const RecordDataInfo* stored = FindEntry(key); stored && !IsSoundCompressedEntry(*stored, data))
            continue;
        PutKey(bytes, key);
        PutUint32(bytes, data.uncompressedSize);
    }
    if (!StoreBytes(kCompressedDirectoryKey, bytes.data(), uint32(bytes.size()), false))
        return false;
    mbDirectoryChanged = false;
    return true;
}

bool cHBDBSegmentPackedFile::WriteIndexRecord()
{
    if (!IsWritable() || !mbIndexChanged)
        return true;
    mbIndexChanged = false;
    const uint32 oldPosition = mHeader.Get(Header::kWordIndexPosition);
    const uint32 oldSize = mHeader.Get(Header::kWordIndexSize);
    const uint64 size = uint64(mpIndex->size()) * Header::kIndexEntrySize;
    if (size == 0)
    {
        FreeSpace(oldPosition, oldSize);
        mHeader.SetTable(Header::kWordIndexCount, 0, 0, 0);
        return true;
    }
    uint32 position = oldPosition;
    // A table of another size goes to new space before the old span is
    // given back, so the table on disk stays whole until the header moves.
    if (size != oldSize &&
        (size > kLargestFile || !AllocateSpace(position, uint32(size)) || !FreeSpace(oldPosition, oldSize)))
    {
        mHeader.SetTable(Header::kWordIndexCount, 0, 0, 0);
        return false;
    }
    mHeader.SetTable(Header::kWordIndexCount, uint32(mpIndex->size()), position, uint32(size));
    std::vector<uint8> bytes;
    bytes.reserve(size);
    for (const auto& [key, info] : *mpIndex)
    {
        PutKey(bytes, key);
        PutUint32(bytes, info.position);
        PutUint32(bytes, info.size);
    }
    if (WriteFileSpan(bytes.data(), position, uint32(size)))
        return true;
    FreeSpace(position, uint32(size));
    mHeader.SetTable(Header::kWordIndexCount, 0, 0, 0);
    return false;
}

void cHBDBSegmentPackedFile::DropHoleTable()
{
    FreeSpace(mHeader.Get(Header::kWordHolePosition), mHeader.Get(Header::kWordHoleSize));
    mHeader.SetTable(Header::kWordHoleCount, 0, 0, 0);
    mbHolesChanged = false;
}

bool cHBDBSegmentPackedFile::WriteHoleRecord()
{
    if (!IsWritable() || !mbHolesChanged)
        return true;
    if (mHoles.size() != mHeader.Get(Header::kWordHoleCount))
    {
        DropHoleTable();
        if (!mHoles.empty())
        {
            const uint32 size = uint32(mHoles.size()) * Header::kHoleEntrySize;
            uint32 position = 0;
            if (!AllocateSpace(position, size))
            {
                mHeader.SetTable(Header::kWordHoleCount, 0, 0, 0);
                mbHolesChanged = false;
                return false;
            }
            mHeader.SetTable(Header::kWordHoleCount, 0, position, size);
        }
    }
    mbHolesChanged = false;
    // Taking the table's space may have used a hole up.
    const uint32 count = uint32(mHoles.size());
    if (count == 0)
    {
        mHeader.SetTable(Header::kWordHoleCount, 0, 0, 0);
        return true;
    }
    const uint32 position = mHeader.Get(Header::kWordHolePosition);
    mHeader.SetTable(Header::kWordHoleCount, count, position, count * Header::kHoleEntrySize);
    std::vector<uint8> bytes;
    bytes.reserve(count * Header::kHoleEntrySize);
    for (const HoleRecord& hole : mHoles)
    {
        PutUint32(bytes, hole.position);
        PutUint32(bytes, hole.size);
    }
    return WriteFileSpan(bytes.data(), position, uint32(bytes.size()));
}

bool cHBDBSegmentPackedFile::WriteHeaderRecord()
{
    if (!IsWritable() || !mFile.IsOpen())
        return false;
    uint8 bytes[Header::kSize];
    mHeader.ToRewriteBytes(bytes, mNextUserVersionMinor, HeaderTime());
    return mFile.SeekToPosition(mStartingOffset) == mStartingOffset && mFile.Write(bytes, sizeof bytes);
}

// Compaction.

bool cHBDBSegmentPackedFile::CompactDatabase()
{
    cJXAutoLock guard(mLock);
    // Closing the segment flushes it, which must not compact again.
    if (mbCompacting)
        return false;
    mbCompacting = true;
    const bool compacted = CompactOnce();
    mbCompacting = false;
    return compacted;
}

bool cHBDBSegmentPackedFile::CompactOnce()
{
    if (!IsOpen())
        return false;
    if (mHoles.empty())
    {
        if (mHeader.Get(Header::kWordHoleCount) == 0)
            return true;
        DropHoleTable();
        if (mHoles.empty())
            return false;
    }
    // A package inside a larger file is never compacted: the new file would
    // replace the whole host file.
    if (!IsWritable() || !mOpenRecords.empty() || mStartingOffset != 0)
        return false;
    if (mHeader.Get(Header::kWordHoleCount) != 0)
        DropHoleTable();
    if (mpIndex->empty())
    {
        mCompressedEntries.clear();
        mHoles.clear();
        mHeader.SetTable(Header::kWordIndexCount, 0, 0, 0);
        mbIndexChanged = false;
        return SetFileEnd(mStartingOffset + Header::kSize);
    }

    cJXString folder;
    cJXFile::GetPathDirectory(mPath, folder);
    cJXString compacted("TempDBSegmentPackedFile_");
    cJXString aside("TempDBSegmentPackedFile_");
    if (!cJXFile::MakeTempFileName(folder, compacted) || !cJXFile::MakeTempFileName(folder, aside))
    {
        cJXFile::Remove(compacted);
        return false;
    }
    cJXFile::Remove(aside);
    cJXAutoRefCount<cHBDBSegmentPackedFile> copy(new cHBDBSegmentPackedFile());
    bool compactedWell = copy->Init() && copy->SetPath(compacted) && copy->Open(true, true);
    if (compactedWell)
    {
        // Every record must have reached the new file before it may take
        // the old one's place.
        const int expected = int(GetResourceKeyList(nullptr, nullptr));
        compactedWell = CopyDatabaseRecords(copy, nullptr, false, true) == expected;
    }
    if (compactedWell)
    {
        copy->SetHoleUseFlags(0);
        compactedWell = copy->Close();
        copy->Shutdown();
    }
    if (compactedWell)
    {
        mHoleUseFlags &= ~1;
        compactedWell = Close() && SwapInCompactedFile(compacted, aside) && Open(true, true);
    }
    if (copy->IsOpen())
        copy->Close();
    copy->Shutdown();
    cJXFile::Remove(aside);
    cJXFile::Remove(compacted);
    return compactedWell;
}

bool cHBDBSegmentPackedFile::SwapInCompactedFile(const cJXString& compacted, const cJXString& aside)
{
    if (!cJXFile::Rename(mPath, aside))
        return false;
    if (cJXFile::Rename(compacted, mPath))
        return true;
    cJXFile::Rename(aside, mPath);
    return false;
}

// Copying records between segments.

bool cHBDBSegmentPackedFile::CopyCompressedRecord(cIHBDBSegmentPackedFile& source,
                                                  cIHBDBSegmentPackedFile& destination,
                                                  const cHBPersistResourceKey& key)
{
    const uint32 storedSize = source.GetRecordSizeRaw(key);
    const uint32 uncompressedSize = source.AsIHBPersistDBSegment()->GetRecordSize(key);
    std::vector<uint8> bytes;
    if (storedSize == kNoPosition || uncompressedSize == kNoPosition || !SizeBuffer(bytes, storedSize))
        return false;
    uint32 read = storedSize;
    if (source.ReadRecordRaw(key, bytes.data(), read) != storedSize || read != storedSize ||
        !destination.WriteRecordRaw(key, bytes.data(), storedSize))
        return false;
    destination.SetRecordCompressed(key, true, uncompressedSize);
    return true;
}

bool cHBDBSegmentPackedFile::CopyDatabaseRecord(cIHBPersistDBSegment* other, const cHBPersistResourceKey& key,
                                                bool fromOther, bool keepSource)
{
    cJXAutoLock guard(mLock);
    cIHBPersistDBSegment* source = fromOther ? other : AsIHBPersistDBSegment();
    cIHBPersistDBSegment* destination = fromOther ? AsIHBPersistDBSegment() : other;
    if (!source->TestForRecord(key))
        return false;
    cJXAutoRefCount<cIHBDBSegmentPackedFile> otherPacked;
    if (other->QueryInterface(cIHBDBSegmentPackedFile::kIID, otherPacked.AsPPVoidParam()))
    {
        cIHBDBSegmentPackedFile& packedSource = fromOther ? *otherPacked : *this;
        cIHBDBSegmentPackedFile& packedDestination = fromOther ? *this : *otherPacked;
        if (packedSource.GetRecordCompressed(key) &&
            CopyCompressedRecord(packedSource, packedDestination, key))
        {
            if (!keepSource)
                source->DeleteRecord(key);
            return true;
        }
    }
    const uint32 size = source->GetRecordSize(key);
    std::vector<uint8> bytes;
    if (size == kNoPosition || !SizeBuffer(bytes, size))
        return false;
    uint32 read = size;
    // A record of size 0 is copied too: it is a record all the same.
    if (size != 0 && (source->ReadRecord(key, bytes.data(), read) != size || read != size))
        return false;
    if (!destination->WriteRecord(key, bytes.data(), size))
        return false;
    if (!keepSource)
        source->DeleteRecord(key);
    return true;
}

int cHBDBSegmentPackedFile::CopyDatabaseRecords(cIHBPersistDBSegment* other,
                                                cIHBPersistResourceKeyFilter* filter, bool fromOther,
                                                bool keepSource)
{
    if (!other)
        return 0;
    // Both segments stay locked for the whole run, always the one at the
    // lower address first, so two copies in opposite directions cannot each
    // hold the lock the other waits for.
    cIHBPersistDBSegment* self = AsIHBPersistDBSegment();
    const bool selfFirst = std::less<cIHBPersistDBSegment*>()(self, other);
    cIHBPersistDBSegment* first = selfFirst ? self : other;
    cIHBPersistDBSegment* second = selfFirst ? other : self;
    first->Lock();
    second->Lock();
    cIHBPersistDBSegment* source = fromOther ? other : self;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    source->GetResourceKeyList(keys, filter);
    int copied = 0;
    for (uint32 i = 0; i < keys->Size(); ++i)
        copied += CopyDatabaseRecord(other, keys->GetKey(i), fromOther, keepSource) ? 1 : 0;
    second->Unlock();
    first->Unlock();
    return copied;
}

int cHBDBSegmentPackedFile::CopyDatabaseRecords(const cIHBString& path, cIHBPersistResourceKeyFilter* filter,
                                                bool fromOther, bool keepSource)
{
    cJXAutoLock guard(mLock);
    cJXAutoRefCount<cHBDBSegmentPackedFile> other(new cHBDBSegmentPackedFile());
    if (!other->Init() || !other->SetPath(path) || !other->Open(true, !(fromOther && keepSource)))
        return -1;
    const int copied = CopyDatabaseRecords(other, filter, fromOther, keepSource);
    other->Close();
    other->Shutdown();
    return copied;
}
