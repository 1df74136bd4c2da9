#pragma once
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Files/cJXTypedStream.h"

// Turns typed values into raw bytes in the chosen byte order (true:
// little-endian); derived streams supply Flush, SetVoid and GetError.
// Texts carry an unsigned LEB128 length prefix and no terminator.
class cJXOStream : public cJXTypedStream<cIHBOStream>
{
public:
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

    ~cJXOStream() override = default;

protected:
    template <typename T> bool SetOrdered(T value);
    bool SetLengthPrefixed(const char* bytes, uint32 count);
};
