/*
 * Opens the DirectSound device, creates one interleaved output ring or a mono ring per speaker,
 * and keeps them filled. SNDDX_start builds the mixer, device, primary buffer and rings in that
 * order, and SNDDX_stop takes them down. SNDDX_serve has to be called over and over: each pass
 * reads the device's cursor, picks a target a lead beyond it and mixes new frames from the last
 * write position up to there. The counters that steer this live in sndds and are shared with the
 * mixing and latency code.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpan.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddrvmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddsvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddxfx.h"
#include "Platform/Emulation/DirectSoundCreate.h"
#include "Platform/Emulation/IDirectSound.h"
#include "Platform/Emulation/IDirectSound3DBuffer.h"
#include "Platform/Emulation/IDirectSoundBuffer8.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32 kStallPasses = 100;
constexpr int32 kFrameAlign = 16;
constexpr int32 kBytesPerSample = 2;

int32 AlignDown(int32 frames)
{
    return frames & ~(kFrameAlign - 1);
}

WAVEFORMATEX PcmFormat(uint16 channels)
{
    const uint32 rate = sndgs.options.settings.rate;
    const uint16 align = static_cast<uint16>(kBytesPerSample * channels);
    return WAVEFORMATEX{WAVE_FORMAT_PCM, channels, rate, rate * align, align, 16, 0};
}

// The primary buffer is asked for with no size and no format, as DirectSound requires; a failure
// gives null.
IDirectSoundBuffer8* NewBuffer(DWORD flags, DWORD bytes, WAVEFORMATEX* format)
{
    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = flags;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = format;
    IDirectSoundBuffer8* buffer = nullptr;
    if (sndds.ds->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK)
        return nullptr;
    return buffer;
}

void ClearAndStart(IDirectSoundBuffer8* buffer)
{
    void* memory = nullptr;
    DWORD length = 0;
    if (buffer->Lock(0, 0, &memory, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) == DS_OK)
    {
        std::memset(memory, 0, length);
        buffer->Unlock(memory, length, nullptr, 0);
    }
    buffer->Play(0, 0, DSBPLAY_LOOPING);
}

void ReleaseStreams()
{
    for (int32 index = 0; index < sndds.numstreams; ++index)
        if (sndds.streams[index] != nullptr)
            sndds.streams[index]->Release();
    std::memset(sndds.streams, 0, sizeof(sndds.streams));
    // With no streams counted, SNDDX_serve does nothing until the next start.
    sndds.numstreams = 0;
}

// Each speaker's mono ring, placed at the speaker's azimuth a unit away.
bool StartSpeakerRings(int32 bytes)
{
    const int32 channels = sndgs.options.settings.channels;
    const uint16* azimuths =
        channels == 4 ? sndgs.options.settings.azimuths4 : sndgs.options.settings.azimuths3;
    WAVEFORMATEX format = PcmFormat(1);
    for (int32 speaker = 0; speaker < channels; ++speaker)
    {
        IDirectSoundBuffer8* buffer =
            NewBuffer(DSBCAPS_CTRL3D | DSBCAPS_LOCHARDWARE, static_cast<DWORD>(bytes), &format);
        if (buffer == nullptr)
            return false;
        // Counted as soon as it exists, so SNDDX_stop releases the rings already made if a later
        // one fails.
        sndds.streams[sndds.numstreams++] = buffer;
        void* object = nullptr;
        if (buffer->QueryInterface(IID_IDirectSound3DBuffer, &object) == DS_OK)
        {
            float direction[3];
            iSNDaetoxyz(azimuths[speaker], 0, direction);
            constexpr float kUnit = 1.0f / 65536.0f;
            static_cast<IDirectSound3DBuffer*>(object)->SetPosition(
                direction[0] * kUnit, direction[1] * kUnit, direction[2] * kUnit, DS3D_IMMEDIATE);
        }
        // The speaker rings carry no environmental reverb: the emulated
        // buffers have no property set to send it through.
    }
    // The rings start together once all exist, because PlayPosition reads only the first and takes
    // it for all.
    for (int32 speaker = 0; speaker < sndds.numstreams; ++speaker)
        ClearAndStart(sndds.streams[speaker]);
    return true;
}

bool StartRing(int32 bytes)
{
    const uint16 channels = sndgs.options.settings.channels;
    WAVEFORMATEX format = PcmFormat(channels);
    // The size is per channel, so the ring holds the same number of frames in both layouts.
    IDirectSoundBuffer8* buffer = NewBuffer(DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS,
                                            static_cast<DWORD>(bytes) * channels, &format);
    if (buffer == nullptr)
        return false;
    sndds.streams[0] = buffer;
    sndds.numstreams = 1;
    ClearAndStart(buffer);
    return true;
}

// The ring position the device plays from, in whole 16-frame steps.
int32 PlayPosition()
{
    DWORD write = 0;
    // The write cursor is used and not the play cursor, since frames before it are already
    // committed to the device.
    sndds.streams[0]->GetCurrentPosition(nullptr, &write);
    const int32 channels = sndds.perspeaker ? 1 : sndgs.options.settings.channels;
    // The cursor may run a chunk past the end of the ring.
    const int32 frames = static_cast<int32>(write / kBytesPerSample / static_cast<DWORD>(channels));
    // A stereo cursor at byte 4100 is frame 1025 and gives 1024.
    return AlignDown(frames % sndds.ring);
}

void ResetCounters()
{
    const int32 rate = sndgs.options.settings.rate;
    sndds.written = 0;
    // Playback starts 20 ms ahead on paper, 880 frames at 44100 Hz, so SNDDRV_checklatency sees a
    // shortfall until the lead covers that margin.
    sndds.played = AlignDown(rate / 50);
    sndds.lastplay = 0;
    sndds.writepos = 0;
    sndds.lead = 0;
    sndds.stalls = 0;
    sndds.checks = 0;
    sndds.sliceleft = 0;
    sndds.slices = 0;
    sndds.slicetotal = 0;
    sndds.staticpasses = 0;
}

// A failed start leaves what was made so far in place for SNDDX_stop to release.
int32 StartOnce()
{
    const SNDSETTINGS& settings = sndgs.options.settings;
    const uint8 interleaved = settings.channels >= 2 && !settings.perspeaker ? 1 : 0;
    // Without the library's pool there is no mixer, and the ring plays silence.
    const int32 mixer =
        MIX_create({settings.rate, settings.swvoices, settings.channels, interleaved, SNDVOICEI_free});
    if (mixer < 0 && sndgs.heap != nullptr)
        return SNDERR_DRIVER;
    MIX_setresamplequality(settings.quality);
    // Clears the lead, so it has to come before the emulated device's lead is set.
    ResetCounters();
    IDirectSound* device = nullptr;
    const HRESULT created = DirectSoundCreate(nullptr, &device, nullptr);
    if (created != DS_OK)
        return SNDDX_error(created);
    sndds.ds = device;
    DSCAPS caps{};
    caps.dwSize = sizeof(caps);
    device->GetCaps(&caps);
    sndds.emulated = (caps.dwFlags & DSCAPS_EMULDRIVER) != 0 ? 1 : 0;
    // An emulated device copies each chunk out once, up to its write cursor,
    // which need not fall on a whole step; and with no latency tracking the
    // lead never grows. One step of lead keeps every pass from stopping
    // short of the cursor, leaving frames that play stale.
    if (sndds.emulated)
        sndds.lead = kFrameAlign;
    sndds.perspeaker = sndgs.options.settings.perspeaker;
    const DWORD primaryFlags =
        DSBCAPS_PRIMARYBUFFER | (sndds.perspeaker || snddrv.dsvoices ? DSBCAPS_CTRL3D : 0);
    sndds.primary = NewBuffer(primaryFlags, 0, nullptr);
    if (sndds.primary == nullptr)
        return SNDERR_DRIVER;
    WAVEFORMATEX primaryFormat = PcmFormat(2);
    sndds.primary->SetFormat(&primaryFormat);
    if (snddrv.dsvoices)
    {
        SNDDRV_3dcreate(true);
        SNDDX_fxreapply();
    }
    // About 1.2 seconds per channel, cut to whole 16-frame steps: 44100 Hz gives 105824 bytes and
    // 52912 frames. The largest lead is then 42320 frames, four fifths of the ring.
    const int32 ringBytes = static_cast<int32>(sndgs.options.settings.rate * 24 / 10) & ~31;
    sndds.ring = ringBytes / kBytesPerSample;
    sndds.maxlead = AlignDown(ringBytes * 4 / 10);
    sndds.minheadroom = sndds.ring;
    const bool started = sndds.perspeaker ? StartSpeakerRings(ringBytes) : StartRing(ringBytes);
    if (!started)
        return SNDERR_DRIVER;
    // What lies before the write cursor went out as the ring started: the
    // first pass writes from there, so that a voice begun before it is heard.
    sndds.writepos = PlayPosition();
    return 0;
}

// The first ring's status stands for all. Restoring comes before playing, because DirectSound does
// not play a lost buffer; more than 100 passes without movement are handled like a loss.
void ServeStatus()
{
    IDirectSoundBuffer8* ring = sndds.streams[0];
    DWORD status = 0;
    ring->GetStatus(&status);
    if ((status & DSBSTATUS_BUFFERLOST) != 0 || sndds.stalls > kStallPasses)
    {
        for (int32 index = 0; index < sndds.numstreams; ++index)
            sndds.streams[index]->Restore();
        sndds.stalls = 0;
    }
    if ((status & DSBSTATUS_PLAYING) == 0)
    {
        for (int32 index = 0; index < sndds.numstreams; ++index)
            sndds.streams[index]->Play(0, 0, DSBPLAY_LOOPING);
        sndds.stalls = 0;
    }
}

// Frames forward from one position to the other around the ring: from 52896 to 32 in a ring of
// 52912 is 48.
int32 Distance(int32 from, int32 to)
{
    return (to - from + sndds.ring) % sndds.ring;
}

// The span must not cross the ring's end, since each lock asks for one part only; SNDDX_serve
// splits it.
void WritePart(int32 start, int32 frames)
{
    if (frames <= 0)
        return;
    const int32 channels = sndds.perspeaker ? 1 : sndgs.options.settings.channels;
    const DWORD offset = static_cast<DWORD>(start * kBytesPerSample * channels);
    const DWORD bytes = static_cast<DWORD>(frames * kBytesPerSample * channels);
    int16* regions[SNDDS_MAXSTREAMS] = {};
    void* locked[SNDDS_MAXSTREAMS] = {};
    DWORD lengths[SNDDS_MAXSTREAMS] = {};
    // A stream that fails to lock, or locks short, keeps a null region and is skipped by the
    // mixing.
    for (int32 index = 0; index < sndds.numstreams; ++index)
        if (sndds.streams[index]->Lock(offset, bytes, &locked[index], &lengths[index], nullptr, nullptr, 0) ==
                DS_OK &&
            lengths[index] == bytes)
            regions[index] = static_cast<int16*>(locked[index]);
    // Mixing goes on even with no region locked, so the voices and the 100 Hz server keep their
    // time.
    SNDDRV_mixaudio(regions, sndds.numstreams, channels, frames);
    for (int32 index = 0; index < sndds.numstreams; ++index)
        if (locked[index] != nullptr)
            sndds.streams[index]->Unlock(locked[index], lengths[index], nullptr, 0);
    sndds.written += frames;
}
} // namespace

IDirectSoundBuffer8* SNDDX_newmonobuffer(uint32 flags, uint32 frames, uint32 rate)
{
    if (sndds.ds == nullptr)
        return nullptr;
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, rate, rate * kBytesPerSample, kBytesPerSample, 16, 0};
    return NewBuffer(flags, frames * kBytesPerSample, &format);
}

int32 SNDDX_error(int32 result)
{
    if (result == DSERR_NODRIVER)
        return SNDERR_NOTINITED;
    if (result == DSERR_ALLOCATED)
        return SNDERR_DEVICEALLOCATED;
    return SNDERR_DRIVER;
}

// A failure is tried again only in per-speaker mode. The fallback writes the settings themselves,
// so later starts use them too.
int32 SNDDX_start()
{
    const int32 started = StartOnce();
    if (started == 0 || !sndds.perspeaker)
        return started;
    // A speaker ring that cannot be made: fall back to one stereo ring.
    SNDDX_stop();
    sndgs.options.settings.perspeaker = 0;
    sndgs.options.settings.channels = std::min<uint8>(sndgs.options.settings.channels, 2);
    return StartOnce();
}

void SNDDX_stop()
{
    // Buffers go before the device that made them. The cleared pointers and stream count keep a
    // second call from releasing them twice.
    ReleaseStreams();
    if (sndds.primary != nullptr)
        sndds.primary->Release();
    sndds.primary = nullptr;
    if (sndds.ds != nullptr)
        sndds.ds->Release();
    sndds.ds = nullptr;
    MIX_destroy();
}

void SNDDX_serve()
{
    if (sndds.numstreams == 0 || sndds.ring <= 0)
        return;
    ServeStatus();
    const int32 position = PlayPosition();
    const int32 moved = Distance(sndds.lastplay, position);
    sndds.played += moved;
    sndds.stalls = moved == 0 ? sndds.stalls + 1 : 0;
    int32 target = AlignDown(position + sndds.lead) % sndds.ring;
    // A target just behind the write position would look like almost a whole ring to fill. In a
    // ring of 52912, a write position of 1600 and a target of 1584 are 52896 apart, so the lead
    // grows by 16 and the distance becomes 0.
    while (Distance(sndds.writepos, target) >= sndds.ring - kFrameAlign)
    {
        sndds.lead += kFrameAlign;
        target = AlignDown(position + sndds.lead) % sndds.ring;
    }
    // The target is already chosen, so a changed lead counts from the next pass.
    if (!sndds.emulated)
        SNDDRV_checklatency();
    sndds.lastplay = position;
    const int32 start = sndds.writepos;
    if (target >= start)
        WritePart(start, target - start);
    else
    {
        // The end of the ring is written before its beginning, as the mixer gives its frames in
        // playing order.
        WritePart(start, sndds.ring - start);
        WritePart(0, target);
    }
    sndds.writepos = target;
    if (snddrv.dynamicservice)
        SNDDRV_dynamicserve();
}
