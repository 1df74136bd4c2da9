#pragma once
#include "HBFrame/Jaxell/Files/cJXTextOStream.h"

// The process's standard error as a text stream: texts are written bare,
// numbers as decimal text.
class cJXStdErrOStream : public cJXTextOStream
{
public:
    void Flush() override;
    bool SetJXCharStr(const char* text) override;
    bool SetVoid(const void* bytes, uint32 count) override;
    bool GetError() const override;
};
