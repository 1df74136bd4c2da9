// The ref-pack decoder on arbitrary bytes; whatever it accepts, and the bytes
// themselves, must encode and decode back to the same bytes in both encoder
// modes.
#include "HBFrame/Jaxell/Files/JXRefPack.h"
#include "fuzz/FuzzEntry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzz_refpack
{
namespace
{
// Larger stated sizes must be refused for want of room; keeping the room
// small keeps the runs fast.
constexpr long kLargestOutput = 1 << 16;

void CheckRoundTrip(const std::vector<char>& original, int quick)
{
    std::vector<char> stream(size_t(RefPackMaxEncodedLength(long(original.size()))));
    const long written = encoderef(original.data(), long(original.size()), stream.data(), &quick);
    std::vector<char> decoded(original.size());
    long consumed = 0;
    if (decoderef(stream.data(), written, &consumed, decoded.data(), long(decoded.size())) !=
            long(original.size()) ||
        consumed != written || decoded != original)
        std::abort();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const auto* stream = reinterpret_cast<const char*>(data);
    const std::vector<char> raw(stream, stream + std::min(size, size_t(kLargestOutput)));
    CheckRoundTrip(raw, 0);
    CheckRoundTrip(raw, 1);
    const long stated = sizeref(stream, long(size));
    if (stated < 0)
        return 0;
    // Exactly the room the decoder is told of, so a write past it is caught.
    std::vector<char> output(size_t(std::min(stated, kLargestOutput)));
    long consumed = 0;
    if (decoderef(stream, long(size), &consumed, output.data(), long(output.size())) != stated)
        return 0;
    if (consumed > long(size))
        std::abort();
    CheckRoundTrip(output, 0);
    CheckRoundTrip(output, 1);
    return 0;
}
} // namespace fuzz_refpack

QM_FUZZ_ENTRY(refpack)
