/*
 * Self-contained arithmetic for the sound code: wide multiply and divide, table and series
 * trigonometry, and small integer searches. The functions keep no state; the prime search builds
 * on the approximate square root, and the series functions first bring large angles down to one
 * turn.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmath.h"

#include <algorithm>

// A quarter sine wave scaled to 65535. The 257th entry is the peak, which the falling quadrants
// reach with 256 - 0.
const uint16 sndsintbl[257] = {
    0,     402,   804,   1206,  1608,  2010,  2412,  2814,  3216,  3617,  4019,  4420,  4821,  5222,  5623,
    6023,  6424,  6824,  7223,  7623,  8022,  8421,  8820,  9218,  9616,  10014, 10411, 10808, 11204, 11600,
    11996, 12391, 12785, 13179, 13573, 13966, 14359, 14751, 15142, 15533, 15924, 16313, 16703, 17091, 17479,
    17866, 18253, 18639, 19024, 19408, 19792, 20175, 20557, 20939, 21319, 21699, 22078, 22456, 22834, 23210,
    23586, 23960, 24334, 24707, 25079, 25450, 25820, 26189, 26557, 26925, 27291, 27656, 28020, 28383, 28745,
    29106, 29465, 29824, 30181, 30538, 30893, 31247, 31600, 31952, 32302, 32651, 32999, 33346, 33692, 34036,
    34379, 34721, 35061, 35400, 35738, 36074, 36409, 36743, 37075, 37406, 37736, 38064, 38390, 38715, 39039,
    39361, 39682, 40001, 40319, 40635, 40950, 41263, 41575, 41885, 42194, 42500, 42806, 43109, 43411, 43712,
    44011, 44308, 44603, 44897, 45189, 45479, 45768, 46055, 46340, 46624, 46905, 47185, 47464, 47740, 48014,
    48287, 48558, 48827, 49095, 49360, 49624, 49885, 50145, 50403, 50659, 50913, 51166, 51416, 51664, 51911,
    52155, 52398, 52638, 52877, 53113, 53348, 53580, 53811, 54039, 54266, 54490, 54713, 54933, 55151, 55367,
    55582, 55794, 56003, 56211, 56417, 56620, 56822, 57021, 57218, 57413, 57606, 57797, 57985, 58171, 58356,
    58537, 58717, 58895, 59070, 59243, 59414, 59582, 59749, 59913, 60075, 60234, 60391, 60546, 60699, 60850,
    60998, 61144, 61287, 61429, 61567, 61704, 61838, 61970, 62100, 62227, 62352, 62475, 62595, 62713, 62829,
    62942, 63053, 63161, 63267, 63371, 63472, 63571, 63668, 63762, 63853, 63943, 64030, 64114, 64196, 64276,
    64353, 64428, 64500, 64570, 64638, 64703, 64765, 64826, 64883, 64939, 64992, 65042, 65090, 65136, 65179,
    65219, 65258, 65293, 65327, 65357, 65386, 65412, 65435, 65456, 65475, 65491, 65504, 65515, 65524, 65530,
    65534, 65535};

namespace
{
constexpr float kRadianTurn = 6.2831855f;

float ReduceTurns(float x)
{
    // Only values above one turn are reduced; negative angles pass through unchanged.
    while (x > kRadianTurn)
        x -= kRadianTurn;
    return x;
}

bool IsPrime(int32 candidate)
{
    // The root can fall one short, so one is added: for 49 it gives 6, and only the bound of 7
    // finds the divisor 7.
    const int32 bound = SNDI_cheapsqrt(candidate) + 1;
    // Stopping below the candidate keeps 2 from counting as its own divisor.
    for (int32 divisor = 2; divisor <= bound && divisor < candidate; ++divisor)
        if (candidate % divisor == 0)
            return false;
    return true;
}
} // namespace

uint64 iSNDmulu64(uint32 a, uint32 b)
{
    return static_cast<uint64>(a) * b;
}

// Long division one bit at a time. A zero divisor gives 0, and only the low 32 bits of the
// quotient are kept: 2^33 divided by 2 gives 0.
uint32 iSNDdivu64(uint64 n, uint32 d)
{
    if (d == 0)
        return 0;
    uint64 remainder = 0;
    uint32 quotient = 0;
    for (int bit = 63; bit >= 0; --bit)
    {
        remainder = (remainder << 1) | ((n >> bit) & 1u);
        const bool fits = remainder >= d;
        if (fits)
            remainder -= d;
        if (bit < 32)
            quotient = (quotient << 1) | (fits ? 1u : 0u);
    }
    return quotient;
}

// A full turn is 1024. Angle 300 is quadrant 1, index 44, so entry 212 is used. Masking handles
// negative angles too: -1 becomes quadrant 3, index 255, and gives -402.
int32 iSNDsin(int32 angle)
{
    const int32 quadrant = (angle >> 8) & 3;
    const int32 index = angle & 255;
    switch (quadrant)
    {
    case 0:
        return sndsintbl[index];
    case 1:
        return sndsintbl[256 - index];
    case 2:
        return -sndsintbl[index];
    default:
        return -sndsintbl[256 - index];
    }
}

float SNDI_sin(float x)
{
    x = ReduceTurns(x);
    const float x2 = x * x;
    float term = x;
    float sum = x;
    for (int n = 3; n <= 13; n += 2)
    {
        // Each term of the Taylor series comes from the one before, up to x^13, which avoids
        // separate powers and factorials.
        term = -term * x2 / static_cast<float>((n - 1) * n);
        sum += term;
    }
    return sum;
}

float SNDI_cos(float x)
{
    x = ReduceTurns(x);
    const float x2 = x * x;
    float term = 1.0f;
    float sum = 1.0f;
    for (int n = 2; n <= 14; n += 2)
    {
        term = -term * x2 / static_cast<float>((n - 1) * n);
        sum += term;
    }
    return sum;
}

// The binomial series up to x^7, which fits only x between -1 and 1 and is best near 0. For 0.5 it
// gives about 1.22478 against a true 1.22474.
float SNDI_rootof1plusx(float x)
{
    constexpr float kCoefficients[8] = {1.0f,        0.5f,       -1.0f / 8,     1.0f / 16,
                                        -5.0f / 128, 7.0f / 256, -21.0f / 1024, 33.0f / 2048};
    float power = 1.0f;
    float sum = 0.0f;
    for (float coefficient : kCoefficients)
    {
        sum += coefficient * power;
        power *= x;
    }
    return sum;
}

// The largest c whose c x (c + 1) does not exceed n: 12 gives 3, and 0 or less gives 0. The 64-bit
// product cannot overflow near the top of the int32 range.
int32 SNDI_cheapsqrt(int32 n)
{
    for (int64 c = 1;; ++c)
    {
        const int64 product = c * (c + 1);
        if (product == n)
            return static_cast<int32>(c);
        if (product > n)
            return static_cast<int32>(c - 1);
    }
}

// The first prime at or above the sample count, and at least 3. A rate of 22050 over 10 ms gives
// 220, then 221 is 13 x 17, and 223 is returned.
int32 SNDI_findprime(int32 rate, int32 milliseconds)
{
    int32 candidate = std::max<int32>(3, static_cast<int32>(static_cast<int64>(rate) * milliseconds / 1000));
    while (!IsPrime(candidate))
        ++candidate;
    return candidate;
}

int32 SNDI_findmult16(int32 rate, int32 milliseconds)
{
    // The time is divided in whole milliseconds, so the result is approximate: 22050 over 100 ms
    // uses 6 ms, finds 137 and returns 2192. Below 16 ms the result is 48.
    return 16 * SNDI_findprime(rate, milliseconds / 16);
}

int32 SNDI_clipint32(int32 value, int32 low, int32 high)
{
    // The upper limit is applied last, so it wins if low is above high.
    return std::min(std::max(value, low), high);
}
