#include "HBFrame/Jaxell/JXHash.h"

#include <array>
#include <cctype>

namespace
{
constexpr uint32 kCRC24Polynomial = 0x1864CFB;
constexpr uint32 kCRC24Init = 0xB704CE;
constexpr uint32 kCRC32Polynomial = 0x04C11DB7;
constexpr uint32 kCRC32Init = 0xFFFFFFFF;

// Most-significant-bit-first table: entry i is the register after shifting
// i into its top byte through eight steps.
template <int kBits> constexpr std::array<uint32, 256> MakeTable(uint32 polynomial)
{
    constexpr uint32 topBit = uint32(1) << (kBits - 1);
    std::array<uint32, 256> table{};
    for (uint32 i = 0; i < 256; ++i)
    {
        uint32 reg = i << (kBits - 8);
        for (int step = 0; step < 8; ++step)
            reg = (reg & topBit) ? (reg << 1) ^ polynomial : reg << 1;
        table[i] = kBits == 32 ? reg : reg & ((uint32(1) << kBits) - 1);
    }
    return table;
}

constexpr std::array<uint32, 256> gCRC24Table = MakeTable<24>(kCRC24Polynomial);
constexpr std::array<uint32, 256> gCRC32Table = MakeTable<32>(kCRC32Polynomial);
} // namespace

namespace nJXHash
{
uint32 CRC24(const char* text, bool lowerCase)
{
    uint32 reg = kCRC24Init;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        const uint32 byte = lowerCase ? static_cast<unsigned char>(std::tolower(*p)) : *p;
        reg = (reg << 8) ^ gCRC24Table[(byte ^ (reg >> 16)) & 0xFF];
    }
    return reg & 0xFFFFFF;
}

uint32 CRC32(const uint8* data, uint32 length)
{
    uint32 reg = kCRC32Init;
    for (uint32 i = 0; i < length; ++i)
        reg = (reg << 8) ^ gCRC32Table[(data[i] ^ (reg >> 24)) & 0xFF];
    return reg;
}
} // namespace nJXHash
