#include "HBFrame/Jaxell/Types/JXHash.h"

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

// Slicing by eight: table k gives the register contribution of a byte that
// still has k more bytes to pass through, so eight bytes cost eight lookups
// and one dependency step instead of eight.
using CRC32Tables = std::array<std::array<uint32, 256>, 8>;
constexpr CRC32Tables MakeSlicedTables()
{
    CRC32Tables tables{};
    tables[0] = MakeTable<32>(kCRC32Polynomial);
    for (int k = 1; k < 8; ++k)
        for (uint32 i = 0; i < 256; ++i)
        {
            const uint32 previous = tables[k - 1][i];
            tables[k][i] = (previous << 8) ^ tables[0][previous >> 24];
        }
    return tables;
}

constexpr CRC32Tables gCRC32Tables = MakeSlicedTables();

constexpr uint32 BigEndianWord(const uint8* bytes)
{
    return uint32(bytes[0]) << 24 | uint32(bytes[1]) << 16 | uint32(bytes[2]) << 8 | bytes[3];
}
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
    const auto& t = gCRC32Tables;
    uint32 reg = kCRC32Init;
    uint32 i = 0;
    for (; length - i >= 8; i += 8)
    {
        const uint32 high = reg ^ BigEndianWord(data + i);
        const uint32 low = BigEndianWord(data + i + 4);
        reg = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^ t[4][high & 0xFF] ^
              t[3][low >> 24] ^ t[2][(low >> 16) & 0xFF] ^ t[1][(low >> 8) & 0xFF] ^ t[0][low & 0xFF];
    }
    for (; i < length; ++i)
        reg = (reg << 8) ^ t[0][(data[i] ^ (reg >> 24)) & 0xFF];
    return reg;
}
} // namespace nJXHash
