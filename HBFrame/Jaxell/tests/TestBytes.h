#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

// Exactly sized heap copies of test text, so that a read past either end
// trips the address sanitizer.
inline std::vector<uint8> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// UTF-16 units in the machine's byte order.
inline std::vector<uint8> Units(std::initializer_list<uint16> units)
{
    std::vector<uint8> bytes(units.size() * 2);
    if (!bytes.empty())
        std::memcpy(bytes.data(), std::data(units), bytes.size());
    return bytes;
}

inline uint32 UnitCount(const std::vector<uint8>& text, int32 page)
{
    return uint32(text.size() / (page == 16 ? 2 : 1));
}
