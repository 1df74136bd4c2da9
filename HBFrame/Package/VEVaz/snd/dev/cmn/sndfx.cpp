/*
 * Changes the shared master volume and effects buses in sndgs, then brings playing voices into
 * line. New levels are stored first, because the recalculation in sndcalc reads them from sndgs;
 * each playing master voice is then recalculated and passed to the platform under the lock.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndfx.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <algorithm>

namespace
{
constexpr int32 kLocationBits = 0x1F8;
constexpr int32 kSoftwareLocation = 0x10;
constexpr int32 kDirectSoundLocation = 0x80;
// Wider than kDirectSoundLocation: a selector with only 0x100 sets the DirectSound level but does
// not set up that bus.
constexpr int32 kDirectSoundLevelBits = 0x180;

int32 Locations(int32 selector)
{
    const int32 locations = selector & kLocationBits;
    // Selector 0x12 means the software mix and bus index 2; selector 3 names no location, so it
    // means all of them with bus index 3.
    return locations != 0 ? locations : kLocationBits;
}

int32 BusIndex(int32 selector)
{
    return selector & ~kLocationBits;
}

void SetUpBus(SNDBUS& bus, int32 type, uint64 parameter1, uint32 parameter2, int32 busIndex, uint16 location)
{
    bus.type = static_cast<int16>(type);
    bus.parameter1 = parameter1;
    bus.parameter2 = parameter2;
    SNDPLATFORM_fxinit(busIndex, location);
}

// Each playing master voice, under the lock.
template <typename Apply> void ForEachPlayingMaster(Apply apply)
{
    SNDI_lock();
    for (int32 slot = 0; slot < sndgs.numvoices; ++slot)
    {
        const SNDVOICE& voice = sndgs.voices[slot];
        // Voices that have a master are skipped, so apply gets only master slots.
        if (voice.state == SNDVOICE_PLAYING && voice.master < 0)
            apply(slot);
    }
    SNDI_unlock();
}
} // namespace

int32 SNDmastervol(int32 volume)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    SNDI_lock();
    sndgs.mastervol = static_cast<uint8>(std::clamp(volume, 0, 127));
    // This takes the lock a second time, which works because it is recursive.
    ForEachPlayingMaster(
        [](int32 slot)
        {
            iSNDcalcvol(slot);
            SNDPLATFORM_setvol(slot);
        });
    SNDI_unlock();
    return 0;
}

int32 SNDfxinitbus(int32 selector, int32 level, int32 type, uint64 parameter1, uint32 parameter2)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    const int32 locations = Locations(selector);
    if ((locations & kSoftwareLocation) != 0)
        SetUpBus(sndgs.swbus, type, parameter1, parameter2, BusIndex(selector), SNDRENDER_SOFTWARE);
    if ((locations & kDirectSoundLocation) != 0)
        SetUpBus(sndgs.dsbus, type, parameter1, parameter2, BusIndex(selector), SNDRENDER_DIRECTSOUND);
    // Type 0 forces the level to 0 whatever the caller passed. The call also updates voices
    // already playing, so it follows the bus setup.
    return SNDfxmasterlevel(selector, type == 0 ? 0 : level);
}

int32 SNDfxmasterlevel(int32 selector, int32 level)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    const int32 locations = Locations(selector);
    SNDI_lock();
    if ((locations & kSoftwareLocation) != 0)
        sndgs.swbus.level = static_cast<uint8>(level);
    if ((locations & kDirectSoundLevelBits) != 0)
        sndgs.dsbus.level = static_cast<uint8>(level);
    SNDI_unlock();
    ForEachPlayingMaster(
        [](int32 slot)
        {
            SNDI_calcfxlevel(0, slot);
            SNDPLATFORM_setfxlevel(slot, 0);
        });
    return 0;
}
