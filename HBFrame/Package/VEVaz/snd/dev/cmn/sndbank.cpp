/*
 * Keeps the bank table in sndgs and reads banks in place, so the caller's memory must stay valid
 * until the bank is removed or SNDbankheadercopy points the slot elsewhere. Adding fills a slot
 * marked busy, checks its patches, resolves its timbres and then clears the mark. Removing stops
 * the bank's voices and walks its timbres before emptying the slot. Both walks use
 * SNDBANKI_patchstart and SNDBANKI_nexttimbre, which depend on the slot's data and length being
 * set.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtimbre.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/snduserdata.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <cstring>

namespace
{
constexpr int32 kSlotCountAt = 6;
constexpr int32 kHeaderFirstAt = 8;
constexpr int32 kHeaderSecondAt = 12;
constexpr int32 kPatchTableAt = 20;
constexpr int32 kPatchPrefix = 4;
// Timbre keys carry the bank slot above the position of the first tag.
constexpr int32 kKeyPositionBits = 24;

int32 ReadLittle32(const uint8* at)
{
    uint32 value = 0;
    std::memcpy(&value, at, sizeof(value));
    return static_cast<int32>(value);
}

uint16 ReadLittle16(const uint8* at)
{
    uint16 value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

int32 SlotCount(const SNDBANKSLOT& bank)
{
    return ReadLittle16(bank.data + kSlotCountAt);
}

int64 HeaderSize(const uint8* data)
{
    return static_cast<int64>(ReadLittle32(data + kHeaderFirstAt)) + ReadLittle32(data + kHeaderSecondAt);
}

bool HeaderFits(const uint8* data, int32 length)
{
    // The length test comes first because the reads below reach byte 15. With 3 patch slots the
    // table ends at 20 + 4 x 3 = 32, so a bank of 31 bytes is refused.
    if (data == nullptr || length < kPatchTableAt)
        return false;
    const int64 header = HeaderSize(data);
    const int64 table = kPatchTableAt + 4 * static_cast<int64>(ReadLittle16(data + kSlotCountAt));
    return table <= length && header >= 0 && header <= length;
}

// A key unique across banks, or 0 (no static buffer) past the key's reach.
int32 TimbreKey(int32 slot, int32 position)
{
    if (position >= (1 << kKeyPositionBits))
        return 0;
    // Adding one to the slot keeps the keys of slot 0 apart from the 0 that means no key: slot 0,
    // position 100 gives 0x1000064.
    return ((slot + 1) << kKeyPositionBits) | position;
}

bool InRange(int32 slot)
{
    return sndgs.banks != nullptr && slot >= 0 && slot < sndgs.numbanks;
}

// Calls visit(timbre) for every timbre of every patch; false at bad data.
template <typename Visit> bool ForEveryTimbre(int32 slot, Visit visit)
{
    const SNDBANKSLOT& bank = sndgs.banks[slot];
    const int32 patches = SlotCount(bank);
    for (int32 patch = 0; patch < patches; ++patch)
    {
        int32 position = SNDBANKI_patchstart(bank, patch);
        if (position == SNDERR_BADHANDLE)
            continue;
        SNDTIMBRE timbre;
        int32 found = 0;
        while ((found = SNDBANKI_nexttimbre(slot, &position, &timbre)) > 0)
            visit(timbre);
        if (found < 0)
            return false;
    }
    return true;
}

bool CheckPatches(int32 slot)
{
    const SNDBANKSLOT& bank = sndgs.banks[slot];
    const int32 patches = SlotCount(bank);
    for (int32 patch = 0; patch < patches; ++patch)
    {
        const int32 entry = kPatchTableAt + 4 * patch;
        // ForEveryTimbre skips a patch whose start is refused, so a nonzero offset that leads
        // outside the bank has to be caught here. A zero offset is an empty patch and passes.
        if (ReadLittle32(bank.data + entry) != 0 && SNDBANKI_patchstart(bank, patch) < 0)
            return false;
    }
    // The visitor does nothing; the walk is made only to learn whether each timbre can be read.
    return ForEveryTimbre(slot, [](const SNDTIMBRE&) {});
}

void StopVoicesOf(int32 slot)
{
    for (int32 index = 0; index < sndgs.numvoices; ++index)
    {
        const SNDVOICE& voice = sndgs.voices[index];
        // Only voices without a master are stopped by handle.
        if (voice.state != SNDVOICE_FREE && voice.master < 0 && voice.bank == slot)
            SNDstop(voice.handle);
    }
}

void RemoveOne(int32 slot)
{
    SNDI_lock();
    StopVoicesOf(slot);
    // Must run before the slot is cleared, since the walk reads the bank through it.
    ForEveryTimbre(slot,
                   [](const SNDTIMBRE& timbre)
                   {
                       SNDPLATFORM_removetimbre(timbre);
                       SNDI_reportuserdata(2, timbre);
                   });
    sndgs.banks[slot] = SNDBANKSLOT{};
    SNDI_unlock();
}

int32 FreeSlot()
{
    for (int32 slot = 0; slot < sndgs.numbanks; ++slot)
        if (sndgs.banks[slot].data == nullptr)
            return slot;
    return SNDERR_NOVOICE;
}
} // namespace

int32 SNDbankadd(int32* out, const void* data, int32 length)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    const auto* bytes = static_cast<const uint8*>(data);
    if (!HeaderFits(bytes, length))
        return SNDERR_BADHANDLE;
    sndgs.bankremove = [](int32 slot) { SNDbankremove(slot); };
    const int32 slot = sndgs.banks != nullptr ? FreeSlot() : SNDERR_NOVOICE;
    if (slot < 0)
        return slot;
    // The slot is filled before the checks because they look the bank up by slot number. Busy is
    // 1, so SNDBANKI_valid answers SNDERR_BANKFILLING and SNDbankremove refuses the slot until the
    // add is done.
    sndgs.banks[slot] = SNDBANKSLOT{bytes, length, 1};
    // Checking the whole bank before resolving any timbre means a refused bank needs only its slot
    // cleared, with no platform work to undo.
    if (!CheckPatches(slot))
    {
        sndgs.banks[slot] = SNDBANKSLOT{};
        return SNDERR_BADHANDLE;
    }
    ForEveryTimbre(slot,
                   [slot](const SNDTIMBRE& timbre)
                   {
                       SNDPLATFORM_resolvetimbre(timbre, sndgs.banks[slot]);
                       SNDI_reportuserdata(0, timbre);
                   });
    sndgs.banks[slot].busy = 0;
    if (out != nullptr)
        *out = slot;
    return SNDBANK_OK;
}

int32 SNDbankremove(int32 slot)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    if (slot == -1)
    {
        // Empty and busy slots are passed over, and the result is 0 even when nothing was removed.
        for (int32 each = 0; each < sndgs.numbanks; ++each)
            if (SNDBANKI_valid(each) == 0)
                RemoveOne(each);
        return 0;
    }
    if (SNDBANKI_valid(slot) != 0)
        return SNDERR_BADHANDLE;
    RemoveOne(slot);
    return 0;
}

int32 SNDbankheadersize(int32 slot)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    if (SNDBANKI_valid(slot) != 0)
        return SNDERR_BADHANDLE;
    // The narrowing loses nothing for an unchanged header: SNDbankadd accepted it only with a size
    // from 0 to the bank's length.
    return static_cast<int32>(HeaderSize(sndgs.banks[slot].data));
}

int32 SNDbankheadercopy(void* destination, int32 slot)
{
    const int32 size = SNDbankheadersize(slot);
    if (size < 0 || destination == nullptr)
        return size < 0 ? size : SNDERR_BADHANDLE;
    SNDBANKSLOT& bank = sndgs.banks[slot];
    // The destination must have room for SNDbankheadersize bytes and outlive the bank's use, as
    // the slot points there afterwards. The move allows it to overlap the old data.
    std::memmove(destination, bank.data, static_cast<size_t>(size));
    bank.data = static_cast<const uint8*>(destination);
    // Only the header came along: nothing past it may be read from here on.
    bank.length = size;
    return 0;
}

int32 SNDplaysetdef(SNDPLAYOPTS* options)
{
    *options = SNDPLAYOPTS{};
    // Fields not named here stay zero. A pitch multiplier of 0x1000 is 1.0 in 4.12 fixed point,
    // and a bend of 64 is the centre that adds no cents.
    options->volume = 127;
    options->pitchbend = 64;
    options->key = 60;
    options->velocity = 127;
    options->drylevel = 127;
    options->fxsend = 127;
    options->pitchmult = 0x1000;
    options->timemult = 0x1000;
    options->reserved1 = 0x1000;
    options->lowpass = 0xFFFF;
    return 0;
}

int32 SNDBANKI_valid(int32 slot)
{
    if (!InRange(slot) || sndgs.banks[slot].data == nullptr)
        return SNDERR_BADHANDLE;
    // Any nonzero result means unusable, so callers compare with 0 rather than look for one code.
    return sndgs.banks[slot].busy != 0 ? SNDERR_BANKFILLING : 0;
}

const SNDBANKSLOT* SNDBANKI_slot(int32 slot)
{
    // Checks only the range: the slot returned may be empty or still busy.
    return InRange(slot) ? &sndgs.banks[slot] : nullptr;
}

int32 SNDBANKI_patchstart(const SNDBANKSLOT& bank, int32 patch)
{
    if (patch < 0 || patch >= SlotCount(bank))
        return SNDERR_BADHANDLE;
    const int32 entry = kPatchTableAt + 4 * patch;
    const int32 offset = ReadLittle32(bank.data + entry);
    // Offsets count from the patch's own entry, and the stream begins 4 bytes further on. Patch 2
    // has its entry at 28, so an offset of 100 gives 28 + 100 + 4 = 132. The 64-bit sum keeps a
    // huge offset from wrapping past the range test.
    const int64 start = static_cast<int64>(entry) + offset + kPatchPrefix;
    if (offset == 0 || start < kPatchPrefix || start >= bank.length)
        return SNDERR_BADHANDLE;
    return static_cast<int32>(start);
}

int32 SNDBANKI_nexttimbre(int32 slot, int32* position, SNDTIMBRE* timbre)
{
    if (*position < 0)
        return 0;
    const SNDBANKSLOT& bank = sndgs.banks[slot];
    int32 next = 0;
    const int32 read = SNDI_readtimbre(bank.data, bank.length, *position, timbre, &next);
    if (read < 0)
        return read;
    // The reader leaves a position in key, which becomes a key unique to the slot here.
    timbre->key = TimbreKey(slot, timbre->key);
    *position = read == SNDTIMBRE_MORE ? next : -1;
    return 1;
}
