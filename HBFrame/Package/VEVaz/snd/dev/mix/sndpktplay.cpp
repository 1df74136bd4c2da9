/*
 * Hands queued sample packets to a voice's channels and reports back what was used. An unpacker
 * takes a packet with SNDPKTPLAYI_get, and the frames it consumed come back through
 * SNDPKTPLAYI_releaseconsumed on its next pull. Each channel walks the ring at its own position,
 * while one master channel keeps the frame counts and packet reports so that nothing is counted
 * once per channel. Reports wait in a queue in sndpkt until SNDPKTPLAYI_flushcallbackdata delivers
 * them.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"

#include <algorithm>

SNDPKTSTATE sndpkt;

namespace
{
constexpr int16 kFramesConsumed = 0;
constexpr int16 kPacketDone = 1;
// Only the address matters: it tells a packet without data for a channel apart from null, which
// means no packet.
const uint8 kNoData = 0;

SNDPKTHANDLE* PacketHandle(int32 handle)
{
    if (!sndpkt.inited || handle < 0 || handle >= sndpkt.numhandles)
        return nullptr;
    SNDPKTHANDLE& record = sndpkt.handles[handle];
    // A ring size above 0 keeps the modulo in NextRingIndex valid, and master is used as an array
    // index.
    const bool usable = record.voice >= 0 && record.ring != nullptr && record.ringsize > 0 &&
                        record.master >= 0 && record.master < SND_MAXCHANNELS;
    return usable ? &record : nullptr;
}

bool ValidChannel(int32 channel)
{
    return channel >= 0 && channel < SND_MAXCHANNELS;
}

void QueueCallback(int16 kind, int32 handle, int64 value)
{
    // A full queue is delivered on the spot to make room, so callbacks can run from inside a
    // packet call.
    if (sndpkt.numcallbacks >= SNDPKT_CALLBACKS)
        SNDPKTPLAYI_flushcallbackdata();
    sndpkt.callbacks[sndpkt.numcallbacks++] = {kind, static_cast<int16>(handle), value};
}

int32 NextRingIndex(const SNDPKTHANDLE& record, int32 index)
{
    return (index + 1) % record.ringsize;
}

// The master channel reports the packet it took before once it moves on.
void ReportTaken(SNDPKTHANDLE& record, int32 handle)
{
    // release trails the master's read position; when they meet there is nothing to report. With
    // release 1 and read position 2, packet 1 is reported and release becomes 2.
    if (record.release == record.readindex[record.master])
        return;
    if (record.framescallback != nullptr || record.datacallback != nullptr)
    {
        const SNDPKTPACKET& done = record.ring[record.release];
        QueueCallback(kPacketDone, handle, static_cast<int64>(reinterpret_cast<intptr_t>(done.data[0])));
    }
    record.release = NextRingIndex(record, record.release);
}
} // namespace

void SNDPKTPLAYI_init(int32 count)
{
    sndpkt = SNDPKTSTATE{};
    sndpkt.numhandles = std::clamp(count, 0, SND_MAXSTREAMS);
    // Zeroed records would claim voice 0, so each is marked free explicitly.
    for (SNDPKTHANDLE& record : sndpkt.handles)
        record.voice = -1;
    sndpkt.inited = 1;
}

void SNDPKTPLAYI_restore()
{
    sndpkt.inited = 0;
}

const uint8* SNDPKTPLAYI_get(int32 handle, int32 channel, SNDPKTTAKEN* taken)
{
    *taken = SNDPKTTAKEN{};
    SNDPKTHANDLE* record = PacketHandle(handle);
    if (record == nullptr || !ValidChannel(channel))
        return nullptr;
    const bool master = channel == record->master;
    // After the last pending packet is taken, more is 0, so the next call still reports that
    // packet although none follows.
    if (master && (record->pending[channel] > 0 || !record->more))
        ReportTaken(*record, handle);
    if (record->pending[channel] <= 0)
        return nullptr;
    int32& index = record->readindex[channel];
    index = std::clamp(index, 0, record->ringsize - 1);
    const SNDPKTPACKET& packet = record->ring[index];
    // The top bit is a flag, not part of the count: 0x80000064 is 100 frames and the last packet.
    const int32 count = static_cast<int32>(packet.frames & ~SNDPKT_LASTFLAG);
    taken->frames = count;
    taken->last = (packet.frames & SNDPKT_LASTFLAG) != 0 ? 1 : 0;
    taken->bytes = packet.bytes;
    index = NextRingIndex(*record, index);
    --record->pending[channel];
    if (master)
    {
        // Taking a packet moves its frames from queued to outstanding, leaving the sum in
        // SNDPKTPLAY_framesoutstanding unchanged until they are freed.
        record->queued -= count;
        record->outstanding += count;
        if (record->pending[channel] == 0)
            record->more = 0;
    }
    return packet.data[channel] != nullptr ? packet.data[channel] : &kNoData;
}

bool SNDPKTPLAYI_hasdata(const uint8* packet)
{
    return packet != nullptr && packet != &kNoData;
}

void SNDPKTPLAYI_freeframes(int32 handle, int32 channel, int32 frames)
{
    SNDPKTHANDLE* record = PacketHandle(handle);
    // The other channels consume the same frames, so only the master's are counted.
    if (record == nullptr || channel != record->master)
        return;
    record->outstanding -= frames;
    if (record->framescallback != nullptr)
        QueueCallback(kFramesConsumed, handle, frames);
}

int32 SNDPKTPLAYI_releaseconsumed(int32 voice, int32 channel, uint32& consumed)
{
    const int32 handle = SNDPKTPLAYI_voicetopackethandle(voice);
    if (consumed > 0)
        SNDPKTPLAYI_freeframes(handle, channel, static_cast<int32>(consumed));
    // Cleared even when no handle was found, so the same frames are not handed back twice.
    consumed = 0;
    return handle;
}

void SNDPKTPLAYI_flushcallbackdata()
{
    // A callback may queue more; each record is taken before it is delivered.
    for (int32 index = 0; index < sndpkt.numcallbacks; ++index)
    {
        const SNDPKTCALLBACK record = sndpkt.callbacks[index];
        // The callback is looked up at delivery, not when the record was queued.
        const SNDPKTHANDLE& owner = sndpkt.handles[record.handle];
        if (record.kind == kFramesConsumed && owner.framescallback != nullptr)
            owner.framescallback(record.handle, record.value, owner.context);
        else if (record.kind == kPacketDone && owner.datacallback != nullptr)
            owner.datacallback(reinterpret_cast<const void*>(static_cast<intptr_t>(record.value)),
                               owner.context);
    }
    sndpkt.numcallbacks = 0;
}

int32 SNDPKTPLAYI_voicetopackethandle(int32 voice)
{
    if (!sndpkt.inited)
        return -1;
    for (int32 handle = 0; handle < sndpkt.numhandles; ++handle)
    {
        const int32 owner = sndpkt.handles[handle].voice;
        // The stored voice is translated through SNDVOICEI_get first; it can't be compared with
        // the argument directly.
        if (owner >= 0 && SNDVOICEI_get(owner) == voice)
            return handle;
    }
    return -1;
}

int32 SNDPKTPLAY_framesoutstanding(int32 handle)
{
    if (!sndpkt.inited)
        return SNDERR_NOTINITED;
    if (handle < 0 || handle >= sndpkt.numhandles)
        return SNDERR_BADHANDLE;
    const SNDPKTHANDLE& record = sndpkt.handles[handle];
    return record.queued + record.outstanding;
}

int32 SNDPKTPLAY_stop(int32 handle)
{
    if (!sndpkt.inited)
        return SNDERR_NOTINITED;
    if (handle < 0 || handle >= sndpkt.numhandles)
        return SNDERR_BADHANDLE;
    SNDPKTHANDLE& record = sndpkt.handles[handle];
    if (record.voice >= 0)
        SNDstop(record.voice);
    // Pending reports go out before the buffers they may point into are freed. This delivers the
    // reports of all handles.
    SNDPKTPLAYI_flushcallbackdata();
    // From here PacketHandle refuses the handle, so its ring is no longer read.
    record.voice = -1;
    SNDMEMI_free(record.buffers);
    record.buffers = nullptr;
    return 0;
}
