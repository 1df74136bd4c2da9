#pragma once
#include <string>
#include <string_view>

// Effect and description names match without regard to case: only the
// letters A to Z are folded, every other byte is kept.
// Into out, reusing its storage.
inline void VQMLowerEffectNameInto(std::string& out, std::string_view name)
{
    out.assign(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

inline std::string VQMLowerEffectName(std::string_view name)
{
    std::string lower;
    VQMLowerEffectNameInto(lower, name);
    return lower;
}

inline std::string VQMLowerEffectName(const char* name)
{
    return VQMLowerEffectName(std::string_view(name ? name : ""));
}
