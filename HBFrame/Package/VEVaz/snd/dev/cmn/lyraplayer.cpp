/*
 * Drives one voice for each player component from the component's inputs. LYRAI_updateplayer acts
 * on the state input: going from 0 to 1 starts a voice, staying at 1 follows it, and 0 stops it
 * and clears the outputs. The component's player state keeps the handle, the last state and the
 * input values already applied, so that only changed inputs reach the voice. Bank patches are
 * started through the sndlyra.bankplayer hook.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraplayer.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndVoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpatch.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <algorithm>
#include <cstring>

namespace
{
// Positions in rec.inputs and in player.applied. Links address inputs by number, so the order is
// fixed by the bank data.
enum
{
    kPitch,
    kTime,
    kVolume,
    kAzimuth,
    kElevation,
    kSend,
    kPatch,
    kState,
    kLowPass,
    kHighPass,
    kDry
};

constexpr int32 kFirstBankWord = 0x4000;
constexpr int32 kFirstSequenceWord = 0x8000;
constexpr int32 kWordPatchBits = 0x3FFF;
constexpr uint8 kFirstDryVersion = 9;
constexpr int32 kLevelMax = 0x7FFF;
constexpr int32 kMultiplierMax = 0xFFFF;

uint16 TimeMultiplier(int32 value)
{
    // No time multiplier stalls the voice: play at the nominal rate.
    const int32 clamped = std::clamp(value, 0, kMultiplierMax);
    return static_cast<uint16>(clamped != 0 ? clamped : kSndNominalTimeMult);
}

// Brings an input down to 0 to 127: 0x4000 gives 64, and values outside 0 to 0x7FFF are clamped
// first.
uint8 Level(int32 value)
{
    return static_cast<uint8>(std::clamp(value, 0, kLevelMax) >> 8);
}

bool HasDry(const LYRAINSTANCE& instance)
{
    return instance.module->bank->version >= kFirstDryVersion;
}

SNDPLAYOPTS Options(const LYRAINSTANCE& instance, const int32* x)
{
    SNDPLAYOPTS options;
    // Defaults come first, so options not set below, such as the dry level for banks before
    // version 9, keep them.
    SNDplaysetdef(&options);
    options.pitchmult = static_cast<uint16>(std::clamp(x[kPitch], 0, kMultiplierMax));
    options.volume = Level(x[kVolume]);
    // The azimuth wraps in the cast where the elevation is clamped: 0x8000 turns into -0x8000.
    options.azimuth = static_cast<int16>(x[kAzimuth]);
    options.elevation = static_cast<int16>(std::clamp(x[kElevation], -0x4000, 0x3FFF));
    options.fxsend = Level(x[kSend]);
    options.lowpass = static_cast<uint16>(std::clamp(x[kLowPass], 0, kMultiplierMax));
    options.highpass = static_cast<uint16>(std::clamp(x[kHighPass], 0, kMultiplierMax));
    options.timemult = TimeMultiplier(x[kTime]);
    if (HasDry(instance))
        options.drylevel = Level(x[kDry]);
    return options;
}

uint16 PatchWord(const LYRACOMP& comp, int32 index)
{
    if (comp.table == nullptr || comp.tablecount <= 0)
        return 0;
    // A negative index turns into a huge unsigned one, so with 4 entries both -1 and 9 pick entry
    // 3.
    const uint32 entry = std::min(static_cast<uint32>(index), static_cast<uint32>(comp.tablecount - 1));
    int32 word = 0;
    // The table lies at any offset in the bank's data, so the word is copied out instead of read
    // through an int32 pointer.
    std::memcpy(&word, comp.table + 4 * entry, sizeof(word));
    return static_cast<uint16>(word & 0xFFFF);
}

void Silence(LYRACOMPREC& rec)
{
    std::fill(rec.out, rec.out + LYRA_PLAYEROUTPUTS, 0);
}

void Start(LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    SNDLYRAPLAYER& player = rec.state.player;
    player.patchword = PatchWord(*rec.comp, rec.inputs[kPatch]);
    int32 handle = SNDERR_NOVOICE;
    // Words from 0x4000 to 0x7FFF are bank patches. The 0 that PatchWord gives for a missing table
    // falls outside and starts nothing.
    if (player.patchword >= kFirstBankWord && player.patchword < kFirstSequenceWord &&
        sndlyra.bankplayer != nullptr)
        handle = sndlyra.bankplayer(instance, rec, player.patchword);
    // Sequence and stream patch words have no player in this program.
    player.handle = handle >= 0 ? handle : -1;
    rec.out[0] = handle >= 0 ? 1 : 0;
    // The time left is unknown at the start and stays at the maximum until Follow first measures
    // it.
    rec.out[1] = handle >= 0 ? INT32_MAX : 0;
    rec.out[2] = 0;
    // The voice started with these values, so Follow sends only what differs from them later.
    std::copy(rec.inputs, rec.inputs + LYRA_PLAYERINPUTS, player.applied);
}

void ReportTimes(LYRACOMPREC& rec, int32 slot)
{
    const int32 remaining = SNDtimeremaining(rec.state.player.handle);
    // Values above INT32_MAX / 10 are capped, since ten times as much would overflow.
    rec.out[1] = remaining > INT32_MAX / 10 ? INT32_MAX : remaining * 10;
    const int32 frame = SNDPLATFORM_getcurframe(slot);
    const int32 rate = std::max<int32>(sndgs.voices[slot].rate, 1);
    // 24000 frames at a rate of 48000 give 500. The product needs 64 bits, and the rate was raised
    // to at least 1 to avoid dividing by zero.
    rec.out[2] = frame > 0 ? static_cast<int32>(static_cast<int64>(frame) * 1000 / rate) : 0;
}

// Asking also records the new value, so a change is reported once and the caller must act on it at
// once.
bool Changed(SNDLYRAPLAYER& player, const int32* x, int32 input)
{
    if (player.applied[input] == x[input])
        return false;
    player.applied[input] = x[input];
    return true;
}

void ApplyLevels(const LYRAINSTANCE& instance, SNDLYRAPLAYER& player, const int32* x, int32 slot)
{
    SNDVOICE& voice = sndgs.voices[slot];
    if (Changed(player, x, kVolume))
    {
        const int32 volume = std::clamp(x[kVolume], 0, kLevelMax);
        voice.fadelevel = volume << 8;
        // Full volume gives the master volume itself; 16384 with a master volume of 127 gives 63.
        voice.vol = static_cast<uint8>(volume * sndgs.mastervol / kLevelMax);
        SNDPLATFORM_setvol(slot);
    }
    if (Changed(player, x, kSend))
    {
        voice.fxsend = Level(x[kSend]);
        SNDI_calcfxlevel(0, slot);
        SNDPLATFORM_setfxlevel(slot, 0);
    }
    // HasDry comes first so that the dry input is not even read for older banks.
    if (HasDry(instance) && Changed(player, x, kDry))
        SNDCTRL_drylevel(player.handle, Level(x[kDry]));
}

void ApplyChanges(const LYRAINSTANCE& instance, SNDLYRAPLAYER& player, const int32* x, int32 slot)
{
    SNDVOICE& voice = sndgs.voices[slot];
    if (Changed(player, x, kPitch))
    {
        voice.pitch = static_cast<uint16>(std::clamp(x[kPitch], 0, kMultiplierMax));
        SNDPLATFORM_setpitch(slot);
    }
    // Both inputs must be asked every time. If a changed azimuth skipped the elevation test, a new
    // elevation would stay unrecorded and set the position again on the next update.
    const bool moved = Changed(player, x, kAzimuth);
    if (Changed(player, x, kElevation) || moved)
    {
        voice.azimuth = static_cast<int16>(voice.panazimuth + x[kAzimuth]);
        voice.elevation = static_cast<int16>(std::clamp(x[kElevation], -0x4000, 0x3FFF));
        SNDPLATFORM_set3dpos(slot);
    }
    ApplyLevels(instance, player, x, slot);
    if (Changed(player, x, kLowPass))
        SNDPLATFORM_lowpass(slot, std::clamp(x[kLowPass], 0, kMultiplierMax));
    if (Changed(player, x, kHighPass))
        SNDPLATFORM_highpass(slot, std::clamp(x[kHighPass], 0, kMultiplierMax));
    if (Changed(player, x, kTime))
        SNDPLATFORM_timemult(slot, TimeMultiplier(x[kTime]));
}

void Follow(const LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    SNDLYRAPLAYER& player = rec.state.player;
    const int32 slot = player.handle >= 0 ? SNDVOICEI_get(player.handle) : -1;
    // A voice that has ended leaves the state at 1 with zeroed outputs; it is not started again
    // until the state has been back to 0.
    if (slot < 0)
    {
        Silence(rec);
        return;
    }
    ReportTimes(rec, slot);
    ApplyChanges(instance, player, rec.inputs, slot);
}
} // namespace

int32 LYRAI_playbankpatch(LYRAINSTANCE& instance, LYRACOMPREC& rec, int32 patchword)
{
    const SNDPLAYOPTS options = Options(instance, rec.inputs);
    // The mask takes the bank marker off the word: 0x4005 plays patch 5.
    return SNDBANK_play(instance.module->bank->soundbanks[0], patchword & kWordPatchBits, &options);
}

void LYRAI_stopplayer(LYRACOMPREC& rec)
{
    SNDLYRAPLAYER& player = rec.state.player;
    if (player.handle >= 0)
        SNDstop(player.handle);
    player.handle = -1;
}

void LYRAI_updateplayer(LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    SNDLYRAPLAYER& player = rec.state.player;
    int32 requested = rec.inputs[kState];
    if (requested != player.laststate)
    {
        // The handle alone is not enough, because it stays set after the voice has ended by
        // itself.
        const bool playing = player.handle >= 0 && SNDVOICEI_get(player.handle) >= 0;
        if (requested == 0)
        {
            LYRAI_stopplayer(rec);
            Silence(rec);
        }
        else if (requested == 2 && !playing)
        {
            // State 2 with no voice is stored as 0, so a later 1 starts a new one. With a voice
            // playing, 2 is kept, and going back to 1 resumes following without a restart.
            requested = 0;
        }
        else if (requested == 1 && player.laststate == 0)
        {
            Start(instance, rec);
        }
        player.laststate = static_cast<uint8>(requested);
    }
    else if (player.laststate == 1)
    {
        Follow(instance, rec);
    }
}
