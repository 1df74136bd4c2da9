/*
 * Starts a patch as a set of layers. SNDBANK_play walks the patch's timbres, skips those whose
 * ranges refuse the options, and collects the handle of each one it starts. If one fails to start,
 * the layers before it are stopped and the error is returned; otherwise GroupLayers ties them
 * together with a common key. SNDI_validrendermode stands apart from that walk and yields the
 * usable render modes one call at a time.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpatch.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndrandom.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtimbrevoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/snduserdata.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"

#include <algorithm>

namespace
{
constexpr uint16 kModeLocationBits = 0x71C;
constexpr uint16 kModePlacementBits = 0xE0;
constexpr uint16 kModeKindBits = 0x03;
constexpr int32 kMaxLayers = SND_MAXVOICES;

uint8 sLastGroupKey = 0;

// The bits of mode within mask, narrowed to the timbre's own when it names
// any; false when nothing of them is left.
bool Fit(uint16 mode, uint16 timbre, uint16 mask, uint16& bits)
{
    bits = mode & mask;
    if ((timbre & mask) == 0)
        return true;
    // Within mask 0xE0, mode 0x60 and timbre 0x20 leave 0x20, while mode 0x60 and timbre 0x80
    // leave nothing.
    bits &= timbre;
    return bits != 0;
}

bool GroupKeyInUse(uint8 key)
{
    for (int32 slot = 0; slot < sndgs.numvoices; ++slot)
        if (sndgs.voices[slot].state != SNDVOICE_FREE && sndgs.voices[slot].groupkey == key)
            return true;
    return false;
}

// Goes round 1 to 255 and leaves out 0, which marks a voice without a group. The 255 tries reach
// each key once.
uint8 NextGroupKey()
{
    for (int32 tries = 0; tries < 255; ++tries)
    {
        sLastGroupKey = static_cast<uint8>(sLastGroupKey == 255 ? 1 : sLastGroupKey + 1);
        if (!GroupKeyInUse(sLastGroupKey))
            break;
    }
    return sLastGroupKey;
}

bool TakesOptions(const SNDTIMBRE& timbre, const SNDPLAYOPTS& options)
{
    // Compared as signed bytes, so an option of 200 counts as -56 and falls below a low limit of
    // 0.
    const auto velocity = static_cast<int8>(options.velocity);
    const auto key = static_cast<int8>(options.key);
    return velocity >= static_cast<int8>(timbre.lowvelocity) &&
           velocity <= static_cast<int8>(timbre.highvelocity) && key >= static_cast<int8>(timbre.lowkey) &&
           key <= static_cast<int8>(timbre.highkey);
}

struct sStarted
{
    int32 handles[kMaxLayers];
    int32 count = 0;
};

void StopAll(const sStarted& started)
{
    for (int32 index = 0; index < started.count; ++index)
        SNDstop(started.handles[index]);
}

// Groups the layers still playing so that one handle reaches them all.
void GroupLayers(const sStarted& started)
{
    int32 playing[kMaxLayers];
    int32 count = 0;
    for (int32 index = 0; index < started.count; ++index)
    {
        const int32 slot = SNDVOICEI_get(started.handles[index]);
        if (slot >= 0)
            playing[count++] = slot;
    }
    // A lone layer gets key 0 and no last flag. Three layers share one new key and have the flags
    // 0, 0 and 1.
    const uint8 key = count > 1 ? NextGroupKey() : 0;
    for (int32 index = 0; index < count; ++index)
    {
        SNDVOICE& voice = sndgs.voices[playing[index]];
        voice.groupkey = key;
        voice.lastflag = static_cast<uint8>(count > 1 && index == count - 1 ? 1 : 0);
    }
}
} // namespace

uint16 SNDI_validrendermode(int32* cursor, const SNDTIMBRE& timbre)
{
    const SNDSETTINGS& settings = sndgs.options.settings;
    const int32 modes = std::min<int32>(settings.nummodes, SND_MAXMODES);
    while (*cursor < modes)
    {
        // The cursor moves on before the mode is judged, so a caller that finds no voice for the
        // returned mode can call again and get the next one.
        const uint16 mode = settings.modes[(*cursor)++];
        uint16 location = 0;
        uint16 placement = 0;
        uint16 kind = 0;
        if (!Fit(mode, timbre.rendermode, kModeLocationBits, location) ||
            !Fit(mode, timbre.rendermode, kModePlacementBits, placement))
            continue;
        // The kind bits matter only for a DirectSound location; for others they stay 0 in the
        // result.
        if ((location & SNDRENDER_DIRECTSOUND) != 0 && !Fit(mode, timbre.rendermode, kModeKindBits, kind))
            continue;
        const auto result = static_cast<uint16>(location | placement | kind);
        // A result of 0 would read as the end of the list, and a positional mode takes only
        // single-channel timbres.
        if (result == 0 || ((result & SNDRENDER_POSITIONAL) != 0 && timbre.channels > 1))
            continue;
        return result;
    }
    return 0;
}

int32 SNDBANK_play(int32 slot, int32 patch, const SNDPLAYOPTS* options)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    if (SNDBANKI_valid(slot) != 0 || options == nullptr)
        return SNDERR_BADHANDLE;
    int32 position = SNDBANKI_patchstart(*SNDBANKI_slot(slot), patch);
    if (position < 0)
        return position;
    sStarted started;
    // Stays the answer when no timbre takes the options.
    int32 last = SNDERR_NOVOICE;
    int32 patchDetune = 0;
    bool first = true;
    SNDTIMBRE timbre;
    while (SNDBANKI_nexttimbre(slot, &position, &timbre) > 0)
    {
        // Drawn once, from the patch's first timbre even if that one is then skipped, so that all
        // layers shift by the same amount and stay in tune with each other.
        if (first)
            patchDetune = timbre.patchrandomdetune != 0 ? randrange(timbre.patchrandomdetune) : 0;
        first = false;
        if (!TakesOptions(timbre, *options) || started.count == kMaxLayers)
            continue;
        last = SNDI_playtimbre(slot, patch, timbre, *options, patchDetune);
        if (last < 0)
        {
            StopAll(started);
            return last;
        }
        started.handles[started.count++] = last;
        SNDI_reportuserdata(1, timbre);
    }
    GroupLayers(started);
    return last;
}
