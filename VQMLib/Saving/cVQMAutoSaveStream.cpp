/*
 * Opens one record through the cIVQMDBSegment interface of the given segment. mpSegment is set
 * only once the version is written, so a constructor that stops early leaves IsOpen false and
 * Close with nothing to do.
 */
#include "VQMLib/Saving/cVQMAutoSaveStream.h"

#include "HBFrame/Persist/cIHBPersistDBSegment.h"

cVQMAutoSaveStream::cVQMAutoSaveStream(cIHBPersistDBSegment* segment, uint32 type, uint32 group,
                                       uint32 instance, uint16 version)
    : mVersion(version)
{
    cJXAutoRefCount<cIVQMDBSegment> game;
    if (!segment || !segment->QueryInterface(cIVQMDBSegment::kIID, game.AsPPVoidParam()))
        return;
    if (!game->OpenOStream({type, group, instance},
                           reinterpret_cast<cIVQMDBSegmentOStream**>(mpStream.AsPPVoidParam()), true))
        return;
    if (!mpStream->SetUint16(version))
    {
        // mpSegment is not set yet, so Close would pass over this stream; it has to be closed
        // here.
        game->CloseOStream(mpStream);
        mpStream = nullptr;
        return;
    }
    mpSegment = game;
}

cVQMAutoSaveStream::~cVQMAutoSaveStream()
{
    Close();
}

bool cVQMAutoSaveStream::Close()
{
    if (!IsOpen())
        return true;
    // What failed to be written is reported even though the record commits.
    const bool written = !mpStream->GetError();
    // CloseOStream stands first so that an earlier write error cannot skip it.
    const bool closed = mpSegment->CloseOStream(mpStream) && written;
    mpStream = nullptr;
    mpSegment = nullptr;
    return closed;
}
