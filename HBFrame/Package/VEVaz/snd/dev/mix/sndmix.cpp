/*
 * Mixes the playing voices into one float buffer per speaker and writes the result out as 16-bit
 * samples, in slices of at most 256 frames. Each voice is a filter chain that is pulled from its
 * head, and its output is added to the speakers and to the effects send at the voice's gains. Gain
 * changes ramp over 16 frames, and a stopped voice leaves a residual that fades out in the next
 * slice, so neither makes a step. All of this works on the global sndmix: MIX_create comes first,
 * then MIX_playinit and MIX_play for a voice.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"

#include "HBFrame/Package/VEVaz/coda/codaalloc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndfilters.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndresample.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndstretch.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndunpack.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

// A null voices pointer means there is no mixer: the voice calls then do nothing or return an
// error, and MIX_audio writes silence.
SNDMIXSTATE sndmix;

namespace
{
constexpr int32 kMixScratchBytes = 8380;
// A slice of 256 floats takes 1024 bytes and the alignment up to 31 more, so a larger SNDMIX_SLICE
// needs a larger block here.
constexpr int32 kSpeakerBytes = 1088;
constexpr int32 kMaxStep = 0x40000;
// One more than the 16 ramp frames, so a ramp runs from 1/17 to 16/17 and the frame after it is
// the first at the full target.
constexpr float kRampSteps = 17.0f;
constexpr float kWetBoost = 1.5f;

// Rounds block + skip up to the next multiple of 32: 0x1004 with a skip of 8 gives 0x1020. The
// result is not the address that was allocated, so the original pointer has to be kept for the
// free.
float* AlignedBlock(void* block, int32 skip)
{
    const auto address = reinterpret_cast<uintptr_t>(block) + static_cast<uintptr_t>(skip);
    return reinterpret_cast<float*>((address + 31) & ~static_cast<uintptr_t>(31));
}

void PlainMixAdd(float* into, const float* from, float gain, int32 frames)
{
    for (int32 index = 0; index < frames; ++index)
        into[index] += from[index] * gain;
}

bool FxActive()
{
    return sndmix.fxmode[0] != 0;
}

// Shared index check of the voice calls: null when there is no mixer or the index is out of range.
SNDMIXVOICE* MixVoiceRecord(int32 voice)
{
    if (sndmix.voices == nullptr || voice < 0 || voice >= sndmix.numvoices)
        return nullptr;
    return &sndmix.voices[voice];
}

// Fades a stopped voice's last level out on top of the buffer. A residual of 0.17 adds 0.16 to the
// first frame and 0.01 to the sixteenth. With fewer than 16 frames the fade is cut short, and the
// residual is cleared all the same.
void InterpolateTo0(float* buffer, float& residual, int32 frames)
{
    const int32 count = std::min(frames, SNDMIX_RAMP);
    for (int32 index = 0; index < count; ++index)
        buffer[index] += residual * static_cast<float>(SNDMIX_RAMP - index) / kRampSteps;
    residual = 0.0f;
}

// Adds 16 frames while the gain moves from current to target, then stores the target as current.
// From 0 to 1 the first frame is scaled by 1/17 and the last by 16/17. Equal gains take the plain
// add, or nothing at all when they are 0.
void RampInto(float* buffer, const float* frames, float& current, float target)
{
    if (current != target)
    {
        for (int32 index = 0; index < SNDMIX_RAMP; ++index)
            buffer[index] +=
                frames[index] * (current + (target - current) * static_cast<float>(index + 1) / kRampSteps);
        current = target;
    }
    else if (target != 0.0f)
        sndmix.mixadd(buffer, frames, target, SNDMIX_RAMP);
}

// The first 16 frames with the gains moving to their targets: 16, 0 when
// nothing came, or the end code.
int32 VolRamp(SNDMIXVOICE& voice)
{
    float* frames = sndmix.scratch[1];
    const int32 result = voice.head->process(voice.head, SNDMIX_RAMP, sndmix.scratch[0], frames, 0);
    if (result < 0)
        return result;
    if (result == 0)
    {
        // No sound came out that could be ramped, so the gains jump to their targets.
        std::copy(std::begin(voice.targetdrygain), std::end(voice.targetdrygain), voice.drygain);
        voice.wetgain = voice.targetwetgain;
        return 0;
    }
    // Kept before any gain is applied; MIX_stop multiplies it by the current gains to get the
    // residual.
    voice.lastsample = frames[SNDMIX_RAMP - 1];
    if (FxActive())
    {
        // Has to be read before RampInto, which sets wetgain to its target. A send fading to 0
        // would otherwise look unused and not reset sndfx.idle.
        const bool sending = voice.wetgain != 0.0f || voice.targetwetgain != 0.0f;
        RampInto(sndfx.send, frames, voice.wetgain, voice.targetwetgain);
        if (sending)
            sndfx.idle = 0;
    }
    for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
        RampInto(sndmix.speakerbuf[speaker], frames, voice.drygain[speaker], voice.targetdrygain[speaker]);
    return SNDMIX_RAMP;
}

// Adds one slice of a voice. After a gain change the first 16 frames are ramped and the rest
// follow at the target gains: a slice of 256 becomes 16 ramped and 240 steady frames, the latter
// written from offset 16. A negative result from the chain ends the voice.
void MixVoice(int32 index, int32 frames)
{
    SNDMIXVOICE& voice = sndmix.voices[index];
    if (voice.head == nullptr)
        return;
    int32 done = 0;
    if (voice.gainschanged)
    {
        voice.gainschanged = 0;
        if (frames >= SNDMIX_RAMP)
        {
            done = VolRamp(voice);
            if (done < 0)
            {
                MIXI_stop(index);
                return;
            }
        }
        else
        {
            // The slice is too short for a ramp, so the new gains apply at once.
            std::copy(std::begin(voice.targetdrygain), std::end(voice.targetdrygain), voice.drygain);
            voice.wetgain = voice.targetwetgain;
        }
    }
    const int32 wanted = frames - done;
    if (wanted <= 0)
        return;
    float* block = sndmix.scratch[1];
    const int32 result = voice.head->process(voice.head, wanted, sndmix.scratch[0], block, 0);
    if (result < 0)
    {
        MIXI_stop(index);
        return;
    }
    if (result == 0)
        return;
    // The chain may return fewer frames than wanted; the rest of the slice then gets nothing from
    // this voice.
    const int32 count = std::min(result, wanted);
    voice.lastsample = block[count - 1];
    for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
        if (voice.targetdrygain[speaker] != 0.0f)
            sndmix.mixadd(sndmix.speakerbuf[speaker] + done, block, voice.targetdrygain[speaker], count);
    if (FxActive() && voice.targetwetgain != 0.0f)
    {
        sndmix.mixadd(sndfx.send + done, block, voice.targetwetgain, count);
        sndfx.idle = 0;
    }
}

void WriteSpeaker(int32 speaker, int16* region, int32 frames)
{
    float* mixed = sndmix.speakerbuf[speaker];
    if (sndmix.masterlowpass[speaker] != nullptr)
    {
        // scratch[0] is free again by now, as the voices have been mixed before the speakers are
        // written.
        SFILTER_lpfRCblock(sndmix.masterlowpass[speaker], mixed, sndmix.scratch[0], frames);
        mixed = sndmix.scratch[0];
    }
    SFILTER_ft16out(sndmix.output[speaker], mixed, region, frames);
}

// Frames go out left (speaker 1) first, then speaker 0, then the others.
void Interleave(int16* region, int32 frames)
{
    const int32 speakers = sndmix.speakers;
    for (int32 channel = 0; channel < speakers; ++channel)
    {
        // Swaps the first two channels, which needs at least two speakers; MIX_create turns
        // interleaving off below that.
        const int32 speaker = channel < 2 ? 1 - channel : channel;
        // Each speaker's samples start at a multiple of 256, whatever the length of the slice.
        const int16* samples = sndmix.interleave + speaker * SNDMIX_SLICE;
        for (int32 frame = 0; frame < frames; ++frame)
            region[frame * speakers + channel] = samples[frame];
    }
}

// The stretch, resampler and filter pointers refer to stages inside the chain, so they have to be
// cleared along with it. The gains are kept, which lets them be set before the voice is started.
void FreeVoiceStages(SNDMIXVOICE& voice)
{
    SFILTER_freechain(voice.head);
    voice.head = nullptr;
    voice.unpacker = nullptr;
    voice.curframe = nullptr;
    voice.stretch = voice.resampler = voice.lowpass = voice.highpass = nullptr;
}

// What the driver's channels hold when there is no mixer: one region with
// every channel, or one per speaker.
void WriteSilence(int16* const* regions, int32 frames)
{
    const SNDSETTINGS& settings = sndgs.options.settings;
    const bool oneRegion = !settings.perspeaker;
    const int32 count = oneRegion ? 1 : settings.channels;
    // Samples per frame in a region: with four channels in one region, 128 frames clear 512
    // samples.
    const int32 width = oneRegion ? std::max<int32>(settings.channels, 1) : 1;
    for (int32 index = 0; index < count; ++index)
        if (regions[index] != nullptr)
            std::fill(regions[index], regions[index] + static_cast<size_t>(frames) * width, int16{0});
}

// Stops at the first failure and leaves what it already has in sndmix, where MIX_destroy finds and
// frees it.
bool AllocateBuffers()
{
    for (void*& block : sndmix.scratchblocks)
        if ((block = SFILTER_alloc(kMixScratchBytes)) == nullptr)
            return false;
    for (int32 index = 0; index < 2; ++index)
        sndmix.scratch[index] = AlignedBlock(sndmix.scratchblocks[index], 8);
    for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
    {
        if ((sndmix.speakerblocks[speaker] = SFILTER_alloc(kSpeakerBytes)) == nullptr)
            return false;
        sndmix.speakerbuf[speaker] = AlignedBlock(sndmix.speakerblocks[speaker], 0);
        if ((sndmix.output[speaker] = SFILTER_createft16()) == nullptr)
            return false;
    }
    const int32 interleaveBytes = SNDMIX_SLICE * static_cast<int32>(sizeof(int16)) * sndmix.speakers;
    if (sndmix.interleaved)
        if ((sndmix.interleave = static_cast<int16*>(SFILTER_alloc(interleaveBytes))) == nullptr)
            return false;
    // At least 16 bytes are requested, so a mixer with zero voices still gets a block and counts
    // as created.
    const int32 voiceBytes = static_cast<int32>(sizeof(SNDMIXVOICE)) * sndmix.numvoices;
    sndmix.voices = static_cast<SNDMIXVOICE*>(SFILTER_alloc(std::max(voiceBytes, 16)));
    return sndmix.voices != nullptr;
}
} // namespace

// Sets up sndmix from scratch without freeing what it held, so an existing mixer has to be
// destroyed first. A failed allocation gives back everything and returns SNDERR_DRIVER.
int32 MIX_create(const MIXCREATEPARAMS& params)
{
    SND::CODASetNew(SNDI_New);
    SND::CODASetDelete(SNDI_Delete);
    SNDI_lock();
    sndmix = SNDMIXSTATE{};
    sndmix.rate = params.rate;
    sndmix.numvoices = params.voices;
    sndmix.speakers = static_cast<uint8>(std::clamp<int32>(params.speakers, 1, SND_MAXCHANNELS));
    sndmix.interleaved = params.interleaved && sndmix.speakers >= 2 ? 1 : 0;
    sndmix.voiceend = params.voiceend;
    sndmix.quality = 25;
    const bool allocated = AllocateBuffers();
    // The lock is released before the failure path, because MIX_destroy takes it itself.
    SNDI_unlock();
    if (!allocated)
    {
        MIX_destroy();
        return SNDERR_DRIVER;
    }
    SNDMIX_fillunpackers(sndmix.unpackers);
    MIX_reset();
    return 0;
}

void MIX_reset()
{
    sndmix.mixadd = PlainMixAdd;
}

// Also cleans up after a creation that failed halfway, hence the test for null voices. Voices
// still playing are dropped without calling voiceend.
void MIX_destroy()
{
    SNDI_lock();
    MIX_restorereverb();
    for (int32 voice = 0; voice < sndmix.numvoices && sndmix.voices != nullptr; ++voice)
        FreeVoiceStages(sndmix.voices[voice]);
    // A fraction of 1 frees the low-pass stages of all speakers.
    SNDMIX_setmasterlowpass(1.0f);
    for (int32 speaker = 0; speaker < SND_MAXCHANNELS; ++speaker)
    {
        SFILTER_freechain(sndmix.output[speaker]);
        SNDMEMI_free(sndmix.speakerblocks[speaker]);
    }
    for (void* block : sndmix.scratchblocks)
        SNDMEMI_free(block);
    SNDMEMI_free(sndmix.interleave);
    SNDMEMI_free(sndmix.voices);
    // Clears the freed pointers, so a later MIX_audio sees no mixer and writes silence.
    sndmix = SNDMIXSTATE{};
    SNDI_unlock();
}

void MIX_setresamplequality(int32 quality)
{
    // quality is stored in 8 bits, so larger values would wrap without the clamp. MIX_setpitch
    // reads it when it creates a resampler; a voice that already has one keeps it.
    sndmix.quality = static_cast<uint8>(std::clamp(quality, 0, 255));
}

// Builds a voice's chain from an unpacker and, if asked for, a stretch stage. The voice stays
// silent until MIX_play. Stages from an earlier sound are freed without leaving a residual, so it
// is MIX_stop that gives a sounding voice its fade.
int32 MIX_playinit(int32 index, const MIXPLAYPARAMS& params)
{
    SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice == nullptr)
        return SNDERR_BADHANDLE;
    FreeVoiceStages(*voice);
    voice->state = SNDMIXVOICE_IDLE;
    // Picks the entry within a format's group: 0 for memory played once, 1 for memory with a loop,
    // 2 for packets. If a group starts at 3, looped memory uses entry 4.
    const int32 kind = params.feed == SNDFEED_PACKET ? 2 : (params.loopend > 0 ? 1 : 0);
    const SNDUNPACKER& entry = sndmix.unpackers[SNDMIX_unpackgroup(params.format) + kind];
    // A voice needs a source: a format this mixer cannot unpack does not start.
    if (entry.init == nullptr)
        return SNDERR_NOVOICE;
    // The size comes from the entry, since each unpacker keeps its own state in the stage's block.
    auto* stage = static_cast<SFILTER*>(SFILTER_alloc(entry.bytes));
    if (stage == nullptr)
        return SNDERR_NOVOICE;
    stage->priority = SFILTER_PRI_UNPACK;
    stage->selector = static_cast<uint8>(params.channel);
    UNPACKINITPARAMS unpack{params.data,
                            params.bytes,
                            params.value,
                            params.length,
                            params.loopstart,
                            params.loopend,
                            params.format == 9 ? 0u : 1u,
                            static_cast<uint32>(index),
                            sndgs.cpuflags,
                            nullptr};
    // The stage is not linked yet, so the voice stays idle and empty. Freeing it as a chain also
    // runs a release hook that init may have set.
    if (!entry.init(stage, &unpack))
    {
        SFILTER_freechain(stage);
        return SNDERR_NOVOICE;
    }
    // Whatever init stored in unpack.curframe; if it stays null, MIX_getframe answers -1 for this
    // voice.
    voice->curframe = unpack.curframe;
    voice->unpacker = stage;
    SFILTER_add(&voice->head, stage);
    if (params.stretch != nullptr)
    {
        // The stretch stage gets the voice index for a packet feed and -1 for memory. If the stage
        // cannot be made, the voice plays without it.
        const int32 owner = params.feed == SNDFEED_PACKET ? index : -1;
        voice->stretch = SFILTER_timestretchcreate(params.stretch, params.stretchbytes, owner);
        if (voice->stretch != nullptr)
            SFILTER_add(&voice->head, voice->stretch);
    }
    voice->state = SNDMIXVOICE_PREPARED;
    return 0;
}

// Takes the target gains over as current ones, so the sound starts at its full level with no ramp.
// A voice without a chain can be marked as playing too; MixVoice then skips it.
void MIX_play(int32 index)
{
    SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice == nullptr)
        return;
    voice->lastsample = 0.0f;
    voice->gainschanged = 0;
    voice->wetgain = voice->targetwetgain;
    std::copy(std::begin(voice->targetdrygain), std::end(voice->targetdrygain), voice->drygain);
    voice->state = SNDMIXVOICE_PLAYING;
}

// Silences a voice at once, without calling voiceend. What it last put out is added to the
// residuals: a last sample of 1000 at a gain of 0.5 adds 500, which the next slice fades from
// about 471 down to 29. Residuals of several voices add up.
void MIX_stop(int32 index)
{
    SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice == nullptr)
        return;
    if (voice->state == SNDMIXVOICE_PLAYING)
    {
        sndmix.fxresidual += voice->wetgain * voice->lastsample;
        // Uses the current gains, not the targets, because they are what the last sample was heard
        // at.
        for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
            sndmix.residual[speaker] += voice->drygain[speaker] * voice->lastsample;
    }
    FreeVoiceStages(*voice);
    voice->state = SNDMIXVOICE_IDLE;
}

// Ends a voice from inside the mixer, when its chain reports the end. The voice is already idle
// and its chain freed when the callback runs.
void MIXI_stop(int32 index)
{
    MIX_stop(index);
    if (sndmix.voiceend != nullptr)
        sndmix.voiceend(index);
}

// Stores a target that MixVoice ramps to in the next slice. Speakers the mixer does not have are
// accepted up to SND_MAXCHANNELS, but they are not mixed.
void SNDMIX_setdrygain(int32 index, int32 speaker, float gain)
{
    SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice == nullptr || speaker < 0 || speaker >= SND_MAXCHANNELS)
        return;
    voice->targetdrygain[speaker] = gain;
    voice->gainschanged = 1;
}

void SNDMIX_setwetgain(int32 index, int32 bus, float gain)
{
    SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice == nullptr || bus < 0 || bus >= SNDMIX_BUSES)
        return;
    // The boost is applied when the gain is set: with the bus in mode 2, a gain of 0.4 is stored
    // as 0.6.
    voice->targetwetgain = sndmix.fxmode[bus] == 2 ? gain * kWetBoost : gain;
    voice->gainschanged = 1;
}

// The resampler is added on the first call. If it cannot be created, the voice goes on without a
// pitch change and the next call tries again. The step is limited upwards only.
void MIX_setpitch(int32 index, int32 step)
{
    SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice == nullptr)
        return;
    if (voice->resampler == nullptr)
    {
        voice->resampler = SFILTER_rsfcreate(sndmix.quality);
        if (voice->resampler == nullptr)
            return;
        SFILTER_add(&voice->head, voice->resampler);
    }
    SFILTER_rsfsetpitch(voice->resampler, std::min(step, kMaxStep));
}

void MIX_setlowpass(int32 index, float fraction)
{
    if (SNDMIXVOICE* voice = MixVoiceRecord(index))
        SFILTER_chainlowpass(&voice->head, voice->lowpass, fraction, sndmix.rate);
}

void MIX_sethighpass(int32 index, int32 hertz)
{
    if (SNDMIXVOICE* voice = MixVoiceRecord(index))
        SFILTER_chainhighpass(&voice->head, voice->highpass, hertz, sndmix.rate);
}

// Has no effect unless MIX_playinit was given stretch data and could create the stage.
void MIX_settimemult(int32 index, int32 multiplier)
{
    SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice != nullptr && voice->stretch != nullptr)
        SFILTER_timestretchsetratio(voice->stretch, multiplier);
}

int32 MIX_getframe(int32 index)
{
    const SNDMIXVOICE* voice = MixVoiceRecord(index);
    if (voice == nullptr || voice->curframe == nullptr || voice->unpacker == nullptr)
        return -1;
    return voice->curframe(voice->unpacker);
}

// Fills any number of frames by cutting them into slices: 600 frames become 256, 256 and 88.
void MIX_audio(int16* const* regions, int32 frames)
{
    if (sndmix.voices == nullptr)
    {
        WriteSilence(regions, frames);
        return;
    }
    // A local copy of the region pointers is advanced, so the caller's array stays unchanged.
    int16* pointers[SND_MAXCHANNELS] = {};
    const int32 count = sndmix.interleaved ? 1 : sndmix.speakers;
    std::copy(regions, regions + count, pointers);
    while (frames > 0)
    {
        const int32 slice = std::min(frames, SNDMIX_SLICE);
        MIX_audioslice(pointers, slice);
        // An interleaved region holds all speakers, so 256 stereo frames move the pointer by 512
        // samples.
        const int32 advance = sndmix.interleaved ? slice * sndmix.speakers : slice;
        for (int32 index = 0; index < count; ++index)
            if (pointers[index] != nullptr)
                pointers[index] += advance;
        frames -= slice;
    }
}

// The order matters: buffers are cleared, residuals faded in, voices added, the effects hook run,
// and the speakers converted last. frames must not exceed 256, the size of the speaker buffers.
void MIX_audioslice(int16* const* regions, int32 frames)
{
    if (sndmix.voices == nullptr)
        return;
    if (FxActive() && sndmix.fxresidual != 0.0f)
        InterpolateTo0(sndfx.send, sndmix.fxresidual, frames);
    for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
    {
        // The clear has to come before the residual, which is added to the buffer.
        std::fill(sndmix.speakerbuf[speaker], sndmix.speakerbuf[speaker] + frames, 0.0f);
        if (sndmix.residual[speaker] != 0.0f)
            InterpolateTo0(sndmix.speakerbuf[speaker], sndmix.residual[speaker], frames);
    }
    // A voice that ends in this loop leaves its residual for the next slice, since this slice's
    // residuals are already used up.
    for (int32 voice = 0; voice < sndmix.numvoices; ++voice)
        if (sndmix.voices[voice].state == SNDMIXVOICE_PLAYING)
            MixVoice(voice, frames);
    // Runs once the send holds all voices and before the speakers are converted, so what it adds
    // to the speaker buffers is still heard in this slice.
    if (sndmix.fxhook != nullptr)
        sndmix.fxhook(frames);
    if (sndmix.interleaved)
    {
        // The speakers are converted even when the region is null, so the master low-pass keeps
        // following the signal.
        for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
            WriteSpeaker(speaker, sndmix.interleave + speaker * SNDMIX_SLICE, frames);
        if (regions[0] != nullptr)
            Interleave(regions[0], frames);
        return;
    }
    for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
        if (regions[speaker] != nullptr)
            WriteSpeaker(speaker, regions[speaker], frames);
}

// These stages stand alone, one per speaker, and are run directly by WriteSpeaker, so they need no
// priority or chain. A fraction of 1 or more, or NaN, frees them. A speaker whose stage cannot be
// created stays unfiltered.
void SNDMIX_setmasterlowpass(float fraction)
{
    for (int32 speaker = 0; speaker < SND_MAXCHANNELS; ++speaker)
    {
        SFILTER*& stage = sndmix.masterlowpass[speaker];
        if (!(fraction < 1.0f))
        {
            SFILTER_freechain(stage);
            stage = nullptr;
            continue;
        }
        if (speaker >= sndmix.speakers)
            continue;
        if (stage == nullptr && (stage = SFILTER_createLPFRC()) == nullptr)
            continue;
        // Same scaling as the voice low-pass: 0.25 at 48000 gives 12000 << 7 = 1536000, which is
        // 6000 Hz x256.
        const int32 cutoff = static_cast<int32>(static_cast<float>(sndmix.rate) * fraction) << 7;
        SFILTER_modifyLPFRC(stage, {cutoff, sndmix.rate << 8, 256});
    }
}
