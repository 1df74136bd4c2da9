/*
 * Decodes whole samples to 16-bit frames and keeps each in its own DirectSound buffer, tracked by
 * two static tables. The slot table owns the buffers, and the timbre table maps a key to a slot
 * number. Creation decodes to a temporary vector, copies that into a new buffer and only then
 * fills both tables, so a failed attempt leaves them unchanged. Release by key frees the buffer
 * and empties both entries. No lock is taken here.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/sndhwstatic.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvirtual.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndfilters.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndunpack.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"
#include "Platform/Emulation/IDirectSound.h"
#include "Platform/Emulation/IDirectSoundBuffer8.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32 kMemCommit = 0x1000;
constexpr uint32 kMemRelease = 0x8000;
constexpr uint32 kPageReadWrite = 0x04;
constexpr int32 kRegionSlack = 20000;
constexpr int32 kDecodePiece = 256;
constexpr int32 kBlockFloats = 2080;

SNDDXSLOT sSlots[SNDDX_SLOTS];
SNDTIMBREENTRY sTimbres[SNDDX_TIMBRES];

bool HasDecoder(int32 format)
{
    return format == 4 || format == 7 || format == 8 || format == 9 || format == 10;
}

// A null buffer marks a free slot. The search starts at 1 because 0 means "no slot" in results and
// marks a free timbre entry.
int32 FreeSlot()
{
    for (int32 slot = 1; slot < SNDDX_SLOTS; ++slot)
        if (sSlots[slot].buffer == nullptr)
            return slot;
    return 0;
}

SNDTIMBREENTRY* FreeTimbre()
{
    for (SNDTIMBREENTRY& entry : sTimbres)
        if (entry.slot == 0)
            return &entry;
    return nullptr;
}

// The frames the sample's bytes can hold in its format, at most its length.
uint32 FramesHeld(const SNDHWSAMPLE& sample)
{
    switch (sample.format)
    {
    case 7:
    case 8:
        return std::min(sample.length, sample.bytes / 2);
    case 9:
        return std::min(sample.length, sample.bytes);
    case 10:
        // Dividing first drops an incomplete trailing block: 160 bytes hold 10 whole blocks of 15,
        // so at most 280 frames.
        return std::min(sample.length, sample.bytes / 15 * 28);
    default:
        return sample.length;
    }
}

IDirectSoundBuffer8* NewStaticBuffer(uint32 frames, uint16 rate)
{
    return SNDDX_newmonobuffer(DSBCAPS_STATIC | DSBCAPS_CTRL3D | DSBCAPS_GLOBALFOCUS, frames, rate);
}

// Locking the entire buffer makes DirectSound ignore the offset and size arguments. The length
// comes back in bytes, so half of it is the limit in 16-bit frames.
bool Fill(IDirectSoundBuffer8* buffer, const int16* frames, uint32 count)
{
    void* memory = nullptr;
    DWORD length = 0;
    if (buffer->Lock(0, 0, &memory, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) != DS_OK)
        return false;
    std::copy(frames, frames + std::min<uint32>(count, length / 2), static_cast<int16*>(memory));
    buffer->Unlock(memory, length, nullptr, 0);
    return true;
}
} // namespace

int32 SNDDRV_convertsample(const SNDHWSAMPLE& sample, int16* out, int32 capacity)
{
    const uint32 frames = FramesHeld(sample);
    SFILTER* unpacker = SNDI_unpackallinit(sample.data, sample.bytes, sample.format, frames, 0, 0, -1);
    if (unpacker == nullptr || frames == 0)
    {
        SFILTER_freechain(unpacker);
        return -1;
    }
    const bool looping = sample.loopend > 0;
    const uint32 first = looping ? std::min(sample.loopstart, frames - 1) : 0;
    // The last frame is inclusive, hence the frames - 1 limits. A loop from 100 to 199 writes 100
    // frames; a start beyond the end writes none and returns 0, which the slot creation treats as
    // failure.
    const uint32 last = looping ? std::min(sample.loopend, frames - 1) : frames - 1;
    // The whole sample is decoded as floats into a page region first.
    const size_t regionBytes = static_cast<size_t>(frames) * 4 + kRegionSlack;
    // Decoding runs in steps of 256, so the last step can pass the sample's end: 300 frames ask
    // for 512. The slack takes that excess. Fresh pages are zeroed, so frames left undecoded after
    // an early break come out silent.
    auto* region = static_cast<float*>(VirtualAlloc(nullptr, regionBytes, kMemCommit, kPageReadWrite));
    if (region == nullptr)
    {
        SFILTER_freechain(unpacker);
        return -1;
    }
    std::vector<float> scratch(kBlockFloats);
    for (uint32 done = 0; done < frames; done += kDecodePiece)
        if (unpacker->process(unpacker, kDecodePiece, scratch.data(), region + done, 0) < 0)
            break;
    int32 written = 0;
    for (uint32 frame = first; frame <= last && written < capacity; ++frame)
        out[written++] = SFILTER_tos16(region[frame]);
    // MEM_RELEASE requires a size of 0 and the base address that VirtualAlloc returned.
    VirtualFree(region, 0, kMemRelease);
    SFILTER_freechain(unpacker);
    return written;
}

int32 SNDDX_createslot(const SNDHWSAMPLE& sample)
{
    if (!HasDecoder(sample.format) || sample.data == nullptr)
        return 0;
    const int32 slot = FreeSlot();
    SNDTIMBREENTRY* entry = FreeTimbre();
    const uint32 frames = FramesHeld(sample);
    if (slot == 0 || entry == nullptr || frames == 0)
        return 0;
    std::vector<int16> decoded(frames);
    const int32 count = SNDDRV_convertsample(sample, decoded.data(), static_cast<int32>(frames));
    if (count <= 0)
        return 0;
    IDirectSoundBuffer8* buffer = NewStaticBuffer(static_cast<uint32>(count), sample.rate);
    if (buffer == nullptr || !Fill(buffer, decoded.data(), static_cast<uint32>(count)))
    {
        if (buffer != nullptr)
            buffer->Release();
        return 0;
    }
    // The slot now owns the buffer, while data is only the caller's pointer. The length is the
    // count written, just the looped part for a looping sample, but the loop points stay as given,
    // counted from the sample's start.
    sSlots[slot] = SNDDXSLOT{sample.data,    buffer,      static_cast<uint32>(count),        sample.loopstart,
                             sample.loopend, sample.rate, static_cast<uint8>(sample.format), 16};
    *entry = SNDTIMBREENTRY{sample.key, slot};
    return slot;
}

// Duplicate keys are possible, since creation doesn't look for an existing one. This releases
// every match, whereas the lookup returns the first.
void SNDDX_releaseslot(int32 key)
{
    for (SNDTIMBREENTRY& entry : sTimbres)
        if (entry.slot != 0 && entry.key == key)
        {
            if (sSlots[entry.slot].buffer != nullptr)
                sSlots[entry.slot].buffer->Release();
            sSlots[entry.slot] = SNDDXSLOT{};
            entry = SNDTIMBREENTRY{};
        }
}

int32 SNDDX_findslot(int32 key)
{
    for (const SNDTIMBREENTRY& entry : sTimbres)
        if (entry.slot != 0 && entry.key == key)
            return entry.slot;
    return 0;
}

const SNDDXSLOT* SNDDX_slot(int32 slot)
{
    return slot > 0 && slot < SNDDX_SLOTS && sSlots[slot].buffer != nullptr ? &sSlots[slot] : nullptr;
}

void SNDDX_releaseallslots()
{
    // Each release clears entries in place and moves none, so the walk can continue over the same
    // table.
    for (const SNDTIMBREENTRY& entry : sTimbres)
        if (entry.slot != 0)
            SNDDX_releaseslot(entry.key);
}
