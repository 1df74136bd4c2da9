/*
 * Runs a software voice as a group of mixer voices, one for each channel. Preparing the group
 * installs a table of operations on the leading voice, and later calls reach the mixer through
 * that table. Each operation repeats its change on the leading voice and its slaves, so the
 * channels stay together. Preparing comes before starting, and stopping clears the table and frees
 * the voices. Speaker volumes are kept in the platform voice, where both the position and the
 * volume code use them.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/sndswvoice.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpan.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"

#include <algorithm>

namespace
{
// The product of dry level, volume and speaker volume that gives a dry gain of 1.0.
constexpr float kDryScale = 127.0f * 127.0f * 32767.0f;
constexpr float kWetScale = 32767.0f * 127.0f;

int32 ChannelSlot(int32 slot, int32 channel)
{
    // Channel 0 is the voice itself, so slaves start at channel 1: channel 2 is slaves[1].
    return channel == 0 ? slot : sndgs.voices[slot].slaves[channel - 1];
}

int32 VoiceChannels(int32 slot)
{
    // The clamp keeps channel indices inside the per-channel arrays; a count of 0 is treated as
    // one channel.
    return std::clamp<int32>(sndgs.voices[slot].channels, 1, SND_MAXCHANNELS);
}

template <typename Apply> void ForEachChannel(int32 slot, Apply apply)
{
    for (int32 channel = 0; channel < VoiceChannels(slot); ++channel)
    {
        const int32 voice = ChannelSlot(slot, channel);
        // A missing slave is skipped without renumbering the rest, so each remaining channel keeps
        // its own data and speaker volumes.
        if (voice >= 0)
            apply(channel, voice);
    }
}

// One channel takes the voice's azimuth, several take one each. The new speaker volumes reach the
// mixer through SNDDRV_swsetvol, because the dry gains are computed from them.
void SwSet3dPos(void*, int32 slot)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    SNDPLATVOICE& platform = snddrv.voices[slot];
    const bool mono = VoiceChannels(slot) == 1;
    ForEachChannel(slot,
                   [&](int32 channel, int32)
                   {
                       const uint16 azimuth =
                           mono ? static_cast<uint16>(voice.azimuth) : voice.chanazimuths[channel];
                       SNDI_aztospkrvol(azimuth, platform.speakers[channel]);
                   });
    SNDDRV_swsetvol(slot);
}

void SwSetPitch(void*, int32 slot, int32 pitch)
{
    const int32 rate = std::max<int32>(sndgs.options.settings.rate, 1);
    // The step is the playback ratio scaled up by 16: pitch 0x1000 for a 22050 Hz voice at 44100
    // Hz output gives 0x8000, and equal rates give 0x10000. The product needs 64 bits, since
    // 0x1000 * 44100 * 16 is already past INT32_MAX.
    const int64 step = static_cast<int64>(pitch) * sndgs.voices[slot].rate * 16 / rate;
    ForEachChannel(slot, [&](int32, int32 voice)
                   { MIX_setpitch(voice, static_cast<int32>(std::min<int64>(step, INT32_MAX))); });
}

void SwSetLowpass(void*, int32 slot, int32 hertz)
{
    // No cutoff leaves the voice unfiltered.
    const float half = static_cast<float>(sndgs.options.settings.rate) / 2.0f;
    // The mixer takes the cutoff as a fraction of half the output rate: 11025 Hz at 44100 Hz gives
    // 0.5.
    const float fraction = hertz > 0 ? static_cast<float>(hertz) / half : 1.0f;
    ForEachChannel(slot, [&](int32, int32 voice) { MIX_setlowpass(voice, fraction); });
}

void SwSetHighpass(void*, int32 slot, int32 hertz)
{
    ForEachChannel(slot, [&](int32, int32 voice) { MIX_sethighpass(voice, hertz); });
}

void SwSetTimeMult(void*, int32 slot, int32 multiplier)
{
    ForEachChannel(slot, [&](int32, int32 voice) { MIX_settimemult(voice, multiplier); });
}

void SwSetFxLevel(void*, int32 slot, int32 bus)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    const float gain = static_cast<float>(voice.fxlevel) * static_cast<float>(voice.vol) / kWetScale;
    ForEachChannel(slot, [&](int32, int32 channelVoice) { SNDMIX_setwetgain(channelVoice, bus, gain); });
}

int32 SwCurFrame(void*, int32 slot)
{
    // The leading channel's position stands for the whole group.
    return MIX_getframe(slot);
}

// Slaves are freed during the loop but the leading voice after it, because the loop reads the
// channel count and slave list from that voice at each step.
void SwStop(void*, int32 slot)
{
    ForEachChannel(slot,
                   [&](int32, int32 voice)
                   {
                       MIX_stop(voice);
                       if (voice != slot)
                           SNDVOICEI_free(voice);
                   });
    snddrv.voices[slot].ops = SNDVOICEOPS{};
    SNDVOICEI_free(slot);
}

// Format and length come from the voice and the rest from the request, so the voice must be filled
// in before this runs.
MIXPLAYPARAMS ChannelParams(int32 slot, const SNDPLAYREQUEST& request, int32 channel)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    return MIXPLAYPARAMS{voice.format,
                         SNDFEED_MEMORY,
                         request.channeldata[channel],
                         request.channelbytes[channel],
                         request.value,
                         request.stretch[channel],
                         request.stretchbytes[channel],
                         static_cast<uint32>(std::max(voice.length, 0)),
                         static_cast<uint32>(std::max(request.loopstart, 0)),
                         static_cast<uint32>(std::max(request.loopend, 0)),
                         channel};
}
} // namespace

int32 SNDDRV_swplayinit(int32 slot, const SNDPLAYREQUEST& request)
{
    int32 result = 0;
    ForEachChannel(slot,
                   [&](int32 channel, int32 voice)
                   {
                       // After the first failure no further channel is prepared, and the first
                       // error is the one returned.
                       if (result == 0)
                           result = MIX_playinit(voice, ChannelParams(slot, request, channel));
                   });
    if (result < 0)
    {
        // This also reaches channels that were not prepared. The sound voices themselves are not
        // freed here.
        ForEachChannel(slot, [](int32, int32 voice) { MIX_stop(voice); });
        return result;
    }
    SNDVOICEOPS& ops = snddrv.voices[slot].ops;
    ops = SNDVOICEOPS{};
    ops.stop = SwStop;
    ops.setpitch = SwSetPitch;
    ops.settimemult = SwSetTimeMult;
    ops.setfxlevel = SwSetFxLevel;
    ops.set3dpos = SwSet3dPos;
    ops.setlowpass = SwSetLowpass;
    ops.sethighpass = SwSetHighpass;
    ops.curframe = SwCurFrame;
    return 0;
}

void SNDDRV_swplay(int32 slot)
{
    ForEachChannel(slot, [](int32, int32 voice) { MIX_play(voice); });
}

// Call it again whenever dry level, volume or speaker volumes change; the mixer holds the computed
// gains, not their factors.
void SNDDRV_swsetvol(int32 slot)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    const SNDPLATVOICE& platform = snddrv.voices[slot];
    const float g = static_cast<float>(voice.drylevel) * static_cast<float>(voice.vol) / kDryScale;
    ForEachChannel(slot,
                   [&](int32 channel, int32 channelVoice)
                   {
                       for (int32 speaker = 0; speaker < SND_MAXCHANNELS; ++speaker)
                           SNDMIX_setdrygain(channelVoice, speaker,
                                             g * static_cast<float>(platform.speakers[channel][speaker]));
                   });
}
