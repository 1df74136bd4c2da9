#pragma once
#include "HBFrame/Jaxell/Files/cJXTextOStream.h"

#include <cstdio>

// An output file for logs and developer dumps. Binary mode writes the base
// stream's wire form, text mode decimal text; texts are written bare in both.
// A path without '/' names a file in the application's folder.
class cJXOFStream : public cJXTextOStream
{
public:
    cJXOFStream(const cIHBString& path, bool binary, bool byteOrder, bool flushAfterWrite, bool append);
    cJXOFStream(const char* path, bool binary, bool byteOrder, bool flushAfterWrite, bool append);
    ~cJXOFStream() override;
    cJXOFStream(const cJXOFStream&) = delete;
    cJXOFStream& operator=(const cJXOFStream&) = delete;

    void Flush() override;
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
    bool SetVoid(const void* bytes, uint32 count) override;
    bool GetError() const override;

private:
    std::FILE* mpFile = nullptr;
    bool mBinary;
    bool mFlushAfterWrite;
};
