/*
 * Picks the routine that turns a caller's texels into a device layout, and answers size and
 * bit-count questions about the same formats. A format and type pair is first translated to a
 * source layout; that value then gives the row pitch and, together with a device identity, the
 * converter. Uncompressed sources index a table of template instances, while compressed ones are
 * copied as blocks or handed to a decoder. Nothing here keeps state between calls.
 */
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"

#include "HBFrame/Graphic/KorGLHelp/DXTDecode.h"

#include <array>
#include <optional>

namespace nJXKorGL
{
namespace
{
using namespace nsTexelOp;

// Destination columns of the uncompressed converters.
enum eDestination : uint32
{
    // These values index the array that Row() fills, so both orders must change together.
    kToARGB4,
    kToRGB565,
    kToA1RGB5,
    kToRGB8,
    kToARGB8,
    kDestinationCount,
};

using tRow = std::array<tTexelConverter, kDestinationCount>;

template <class From> constexpr tRow Row()
{
    return {&Convert<From, ARGB4>, &Convert<From, RGB565>, &Convert<From, A1RGB5>, &Convert<From, RGB8>,
            &Convert<From, ARGB8>};
}

// Rows in the order of the uncompressed source formats.
constexpr std::array<tRow, kSourceDXT1> kUncompressed = {
    Row<ARGB8>(), Row<ABGR8>(),  Row<RGB8>(),   Row<BGR8>(),   Row<ARGB4>(),
    Row<ABGR4>(), Row<A1RGB5>(), Row<A1BGR5>(), Row<RGB565>(), Row<BGR565>(),
};

// Folds the device identities onto five converters: RGB555 shares the 1555 one and RGB888In32 the
// ARGB8888 one. When it returns false, destination has not been set, so callers must test the
// result first.
bool DestinationOf(uint32 identity, eDestination& destination)
{
    switch (identity)
    {
    case kIdentityRGB888:
        destination = kToRGB8;
        return true;
    case kIdentityARGB8888:
    case kIdentityRGB888In32:
        destination = kToARGB8;
        return true;
    case kIdentityRGB565:
        destination = kToRGB565;
        return true;
    case kIdentityRGB555:
    case kIdentityARGB1555:
        destination = kToA1RGB5;
        return true;
    case kIdentityARGB4444:
        destination = kToARGB4;
        return true;
    default:
        return false;
    }
}

// The decoders of one compressed source. Callers fill it by position, so the member order matters.
struct sDecoders
{
    tTexelConverter toARGB8, toA1RGB5, toARGB4;
};

tTexelConverter Decoder(const sDecoders& decoders, uint32 identity)
{
    eDestination destination;
    if (!DestinationOf(identity, destination))
        return nullptr;
    if (destination == kToARGB8)
        return decoders.toARGB8;
    if (destination == kToA1RGB5)
        return decoders.toA1RGB5;
    // RGB565 and RGB888 are known destinations without a block decoder, so they give null here.
    return destination == kToARGB4 ? decoders.toARGB4 : nullptr;
}

// DXT2 and DXT3 share one block structure, DXT4 and DXT5 another.
bool SameBlocks(eSupportedSourceFormat source, uint32 identity)
{
    switch (source)
    {
    case kSourceDXT1:
        return identity == kIdentityDXT1;
    case kSourceDXT2:
        return identity == kIdentityDXT2 || identity == kIdentityDXT3;
    case kSourceDXT3:
        return identity == kIdentityDXT3;
    // Only DXT4 and DXT5 get this far, because the caller has already dealt with uncompressed and
    // out-of-range sources.
    default:
        return identity == kIdentityDXT4 || identity == kIdentityDXT5;
    }
}

using tBitCounts = std::array<uint32, 4>;

// The counts do not run red, green, blue: the 6 of a 565 layout, which is green, stands third, and
// alpha is last.
std::optional<tBitCounts> BitCountsOf(eGDTextureFormat format, eGDType type)
{
    const bool argbOrAbgr = format == kGDFormatARGB || format == kGDFormatABGR;
    const bool rgbOrBgr = format == kGDFormatRGB || format == kGDFormatBGR;
    // Types 0 and 1 are treated alike, as one byte per channel, and are the only types under which
    // the block formats are accepted.
    if (type == 0 || type == 1)
    {
        if (rgbOrBgr)
            return tBitCounts{8, 8, 8, 0};
        if (argbOrAbgr)
            return tBitCounts{8, 8, 8, 8};
        if (format == kGDFormatDXT1)
            return tBitCounts{5, 5, 6, 0};
        if (format == kGDFormatDXT1Alpha)
            return tBitCounts{5, 5, 5, 1};
        if (format == kGDFormatDXT3 || format == kGDFormatDXT5)
            return tBitCounts{5, 5, 6, 4};
        return std::nullopt;
    }
    if (type == kGDTypeUnsignedShort1555Rev && argbOrAbgr)
        return tBitCounts{5, 5, 5, 1};
    if (type == kGDTypeUnsignedShort4444Rev && argbOrAbgr)
        return tBitCounts{4, 4, 4, 4};
    if (type == kGDTypeUnsignedShort565Rev && rgbOrBgr)
        return tBitCounts{5, 5, 6, 0};
    return std::nullopt;
}
} // namespace

bool TranslateGDFormatToSourceFormat(eGDTextureFormat format, eGDType type, eSupportedSourceFormat& source)
{
    // Sets the output and supplies the true result in one step, so source keeps its old value
    // whenever the pair is refused.
    auto answer = [&source](eSupportedSourceFormat value)
    {
        source = value;
        return true;
    };
    if (type == 0 || type == 1)
        switch (format)
        {
        case kGDFormatBGR:
            return answer(kSource888BGR);
        case kGDFormatABGR:
            return answer(kSource8888ABGR);
        case kGDFormatRGB:
            return answer(kSource888RGB);
        case kGDFormatARGB:
            return answer(kSource8888ARGB);
        // Both DXT1 formats become one source layout, so later steps cannot tell whether the
        // caller's format carried alpha.
        case kGDFormatDXT1:
        case kGDFormatDXT1Alpha:
            return answer(kSourceDXT1);
        case kGDFormatDXT3:
            return answer(kSourceDXT3);
        case kGDFormatDXT5:
            return answer(kSourceDXT5);
        default:
            return false;
        }
    if (type == kGDTypeUnsignedShort1555Rev && format == kGDFormatARGB)
        return answer(kSource1555REVARGB);
    if (type == kGDTypeUnsignedShort1555Rev && format == kGDFormatABGR)
        return answer(kSource1555REVABGR);
    if (type == kGDTypeUnsignedShort4444Rev && format == kGDFormatARGB)
        return answer(kSource4444REVARGB);
    if (type == kGDTypeUnsignedShort4444Rev && format == kGDFormatABGR)
        return answer(kSource4444REVABGR);
    if (type == kGDTypeUnsignedShort565Rev && format == kGDFormatRGB)
        return answer(kSource565REVRGB);
    if (type == kGDTypeUnsignedShort565Rev && format == kGDFormatBGR)
        return answer(kSource565REVBGR);
    return false;
}

uint32 GetSourceFormatNumBits(eSupportedSourceFormat source)
{
    // Follows the order of the source enum. A DXT1 block holds 16 texels in 8 bytes, hence 4 bits;
    // DXT3 and DXT5 blocks take 16 bytes, hence 8.
    constexpr uint32 kBits[kSourceFormatCount] = {32, 32, 24, 24, 16, 16, 16, 16, 16, 16, 4, 0, 8, 0, 8};
    return source < kSourceFormatCount ? kBits[source] : 0;
}

bool IsCompressedSource(eSupportedSourceFormat source)
{
    // Relies on the compressed layouts forming the tail of the enum.
    return source >= kSourceDXT1 && source < kSourceFormatCount;
}

uint64 SourceRowPitch(eSupportedSourceFormat source, uint32 texelsPerRow)
{
    // Widened before multiplying so that long rows cannot overflow 32 bits; 100 texels of 24 bits
    // give 300 bytes.
    if (!IsCompressedSource(source))
        return uint64(GetSourceFormatNumBits(source)) * texelsPerRow / 8;
    // Rounds up to whole blocks: 5 DXT1 texels need 2 blocks, so 16 bytes.
    uint64 blockBytes = source == kSourceDXT1 ? 8 : 16;
    return (uint64(texelsPerRow) + 3) / 4 * blockBytes;
}

uint64 CompressedLevelBytes(eGDTextureFormat format, uint32 width, uint32 height)
{
    if (format < kGDFormatDXT1 || format > kGDFormatDXT5)
        return 0;
    // Whatever in the range is not DXT3 or DXT5 is sized as DXT1. A 5 x 5 DXT3 level is 2 blocks
    // across and 2 down, 64 bytes.
    const eSupportedSourceFormat source = format == kGDFormatDXT3   ? kSourceDXT3
                                          : format == kGDFormatDXT5 ? kSourceDXT5
                                                                    : kSourceDXT1;
    return SourceRowPitch(source, width) * ((uint64(height) + 3) / 4);
}

tTexelConverter Init_FindTextureConverter(eSupportedSourceFormat source, uint32 identity)
{
    // The table has rows for uncompressed sources only, so this test must come before it is
    // indexed.
    if (source < kSourceDXT1)
    {
        eDestination destination;
        return DestinationOf(identity, destination) ? kUncompressed[source][destination] : nullptr;
    }
    if (source >= kSourceFormatCount)
        return nullptr;
    // Copy_1UB counts its width in bytes, so a block copy has to be called with the bytes of a
    // block row and the number of block rows, while the decoders below take texels. Identities
    // past DXT5 also enter here and are refused by SameBlocks.
    if (identity >= kIdentityDXT1)
        return SameBlocks(source, identity) ? &Copy_1UB : nullptr;
    if (source == kSourceDXT1)
        return Decoder({&Convert_DXT1_to_ARGB8, &Convert_DXT1_to_A1RGB5, &Convert_DXT1_to_ARGB4}, identity);
    if (source == kSourceDXT3)
        return Decoder({&Convert_DXT3_to_ARGB8, &Convert_DXT3_to_A1RGB5, &Convert_DXT3_to_ARGB4}, identity);
    // DXT2, DXT4 and DXT5 have no decoder here and can only be copied.
    return nullptr;
}

bool FindBitCounts(eGDTextureFormat format, eGDType type, uint32& first, uint32& second, uint32& third,
                   uint32& alpha)
{
    std::optional<tBitCounts> counts = BitCountsOf(format, type);
    if (!counts)
        return false;
    first = (*counts)[0];
    second = (*counts)[1];
    third = (*counts)[2];
    alpha = (*counts)[3];
    return true;
}
} // namespace nJXKorGL
