/*
 * Declares the contract for a file object that is driven through one logical position. Open sets
 * the modes, the seek calls move the position, and Read and Write transfer bytes. Failure comes
 * back in the result: false from the bool methods, kFailure from those that return a position or
 * length. cJXMemoryFile implements the contract over bytes in memory.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// A file with a logical position and separate read and write buffers.
// Positions and lengths are 32-bit; 0xFFFFFFFF is the failure value of every
// operation that returns one.
class cIHBFile : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE0203645;
    // Since this value is reserved, it can never be a valid position or length; cJXMemoryFile cuts
    // its data short to respect that.
    static constexpr uint32 kFailure = 0xFFFFFFFF;

    // Access: 1 reads, 2 writes, 3 both (any other value reads).
    enum eAccess : int
    {
        kAccessRead = 1,
        kAccessWrite = 2,
        // Read and write are separate bits: 1 | 2 = 3.
        kAccessReadWrite = 3,
    };
    // Creation: values above kTruncateExisting behave like kOpenExisting.
    enum eCreation : int
    {
        kCreateNew = 0,
        kCreateAlways = 1,
        kOpenExisting = 2,
        kOpenAlways = 3,
        kTruncateExisting = 4,
    };
    enum eSeekOrigin : int
    {
        kSeekBegin = 0,
        kSeekCurrent = 1,
        kSeekEnd = 2,
    };

    ~cIHBFile() override = default;

    // The modes are plain ints, so values outside the enums can arrive here and implementations
    // have to cope with them.
    virtual bool Open(int access, int creation, int share) = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Close() = 0;
    virtual uint32 Position() = 0;
    virtual uint32 Length() = 0;
    virtual bool SetLength(uint32 length) = 0;
    virtual uint32 SeekToBegin() = 0;
    virtual uint32 SeekToEnd() = 0;
    virtual uint32 SeekToRelativePosition(int32 offset) = 0;
    virtual uint32 SeekToPosition(uint32 position) = 0;
    // origin takes an eSeekOrigin value; offset is signed, so a position before the origin can be
    // named.
    virtual uint32 Seek(int32 offset, int origin) = 0;
    virtual bool Read(void* buffer, uint32 count) = 0;
    // count goes in as the number of bytes wanted and comes back as the number transferred.
    virtual bool ReadWithCount(void* buffer, uint32& count) = 0;
    virtual bool Write(const void* data, uint32 count) = 0;
    virtual bool WriteWithCount(const void* data, uint32& count) = 0;
    virtual bool Flush() = 0;
    virtual bool Remove() = 0;
    virtual bool Rename(const cIHBString& newPath) = 0;
    virtual bool Exists() = 0;
    virtual bool Copy(const cIHBString& path, bool overwrite) = 0;
    virtual bool Copy(const cIHBFile& other, bool overwrite) = 0;
    virtual bool GetPath(cIHBString& out) const = 0;
    virtual const cIHBString& GetPath() const = 0;
    virtual const char* GetPathCStr() const = 0;
    virtual bool SetPath(const cIHBString& path) = 0;
    virtual bool SetPath(const char* path) = 0;
    virtual bool GetOpenModes(int& access, int& creation, int& share) const = 0;
    virtual bool GetBuffering(uint32& readSize, uint32& writeSize) const = 0;
    virtual bool SetBuffering(uint32 readSize, uint32 writeSize) = 0;
};
