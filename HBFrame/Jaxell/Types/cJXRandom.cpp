/*
 * Runs two separate sequences from one seed: a 32-bit integer recurrence in state and a
 * multiplicative one in seed that feeds the doubles. Integer methods advance only the first and
 * double methods only the second, so drawing from one never shifts the other. The number of draws
 * a call takes is part of its behaviour, because changing it alters what a saved generator
 * produces next.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

#include "HBFrame/Jaxell/Time/JXProcessorClock.h"

#include <cmath>
#include <ctime>

namespace
{
constexpr uint64 kMultiplier = 1103515245;
constexpr uint64 kIncrement = 12345;
constexpr uint32 kFloatMultiplier = 663608941;
constexpr float kTwoToMinus32 = 1.0f / 4294967296.0f;

uint32 SeedFromClock()
{
    // The OR copies the clock's low 16 bits into the upper half, so quick changes reach the high
    // seed bits too.
    uint32 clock = JXProcessorClock();
    return static_cast<uint32>(JXSeedTime()) ^ (clock | (clock << 16));
}

uint32 RangeWidth(int32 low, int32 high)
{
    // Unsigned subtraction holds the widest range: from -2^31 to 2^31 - 1 the width is 0xFFFFFFFF,
    // where int32 would overflow.
    return static_cast<uint32>(high) - static_cast<uint32>(low);
}

int32 AddToLow(int32 low, uint32 offset)
{
    return static_cast<int32>(static_cast<uint32>(low) + offset);
}
} // namespace

cJXRandom::cJXRandom(uint32 seed)
{
    Seed(seed);
    mState.gaussianWaiting = 0;
}

void cJXRandom::Seed(uint32 seed)
{
    // 0xFFFFFFFF is a request for the clock, so it cannot serve as an ordinary seed.
    if (seed == kSeedFromClock)
        seed = SeedFromClock();
    mState.state = seed;
    mState.seed = seed;
}

uint32 cJXRandom::RandomUint32Uniform()
{
    // The 64-bit product keeps bits 32 to 47 for the output. State 1 gives 1103527590: that is the
    // next state, and shifted by 16 it returns 16838.
    uint64 product = mState.state * kMultiplier + kIncrement;
    mState.state = static_cast<uint32>(product);
    return static_cast<uint32>(product >> 16);
}

uint32 cJXRandom::RandomUint32Uniform(uint32 n)
{
    // Returns without a draw, so the sequence stays where it was.
    if (n == 0)
        return 0;
    return ScaleToRange(RandomUint32Uniform(), n);
}

int32 cJXRandom::RandomSint32RangeUniform(int32 low, int32 high)
{
    if (low == high)
        return low;
    // The offset is below the width, so high itself is not returned when low < high.
    return AddToLow(low, ScaleToRange(RandomUint32Uniform(), RangeWidth(low, high)));
}

int32 cJXRandom::RandomSint32RangeGaussianFast(int32 low, int32 high)
{
    // Starting at 2 rounds the mean to nearest; the largest sum, 2^34 - 2, still gives 2^32 - 1
    // after the division.
    uint64 sum = 2;
    for (int i = 0; i < 4; ++i)
        sum += RandomUint32Uniform();
    auto mean = static_cast<uint32>(sum / 4);
    return AddToLow(low, ScaleToRange(mean, RangeWidth(low, high)));
}

double cJXRandom::RandomDoubleUniform()
{
    // An odd multiplier keeps the seed's trailing zero bits, so 0 and 2^31
    // never move: both start again from the clock, made odd so it cannot stick.
    if ((mState.seed & 0x7FFFFFFF) == 0)
        mState.seed = JXProcessorClock() | 1;
    mState.seed *= kFloatMultiplier;
    // The single-precision step is part of the sequence: it lets 1.0 occur.
    float scaled = static_cast<float>(static_cast<int32>(mState.seed)) * kTwoToMinus32;
    // The seed is read as signed, so 0x40000000 gives 0.75 and 0xC0000000 gives 0.25.
    return static_cast<double>(scaled) + 0.5;
}

double cJXRandom::RandomDoubleRangeUniform(double low, double high)
{
    return low + (high - low) * RandomDoubleUniform();
}

// Polar method: each accepted pair yields two deviates, one returned now and one kept for the next
// call, which then draws nothing.
double cJXRandom::RandomDoubleGaussian()
{
    if (mState.gaussianWaiting)
    {
        mState.gaussianWaiting = 0;
        return mState.gaussianCached;
    }
    double r1, r2, s;
    do
    {
        r1 = 2.0 * RandomDoubleUniform() - 1.0;
        r2 = 2.0 * RandomDoubleUniform() - 1.0;
        // Points outside the unit circle are redrawn, and so is the centre, where the logarithm
        // and division below would fail.
        s = r1 * r1 + r2 * r2;
    } while (s >= 1.0 || s == 0.0);
    double m = std::sqrt(-2.0 * std::log(s) / s);
    mState.gaussianCached = r1 * m;
    mState.gaussianWaiting = 1;
    return r2 * m;
}

double cJXRandom::RandomDoubleRangeGaussian(double low, double high)
{
    // Maps three deviations either side of the mean onto the range: for 10 to 20, deviate 0 gives
    // 15, and 4 is cut to 5.9999, about 19.9998.
    double g = RandomDoubleGaussian() + 3.0;
    if (g >= 6.0)
        g = 5.9999;
    else if (g < 0.0)
        g = 0.0;
    return low + g * 0.16666666666666666 * (high - low);
}

double cJXRandom::RandomDoubleRangeGaussianFast(double low, double high)
{
    double sum = RandomDoubleUniform();
    sum += RandomDoubleUniform();
    sum += RandomDoubleUniform();
    return sum * ((high - low) * 0.3333333333333333) + low;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cJXRandom& random)
{
    random.GetState().Write(stream);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cJXRandom& random)
{
    cJXRandomSubclass state = random.GetState();
    if (state.Read(stream))
        random.SetState(state);
    return stream;
}
