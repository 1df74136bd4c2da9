#pragma once
#include <string>
#include <string_view>

// Effect and description names match without regard to case: only the
// letters A to Z are folded, every other byte is kept.
inline std::string VQMLowerEffectName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

inline std::string VQMLowerEffectName(const char* name)
{
    return VQMLowerEffectName(std::string_view(name ? name : ""));
}
