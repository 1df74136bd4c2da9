/*
 * Packs a password into a block headed by its total length, and unpacks such a block after
 * checking that length and the size its stream states.
 */
#include "HBFrame/Halberd/HBCheatPassword.h"

#include "HBFrame/Jaxell/Files/JXRefPack.h"

#include <cstring>

namespace nHBCheatPassword
{
namespace
{
constexpr uint32 kHeaderSize = 4;

uint32 ReadLittleEndian32(const uint8* bytes)
{
    return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
}
} // namespace

std::vector<uint8> Encode(std::string_view password)
{
    const long length = long(password.size());
    std::vector<uint8> block(kHeaderSize + size_t(RefPackMaxEncodedLength(length)));
    const int quick = 1;
    const long encoded =
        encoderef(password.data(), length, reinterpret_cast<char*>(block.data() + kHeaderSize), &quick);
    if (encoded <= 0)
        return {};
    const uint32 total = kHeaderSize + uint32(encoded);
    // The buffer was sized for the longest possible encoding and is cut to what was used, header
    // included.
    block.resize(total);
    // A total of 300 is stored as the bytes 2C 01 00 00.
    for (uint32 i = 0; i < kHeaderSize; ++i)
        block[i] = uint8(total >> (8 * i));
    return block;
}

bool Decode(const uint8* block, uint32 length, uint32 maxLength, std::vector<char>& password)
{
    if (!block || length < kHeaderSize || ReadLittleEndian32(block) != length)
        return false;
    const char* stream = reinterpret_cast<const char*>(block + kHeaderSize);
    const long streamLength = long(length - kHeaderSize);
    const long stated = sizeref(stream, streamLength);
    // Checked before the resize, so a block cannot demand a larger buffer.
    if (stated < 0 || stated > long(maxLength))
        return false;
    password.resize(size_t(stated));
    // The password has been resized by now, so its content counts only when this is true.
    return decoderef(stream, streamLength, nullptr, password.data(), stated) == stated;
}
} // namespace nHBCheatPassword
