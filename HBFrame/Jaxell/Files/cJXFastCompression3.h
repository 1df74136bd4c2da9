#pragma once
#include "HBFrame/Jaxell/Files/cIHBCompressor.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

// The ref-pack codec behind the compressor interface: the block is the 4-byte
// total length followed by a ref-pack stream.
class cJXFastCompression3 : public cIHBCompressor, public cJXUnknown
{
public:
    static constexpr uint32 kCLSID = 0x035990A3;
    // Bounds of a valid block: the length prefix and the shortest stream
    // header at least, 16 MiB at most.
    static constexpr uint32 kSmallestBlockLength = 9;
    static constexpr uint32 kLargestBlockLength = 0x1000000;

    cJXFastCompression3() = default;
    ~cJXFastCompression3() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Fails for inputs of 16 MiB or more, whose size the stream cannot state,
    // and when memory runs out.
    bool CompressData(const void* src, uint32 n, uint8* dst, uint32& outLength) override;
    // Decodes within length bytes of block and the stated size at dst; fails
    // on a malformed stream or when the bytes produced differ from the stated
    // size. outSize is the stated size.
    bool DecompressData(const uint8* block, uint32 length, void* dst, uint32& outSize) override;
    uint32 GetMaxLengthRequiredForCompressedData(uint32 n) override;
    uint32 GetLengthOfCompressedData(const uint8* block) override;
    uint32 GetLengthOfDecompressedData(const uint8* block) override;
    void GetCompressionVersionString(cIHBString& out) override;

    void EnableQuickCompression(bool on);
    // The header must lie within length bytes and the stored total length
    // must not exceed length, so the length queries read only checked bytes.
    bool ValidateCompressedData(const uint8* block, uint32 length);

private:
    bool mbQuickCompression = false;
};
