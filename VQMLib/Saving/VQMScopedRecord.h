#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

class cIHBIStream;
class cIHBOStream;

// What the scoped load and save records share: opening a record of a segment
// with the version as its first field, and closing it again.
namespace nVQMScopedRecord
{
// The package view of a game stream's segment; null for any other stream.
cIHBPersistDBSegment* SegmentOf(cIHBIStream& stream);
cIHBPersistDBSegment* SegmentOf(cIHBOStream& stream);

// Reads or writes the version field of an open record.
using tVersionField = bool (*)(cIHBPersistDBSerialRecord& record, uint16& version);

// Opens the record with the access flags and lets versionField read or write
// the version; when that fails the record is closed again. The segment is
// held from the start, the record only when everything succeeded.
void Open(cJXAutoRefCount<cIHBPersistDBSegment>& heldSegment,
          cJXAutoRefCount<cIHBPersistDBSerialRecord>& heldRecord, cIHBPersistDBSegment* segment,
          const cHBPersistResourceKey& key, uint32 access, tVersionField versionField, uint16& version);

// Closes a held record in its segment and lets go of both.
bool Close(cJXAutoRefCount<cIHBPersistDBSegment>& heldSegment,
           cJXAutoRefCount<cIHBPersistDBSerialRecord>& heldRecord);
} // namespace nVQMScopedRecord
