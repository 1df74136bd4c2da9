#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRandomSubclass.h"

// The everyday generator: a linear congruential integer generator and a
// separate multiplicative floating-point generator. Copyable; owned by one
// thread.
class cJXRandom
{
public:
    static constexpr uint32 kSeedFromClock = 0xFFFFFFFF;

    explicit cJXRandom(uint32 seed = kSeedFromClock);

    void Seed(uint32 seed);

    uint32 RandomUint32Uniform();
    uint32 RandomUint32Uniform(uint32 n);
    int32 RandomSint32RangeUniform(int32 low, int32 high);
    int32 RandomSint32RangeGaussianFast(int32 low, int32 high);

    double RandomDoubleUniform();
    double RandomDoubleRangeUniform(double low, double high);
    double RandomDoubleGaussian();
    double RandomDoubleRangeGaussian(double low, double high);
    double RandomDoubleRangeGaussianFast(double low, double high);

    const cJXRandomSubclass& GetState() const { return mState; }
    void SetState(const cJXRandomSubclass& state) { mState = state; }

    // Maps an output to [0, n) by its fraction of 2^32.
    static uint32 ScaleToRange(uint32 output, uint32 n)
    {
        return static_cast<uint32>((static_cast<uint64>(n) * output) >> 32);
    }

private:
    cJXRandomSubclass mState;
};

cIHBOStream& operator<<(cIHBOStream& stream, const cJXRandom& random);
// A failed read leaves the generator as it was.
cIHBIStream& operator>>(cIHBIStream& stream, cJXRandom& random);
