/*
 * Serves records out of and into the package: opens them as reader or writer objects, stores them
 * whole, compresses them where that pays and copies them to and from loose files. Reads start at
 * the index entry, and the directory of compressed entries decides whether the bytes are
 * decompressed or used as stored. Writes end in StoreRecord, which places the new bytes before it
 * replaces the entry. Handed-out records stay in mOpenRecords until closed or aborted, and a
 * written record reaches the package only when it is closed. A key has either one writer open or a
 * number of readers, not both.
 */
#include "HBFrame/Jaxell/Files/JXRefPack.h"
#include "HBFrame/Jaxell/Files/cJXFastCompression3.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cHBDBKeptBuffers.h"
#include "HBFrame/Persist/cHBDBReadRecordPackedFile.h"
#include "HBFrame/Persist/cHBDBReadRecordRAM.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBDBSerialRecordAsIHBFile.h"
#include "HBFrame/Persist/cHBDBWriteRecordPackedFile.h"

#include <algorithm>
#include <memory>
#include <new>

namespace
{
// Records of 49 bytes or less are stored plain; 50 is the first size tried.
constexpr uint32 kCompressionMinimum = 50;
// Above this size the codec is switched to its quick mode.
constexpr uint32 kQuickCompressionSize = 250000;
// The compressed size divided by the full size must stay below this. A record of 1000 bytes is
// kept compressed at 799 bytes but stored plain at 800.
constexpr float kCompressionPaysBelow = 0.8f;
} // namespace

// Runs on each way out of a store, failed ones included, so the storage goes back without the
// callers doing anything. Copying is deleted, so one buffer is not given back twice.
cHBDBSegmentPackedFile::CompressedBytes::~CompressedBytes()
{
    cHBDBKeptBuffers::Shared().Give(std::move(bytes));
}

// The result points at the index's own entry, so it must not be used after that entry is erased.
// No lock is taken here; the public callers take mLock first.
const cHBDBSegmentPackedFile::RecordDataInfo*
cHBDBSegmentPackedFile::FindEntry(const cHBPersistResourceKey& key) const
{
    if (!mpIndex)
        return nullptr;
    return mpIndex->Find(key);
}

namespace
{
// A read record's bytes, in a buffer a save or an earlier load touched when
// one of the size is kept, so that loading a large record does not fault in
// fresh pages; its storage goes back to be kept when the last reader is done.
cHBDBReadRecordRAM::SharedMemoryPointer TakeKeptRecordMemory(size_t size)
{
    // The callers set the length themselves afterwards, so nothing here relies on the size the
    // kept buffer arrives with.
    auto* bytes = new std::vector<uint8>(cHBDBKeptBuffers::Shared().Take(size));
    return cHBDBReadRecordRAM::SharedMemoryPointer(bytes,
                                                   [](std::vector<uint8>* kept)
                                                   {
                                                       // The storage is moved out first, so deleting the
                                                       // vector object frees only its empty shell.
                                                       cHBDBKeptBuffers::Shared().Give(std::move(*kept));
                                                       delete kept;
                                                   });
}
} // namespace

// One record can speak for all those open on the key: a writer is alone on its key, and further
// readers are made of the same kind as the one already open.
cHBDBRecordPackedFile* cHBDBSegmentPackedFile::FirstOpenRecord(const cHBPersistResourceKey& key) const
{
    const auto found = mOpenRecords.find(key);
    return found == mOpenRecords.end() ? nullptr : found->second;
}

bool cHBDBSegmentPackedFile::IsWriteRecordOpen(const cHBPersistResourceKey& key) const
{
    const cHBDBRecordPackedFile* first = FirstOpenRecord(key);
    return first && first->GetKind() == cHBDBRecordPackedFile::kKindWrite;
}

bool cHBDBSegmentPackedFile::IsRecordOpen(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    return mOpenRecords.contains(key);
}

bool cHBDBSegmentPackedFile::HandOut(cHBDBRecordPackedFile* record, cIHBPersistDBRecord** out)
{
    // One reference belongs to mOpenRecords and is released by DetachRecord; the other goes to the
    // caller with the pointer.
    record->AddRef();
    record->AddRef();
    mOpenRecords.emplace(record->GetKey(), record);
    *out = record;
    return true;
}

// A newly created record counts as present while it is open, although the index learns of it only
// when it is closed.
bool cHBDBSegmentPackedFile::DoTestForRecord(const cHBPersistResourceKey& key)
{
    return IsOpen() && (FindEntry(key) || mOpenRecords.contains(key));
}

uint32 cHBDBSegmentPackedFile::DoGetRecordSize(const cHBPersistResourceKey& key)
{
    if (!IsOpen())
        return kNoSize;
    // A record being written may have outgrown or shrunk from its stored form, so its own size
    // comes first when the package is writable.
    if (cHBDBRecordPackedFile* first = IsWritable() ? FirstOpenRecord(key) : nullptr)
        if (const uint32 size = first->GetSize(); size != kNoSize)
            return size;
    // The index holds the compressed length, so the directory must be asked before it to get the
    // size a reader will see.
    if (const auto compressed = mCompressedEntries.find(key); compressed != mCompressedEntries.end())
        return compressed->second.uncompressedSize;
    const RecordDataInfo* info = FindEntry(key);
    return info ? info->size : kNoSize;
}

bool cHBDBSegmentPackedFile::DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** out,
                                          uint32 mode)
{
    *out = nullptr;
    if (!IsOpen())
        return false;
    // Write access is tested first, so a mode with both read and write bits opens a writer.
    if (mode & cHBPersistDBRecord::kAccessWrite)
        return DoOpenRecordForWrite(key, out, (mode & cHBPersistDBRecord::kAccessTruncate) != 0);
    if (!(mode & cHBPersistDBRecord::kAccessRead))
        return false;
    // A further reader takes over the position or the shared memory of the one already open, so
    // nothing is read or decompressed a second time.
    if (cHBDBRecordPackedFile* first = FirstOpenRecord(key))
    {
        if (first->GetKind() == cHBDBRecordPackedFile::kKindFileRead)
        {
            auto* reader = static_cast<cHBDBReadRecordPackedFile*>(first);
            return HandOut(
                new cHBDBReadRecordPackedFile(key, this, reader->GetStoredPosition(), reader->GetSize()),
                out);
        }
        if (first->GetKind() == cHBDBRecordPackedFile::kKindMemoryRead)
            return HandOut(
                new cHBDBReadRecordRAM(key, this, static_cast<cHBDBReadRecordRAM*>(first)->GetMemory()), out);
        // The open record is a writer, whose content is not yet settled, so reading is refused
        // until it is closed.
        return false;
    }
    const RecordDataInfo* info = FindEntry(key);
    if (!info)
        return false;
    cHBDBReadRecordRAM::SharedMemoryPointer memory;
    // Compressed records are decompressed whole into memory whatever their size. Plain ones are
    // read into memory up to mMemoryThreshold and read from the file beyond it: with the default,
    // 512 bytes go to memory and 513 stay in the file.
    if (const auto compressed = mCompressedEntries.find(key); compressed != mCompressedEntries.end())
    {
        memory = TakeKeptRecordMemory(compressed->second.uncompressedSize);
        if (!DecompressRecord(key, *memory))
            return false;
    }
    else if (info->size > mMemoryThreshold)
        return HandOut(new cHBDBReadRecordPackedFile(key, this, info->position, info->size), out);
    else
    {
        memory = TakeKeptRecordMemory(info->size);
        memory->resize(info->size);
        // An empty record has no span in the file, so there is nothing to read and the reader gets
        // an empty buffer.
        if (info->size != 0 && !ReadFileSpan(memory->data(), info->position, info->size))
            return false;
    }
    return HandOut(new cHBDBReadRecordRAM(key, this, std::move(memory)), out);
}

bool cHBDBSegmentPackedFile::DoOpenRecordForWrite(const cHBPersistResourceKey& key, cIHBPersistDBRecord** out,
                                                  bool truncate)
{
    // Any open record on the key blocks a writer. Readers of the file hold a position that storing
    // the new content would free under them.
    if (!IsWritable() || mOpenRecords.contains(key))
        return false;
    const RecordDataInfo* info = FindEntry(key);
    if (!info)
        return DoCreateNewRecord(key, out);
    auto* record = new cHBDBWriteRecordPackedFile(key, this);
    // A record written over from its start needs nothing of the stored one,
    // which stays until the new one is committed.
    if (truncate)
        return HandOut(record, out);
    bool loaded;
    if (mCompressedEntries.contains(key))
    {
        std::vector<uint8> bytes;
        loaded = DecompressRecord(key, bytes);
        if (loaded)
            record->Load(bytes.data(), uint32(bytes.size()));
    }
    else
        // Opening must not hand out stand-in zero bytes for a record whose
        // stored bytes cannot be read.
        loaded = record->Load(info->position, info->size);
    // The record never entered mOpenRecords, so DetachRecord cannot find it and it is taken down
    // here.
    if (!loaded)
    {
        record->DoPostClose();
        record->Release();
        return false;
    }
    return HandOut(record, out);
}

// Adds nothing to the index. If the record is aborted, no trace of the key remains in the package.
bool cHBDBSegmentPackedFile::DoCreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** out)
{
    *out = nullptr;
    if (!IsWritable() || FindEntry(key) || mOpenRecords.contains(key))
        return false;
    return HandOut(new cHBDBWriteRecordPackedFile(key, this), out);
}

bool cHBDBSegmentPackedFile::DoCloseRecord(cIHBPersistDBRecord* record)
{
    return DetachRecord(record, true);
}

bool cHBDBSegmentPackedFile::DoAbortRecord(cIHBPersistDBRecord* record)
{
    return DetachRecord(record, false);
}

bool cHBDBSegmentPackedFile::DetachRecord(cIHBPersistDBRecord* record, bool write)
{
    if (!IsOpen() || !record)
        return false;
    // Several readers may share the key, so the entry is picked by the record's identity and not
    // by the key alone.
    auto [first, last] = mOpenRecords.equal_range(record->GetKey());
    const auto entry = std::find_if(
        first, last, [&](const auto& open) { return open.second->AsIHBPersistDBRecord() == record; });
    if (entry == last)
        return false;
    cHBDBRecordPackedFile* own = entry->second;
    // A content that could not be stored is reported, never lost silently:
    // the package then still holds the record as it was.
    const bool written =
        !write || !(own->GetAccessFlags() & cHBPersistDBRecord::kAccessWrite) || WriteRecordInternal(*own);
    // The record is detached even when its content could not be stored, so a failed close cannot
    // be repeated with the same record.
    own->DoPostClose();
    mOpenRecords.erase(entry);
    own->Release();
    return written;
}

bool cHBDBSegmentPackedFile::CloseOpenRecords()
{
    if (!IsOpen())
        return false;
    // Closing erases entries from mOpenRecords, which would break a loop running over the map
    // itself, so the records are listed first.
    std::vector<cIHBPersistDBRecord*> records;
    for (const auto& entry : mOpenRecords)
    {
        // This reference is the one passed along to CloseRecord. Where the close fails, it is
        // released below instead.
        entry.second->AddRef();
        records.push_back(entry.second->AsIHBPersistDBRecord());
    }
    bool closed = true;
    for (cIHBPersistDBRecord* record : records)
        if (!CloseRecord(&record))
        {
            closed = false;
            record->Release();
        }
    return closed;
}

// Writing records back.

bool cHBDBSegmentPackedFile::StoreRecord(const cHBPersistResourceKey& key, uint32 size, const Writer& write,
                                         const CompressedRecordData* compressed)
{
    if (!IsWritable() || !mpIndex)
        return false;
    // An empty record keeps position 0 and takes no space; ReadCompressedBlock relies on that to
    // turn such entries away.
    RecordDataInfo info{0, size};
    if (size != 0)
    {
        if (!AllocateSpace(info.position, size))
            return false;
        if (!write(info.position))
        {
            // The entry has not been touched yet, so giving back the new span is all the undoing
            // needed.
            FreeSpace(info.position, size);
            return false;
        }
    }
    // Old and new bytes both occupy the file up to this point, so replacing a record needs free
    // space for the whole new one. The removal also erases the key's directory entry, so it must
    // come before the new one is set below.
    RemoveEntry(key);
    mpIndex->Insert(key, info);
    IncrementTypeAndGroupUse(key, true);
    if (compressed)
    {
        mCompressedEntries[key] = *compressed;
        mbDirectoryChanged = true;
    }
    mbIndexChanged = true;
    return true;
}

void cHBDBSegmentPackedFile::RemoveEntry(const cHBPersistResourceKey& key)
{
    const RecordDataInfo* found = FindEntry(key);
    if (!found)
        return;
    IncrementTypeAndGroupUse(key, false);
    if (mCompressedEntries.erase(key))
        mbDirectoryChanged = true;
    // found points into the index, so its position and size must be used before Erase.
    FreeSpace(found->position, found->size);
    mpIndex->Erase(key);
    mbIndexChanged = true;
}

bool cHBDBSegmentPackedFile::StoreBytes(const cHBPersistResourceKey& key, const void* data, uint32 size,
                                        bool mayCompress)
{
    // StoreRecord does not look at open records, so the check is made here, before anything is
    // compressed.
    if (!IsWritable() || mOpenRecords.contains(key))
        return false;
    CompressedBytes compressed;
    // The first test looks only at key and size and costs little; the second does the compression
    // and leaves its result in compressed.
    if (mayCompress && ShouldRecordBeCompressed(key, size) &&
        ShouldRecordBeCompressed(data, size, compressed))
        return StoreCompressed(key, size, compressed);
    return StoreRecord(
        key, size, [&](uint32 position) { return WriteFileSpan(data, position, size); }, nullptr);
}

bool cHBDBSegmentPackedFile::StoreCompressed(const cHBPersistResourceKey& key, uint32 size,
                                             const CompressedBytes& compressed)
{
    // The directory gets the full size while the index gets the compressed one. A record of 1000
    // bytes packed into 600 has 600 in the index and 1000 here.
    const CompressedRecordData info{size};
    return StoreRecord(
        key, compressed.size,
        [&](uint32 position) { return WriteFileSpan(compressed.bytes.data(), position, compressed.size); },
        &info);
}

// Goes to StoreCompressed and StoreRecord directly: the record is still in mOpenRecords while it
// is being closed, so StoreBytes would refuse its key.
bool cHBDBSegmentPackedFile::WriteRecordInternal(cHBDBRecordPackedFile& record)
{
    if (!IsWritable() || record.GetKind() != cHBDBRecordPackedFile::kKindWrite)
        return false;
    auto& writer = static_cast<cHBDBWriteRecordPackedFile&>(record);
    const cHBPersistResourceKey key = record.GetKey();
    const uint32 size = record.GetSize();
    if (ShouldRecordBeCompressed(key, size))
    {
        // Bytes still in memory are compressed where they are; a spilled
        // record is read over at once, with no zero fill for megabytes, and
        // its window is copied rather than written out and read back.
        std::unique_ptr<uint8[]> copy;
        const uint8* content = writer.HeldBytes();
        if (!content)
        {
            // Running out of memory here is no failure of the close: content stays null and the
            // record is stored plain.
            copy.reset(new (std::nothrow) uint8[size]);
            if (copy && writer.CopyContent(copy.get(), size))
                content = copy.get();
        }
        CompressedBytes compressed;
        // Whatever goes wrong in this branch, a failed compressed store included, leads on to the
        // plain store below.
        if (content && ShouldRecordBeCompressed(content, size, compressed) &&
            StoreCompressed(key, size, compressed))
            return true;
    }
    return StoreRecord(
        key, size, [&](uint32 position) { return writer.WriteRecordToParent(position, size); }, nullptr);
}

bool cHBDBSegmentPackedFile::DoWriteRecord(const cHBPersistResourceKey& key, void* data, uint32 size)
{
    return StoreBytes(key, data, size, true);
}

bool cHBDBSegmentPackedFile::WriteRecordRaw(const cHBPersistResourceKey& key, void* data, uint32 size)
{
    // Replacing a record also drops its directory entry. A caller that writes a block already
    // compressed must therefore call SetRecordCompressed after this, not before.
    cJXAutoLock guard(mLock);
    return StoreBytes(key, data, size, false);
}

bool cHBDBSegmentPackedFile::DoDeleteRecord(const cHBPersistResourceKey& key)
{
    if (!IsWritable() || mOpenRecords.contains(key) || !FindEntry(key))
        return false;
    RemoveEntry(key);
    return true;
}

// Whole-record reading.

uint32 cHBDBSegmentPackedFile::ReadStored(const cHBPersistResourceKey& key, void* buffer, uint32& size,
                                          bool decompress)
{
    // size comes in as the buffer's capacity and goes out as the bytes delivered. The return is
    // kNoSize for a record that is absent or being written, and 0 when the bytes could not be
    // read.
    const uint32 capacity = size;
    size = 0;
    if (!IsOpen() || (IsWritable() && IsWriteRecordOpen(key)))
        return kNoSize;
    const std::optional<RecordDataInfo> info = mpIndex ? mpIndex->Lookup(key) : std::nullopt;
    if (!info)
        return kNoSize;
    const auto compressed = mCompressedEntries.find(key);
    // Without a buffer the call only asks for a size, and the size argument stays 0.
    if (!buffer)
        return compressed != mCompressedEntries.end() ? compressed->second.uncompressedSize : info->size;
    if (decompress && compressed != mCompressedEntries.end())
    {
        // A compressed record is delivered whole or not at all, while a plain one is cut to the
        // capacity. With a buffer of 400 bytes, a record of 1000 gives 0 when compressed and 400
        // when plain.
        const int64 length = DecompressRecord(key, buffer, capacity);
        size = length < 0 ? 0 : uint32(length);
        return size;
    }
    const uint32 count = std::min(info->size, capacity);
    if (count != 0 && !ReadHeldFileSpan(buffer, info->position, count))
        return 0;
    size = count;
    return count;
}

uint32 cHBDBSegmentPackedFile::DoReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size)
{
    return ReadStored(key, buffer, size, true);
}

uint32 cHBDBSegmentPackedFile::ReadRecordRaw(const cHBPersistResourceKey& key, void* buffer, uint32& size)
{
    cJXAutoLock guard(mLock);
    return ReadStored(key, buffer, size, false);
}

uint32 cHBDBSegmentPackedFile::GetRecordSizeRaw(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    const RecordDataInfo* info = IsOpen() ? FindEntry(key) : nullptr;
    return info ? info->size : kNoSize;
}

// The position counts from the starting offset. An empty record stored here reports 0, an absent
// one kNoSize.
uint32 cHBDBSegmentPackedFile::GetRecordPosition(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    const RecordDataInfo* info = IsOpen() ? FindEntry(key) : nullptr;
    return info ? info->position : kNoSize;
}

// Compression.

bool cHBDBSegmentPackedFile::EnableCompressionForAllRecords(bool on)
{
    cJXAutoLock guard(mLock);
    // Affects later writes only; stored records keep their form. Turning it off leaves the types
    // and groups enabled one by one in force.
    mbCompressAll = on;
    return true;
}

bool cHBDBSegmentPackedFile::EnableCompressionByType(uint32 type, bool on)
{
    cJXAutoLock guard(mLock);
    // Both branches are cast to void because insert and erase return different types, which the
    // conditional operator could not join.
    on ? void(mCompressedTypes.insert(type)) : void(mCompressedTypes.erase(type));
    return false;
}

bool cHBDBSegmentPackedFile::EnableCompressionByGroup(uint32 group, bool on)
{
    cJXAutoLock guard(mLock);
    on ? void(mCompressedGroups.insert(group)) : void(mCompressedGroups.erase(group));
    return false;
}

bool cHBDBSegmentPackedFile::GetRecordCompressed(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    return mCompressedEntries.contains(key);
}

void cHBDBSegmentPackedFile::SetRecordCompressed(const cHBPersistResourceKey& key, bool compressed,
                                                 uint32 uncompressedSize)
{
    cJXAutoLock guard(mLock);
    if (!compressed)
    {
        // Only the mark goes; the stored bytes stay as they are and are from now on read as plain
        // content.
        if (mCompressedEntries.erase(key))
            mbDirectoryChanged = true;
        return;
    }
    // No compressed block states such a size; the record would claim it as
    // its size to every reader.
    if (uncompressedSize >= kRefPackSizeLimit)
        return;
    // Only the directory changes. The size is taken on the caller's word here and compared with
    // the block itself when the record is read.
    mCompressedEntries[key].uncompressedSize = uncompressedSize;
    mbDirectoryChanged = true;
}

uint32 cHBDBSegmentPackedFile::GetCompressedRecordLength(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    const RecordDataInfo* info = FindEntry(key);
    return info && mCompressedEntries.contains(key) ? info->size : kNoSize;
}

bool cHBDBSegmentPackedFile::ShouldRecordBeCompressed(const cHBPersistResourceKey& key, uint32 size) const
{
    return size >= kCompressionMinimum && size <= kLargestCompressedRecord && IsCompressedKind(key);
}

bool cHBDBSegmentPackedFile::IsCompressedKind(const cHBPersistResourceKey& key) const
{
    // The directory record is what tells which records are compressed, so it must be readable
    // without that knowledge. Its type is left out whatever the switches say.
    return key.type != kCompressedDirectoryKey.type &&
           (mbCompressAll || mCompressedTypes.contains(key.type) || mCompressedGroups.contains(key.group));
}

bool cHBDBSegmentPackedFile::CompressesRecordsOf(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    return IsCompressedKind(key);
}

bool cHBDBSegmentPackedFile::ShouldRecordBeCompressed(const void* data, uint32 size,
                                                      CompressedBytes& out) const
{
    out.size = 0;
    // The lower bound also keeps the ratio below from dividing by zero.
    if (size < kCompressionMinimum || size > kLargestCompressedRecord)
        return false;
    cJXFastCompression3 codec;
    codec.EnableQuickCompression(size > kQuickCompressionSize);
    // The codec's worst case, needed because the output size is known only after compressing.
    const uint32 capacity = codec.GetMaxLengthRequiredForCompressedData(size);
    out.bytes = cHBDBKeptBuffers::Shared().Take(capacity);
    if (!SizeBuffer(out.bytes, capacity) || !codec.CompressData(data, size, out.bytes.data(), out.size) ||
        float(out.size) / float(size) >= kCompressionPaysBelow)
    {
        out.size = 0;
        return false;
    }
    return true;
}

const uint8* cHBDBSegmentPackedFile::ReadCompressedBlock(const cHBPersistResourceKey& key,
                                                         std::vector<uint8>& scratch, uint32& storedSize,
                                                         uint32& uncompressedSize)
{
    const RecordDataInfo* info = FindEntry(key);
    const auto compressed = mCompressedEntries.find(key);
    if (!info || compressed == mCompressedEntries.end() || info->position == 0)
        return nullptr;
    storedSize = info->size;
    uncompressedSize = compressed->second.uncompressedSize;
    uint8* block;
    // Blocks up to 2048 bytes share one buffer, made on first use, so the returned pointer holds
    // only until the next small block is read. Larger blocks live as long as the caller's scratch.
    if (storedSize <= kDecompressionBufferSize)
    {
        if (!mpDecompressionBuffer)
            mpDecompressionBuffer = std::make_unique<uint8[]>(kDecompressionBufferSize);
        block = mpDecompressionBuffer.get();
    }
    else
    {
        if (!SizeBuffer(scratch, storedSize))
            return nullptr;
        block = scratch.data();
    }
    if (!ReadFileSpan(block, info->position, storedSize))
        return nullptr;
    // The block must state the very sizes the index and the directory give.
    cJXFastCompression3 codec;
    // Validation comes first, so the two lengths are taken only from a block that passed it.
    if (!codec.ValidateCompressedData(block, storedSize) ||
        codec.GetLengthOfCompressedData(block) != storedSize ||
        codec.GetLengthOfDecompressedData(block) != uncompressedSize)
        return nullptr;
    return block;
}

int64 cHBDBSegmentPackedFile::DecompressBlock(const uint8* block, uint32 storedSize, uint32 uncompressedSize,
                                              void* buffer, uint32 capacity)
{
    // A null block is let through to here so that callers can pass on the result of
    // ReadCompressedBlock unchecked. Failure is -1, since 0 is the proper length of an empty
    // record.
    if (!block || uncompressedSize > capacity)
        return -1;
    if (uncompressedSize == 0)
        return 0;
    cJXFastCompression3 codec;
    uint32 produced = 0;
    return codec.DecompressData(block, storedSize, buffer, produced) ? int64(produced) : -1;
}

int64 cHBDBSegmentPackedFile::DecompressRecord(const cHBPersistResourceKey& key, void* buffer,
                                               uint32 capacity)
{
    std::vector<uint8> scratch;
    uint32 storedSize = 0;
    uint32 uncompressedSize = 0;
    const uint8* block = ReadCompressedBlock(key, scratch, storedSize, uncompressedSize);
    return DecompressBlock(block, storedSize, uncompressedSize, buffer, capacity);
}

bool cHBDBSegmentPackedFile::DecompressRecord(const cHBPersistResourceKey& key, std::vector<uint8>& out)
{
    std::vector<uint8> scratch;
    uint32 storedSize = 0;
    uint32 uncompressedSize = 0;
    // The block is read and checked first: only a sound block's stated size
    // is allocated.
    const uint8* block = ReadCompressedBlock(key, scratch, storedSize, uncompressedSize);
    // The length produced is compared as well, so a block that decompresses to fewer bytes than it
    // states counts as a failure.
    return block && SizeBuffer(out, uncompressedSize) &&
           DecompressBlock(block, storedSize, uncompressedSize, out.data(), uncompressedSize) ==
               int64(uncompressedSize);
}

bool cHBDBSegmentPackedFile::GetRecordAsIHBFile(cIHBPersistDBRecord* record, cIHBFile** file)
{
    cJXAutoLock guard(mLock);
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    *file = nullptr;
    if (!record || !record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()))
        return false;
    auto* wrapper = new cHBDBSerialRecordAsIHBFile();
    wrapper->SetDBSerialRecord(serial);
    // This reference is the caller's, who must release the file when done.
    wrapper->AddRef();
    *file = wrapper->AsIHBFile();
    return true;
}

// Loose files.

bool cHBDBSegmentPackedFile::DoReadRecord(const cHBPersistResourceKey& key, const cIHBString& path)
{
    cJXAutoLock guard(mLock);
    // Tested before the path is touched, so asking for an absent record neither creates a file nor
    // empties an existing one.
    if (DoGetRecordSize(key) == kNoSize)
        return false;
    cJXString folder;
    if (cJXFile::GetPathDirectory(cJXString(path), folder) && !cJXDirectory::DoesDirectoryExist(folder))
        cJXDirectory::CreateDirectoryA(folder);
    cJXFile file(path);
    if (!file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kOpenAlways, 0))
        return false;
    cIHBPersistDBRecord* record = nullptr;
    // The open keeps the content of an existing file, so it is cut to nothing first; otherwise a
    // longer old file would leave its tail behind the record.
    bool copied = file.SetLength(0) && AsIHBPersistDBSegment()->OpenRecord(key, &record, 1);
    if (record)
    {
        uint8 piece[1024];
        // A record of 2500 bytes goes out in pieces of 1024, 1024 and 452.
        for (uint32 left = record->GetSize(); copied && left != 0;)
        {
            const uint32 count = std::min<uint32>(sizeof piece, left);
            copied = record->GetFieldVoid(piece, count) && file.Write(piece, count);
            left -= count;
        }
        AsIHBPersistDBSegment()->CloseRecord(&record);
    }
    // Close stands first so that it runs even after a failed copy; a failed close also counts as a
    // failed export.
    copied = file.Close() && copied;
    if (!copied)
        file.Remove();
    return copied;
}

bool cHBDBSegmentPackedFile::DoWriteRecord(const cHBPersistResourceKey& key, const cIHBString& path)
{
    cJXAutoLock guard(mLock);
    // The piecewise path below goes straight to StoreRecord, which does not test for open records,
    // so the test has to be made here.
    if (!IsWritable() || mOpenRecords.contains(key))
        return false;
    cJXFile file(path);
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    const uint32 length = file.Length();
    // An empty file is refused, so an import cannot replace a record with an empty one.
    if (length == 0 || length == cIHBFile::kFailure)
        return false;
    if (ShouldRecordBeCompressed(key, length))
    {
        // Compression needs the content in one block, so the file is read whole. Only length bytes
        // are passed on; the two extra ones stay zero.
        std::vector<uint8> content(length + 2, 0);
        if (!file.Read(content.data(), length))
            return false;
        return StoreBytes(key, content.data(), length, true);
    }
    std::vector<uint8> piece(cHBDBWriteRecordPackedFile::kPieceSize);
    // StoreRecord calls this once the space is taken. A false return makes it free that space and
    // leave the old record in place.
    const auto copy = [&](uint32 position)
    {
        if (file.SeekToBegin() != 0)
            return false;
        for (uint32 done = 0; done < length;)
        {
            const uint32 count = std::min(uint32(piece.size()), length - done);
            if (!file.Read(piece.data(), count) || !WriteFileSpan(piece.data(), position + done, count))
                return false;
            done += count;
        }
        return true;
    };
    return StoreRecord(key, length, copy, nullptr);
}
