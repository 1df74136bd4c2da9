#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>
#include <cstddef>

// A set of UTF-16 units, one bit per unit, built at compile time from one or
// more tables: membership is a single load however large the tables are.
class cJXUnitSet
{
public:
    template <std::size_t... N> constexpr explicit cJXUnitSet(const uint16 (&... tables)[N])
    {
        (Add(tables), ...);
    }

    constexpr bool Contains(uint32 unit) const
    {
        return unit <= 0xFFFF && ((mWords[unit >> 6] >> (unit & 63)) & 1) != 0;
    }

private:
    template <std::size_t N> constexpr void Add(const uint16 (&table)[N])
    {
        for (uint16 unit : table)
            mWords[unit >> 6] |= uint64(1) << (unit & 63);
    }

    std::array<uint64, 1024> mWords{};
};
