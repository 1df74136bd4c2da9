#pragma once
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cIVQMCOMSerializer.h"

#include <bit>
#include <concepts>
#include <cstring>
#include <memory>

// Gathers a run of fixed-width values as little-endian bytes and hands them
// to the stream in one raw write, instead of one virtual call per value. The
// bytes are those the stream's own typed writes would give. A game stream's
// object references join the values; whatever goes to the stream by
// another way must come after a Flush.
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
        if (mUsed + sizeof(T) > kFlushBytes)
            Flush();
        std::memcpy(mPending.get() + mUsed, &value, sizeof(T));
        mUsed += sizeof(T);
    }

    // A reference to the object, in the bytes the game stream writes for
    // one; false, with nothing put, when it can write none.
    bool PutReference(cIVQMDBSegmentOStream& game, const cIHBUnknown* object)
    {
        if (mUsed + cIVQMCOMSerializer::kLongestReference > kFlushBytes)
            Flush();
        const uint32 written = VQMEncodeHBSerializable(game, object, mPending.get() + mUsed);
        mUsed += written;
        return written != 0;
    }

    // Writes what is gathered; false once the stream has failed.
    bool Flush()
    {
        if (mUsed > 0)
            mStream.SetVoid(mPending.get(), uint32(mUsed));
        mUsed = 0;
        return !mStream.GetError();
    }

private:
    // Large enough to make the raw writes rare, small enough to stay in cache.
    static constexpr size_t kFlushBytes = 64 * 1024;

    cIHBOStream& mStream;
    // Left uninitialised: only the bytes put are ever written.
    std::unique_ptr<uint8[]> mPending{new uint8[kFlushBytes]};
    size_t mUsed = 0;
};
