/*
 * Writes vectors, rectangles, resource keys, iterators, grids, curves and occupant lists to
 * streams and reads them back in the same order. Counts of elements are checked against a bound
 * and against the bytes left in the record before memory is set aside for them. Vectors, grids and
 * curves are read into temporaries that replace the target once complete, whereas an occupant list
 * is emptied first and filled as references arrive. Occupant lists and variants need a game
 * stream.
 */
#include "VQMLib/Saving/VQMStreamOperators.h"

#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/BoundaryIterator.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMReadWhole.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
// Being the largest uint64, it lets the size checks below pass when a stream cannot tell how much
// is left, so the bound on the count is then the remaining limit.
constexpr uint64 kUnknownBytesLeft = std::numeric_limits<uint64>::max();
// The smallest object reference: a 32-bit null ID of an older file.
constexpr uint64 kSmallestReference = 4;

// The record behind a game stream or a serial record; null for any other stream.
cJXAutoRefCount<cIHBPersistDBSerialRecord> RecordOf(cIHBIStream& stream)
{
    cJXAutoRefCount<cIHBPersistDBSerialRecord> record;
    cJXAutoRefCount<cIVQMDBSegmentIStream> game;
    if (stream.QueryInterface(cIVQMDBSegmentIStream::kIID, game.AsPPVoidParam()))
        record = game->GetRecord();
    else
        stream.QueryInterface(cIHBPersistDBSerialRecord::kIID, record.AsPPVoidParam());
    return record;
}

} // namespace

uint64 VQMStreamBytesLeft(cIHBIStream& stream)
{
    return VQMRecordBytesLeft(RecordOf(stream));
}

uint64 VQMRecordBytesLeft(cIHBPersistDBSerialRecord* record)
{
    if (!record)
        return kUnknownBytesLeft;
    const uint32 size = record->GetSize();
    const uint32 position = record->GetPosition();
    // At or past the end the answer is 0, where a plain unsigned subtraction would wrap to a huge
    // number.
    return position < size ? size - position : 0;
}

cJXAutoRefCount<cIHBPersistDBSerialRecord> VQMStreamRecord(cIHBIStream& stream)
{
    return RecordOf(stream);
}

bool VQMReadBoundedCount(cIHBIStream& stream, uint64 bytesEach, uint32& count)
{
    // The product is taken in 64 bits, where a 32-bit one could wrap round to a small need. With
    // 100 bytes left and 8 each, 12 passes (96) and 13 fails (104). Unlike ReadCountWithin, a
    // refusal here skips nothing.
    return stream.GetUint32(count) && uint64(count) * bytesEach <= VQMStreamBytesLeft(stream);
}

void VQMWriteFloat3(cIHBOStream& stream, const float values[3])
{
    for (int i = 0; i < 3; ++i)
        stream.SetFloat32(values[i]);
}

void VQMReadFloat3(cIHBIStream& stream, float values[3])
{
    // Gathered first, so a short stream leaves values as they were rather than with one or two new
    // numbers.
    float read[3];
    if (stream.GetFloat32(read[0]) && stream.GetFloat32(read[1]) && stream.GetFloat32(read[2]))
        std::copy(read, read + 3, values);
}

namespace
{
// Reads a count of items of at least bytesEach bytes. Over the bound it is
// read as nothing more; past the bytes left the stream fails as a read past
// the end would, and nothing is allocated for it. A stream that cannot tell
// what is left is read item by item, growing only with what arrives.
bool ReadCountWithin(cIHBIStream& stream, cIHBPersistDBSerialRecord* record, uint32& count, uint32 bound,
                     uint64 bytesEach)
{
    // A number over the bound is still stored in count, so callers have to go by the result and
    // not by count.
    if (!stream.GetUint32(count) || count > bound)
        return false;
    const uint64 needed = count * bytesEach;
    if (needed <= VQMRecordBytesLeft(record))
        return true;
    // Skip takes 32 bits, so a larger need is capped: 2^32 bytes would otherwise be cut to 0 and
    // skip nothing.
    stream.Skip(uint32(std::min<uint64>(needed, std::numeric_limits<uint32>::max())));
    return false;
}

bool ReadCount(cIHBIStream& stream, uint32& count, uint32 bound, uint64 bytesEach)
{
    return ReadCountWithin(stream, RecordOf(stream), count, bound, bytesEach);
}

// The vector and grid templates pick the stored width through these overloads, by element type. A
// new element type needs a GetValue and a SetValue of the same width, or it would not read back.
bool GetValue(cIHBIStream& stream, float& value)
{
    return stream.GetFloat32(value);
}
bool GetValue(cIHBIStream& stream, uint8& value)
{
    return stream.GetUint8(value);
}
bool GetValue(cIHBIStream& stream, uint32& value)
{
    return stream.GetUint32(value);
}
bool GetValue(cIHBIStream& stream, uint16& value)
{
    return stream.GetUint16(value);
}
bool GetValue(cIHBIStream& stream, bool& value)
{
    uint8 byte = 0;
    if (!stream.GetUint8(byte))
        return false;
    value = byte != 0;
    return true;
}
void SetValue(cIHBOStream& stream, float value)
{
    stream.SetFloat32(value);
}
void SetValue(cIHBOStream& stream, uint8 value)
{
    stream.SetUint8(value);
}
void SetValue(cIHBOStream& stream, uint32 value)
{
    stream.SetUint32(value);
}
void SetValue(cIHBOStream& stream, uint16 value)
{
    stream.SetUint16(value);
}
void SetValue(cIHBOStream& stream, bool value)
{
    stream.SetUint8(value ? 1 : 0);
}

// count values into values, which is replaced only when all of them arrived.
template <class T> bool ReadValues(cIHBIStream& stream, uint32 count, std::vector<T>& values)
{
    std::vector<T> read;
    // Reserving relies on the caller having checked count against the bytes left. Where those are
    // unknown the vector grows as values arrive, so a count larger than the data meets the end of
    // the stream instead of one large allocation.
    if (VQMStreamBytesLeft(stream) != kUnknownBytesLeft)
        read.reserve(count);
    for (uint32 i = 0; i < count; ++i)
    {
        T value{};
        if (!GetValue(stream, value))
            return false;
        read.push_back(value);
    }
    values = std::move(read);
    return true;
}

template <class T> void WriteVector(cIHBOStream& stream, const std::vector<T>& values)
{
    // The layout is a 32-bit count, then the elements back to back: three uint16 values take 4 + 6
    // = 10 bytes.
    stream.SetUint32(uint32(values.size()));
    for (const T value : values)
        SetValue(stream, value);
}

template <class T> void ReadVector(cIHBIStream& stream, std::vector<T>& values)
{
    uint32 count = 0;
    // sizeof(T) stands for the streamed width, which holds for the float, uint8 and uint32 vectors
    // read through here. A refused count leaves values as they were.
    if (ReadCount(stream, count, kVQMMaxStreamedVectorSize, sizeof(T)))
        ReadValues(stream, count, values);
}

template <class T> void WriteGrid(cIHBOStream& stream, const std::vector<std::vector<T>>& grid)
{
    const uint32 columns = grid.empty() ? 0 : uint32(grid.front().size());
    stream.SetUint32(uint32(grid.size()));
    stream.SetUint32(columns);
    // The first row sets the width; shorter rows are filled up with T() and longer ones cut, since
    // the reader expects rows times columns cells. Rows of 3 and 1 cells go out as 2, 3 and then
    // six cells, the last two of them zero.
    for (const auto& row : grid)
        for (uint32 column = 0; column < columns; ++column)
            SetValue(stream, column < row.size() ? T(row[column]) : T());
}

template <class T> void ReadGrid(cIHBIStream& stream, std::vector<std::vector<T>>& grid)
{
    uint32 rows = 0, columns = 0;
    if (!stream.GetUint32(rows) || !stream.GetUint32(columns) || rows > kVQMMaxStreamedVectorSize ||
        columns > kVQMMaxStreamedVectorSize)
        return;
    // Both grid types streamed here store one byte per cell, so the number of cells is also the
    // number of bytes. The product is 64-bit because two 32-bit sizes multiplied can exceed 32
    // bits.
    const uint64 needed = uint64(rows) * columns;
    if (needed > VQMStreamBytesLeft(stream))
    {
        stream.Skip(uint32(std::min<uint64>(needed, std::numeric_limits<uint32>::max())));
        return;
    }
    // Rows are filled in a grid of their own; when one comes up short, the caller's grid keeps its
    // old cells.
    std::vector<std::vector<T>> read(rows);
    for (auto& row : read)
        if (!ReadValues(stream, columns, row))
            return;
    grid = std::move(read);
}

void WriteSint32s(cIHBOStream& stream, std::initializer_list<int32> values)
{
    for (const int32 value : values)
        stream.SetSint32(value);
}

bool ReadRect(cIHBIStream& stream, cJXRect& rect)
{
    return stream.GetSint32(rect.left) && stream.GetSint32(rect.top) && stream.GetSint32(rect.right) &&
           stream.GetSint32(rect.bottom);
}

bool ReadRect(cIHBIStream& stream, VQMRect<int>& rect)
{
    return stream.GetSint32(rect.x1) && stream.GetSint32(rect.z1) && stream.GetSint32(rect.x2) &&
           stream.GetSint32(rect.z2);
}

} // namespace

cIHBOStream& operator<<(cIHBOStream& stream, const VQMRect<int>& rect)
{
    WriteSint32s(stream, {rect.x1, rect.z1, rect.x2, rect.z2});
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, VQMRect<int>& rect)
{
    return VQMReadWhole(stream, rect, [&](VQMRect<int>& read) { return ReadRect(stream, read); });
}

cIHBOStream& operator<<(cIHBOStream& stream, const cJXRect& rect)
{
    WriteSint32s(stream, {rect.left, rect.top, rect.right, rect.bottom});
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cJXRect& rect)
{
    return VQMReadWhole(stream, rect, [&](cJXRect& read) { return ReadRect(stream, read); });
}

cIHBOStream& operator<<(cIHBOStream& stream, const cHBPersistResourceKey& key)
{
    stream.SetUint32(key.type);
    stream.SetUint32(key.group);
    stream.SetUint32(key.instance);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cHBPersistResourceKey& key)
{
    return VQMReadWhole(stream, key,
                        [&](cHBPersistResourceKey& read) {
                            return stream.GetUint32(read.type) && stream.GetUint32(read.group) &&
                                   stream.GetUint32(read.instance);
                        });
}

bool VQMWriteVariant(cIHBOStream& stream, const cIHBVariant& variant)
{
    cJXAutoRefCount<cIVQMDBSegmentOStream> game;
    return stream.QueryInterface(cIVQMDBSegmentOStream::kIID, game.AsPPVoidParam()) &&
           game->WriteVariant(variant);
}

bool VQMReadVariant(cIHBIStream& stream, cIHBVariant& variant)
{
    cJXAutoRefCount<cIVQMDBSegmentIStream> game;
    return stream.QueryInterface(cIVQMDBSegmentIStream::kIID, game.AsPPVoidParam()) &&
           game->ReadVariant(variant);
}

cIHBOStream& operator<<(cIHBOStream& stream, const cIHBVariant& variant)
{
    // The answer is dropped, so code that must know whether the variant was stored calls
    // VQMWriteVariant itself.
    VQMWriteVariant(stream, variant);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cIHBVariant& variant)
{
    VQMReadVariant(stream, variant);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const BoundaryIterator& iterator)
{
    // The fields take 1 + 1 + 12 + 16 = 30 bytes without names or tags, so the reader has to take
    // them in this same order and width; a change to one side needs the same change to the other.
    stream.SetSint8(iterator.mState);
    stream.SetSint8(iterator.mReserved);
    WriteSint32s(stream, {iterator.mX, iterator.mZ, iterator.mStep});
    return stream << iterator.mRect;
}

cIHBIStream& operator>>(cIHBIStream& stream, BoundaryIterator& iterator)
{
    return VQMReadWhole(stream, iterator,
                        [&](BoundaryIterator& read)
                        {
                            return stream.GetSint8(read.mState) && stream.GetSint8(read.mReserved) &&
                                   stream.GetSint32(read.mX) && stream.GetSint32(read.mZ) &&
                                   stream.GetSint32(read.mStep) && ReadRect(stream, read.mRect);
                        });
}

cIHBOStream& operator<<(cIHBOStream& stream, const ScanningIterator& iterator)
{
    stream.SetSint8(iterator.mState);
    WriteSint32s(stream, {iterator.mX, iterator.mZ});
    stream.SetUint32(iterator.mStep);
    return stream << iterator.mRect;
}

cIHBIStream& operator>>(cIHBIStream& stream, ScanningIterator& iterator)
{
    return VQMReadWhole(stream, iterator,
                        [&](ScanningIterator& read)
                        {
                            return stream.GetSint8(read.mState) && stream.GetSint32(read.mX) &&
                                   stream.GetSint32(read.mZ) && stream.GetUint32(read.mStep) &&
                                   ReadRect(stream, read.mRect);
                        });
}

cIHBOStream& operator<<(cIHBOStream& stream, const RandomIterator& iterator)
{
    stream.SetSint8(iterator.mState);
    stream.SetSint8(iterator.mbStrideMode);
    stream.SetUint8(iterator.mbNeedsRebuild);
    stream << iterator.mRect;
    // mCellCount is stored on its own, besides the length WriteVector puts before mCells, so the
    // stream carries two counts and the reader takes both.
    stream.SetSint32(iterator.mCellCount);
    WriteVector(stream, iterator.mCells);
    WriteSint32s(stream, {iterator.mPosition, iterator.mCurrent, iterator.mStride});
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, RandomIterator& iterator)
{
    return VQMReadWhole(stream, iterator,
                        [&](RandomIterator& read)
                        {
                            // cells is checked against kMaxCells and the bytes left before
                            // ReadValues reserves room for it. The && chain fixes the order of the
                            // reads and stops at the first that fails.
                            uint32 cells = 0;
                            return stream.GetSint8(read.mState) && stream.GetSint8(read.mbStrideMode) &&
                                   stream.GetUint8(read.mbNeedsRebuild) && ReadRect(stream, read.mRect) &&
                                   stream.GetSint32(read.mCellCount) &&
                                   ReadCount(stream, cells, RandomIterator::kMaxCells, sizeof(uint16)) &&
                                   ReadValues(stream, cells, read.mCells) &&
                                   stream.GetSint32(read.mPosition) && stream.GetSint32(read.mCurrent) &&
                                   stream.GetSint32(read.mStride);
                        });
}

cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<std::vector<bool>>& grid)
{
    WriteGrid(stream, grid);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, std::vector<std::vector<bool>>& grid)
{
    ReadGrid(stream, grid);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<std::vector<uint8>>& grid)
{
    WriteGrid(stream, grid);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, std::vector<std::vector<uint8>>& grid)
{
    ReadGrid(stream, grid);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<float>& values)
{
    WriteVector(stream, values);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, std::vector<float>& values)
{
    ReadVector(stream, values);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMResponseCurve& curve)
{
    std::vector<VQMPoint<float>> points;
    curve.GetResponseCurveData(points);
    stream.SetUint32(uint32(points.size()));
    for (const VQMPoint<float>& point : points)
    {
        stream.SetFloat32(point.x);
        stream.SetFloat32(point.z);
    }
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cVQMResponseCurve& curve)
{
    uint32 count = 0;
    std::vector<float> values;
    // The count is of points, not floats: it is checked at 8 bytes a point and then read as one
    // flat run of twice as many floats.
    if (!ReadCount(stream, count, kVQMMaxStreamedVectorSize, 2 * sizeof(float)) ||
        !ReadValues(stream, 2 * count, values))
        return stream;
    std::vector<VQMPoint<float>> points(count);
    // Pairs are rebuilt from the flat run: of 3 points and 6 floats, point 2 takes values 4 and 5.
    // The curve is set after that, so a short stream leaves it unchanged.
    for (uint32 i = 0; i < count; ++i)
        points[i] = {values[2 * i], values[2 * i + 1]};
    curve.SetResponseCurveData(points);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<uint8>& values)
{
    WriteVector(stream, values);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, std::vector<uint8>& values)
{
    ReadVector(stream, values);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<uint32>& values)
{
    WriteVector(stream, values);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, std::vector<uint32>& values)
{
    ReadVector(stream, values);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const std::list<cIVQMOccupant*>& occupants)
{
    // A stream of another kind gets nothing, not even the count.
    cJXAutoRefCount<cIVQMDBSegmentOStream> game;
    if (!stream.QueryInterface(cIVQMDBSegmentOStream::kIID, game.AsPPVoidParam()))
        return stream;
    game->SetUint32(uint32(occupants.size()));
    // A null occupant still takes its place as a null reference, which keeps the number of entries
    // equal to the count.
    for (const cIVQMOccupant* occupant : occupants)
        VQMWriteHBSerializable(*game, occupant);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, std::list<cIVQMOccupant*>& occupants)
{
    cJXAutoRefCount<cIVQMDBSegmentIStream> game;
    if (!stream.QueryInterface(cIVQMDBSegmentIStream::kIID, game.AsPPVoidParam()))
        return stream;
    // The list owns a reference to its occupants, so they are released before the pointers go.
    // This happens ahead of reading the count, so a refused count leaves the list empty and not as
    // it was.
    for (cIVQMOccupant* occupant : occupants)
        if (occupant)
            occupant->Release();
    occupants.clear();
    uint32 count = 0;
    // A reference takes at least four bytes, so the count is refused when even that would not fit:
    // 10 occupants need 40 bytes left.
    if (!ReadCount(stream, count, kVQMMaxStreamedOccupants, kSmallestReference))
        return stream;
    for (uint32 i = 0; i < count; ++i)
    {
        cIVQMOccupant* occupant = nullptr;
        // The result is not tested, because a stream error is what ends the loop. A null reference
        // goes into the list as a null entry, so later occupants keep their positions. The
        // reference obtained here passes to the list.
        VQMReadHBSerializable(*game, cIVQMOccupant::kIID, reinterpret_cast<void**>(&occupant));
        if (game->GetError())
            break;
        occupants.push_back(occupant);
    }
    return stream;
}

bool VQMReadBoundedCount(cIHBIStream& stream, uint32& count, uint32 bound, uint64 bytesEach)
{
    return ReadCount(stream, count, bound, bytesEach);
}

// For callers that already hold the record, which saves looking it up for another count. A null
// record means the bytes left are unknown, and then bound is the one check.
bool VQMReadBoundedCount(cIHBIStream& stream, cIHBPersistDBSerialRecord* record, uint32& count, uint32 bound,
                         uint64 bytesEach)
{
    return ReadCountWithin(stream, record, count, bound, bytesEach);
}
