// Arbitrary bytes as a count message from game data (the zone tool's with
// one count, the dispatch tool's with two), through the count substitution.
// Against the text with zeros, each count may only change the one place where
// its 0 stands, in order; a text without '%' comes back as it was.
#include "VQMLib/Drawing/VQMCountText.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz_countformat
{
namespace
{
constexpr int64 kFuzzCounts[] = {1, 12345, -7, INT64_MIN};
constexpr std::array<int64, 2> kFuzzCountPairs[] = {{1, 2}, {12345, -7}, {INT64_MIN, 9}};

// Walks both texts side by side: where they first differ the next count
// stands in place of a 0 of the text with zeros. No count starts with '0',
// so the difference starts exactly at the count's place.
void CheckOnlyTheCountsChanged(const std::string& withZeros, const std::string& withCounts,
                               std::span<const int64> counts)
{
    std::string expected = withZeros;
    size_t place = 0;
    for (int64 count : counts)
    {
        while (place < expected.size() && place < withCounts.size() && expected[place] == withCounts[place])
            ++place;
        if (expected == withCounts)
            return;
        FuzzRequire(place < expected.size() && expected[place] == '0');
        const std::string digits = std::to_string(count);
        expected.replace(place, 1, digits);
        place += digits.size();
    }
    FuzzRequire(withCounts == expected);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string withZero = VQMSubstituteCount(text, 0);
    FuzzRequire(withZero.size() <= text.size());
    if (text.find('%') == std::string_view::npos)
        FuzzRequire(withZero == text);
    for (int64 count : kFuzzCounts)
        CheckOnlyTheCountsChanged(withZero, VQMSubstituteCount(text, count),
                                  std::span<const int64>(&count, 1));

    const std::array<int64, 2> zeros{0, 0};
    const std::string withZeros = VQMSubstituteCounts(text, zeros);
    FuzzRequire(withZeros.size() <= text.size());
    for (const auto& pair : kFuzzCountPairs)
        CheckOnlyTheCountsChanged(withZeros, VQMSubstituteCounts(text, pair), pair);
    return 0;
}
} // namespace fuzz_countformat

QM_FUZZ_ENTRY(countformat)
