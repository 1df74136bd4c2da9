#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

// An open record of a segment, read and written as raw bytes at a position.
class cIHBPersistDBRecord : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE56B8F03;

    virtual cHBPersistResourceKey GetKey() const = 0;
    // Bit 0 readable, bit 1 writable; 0 once closed.
    virtual uint16 GetAccessFlags() const = 0;
    virtual bool Close() = 0;
    virtual bool GetFieldVoid(void* bytes, uint32 size) = 0;
    virtual bool SetFieldVoid(const void* bytes, uint32 size) = 0;
    virtual uint32 GetSize() = 0;
    virtual bool SetSize(uint32 size) = 0;
    virtual uint32 GetPosition() = 0;
    virtual bool SeekAbsolute(uint32 position) = 0;
    virtual bool SeekRelative(int32 offset) = 0;
};
