/*
 * Turns a voice's settings into the pitch, volume and effects level stored back in the voice.
 * Pitch goes from cents through a table of octave fractions to a linear value cached in the voice,
 * then takes the pitch multiplier. Volume and effects level are worked out afresh on each call
 * from the voice and the shared levels in sndgs.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"

#include <algorithm>

// Fractions are cut off, not rounded. The last entry would be 256, which a byte cannot hold, so it
// is 255.
const uint8 sndcentstab[256] = {
    0,   1,   2,   2,   3,   4,   4,   5,   6,   7,   7,   8,   9,   9,   10,  11,  12,  12,  13,  14,
    14,  15,  16,  17,  17,  18,  19,  20,  20,  21,  22,  23,  23,  24,  25,  26,  26,  27,  28,  29,
    30,  30,  31,  32,  33,  33,  34,  35,  36,  37,  37,  38,  39,  40,  41,  41,  42,  43,  44,  45,
    45,  46,  47,  48,  49,  50,  50,  51,  52,  53,  54,  55,  55,  56,  57,  58,  59,  60,  61,  61,
    62,  63,  64,  65,  66,  67,  67,  68,  69,  70,  71,  72,  73,  74,  75,  75,  76,  77,  78,  79,
    80,  81,  82,  83,  84,  85,  86,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,
    99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
    119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
    139, 140, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 154, 155, 156, 157, 158, 159, 160,
    161, 163, 164, 165, 166, 167, 168, 169, 171, 172, 173, 174, 175, 176, 178, 179, 180, 181, 182, 183,
    185, 186, 187, 188, 189, 191, 192, 193, 194, 196, 197, 198, 199, 200, 202, 203, 204, 205, 207, 208,
    209, 210, 212, 213, 214, 216, 217, 218, 219, 221, 222, 223, 225, 226, 227, 229, 230, 231, 232, 234,
    235, 236, 238, 239, 240, 242, 243, 245, 246, 247, 249, 250, 251, 253, 254, 255};

namespace
{
constexpr int32 kUnity = 4096;
constexpr int32 kOctave = 1200;
// Steps per cent in 16.16 fixed point: 256 x 65536 / 1200, cut to a whole number.
constexpr int32 kCentsToSteps = 13981;
constexpr int32 kMaxLinear = 0xFFFF;
// 127 cubed: the product of three levels back to one.
constexpr int32 kThreeLevels = 2048383;

int32 BentCents(const SNDVOICE& voice)
{
    int32 cents = voice.detune;
    if (voice.bendrange != 0)
    {
        const int32 bend = voice.bendcurve != nullptr ? voice.bendcurve[voice.pitchbend] : voice.pitchbend;
        // 64 is the centre. With a range of 200 cents, a bend of 96 adds 200 x 32 / 64 = 100
        // cents.
        cents += (voice.bendrange * (bend - 64)) >> 6;
    }
    if (voice.pitchtable != nullptr)
        cents += ((voice.pitchtable[voice.pitchtablepos] - 64) * voice.pitchdepth) >> 6;
    return cents;
}
} // namespace

// Whole octaves double or halve the scale and the rest goes through the table. For 1300 cents the
// scale is 8192 with 100 cents left: step 21, entry 15, and 271 x 8192 >> 8 = 8672.
int32 iSNDdetunetolinear(int32 cents)
{
    int64 scale = kUnity;
    while (cents > kOctave - 1 && scale <= kMaxLinear)
    {
        cents -= kOctave;
        scale *= 2;
    }
    while (cents < -(kOctave - 1) && scale > 0)
    {
        cents += kOctave;
        scale /= 2;
    }
    // Past the highest pitch the octaves stop before the cents do; the
    // step then stays within the table and the result at the top.
    const int32 step = std::clamp((cents * kCentsToSteps) >> 16, -255, 255);
    // A negative step reads the table from the octave below, hence the extra halving. For -600
    // cents the step is -128, entry 128 is 107, and 363 x 4096 >> 9 = 2904.
    const int64 linear =
        step >= 0 ? ((256 + sndcentstab[step]) * scale) >> 8 : ((256 + sndcentstab[step + 256]) * scale) >> 9;
    return static_cast<int32>(std::clamp<int64>(linear, 0, kMaxLinear));
}

int32 iSNDcalcpitch(int32 slot)
{
    SNDVOICE& voice = sndgs.voices[slot];
    // Zero means not cached. Code that changes the detune, bend or pitch table position must reset
    // it to 0, or the old pitch stays in use.
    if (voice.linearpitch == 0)
        voice.linearpitch = static_cast<uint16>(iSNDdetunetolinear(BentCents(voice)));
    voice.pitch =
        static_cast<uint16>(std::min<int32>(kMaxLinear, (voice.pitchmult * voice.linearpitch) >> 12));
    return voice.pitch;
}

int32 iSNDcalcvol(int32 slot)
{
    SNDVOICE& voice = sndgs.voices[slot];
    // The fade and envelope levels sit in the upper 16 bits. Four levels of 127 with the master at
    // 64 in place of one give 64 after the division.
    const int64 product =
        static_cast<int64>(voice.fadelevel >> 16) * voice.notevol * sndgs.mastervol * (voice.envlevel >> 16);
    int32 volume = static_cast<int32>(std::clamp<int64>(product / kThreeLevels, 0, 127));
    if (voice.voltable != nullptr)
        volume = voice.voltable[voice.voltablepos] * volume / 127;
    // The curve is indexed by the volume already scaled by the table, so these two steps cannot
    // change places.
    if (voice.volcurve != nullptr)
        volume = voice.volcurve[volume];
    voice.vol = static_cast<uint8>(volume);
    return volume;
}

int32 SNDI_calcfxlevel(int32, int32 slot)
{
    SNDVOICE& voice = sndgs.voices[slot];
    const SNDBUS& bus = (voice.rendermode & SNDRENDER_SOFTWARE) != 0 ? sndgs.swbus : sndgs.dsbus;
    // A bus level of 64 leaves the product of the two sends as it is. Three levels of 127 give
    // 2048383 >> 6 = 32005, which still fits 16 bits.
    voice.fxlevel = static_cast<int16>((voice.fxsend * voice.patchfxlevel * bus.level) >> 6);
    return voice.fxlevel;
}
