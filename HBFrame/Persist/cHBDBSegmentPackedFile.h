#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBPackedFileHeader.h"
#include "HBFrame/Persist/cHBDBPackedFileIndex.h"
#include "HBFrame/Persist/cHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBDBSegmentPackedFile.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class cHBDBRecordPackedFile;

// The segment over one package file. The index, the holes and the directory
// of compressed records are held in memory while the package is open; the
// tables and the header are rewritten on Flush and Close. New bytes are
// always written before the index lets go of the old ones, so a failed write
// leaves the record as it was.
class cHBDBSegmentPackedFile
    : public cJXAddedFaces<cHBDBSegmentPackedFile, cHBPersistDBSegment, cIHBDBSegmentPackedFile>
{
public:
    static constexpr uint32 kCLSID = 0x086D4A89;
    // The record listing which records are stored compressed.
    static constexpr cHBPersistResourceKey kCompressedDirectoryKey{0xE86B1EEF, 0xE86B1EEF, 0x286B1F03};
    static constexpr uint32 kDefaultMemoryThreshold = 512;
    static constexpr uint32 kDecompressionBufferSize = 2048;

    using KeyTGI = cHBPersistResourceKey;
    using KeyTGIOrder = ResourceKeyOrder;
    using RecordDataInfo = cHBDBPackedFileIndex::RecordDataInfo;
    struct CompressedRecordData
    {
        uint32 uncompressedSize = 0;
    };
    // Records up to this size are compressed when compression is on for them.
    static constexpr uint32 kLargestCompressedRecord = 16000000;

    // A compressor's output: megabytes for a save's larger records, so its
    // storage comes from and goes back to the kept buffers (cHBDBKeptBuffers).
    struct CompressedBytes
    {
        CompressedBytes() = default;
        CompressedBytes(const CompressedBytes&) = delete;
        CompressedBytes& operator=(const CompressedBytes&) = delete;
        ~CompressedBytes();

        std::vector<uint8> bytes;
        uint32 size = 0;
    };
    struct HoleRecord
    {
        uint32 position = 0;
        uint32 size = 0;
        bool operator<(const HoleRecord& other) const { return size < other.size; }
    };

    cHBDBSegmentPackedFile();
    ~cHBDBSegmentPackedFile() override;

    // 0 when the file begins with a package, the header's position when
    // search is set and one is embedded, else -1.
    static int32 IsDatabaseFile(const cIHBString& path, bool search);

    // cIHBDBSegmentPackedFile
    cIHBPersistDBSegment* AsIHBPersistDBSegment() override { return this; }
    bool Init() override;
    bool Shutdown() override;
    uint32 GetFileStartingOffset() override { return mStartingOffset; }
    bool SetFileStartingOffset(uint32 offset) override;
    void GetPath(cIHBString& path) override;
    bool SetPath(const cIHBString& path) override;
    void GetCurrentUserVersion(uint32& major, uint32& minor) override;
    void GetNextUserVersion(uint32& major, uint32& minor) override;
    void SetNextUserVersion(uint32 major, uint32 minor) override;
    bool SetFileBuffering(uint32 readSize, uint32 writeSize) override;
    // Every time the header records from now on is this one instead of the
    // clock's, so that a package written twice from the same records is the
    // same file byte for byte.
    void SetFixedTime(uint32 seconds) { mFixedTime = seconds; }
    bool SetHoleUseFlags(int flags) override;
    void SetHoleCompactionMinimumRatio(float ratio) override { mMinimumRatio = ratio; }
    bool IsRecordOpen(const cHBPersistResourceKey& key) override;
    bool GetRecordAsIHBFile(cIHBPersistDBRecord* record, cIHBFile** file) override;
    uint32 GetRecordSizeRaw(const cHBPersistResourceKey& key) override;
    uint32 ReadRecordRaw(const cHBPersistResourceKey& key, void* buffer, uint32& size) override;
    bool WriteRecordRaw(const cHBPersistResourceKey& key, void* data, uint32 size) override;
    uint32 GetRecordPosition(const cHBPersistResourceKey& key) override;
    uint32 GetUsedTypeCount() override;
    uint32 GetUsedGroupCount() override;
    void EnableUsedTypeAndGroupCounting(bool on) override;
    int CopyDatabaseRecords(cIHBPersistDBSegment* other, cIHBPersistResourceKeyFilter* filter, bool fromOther,
                            bool keepSource) override;
    int CopyDatabaseRecords(const cIHBString& path, cIHBPersistResourceKeyFilter* filter, bool fromOther,
                            bool keepSource) override;
    bool CompactDatabase() override;
    bool VerifyDatabase() override;
    bool EnableCompressionForAllRecords(bool on) override;
    bool EnableCompressionByType(uint32 type, bool on) override;
    bool EnableCompressionByGroup(uint32 group, bool on) override;
    bool GetRecordCompressed(const cHBPersistResourceKey& key) override;
    void SetRecordCompressed(const cHBPersistResourceKey& key, bool compressed,
                             uint32 uncompressedSize) override;
    uint32 GetCompressedRecordLength(const cHBPersistResourceKey& key) override;
    bool AllocateSpace(uint32& position, uint32 size) override;
    bool FreeSpace(uint32 position, uint32 size) override;
    bool ReallocateSpace(const cHBPersistResourceKey& key, uint32& position, uint32 size) override;
    bool GetFreeSpaceMetrics(uint32& count, uint32& bytes) override;

    // cIHBPersistDBSegment operations this class supplies.
    bool Init(uint32 segmentID, const cIHBString* path, bool flag) override;
    bool Open(bool read, bool write) override;
    bool IsOpen() override { return mOpenMode != 0; }
    bool Close() override;
    bool Flush() override;
    uint32 GetSegmentID() override { return mSegmentID; }
    bool SetSegmentID(const uint32& segmentID) override;
    uint32 GetRecordCount(cIHBPersistResourceKeyFilter* filter) override;
    uint32 GetResourceKeyList(cIHBPersistResourceKeyList* list,
                              cIHBPersistResourceKeyFilter* filter) override;
    using cHBPersistDBSegment::GetResourceKeyList;

    void FinalRelease() override;
    bool GetModificationTime(uint32& created, uint32& modified);

    // Stored bytes, positions counting from the starting offset; used by the
    // record objects.
    bool SeekAbsolute(uint32 position);
    bool ReadFileSpan(void* buffer, uint32 position, uint32 size);
    bool ReadFileSpanWithCount(void* buffer, uint32 position, uint32& size);
    bool WriteFileSpan(const void* data, uint32 position, uint32 size);
    // True when the key's records are compressed if their size allows.
    bool CompressesRecordsOf(const cHBPersistResourceKey& key);

protected:
    bool DoTestForRecord(const cHBPersistResourceKey& key) override;
    uint32 DoGetRecordSize(const cHBPersistResourceKey& key) override;
    bool DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, uint32 mode) override;
    bool DoCreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) override;
    bool DoCloseRecord(cIHBPersistDBRecord* record) override;
    bool DoAbortRecord(cIHBPersistDBRecord* record) override;
    bool DoDeleteRecord(const cHBPersistResourceKey& key) override;
    uint32 DoReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size) override;
    bool DoWriteRecord(const cHBPersistResourceKey& key, void* data, uint32 size) override;
    bool DoOpenRecordForWrite(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, bool truncate);

public:
    // Export of a record's content to a loose file (its folders made as
    // needed; a file left half-written is deleted) and import of one.
    bool DoReadRecord(const cHBPersistResourceKey& key, const cIHBString& path);
    bool DoWriteRecord(const cHBPersistResourceKey& key, const cIHBString& path);

private:
    using Writer = std::function<bool(uint32 position)>;
    // Positions in the file are 32-bit.
    static constexpr uint64 kLargestFile = 0xFFFFFFFF;

    bool IsWritable() const { return (mOpenMode & 2) != 0; }
    const RecordDataInfo* FindEntry(const cHBPersistResourceKey& key) const;
    cHBDBRecordPackedFile* FirstOpenRecord(const cHBPersistResourceKey& key) const;
    bool IsWriteRecordOpen(const cHBPersistResourceKey& key) const;

    // Opening and the tables as read.
    bool OpenFile(bool write);
    void CloseFile();
    bool CreatePackage();
    bool ReadHeaderRecord();
    int64 FindHeaderRecord();
    bool ReadIndexRecord();
    bool ReadHoleRecord();
    bool ReadCompressedSetRecord();
    // Reads count entries of entrySize bytes at position; the header checks
    // have already placed them inside the file.
    bool ReadTable(uint32 position, uint32 count, uint32 entrySize, std::vector<uint8>& bytes);
    // Whether a directory entry fits its record: sizes a compressed block can
    // have.
    static bool IsSoundCompressedEntry(const RecordDataInfo& stored, const CompressedRecordData& compressed);
    // Sizes a buffer for bytes read or copied; false when memory runs out.
    static bool SizeBuffer(std::vector<uint8>& bytes, uint64 size);
    // Cuts or extends the file to length, which becomes the file's end.
    bool SetFileEnd(uint32 length);
    // Extends the file to the end that space taken has reached.
    bool ReachFileEnd();

    // Records.
    bool HandOut(cHBDBRecordPackedFile* record, cIHBPersistDBRecord** out);
    bool CloseOpenRecords();
    bool DetachRecord(cIHBPersistDBRecord* record, bool write);
    bool WriteRecordInternal(cHBDBRecordPackedFile& record);
    // Takes size bytes of space, lets write fill them and only then puts the
    // key's entry there, freeing the old span. A size of 0 needs no space.
    bool StoreRecord(const cHBPersistResourceKey& key, uint32 size, const Writer& write,
                     const CompressedRecordData* compressed);
    bool StoreBytes(const cHBPersistResourceKey& key, const void* data, uint32 size, bool mayCompress);
    void RemoveEntry(const cHBPersistResourceKey& key);
    void IncrementTypeAndGroupUse(const cHBPersistResourceKey& key, bool up);
    void CountAllEntries();
    // Distinct values of a key field: from the counts when counting is on,
    // else from the index and the open records.
    uint32 CountUsed(const std::unordered_map<uint32, int>& counts,
                     uint32 cHBPersistResourceKey::*field) const;

    // Compression.
    bool IsCompressedKind(const cHBPersistResourceKey& key) const;
    bool ShouldRecordBeCompressed(const cHBPersistResourceKey& key, uint32 size) const;
    bool ShouldRecordBeCompressed(const void* data, uint32 size, CompressedBytes& out) const;
    bool StoreCompressed(const cHBPersistResourceKey& key, uint32 size, const CompressedBytes& compressed);
    // Sizes out to the uncompressed size.
    bool DecompressRecord(const cHBPersistResourceKey& key, std::vector<uint8>& out);
    // Decompresses into buffer of capacity bytes; the length, or -1.
    int64 DecompressRecord(const cHBPersistResourceKey& key, void* buffer, uint32 capacity);
    static int64 DecompressBlock(const uint8* block, uint32 storedSize, uint32 uncompressedSize, void* buffer,
                                 uint32 capacity);
    // The stored block of a compressed record, checked against the index and
    // the directory before it is trusted; points into the reusable buffer or
    // into scratch, null when the record is not a sound compressed one.
    const uint8* ReadCompressedBlock(const cHBPersistResourceKey& key, std::vector<uint8>& scratch,
                                     uint32& storedSize, uint32& uncompressedSize);
    // Whole-record reading, with or without decompression.
    uint32 ReadStored(const cHBPersistResourceKey& key, void* buffer, uint32& size, bool decompress);
    // Stored bytes, for a caller that already holds the segment's lock.
    bool ReadHeldFileSpan(void* buffer, uint32 position, uint32 size);
    bool ReadHeldFileSpanWithCount(void* buffer, uint32 position, uint32& size);

    // Space and the tables written back.
    bool ShouldCompactDatabase();
    bool WriteCompressedSetRecord();
    bool WriteIndexRecord();
    bool WriteHoleRecord();
    bool WriteHeaderRecord();
    uint32 HeaderTime() const;
    void DropHoleTable();
    bool CompactOnce();
    bool CopyDatabaseRecord(cIHBPersistDBSegment* other, const cHBPersistResourceKey& key, bool fromOther,
                            bool keepSource);
    bool CopyCompressedRecord(cIHBDBSegmentPackedFile& source, cIHBDBSegmentPackedFile& destination,
                              const cHBPersistResourceKey& key);
    bool SwapInCompactedFile(const cJXString& compacted, const cJXString& aside);

    bool mbInitialised = false;
    uint32 mSegmentID = 0;
    uint32 mOpenMode = 0;
    std::unique_ptr<cHBDBPackedFileIndex> mpIndex;
    bool mbIndexChanged = false;
    cJXString mPath;
    cJXFile mFile;
    // The file's length once every span taken is written; the file reaches
    // it by Flush at the latest (pending until then).
    uint64 mFileEnd = 0;
    bool mbFileEndPending = false;
    uint32 mStartingOffset = 0;
    uint32 mReadBuffering = 0xFFFFFFFF;
    uint32 mWriteBuffering = 0xFFFFFFFF;
    uint32 mNextUserVersionMajor = 0;
    uint32 mNextUserVersionMinor = 0;
    uint32 mMemoryThreshold = kDefaultMemoryThreshold;
    std::optional<uint32> mFixedTime;
    std::multimap<cHBPersistResourceKey, cHBDBRecordPackedFile*> mOpenRecords;
    cHBDBPackedFileHeader mHeader;
    int mHoleUseFlags = 3;
    float mMinimumRatio = 0.15f;
    std::set<HoleRecord> mHoles;
    bool mbHolesChanged = false;
    bool mbCompacting = false;
    bool mbCountingOn = false;
    std::unordered_map<uint32, int> mTypeCounts;
    std::unordered_map<uint32, int> mGroupCounts;
    bool mbDirectoryChanged = false;
    bool mbCompressAll = true;
    std::unordered_set<uint32> mCompressedTypes;
    std::unordered_set<uint32> mCompressedGroups;
    std::map<cHBPersistResourceKey, CompressedRecordData, ResourceKeyOrder> mCompressedEntries;
    std::unique_ptr<uint8[]> mpDecompressionBuffer;
};
