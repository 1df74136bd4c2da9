#pragma once
#include "HBFrame/Jaxell/Files/cJXIStream.h"

// Has nothing to give: every read fails and leaves the stream in error.
class cJXNullIStream : public cJXIStream
{
public:
    bool Skip(uint32) override;
    bool GetVoid(void*, uint32) override;
    bool GetError() const override { return mError; }

protected:
    void SetError() override { mError = true; }

private:
    bool mError = false;
};
