#pragma once
#include "HBFrame/Jaxell/Files/cJXOStream.h"

// Writes numbers as decimal text through SetJXCharStr, which the derived
// stream frames as it likes; nothing separates consecutive values.
class cJXTextOStream : public cJXOStream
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
    bool SetHBStr(const cIHBString& text) override;

protected:
    template <typename T> bool SetDecimal(T value);
    // Both float sizes print as single precision, six significant digits.
    bool SetShortFloat(float value);
};
