#pragma once
#include "HBFrame/Jaxell/cIHBOStream.h"
#include "HBFrame/Jaxell/cIHBVariant.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

// Turns typed values into raw bytes in the chosen byte order (true:
// little-endian); derived streams supply Flush, SetVoid and GetError.
// Texts carry an unsigned LEB128 length prefix and no terminator.
class cJXOStream : public cIHBOStream
{
public:
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool SetSint8(int8 value) override;
    bool SetUint8(uint8 value) override;
    bool SetSint16(int16 value) override;
    bool SetUint16(uint16 value) override;
    bool SetSint32(int32 value) override;
    bool SetUint32(uint32 value) override;
    bool SetSint64(int64 value) override;
    bool SetUint64(uint64 value) override;
    bool SetFloat32(float value) override;
    bool SetFloat64(double value) override;
    bool SetJXCharStr(const char* text) override;
    bool SetHBStr(const cIHBString& text) override;
    bool SetHBSerializable(const cIHBSerializable& object) override;
    void SetUserData(cIHBVariant* data) override;
    cIHBVariant* GetUserData() override;

    ~cJXOStream() override = default;
    virtual bool Init(bool byteOrder);
    virtual bool Shutdown();

protected:
    template <typename T> bool SetOrdered(T value);
    bool SetLengthPrefixed(const char* bytes, uint32 count);

    uint32 mRefCount = 0;
    bool mByteOrder = false;
    cJXAutoRefCount<cIHBVariant> mpUserData;
};
