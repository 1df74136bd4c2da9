#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The fuzzer's bytes as an exemplar record: as they stand, and after the
// binary and the text signature, so that both parsers see them.
template <class tRead> void ForEachExemplarForm(const uint8_t* data, size_t size, tRead read)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* signature : {"", "EQZB1###", "EQZT1###\r\n"})
        read(signature + bytes);
}
