// Arbitrary bytes as the count message of the zone tool, through the count
// substitution with a few counts. Against the text with count 0, a count
// may only change the one place where that 0 stands; a text without '%'
// comes back as it was.
#include "VQMLib/Drawing/VQMCountText.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace
{
constexpr int64 kFuzzCounts[] = {1, 12345, -7, INT64_MIN};

// The text with count 0 and with count differ only by the count at the
// first place they differ.
void CheckOnlyTheCountChanged(const std::string& withZero, const std::string& withCount, int64 count)
{
    if (withZero == withCount)
        return;
    size_t place = 0;
    while (place < withZero.size() && place < withCount.size() && withZero[place] == withCount[place])
        ++place;
    FuzzRequire(place < withZero.size() && withZero[place] == '0');
    const std::string expected =
        withZero.substr(0, place) + std::to_string(count) + withZero.substr(place + 1);
    FuzzRequire(withCount == expected);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string withZero = VQMSubstituteCount(text, 0);
    FuzzRequire(withZero.size() <= text.size());
    if (text.find('%') == std::string_view::npos)
        FuzzRequire(withZero == text);
    for (int64 count : kFuzzCounts)
    {
        const std::string withCount = VQMSubstituteCount(text, count);
        CheckOnlyTheCountChanged(withZero, withCount, count);
    }
    return 0;
}
