#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The primes from which the random-order iterators take their stride.
inline constexpr uint32 kPrimeNumbers[70] = {
    1,    3,    5,     7,     11,    13,    17,    19,    23,    29,    31,    37,    41,    43,
    47,   53,   59,    61,    67,    71,    73,    79,    83,    89,    97,    101,   103,   107,
    109,  113,  179,   211,   257,   307,   373,   479,   577,   641,   719,   857,   977,   1063,
    1237, 1471, 1663,  1993,  2221,  2539,  2909,  3259,  3733,  4507,  5281,  5861,  6481,  6947,
    7573, 9013, 10103, 12227, 15683, 17431, 19801, 21569, 23633, 26003, 27529, 29683, 32051, 32611};

// A stride that visits every index of 0 .. size - 1 once when added modulo
// size: the first prime of the table from about a quarter of the size on
// that does not divide it. Where the table runs out of such primes (the
// largest sizes), the largest smaller one that does not divide it.
uint32 JXChoosePrimeStride(uint32 size);
