/*
 * Plays single-channel voices through DirectSound buffers of their own, kept as an SNDDSVOICE in
 * the slot's render pointer. SNDDRV_dsplayinit makes the buffer and fills the slot's operations,
 * then SNDDRV_dsplay starts it, so a streamed voice's latency has to be set between the two.
 * Static voices play a duplicated buffer and are stopped once SNDDRV_staticserve finds them
 * finished. Streamed voices loop a ring that SNDDRV_dynamicserve refills by pulling samples
 * through the filter chain, and they stop after their last frames have drained. Positions here are
 * frames, while DirectSound's are bytes, two for each frame.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/snddsvoice.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpan.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndfilters.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndstretch.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndunpack.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndhwstatic.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"
#include "Platform/Emulation/IDirectSound.h"
#include "Platform/Emulation/IDirectSound3DBuffer.h"
#include "Platform/Emulation/IDirectSoundBuffer8.h"

#include <algorithm>
#include <cmath>

// Volume 64 gives -601, about 6 dB down or half the amplitude, and 0 gives DirectSound's lowest
// volume.
const int16 dsvoltab[128] = {
    -10000, -4200, -3700, -3300, -3000, -2800, -2615, -2458, -2353, -2260, -2175, -2098, -2027, -1962, -1901,
    -1843,  -1790, -1739, -1691, -1646, -1602, -1561, -1522, -1484, -1448, -1413, -1380, -1347, -1316, -1286,
    -1257,  -1229, -1202, -1175, -1150, -1125, -1100, -1077, -1054, -1031, -1009, -988,  -967,  -947,  -927,
    -907,   -888,  -870,  -851,  -834,  -816,  -799,  -782,  -765,  -749,  -733,  -717,  -702,  -687,  -672,
    -657,   -643,  -629,  -615,  -601,  -588,  -574,  -561,  -548,  -535,  -523,  -510,  -498,  -486,  -474,
    -462,   -451,  -439,  -428,  -417,  -406,  -395,  -384,  -374,  -363,  -353,  -343,  -333,  -323,  -313,
    -303,   -293,  -284,  -274,  -265,  -255,  -246,  -237,  -228,  -219,  -210,  -202,  -193,  -185,  -176,
    -168,   -159,  -151,  -143,  -135,  -127,  -119,  -111,  -103,  -95,   -88,   -80,   -73,   -65,   -58,
    -50,    -43,   -36,   -29,   -22,   -14,   -7,    0};

namespace
{
constexpr int32 kDsAlign = 16;
constexpr int32 kStreamPiece = 256;
constexpr int32 kStaticServeEvery = 4;
constexpr DWORD kFallbackMinRate = 100;
constexpr DWORD kFallbackMaxRate = 200000;

// Null when the voice table is missing, the slot is out of range or nothing is rendered there;
// callers test for it before they touch the voice.
SNDDSVOICE* DsVoice(int32 slot)
{
    if (snddrv.voices == nullptr || slot < 0 || slot >= sndgs.numvoices)
        return nullptr;
    return static_cast<SNDDSVOICE*>(snddrv.voices[slot].render);
}

void DeviceRates(DWORD& low, DWORD& high)
{
    // The zeroed caps make a missing device or a failed query fall through to the fallback rates.
    DSCAPS caps{};
    caps.dwSize = sizeof(caps);
    if (sndds.ds != nullptr)
        sndds.ds->GetCaps(&caps);
    low = caps.dwMinSecondarySampleRate != 0 ? caps.dwMinSecondarySampleRate : kFallbackMinRate;
    high = caps.dwMaxSecondarySampleRate != 0 ? caps.dwMaxSecondarySampleRate : kFallbackMaxRate;
}

void DsSetLatency(void*, int32 slot, int32 milliseconds)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice == nullptr)
        return;
    voice->latency = milliseconds;
    // The product is taken in 64 bits, then cut to whole 16-frame steps: 50 ms at 44100 Hz is 2205
    // frames and becomes 2192.
    voice->latencyframes =
        static_cast<int32>(static_cast<int64>(milliseconds) * voice->frequency / 1000) & ~(kDsAlign - 1);
}

// The rate factor is the voice record's rate over 4096, so pitch 4096 plays at that rate and 8192
// at twice that, within the device's limits.
void DsSetPitch(void*, int32 slot, int32 pitch)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice == nullptr)
        return;
    DWORD low = 0;
    DWORD high = 0;
    DeviceRates(low, high);
    const float wanted = static_cast<float>(pitch) * voice->ratefactor;
    const auto frequency =
        static_cast<DWORD>(std::clamp(wanted, static_cast<float>(low), static_cast<float>(high)));
    if (voice->buffer->SetFrequency(frequency) == DS_OK)
    {
        voice->frequency = static_cast<int32>(frequency);
        // The latency is kept in milliseconds, so its frame count has to follow the new frequency.
        DsSetLatency(nullptr, slot, voice->latency);
    }
}

void DsSet3dPos(void*, int32 slot)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice == nullptr || voice->buffer3d == nullptr)
        return;
    const SNDVOICE& record = sndgs.voices[slot];
    float direction[3];
    iSNDaetoxyz(static_cast<uint16>(record.azimuth), static_cast<uint16>(record.elevation), direction);
    // Only the direction counts: the vector is scaled to length one, and a zero vector stays at
    // the origin instead of dividing by zero.
    const float length =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    voice->buffer3d->SetPosition(direction[0] * scale, direction[1] * scale, direction[2] * scale,
                                 DS3D_IMMEDIATE);
}

// Gives the frames from the write position to a latency past the device's write cursor, around the
// ring. A cursor at frame 100 counts as 96; with a latency of 2192 and a write position of 16000
// the sum is -13712, and adding the ring's 16384 gives 2672.
int32 DsBufferable(void*, int32 slot)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice == nullptr)
        return 0;
    DWORD play = 0;
    DWORD write = 0;
    voice->buffer->GetCurrentPosition(&play, &write);
    const int32 cursor = static_cast<int32>(write / 2) & ~(kDsAlign - 1);
    const int32 frames = (cursor + voice->latencyframes - voice->writepos) % SNDDS_RINGFRAMES;
    return std::max(0, frames < 0 ? frames + SNDDS_RINGFRAMES : frames);
}

int32 DsFinished(void*, int32 slot)
{
    SNDDSVOICE* voice = DsVoice(slot);
    DWORD status = 0;
    // A missing voice or a failed query counts as finished, so the slot is not held for ever.
    if (voice == nullptr || voice->buffer->GetStatus(&status) != DS_OK)
        return 1;
    return (status & DSBSTATUS_PLAYING) == 0 ? 1 : 0;
}

int32 DsCurFrame(void*, int32 slot)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice == nullptr)
        return -1;
    // A streamed voice reports how far the unpacker has decoded, which runs ahead of what is
    // heard; a static one reports the play cursor.
    if (!voice->isstatic)
        return voice->curframe != nullptr ? voice->curframe(voice->unpacker) : -1;
    DWORD play = 0;
    voice->buffer->GetCurrentPosition(&play, nullptr);
    return static_cast<int32>(play / 2);
}

void DsSetLowpass(void*, int32 slot, int32 hertz)
{
    SNDDSVOICE* voice = DsVoice(slot);
    const float half = static_cast<float>(sndgs.voices[slot].rate) / 2.0f;
    // The cutoff is passed as a fraction of half the voice's rate: 11025 Hz at a rate of 44100 is
    // 0.5, and zero or less becomes 1.0.
    if (voice != nullptr && voice->chain != nullptr)
        SFILTER_chainlowpass(&voice->chain, voice->lowpass,
                             hertz > 0 ? static_cast<float>(hertz) / half : 1.0f, sndgs.voices[slot].rate);
}

void DsSetHighpass(void*, int32 slot, int32 hertz)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice != nullptr && voice->chain != nullptr)
        SFILTER_chainhighpass(&voice->chain, voice->highpass, hertz, sndgs.voices[slot].rate);
}

void DsSetTimeMult(void*, int32 slot, int32 multiplier)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice != nullptr && voice->stretch != nullptr)
        SFILTER_timestretchsetratio(voice->stretch, multiplier);
}

// Frees what the voice owns. The unpacker, stretch and filter pointers belong to the chain, so
// they go with it and are not freed one by one.
void ReleaseDsVoice(SNDDSVOICE* voice)
{
    // The 3D companion goes first: it tells its buffer when it goes.
    if (voice->buffer3d != nullptr)
        voice->buffer3d->Release();
    if (voice->buffer != nullptr)
    {
        voice->buffer->Stop();
        voice->buffer->Release();
    }
    SFILTER_freechain(voice->chain);
    SNDMEMI_free(voice);
}

void DsStop(void*, int32 slot)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice != nullptr)
        ReleaseDsVoice(voice);
    // The slot is emptied before it is given back, so that its next user finds no stale voice or
    // operations.
    snddrv.voices[slot].render = nullptr;
    snddrv.voices[slot].ops = SNDVOICEOPS{};
    SNDVOICEI_free(slot);
}

IDirectSoundBuffer8* NewRing()
{
    return SNDDX_newmonobuffer(DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRL3D | DSBCAPS_LOCHARDWARE, SNDDS_RINGFRAMES,
                               sndgs.options.settings.rate);
}

// The streamed chain, from the DirectSound end: 16-bit output, then the
// filters added on demand, the stretch and the unpacker.
bool BuildChain(SNDDSVOICE& voice, int32 slot, const SNDPLAYREQUEST& request)
{
    const SNDVOICE& record = sndgs.voices[slot];
    // Negative lengths and loop points become 0 first, as the cast would make them huge.
    voice.unpacker = SNDI_unpackallinit(
        request.channeldata[0], request.channelbytes[0], record.format,
        static_cast<uint32>(std::max(record.length, 0)), static_cast<uint32>(std::max(request.loopstart, 0)),
        static_cast<uint32>(std::max(request.loopend, 0)), slot, &voice.curframe);
    if (voice.unpacker == nullptr)
        return false;
    // The stage added last is the one processed first, so the order here runs from source to
    // output.
    SFILTER_add(&voice.chain, voice.unpacker);
    voice.stretch = SFILTER_timestretchcreate(request.stretch[0], request.stretchbytes[0], -1);
    if (voice.stretch != nullptr)
        SFILTER_add(&voice.chain, voice.stretch);
    SFILTER* output = SFILTER_createft16();
    if (output == nullptr)
        return false;
    SFILTER_add(&voice.chain, output);
    return true;
}

IDirectSoundBuffer8* StaticDuplicate(int32 key, int32& result)
{
    result = 0;
    if (key < 0)
    {
        result = SNDERR_NOKEY;
        return nullptr;
    }
    const SNDDXSLOT* hardware = SNDDX_slot(SNDDX_findslot(key));
    IDirectSoundBuffer8* buffer = nullptr;
    if (hardware == nullptr || sndds.ds == nullptr ||
        sndds.ds->DuplicateSoundBuffer(hardware->buffer, &buffer) != DS_OK)
    {
        result = SNDERR_NOVOICE;
        return nullptr;
    }
    // The copy holds its own samples: the slot keeps the only reference its
    // buffer needs.
    hardware->buffer->Release();
    return buffer;
}

void FillOps(SNDVOICEOPS& ops, bool isstatic)
{
    ops = SNDVOICEOPS{};
    ops.stop = DsStop;
    ops.setpitch = DsSetPitch;
    ops.set3dpos = DsSet3dPos;
    ops.setlatency = DsSetLatency;
    ops.bufferable = DsBufferable;
    ops.curframe = DsCurFrame;
    // Only a static buffer can run out by itself; a streamed ring loops until its drain ends, but
    // it has a chain for the filters and the stretch to act on.
    if (isstatic)
        ops.finished = DsFinished;
    else
    {
        ops.setlowpass = DsSetLowpass;
        ops.sethighpass = DsSetHighpass;
        ops.settimemult = DsSetTimeMult;
    }
}

// Fills one locked part of the ring from the chain; false at its end.
bool FillPart(SNDDSVOICE& voice, int16* part, int32 frames)
{
    float* scratch = static_cast<float*>(snddrv.scratch[0]);
    float* staging = static_cast<float*>(snddrv.scratch[1]);
    for (int32 done = 0; done < frames;)
    {
        const int32 piece = std::min(kStreamPiece, frames - done);
        // The 16-bit output stage leaves int16 samples in the float staging buffer, which is why
        // it is read through a cast below.
        const int32 result = voice.chain->process(voice.chain, piece, scratch, staging, voice.channel);
        if (result < 0)
        {
            std::fill(part + done, part + frames, int16{0});
            return false;
        }
        const auto* samples = reinterpret_cast<const int16*>(staging);
        // A result of 0 or 1 is not the end: the piece turns to silence and the voice goes on.
        if (result < 2)
            std::fill(part + done, part + done + piece, int16{0});
        else
            std::copy(samples, samples + piece, part + done);
        done += piece;
    }
    return true;
}

void Stream(int32 slot, SNDDSVOICE& voice, int32 frames)
{
    // The drain stays at -1 while the chain gives samples, then counts down the frames still ahead
    // of the device. From 2192 with 512 frames per pass it goes 1680, 1168, 656, 144, -368 and
    // stops on the fifth pass.
    if (voice.drain >= 0)
    {
        voice.drain -= frames;
        if (voice.drain <= 0)
        {
            // Stopping can free the voice, so nothing may touch it afterwards.
            SNDPLATFORM_stop(slot);
            return;
        }
    }
    void* parts[2] = {};
    DWORD lengths[2] = {};
    // The lock comes back in two parts when the span crosses the ring's end. If it fails, the
    // write position stays and the next pass tries again.
    if (voice.buffer->Lock(static_cast<DWORD>(voice.writepos * 2), static_cast<DWORD>(frames * 2), &parts[0],
                           &lengths[0], &parts[1], &lengths[1], 0) != DS_OK)
        return;
    for (int32 index = 0; index < 2; ++index)
        if (parts[index] != nullptr && voice.drain < 0 &&
            !FillPart(voice, static_cast<int16*>(parts[index]), static_cast<int32>(lengths[index] / 2)))
            voice.drain = voice.latencyframes;
    voice.buffer->Unlock(parts[0], lengths[0], parts[1], lengths[1]);
    voice.writepos = (voice.writepos + frames) % SNDDS_RINGFRAMES;
}
} // namespace

int32 SNDDRV_dsplayinit(int32 slot, const SNDPLAYREQUEST& request)
{
    const SNDVOICE& record = sndgs.voices[slot];
    if (record.channels > 1)
        return SNDERR_VOICEGONE;
    const bool isstatic = (record.rendermode & SNDRENDER_HWSTATIC) != 0;
    int32 result = 0;
    IDirectSoundBuffer8* buffer = isstatic ? StaticDuplicate(request.timbrekey, result) : NewRing();
    if (result < 0)
        return result;
    // Latency, write position and channel are not set here, so the allocation has to come back
    // zeroed.
    auto* voice = static_cast<SNDDSVOICE*>(SFILTER_alloc(static_cast<int32>(sizeof(SNDDSVOICE))));
    if (buffer == nullptr || voice == nullptr || (!isstatic && !BuildChain(*voice, slot, request)))
    {
        if (buffer != nullptr)
            buffer->Release();
        if (voice != nullptr)
            SFILTER_freechain(voice->chain);
        SNDMEMI_free(voice);
        return SNDERR_NOVOICE;
    }
    voice->buffer = buffer;
    void* object = nullptr;
    // Without the 3D interface the voice still plays, and DsSet3dPos leaves it alone.
    if (buffer->QueryInterface(IID_IDirectSound3DBuffer, &object) == DS_OK)
        voice->buffer3d = static_cast<IDirectSound3DBuffer*>(object);
    voice->ratefactor = static_cast<float>(record.rate) / 4096.0f;
    voice->isstatic = isstatic ? 1 : 0;
    voice->looping = request.loopend > 0 ? 1 : 0;
    voice->frequency = record.rate;
    voice->drain = -1;
    // The slot is filled in last, so a failed start leaves it untouched.
    snddrv.voices[slot].render = voice;
    FillOps(snddrv.voices[slot].ops, isstatic);
    return 0;
}

int32 SNDDRV_dsplay(int32 slot)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice == nullptr)
        return SNDERR_NOVOICE;
    if (!voice->isstatic)
    {
        // The ring starts with a latency's silence and loops from then on.
        void* memory = nullptr;
        DWORD length = 0;
        if (voice->buffer->Lock(0, 0, &memory, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) == DS_OK)
        {
            std::fill(static_cast<uint8*>(memory), static_cast<uint8*>(memory) + length, uint8{0});
            voice->buffer->Unlock(memory, length, nullptr, 0);
        }
        voice->writepos = voice->latencyframes % SNDDS_RINGFRAMES;
    }
    // A static voice without a loop plays once, which is what lets DsFinished see it stop.
    const DWORD flags = !voice->isstatic || voice->looping ? DSBPLAY_LOOPING : 0;
    return voice->buffer->Play(0, 0, flags) == DS_OK ? 0 : SNDERR_NOVOICE;
}

void SNDDRV_dssetvol(int32 slot)
{
    SNDDSVOICE* voice = DsVoice(slot);
    if (voice != nullptr)
        voice->buffer->SetVolume(dsvoltab[std::clamp<int32>(sndgs.voices[slot].vol, 0, 127)]);
}

void SNDDRV_staticserve()
{
    if (++sndds.staticpasses % kStaticServeEvery != 0)
        return;
    for (int32 slot = sndgs.options.settings.swvoices; slot < sndgs.numvoices; ++slot)
    {
        const SNDVOICEOPS& ops = snddrv.voices[slot].ops;
        if (ops.finished != nullptr && ops.finished(ops.context, slot))
            SNDPLATFORM_stop(slot);
    }
}

void SNDDRV_dynamicserve()
{
    if (snddrv.voices == nullptr || snddrv.scratch[0] == nullptr)
        return;
    for (int32 slot = sndgs.options.settings.swvoices; slot < sndgs.numvoices; ++slot)
    {
        SNDDSVOICE* voice = DsVoice(slot);
        if (voice == nullptr || voice->isstatic || voice->chain == nullptr)
            continue;
        const int32 frames = DsBufferable(nullptr, slot);
        if (frames > 0)
            Stream(slot, *voice, frames);
    }
}
