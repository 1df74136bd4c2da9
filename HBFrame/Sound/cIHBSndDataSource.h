#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cHBPersistResourceKey;
class cIHBString;
struct tHBSndWaveFormat;

// The sample data of one sound as PCM with its format, however it is stored:
// sounds read a source into memory before they play it.
class cIHBSndDataSource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AFD825F;

    virtual ~cIHBSndDataSource() = default;

    // Sources read from a file by path; those over package records refuse.
    virtual bool SetPath(const char* path) = 0;
    virtual bool GetPath(cIHBString& path) = 0;
    virtual bool SetKey(const cHBPersistResourceKey& key) = 0;
    virtual bool GetKey(cHBPersistResourceKey& key) = 0;
    // Opens the record and reads its header.
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() = 0;
    // The size of the decoded PCM in bytes.
    virtual uint32 GetDataSize() = 0;
    // The whole decoded data in one buffer; nested locks share it and the
    // last unlock frees it.
    virtual bool Lock(uint8** data, uint32* size) = 0;
    virtual bool Unlock() = 0;
    virtual bool IsLocked() = 0;
    // Copies the next bytes of PCM; the count delivered.
    virtual uint32 ReadPart(uint8* destination, int32 length) = 0;
    // Reads again from the first byte.
    virtual bool ReadReset() = 0;
    // Valid while the source is open.
    virtual const tHBSndWaveFormat* GetWaveFormat() = 0;
    // Whether this kind of source can read the record; decided once.
    virtual bool DataIsValid() = 0;
    virtual bool SetDataIsValid(bool valid) = 0;
    // The bytes delivered so far.
    virtual uint32 GetPosition() = 0;
    virtual bool SetPosition(uint32 position) = 0;
};
