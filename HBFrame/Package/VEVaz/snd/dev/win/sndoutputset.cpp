/*
 * Reports what the output device can do, fills in default settings, and later trims the chosen
 * settings to those limits. The capability query opens a temporary DirectSound device and writes
 * the shared options, which the output set then reads, so the query has to come first. Before the
 * library is initialised, the output set fixes the voice counts, the render modes and the service
 * flags that platform start-up uses. Once it is running, only the resample quality can still
 * change.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"
#include "Platform/Emulation/DirectSoundCreate.h"
#include "Platform/Emulation/IDirectSound.h"

#include <algorithm>

namespace
{
constexpr uint16 kModeStaticPositional = SNDRENDER_POSITIONAL | SNDRENDER_DIRECTSOUND | SNDRENDER_HWSTATIC;
constexpr uint16 kModeStreamedPositional = SNDRENDER_POSITIONAL | SNDRENDER_DIRECTSOUND | SNDRENDER_HWSTREAM;
constexpr uint8 kMaxHalfPeriod = 200;

void FillCapabilities(const DSCAPS& device)
{
    SNDCAPS& caps = sndgs.options.caps;
    caps.minrate = 11025;
    caps.maxrate = 48000;
    caps.minchannels = 1;
    // Four channels need more than four 3D buffers: 8 buffers allow 4 channels, 4 buffers allow 2.
    caps.maxchannels = device.dwMaxHw3DAllBuffers > 4 ? 4 : 2;
    caps.maxswvoices = 128;
    // The field has eight bits, so without the limit 256 buffers would wrap to 0 and hide the
    // hardware modes.
    caps.hw3dvoices = static_cast<uint8>(std::min<DWORD>(device.dwMaxHw3DAllBuffers, 255));
    // The emulated buffers have no property set for the environmental reverb.
    caps.envreverb = 0;
    caps.modes[0] = SNDRENDER_DEFAULT;
    caps.nummodes = 1;
    if (caps.hw3dvoices > 0)
    {
        caps.modes[1] = kModeStaticPositional;
        caps.modes[2] = kModeStreamedPositional;
        caps.nummodes = 3;
    }
}

void FillDefaults()
{
    SNDSETTINGS& settings = sndgs.options.settings;
    settings.rate = 22050;
    settings.swvoices = 24;
    // With no hardware voices by default, a caller who picks a DirectSound mode must raise this
    // too, or the mode is dropped when the output is set.
    settings.hwvoices = 0;
    settings.halfperiod = 10;
    settings.vectormath = 1;
    settings.hwreverb = sndgs.options.caps.envreverb;
    settings.perspeaker = 0;
    settings.quality = 25;
    settings.streamslots = 16;
    settings.channels = 2;
    settings.nummodes = 1;
    std::fill(std::begin(settings.modes), std::end(settings.modes), 0);
    settings.modes[0] = SNDRENDER_DEFAULT;
    settings.azimuths1[0] = 0;
    settings.azimuths2[0] = 0x4000;
    settings.azimuths2[1] = 0xC000;
    settings.azimuths3[0] = 0x2AAA;
    settings.azimuths3[1] = 0x8000;
    settings.azimuths3[2] = 0xD555;
    settings.azimuths4[0] = 0x2000;
    settings.azimuths4[1] = 0x6000;
    settings.azimuths4[2] = 0xA000;
    settings.azimuths4[3] = 0xE000;
}

void ClampCounts(SNDSETTINGS& settings, const SNDCAPS& caps)
{
    settings.channels = std::clamp(settings.channels, caps.minchannels, caps.maxchannels);
    // More than two channels are kept only when each speaker has its own output.
    if (!settings.perspeaker)
        settings.channels = std::min<uint8>(settings.channels, 2);
    settings.rate = std::clamp(settings.rate, caps.minrate, caps.maxrate);
    settings.swvoices = std::min(settings.swvoices, caps.maxswvoices);
    settings.hwvoices = std::min(settings.hwvoices, caps.hw3dvoices);
    settings.streamslots = std::min<uint8>(settings.streamslots, SND_MAXSTREAMS);
    if (caps.envreverb == 0)
        settings.hwreverb = 0;
    // At four hardware voices or fewer the reported maximum is already two channels, so clearing
    // this flag after the channel limit leaves no four-channel setting behind.
    if (caps.hw3dvoices <= 4)
        settings.perspeaker = 0;
    sndgs.numvoices = static_cast<int16>(settings.swvoices + settings.hwvoices);
    // When the total is too high, software voices keep their number and hardware voices get what
    // is left.
    if (sndgs.numvoices > SND_MAXVOICES)
    {
        settings.hwvoices = static_cast<uint8>(SND_MAXVOICES - settings.swvoices);
        sndgs.numvoices = SND_MAXVOICES;
    }
}

// Drops the modes nothing can render and notes which DirectSound services
// the rest need.
void SelectModes(SNDSETTINGS& settings)
{
    settings.nummodes = std::min<uint8>(settings.nummodes, SND_MAXMODES);
    for (int index = 0; index < settings.nummodes;)
    {
        const uint16 mode = settings.modes[index];
        // Removal shifts the later modes down, clears the freed last place and starts again from
        // the front. With modes A, B, C and only B unusable, the list becomes A, C, 0 with a count
        // of 2. Each removal shortens the list, so the loop ends.
        if (mode == 0 || ((mode & SNDRENDER_DIRECTSOUND) != 0 && settings.hwvoices == 0))
        {
            std::copy(settings.modes + index + 1, settings.modes + settings.nummodes, settings.modes + index);
            settings.modes[--settings.nummodes] = 0;
            index = 0;
            continue;
        }
        ++index;
    }
    // Rebuilt from zero on each pass, so a service needed by an earlier selection doesn't linger.
    // The dynamic flag later decides whether the platform tables get scratch blocks.
    snddrv.dsvoices = snddrv.staticservice = snddrv.dynamicservice = 0;
    for (int index = 0; index < settings.nummodes; ++index)
    {
        const uint16 mode = settings.modes[index];
        if ((mode & SNDRENDER_DIRECTSOUND) == 0)
            continue;
        snddrv.dsvoices = 1;
        snddrv.staticservice |= (mode & SNDRENDER_HWSTATIC) != 0 ? 1 : 0;
        snddrv.dynamicservice |= (mode & SNDRENDER_HWSTREAM) != 0 ? 1 : 0;
    }
    if (!snddrv.dsvoices)
        settings.hwvoices = 0;
}
} // namespace

// If the device can't be created, the error goes back and the previous capabilities and settings
// stay as they were.
int32 SNDPLATFORM_outputcaps()
{
    IDirectSound* device = nullptr;
    const HRESULT created = DirectSoundCreate(nullptr, &device, nullptr);
    if (created != DS_OK)
        return SNDDX_error(created);
    DSCAPS caps{};
    // DirectSound requires the structure's size to be filled in before GetCaps.
    caps.dwSize = sizeof(caps);
    device->GetCaps(&caps);
    device->Release();
    FillCapabilities(caps);
    FillDefaults();
    return 0;
}

void SNDPLATFORM_outputset()
{
    SNDSETTINGS& settings = sndgs.options.settings;
    if (sndgs.inited)
    {
        // The snapshot overwrites every setting, so the requested quality is saved first and put
        // back afterwards. Other changes made while running are discarded.
        const uint8 quality = settings.quality;
        settings = SNDSYSI_settingssnapshot();
        settings.quality = quality;
        MIX_setresamplequality(quality);
        return;
    }
    // The counts come first because mode selection drops DirectSound modes when the limited
    // hardware voice count is 0.
    ClampCounts(settings, sndgs.options.caps);
    SelectModes(settings);
    settings.halfperiod = std::clamp<uint8>(settings.halfperiod, 1, kMaxHalfPeriod);
    // No vector unit is detected here, so the portable paths run.
    sndgs.cpuflags = 0;
    settings.vectormath = 0;
}
