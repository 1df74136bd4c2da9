/*
 * Declares a reference-counted cIHBFile whose contents come from a vector handed to the
 * constructor. Calls that would change the data or the path are answered inline with false, and
 * the seek shortcuts all go through Seek or SeekToPosition. The object deletes itself in Release,
 * so one that is shared by reference must be created with new.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// A read-only file over bytes held in memory, for readers that take a file
// (a settings file, a codec) when the bytes must never touch the disk. Opens
// for reading only; every write, rename, copy or removal fails.
class cJXMemoryFile : public cIHBFile
{
public:
    explicit cJXMemoryFile(std::vector<uint8> bytes);
    ~cJXMemoryFile() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Open(int access, int creation, int share) override;
    bool IsOpen() const override { return mOpen; }
    bool Close() override;
    uint32 Position() override;
    // Works on a closed file too, unlike Position.
    uint32 Length() override;
    bool SetLength(uint32) override { return false; }
    uint32 SeekToBegin() override { return SeekToPosition(0); }
    // The end itself is a valid position, from which ReadWithCount gives 0 bytes.
    uint32 SeekToEnd() override { return SeekToPosition(Length()); }
    uint32 SeekToRelativePosition(int32 offset) override { return Seek(offset, kSeekCurrent); }
    uint32 SeekToPosition(uint32 position) override;
    uint32 Seek(int32 offset, int origin) override;
    bool Read(void* buffer, uint32 count) override;
    bool ReadWithCount(void* buffer, uint32& count) override;
    bool Write(const void*, uint32) override { return false; }
    bool WriteWithCount(const void*, uint32& count) override;
    bool Flush() override { return mOpen; }
    bool Remove() override { return false; }
    bool Rename(const cIHBString&) override { return false; }
    bool Exists() override { return true; }
    bool Copy(const cIHBString&, bool) override { return false; }
    bool Copy(const cIHBFile&, bool) override { return false; }
    bool GetPath(cIHBString&) const override { return false; }
    // Returns a reference, so it needs a string that lives as long as the file; mNoPath serves for
    // that.
    const cIHBString& GetPath() const override { return mNoPath; }
    const char* GetPathCStr() const override { return nullptr; }
    bool SetPath(const cIHBString&) override { return false; }
    bool SetPath(const char*) override { return false; }
    bool GetOpenModes(int& access, int& creation, int& share) const override;
    bool GetBuffering(uint32&, uint32&) const override { return false; }
    // Accepted without effect, as there are no buffers to size.
    bool SetBuffering(uint32, uint32) override { return true; }

private:
    // Starts at 0: the creator has to call AddRef or QueryInterface to hold the first reference.
    uint32 mRefCount = 0;
    std::vector<uint8> mBytes;
    // Stays between 0 and mBytes.size(); it survives Close, but Open resets it.
    uint32 mPosition = 0;
    bool mOpen = false;
    int mShare = 0;
    const cJXString mNoPath;
};
