#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cIVQMCOMSerializer.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>
#include <memory>

// Reads a run of fixed-width values whose stored size is known in one raw
// read, and hands them out one by one from little-endian bytes. The size is
// checked against what is left in the record before anything is allocated;
// a value taken past the block's end fails the block and reads as zero.
//
// A reader that knows the least the fields still to come take may let the
// block read that far ahead (AllowAhead): then Hold and Get keep what the
// block holds and read the rest of a value, or of a run, together with the
// next bytes allowed, and object references come from the block too. The
// stream is never read past the bytes allowed or asked for, so whatever
// reads it after them finds it where the fields end.
class cVQMStreamBlockReader
{
public:
    // Reads the next bytes of the stream into the block, in place of what it
    // held (so not while it reads ahead); false, with the block empty, when
    // the record holds fewer or the stream fails.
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
        Reserve(size_t(bytes));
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

    // The next bytes of the stream, from where reading stands, belong to
    // fields still to be read: the block may read up to that many ahead.
    // An allowance never shrinks one given before.
    void AllowAhead(uint64 bytes)
    {
        const size_t held = mSize - mPosition;
        if (bytes > held)
            mAhead = std::max(mAhead, bytes - held);
    }

    // Reads nothing more ahead than what a value asks for.
    void StopAhead() { mAhead = 0; }

    // The bytes left to read: those the block holds and the record's.
    uint64 BytesLeft(cIHBPersistDBSerialRecord* record) const
    {
        const uint64 left = VQMRecordBytesLeft(record);
        const uint64 held = mSize - mPosition;
        return left > ~uint64(0) - held ? ~uint64(0) : left + held;
    }

    // Makes the block hold the next bytes of the stream: what it holds stays
    // and the rest is read, with as much more of what AllowAhead allowed as
    // a read takes at once. False, with the block failed, when the record
    // holds fewer or the stream fails.
    bool Hold(cIHBIStream& stream, cIHBPersistDBSerialRecord* record, uint64 bytes)
    {
        const size_t held = mSize - mPosition;
        if (bytes <= held)
            return mbOk;
        const uint64 missing = bytes - held;
        const uint64 left = VQMRecordBytesLeft(record);
        if (!mbOk || stream.GetError() || missing > left || bytes > kLargestBlock)
            return mbOk = false;
        // A stream that cannot tell its bytes left is read no further than
        // asked: what follows the fields may not be there.
        const uint64 ahead = record ? std::min(mAhead, kReadAheadBytes) : 0;
        const uint64 read = std::min(std::max(missing, ahead), left);
        // What is held moves to the front, so that a value read in two parts
        // lies in one piece.
        if (held + read > mCapacity)
        {
            std::unique_ptr<uint8[]> grown(new uint8[size_t(held + read)]);
            if (held > 0)
                std::memcpy(grown.get(), mBytes.get() + mPosition, held);
            mBytes = std::move(grown);
            mCapacity = size_t(held + read);
        }
        else if (held > 0 && mPosition > 0)
            std::memmove(mBytes.get(), mBytes.get() + mPosition, held);
        mPosition = 0;
        mSize = held;
        if (!stream.GetVoid(mBytes.get() + held, uint32(read)))
            return mbOk = false;
        mSize = held + size_t(read);
        mAhead -= std::min(mAhead, read);
        return true;
    }

    // The next value: from the block, read ahead into it where allowed,
    // else from the stream itself.
    template <class T>
    requires std::integral<T> || std::floating_point<T>
    void Get(cIHBIStream& stream, cIHBPersistDBSerialRecord* record, T& value)
    {
        if (mSize - mPosition < sizeof(T) && (Holds() || mAhead > 0) && !Hold(stream, record, sizeof(T)))
        {
            value = T{};
            return;
        }
        Read(stream, value);
    }

    // The next object reference, as iid with a reference in out, or null
    // for none: from the block, as Get takes values, else read from the game
    // stream. False when it names an object that cannot be made or is not
    // of iid, or too few bytes are left.
    bool Reference(cIHBIStream& stream, cIHBPersistDBSerialRecord* record, cIVQMDBSegmentIStream& game,
                   uint32 iid, void** out)
    {
        *out = nullptr;
        if (!Holds() && mAhead == 0)
            return VQMReadHBSerializable(game, iid, out);
        // As many as the longest reference takes, where they may be read.
        const size_t held = mSize - mPosition;
        const uint64 within = held + std::min(mAhead, VQMRecordBytesLeft(record));
        uint64 wanted = std::min<uint64>(cIVQMCOMSerializer::kLongestReference, within);
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            if (!Hold(stream, record, wanted))
                return false;
            uint32 used = 0;
            const uint32 size =
                uint32(std::min<size_t>(mSize - mPosition, cIVQMCOMSerializer::kLongestReference));
            if (VQMFindHBSerializable(game, iid, mBytes.get() + mPosition, size, used, out))
            {
                mPosition += used;
                return true;
            }
            // Only a reference longer than the bytes at hand is read on.
            if (used <= size)
                return false;
            wanted = used;
        }
        return false;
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

    void Reserve(size_t bytes)
    {
        if (bytes <= mCapacity)
            return;
        mBytes.reset(new uint8[bytes]);
        mCapacity = bytes;
    }

    // A raw read takes a 32-bit size.
    static constexpr uint64 kLargestBlock = 0xFFFFFFFFu;
    // Read ahead at once: enough to make the raw reads rare, little enough
    // to stay in cache while the values are taken.
    static constexpr uint64 kReadAheadBytes = 32 * 1024;

    std::unique_ptr<uint8[]> mBytes;
    size_t mCapacity = 0;
    size_t mSize = 0;
    size_t mPosition = 0;
    // The bytes the block may still read past what a value needs.
    uint64 mAhead = 0;
    bool mbOk = true;
};
