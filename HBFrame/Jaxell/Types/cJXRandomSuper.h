/*
 * Holds a table of 624 words that is consumed in order and renewed as a whole; the constructor
 * seeds it, so a new generator is ready to draw.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A Mersenne Twister for long periods and weighted choices. Owned by one
// thread.
class cJXRandomSuper
{
public:
    static constexpr uint32 kSeedFromClock = 0xFFFFFFFF;
    static constexpr uint32 kWordCount = 624;

    explicit cJXRandomSuper(uint32 seed = kSeedFromClock);

    void Seed(uint32 seed);
    static uint32 Hash(int32 a, int32 b);
    void Reload();

    uint32 RandomUint32Uniform();
    uint32 RandomUint32Uniform(uint32 n);
    uint32 RandomUint32WeightedChoice(uint32 count, double* weights);
    double RandomDoubleUniform();
    double RandomDoubleRangeUniform(double low, double high);
    int32 RandomSint32RangeUniform(int32 low, int32 high);

private:
    uint32 mWords[kWordCount];
    uint32 mNext = 0;
    // Unused words; mNext + mLeft stays at kWordCount between calls.
    uint32 mLeft = kWordCount;
};
