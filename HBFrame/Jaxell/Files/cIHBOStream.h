/*
 * Declares typed writing, the counterpart of cIHBIStream: each setter takes one value and reports
 * success as a bool. The calls must be made in the same order as the reads that will later fetch
 * the values, because the interface passes no names or tags.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBSerializable;
class cIHBVariant;

// A typed output stream: every saved object writes itself through one.
class cIHBOStream : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC51B11CB;

    virtual void Flush() = 0;
    virtual bool SetSint8(int8 value) = 0;
    virtual bool SetUint8(uint8 value) = 0;
    virtual bool SetSint16(int16 value) = 0;
    virtual bool SetUint16(uint16 value) = 0;
    virtual bool SetSint32(int32 value) = 0;
    virtual bool SetUint32(uint32 value) = 0;
    virtual bool SetSint64(int64 value) = 0;
    virtual bool SetUint64(uint64 value) = 0;
    virtual bool SetFloat32(float value) = 0;
    virtual bool SetFloat64(double value) = 0;
    virtual bool SetJXCharStr(const char* text) = 0;
    virtual bool SetHBStr(const cIHBString& text) = 0;
    virtual bool SetHBSerializable(const cIHBSerializable& object) = 0;
    // Writes raw bytes without their count, so the reader must know it already.
    virtual bool SetVoid(const void* bytes, uint32 count) = 0;
    virtual bool GetError() const = 0;
    virtual void SetUserData(cIHBVariant* data) = 0;
    virtual cIHBVariant* GetUserData() = 0;
};
