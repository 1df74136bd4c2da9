/*
 * Opens a versioned record of a segment and closes it again, keeping its state in the two smart
 * pointers the caller passes in. SegmentOf finds the segment behind a game stream, Open leaves
 * both pointers filled on success, and Close empties them.
 */
#include "VQMLib/Saving/VQMScopedRecord.h"

#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "VQMLib/Saving/cIVQMDBSegment.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"

namespace
{
template <class tGameStream, class tStream> cIHBPersistDBSegment* PackageOf(tStream& stream)
{
    cJXAutoRefCount<tGameStream> game;
    if (!stream.QueryInterface(tGameStream::kIID, game.AsPPVoidParam()) || !game->GetSegment())
        return nullptr;
    return game->GetSegment()->AsIHBPersistDBSegment();
}
} // namespace

cIHBPersistDBSegment* nVQMScopedRecord::SegmentOf(cIHBIStream& stream)
{
    return PackageOf<cIVQMDBSegmentIStream>(stream);
}

cIHBPersistDBSegment* nVQMScopedRecord::SegmentOf(cIHBOStream& stream)
{
    return PackageOf<cIVQMDBSegmentOStream>(stream);
}

void nVQMScopedRecord::Open(cJXAutoRefCount<cIHBPersistDBSegment>& heldSegment,
                            cJXAutoRefCount<cIHBPersistDBSerialRecord>& heldRecord,
                            cIHBPersistDBSegment* segment, const cHBPersistResourceKey& key, uint32 access,
                            tVersionField versionField, uint16& version)
{
    if (!segment)
        return;
    heldSegment = segment;
    cJXAutoRefCount<cIHBPersistDBRecord> record;
    if (!segment->OpenRecord(key, reinterpret_cast<cIHBPersistDBRecord**>(record.AsPPVoidParam()), access))
        return;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    // The version is handled before the caller gets at the rest of the record. A record without
    // the serial interface, or whose version field fails, is closed at once.
    if (record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) &&
        versionField(*serial, version))
    {
        heldRecord = serial;
        return;
    }
    segment->CloseRecord(record);
    heldSegment = nullptr;
}

bool nVQMScopedRecord::Close(cJXAutoRefCount<cIHBPersistDBSegment>& heldSegment,
                             cJXAutoRefCount<cIHBPersistDBSerialRecord>& heldRecord)
{
    // Nothing held counts as closed. After an open that failed, heldSegment may still be set; it
    // is then let go without a CloseRecord call.
    bool closed = true;
    if (heldSegment && heldRecord)
        closed = heldSegment->CloseRecord(heldRecord->AsIHBPersistDBRecord());
    heldRecord = nullptr;
    heldSegment = nullptr;
    return closed;
}
