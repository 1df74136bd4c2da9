#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

#include <vector>

// The bounded reader of the codecs that parse their format themselves: every
// read, skip and seek is checked against the stream's length (glen) before it
// happens, and the first one that would go past it fails, reads nothing and
// leaves the reader failed. Reads are buffered, so byte-sized reads are cheap.
class cPictavoStreamReader
{
public:
    explicit cPictavoStreamReader(GSTREAM* stream);

    bool Seek(uint64 position);
    bool Skip(uint64 count);
    bool Read(void* bytes, uint64 count);
    uint8 U8();
    uint16 U16();
    uint32 U32();

    bool Failed() const { return mFailed; }
    uint64 Position() const { return mPosition; }
    uint64 Length() const { return mLength; }
    uint64 Remaining() const { return mLength - mPosition; }

private:
    bool Fail();
    bool Fill();

    GSTREAM* mpStream;
    uint64 mLength;
    uint64 mPosition = 0;
    std::vector<uint8> mBuffer;
    // The stream position of mBuffer[0], and how many bytes it holds.
    uint64 mBufferStart = 0;
    uint64 mBuffered = 0;
    bool mFailed = false;
};
