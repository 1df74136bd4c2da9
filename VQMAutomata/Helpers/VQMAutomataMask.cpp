#include "VQMAutomata/Helpers/VQMAutomataMask.h"

namespace
{
constexpr uint32 kAutomataMaskBits = 32;
constexpr uint32 kAutomataMaskAllOnes = 0xFFFFFFFF;
} // namespace

uint32 VQMAutomataMask(const std::vector<uint8>& values, uint32 base, bool zeroMeansAll)
{
    uint32 mask = 0;
    for (uint8 value : values)
    {
        if (zeroMeansAll && value == 0)
            return kAutomataMaskAllOnes;
        const uint32 bit = uint32(value) - base;
        if (value >= base && bit < kAutomataMaskBits)
            mask |= 1u << bit;
    }
    return mask;
}
