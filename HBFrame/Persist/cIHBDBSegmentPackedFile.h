/*
 * Declares an abstract interface without data members, for work that depends on the package file
 * behind a segment; ordinary record access belongs to cIHBPersistDBSegment. Most record calls go
 * by key, while the space calls near the end deal in positions and sizes. The order of the virtual
 * methods is part of the binary contract, so moving one means rebuilding implementers and callers
 * together.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBFile;
class cIHBString;
class cIHBPersistDBRecord;
class cIHBPersistDBSegment;
class cIHBPersistResourceKeyFilter;

// What is particular to a segment over one package file: where its header
// lies, user versions, raw stored bytes, compression, copying, compaction and
// free space.
class cIHBDBSegmentPackedFile : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x286D4A6A;

    // Needed because this interface does not derive from cIHBPersistDBSegment. Init, Shutdown,
    // GetPath and SetPath have the same signatures there, so a class deriving from both satisfies
    // each pair with one override.
    virtual cIHBPersistDBSegment* AsIHBPersistDBSegment() = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual uint32 GetFileStartingOffset() = 0;
    virtual bool SetFileStartingOffset(uint32 offset) = 0;
    virtual void GetPath(cIHBString& path) = 0;
    virtual bool SetPath(const cIHBString& path) = 0;
    // Two separate version pairs: the next one has a setter, the current one can only be read
    // through this interface.
    virtual void GetCurrentUserVersion(uint32& major, uint32& minor) = 0;
    virtual void GetNextUserVersion(uint32& major, uint32& minor) = 0;
    virtual void SetNextUserVersion(uint32 major, uint32 minor) = 0;
    virtual bool SetFileBuffering(uint32 readSize, uint32 writeSize) = 0;
    // Bit 0: compact on Flush when the hole ratio is exceeded; bit 1: take new
    // space from holes.
    virtual bool SetHoleUseFlags(int flags) = 0;
    virtual void SetHoleCompactionMinimumRatio(float ratio) = 0;
    virtual bool IsRecordOpen(const cHBPersistResourceKey& key) = 0;
    virtual bool GetRecordAsIHBFile(cIHBPersistDBRecord* record, cIHBFile** file) = 0;
    virtual uint32 GetRecordSizeRaw(const cHBPersistResourceKey& key) = 0;
    // size is a non-const reference, so the caller must pass a variable and expect that its value
    // may change.
    virtual uint32 ReadRecordRaw(const cHBPersistResourceKey& key, void* buffer, uint32& size) = 0;
    virtual bool WriteRecordRaw(const cHBPersistResourceKey& key, void* data, uint32 size) = 0;
    virtual uint32 GetRecordPosition(const cHBPersistResourceKey& key) = 0;
    virtual uint32 GetUsedTypeCount() = 0;
    virtual uint32 GetUsedGroupCount() = 0;
    virtual void EnableUsedTypeAndGroupCounting(bool on) = 0;
    // fromOther and keepSource are neighbouring bools, so swapped arguments still compile. The
    // overload below names the other side by path in place of a segment.
    virtual int CopyDatabaseRecords(cIHBPersistDBSegment* other, cIHBPersistResourceKeyFilter* filter,
                                    bool fromOther, bool keepSource) = 0;
    virtual int CopyDatabaseRecords(const cIHBString& path, cIHBPersistResourceKeyFilter* filter,
                                    bool fromOther, bool keepSource) = 0;
    virtual bool CompactDatabase() = 0;
    virtual bool VerifyDatabase() = 0;
    virtual bool EnableCompressionForAllRecords(bool on) = 0;
    virtual bool EnableCompressionByType(uint32 type, bool on) = 0;
    virtual bool EnableCompressionByGroup(uint32 group, bool on) = 0;
    virtual bool GetRecordCompressed(const cHBPersistResourceKey& key) = 0;
    virtual void SetRecordCompressed(const cHBPersistResourceKey& key, bool compressed,
                                     uint32 uncompressedSize) = 0;
    virtual uint32 GetCompressedRecordLength(const cHBPersistResourceKey& key) = 0;
    // Positions and sizes are 32-bit, so neither can express 4 GiB or more. The bool reports the
    // outcome, which leaves position, a reference, to carry the place.
    virtual bool AllocateSpace(uint32& position, uint32 size) = 0;
    virtual bool FreeSpace(uint32 position, uint32 size) = 0;
    virtual bool ReallocateSpace(const cHBPersistResourceKey& key, uint32& position, uint32 size) = 0;
    virtual bool GetFreeSpaceMetrics(uint32& count, uint32& bytes) = 0;
};
