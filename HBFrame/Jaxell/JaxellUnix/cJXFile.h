#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// The system's file over a POSIX descriptor. The logical position runs ahead
// of the descriptor's own while data waits in the read or write buffer; every
// operation that needs the descriptor where the caller thinks it is writes
// the pending data out first. Created files get permission bits 0600.
class cJXFile : public cIHBFile
{
public:
    static constexpr uint32 kErrorNone = 0x20000000;
    static constexpr uint32 kErrorExists = 0x20000001;
    static constexpr uint32 kErrorAccessDenied = 0x20000002;
    static constexpr uint32 kDefaultBufferSize = 512;
    static constexpr uint32 kLargestBufferSize = 2048000;

    // GetAttribute / SetAttribute bits.
    enum eAttribute : uint32
    {
        kAttributeOwnerRead = 0x0001,
        kAttributeOwnerWrite = 0x0002,
        kAttributeOwnerExecute = 0x0004,
        kAttributeDirectory = 0x0008,
        kAttributeNormal = 0x0010,
        kAttributeUnusedMask = 0x00E0,
        kAttributeReadOnly = 0x1000,
    };
    // GetTime kinds.
    enum eTime : int
    {
        kTimeStatusChange = 1,
        kTimeModification = 2,
        kTimeAccess = 3,
    };

    cJXFile();
    explicit cJXFile(const cIHBString& path);
    // A null text leaves the path empty.
    explicit cJXFile(const char* path);
    cJXFile(const cJXFile&) = delete;
    cJXFile& operator=(const cJXFile&) = delete;
    ~cJXFile() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Open(int access, int creation, int share) override;
    bool IsOpen() const override { return mIsOpen; }
    // False when pending data could not be written or the descriptor
    // reported an error on closing; the file is closed either way.
    bool Close() override;
    uint32 Position() override;
    uint32 Length() override;
    bool SetLength(uint32 length) override;
    uint32 SeekToBegin() override;
    uint32 SeekToEnd() override;
    uint32 SeekToRelativePosition(int32 offset) override;
    uint32 SeekToPosition(uint32 position) override;
    uint32 Seek(int32 offset, int origin) override;
    bool Read(void* buffer, uint32 count) override;
    bool ReadWithCount(void* buffer, uint32& count) override;
    bool Write(const void* data, uint32 count) override;
    bool WriteWithCount(const void* data, uint32& count) override;
    // False when any buffered data was lost since the last Flush or Open.
    bool Flush() override;
    bool Remove() override;
    bool Rename(const cIHBString& newPath) override;
    bool Exists() override;
    bool Copy(const cIHBString& path, bool overwrite) override;
    bool Copy(const cIHBFile& other, bool overwrite) override;
    bool GetPath(cIHBString& out) const override;
    const cIHBString& GetPath() const override { return mPath; }
    const char* GetPathCStr() const override { return mPath.ToChar(); }
    bool SetPath(const cIHBString& path) override;
    bool SetPath(const char* path) override;
    bool GetOpenModes(int& access, int& creation, int& share) const override;
    bool GetBuffering(uint32& readSize, uint32& writeSize) const override;
    bool SetBuffering(uint32 readSize, uint32 writeSize) override;

    // Positioned transfers: one system call for a whole span, which leaves
    // the file's position where it was. Data waiting in the write buffer goes
    // out first, so both see the file as the caller wrote it. ReadAt delivers
    // up to count bytes, fewer at the end of the file.
    bool ReadAt(void* buffer, uint32 position, uint32& count);
    bool WriteAt(const void* data, uint32 position, uint32 count);

    // kErrorNone until something fails; then the error of the last failure.
    uint32 LastError() const { return mLastError; }

    static bool FileCreate(const cJXString& path, bool truncate);
    static bool FileExists(const cJXString& path);
    // Refuses to copy a file onto itself.
    static bool Copy(const cJXString& source, const cJXString& destination, bool overwrite);
    static bool GetAttribute(const cJXString& path, uint32 mask);
    static bool SetAttribute(const cJXString& path, uint32 mask, bool set);
    static uint32 GetTime(const cJXString& path, int kind);
    static bool IsFileWritable(const cJXString& path);
    static bool Remove(const cJXString& path);
    static bool Rename(const cJXString& from, const cJXString& to);
    static uint32 GetLength(const cJXString& path);
    static bool GetTempDirectory(cIHBString& out);
    // Creates a new empty file named prefix (ioName's text, "JX_" when empty),
    // a number and extension (".tmp" when null or empty); ioName receives it.
    static bool MakeTempPathName(cIHBString& ioName, const char* extension = nullptr);
    static bool MakeTempFileName(const cJXString& folder, cIHBString& ioName,
                                 const char* extension = nullptr);
    static bool GetPathExtension(const cJXString& path, cIHBString& out);
    static bool GetPathDirectory(const cJXString& path, cIHBString& out);
    static bool GetPathName(const cJXString& path, cIHBString& out, bool withExtension);
    static bool GetVolumeName(const cJXString& path, cIHBString& out);

protected:
    // The bytes the read buffer holds from the position on, refilling it when
    // the position has left it: lets a reader scan in place instead of
    // copying chunk by chunk. False on a read error; count 0 at the end.
    bool PeekBuffered(const uint8*& data, uint32& count);
    // Moves the position over count of the bytes PeekBuffered showed.
    void SkipBuffered(uint32 count) { mPosition += count; }

private:
    struct Buffer
    {
        uint32 size = kDefaultBufferSize; // 0: unbuffered
        std::vector<uint8> storage;       // allocated at first use
        uint32 offset = 0;                // file offset of the first byte
        uint32 count = 0;                 // valid or pending bytes
    };

    void RecordError(int error) { mLastError = uint32(error); }
    uint32 DescriptorOffset() const;
    bool MoveDescriptorToPosition();
    bool WriteOutBuffer();
    bool FillReadBuffer();
    // True when position lies within the read buffer's bytes or at their end.
    bool IsInReadBuffer(uint64 position) const;
    void CopyFromReadBuffer(uint8* out, uint32 wanted, uint32& delivered);
    bool ReadUnbuffered(void* buffer, uint32& count);
    bool WriteUnbuffered(const void* data, uint32& count);
    void BufferWrite(const uint8* data, uint32 count, bool& ok);

    cJXString mPath;
    bool mIsOpen = false;
    int mDescriptor = -1;
    int mAccess = 0;
    int mCreation = 0;
    int mShare = 0;
    uint32 mRefCount = 0;
    uint32 mLastError = kErrorNone;
    uint32 mPosition = 0;
    uint32 mDescriptorPosition = 0;
    Buffer mReadBuffer;
    Buffer mWriteBuffer;
    // Set when buffered bytes were dropped, until Flush or Close reports it.
    bool mDataLost = false;
};
