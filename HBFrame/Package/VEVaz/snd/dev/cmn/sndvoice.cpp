/*
 * Manages the shared voice table sndgs.voices: it allocates slots, steals them by priority and
 * age, resolves handles and releases voices. A sound of several channels takes one master slot,
 * which carries the handle, and slaves that point back to it. Masters sharing a non-zero groupkey
 * are layers of one patch, and the public calls act on the playing ones together through
 * iSNDpatchkey. Those calls run under SNDI_lock, which has to nest because SNDstopall holds it
 * while calling SNDstop.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <algorithm>

namespace
{
// A handle is a multiple of 256 with the master slot in its low 8 bits: sequence 768 and slot 5
// make 773, and 773 & 0xFF gives back 5. Slots must therefore stay below 256.
constexpr int32 kSequenceStep = 256;
constexpr int32 kSlotMask = 0xFF;
// A voice whose priority is above this is not stolen, whatever priority the newcomer has.
constexpr int32 kNeverStolen = 100;
constexpr int32 kForever = 0x7FFFFFFF;
constexpr uint16 kSlowestPitch = 17;

int32 sHandleSequence = 0;

// Slots picked for one allocation but not yet claimed. They still look free or stealable in the
// table, so Holds is what stops one being picked twice.
struct sReserved
{
    int32 slots[SND_MAXCHANNELS];
    int32 count = 0;

    bool Holds(int32 slot) const { return std::find(slots, slots + count, slot) != slots + count; }
};

// The candidate found first wins ties, so scanning upwards keeps the lower slot.
template <typename Better> int32 BestSlot(const sReserved& reserved, int32 first, int32 end, Better better)
{
    int32 best = -1;
    for (int32 slot = first; slot < end; ++slot)
        if (!reserved.Holds(slot) && better(slot, best))
            best = slot;
    return best;
}

// A free slot's alloctime is the tick at which it was freed, so the smallest value has rested
// longest.
int32 LongestFree(const sReserved& reserved, int32 first, int32 end)
{
    return BestSlot(reserved, first, end,
                    [](int32 slot, int32 best)
                    {
                        const SNDVOICE& voice = sndgs.voices[slot];
                        return voice.state == SNDVOICE_FREE &&
                               (best < 0 || voice.alloctime < sndgs.voices[best].alloctime);
                    });
}

bool Stealable(const SNDVOICE& voice, int32 priority)
{
    const bool equalAllowed = sndgs.options.settings.equalsteal != 0;
    return voice.priority <= kNeverStolen &&
           (voice.priority < priority || (equalAllowed && voice.priority == priority));
}

// Prefers the lowest priority, then the oldest voice within that priority.
int32 Victim(const sReserved& reserved, int32 first, int32 end, int32 priority)
{
    return BestSlot(reserved, first, end,
                    [priority](int32 slot, int32 best)
                    {
                        const SNDVOICE& voice = sndgs.voices[slot];
                        if (!Stealable(voice, priority))
                            return false;
                        if (best < 0)
                            return true;
                        const SNDVOICE& current = sndgs.voices[best];
                        return voice.priority < current.priority ||
                               (voice.priority == current.priority && voice.alloctime < current.alloctime);
                    });
}

// Clearing groupkey takes the slot out of its patch's layer scans, so a later free of another
// layer no longer counts it.
void FreeNormally(SNDVOICE& voice)
{
    voice.state = SNDVOICE_FREE;
    voice.groupkey = 0;
    voice.lastflag = 0;
    voice.alloctime = sndgs.ticks;
}

// The handle that owns a slot in use: its own, or its master's.
int32 OwnerHandle(const SNDVOICE& voice)
{
    return voice.master >= 0 ? sndgs.voices[voice.master].handle : voice.handle;
}

// Turns reserved slots into one sound with the first as master. Slots 2 and 5 make 2 the master
// with slaves 5, -1, -1.
void Claim(const sReserved& reserved, int32 priority, int32 handle)
{
    const int32 master = reserved.slots[0];
    for (int32 index = 0; index < reserved.count; ++index)
    {
        const int32 slot = reserved.slots[index];
        // Stealing one slot stops the whole sound that owns it, which can also free slots later in
        // this list; that is why the state is read afresh for each one.
        if (sndgs.voices[slot].state != SNDVOICE_FREE)
            SNDstop(OwnerHandle(sndgs.voices[slot]));
        SNDVOICE& voice = sndgs.voices[slot];
        voice.state = SNDVOICE_PLAYING;
        voice.alloctime = sndgs.ticks;
        voice.priority = static_cast<uint8>(priority);
        // No bank until a patch claims it, so removing a bank spares it.
        voice.bank = -1;
        voice.masterslot = static_cast<int16>(master);
        // A master is recognised by master being -1. Slaves get the handle -1, which SNDVOICEI_get
        // rejects, so they are reached through their master.
        voice.master = index == 0 ? -1 : static_cast<int16>(master);
        voice.handle = index == 0 ? handle : -1;
    }
    SNDVOICE& masterVoice = sndgs.voices[master];
    for (int32 index = 0; index < 3; ++index)
        masterVoice.slaves[index] =
            static_cast<int16>(index + 1 < reserved.count ? reserved.slots[index + 1] : -1);
}

// Every slot a handle's slot reaches, gathered before any is changed; on
// the stack, as nothing comes from the process's allocator while playing.
struct sReached
{
    int32 slots[SND_MAXVOICES];
    int32 count = 0;

    explicit sReached(int32 slot)
    {
        // Gathering comes first because stopping a voice can clear the groupkey that iSNDpatchkey
        // searches by, which would cut the walk short.
        for (int32 cursor = -1; count < SND_MAXVOICES && iSNDpatchkey(slot, &cursor) == 1;)
            slots[count++] = cursor;
    }
    const int32* begin() const { return slots; }
    const int32* end() const { return slots + count; }
};

// Runs apply on every voice the handle reaches, under the lock; the slot or
// the error.
template <typename Apply> int32 ForEachReached(int32 handle, Apply apply)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    SNDI_lock();
    const int32 slot = SNDVOICEI_get(handle);
    if (slot >= 0)
        for (int32 reached : sReached(slot))
            apply(reached);
    SNDI_unlock();
    return slot;
}

// Hundredths of a second until the voice ends, or a negative code if it loops or has no current
// frame.
int32 TimeLeft(int32 slot)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    if (voice.loopend > 0)
        return SNDERR_VOICEGONE;
    const int32 frame = SNDPLATFORM_getcurframe(slot);
    if (frame < 0)
        return SNDERR_VOICEGONE;
    // A stopped clock or an unknown rate never ends.
    if (voice.pitch < kSlowestPitch || voice.timemult == 0 || voice.rate == 0)
        return kForever;
    // Pitch and timemult are fixed point with 4096 as one. With 44100 frames left at rate 22050
    // there are 200 hundredths; a pitch of 8192 halves that to 100, and a timemult of 4096 leaves
    // it there.
    const int64 hundredths = static_cast<int64>(voice.length - frame) * 100 / voice.rate;
    const int64 left = (((hundredths << 12) / voice.pitch) << 12) / voice.timemult;
    return static_cast<int32>(std::min<int64>(left, kForever));
}
} // namespace

int32 SNDVOICEI_alloc(int32 channels, int32 priority, int32* handle, int32 first, int32 end)
{
    sHandleSequence += kSequenceStep;
    if (sHandleSequence < 0)
        sHandleSequence = 0;
    channels = std::clamp(channels, 1, SND_MAXCHANNELS);
    first = std::max(first, 0);
    end = std::min<int32>(end, sndgs.numvoices);
    sReserved reserved;
    // Free slots are used up first, and victims fill only the shortfall. Nothing in the table
    // changes until Claim, so failing to find enough victims stops no voice.
    while (reserved.count < channels)
    {
        const int32 slot = LongestFree(reserved, first, end);
        if (slot < 0)
            break;
        reserved.slots[reserved.count++] = slot;
    }
    while (reserved.count < channels)
    {
        const int32 slot = Victim(reserved, first, end, priority);
        if (slot < 0)
            return SNDERR_NOVOICE;
        reserved.slots[reserved.count++] = slot;
    }
    // Sorting makes the lowest slot the master, and so the one encoded in the handle.
    std::sort(reserved.slots, reserved.slots + reserved.count);
    const int32 made = sHandleSequence | reserved.slots[0];
    if (handle != nullptr)
        *handle = made;
    Claim(reserved, priority, made);
    return reserved.slots[0];
}

// Frees a voice, or parks it as waiting when it is the flagged layer of a patch that still has
// others. With layers A, B and flagged C, C ending first is parked, A ending is simply freed, and
// B ending frees C as well.
void SNDVOICEI_free(int32 slot)
{
    SNDVOICE& voice = sndgs.voices[slot];
    if (voice.groupkey == 0)
    {
        FreeNormally(voice);
        return;
    }
    // Counts the masters of this patch that are not free, normally including the one being
    // released.
    int32 live = 0;
    int32 flagged = -1;
    for (int32 other = 0; other < sndgs.numvoices; ++other)
    {
        const SNDVOICE& candidate = sndgs.voices[other];
        if (candidate.groupkey != voice.groupkey || candidate.master >= 0 || candidate.state == SNDVOICE_FREE)
            continue;
        ++live;
        if (candidate.lastflag != 0)
            flagged = other;
    }
    if (live <= 1 || flagged < 0)
    {
        FreeNormally(voice);
        return;
    }
    SNDVOICE& last = sndgs.voices[flagged];
    if (last.state == SNDVOICE_WAITING)
    {
        // Two left means this voice and the waiting one, which has nothing more to wait for.
        if (live == 2 && slot != flagged)
            FreeNormally(last);
        FreeNormally(voice);
        return;
    }
    // The flagged layer keeps the patch's handle alive while others play.
    if (slot == flagged && voice.state == SNDVOICE_PLAYING)
    {
        // Waiting keeps the handle valid for SNDVOICEI_get, while iSNDpatchkey passes over the
        // slot because it is not playing.
        voice.state = SNDVOICE_WAITING;
        return;
    }
    FreeNormally(voice);
}

int32 SNDVOICEI_get(int32 handle)
{
    if (handle < 0)
        return SNDERR_BADHANDLE;
    const int32 slot = handle & kSlotMask;
    if (slot >= sndgs.numvoices || sndgs.voices == nullptr)
        return SNDERR_BADHANDLE;
    const SNDVOICE& voice = sndgs.voices[slot];
    // The full comparison catches stale handles: a reused slot carries a handle with another
    // sequence part.
    if (voice.state == SNDVOICE_FREE || voice.handle != handle)
        return SNDERR_BADHANDLE;
    return slot;
}

int32 iSNDpatchkey(int32 slot, int32* cursor)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    // A voice outside any group yields itself once, on the first call. For a group, the cursor
    // moves up through its playing masters.
    if (voice.groupkey == 0)
    {
        if (*cursor != -1)
            return 0;
        *cursor = slot;
        return 1;
    }
    for (int32 next = *cursor + 1; next < sndgs.numvoices; ++next)
    {
        const SNDVOICE& candidate = sndgs.voices[next];
        if (candidate.groupkey == voice.groupkey && candidate.state == SNDVOICE_PLAYING &&
            candidate.master < 0)
        {
            *cursor = next;
            return 1;
        }
    }
    return 0;
}

int32 SNDstop(int32 handle)
{
    const int32 slot = ForEachReached(handle, [](int32 reached) { SNDPLATFORM_stop(reached); });
    // A waiting layer with nothing left playing beside it ends too.
    SNDI_lock();
    // The lock was released in between, so the handle is compared again in case the slot now
    // belongs to another sound.
    if (slot >= 0 && sndgs.voices[slot].state == SNDVOICE_WAITING && sndgs.voices[slot].handle == handle)
        FreeNormally(sndgs.voices[slot]);
    SNDI_unlock();
    return slot;
}

void SNDstopall()
{
    SNDI_lock();
    for (int32 slot = 0; slot < sndgs.numvoices && sndgs.voices != nullptr; ++slot)
    {
        const SNDVOICE& voice = sndgs.voices[slot];
        // State is read slot by slot, as stopping one handle may already have freed later layers.
        if (voice.state != SNDVOICE_FREE && voice.master < 0)
            SNDstop(voice.handle);
    }
    SNDI_unlock();
}

int32 SNDover(int32 handle)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    SNDI_lock();
    // A waiting voice still counts as not over. A handle that was never valid counts as over.
    const bool over = SNDVOICEI_get(handle) < 0;
    SNDI_unlock();
    return over ? 1 : 0;
}

int32 SNDtimeremaining(int32 handle)
{
    // Looping voices contribute this negative code, so any finite time outranks them; it is also
    // the answer for a bad handle.
    int32 longest = SNDERR_VOICEGONE;
    const int32 slot =
        ForEachReached(handle, [&longest](int32 reached) { longest = std::max(longest, TimeLeft(reached)); });
    if (slot == SNDERR_NOTINITED)
        return slot;
    return longest;
}

int32 SNDfxlevel(int32 handle, int32 bus, int32 send)
{
    return ForEachReached(handle,
                          [bus, send](int32 reached)
                          {
                              // The send is stored before the level is recalculated, as the
                              // calculation is given just the bus and the slot; the platform is
                              // told last.
                              sndgs.voices[reached].fxsend = static_cast<uint8>(send);
                              SNDI_calcfxlevel(bus, reached);
                              SNDPLATFORM_setfxlevel(reached, bus);
                          });
}

int32 SNDCTRL_drylevel(int32 handle, int32 level)
{
    return ForEachReached(handle,
                          [level](int32 reached)
                          {
                              sndgs.voices[reached].drylevel = static_cast<uint8>(level);
                              SNDPLATFORM_setdrylevel(reached);
                          });
}
