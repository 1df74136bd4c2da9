/*
 * Opens a stream through the game segment and sets mpSegment last, so IsOpen holds only once the
 * version has been read.
 */
#include "VQMLib/Saving/cVQMAutoLoadStream.h"

#include "HBFrame/Persist/cIHBPersistDBSegment.h"

cVQMAutoLoadStream::cVQMAutoLoadStream(cIHBPersistDBSegment* segment, uint32 type, uint32 group,
                                       uint32 instance)
{
    cJXAutoRefCount<cIVQMDBSegment> game;
    if (!segment || !segment->QueryInterface(cIVQMDBSegment::kIID, game.AsPPVoidParam()))
        return;
    if (!game->OpenIStream({type, group, instance},
                           reinterpret_cast<cIVQMDBSegmentIStream**>(mpStream.AsPPVoidParam())))
        return;
    uint16 version = 0;
    if (!mpStream->GetUint16(version))
    {
        // Closed here through the local pointer, since Close would find mpSegment still null and
        // skip it.
        game->CloseIStream(mpStream);
        mpStream = nullptr;
        return;
    }
    mVersion = version;
    mpSegment = game;
}

cVQMAutoLoadStream::~cVQMAutoLoadStream()
{
    Close();
}

bool cVQMAutoLoadStream::Close()
{
    // A repeated call finds nothing open and returns true.
    const bool closed = !IsOpen() || mpSegment->CloseIStream(mpStream);
    mpStream = nullptr;
    mpSegment = nullptr;
    return closed;
}
