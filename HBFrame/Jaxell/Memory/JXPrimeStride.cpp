/*
 * Finds a table prime that shares no factor with a size. A start index chosen by size is moved on
 * to about a quarter of the size, then the table is searched upwards from there and, failing that,
 * downwards.
 */
#include "HBFrame/Jaxell/Memory/JXPrimeStride.h"

#include <iterator>

namespace
{
constexpr uint32 kPrimeCount = std::size(kPrimeNumbers);

// Where the search begins, by size, so that small sizes look at few primes.
uint32 StartIndex(uint32 size)
{
    constexpr struct
    {
        uint32 below;
        uint32 index;
    } kStarts[] = {{29, 0}, {71, 10}, {113, 20}, {857, 30}, {3259, 40}, {12227, 50}};
    for (const auto& start : kStarts)
        if (size < start.below)
            return start.index;
    return 60;
}

bool IsCoprime(uint32 prime, uint32 size)
{
    return prime != 1 && size % prime != 0;
}
} // namespace

uint32 JXChoosePrimeStride(uint32 size)
{
    if (size == 0)
        return 0;
    uint32 index = StartIndex(size);
    while (index + 1 < kPrimeCount && kPrimeNumbers[index] < size / 4)
        ++index;
    // Size 12 starts at 3, which divides it, and so gets 5.
    for (uint32 i = index; i < kPrimeCount; ++i)
        if (IsCoprime(kPrimeNumbers[i], size))
            return kPrimeNumbers[i];
    // Size 130444 is 4 * 32611, so the last prime divides it and this gives 32051.
    for (uint32 i = index; i-- > 0;)
        if (IsCoprime(kPrimeNumbers[i], size))
            return kPrimeNumbers[i];
    return 1;
}
