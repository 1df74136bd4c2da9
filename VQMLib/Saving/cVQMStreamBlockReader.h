#pragma once
#include "HBFrame/Jaxell/cIHBIStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <bit>
#include <concepts>
#include <cstring>
#include <memory>

// Reads a run of fixed-width values whose stored size is known in one raw
// read, and hands them out one by one from little-endian bytes. The size is
// checked against what is left in the record before anything is allocated;
// a value taken past the block's end fails the block and reads as zero.
class cVQMStreamBlockReader
{
public:
    // Reads the next bytes of the stream into the block; false, with the
    // block empty, when the record holds fewer or the stream fails.
    bool Fill(cIHBIStream& stream, uint64 bytes) { return Fill(stream, VQMStreamRecord(stream), bytes); }
    // The same, with the bytes left taken from the stream's record as
    // VQMStreamRecord found it.
    bool Fill(cIHBIStream& stream, cIHBPersistDBSerialRecord* record, uint64 bytes)
    {
        mPosition = 0;
        mSize = 0;
        if (stream.GetError() || bytes > VQMRecordBytesLeft(record) || bytes > kLargestBlock)
            return mbOk = false;
        // Every byte is read over at once, so none is cleared first.
        if (bytes > mCapacity)
        {
            mBytes.reset(new uint8[size_t(bytes)]);
            mCapacity = size_t(bytes);
        }
        if (bytes > 0 && !stream.GetVoid(mBytes.get(), uint32(bytes)))
            return mbOk = false;
        mSize = size_t(bytes);
        return true;
    }

    bool Holds() const { return mPosition < mSize; }
    bool Ok() const { return mbOk; }

    template <class T>
    requires std::integral<T> || std::floating_point<T>
    void Take(T& value)
    {
        static_assert(std::endian::native == std::endian::little, "values are kept in the record's order");
        if (mSize - mPosition < sizeof(T))
        {
            value = T{};
            mbOk = false;
            return;
        }
        std::memcpy(&value, mBytes.get() + mPosition, sizeof(T));
        mPosition += sizeof(T);
    }

    // The next value: from the block while it holds bytes, else from the
    // stream itself.
    template <class T> void Read(cIHBIStream& stream, T& value)
    {
        if (Holds())
            Take(value);
        else
            StreamGet(stream, value);
    }

private:
    static void StreamGet(cIHBIStream& stream, uint8& value) { stream.GetUint8(value); }
    static void StreamGet(cIHBIStream& stream, int8& value) { stream.GetSint8(value); }
    static void StreamGet(cIHBIStream& stream, uint16& value) { stream.GetUint16(value); }
    static void StreamGet(cIHBIStream& stream, int16& value) { stream.GetSint16(value); }
    static void StreamGet(cIHBIStream& stream, uint32& value) { stream.GetUint32(value); }
    static void StreamGet(cIHBIStream& stream, int32& value) { stream.GetSint32(value); }
    static void StreamGet(cIHBIStream& stream, uint64& value) { stream.GetUint64(value); }
    static void StreamGet(cIHBIStream& stream, int64& value) { stream.GetSint64(value); }
    static void StreamGet(cIHBIStream& stream, float& value) { stream.GetFloat32(value); }
    static void StreamGet(cIHBIStream& stream, double& value) { stream.GetFloat64(value); }

    // A raw read takes a 32-bit size.
    static constexpr uint64 kLargestBlock = 0xFFFFFFFFu;

    std::unique_ptr<uint8[]> mBytes;
    size_t mCapacity = 0;
    size_t mSize = 0;
    size_t mPosition = 0;
    bool mbOk = true;
};
