#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cJXTypedStream.h"

// Turns raw bytes back into typed values (byte order as for cJXOStream);
// derived streams supply Skip, GetVoid, GetError and SetError. A stream that
// knows how many bytes are left says so through GetRemaining, and text lengths
// that run past them are refused before anything is read.
class cJXIStream : public cJXTypedStream<cIHBIStream>
{
public:
    bool GetSint8(int8& value) override;
    bool GetUint8(uint8& value) override;
    bool GetSint16(int16& value) override;
    bool GetUint16(uint16& value) override;
    bool GetSint32(int32& value) override;
    bool GetUint32(uint32& value) override;
    bool GetSint64(int64& value) override;
    bool GetUint64(uint64& value) override;
    bool GetFloat32(float& value) override;
    bool GetFloat64(double& value) override;
    bool GetJXCharStr(char* buffer, uint32 max) override;
    bool GetHBStr(cIHBString& text) override;
    bool GetHBSerializable(cIHBSerializable& object) override;

    ~cJXIStream() override = default;

    static constexpr uint64 kUnknownRemaining = ~uint64(0);

protected:
    // Puts the stream into its error state.
    virtual void SetError() = 0;
    // Bytes left to read, or kUnknownRemaining.
    virtual uint64 GetRemaining() const { return kUnknownRemaining; }

    template <typename T> bool GetOrdered(T& value);
    // The length prefix of a text; a malformed one, or one longer than the
    // bytes left, sets the error and gives 0.
    uint32 ReadLength();
};
