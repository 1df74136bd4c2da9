/*
 * Declares typed reading in which each getter fills its argument and reports success as a bool. A
 * caller can test each result or read a run of values and ask GetError afterwards, provided the
 * stream keeps its error, as cJXMemIStream does.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBSerializable;
class cIHBVariant;

// A typed input stream: every saved object reads itself back through one.
class cIHBIStream : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x051B11BD;

    virtual bool Skip(uint32 count) = 0;
    virtual bool GetSint8(int8& value) = 0;
    virtual bool GetUint8(uint8& value) = 0;
    virtual bool GetSint16(int16& value) = 0;
    virtual bool GetUint16(uint16& value) = 0;
    virtual bool GetSint32(int32& value) = 0;
    virtual bool GetUint32(uint32& value) = 0;
    virtual bool GetSint64(int64& value) = 0;
    virtual bool GetUint64(uint64& value) = 0;
    virtual bool GetFloat32(float& value) = 0;
    virtual bool GetFloat64(double& value) = 0;
    // buffer must hold max + 1 bytes.
    virtual bool GetJXCharStr(char* buffer, uint32 max) = 0;
    virtual bool GetHBStr(cIHBString& text) = 0;
    virtual bool GetHBSerializable(cIHBSerializable& object) = 0;
    // Raw bytes, with no byte order applied; cJXIStream builds its number getters on this call.
    virtual bool GetVoid(void* bytes, uint32 count) = 0;
    virtual bool GetError() const = 0;
    virtual void SetUserData(cIHBVariant* data) = 0;
    virtual cIHBVariant* GetUserData() = 0;
};
