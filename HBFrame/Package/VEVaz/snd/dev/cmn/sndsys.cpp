/*
 * Brings the library up over the caller's pool, takes it down again and runs its 100 Hz work, with
 * sndgs as the state shared by all of it. SNDSYSI_init builds in order: heap, options, random
 * seed, lock, tables, driver; a failure on the way goes through AbandonInit. SNDSYS_restore takes
 * things down with the heap pointer last, because freeing and the high-water figure still need it.
 * In between, clients are registered under the lock and called from SNDSYSI_100hzserver on each
 * tick.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndfx.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpan.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndrandom.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtick.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint8 kFullMasterVolume = 127;
constexpr uint16 kStereoLeftRight[2] = {0xC000, 0x4000};
// In 16-bit turns 0x2000 is 45 degrees to the right and 0xE000 is 45 degrees to the left.
constexpr uint16 kWideLeftRight[2] = {0xE000, 0x2000};
constexpr uint16 kQuadAzimuths[4] = {0xE000, 0x2000, 0xA000, 0x6000};

struct sOptionsMemory
{
    bool queried = false;
    int32 queryResult = 0;
    SNDSETTINGS snapshot{};
};

sOptionsMemory& Remembered()
{
    static sOptionsMemory sRemembered;
    return sRemembered;
}

void DeriveSpeakerAzimuths()
{
    const uint16* pair = sndgs.options.settings.channels == 2 ? kStereoLeftRight : kWideLeftRight;
    std::copy(pair, pair + 2, sndgs.leftright);
    std::copy(kQuadAzimuths, kQuadAzimuths + 4, sndgs.quad);
}

bool AllocateTables()
{
    const int32 bytes = static_cast<int32>(sizeof(SNDVOICE)) * sndgs.numvoices;
    SNDI_lock();
    sndgs.voices = static_cast<SNDVOICE*>(SNDMEMI_allocz(bytes));
    // The heap hands out memory uncleared, so both tables are set to their empty state here,
    // before the lock is released.
    if (sndgs.voices != nullptr)
        std::memset(sndgs.voices, 0, static_cast<size_t>(bytes));
    sndgs.numbanks = static_cast<int16>(std::clamp<int32>(sndgs.options.settings.bankslots, 1, SND_MAXBANKS));
    sndgs.banks =
        static_cast<SNDBANKSLOT*>(SNDMEMI_allocz(static_cast<int32>(sizeof(SNDBANKSLOT)) * sndgs.numbanks));
    if (sndgs.banks != nullptr)
        std::fill(sndgs.banks, sndgs.banks + sndgs.numbanks, SNDBANKSLOT{});
    SNDI_unlock();
    return sndgs.voices != nullptr && sndgs.banks != nullptr;
}

void FreeTables()
{
    SNDI_lock();
    SNDMEMI_free(sndgs.voices);
    SNDMEMI_free(sndgs.banks);
    sndgs.voices = nullptr;
    sndgs.banks = nullptr;
    sndgs.numbanks = 0;
    SNDI_unlock();
}

// Undoes a start that failed part way.
int32 AbandonInit(int32 code)
{
    // Works at any stage of the start, since SNDMEMI_free ignores null tables. It must come before
    // the heap pointer is cleared.
    FreeTables();
    SNDI_freelock(0);
    sndgs.heap = nullptr;
    return code;
}
} // namespace

SNDSETTINGS& SNDSYSI_settingssnapshot()
{
    return Remembered().snapshot;
}

int32 SNDSYS_getopts(SNDOPTIONS* block)
{
    sOptionsMemory& remembered = Remembered();
    // The output is queried only once. Later calls return the remembered result and leave settings
    // changed since then alone, instead of putting the defaults below back.
    if (!remembered.queried)
    {
        remembered.queried = true;
        remembered.queryResult = SNDPLATFORM_outputcaps();
        sndgs.options.settings.bankslots = 16;
        sndgs.options.settings.equalsteal = 1;
        remembered.snapshot = sndgs.options.settings;
    }
    // SNDSYSI_init passes the global block itself, and memcpy must not copy a block onto itself.
    if (block != nullptr && block != &sndgs.options)
        std::memcpy(block, &sndgs.options, sizeof(SNDOPTIONS));
    return remembered.queryResult;
}

int32 SNDSYS_setopts(const SNDOPTIONS* block)
{
    // Once initialised, the driver thread reads the settings.
    SNDI_lock();
    // Only the settings are taken from the block. A null block applies the current ones again.
    if (block != nullptr && block != &sndgs.options)
        std::memcpy(&sndgs.options.settings, &block->settings, sizeof(SNDSETTINGS));
    SNDPLATFORM_outputset();
    Remembered().snapshot = sndgs.options.settings;
    SNDI_unlock();
    return 0;
}

// Returns 0 without touching the pool when already initialised. Otherwise the whole pool is
// cleared, so it must not hold anything the caller still needs.
int32 SNDSYSI_init(void* pool, int32 length, int32)
{
    if (sndgs.inited)
        return 0;
    if (pool == nullptr || length <= 0)
        return SNDERR_BADHANDLE;
    std::memset(pool, 0, static_cast<size_t>(length));
    if (!SNDMEMI_init(pool, length))
        return SNDERR_BADHANDLE;
    // The options are fetched and applied while numvoices is 0, ahead of AllocateTables, which
    // sizes the voice table by it.
    if (sndgs.numvoices == 0)
    {
        const int32 result = SNDSYS_getopts(&sndgs.options);
        if (result < 0)
            return AbandonInit(result);
        SNDSYS_setopts(&sndgs.options);
    }
    SNDI_randomseed(sndgs.options.settings.seed);
    SNDI_createlock();
    if (!AllocateTables())
        return AbandonInit(SNDERR_NOVOICE);
    sndgs.ticks = 0;
    sndgs.mastervol = kFullMasterVolume;
    sndgs.numusercallbacks = 0;
    sndgs.numclients = 0;
    const int32 started = SNDPLATFORM_init();
    if (started < 0)
    {
        SNDPLATFORM_restore();
        return AbandonInit(started);
    }
    sndgs.inited = 1;
    DeriveSpeakerAzimuths();
    SNDI_precalcaztospkrvol();
    return 0;
}

int32 SNDSYS_restore()
{
    if (!sndgs.inited)
        return SNDERR_RESTORENOTINITED;
    // The effect buses, hooks, voices and banks are dealt with while inited is still set and the
    // tables still exist.
    SNDfxinitbus(0, 0, 0, ~0ull, ~0u);
    for (SNDCLIENTFN hook : sndgs.shutdownhooks)
        if (hook != nullptr)
            hook();
    SNDstopall();
    if (sndgs.bankremove != nullptr)
        sndgs.bankremove(-1);
    SNDPLATFORM_restore();
    FreeTables();
    // Read after the tables are freed, which does not change it, but before the heap pointer goes.
    const int32 highWater = SNDMEMI_restore();
    sndgs.inited = 0;
    // A restore from inside a critical section leaves no lock to leave.
    SNDI_freelock(sndgs.criticaldepth);
    sndgs.criticaldepth = 0;
    sndgs.heap = nullptr;
    return highWater;
}

int32 SNDSYS_inited()
{
    return sndgs.inited ? 1 : 0;
}

SNDGLOBALS* SNDSYS_entercritical()
{
    SNDI_lock();
    // Changed only while the lock is held, so the depth counts the nested entries that
    // SNDSYS_restore has to undo.
    ++sndgs.criticaldepth;
    return &sndgs;
}

void SNDSYS_leavecritical()
{
    // Covers a leave that follows a restore made inside the critical section: the depth is 0 by
    // then and there is nothing to unlock.
    if (sndgs.criticaldepth == 0)
        return;
    --sndgs.criticaldepth;
    SNDI_unlock();
}

int32 SNDSYS_add100hzclient(SNDCLIENTFN client)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    // The server walks the list on the driver thread.
    SNDI_lock();
    // Tested under the lock, so two callers cannot both take the last slot. A client added twice
    // is called twice per tick.
    const bool full = sndgs.numclients >= SND_MAXCLIENTS;
    if (!full)
        sndgs.clients[sndgs.numclients++] = client;
    SNDI_unlock();
    return full ? SNDERR_BADHANDLE : 0;
}

int32 SNDSYS_remove100hzclient(SNDCLIENTFN client)
{
    SNDI_lock();
    SNDCLIENTFN* end = sndgs.clients + sndgs.numclients;
    SNDCLIENTFN* found = std::find(sndgs.clients, end, client);
    if (found != end)
    {
        // Closes the gap and keeps the calling order; only the first entry of a client added twice
        // goes.
        std::copy(found + 1, end, found);
        --sndgs.numclients;
        sndgs.clients[sndgs.numclients] = nullptr;
    }
    SNDI_unlock();
    return found != end ? 0 : SNDERR_BADHANDLE;
}

void SNDSYSI_100hzserver()
{
    ++sndgs.serverdepth;
    ++sndgs.ticks;
    // A client may take itself off the list while it runs.
    SNDCLIENTFN clients[SND_MAXCLIENTS];
    const int count = sndgs.numclients;
    // Works from a copy, so a client removed by an earlier one during this tick is still called
    // once more.
    std::copy(sndgs.clients, sndgs.clients + count, clients);
    for (int index = 0; index < count; ++index)
        clients[index]();
    // numvoices keeps its value when FreeTables clears the table, hence the null test. Voices that
    // have a master are passed over here.
    for (int slot = 0; slot < sndgs.numvoices && sndgs.voices != nullptr; ++slot)
        if (sndgs.voices[slot].state == SNDVOICE_PLAYING && sndgs.voices[slot].master < 0)
            SNDVOICEI_tick(slot);
    --sndgs.serverdepth;
}

void SNDREAL_exithandler()
{
    SNDSYS_restore();
}
