#include "VQMLib/Drawing/VQMCountText.h"

namespace
{
constexpr std::string_view kCountSpecLetters = "-+ #0123456789.*'";
constexpr std::string_view kCountLengthLetters = "hljztLq";
constexpr std::string_view kCountConversions = "diu";

// The end of the conversion that starts with the '%' at start: past its
// conversion letter, or the text's end when the text stops first. A broken
// conversion ends before the next '%', which starts one of its own.
size_t ConversionEnd(std::string_view text, size_t start)
{
    size_t end = text.find_first_not_of(kCountSpecLetters, start + 1);
    if (end != std::string_view::npos)
        end = text.find_first_not_of(kCountLengthLetters, end);
    if (end == std::string_view::npos)
        return text.size();
    return text[end] == '%' ? end : end + 1;
}

bool IsCountConversion(std::string_view conversion)
{
    return conversion.size() > 1 && kCountConversions.find(conversion.back()) != std::string_view::npos;
}
} // namespace

std::string VQMSubstituteCount(std::string_view text, int64 count)
{
    return VQMSubstituteCounts(text, std::span<const int64>(&count, 1));
}

std::string VQMSubstituteCounts(std::string_view text, std::span<const int64> counts)
{
    std::string result;
    result.reserve(text.size() + 20 * counts.size());
    size_t substituted = 0;
    size_t position = 0;
    while (position < text.size())
    {
        const size_t percent = text.find('%', position);
        result.append(text.substr(position, percent - position));
        if (percent == std::string_view::npos)
            break;
        if (text.substr(percent, 2) == "%%")
        {
            result.push_back('%');
            position = percent + 2;
            continue;
        }
        const size_t end = ConversionEnd(text, percent);
        const std::string_view conversion = text.substr(percent, end - percent);
        if (substituted < counts.size() && IsCountConversion(conversion))
            result.append(std::to_string(counts[substituted++]));
        else
            result.append(conversion);
        position = end;
    }
    return result;
}
