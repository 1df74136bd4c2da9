#pragma once
#include "HBFrame/Jaxell/Text/JXCaseMapping.h"

#include <algorithm>
#include <string_view>

// Byte-text helpers of the HTTP side: names compare with only the ASCII
// letters folded, and values lose their outer blanks and tabs.
namespace nJXNetText
{
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) {
                          return JXTolowerWImp(static_cast<unsigned char>(x)) ==
                                 JXTolowerWImp(static_cast<unsigned char>(y));
                      });
}

inline std::string_view TrimBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}
} // namespace nJXNetText
