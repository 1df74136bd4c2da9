/*
 * Serves sequential and random reads from one buffered window of the stream. Seek and Skip only
 * move the position; the stream itself is touched when Read finds that position outside the window
 * and calls Fill. Failure is sticky, so a parser can make several reads and test Failed() once.
 */
#include "HBFrame/Package/Pictavo/pictavo/cPictavoStreamReader.h"

#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint64 kBufferSize = 65536;
}

cPictavoStreamReader::cPictavoStreamReader(GSTREAM* stream)
    : mpStream(stream), mLength(uint64(glen(stream))), mBuffer(kBufferSize)
{
}

bool cPictavoStreamReader::Fail()
{
    mFailed = true;
    return false;
}

bool cPictavoStreamReader::Seek(uint64 position)
{
    // The end itself is a valid position, where nothing remains to read.
    if (mFailed || position > mLength)
        return Fail();
    mPosition = position;
    return true;
}

bool cPictavoStreamReader::Skip(uint64 count)
{
    // Comparing with the remainder avoids the overflow that position + count could have.
    if (mFailed || count > Remaining())
        return Fail();
    mPosition += count;
    return true;
}

// Loads the buffer from the current position.
bool cPictavoStreamReader::Fill()
{
    const int want = int(std::min<uint64>(kBufferSize, Remaining()));
    if (!gseek(mpStream, int(mPosition)) || gread(mpStream, mBuffer.data(), want) != want)
        return Fail();
    mBufferStart = mPosition;
    mBuffered = uint64(want);
    return true;
}

bool cPictavoStreamReader::Read(void* bytes, uint64 count)
{
    if (mFailed || count > Remaining())
        return Fail();
    auto* out = static_cast<uint8*>(bytes);
    while (count > 0)
    {
        // Runs again for each window a long read crosses; count is within the remainder, so Fill
        // has at least one byte to load.
        if (mPosition < mBufferStart || mPosition >= mBufferStart + mBuffered)
            if (!Fill())
                return false;
        const uint64 offset = mPosition - mBufferStart;
        const uint64 chunk = std::min(count, mBuffered - offset);
        std::memcpy(out, mBuffer.data() + offset, size_t(chunk));
        out += chunk;
        mPosition += chunk;
        count -= chunk;
    }
    return true;
}

uint8 cPictavoStreamReader::U8()
{
    // Stays 0 when the read is refused.
    uint8 value = 0;
    Read(&value, 1);
    return value;
}

uint16 cPictavoStreamReader::U16()
{
    uint8 bytes[2] = {};
    Read(bytes, 2);
    return uint16(bytes[0] | bytes[1] << 8);
}

uint32 cPictavoStreamReader::U32()
{
    uint8 bytes[4] = {};
    Read(bytes, 4);
    return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
}
