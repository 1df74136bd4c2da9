/*
 * Wraps the ref-pack routines with a header and argument checks: REF_encode writes the header
 * itself and lets refpack append the body, while REF_decode hands the whole stream, header
 * included, to decoderef.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/REF.h"

#include "HBFrame/Jaxell/Files/JXRefPack.h"

#include <climits>

namespace
{
// Writes the header for length input bytes and returns its size.
int WriteHeader(uint8* out, uint32 length)
{
    if (length < uint32(kRefPackSizeLimit))
    {
        // The length is stored high byte first: 70000 gives 10 FB 01 11 70.
        const uint8 header[5] = {0x10, 0xFB, uint8(length >> 16), uint8(length >> 8), uint8(length)};
        for (int i = 0; i < 5; ++i)
            out[i] = header[i];
        return 5;
    }
    const uint8 header[6] = {0x90,         0xFB, uint8(length >> 24), uint8(length >> 16), uint8(length >> 8),
                             uint8(length)};
    for (int i = 0; i < 6; ++i)
        out[i] = header[i];
    return 6;
}
} // namespace

bool REF_is(const char* data)
{
    if (data == nullptr)
        return false;
    const auto* bytes = reinterpret_cast<const uint8*>(data);
    // The mask ignores the top and bottom bits of the first byte, which lets all four magics
    // through one comparison.
    return (bytes[0] & 0x7E) == 0x10 && bytes[1] == 0xFB;
}

long REF_maxencodedlength(int length)
{
    return RefPackMaxEncodedLength(length < 0 ? 0 : length) + 1;
}

int REF_encode(char* out, const uint8* data, int length)
{
    if (out == nullptr || length < 0 || (length > 0 && data == nullptr))
        return 0;
    auto* bytes = reinterpret_cast<uint8*>(out);
    const int header = WriteHeader(bytes, uint32(length));
    const long stream = refpack(data, length, bytes + header, false);
    // The header is already in out at this point, so the return value alone tells the caller that
    // nothing usable was written.
    if (stream == 0 || stream + header > INT_MAX)
        return 0;
    return int(stream + header);
}

int REF_decode(uint8* out, int capacity, const char* data, int length, int* consumed)
{
    // Cleared before any test, so every early return leaves it at 0.
    if (consumed != nullptr)
        *consumed = 0;
    if (data == nullptr)
        return 0;
    if (length < 2 || !REF_is(data) || capacity < 0 || (capacity > 0 && out == nullptr))
        return -1;
    long used = 0;
    const long size = decoderef(data, length, &used, reinterpret_cast<char*>(out), capacity);
    if (size < 0 || size > INT_MAX)
        return -1;
    if (consumed != nullptr)
        *consumed = int(used);
    return int(size);
}
