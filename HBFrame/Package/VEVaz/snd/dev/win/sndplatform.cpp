/*
 * Starts and stops the sound platform and routes voice operations to the path that renders each
 * voice. Every voice slot has a platform record with a table of function pointers; most controls
 * look it up and do nothing when the record or the function is missing, while volume chooses by
 * render mode. Playing a voice prepares its path, applies the current controls through these same
 * functions and then starts it. Voice counts and service flags must be settled before start-up,
 * because they size the tables.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndFilter.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndstrm.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddsvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddxfx.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndhwstatic.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndswvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndthread.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int32 kStreamedPitchLimit = 8192;
constexpr int32 kDirectSoundLatency = 100;
constexpr int32 kPlatformScratchBytes = 8224;
constexpr int16 kOwnDescription = 1;

// Bus type 1 brings its own description (its first parameter points at it,
// its second gives its length); every other type but 0 the game's default.
int32 SetSoftwareReverb(const SNDBUS& bus)
{
    if (bus.type == 0)
    {
        MIX_restorereverb();
        return 0;
    }
    const int32 rate = sndgs.options.settings.rate;
    if (bus.type == kOwnDescription)
        return MIX_initreverb(rate, reinterpret_cast<const uint8*>(static_cast<uintptr_t>(bus.parameter1)),
                              bus.parameter2);
    return MIX_initreverb(rate, fxdefault, sizeof(fxdefault));
}

// The table pointer is null until start-up allocates it and again after shutdown, so calls outside
// that span get null here. The pointer returned is valid only until the tables are freed.
SNDPLATVOICE* PlatformVoice(int32 slot)
{
    if (snddrv.voices == nullptr || slot < 0 || slot >= sndgs.numvoices)
        return nullptr;
    return &snddrv.voices[slot];
}

const SNDVOICEOPS* Ops(int32 slot)
{
    const SNDPLATVOICE* voice = PlatformVoice(slot);
    return voice != nullptr ? &voice->ops : nullptr;
}

// Slaves are freed only if this voice is itself a master and the slave still names it as master.
// If slot 4 lists 5 and 6 but 6 now belongs to 9, only 5 and 4 are freed. The master goes last
// because its slave list is being read.
void FreeWithSlaves(int32 slot)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    for (int16 slave : voice.slaves)
        if (voice.master < 0 && slave >= 0 && slave != slot && sndgs.voices[slave].master == slot)
            SNDVOICEI_free(slave);
    SNDVOICEI_free(slot);
}

void AllocatePlatformTables()
{
    SNDI_lock();
    const int32 bytes = static_cast<int32>(sizeof(SNDPLATVOICE)) * sndgs.numvoices;
    snddrv.voices = static_cast<SNDPLATVOICE*>(SNDMEMI_allocz(bytes));
    // Zeroed records have null function pointers, which the controls read as "no render path". If
    // the allocation failed, every slot lookup gives null and playing returns SNDERR_BADHANDLE.
    if (snddrv.voices != nullptr)
        std::memset(static_cast<void*>(snddrv.voices), 0, static_cast<size_t>(bytes));
    snddrv.timbres = nullptr;
    // The scratch blocks are allocated only when a selected mode streams through DirectSound.
    if (snddrv.dynamicservice)
        for (void*& block : snddrv.scratch)
            block = SFILTER_alloc(kPlatformScratchBytes);
    SNDI_unlock();
}

void FreePlatformTables()
{
    SNDI_lock();
    SNDDX_releaseallslots();
    SNDMEMI_free(snddrv.voices);
    // Clearing the pointer makes later slot lookups fail instead of reaching freed memory.
    snddrv.voices = nullptr;
    for (void*& block : snddrv.scratch)
    {
        SNDMEMI_free(block);
        block = nullptr;
    }
    SNDI_unlock();
}
} // namespace

int32 SNDPLATFORM_init()
{
    AllocatePlatformTables();
    SNDPKTPLAYI_init(sndgs.options.settings.streamslots);
    SNDSTRMI_init(sndgs.options.settings.streamslots);
    // The flag outlives a restore, so repeated starts register the exit handler just once.
    if (!snddrv.exitregistered)
    {
        snddrv.exitregistered = 1;
        std::atexit(SNDREAL_exithandler);
    }
    const int32 started = SNDDX_start();
    if (started < 0)
        return started;
    // The timer is created last, when the tables, streams and device are already set up.
    return SNDDRV_createwintimer() ? 0 : SNDERR_DRIVER;
}

// Undoes the start-up steps in reverse order, from the timer back to the tables.
void SNDPLATFORM_restore()
{
    SNDDRV_destroywintimer();
    SNDDX_stop();
    SNDSTRMI_restore();
    SNDPKTPLAYI_restore();
    FreePlatformTables();
}

// The end is exclusive. With 24 software voices out of 32, software gets 0 to 24 and DirectSound
// 24 to 32. A mode with both bits gets the software range, and one with neither gets an empty
// range.
void SNDPLATFORM_getvoicerange(uint16 rendermode, int32* first, int32* end)
{
    const int32 software = sndgs.options.settings.swvoices;
    if ((rendermode & SNDRENDER_SOFTWARE) != 0)
    {
        *first = 0;
        *end = std::min<int32>(software, sndgs.numvoices);
    }
    else if ((rendermode & SNDRENDER_DIRECTSOUND) != 0)
    {
        *first = software;
        *end = sndgs.numvoices;
    }
    else
        *first = *end = 0;
}

void SNDPLATFORM_stop(int32 slot)
{
    const SNDVOICEOPS* ops = Ops(slot);
    // A voice without a render path has nothing to stop: it only goes free.
    if (ops == nullptr || ops->stop == nullptr)
    {
        FreeWithSlaves(slot);
        return;
    }
    // Here the voice isn't freed directly; the render path's stop function takes over.
    ops->stop(ops->context, slot);
}

void SNDPLATFORM_setpitch(int32 slot)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    int32 pitch = voice.pitch;
    // Only the value handed on is limited: a streamed voice at 10000 is played at 8192, while its
    // stored pitch stays 10000.
    if ((voice.rendermode & SNDRENDER_HWSTREAM) != 0)
        pitch = std::min(pitch, kStreamedPitchLimit);
    const SNDVOICEOPS* ops = Ops(slot);
    if (ops != nullptr && ops->setpitch != nullptr)
        ops->setpitch(ops->context, slot, pitch);
}

void SNDPLATFORM_setvol(int32 slot)
{
    if (PlatformVoice(slot) == nullptr)
        return;
    if ((sndgs.voices[slot].rendermode & SNDRENDER_SOFTWARE) != 0)
        SNDDRV_swsetvol(slot);
    else
        SNDDRV_dssetvol(slot);
}

void SNDPLATFORM_set3dpos(int32 slot)
{
    const SNDVOICEOPS* ops = Ops(slot);
    if (ops != nullptr && ops->set3dpos != nullptr)
        ops->set3dpos(ops->context, slot);
}

void SNDPLATFORM_lowpass(int32 slot, int32 hertz)
{
    const SNDVOICEOPS* ops = Ops(slot);
    if (ops != nullptr && ops->setlowpass != nullptr)
        ops->setlowpass(ops->context, slot, hertz);
}

void SNDPLATFORM_highpass(int32 slot, int32 hertz)
{
    const SNDVOICEOPS* ops = Ops(slot);
    if (ops != nullptr && ops->sethighpass != nullptr)
        ops->sethighpass(ops->context, slot, hertz);
}

// The multiplier is also stored in the voice, so that a later play can pass it to the render path.
void SNDPLATFORM_timemult(int32 slot, int32 multiplier)
{
    sndgs.voices[slot].timemult = static_cast<uint16>(multiplier);
    const SNDVOICEOPS* ops = Ops(slot);
    if (ops != nullptr && ops->settimemult != nullptr)
        ops->settimemult(ops->context, slot, multiplier);
}

void SNDPLATFORM_setfxlevel(int32 slot, int32 bus)
{
    const SNDVOICEOPS* ops = Ops(slot);
    if (ops != nullptr && ops->setfxlevel != nullptr)
        ops->setfxlevel(ops->context, slot, bus);
}

// For software voices the dry level takes effect by setting the volume again; for other voices
// this does nothing.
void SNDPLATFORM_setdrylevel(int32 slot)
{
    if ((sndgs.voices[slot].rendermode & SNDRENDER_SOFTWARE) != 0)
        SNDPLATFORM_setvol(slot);
}

int32 SNDPLATFORM_getcurframe(int32 slot)
{
    const SNDVOICEOPS* ops = Ops(slot);
    if (ops == nullptr || ops->curframe == nullptr)
        return -1;
    return ops->curframe(ops->context, slot);
}

// The first argument is unused and the result is dropped, so a caller who needs to know about a
// failure has to use SNDDRV_setfx.
void SNDPLATFORM_fxinit(int32, uint16 location)
{
    SNDDRV_setfx(location);
}

// The lock is held across both the read of the bus settings and their use. Any location without
// the software bit goes to DirectSound, which returns -1 when its reverb is unavailable.
int32 SNDDRV_setfx(uint16 location)
{
    SNDI_lock();
    int32 result = 0;
    if ((location & SNDRENDER_SOFTWARE) != 0)
        result = SetSoftwareReverb(sndgs.swbus);
    else
        result = SNDDX_fxinit(sndgs.dsbus.type, static_cast<int32>(sndgs.dsbus.parameter1),
                              static_cast<int32>(sndgs.dsbus.parameter2));
    SNDI_unlock();
    return result;
}

// A negative master means the voice stands alone or leads its group, so it is its own master.
int32 SNDDRV_getmastervoice(int32 slot)
{
    const int16 master = sndgs.voices[slot].master;
    return master >= 0 ? master : slot;
}

// The master is channel 0 and its slaves follow from 1: with slaves 7, 9 and -1, slot 9 gives 2. A
// slave its master doesn't list also gives 0.
int32 SNDDRV_getsamplechan(int32 slot)
{
    const int32 master = SNDDRV_getmastervoice(slot);
    if (master == slot)
        return 0;
    const SNDVOICE& voice = sndgs.voices[master];
    for (int32 index = 0; index < 3; ++index)
        if (voice.slaves[index] == slot)
            return index + 1;
    return 0;
}

int32 SNDDRV_play(int32 slot, const SNDPLAYREQUEST& request)
{
    if (PlatformVoice(slot) == nullptr)
        return SNDERR_BADHANDLE;
    const SNDVOICE& voice = sndgs.voices[slot];
    const bool software = (voice.rendermode & SNDRENDER_SOFTWARE) != 0;
    const int32 prepared = software ? SNDDRV_swplayinit(slot, request) : SNDDRV_dsplayinit(slot, request);
    // A failed preparation returns at once without stopping the voice, unlike a failed start
    // below.
    if (prepared < 0)
        return prepared;
    // The controls follow preparation and come before the start, so the voice begins with its
    // pitch, volume, position and filters already applied.
    SNDPLATFORM_setpitch(slot);
    SNDPLATFORM_setvol(slot);
    SNDPLATFORM_set3dpos(slot);
    SNDPLATFORM_lowpass(slot, request.lowpass);
    SNDPLATFORM_highpass(slot, request.highpass);
    SNDPLATFORM_timemult(slot, voice.timemult);
    const SNDVOICEOPS& ops = snddrv.voices[slot].ops;
    if (!software && ops.setlatency != nullptr)
        ops.setlatency(ops.context, slot, kDirectSoundLatency);
    // The software start has no result to check, so the comma expression counts it as 0; only a
    // DirectSound start can fail here.
    const int32 started = software ? (SNDDRV_swplay(slot), 0) : SNDDRV_dsplay(slot);
    if (started < 0)
    {
        // The voice is already prepared, so it goes through the normal stop before the error is
        // returned.
        SNDPLATFORM_stop(slot);
        return started;
    }
    SNDPLATFORM_setfxlevel(slot, 0);
    return 0;
}
