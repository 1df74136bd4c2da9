#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// A codec working on compressed blocks: a 4-byte little-endian total length
// followed by the compressed stream.
class cIHBCompressor : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8359908E;

    virtual bool CompressData(const void* src, uint32 n, uint8* dst, uint32& outLength) = 0;
    virtual bool DecompressData(const uint8* block, uint32 length, void* dst, uint32& outSize) = 0;
    virtual uint32 GetMaxLengthRequiredForCompressedData(uint32 n) = 0;
    virtual uint32 GetLengthOfCompressedData(const uint8* block) = 0;
    virtual uint32 GetLengthOfDecompressedData(const uint8* block) = 0;
    virtual void GetCompressionVersionString(cIHBString& out) = 0;
    ~cIHBCompressor() override = default;
};
