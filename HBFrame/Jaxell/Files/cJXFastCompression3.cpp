/*
 * Wraps encoderef, sizeref and decoderef so that each compressed stream sits behind a four-byte
 * length. CompressData places the stream after the prefix and fills the prefix in last, once the
 * length is known. DecompressData relies on the length its caller passes and the size in the
 * stream header, not on the prefix. The length queries read the header unchecked, so
 * ValidateCompressedData comes first when a block is in doubt.
 */
#include "HBFrame/Jaxell/Files/cJXFastCompression3.h"

#include "HBFrame/Jaxell/Files/JXRefPack.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

namespace
{
constexpr uint32 kPrefixLength = 4;

uint32 ReadLittle32(const uint8* p)
{
    return p[0] | (uint32(p[1]) << 8) | (uint32(p[2]) << 16) | (uint32(p[3]) << 24);
}

// Big-endian, unlike the prefix: the bytes 01 02 03 give 0x010203.
uint32 ReadBig(const uint8* p, int count)
{
    uint32 value = 0;
    for (int k = 0; k < count; ++k)
        value = (value << 8) | p[k];
    return value;
}

void WriteLittle32(uint8* p, uint32 value)
{
    for (int k = 0; k < 4; ++k)
        p[k] = uint8(value >> (8 * k));
}
} // namespace

bool cJXFastCompression3::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBCompressor::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBCompressor*>(this);
    // The caller gets a reference of its own and must Release it.
    AddRef();
    return true;
}

uint32 cJXFastCompression3::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cJXFastCompression3::Release()
{
    return cJXUnknown::Release();
}

bool cJXFastCompression3::CompressData(const void* src, uint32 n, uint8* dst, uint32& outLength)
{
    const int quick = mbQuickCompression ? 1 : 0;
    const long written =
        encoderef(static_cast<const char*>(src), n, reinterpret_cast<char*>(dst + kPrefixLength), &quick);
    // The stored total counts the prefix too: 100 stream bytes give 104.
    outLength = written == 0 ? 0 : uint32(written) + kPrefixLength;
    if (outLength != 0)
        WriteLittle32(dst, outLength);
    return outLength != 0;
}

bool cJXFastCompression3::DecompressData(const uint8* block, uint32 length, void* dst, uint32& outSize)
{
    outSize = 0;
    if (length < kPrefixLength)
        return false;
    const auto* stream = reinterpret_cast<const char*>(block + kPrefixLength);
    const long streamLength = long(length) - kPrefixLength;
    const long size = sizeref(stream, streamLength);
    if (size < 0)
        return false;
    outSize = uint32(size);
    // dst must have room for size bytes. outSize stays set even if decoding fails here.
    return decoderef(stream, streamLength, nullptr, static_cast<char*>(dst), size) == size;
}

uint32 cJXFastCompression3::GetMaxLengthRequiredForCompressedData(uint32 n)
{
    return n * 15 / 10 + 1024;
}

uint32 cJXFastCompression3::GetLengthOfCompressedData(const uint8* block)
{
    return ReadLittle32(block);
}

uint32 cJXFastCompression3::GetLengthOfDecompressedData(const uint8* block)
{
    // After 0x10FB the three size bytes start at offset 6; in the other form three more bytes come
    // first, so they start at 9.
    const bool usualForm = ReadBig(block + 4, 2) == 0x10FB;
    return ReadBig(block + (usualForm ? 6 : 9), 3);
}

void cJXFastCompression3::GetCompressionVersionString(cIHBString& out)
{
    out.FromChar("0.90");
}

void cJXFastCompression3::EnableQuickCompression(bool on)
{
    mbQuickCompression = on;
}

bool cJXFastCompression3::ValidateCompressedData(const uint8* block, uint32 length)
{
    if (block == nullptr || length < kSmallestBlockLength)
        return false;
    const uint32 magic = ReadBig(block + 4, 2);
    // The longer header ends at byte 12, hence the 3 added to the minimum of 9.
    if (magic != 0x10FB && (magic != 0x11FB || length < kSmallestBlockLength + 3))
        return false;
    const uint32 total = GetLengthOfCompressedData(block);
    return total <= length && total <= kLargestBlockLength &&
           GetLengthOfDecompressedData(block) <= kLargestBlockLength;
}
