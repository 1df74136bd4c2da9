/*
 * Applies and undoes a chained XOR in place.
 */
#include "VQMUI/Residents/MyZellExportScrambling.h"

namespace nsMyZellExport
{
void Scramble(std::vector<uint8>& bytes)
{
    uint8 previous = kScrambleStartValue;
    for (uint8& byte : bytes)
    {
        byte ^= previous;
        previous = byte;
    }
}

void Descramble(std::vector<uint8>& bytes)
{
    uint8 previous = kScrambleStartValue;
    for (uint8& byte : bytes)
    {
        // Saved before the XOR overwrites it, because the next byte was scrambled with this value.
        const uint8 scrambled = byte;
        byte ^= previous;
        previous = scrambled;
    }
}
} // namespace nsMyZellExport
