/*
 * An output stream that appends each SetVoid to a vector; after a failure it refuses writes until
 * Clear, which also drops the bytes.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cJXOStream.h"

#include <vector>

// Collects what is written in a growing memory block.
class cJXMemOStream : public cJXOStream
{
public:
    explicit cJXMemOStream(bool byteOrder = true) { mByteOrder = byteOrder; }

    void Flush() override {}
    bool SetVoid(const void* bytes, uint32 count) override;
    bool GetError() const override { return mError; }

    // The reference shows later writes and is emptied by Clear.
    const std::vector<uint8>& GetBytes() const { return mBytes; }
    void Clear();

private:
    std::vector<uint8> mBytes;
    bool mError = false;
};
