/*
 * Answers status queries about stream requests and empties streams. A request number leads to its
 * slot through the low 8 bits, and the request is then looked for as the slot's current one or in
 * its busy list. Purging stops playback, releases the slot's resources and moves its requests to
 * the free list for reuse. SNDSTRMI_init must run first, or both calls answer SNDERR_NOTINITED.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndstrm.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndstreamreader.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"

#include <algorithm>

SNDSTRMSTATE sndstrm;

namespace
{
constexpr int32 kSlotBits = 0xFF;

SNDSTRMSLOT* StreamSlot(int32 index)
{
    // The order matters: the index is checked before it is used to read the slot.
    if (index < 0 || index >= sndstrm.numslots || !sndstrm.slots[index].used)
        return nullptr;
    return &sndstrm.slots[index];
}

SNDSTRMREQUEST* StreamRequest(SNDLINKNODE* node)
{
    // Valid because link is the request's first member.
    return reinterpret_cast<SNDSTRMREQUEST*>(node);
}

SNDSTRMREQUEST* FindQueued(const SNDSTRMSLOT& slot, int32 request)
{
    for (SNDLINKNODE* node = slot.busy.head; node != nullptr; node = node->next)
        if (StreamRequest(node)->request == request)
            return StreamRequest(node);
    return nullptr;
}

int32 Milliseconds(int64 frames, int32 rate)
{
    // The 64-bit product matters: 3,000,000 frames times 1000 would overflow 32 bits. An unknown
    // rate gives 0.
    return rate > 0 ? static_cast<int32>(frames * 1000 / rate) : 0;
}
} // namespace

void SNDSTRMI_init(int32 slots)
{
    sndstrm = SNDSTRMSTATE{};
    sndstrm.numslots = std::clamp(slots, 0, SND_MAXSTREAMS);
    // Zero would count as a live packet handle, so every slot is marked as having none.
    for (SNDSTRMSLOT& slot : sndstrm.slots)
        slot.packethandle = -1;
    sndstrm.inited = 1;
}

void SNDSTRMI_restore()
{
    sndstrm.inited = 0;
}

int32 SNDSTRM_requeststatus(int32 request, SNDSTRMSTATUS* out)
{
    *out = SNDSTRMSTATUS{};
    if (!sndstrm.inited)
        return SNDERR_NOTINITED;
    // A negative number is refused before masking, since -1 would otherwise turn into slot 255.
    // Request 0x203 belongs to slot 3.
    const SNDSTRMSLOT* slot = request < 0 ? nullptr : StreamSlot(request & kSlotBits);
    if (slot == nullptr)
        return SNDERR_BADHANDLE;
    const bool current = slot->current != nullptr && slot->current->request == request;
    const SNDSTRMREQUEST* found = current ? slot->current : FindQueued(*slot, request);
    if (found == nullptr)
    {
        out->state = 3;
        return 0;
    }
    if (!found->started)
        return 0;
    out->state = current ? 2 : 1;
    // Playing and queued requests are timed by separate rates, since the next stream may differ
    // from the current one.
    const int32 rate = current ? slot->rate : slot->queuedrate;
    out->position = Milliseconds(found->played, rate);
    out->remaining = Milliseconds(found->toend, rate);
    out->third = rate > 0 ? found->third * 1000 / rate : 0;
    return 0;
}

int32 SNDSTRM_purge(int32 stream)
{
    if (!sndstrm.inited)
        return SNDERR_NOTINITED;
    // Taken before the slot is looked up and held until it is empty; the error path has to unlock
    // as well.
    SNDI_lock();
    SNDSTRMSLOT* slot = StreamSlot(stream);
    if (slot == nullptr)
    {
        SNDI_unlock();
        return SNDERR_BADHANDLE;
    }
    // Playback is stopped before the buffers are freed below.
    if (slot->packethandle >= 0)
        SNDPKTPLAY_stop(slot->packethandle);
    slot->packethandle = -1;
    if (slot->ownsreader)
        STREAM_kill(slot->reader);
    SNDMEMI_free(slot->buffers);
    slot->buffers = nullptr;
    if (slot->current != nullptr)
        SNDLINKI_push(&slot->free, &slot->current->link);
    slot->current = nullptr;
    while (SNDLINKNODE* node = SNDLINKI_pop(&slot->busy))
        SNDLINKI_push(&slot->free, node);
    slot->rate = slot->queuedrate = 0;
    SNDI_unlock();
    return 0;
}

void SNDLYRAI_streamupdatestatus(SNDLYRAPLAYER*)
{
    // Stream entries come with the stream player, which this program does
    // not have: no entry is ever found for a player's stream.
}
