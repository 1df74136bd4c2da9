/*
 * A packed-file segment that takes an object serializer through its life: Open starts it in load
 * or save mode, Close has it write its objects while the file is still open, and Shutdown lets it
 * go. Streams are handed out already opened on a record, and the serializer uses the same calls
 * for its own records. Progress reported to the segment goes out as messages.
 */
#include "VQMLib/Saving/cVQMDBSegment.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// Hands a newly made stream out when it opened, else lets it go.
template <class tInterface, class tStream, class... tArgs>
bool HandOutStream(tStream* made, tInterface** out, tArgs&&... openArguments)
{
    if (!out)
        return false;
    *out = nullptr;
    cJXAutoRefCount<tStream> stream(made);
    if (!stream->Open(openArguments...))
        return false;
    // The local holder drops its reference on return; this one belongs to the caller.
    stream->AddRef();
    *out = stream;
    return true;
}
} // namespace

cVQMDBSegment::cVQMDBSegment() : mpSerializer(new cVQMCOMSerializer), mpMessageServer(WL::spMS2) {}

cVQMDBSegment::~cVQMDBSegment()
{
    Shutdown();
}

bool cVQMDBSegment::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDBSegment::kIID)
        *out = static_cast<cIVQMDBSegment*>(this);
    else if (iid == cIHBPersistDBSegment::kIID)
        *out = AsIHBPersistDBSegment();
    else
        return cHBDBSegmentPackedFile::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMDBSegment::AddRef()
{
    return cHBDBSegmentPackedFile::AddRef();
}

uint32 cVQMDBSegment::Release()
{
    return cHBDBSegmentPackedFile::Release();
}

bool cVQMDBSegment::Open(bool read, bool write)
{
    mCompletion = 0.0f;
    if (!cHBDBSegmentPackedFile::Open(read, write))
        return false;
    // Reading decides: a segment opened for both reading and writing loads.
    const int32 mode = read ? cIVQMCOMSerializer::kModeLoad : cIVQMCOMSerializer::kModeSave;
    if (mpSerializer && mpSerializer->Open(this, mode))
        return true;
    // The base Close is called directly, since no serializer session has started that would need
    // ending.
    if (IsOpen())
        cHBDBSegmentPackedFile::Close();
    return false;
}

bool cVQMDBSegment::Close()
{
    if (!IsOpen())
        return true;
    // The objects go into records of this file, so they must be written before the base closes it.
    // The base Close then runs even if saving failed, and the failure still shows in the result.
    const bool saved = !mpSerializer || mpSerializer->SaveClassObjects();
    const bool closed = !mpSerializer || mpSerializer->Close();
    return cHBDBSegmentPackedFile::Close() && saved && closed;
}

bool cVQMDBSegment::Shutdown()
{
    // Close needs the serializer to save what is left, so it has to run before the serializer is
    // let go.
    Close();
    mpSerializer = nullptr;
    mpMessageServer = nullptr;
    return cHBDBSegmentPackedFile::Shutdown();
}

bool cVQMDBSegment::OpenIStream(const cHBPersistResourceKey& key, cIVQMDBSegmentIStream** out)
{
    return HandOutStream(new cVQMDBSegmentIStream, out, this, key);
}

bool cVQMDBSegment::OpenOStream(const cHBPersistResourceKey& key, cIVQMDBSegmentOStream** out, bool rewrite)
{
    return HandOutStream(new cVQMDBSegmentOStream, out, this, key, rewrite);
}

bool cVQMDBSegment::CloseIStream(cIVQMDBSegmentIStream* stream)
{
    return stream && stream->Close();
}

bool cVQMDBSegment::CloseOStream(cIVQMDBSegmentOStream* stream)
{
    return stream && stream->Close();
}

bool cVQMDBSegment::LoadClassObjects(uint32 version)
{
    return mpSerializer && mpSerializer->LoadClassObjects(version);
}

bool cVQMDBSegment::SaveClassObjects()
{
    return mpSerializer && mpSerializer->SaveClassObjects();
}

void cVQMDBSegment::SetPercentageCompletion(float percent)
{
    percent = std::clamp(percent, 0.0f, 100.0f);
    // The stored figure only rises until Open sets it back to 0, so late or lower reports change
    // nothing.
    const float old = mCompletion;
    // Written so that a NaN is never stored.
    if (!(percent > old))
        return;
    mCompletion = percent;
    // Halving whole percents gives at most one message per step of two: going from 3.9 to 4.1
    // sends 4, while going on to 5.9 sends nothing.
    if (uint32(percent) / 2 > uint32(old) / 2)
        SendCompletion(uint32(percent));
}

void cVQMDBSegment::SendCompletion(uint32 percent)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kCompletionMessage);
    message->SetData1(percent);
    mpMessageServer->MessageSend(message);
}
