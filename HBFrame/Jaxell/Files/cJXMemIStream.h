#pragma once
#include "HBFrame/Jaxell/Files/cJXIStream.h"

// Reads typed values from a memory block it does not own. This is the bounded
// reader for outside bytes: no read or skip goes past the block's end; one
// that would fails, reads nothing and puts the stream in error.
class cJXMemIStream : public cJXIStream
{
public:
    cJXMemIStream(const void* bytes, uint64 size, bool byteOrder = true);

    bool Skip(uint32 count) override;
    bool GetVoid(void* bytes, uint32 count) override;
    bool GetError() const override { return mError; }

    uint64 GetPosition() const { return mPosition; }
    // Moves to an absolute position inside the block; false (and the error)
    // beyond its end.
    bool SetPosition(uint64 position);
    uint64 GetRemaining() const override { return mSize - mPosition; }

protected:
    void SetError() override { mError = true; }

private:
    // True when count more bytes are there; otherwise sets the error.
    bool Has(uint64 count);

    const uint8* mBytes;
    uint64 mSize;
    uint64 mPosition = 0;
    bool mError = false;
};
