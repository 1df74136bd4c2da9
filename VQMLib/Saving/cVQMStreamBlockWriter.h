#pragma once
#include "HBFrame/Jaxell/cIHBOStream.h"

#include <bit>
#include <concepts>
#include <cstring>
#include <vector>

// Gathers a run of fixed-width values as little-endian bytes and hands them
// to the stream in one raw write, instead of one virtual call per value. The
// bytes are those the stream's own typed writes would give. Whatever goes to
// the stream by another way (an object reference) must come after a Flush.
class cVQMStreamBlockWriter
{
public:
    explicit cVQMStreamBlockWriter(cIHBOStream& stream) : mStream(stream) {}
    cVQMStreamBlockWriter(const cVQMStreamBlockWriter&) = delete;
    cVQMStreamBlockWriter& operator=(const cVQMStreamBlockWriter&) = delete;

    template <class T>
    requires std::integral<T> || std::floating_point<T>
    void Put(T value)
    {
        static_assert(std::endian::native == std::endian::little, "values are kept in the record's order");
        const size_t at = mPending.size();
        mPending.resize(at + sizeof(T));
        std::memcpy(mPending.data() + at, &value, sizeof(T));
        if (mPending.size() >= kFlushBytes)
            Flush();
    }

    // Writes what is gathered; false once the stream has failed.
    bool Flush()
    {
        if (!mPending.empty())
            mStream.SetVoid(mPending.data(), uint32(mPending.size()));
        mPending.clear();
        return !mStream.GetError();
    }

private:
    // Large enough to make the raw writes rare, small enough to stay in cache.
    static constexpr size_t kFlushBytes = 64 * 1024;

    cIHBOStream& mStream;
    std::vector<uint8> mPending;
};
