/*
 * Turns a timbre's data offsets into pointers with byte limits and passes them to the driver.
 * Adding a bank may create a static buffer under the timbre's key, and removing it releases that
 * buffer by the same test, so timbre and key must not change in between. Playing does not look at
 * the buffer itself: it passes the key along with the channel data to SNDDRV_play.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndhwstatic.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <algorithm>

namespace
{
// Bytes of the bank from a channel's data to the bank's end.
uint32 BytesFrom(const SNDBANKSLOT& bank, int32 offset)
{
    // An offset outside the bank counts as no data. With a length of 100, offset 40 leaves 60
    // bytes and offset 100 leaves 0.
    return offset >= 0 && offset < bank.length ? static_cast<uint32>(bank.length - offset) : 0;
}

bool WantsStaticBuffer(const SNDTIMBRE& timbre)
{
    return timbre.channels == 1 && (timbre.rendermode & SNDRENDER_HWSTATIC) != 0 && timbre.key != 0;
}
} // namespace

int32 SNDPLATFORM_resolvetimbre(const SNDTIMBRE& timbre, const SNDBANKSLOT& bank)
{
    const int32 offset = timbre.dataoffset[0];
    const uint32 bytes = BytesFrom(bank, offset);
    // A key that already has a slot keeps it, so timbres sharing a key share one buffer.
    if (!WantsStaticBuffer(timbre) || bytes == 0 || SNDDX_findslot(timbre.key) != 0)
        return SNDBANK_OK;
    // Negative values become 0 before the cast, which would otherwise turn a loop point of -1 into
    // 4294967295.
    SNDDX_createslot({bank.data + offset, bytes, timbre.format,
                      static_cast<uint32>(std::max(timbre.length, 0)),
                      static_cast<uint32>(std::max(timbre.loopstart, 0)),
                      static_cast<uint32>(std::max(timbre.loopend, 0)), timbre.rate, timbre.key});
    return SNDBANK_OK;
}

void SNDPLATFORM_removetimbre(const SNDTIMBRE& timbre)
{
    if (WantsStaticBuffer(timbre))
        SNDDX_releaseslot(timbre.key);
}

int32 SNDPLATFORM_playtimbre(const SNDTIMBRE& timbre, const SNDBANKSLOT& bank, int32 slot, int32 lowpass,
                             int32 highpass)
{
    SNDPLAYREQUEST request{};
    request.loopstart = timbre.loopstart;
    request.loopend = timbre.loopend;
    request.lowpass = lowpass;
    request.highpass = highpass;
    request.value = timbre.platformvalue;
    request.timbrekey = timbre.key;
    for (int32 channel = 0; channel < timbre.channels; ++channel)
    {
        const int32 offset = timbre.dataoffset[channel];
        request.channelbytes[channel] = BytesFrom(bank, offset);
        // Null data goes with zero bytes, so the pointer never refers outside the bank.
        request.channeldata[channel] = request.channelbytes[channel] != 0 ? bank.data + offset : nullptr;
        request.stretch[channel] = timbre.stretch[channel];
        request.stretchbytes[channel] = timbre.stretchbytes[channel];
    }
    return SNDDRV_play(slot, request);
}
