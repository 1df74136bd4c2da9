/*
 * Advances one voice by a tick. The pitch table is stepped and applied on its own, while the
 * volume table, the fade and the envelope only report a change through one shared flag, so the
 * volume is computed and sent to the platform at most once per tick. A fade or envelope that has
 * run out stops the voice before that.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtick.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"

#include <algorithm>

namespace
{
constexpr uint32 kLongestSegment = 0x7FFFFFFF;

uint8 NextPosition(uint8 position, uint8 length)
{
    // A table of 4 goes 0, 1, 2, 3, 0; a length of 0 stays at 0.
    return static_cast<uint8>(length == 0 || position + 1 >= length ? 0 : position + 1);
}

// False when the fade went below silence and the voice must stop.
bool StepFade(SNDVOICE& voice, bool& volumeChanged)
{
    if (voice.fadestep == 0)
        return true;
    voice.fadelevel += voice.fadestep;
    const bool arrived =
        voice.fadestep > 0 ? voice.fadelevel >= voice.fadetarget : voice.fadelevel <= voice.fadetarget;
    if (arrived)
    {
        // Overshoot is cut back to the target. From level 10 with step -4 and target -1 the level
        // goes 6, 2, -1, and the last stops the voice; a target of 0 would leave it playing
        // silently.
        voice.fadelevel = voice.fadetarget;
        voice.fadestep = 0;
    }
    volumeChanged = true;
    return voice.fadelevel >= 0;
}

// False when the envelope ran past its last point.
bool StepEnvelope(SNDVOICE& voice, bool& volumeChanged)
{
    if (voice.envelope == nullptr)
        return true;
    voice.envticks -= 1;
    if (voice.envstep != 0)
    {
        voice.envlevel += voice.envstep;
        volumeChanged = true;
    }
    if (voice.envticks > 0)
        return true;
    voice.envpoint += 1;
    if (voice.envpoint >= voice.envpoints)
        return false;
    const SNDENVPOINT& point = voice.envelope[voice.envpoint];
    // A point of no length still takes one tick, so the step never divides by 0.
    const int32 ticks = static_cast<int32>(std::clamp<uint32>(point.ticks, 1, kLongestSegment));
    voice.envticks = ticks;
    // Levels are held times 65536 so that slow slopes keep their fraction. From 0 to level 127 in
    // 4 ticks the step is 8323072 / 4 = 2080768.
    voice.envstep = static_cast<int32>((static_cast<int64>(point.level) * 65536 - voice.envlevel) / ticks);
    return true;
}
} // namespace

void SNDVOICEI_tick(int32 slot)
{
    SNDVOICE& voice = sndgs.voices[slot];
    bool volumeChanged = false;
    if (voice.pitchtable != nullptr)
    {
        voice.pitchtablepos = NextPosition(voice.pitchtablepos, voice.pitchtablelen);
        voice.linearpitch = 0;
        iSNDcalcpitch(slot);
        SNDPLATFORM_setpitch(slot);
    }
    if (voice.voltable != nullptr)
    {
        voice.voltablepos = NextPosition(voice.voltablepos, voice.voltablelen);
        volumeChanged = true;
    }
    // When the fade ends the voice, the envelope is not stepped any more.
    if (!StepFade(voice, volumeChanged) || !StepEnvelope(voice, volumeChanged))
    {
        SNDstop(voice.handle);
        return;
    }
    if (volumeChanged)
    {
        iSNDcalcvol(slot);
        SNDPLATFORM_setvol(slot);
    }
}
