// A stand-in until the full formatting engine replaces this file.
#include "HBFrame/Jaxell/JXFormat.h"

#include <cstdio>
#include <vector>

void JXVFormat(cIHBString& out, const char* format, va_list args)
{
    va_list sizing;
    va_copy(sizing, args);
    const int count = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (count < 0)
    {
        out.FromChar(nullptr);
        return;
    }
    std::vector<char> bytes(static_cast<size_t>(count) + 1);
    std::vsnprintf(bytes.data(), bytes.size(), format, args);
    out.FromChar(bytes.data(), static_cast<uint32>(count));
}
