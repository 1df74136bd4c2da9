/*
 * Turns a parsed timbre and the caller's play options into a sounding voice. SNDI_playtimbre tries
 * the render modes in turn: it allocates slots in the mode's range, fills the master's record in
 * sndgs.voices, derives pitch, effect and volume levels once that record is complete, and then
 * asks the platform to start it. A refusal gives the slots back and moves on to the next mode.
 * Random offsets are drawn during the fill, so a second attempt can land on different values.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtimbrevoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndVoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpan.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpatch.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndrandom.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <algorithm>

namespace
{
// Ticks arrive unsigned; this cap keeps the cast to int32 positive, so the envelope's first step
// is not divided by a negative count.
constexpr uint32 kLongestFirstSegment = 0x7FFFFFFF;

int32 RandomOffset(int32 range)
{
    return range != 0 ? randrange(range) : 0;
}

// Where channel i of an n-channel sample sits before the timbre's offset.
uint16 DefaultChannelAzimuth(int32 channel, int32 channels)
{
    if (channels == 2)
        return sndgs.leftright[channel];
    return channels > 2 ? sndgs.quad[channel] : 0;
}

// A stereo sample on two-channel output keeps its plain left and right places and ignores the
// timbre's offsets. Otherwise the sum wraps at 16 bits: 0xC000 plus 0x8000 gives 0x4000. Channels
// the timbre lacks get 0.
void FillChannelAzimuths(SNDVOICE& voice, const SNDTIMBRE& timbre)
{
    const bool stereoPair = timbre.channels == 2 && sndgs.options.settings.channels == 2;
    for (int32 channel = 0; channel < SND_MAXCHANNELS; ++channel)
    {
        const int32 offset = stereoPair ? 0 : timbre.azimuthoffset[channel];
        voice.chanazimuths[channel] =
            channel < timbre.channels
                ? static_cast<uint16>(DefaultChannelAzimuth(channel, timbre.channels) + offset)
                : 0;
    }
}

// Levels are 16.16 fixed point. From an initlevel of 0 to a first point of level 127 over 10
// ticks, the step is 127 * 65536 / 10 = 832307, about 12.7 levels a tick. The first point is read
// unconditionally, so the timbre must bring at least one.
void FillEnvelope(SNDVOICE& voice, const SNDTIMBRE& timbre)
{
    voice.envelope = timbre.envelope;
    voice.envpoints = timbre.envpoints;
    voice.envpoint = 0;
    voice.envoption = timbre.envoption;
    voice.envlevel = timbre.initlevel << 16;
    const SNDENVPOINT& point = timbre.envelope[0];
    // A point of no length still takes one tick.
    const int32 ticks = static_cast<int32>(std::clamp<uint32>(point.ticks, 1, kLongestFirstSegment));
    voice.envticks = ticks;
    voice.envstep = static_cast<int32>((static_cast<int64>(point.level) * 65536 - voice.envlevel) / ticks);
}

void FillModulation(SNDVOICE& voice, const SNDTIMBRE& timbre)
{
    voice.voltable = timbre.voltable;
    voice.voltablelen = timbre.voltablelen;
    voice.voltablepos =
        static_cast<uint8>(timbre.volrandomstart != 0 ? iSNDrandom() % timbre.volrandomstart : 0);
    voice.pitchtable = timbre.pitchtable;
    voice.pitchtablelen = timbre.pitchtablelen;
    // Here pitchrandomstart is just a switch and the start is drawn from the whole table, so the
    // length test keeps the modulo off zero. For the volume table, volrandomstart is itself the
    // bound.
    const bool randomStart = timbre.pitchrandomstart != 0 && timbre.pitchtablelen != 0;
    voice.pitchtablepos = static_cast<uint8>(randomStart ? iSNDrandom() % timbre.pitchtablelen : 0);
    voice.pitchdepth = timbre.pitchdepth;
}

void FillLevels(SNDVOICE& voice, const SNDTIMBRE& timbre, const SNDPLAYOPTS& options)
{
    // Target equals level and the step is 0, so the voice starts with no fade running.
    voice.fadelevel = options.volume << 16;
    voice.fadestep = 0;
    voice.fadetarget = voice.fadelevel;
    const int32 volume = std::clamp(timbre.volume + RandomOffset(timbre.randomvolume), 0, 127);
    // A velocity of 127 leaves the volume whole; volume 100 at velocity 64 gives 6400 / 127 = 50.
    voice.notevol = static_cast<uint8>(volume * options.velocity / 127);
    voice.volcurve = timbre.volcurve;
    voice.drylevel = options.drylevel;
    voice.fxsend = options.fxsend;
    voice.patchfxlevel = timbre.fxlevel;
}

void FillPitch(SNDVOICE& voice, const SNDTIMBRE& timbre, const SNDPLAYOPTS& options, int32 patchDetune)
{
    // In cents: key 64 over rootkey 60 with a detune of 10 gives 410 before the random part.
    const int32 cents = timbre.detune + patchDetune + (options.key - timbre.rootkey) * 100 +
                        RandomOffset(timbre.randomdetune);
    voice.detune = static_cast<int16>(std::clamp<int32>(cents, INT16_MIN, INT16_MAX));
    voice.bendrange = static_cast<int16>(timbre.bendrange * 100);
    // The bend curve has an entry for each bend of 0 to 127.
    voice.pitchbend = std::min<uint8>(options.pitchbend, 127);
    voice.bendcurve = timbre.bendcurve;
    voice.pitchmult = options.pitchmult;
    // A time multiplier of 0 would stall the stretch: play at the nominal rate.
    voice.timemult = options.timemult != 0 ? options.timemult : kSndNominalTimeMult;
    voice.linearpitch = 0;
}

void FillVoice(int32 slot, int32 bank, int32 patch, const SNDTIMBRE& timbre, const SNDPLAYOPTS& options,
               int32 patchDetune, uint16 mode)
{
    SNDVOICE& voice = sndgs.voices[slot];
    const int32 pan = std::clamp(timbre.pan + RandomOffset(timbre.randompan), 0, 127);
    voice.panazimuth = SNDI_pantoazimuth(pan);
    FillPitch(voice, timbre, options, patchDetune);
    FillLevels(voice, timbre, options);
    FillEnvelope(voice, timbre);
    FillModulation(voice, timbre);
    voice.bank = static_cast<int16>(bank);
    voice.patch = static_cast<int16>(patch);
    voice.length = timbre.length;
    voice.loopend = timbre.loopend;
    voice.rate = timbre.rate;
    voice.format = timbre.format;
    voice.channels = timbre.channels;
    voice.azimuth = static_cast<int16>(options.azimuth + voice.panazimuth);
    voice.elevation = options.elevation;
    voice.rendermode = mode;
    FillChannelAzimuths(voice, timbre);
}

void FreeWithChannels(int32 slot)
{
    const SNDVOICE& voice = sndgs.voices[slot];
    // An entry of -1 is unused. The state checks pass over slots that are already free, whose
    // alloctime would otherwise be stamped again.
    for (const int16 channel : voice.slaves)
        if (channel >= 0 && sndgs.voices[channel].state != SNDVOICE_FREE)
            SNDVOICEI_free(channel);
    if (voice.state != SNDVOICE_FREE)
        SNDVOICEI_free(slot);
}
} // namespace

int32 SNDI_playtimbre(int32 bank, int32 patch, const SNDTIMBRE& timbre, const SNDPLAYOPTS& options,
                      int32 patchDetune)
{
    const SNDBANKSLOT* slotRecord = SNDBANKI_slot(bank);
    int32 cursor = 0;
    // The cursor carries the walk from one mode to the next, and a mode of 0 ends it.
    while (const uint16 mode = SNDI_validrendermode(&cursor, timbre))
    {
        int32 first = 0;
        int32 end = 0;
        SNDPLATFORM_getvoicerange(mode, &first, &end);
        int32 handle = -1;
        const int32 slot = SNDVOICEI_alloc(timbre.channels, timbre.priority, &handle, first, end);
        if (slot < 0)
            continue;
        FillVoice(slot, bank, patch, timbre, options, patchDetune, mode);
        iSNDcalcpitch(slot);
        SNDI_calcfxlevel(0, slot);
        iSNDcalcvol(slot);
        if (SNDPLATFORM_playtimbre(timbre, *slotRecord, slot, options.lowpass, options.highpass) >= 0)
            return handle;
        FreeWithChannels(slot);
    }
    return SNDERR_NOVOICE;
}
