#pragma once
#include "HBFrame/Jaxell/Files/JXByteOrder.h"
#include "HBFrame/Persist/cHBDBRecordPackedFile.h"

#include <cstring>
#include <memory>
#include <vector>

class cJXFile;

// A record opened for writing or newly created. Its bytes stay in memory
// until they reach kSpillSize, then move to a temporary file; the segment
// writes them into the package when the record is closed. A record the
// package compresses stays in memory for as long as it can be compressed:
// its close reads it whole into memory anyway. A spilled record
// keeps a window of up to kWindowSize bytes in memory, so that the small
// writes, seeks and read-backs of a serializer near its end cost no system
// call; the window goes to the file when an access leaves it. Small fields
// appended in memory gather in a short tail first and join the content a
// few hundred bytes at a time: a serializer writes millions of them.
class cHBDBWriteRecordPackedFile final : public cHBDBRecordPackedFile
{
public:
    static constexpr uint32 kSpillSize = 2000000;
    static constexpr uint32 kPieceSize = 16384;
    static constexpr uint32 kWindowSize = 1 << 20;

    cHBDBWriteRecordPackedFile(const cHBPersistResourceKey& key, cHBDBSegmentPackedFile* segment);
    ~cHBDBWriteRecordPackedFile() override;

    // Loads the size stored bytes at position; false when they cannot be read.
    bool Load(uint32 position, uint32 size);
    // Takes a copy of the bytes (a decompressed record).
    void Load(const uint8* bytes, uint32 size);

#define HB_WRITE_RECORD_SET_FIELD(Name, T)                                                                   \
    using cHBPersistDBSerialRecord::SetField##Name;                                                          \
    bool SetField##Name(T value) override                                                                    \
    {                                                                                                        \
        return SetValue(value);                                                                              \
    }
    HB_PERSIST_FIELD_TYPES(HB_WRITE_RECORD_SET_FIELD)
#undef HB_WRITE_RECORD_SET_FIELD
    bool GetFieldVoid(void* bytes, uint32 size) override;
    bool SetFieldVoid(const void* bytes, uint32 size) override;
    uint32 GetSize() override;
    bool SetSize(uint32 size) override;
    uint32 GetPosition() override;
    bool SeekAbsolute(uint32 position) override;
    bool SeekRelative(int32 offset) override;
    void DoPostClose() override;

    // All the bytes while they are still in memory, else null (spilled).
    const uint8* HeldBytes();
    // Copies the first size bytes (at most GetSize()) to bytes: the window
    // straight from memory and only the rest from the file, so that a
    // spilled record is read over without writing its window out first.
    bool CopyContent(uint8* bytes, uint32 size);
    // Writes the first size bytes at the package position.
    bool WriteRecordToParent(uint32 position, uint32 size);

private:
    static constexpr uint32 kTailSize = 512;

    template <class T> bool SetValue(T value)
    {
        value = JXToByteOrder(value, mbLittleEndian);
        if (!AppendsToTail(sizeof(T)))
            return cHBDBWriteRecordPackedFile::SetFieldVoid(&value, sizeof(T));
        std::memcpy(mTail + mTailUsed, &value, sizeof(T));
        mTailUsed += sizeof(T);
        mPosition += sizeof(T);
        return true;
    }
    // True when size bytes written now append to the content in memory and
    // fit in the tail, with no spill due.
    bool AppendsToTail(uint32 size) const
    {
        return size <= kTailSize - mTailUsed && !IsClosed() && !mpTemporaryFile &&
               mPosition == mContent.size() + mTailUsed && uint64(mPosition) + size < mSpillPoint;
    }
    // The tail's bytes join the content. The tail always follows the
    // content's last byte, wherever the position is: every other access to
    // the bytes or the size comes after this.
    void FlushTail();

    // Opens a new temporary file for the content; false (and no file) when
    // it cannot be made.
    bool StartSpill();
    // True when a write that ends at end is to move the content to a
    // temporary file now.
    bool TimeToSpill(uint64 end);
    // Moves the whole content to a new temporary file; false (content kept)
    // when that fails.
    bool SpillContent();
    void DropTemporaryFile();

    // Spilled: the window's bytes reach the file.
    bool FlushWindow();
    bool WindowHolds(uint64 start, uint64 end) const;
    bool WriteSpilled(const void* bytes, uint32 size);
    // Writes size bytes at offset of mContent, growing it (a gap past its end
    // reads as zeros).
    void PutInContent(uint64 offset, const void* bytes, uint32 size);
    // Room for size bytes of content; large content moves into a buffer kept
    // from an earlier record rather than growing step by step.
    void ReserveContent(uint64 size);
    // Hands the content's storage back for reuse.
    void ReleaseContent();
    bool ReadSpilled(void* bytes, uint32 size);
    // Reads the file's bytes from start to end into bytes + start.
    bool ReadFileRange(uint8* bytes, uint32 start, uint32 end);

    // All the bytes, or once spilled the window's, which start at
    // mWindowStart and stand over the file's.
    std::vector<uint8> mContent;
    // Appended after mContent's last byte, not yet in it.
    uint8 mTail[kTailSize];
    uint32 mTailUsed = 0;
    uint32 mPosition = 0;
    uint32 mWindowStart = 0;
    uint32 mFileSize = 0;
    uint32 mSpillPoint = kSpillSize;
    std::unique_ptr<cJXFile> mpTemporaryFile;
    bool mbSpillTried = false;
};
