/*
 * Converts pixels to packed formats, picks palette codes, and reads, writes and rearranges the
 * fields and pixels of shape records. The packers take one pixel as four bytes and return its
 * packed value. Record queries build on each other: ggetx reads the flags in the variant's byte
 * order, compressedP uses them before looking at the payload, and GetDXTBpp relies on its answer.
 * The swizzle helpers compute positions or padded sizes, and SwizzleAll applies one of them to a
 * whole image. Nothing here keeps state between calls; the one table is built at compile time.
 */
#include "HBFrame/Package/Pictavo/pictavo/ShapePixels.h"

#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/IDEC.h"
#include "HBFrame/Package/Pictavo/codex/cmn/REF.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapeList.h"

#include <array>
#include <cstring>

namespace
{
// A pixel is stored as blue, green, red, alpha. These four readers return uint32 so that the
// packers can shift into the top bits without signed overflow.
uint32 B(const uint8* p)
{
    return p[0];
}
uint32 G(const uint8* p)
{
    return p[1];
}
uint32 R(const uint8* p)
{
    return p[2];
}
uint32 A(const uint8* p)
{
    return p[3];
}

// The n-bit alpha, kept at 1 or more for any alpha above 0.
uint32 VisibleAlpha(uint32 a, int bits)
{
    const uint32 scaled = FSHWscale(a, bits);
    return a > 0 && scaled == 0 ? 1 : scaled;
}

bool IsBigEndianVariant(int variant)
{
    return variant == 5 || variant == 7 || variant == 15 || variant == 17;
}

// Bits per pixel by (code xor 0x40) & 0x7F for the codes 0x40-0x7F.
constexpr std::array<uint8, 64> MakeBitsTable()
{
    // Codes without an entry below count as 8 bits.
    std::array<uint8, 64> bits{};
    for (auto& b : bits)
        b = 8;
    const std::pair<int, int> known[] = {{0x60, 4},  {0x61, 8},  {0x62, 8},  {0x64, 8},  {0x65, 16},
                                         {0x66, 24}, {0x67, 16}, {0x68, 16}, {0x6A, 32}, {0x6C, 12},
                                         {0x6D, 16}, {0x78, 16}, {0x79, 4},  {0x7A, 8},  {0x7B, 8},
                                         {0x7D, 32}, {0x7E, 16}, {0x7F, 24}};
    // Code 0x60 lands at index 32 and 0x7F at 63, so the table needs just 64 places.
    for (const auto& [code, b] : known)
        bits[(code ^ 0x40) & 0x7F] = uint8(b);
    return bits;
}
constexpr std::array<uint8, 64> kBitsOfCode = MakeBitsTable();

constexpr uint32 kCompressedFlag = 0x2;

uint32 RecordFlags(const uint8* record, int variant)
{
    return ggetx(record + 1, 3, variant);
}
} // namespace

// Alpha of 128 or more sets the top bit. Blue 255, green 128, red 0, alpha 255 gives 0x821F.
uint32 FSHWpixel8To5(const uint8* p)
{
    return (A(p) >> 7) << 15 | (R(p) >> 3) << 10 | (G(p) >> 3) << 5 | B(p) >> 3;
}

uint32 FSHWpixel8To565(const uint8* p)
{
    return (R(p) >> 3) << 11 | (G(p) >> 2) << 5 | B(p) >> 3;
}

uint32 FSHWpixel8To655(const uint8* p)
{
    return (R(p) >> 2) << 10 | (G(p) >> 3) << 5 | B(p) >> 3;
}

uint32 FSHWpixel8To4444(const uint8* p)
{
    return VisibleAlpha(A(p), 4) << 12 | FSHWscale(R(p), 4) << 8 | FSHWscale(G(p), 4) << 4 |
           FSHWscale(B(p), 4);
}

uint32 FSHWpixel8To6666(const uint8* p)
{
    return VisibleAlpha(A(p), 6) << 18 | FSHWscale(R(p), 6) << 12 | FSHWscale(G(p), 6) << 6 |
           FSHWscale(B(p), 6);
}

// Alpha is scaled without the minimum of 1 that VisibleAlpha gives the 4444 and 6666 forms.
uint32 FSHWpixel8To2101010(const uint8* p)
{
    return FSHWscale(A(p), 2) << 30 | FSHWscale(R(p), 10) << 20 | FSHWscale(G(p), 10) << 10 |
           FSHWscale(B(p), 10);
}

// Alpha below 63 gives 0, 63 to 190 sets the top bit, and anything higher leaves it clear. Since 0
// already stands for transparent, opaque black becomes 0x0400, the smallest step of blue.
uint32 PSHWpixel8To5(const uint8* p)
{
    if (A(p) < 63)
        return 0;
    uint32 v = (R(p) >> 3) | (G(p) >> 3) << 5 | (B(p) >> 3) << 10;
    if (A(p) <= 190)
        return v | 0x8000;
    return v == 0 ? 0x0400 : v;
}

// The lowest bit marks a visible pixel, so opaque black is 1 and differs from the transparent 0.
uint32 NSHWpixel8To5(const uint8* p)
{
    if (A(p) <= 62)
        return 0;
    return (R(p) >> 3) << 11 | (G(p) >> 3) << 6 | (B(p) >> 3) << 1 | 1;
}

// The colour is kept even where the alpha bit is clear.
uint32 SSHWpixel8To5(const uint8* p)
{
    return (R(p) >> 3) | (G(p) >> 3) << 5 | (B(p) >> 3) << 10 | (A(p) >= 127 ? 0x8000 : 0);
}

// The top bit tells the two layouts apart: set, it means 5 bits per colour and no alpha; clear, 3
// bits of alpha and 4 per colour.
uint32 GSHWpixel8To5(const uint8* p)
{
    if (A(p) > 236)
        return 0x8000 | (R(p) >> 3) << 10 | (G(p) >> 3) << 5 | B(p) >> 3;
    return FSHWscale(A(p), 3) << 12 | FSHWscale(R(p), 4) << 8 | FSHWscale(G(p), 4) << 4 | FSHWscale(B(p), 4);
}

// The weights add up to 1 and the 0.5 rounds to nearest: pure red gives 76.245, stored as 76.
uint32 GSHWpixel8ToI(const uint8* p)
{
    return uint32(0.299 * R(p) + 0.587 * G(p) + 0.114 * B(p) + 0.5);
}

uint32 GSHWpixel8ToIA(const uint8* p)
{
    return GSHWpixel8ToI(p) | A(p) << 8;
}

// Intensity fills the low nibble and alpha the high one: 200 and 255 give 0xFC.
uint32 GSHWpixel4ToIA(const uint8* p)
{
    return GSHWpixel8ToI(p) >> 4 | (A(p) >> 4) << 4;
}

// The first matching test wins, so the narrowest limits must come first. Alpha 0 with 5, 6, 5
// fails the first test on green and gets 0x29.
int fshcluttype(int alpha, int red, int green, int blue)
{
    if (alpha < 3 && red < 6 && green <= 5 && blue < 6)
        return 0x2D;
    if (alpha < 3 && red < 6 && green < 7 && blue < 6)
        return 0x29;
    if (alpha <= 0 && red < 9 && green < 9 && blue < 9)
        return 0x24;
    return 0x2A;
}

// Differs from fshcluttype in the middle range: alpha 1 with 8, 8, 8 gives 0x24 here but 0x2A
// there. Larger alpha with small colours gets 0x2E or 0x2C before the fallback.
int fshadvancedcluttype(int alpha, int red, int green, int blue)
{
    if (alpha < 3 && red < 6 && green <= 5 && blue < 6)
        return 0x2D;
    if (alpha < 3 && red < 6 && green < 7 && blue < 6)
        return 0x29;
    if (alpha < 3 && red <= 6 && green < 7 && blue < 7)
        return 0x22;
    if (alpha < 3 && red <= 8 && green <= 8 && blue <= 8)
        return 0x24;
    if (red < 6 && green <= 5 && blue < 6)
        return 0x2E;
    if (red < 6 && green < 7 && blue < 6)
        return 0x2C;
    return 0x2A;
}

int xshcluttype(int, int, int, int)
{
    return 0x2A;
}

int gshcluttype(int alpha, int red, int green, int blue)
{
    if (green == 0 && blue == 0)
        return 0x30;
    return blue > 5 || green > 6 || alpha != 0 || red > 5 ? 0x32 : 0x31;
}

// With 5, 5, 5 for the colours, alpha 0 gives 0x31, 3 gives 0x32 and 4 gives 0x33.
int gshadvancedcluttype(int alpha, int red, int green, int blue)
{
    if (green == 0 && blue == 0)
        return 0x30;
    if (alpha == 0 && red <= 5 && green <= 6 && blue <= 5)
        return 0x31;
    return red <= 5 && blue < 6 && green < 6 && alpha < 4 ? 0x32 : 0x33;
}

int sshcluttype(int alpha, int red, int green, int blue)
{
    return alpha < 3 && red < 6 && green < 6 && blue < 6 ? 0x20 : 0x21;
}

int mshcluttype(int alpha, int red, int green, int blue)
{
    return alpha < 2 && red < 6 && green < 6 && blue < 6 ? 0x39 : 0x38;
}

// A length of 0 searches the whole name for "_mm" and a digit; any other length accepts only a
// leading "mm" and digit. So "skin_mm2" matches only with length 0.
bool ismipmap(const char* name, int length)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (name == nullptr)
        return false;
    if (name[0] == 'm' && name[1] == 'm' && isDigit(name[2]))
        return true;
    if (length != 0)
        return false;
    const size_t size = std::strlen(name);
    for (size_t i = 0; i + 4 <= size; ++i)
        if (std::strncmp(name + i, "_mm", 3) == 0 && isDigit(name[i + 3]))
            return true;
    return false;
}

// For n up to 4. The bytes 12 34 56 read as 0x563412 in variant 2 and as 0x123456 in variant 5.
uint32 ggetx(const uint8* p, int n, int variant)
{
    uint32 value = 0;
    for (int i = 0; i < n; ++i)
        value |= uint32(p[IsBigEndianVariant(variant) ? n - 1 - i : i]) << (8 * i);
    return value;
}

// Writes exactly n bytes and drops higher bits of the value, so a 3-byte flags write leaves the
// neighbouring code byte alone.
void gputx(uint8* p, uint32 value, int n, int variant)
{
    for (int i = 0; i < n; ++i)
        p[IsBigEndianVariant(variant) ? n - 1 - i : i] = uint8(value >> (8 * i));
}

int SHPWGetShpbppOfCode(uint8 code)
{
    // The mask ignores the code's top bit. Codes below 0x40 map to 64 or more, outside the table,
    // and get 8.
    const int index = (code ^ 0x40) & 0x7F;
    return index < int(kBitsOfCode.size()) ? kBitsOfCode[index] : 8;
}

int SHPWGetShpbpp(const uint8* record, int variant)
{
    if (variant == 3)
        return record[0] == 0x22 || record[0] == 0x24 ? 24 : 8;
    return SHPWGetShpbppOfCode(record[0]);
}

// Halves the search range at each step: 1000 is shifted by 8 to 3, then by 1, giving 9. Zero also
// gives 0.
int SHPWintlog2(uint32 v)
{
    int log = 0;
    for (int half = 16; half > 0; half /= 2)
        if (v >> half)
        {
            v >>= half;
            log += half;
        }
    return log;
}

bool SHPWIsPowerOfTwo(uint32 v)
{
    return v != 0 && v == 1u << SHPWintlog2(v);
}

bool compressedP(const uint8* record, int64 recordBytes, int kind, int variant)
{
    // The flag is required first, so plain pixels that happen to resemble a signature are not
    // taken for a stream. The 8 extra bytes leave the signature tests something to read.
    if (record == nullptr || recordBytes < int64(kShapeHeaderBytes) + 8 ||
        (RecordFlags(record, variant) & kCompressedFlag) == 0)
        return false;
    const char* payload = reinterpret_cast<const char*>(record + kShapeHeaderBytes);
    switch (kind)
    {
    case kShapeCompressedREF:
        return REF_is(payload);
    case kShapeCompressedDXT:
        return DXT_is(payload);
    case kShapeCompressedIDEC:
        return IDEC_is_idec(payload);
    default:
        return false;
    }
}

bool GetDXTBpp(const uint8* record, int64 recordBytes, int& bits, int& dxtVariant, int variant)
{
    const uint8 code = record[0];
    const bool stream = compressedP(record, recordBytes, kShapeCompressedDXT, variant);
    if (!stream && code != 0x60 && code != 0x61 && code != 0x62 && code != 0x1E)
        return false;
    const char* payload = reinterpret_cast<const char*>(record + kShapeHeaderBytes);
    // For a stream the payload's signature decides and the code is ignored; the code counts only
    // for bare blocks.
    if ((stream && DXT3_is(payload)) || (!stream && code == 0x61))
        bits = 8, dxtVariant = 3;
    else if ((stream && DXT5_is(payload)) || (!stream && code == 0x62))
        bits = 8, dxtVariant = 5;
    else
        bits = 4, dxtVariant = 1;
    return true;
}

// Call this as each record is appended: it links the previous one by that record's size and makes
// the new one the end of the chain. The first record passes null for previous.
void SHPWSetNext(uint8* previous, uint32 previousBytes, uint8* record, int variant)
{
    if (previous != nullptr)
        gputx(previous + 4, previousBytes, 4, variant);
    gputx(record + 4, 0, 4, variant);
}

// Deals the bits of the linear index alternately to column and row, column first. In a 4x4 image,
// x = 3, y = 0 has index 3, so each gets one bit and the result is 5. For power-of-two sides every
// pixel maps to a different one.
uint32 SHPWtwiddleXSH(uint32 x, uint32 y, uint32 width, uint32 height)
{
    uint32 linear = y * width + x;
    uint32 column = 0, row = 0;
    int columnBit = 0, rowBit = 0;
    while (linear != 0)
    {
        bool dealt = false;
        // Once one side has all its bits, the rest go to the other, which handles images that are
        // not square. The 64-bit shift avoids overflow for very large sides.
        if ((uint64(1) << columnBit) < width)
        {
            column |= (linear & 1) << columnBit++;
            linear >>= 1;
            dealt = true;
        }
        if (linear != 0 && (uint64(1) << rowBit) < height)
        {
            row |= (linear & 1) << rowBit++;
            linear >>= 1;
            dealt = true;
        }
        if (!dealt)
            break;
    }
    return row * width + column;
}

std::vector<uint8> SwizzleAll(const uint8* pixels, uint32 width, uint32 height, int bits, int code, int,
                              uint32 rowBytes)
{
    std::vector<uint8> out(size_t(height) * rowBytes + 32, 0);
    const bool nibbles = code == 0x40 || code == 0x79 || code == 0x7A;
    const uint32 bytesPerPixel = uint32(bits + 7) / 8;
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
        {
            // Works from the destination: each output pixel fetches its source, so all positions
            // get filled.
            const uint32 source = SHPWtwiddleXSH(x, y, width, height);
            const uint32 sx = source % width, sy = source / width;
            if (nibbles)
            {
                const uint8 byte = pixels[size_t(sy) * rowBytes + sx / 2];
                const uint8 value = (sx & 1) ? byte >> 4 : byte & 15;
                // Even pixels use the low nibble. The OR depends on the buffer having been zeroed.
                out[size_t(y) * rowBytes + x / 2] |= uint8((x & 1) ? value << 4 : value);
                continue;
            }
            std::memcpy(&out[size_t(y) * rowBytes + size_t(x) * bytesPerPixel],
                        pixels + size_t(sy) * rowBytes + size_t(sx) * bytesPerPixel, bytesPerPixel);
        }
    return out;
}

// Returns a byte offset. At 8 bits and width 16, pixel (9, 5) is in tile 3 at place 9, so 3 * 32 +
// 9 = 105. At 4 bits two neighbouring pixels share an offset.
uint32 SHPWtwiddleGC(uint32 x, uint32 y, uint32 width, int bits)
{
    // Tile width and height in pixels, and bytes per tile.
    uint32 tw = 4, th = 4, tileBytes = 32;
    if (bits == 4)
        tw = 8, th = 8;
    else if (bits == 8)
        tw = 8, th = 4;
    else if (bits == 32)
        tileBytes = 64;
    const uint32 tilesAcross = (width + tw - 1) / tw;
    const uint32 tile = (y / th) * tilesAcross + x / tw;
    const uint32 inside = (y % th) * tw + x % tw;
    return tile * tileBytes + inside * uint32(bits) / 8;
}

// Rounds up to whole tiles, so 10x5 at 8 bits becomes 16x8. An unlisted depth sets both sides to
// 0, whereas RetSSHSwizzleWidthHeight leaves them unchanged.
void RetGSHSwizzleWidthHeight(int bits, uint32& width, uint32& height)
{
    uint32 tw = 0, th = 0;
    if (bits == 4)
        tw = 8, th = 8;
    else if (bits == 8)
        tw = 8, th = 4;
    else if (bits == 15 || bits == 16 || bits == 32)
        tw = 4, th = 4;
    width = tw == 0 ? 0 : (width + tw - 1) / tw * tw;
    height = th == 0 ? 0 : (height + th - 1) / th * th;
}

void RetSSHSwizzleWidthHeight(int bits, uint32& width, uint32& height)
{
    uint32 side = 0;
    if (bits == 4)
        side = 32;
    else if (bits == 8 || bits == 15 || bits == 16)
        side = 16;
    if (side == 0)
        return;
    width = (width + side - 1) / side * side;
    height = (height + side - 1) / side * side;
}

// Only the middle of each group of 32 changes: 10 becomes 18, while 20 becomes 24 and 52 becomes
// 56.
uint32 SHPWcsmsize(uint32 n)
{
    const uint32 within = n % 32;
    if (within >= 8 && within <= 15)
        return n + 8;
    if (within >= 16 && within <= 23)
        return n - within + 24;
    return n;
}

// The greys must rise strictly, so a repeated shade fails. Alpha is ignored, and a null or empty
// palette counts as grey.
bool NSHWIsGreyPalette(const uint32* palette, int n)
{
    if (palette == nullptr || n <= 0)
        return true;
    // Starting at -1 lets the first colour be black.
    int previous = -1;
    for (int i = 0; i < n; ++i)
    {
        const int r = (palette[i] >> 16) & 0xFF, g = (palette[i] >> 8) & 0xFF, b = palette[i] & 0xFF;
        if (r != g || g != b || r <= previous)
            return false;
        previous = r;
    }
    return true;
}
