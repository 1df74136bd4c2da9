#include "HBFrame/Jaxell/Files/JXRefPack.h"

#include <cstring>

namespace
{
// Bit 7 of the first magic byte widens the size fields from 3 to 4 bytes;
// bit 0 announces a compressed-size field before the uncompressed size.
long SizeFieldLength(const uint8* stream)
{
    return (stream[0] & 0x80) ? 4 : 3;
}

long HeaderLength(const uint8* stream)
{
    return 2 + SizeFieldLength(stream) * ((stream[0] & 1) ? 2 : 1);
}

long ReadSize(const uint8* sizeField, long fieldLength)
{
    long size = 0;
    for (long i = 0; i < fieldLength; ++i)
        size = (size << 8) | sizeField[i];
    return size;
}

// Decodes into [out, outEnd) exactly; every command is checked against the
// input left, the room left and the bytes already produced before it runs.
// The fast paths copy in whole words when at least a word of slack remains
// on both sides, so they never touch a byte outside the buffers.
class cRefPackDecoder
{
public:
    cRefPackDecoder(const uint8* in, const uint8* inEnd, uint8* out, uint8* outEnd)
        : mIn(in), mInEnd(inEnd), mOutStart(out), mOut(out), mOutEnd(outEnd)
    {
    }

    // Runs the commands up to and including the end command.
    bool Run()
    {
        for (;;)
        {
            if (mIn >= mInEnd)
                return false;
            const uint32 first = mIn[0];
            if (first < 0x80)
            {
                if (!Need(2))
                    return false;
                const uint32 distance = (((first & 0x60) << 3) | mIn[1]) + 1;
                mIn += 2;
                if (!Literals(first & 3) || !Copy(((first >> 2) & 7) + 3, distance))
                    return false;
            }
            else if (first < 0xC0)
            {
                if (!Need(3))
                    return false;
                const uint32 distance = (((mIn[1] & 0x3F) << 8) | mIn[2]) + 1;
                const uint32 literals = mIn[1] >> 6;
                mIn += 3;
                if (!Literals(literals) || !Copy((first & 0x3F) + 4, distance))
                    return false;
            }
            else if (first < 0xE0)
            {
                if (!Need(4))
                    return false;
                const uint32 distance = (((first & 0x10) << 12) | (mIn[1] << 8) | mIn[2]) + 1;
                const uint32 length = (((first & 0x0C) << 6) | mIn[3]) + 5;
                mIn += 4;
                if (!Literals(first & 3) || !Copy(length, distance))
                    return false;
            }
            else
            {
                ++mIn;
                if (first < 0xFC)
                {
                    if (!Literals(((first & 0x1F) + 1) * 4))
                        return false;
                }
                else
                    return Literals(first & 3) && mOut == mOutEnd;
            }
        }
    }

    const uint8* InputPosition() const { return mIn; }

private:
    bool Need(long bytes) const { return mInEnd - mIn >= bytes; }

    bool Literals(uint32 count)
    {
        if (long(count) > mInEnd - mIn || long(count) > mOutEnd - mOut)
            return false;
        if (count == 0)
            return true;
        if (count <= 4 && mInEnd - mIn >= 4 && mOutEnd - mOut >= 4)
            std::memcpy(mOut, mIn, 4);
        else
            std::memcpy(mOut, mIn, count);
        mIn += count;
        mOut += count;
        return true;
    }

    bool Copy(uint32 length, uint32 distance)
    {
        if (long(distance) > mOut - mOutStart || long(length) > mOutEnd - mOut)
            return false;
        const uint8* from = mOut - distance;
        uint8* to = mOut;
        mOut += length;
        if (distance >= 8 && mOutEnd - to >= long(length) + 8)
        {
            // Each word is read only after the bytes it covers were written.
            for (uint32 done = 0; done < length; done += 8)
                std::memcpy(to + done, from + done, 8);
        }
        else if (distance == 1)
            std::memset(to, *from, length);
        else
        {
            // A distance shorter than the length repeats the last bytes.
            for (uint32 k = 0; k < length; ++k)
                to[k] = from[k];
        }
        return true;
    }

    const uint8* mIn;
    const uint8* mInEnd;
    uint8* const mOutStart;
    uint8* mOut;
    uint8* const mOutEnd;
};
} // namespace

long sizeref(const char* stream, long streamLength)
{
    const auto* bytes = reinterpret_cast<const uint8*>(stream);
    if (stream == nullptr || streamLength < 1 || streamLength < HeaderLength(bytes))
        return -1;
    const long field = SizeFieldLength(bytes);
    return ReadSize(bytes + HeaderLength(bytes) - field, field);
}

long decoderef(const char* stream, long streamLength, long* consumed, char* dst, long capacity)
{
    if (consumed != nullptr)
        *consumed = 0;
    if (stream == nullptr)
        return 0;
    const long size = sizeref(stream, streamLength);
    if (size < 0 || size > capacity)
        return -1;
    const auto* bytes = reinterpret_cast<const uint8*>(stream);
    auto* out = reinterpret_cast<uint8*>(dst);
    cRefPackDecoder decoder(bytes + HeaderLength(bytes), bytes + streamLength, out, out + size);
    if (!decoder.Run())
        return -1;
    if (consumed != nullptr)
        *consumed = decoder.InputPosition() - bytes;
    return size;
}
