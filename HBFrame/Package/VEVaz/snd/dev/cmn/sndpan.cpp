/*
 * Turns a pan into an azimuth by table lookup, and an azimuth into one volume per output speaker.
 * The speaker side works in two stages: SNDI_precalcaztospkrvol fills 256 rows of shares for the
 * current channel count and speaker azimuths, and SNDI_aztospkrvol then only picks a row and
 * scales it. The rows must be filled again whenever those settings change, since the lookup reads
 * the channel count afresh.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpan.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmath.h"

#include <algorithm>

const int16 sndpantoazimuthtab[128] = {
    -16384, -16377, -16362, -16337, -16302, -16258, -16203, -16139, -16065, -15982, -15889, -15786, -15674,
    -15552, -15421, -15281, -15132, -14973, -14806, -14629, -14444, -14250, -14047, -13836, -13617, -13389,
    -13154, -12910, -12659, -12400, -12134, -11860, -11579, -11292, -10997, -10696, -10388, -10074, -9755,
    -9429,  -9097,  -8760,  -8418,  -8071,  -7719,  -7362,  -7001,  -6635,  -6266,  -5893,  -5516,  -5136,
    -4753,  -4367,  -3978,  -3587,  -3194,  -2799,  -2402,  -2004,  -1605,  -1204,  -803,   -401,   0,
    408,    816,    1223,   1630,   2036,   2440,   2843,   3244,   3643,   4040,   4434,   4826,   5215,
    5600,   5982,   6360,   6734,   7104,   7470,   7831,   8187,   8538,   8884,   9224,   9559,   9887,
    10210,  10526,  10835,  11138,  11434,  11723,  12004,  12279,  12545,  12804,  13054,  13297,  13531,
    13757,  13975,  14183,  14383,  14574,  14756,  14929,  15092,  15246,  15391,  15526,  15652,  15767,
    15873,  15969,  16055,  16132,  16198,  16254,  16300,  16336,  16362,  16377,  16383};

namespace
{
constexpr int32 kAzimuthTurn = 0x10000;
constexpr int32 kFullShare = 127;
// The largest whole factor that keeps a full share within int16: 127 * 258 = 32766.
constexpr int32 kVolumeScale = 258;

uint8 sAzimuthToSpeaker[256][4];

const uint16* SpeakerAzimuths(int32 channels)
{
    const SNDSETTINGS& settings = sndgs.options.settings;
    switch (channels)
    {
    case 2:
        return settings.azimuths2;
    case 3:
        return settings.azimuths3;
    default:
        return settings.azimuths4;
    }
}

int32 Channels()
{
    return std::clamp<int32>(sndgs.options.settings.channels, 1, 4);
}

uint8 Share(int64 part, int64 span)
{
    return static_cast<uint8>(SNDI_equalpower(static_cast<int32>(part * kFullShare / span)));
}

// Splits direction z between the two speakers on either side of it and leaves the others at 0. The
// azimuths in s must rise strictly. With speakers at 0x4000 and 0xC000, z = 0 lies in the gap
// across the turn's end: the span is 32768, each side gets 16384 * 127 / 32768 = 63, and the
// equal-power curve lifts both to 95.
void FillRow(uint8* row, int32 z, const uint16* s, int32 n)
{
    std::fill(row, row + 4, 0);
    const int32 first = s[0];
    const int32 last = s[n - 1];
    if (z <= first)
    {
        const int32 span = kAzimuthTurn - last + first;
        row[0] = Share(z + kAzimuthTurn - last, span);
        row[n - 1] = Share(first - z, span);
        return;
    }
    if (z >= last)
    {
        const int32 span = (z - last) + (kAzimuthTurn - z + first);
        row[0] = Share(z - last, span);
        row[n - 1] = Share(kAzimuthTurn - z + first, span);
        return;
    }
    // A z that falls exactly on an inner speaker matches two pairs, and both give that speaker 127
    // and its neighbours 0.
    for (int32 k = 0; k + 1 < n; ++k)
        if (s[k] <= z && z <= s[k + 1])
        {
            const int32 span = s[k + 1] - s[k];
            row[k] = Share(s[k + 1] - z, span);
            row[k + 1] = Share(z - s[k], span);
        }
}
} // namespace

int16 SNDI_pantoazimuth(int32 pan)
{
    return sndpantoazimuthtab[std::clamp(pan, 0, 127)];
}

int32 SNDI_equalpower(int32 x)
{
    return 2 * x - x * x / kFullShare;
}

void SNDI_precalcaztospkrvol()
{
    const int32 n = Channels();
    for (int32 r = 0; r < 256; ++r)
    {
        if (n == 1)
        {
            sAzimuthToSpeaker[r][0] = kFullShare;
            continue;
        }
        FillRow(sAzimuthToSpeaker[r], r * 256, SpeakerAzimuths(n), n);
    }
}

int32 SNDI_aztospkrvol(uint16 azimuth, int16* volumes)
{
    const int32 n = Channels();
    // The low byte of the azimuth is dropped, so 0x4000 to 0x40FF share row 0x40.
    const uint8* row = sAzimuthToSpeaker[(azimuth >> 8) & 255];
    for (int32 k = 0; k < n; ++k)
        volumes[k] = static_cast<int16>(row[k] * kVolumeScale);
    return n;
}

void iSNDaetoxyz(uint16 azimuth, uint16 elevation, float* vector)
{
    const int32 turn = azimuth >> 6;
    const int32 rise = (elevation >> 6) & 0x3FF;
    // A quarter turn on is the cosine.
    const float sinAzimuth = static_cast<float>(iSNDsin(turn));
    const float cosAzimuth = static_cast<float>(iSNDsin(turn + 256));
    const float sinElevation = static_cast<float>(iSNDsin(rise));
    const float cosElevation = static_cast<float>(iSNDsin(rise + 256));
    // The product of two sines carries the 65535 scale twice, so one is divided out; the height
    // below carries it once and needs no division.
    vector[0] = sinAzimuth * cosElevation / 65535.0f;
    vector[1] = sinElevation;
    vector[2] = cosAzimuth * cosElevation / 65535.0f;
}
