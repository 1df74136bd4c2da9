#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <concepts>
#include <list>
#include <vector>

class cIHBVariant;
class cIVQMOccupant;
class BoundaryIterator;
class RandomIterator;
class ScanningIterator;
struct cJXRect;
template <class T> struct VQMRect;
class cVQMResponseCurve;

// One wire form for each small value type that saved components write, so
// that every component writes it the same way. They work on any typed
// stream, except the variant and the occupant list, which need a game stream
// and leave other streams alone. None writes a version of its own, and each
// returns the stream, so that calls chain. Reading stops at the first failed
// read and then leaves the target as it was; a count that runs past the end
// of the record fails the stream before anything is allocated for it.

// The bytes left in the record behind a game stream or a serial record, for
// checking a size read before anything is allocated for it; the largest
// value for a stream that cannot tell.
uint64 VQMStreamBytesLeft(cIHBIStream& stream);
// The same for the record found once with VQMStreamRecord, for a reader of
// many counts that would otherwise look the record up for each.
uint64 VQMRecordBytesLeft(cIHBPersistDBSerialRecord* record);
// The record behind a game stream or a serial record; null for any other
// stream.
cJXAutoRefCount<cIHBPersistDBSerialRecord> VQMStreamRecord(cIHBIStream& stream);
// A count read before anything is allocated for it; false when the record
// cannot hold that many entries of at least bytesEach bytes.
bool VQMReadBoundedCount(cIHBIStream& stream, uint64 bytesEach, uint32& count);

// Counts above these are read as nothing more, leaving the target as it was.
inline constexpr uint32 kVQMMaxStreamedVectorSize = 999999;
inline constexpr uint32 kVQMMaxStreamedOccupants = 9999999;

// A uint32 count of items of at least bytesEach bytes each. False over the
// bound; past the bytes left the stream fails as a read past the end would,
// so that nothing is allocated for a count the record cannot hold.
bool VQMReadBoundedCount(cIHBIStream& stream, uint32& count, uint32 bound, uint64 bytesEach);
// The same, with the bytes left taken from the stream's record as
// VQMStreamRecord found it.
bool VQMReadBoundedCount(cIHBIStream& stream, cIHBPersistDBSerialRecord* record, uint32& count, uint32 bound,
                         uint64 bytesEach);

// Three 32-bit floats in order, as occupants save positions and box
// corners.
void VQMWriteFloat3(cIHBOStream& stream, const float values[3]);
void VQMReadFloat3(cIHBIStream& stream, float values[3]);

// A byte, 1 or 0; any byte but 0 reads as true.
template <std::same_as<bool> T> cIHBOStream& operator<<(cIHBOStream& stream, const T& value)
{
    stream.SetUint8(value ? 1 : 0);
    return stream;
}
template <std::same_as<bool> T> cIHBIStream& operator>>(cIHBIStream& stream, T& value)
{
    uint8 byte = 0;
    if (stream.GetUint8(byte))
        value = byte != 0;
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cJXRect& rect);
cIHBIStream& operator>>(cIHBIStream& stream, cJXRect& rect);
// x1, z1, x2, z2.
cIHBOStream& operator<<(cIHBOStream& stream, const VQMRect<int>& rect);
cIHBIStream& operator>>(cIHBIStream& stream, VQMRect<int>& rect);
cIHBOStream& operator<<(cIHBOStream& stream, const cHBPersistResourceKey& key);
cIHBIStream& operator>>(cIHBIStream& stream, cHBPersistResourceKey& key);

// The game stream's variant form; other streams write and read nothing.
cIHBOStream& operator<<(cIHBOStream& stream, const cIHBVariant& variant);
cIHBIStream& operator>>(cIHBIStream& stream, cIHBVariant& variant);
// The same, answering false where the stream cannot keep a variant: its
// form lives in the record's own fields and saved objects, which only a game
// stream reaches.
bool VQMWriteVariant(cIHBOStream& stream, const cIHBVariant& variant);
bool VQMReadVariant(cIHBIStream& stream, cIHBVariant& variant);

cIHBOStream& operator<<(cIHBOStream& stream, const BoundaryIterator& iterator);
cIHBIStream& operator>>(cIHBIStream& stream, BoundaryIterator& iterator);
cIHBOStream& operator<<(cIHBOStream& stream, const RandomIterator& iterator);
// At most RandomIterator::kMaxCells cell entries.
cIHBIStream& operator>>(cIHBIStream& stream, RandomIterator& iterator);
cIHBOStream& operator<<(cIHBOStream& stream, const ScanningIterator& iterator);
cIHBIStream& operator>>(cIHBIStream& stream, ScanningIterator& iterator);

// Grids: the row count, the column count (of the first row) and every row
// with that many values; a shorter row is padded with zeros.
cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<std::vector<bool>>& grid);
cIHBIStream& operator>>(cIHBIStream& stream, std::vector<std::vector<bool>>& grid);
cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<std::vector<uint8>>& grid);
cIHBIStream& operator>>(cIHBIStream& stream, std::vector<std::vector<uint8>>& grid);

// A count, then the values.
cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<float>& values);
cIHBIStream& operator>>(cIHBIStream& stream, std::vector<float>& values);
cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<uint8>& values);
cIHBIStream& operator>>(cIHBIStream& stream, std::vector<uint8>& values);
cIHBOStream& operator<<(cIHBOStream& stream, const std::vector<uint32>& values);
cIHBIStream& operator>>(cIHBIStream& stream, std::vector<uint32>& values);

// A point count, then each point's input and output; at most
// kVQMMaxStreamedVectorSize points.
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMResponseCurve& curve);
cIHBIStream& operator>>(cIHBIStream& stream, cVQMResponseCurve& curve);

// A count, then an object reference for each occupant. The list holds a
// reference to each occupant; reading releases what it held, then appends
// every entry read, an empty one where the object is not an occupant.
cIHBOStream& operator<<(cIHBOStream& stream, const std::list<cIVQMOccupant*>& occupants);
cIHBIStream& operator>>(cIHBIStream& stream, std::list<cIVQMOccupant*>& occupants);
