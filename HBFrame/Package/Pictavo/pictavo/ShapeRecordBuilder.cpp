// Turns one frame into the records of a shape-list entry (layout variant 2).
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/IDEC.h"
#include "HBFrame/Package/Pictavo/codex/cmn/REF.h"
#include "HBFrame/Package/Pictavo/codex/cmn/S3TC.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapeList.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapePixels.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapeYUV.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// These values are compared with the info record's compression field. Their order matters, since
// SpecialForm rules out the special forms for kind 3 and up. Kinds 3 and 5 share one path and
// differ only in the encoder that EncodeDXT calls.
constexpr int kKindREF = 2;
constexpr int kKindS3TC = 3;
constexpr int kKindIDEC = 4;
constexpr int kKindDXT = 5;
// Larger user-data areas are refused rather than allocated.
constexpr int32 kLargestUserData = 1 << 24;

// The two special forms keep alpha with one colour channel or with none.
enum class eForm
{
    kPlain,
    kIntensityAlpha,
    kAlphaMap
};

// What the info record asks for, resolved into a record code and target.
struct sShapePlan
{
    int width = 0, height = 0;
    bool indexSource = false;
    int alpha = 0, red = 0, green = 0, blue = 0;
    uint32 f = 0;
    int kind = 0;
    // The stored depth class: 4, 8, 15, 16, 24 or 32. Class 15 still takes 16 bits per pixel, see
    // RowBytes.
    int target = 32;
    eForm form = eForm::kPlain;
    // 0 none, else 1, 3 or 5.
    int dxt = 0;
    // Set when an IDEC stream is to be tried. Target and code still describe the raw layout that
    // is used if the stream does not fit.
    bool idec = false;
    bool swizzle = false;
    uint8 code = 0x7D;
};

bool IsDXTKind(int kind)
{
    return kind == kKindS3TC || kind == kKindDXT;
}

// Rounds a depth up to the next class, so 12 gives 15 and 17 gives 24. Depths over 24 give 32.
int TargetOfDepth(int d)
{
    if (d <= 4)
        return 4;
    if (d <= 8)
        return 8;
    if (d <= 15)
        return 15;
    if (d == 16)
        return 16;
    return d <= 24 ? 24 : 32;
}

// Chooses the form from the channel bit counts. Alpha 8 with red 8 and no green or blue is
// intensity with alpha, and alpha 8 with no colour bits is an alpha map. Alpha of 4 bits or fewer
// stays plain.
eForm SpecialForm(const sShapePlan& p)
{
    if (p.alpha <= 4 || p.kind >= kKindS3TC)
        return eForm::kPlain;
    const int wide = (p.red >= 5) + (p.green >= 5) + (p.blue >= 5);
    const int zero = (p.red == 0) + (p.green == 0) + (p.blue == 0);
    if (wide == 1 && zero == 2)
        return eForm::kIntensityAlpha;
    return zero == 3 ? eForm::kAlphaMap : eForm::kPlain;
}

bool Is484(const sShapePlan& p)
{
    return p.alpha == 0 && p.red == 4 && p.green == 8 && p.blue == 4;
}

bool Is282(const sShapePlan& p)
{
    return p.alpha == 0 && p.red == 2 && p.green == 8 && p.blue == 2;
}

// The first match wins, so the order matters. Alpha 4 with 4-bit colours gives 0x6D before the
// green test could give 0x7E. Without DXT and with alpha under 4, red 6, green 5 gives 0x67, 5-5-5
// gives 0x7E and 5-6-5 falls through to 0x78.
uint8 SixteenBitCode(const sShapePlan& p)
{
    if (p.form == eForm::kIntensityAlpha)
        return 0x65;
    if (p.dxt == 0 && p.alpha >= 4)
        return 0x6D;
    if (Is484(p))
        return 0x68;
    if (Is282(p))
        return 0x6C;
    if (p.dxt == 0 && p.green < 6)
        return p.red > 5 ? 0x67 : 0x7E;
    return 0x78;
}

// Needs the final target, form and dxt. DXT blocks stored without their prefix get a code of their
// own. With kShapeFKeepDXTStream the code is chosen by target instead, and the compressed flag
// marks the stream.
uint8 RecordCode(const sShapePlan& p)
{
    if (p.dxt != 0 && (p.f & kShapeFKeepDXTStream) == 0)
        return p.dxt == 1 ? 0x60 : p.dxt == 3 ? 0x61 : 0x62;
    const bool extended = (p.f & kShapeFExtendedFormats) != 0;
    switch (p.target)
    {
    case 4:
        return 0x79;
    case 8:
        return p.form == eForm::kAlphaMap ? 0x64 : 0x7B;
    case 15:
    case 16:
        return SixteenBitCode(p);
    case 24:
        return p.alpha >= 6 && extended ? 0x66 : 0x7F;
    default:
        return p.alpha <= 2 && extended ? 0x6A : 0x7D;
    }
}

// Resolves the request in steps that build on each other: the depth gives a first target, then
// special forms, DXT and IDEC override it. The code comes after them because it reads their
// results, and the swizzle choice comes last because it reads the code.
sShapePlan Plan(const GINFO& info)
{
    sShapePlan p;
    p.width = info.width;
    p.height = info.height;
    p.indexSource = info.bitsPerPixel <= 8;
    p.alpha = info.alphaBits, p.red = info.redBits, p.green = info.greenBits, p.blue = info.blueBits;
    p.f = uint32(info.variant);
    p.kind = info.compression;
    p.target = TargetOfDepth(info.fileBitsPerPixel);
    p.form = SpecialForm(p);
    if (p.form == eForm::kIntensityAlpha)
        p.target = 16;
    else if (p.form == eForm::kAlphaMap)
        p.target = 8;
    if (Is282(p))
        p.target = 16;
    // Indexed sources are left out of the DXT path and keep the target of their file depth.
    if (IsDXTKind(p.kind) && !p.indexSource)
        p.target = 16;
    if (IsDXTKind(p.kind) && p.target > 8 && p.form == eForm::kPlain && !p.indexSource)
    {
        // An alpha of 2 bits takes DXT5 blocks, so code and blocks agree.
        p.dxt = p.alpha <= 1 ? 1 : p.alpha >= 4 ? 3 : 5;
        p.target = 16;
    }
    if (p.kind == kKindIDEC && p.target > 8)
    {
        p.idec = true;
        // The raw layout follows the channel bits: alpha 8 gives 32, 5-6-5 without alpha gives 24
        // because green exceeds 5, and 5-5-5 gives 16.
        p.target = p.alpha > 1 ? 32 : (p.red > 5 || p.green > 5) ? 24 : 16;
    }
    p.code = RecordCode(p);
    // Swizzling needs both sides to be powers of two and is not used for DXT blocks, 4-bit and
    // 24-bit targets or YUY2. FillPayload may still drop it for the planar code 0x6C.
    p.swizzle = (p.f & kShapeFSwizzle) != 0 && SHPWIsPowerOfTwo(uint32(p.width)) &&
                SHPWIsPowerOfTwo(uint32(p.height)) && p.dxt == 0 && p.target != 24 && p.target != 4 &&
                p.code != 0x68;
    return p;
}

// The record flags that copy bits of F.
uint32 RecordFlags(const sShapePlan& p)
{
    // Each pair is a bit of F and the record flag it sets, so 0x00040000 in F sets 0x000100. The
    // swizzled flag is not in the table because it depends on the plan and not on F alone.
    static const std::pair<uint32, uint32> kCopied[] = {
        {0x00040000, 0x000100}, {0x00010000, 0x000200}, {0x00020000, 0x000400}, {0x04000000, 0x000800},
        {0x02000000, 0x001000}, {0x01000000, 0x002000}, {0x00001000, 0x008000}};
    uint32 flags = kShapeFlagAlways;
    for (const auto& [from, to] : kCopied)
        if (p.f & from)
            flags |= to;
    return p.swizzle ? flags | kShapeFlagSwizzled : flags;
}

void PutField(uint8* at, uint32 value)
{
    gputx(at, value, 4, kShapeVariant);
}

// Writes the first 16 bytes: the code, 3 bytes of flags, a field left at 0, the header size and
// the payload size. The caller fills whatever header fields come after them.
void PutHeader(uint8* record, uint8 code, uint32 flags, uint32 headerBytes, uint32 payloadBytes)
{
    record[0] = code;
    gputx(record + 1, flags, 3, kShapeVariant);
    PutField(record + 4, 0);
    PutField(record + 8, headerBytes);
    PutField(record + 12, payloadBytes);
}

// Rounds up to a multiple of 16, so 17 gives 32 and 32 stays 32. The sum is made in 64 bits, and
// only the result is cut to 32.
uint32 RoundUp16(uint64 v)
{
    return uint32((v + 15) & ~uint64(15));
}

// The frame's pixels as the builder reads them.
class cShapeSource
{
public:
    // Keeps a reference to the info record and the bare pixel pointer, so both must outlive this
    // object. Pixels may be null when only Entry is used, as in BuildPalette.
    cShapeSource(const GINFO& info, const uint8* pixels, int pitch)
        : mInfo(info), mpPixels(pixels), mPitch(size_t(pitch)), mStep(info.bitsPerPixel <= 8 ? 1 : 4)
    {
    }

    // For a 4-byte source this returns the pixel's first byte, which is blue.
    uint8 Index(uint32 x, uint32 y) const { return mpPixels[y * mPitch + x * mStep]; }

    // The pixel as bytes blue, green, red, alpha; indices go through the
    // palette.
    const uint8* BGRA(uint32 x, uint32 y) const
    {
        if (mStep == 4)
            return mpPixels + y * mPitch + x * 4;
        return Entry(Index(x, y));
    }

    // Splits a 0xAARRGGBB palette word into bytes, low byte first: 0x00FF8040 gives 0x40, 0x80,
    // 0xFF, 0x00. The result lies in the single mEntry buffer, so it holds this entry only until
    // the next call.
    const uint8* Entry(uint8 index) const
    {
        const uint32 v = mInfo.palette[index];
        for (int i = 0; i < 4; ++i)
            mEntry[i] = uint8(v >> (8 * i));
        return mEntry;
    }

private:
    const GINFO& mInfo;
    const uint8* mpPixels;
    size_t mPitch;
    size_t mStep;
    mutable uint8 mEntry[4] = {};
};

// Row bytes of the target layout for a width.
uint32 RowBytes(const sShapePlan& p, uint32 width)
{
    // Partial bytes are rounded up: 5 pixels at 4 bits are 20 bits and take 3 bytes.
    const uint32 bits = p.target == 15 ? 16 : uint32(p.target);
    return (width * bits + 7) / 8;
}

// Writes one pixel into its row by record code. The codes 0x68 and 0x6C are handled in FillPayload
// and do not come here.
void PackPixel(const sShapePlan& p, const cShapeSource& source, uint32 x, uint32 y, uint8* row)
{
    const uint8* px = source.BGRA(x, y);
    switch (p.code)
    {
    case 0x7B:
        row[x] = source.Index(x, y);
        return;
    case 0x79:
        // Two pixels share a byte, the even one in the low half: indices 3 and 10 give 0xA3. The
        // halves are joined by OR, so the payload must be zero beforehand, which BuildImage
        // ensures.
        row[x / 2] |= uint8((x & 1) ? source.Index(x, y) << 4 : source.Index(x, y) & 15);
        return;
    case 0x64:
        row[x] = px[3];
        return;
    case 0x65:
        // The intensity comes from the first of red, green and blue that has at least 2 bits, and
        // alpha takes the second byte.
        row[2 * x] = p.red >= 2 ? px[2] : p.green >= 2 ? px[1] : p.blue >= 2 ? px[0] : 0;
        row[2 * x + 1] = px[3];
        return;
    case 0x7D:
        std::memcpy(row + 4 * x, px, 4);
        return;
    case 0x7F:
        std::memcpy(row + 3 * x, px, 3);
        return;
    case 0x66:
        gputx(row + 3 * x, FSHWpixel8To6666(px), 3, kShapeVariant);
        return;
    case 0x6A:
        gputx(row + 4 * x, FSHWpixel8To2101010(px), 4, kShapeVariant);
        return;
    case 0x6D:
        gputx(row + 2 * x, FSHWpixel8To4444(px), 2, kShapeVariant);
        return;
    case 0x67:
        gputx(row + 2 * x, FSHWpixel8To655(px), 2, kShapeVariant);
        return;
    case 0x7E:
        gputx(row + 2 * x, FSHWpixel8To5(px), 2, kShapeVariant);
        return;
    default:
        gputx(row + 2 * x, FSHWpixel8To565(px), 2, kShapeVariant);
        return;
    }
}

// Packs in reading order first and swizzles the finished rows afterwards, because SwizzleAll works
// on packed pixels.
uint32 PackRows(const sShapePlan& p, const cShapeSource& source, uint8* payload)
{
    const uint32 rowBytes = RowBytes(p, uint32(p.width));
    for (uint32 y = 0; y < uint32(p.height); ++y)
        for (uint32 x = 0; x < uint32(p.width); ++x)
            PackPixel(p, source, x, y, payload + size_t(y) * rowBytes);
    if (p.swizzle)
    {
        const auto swizzled = SwizzleAll(payload, uint32(p.width), uint32(p.height),
                                         SHPWGetShpbppOfCode(p.code), p.code, kShapeVariant, rowBytes);
        // SwizzleAll returns a buffer with spare bytes at its end, so only the image's own bytes
        // are copied back.
        std::memcpy(payload, swizzled.data(), size_t(rowBytes) * uint32(p.height));
    }
    return rowBytes * uint32(p.height);
}

int32 DXTMode(const sShapePlan& p)
{
    if (p.dxt == 3)
        return kDXTModeDXT3;
    if (p.dxt == 5)
        return kDXTModeDXT5;
    // DXT1 asks for one-bit alpha only when the frame has exactly 1 alpha bit.
    return p.alpha == 1 ? kDXTModeOneBitAlpha : 0;
}

// Gathers the frame in 4 x 4 blocks, 64 bytes each, outside pixels zero.
std::vector<uint8> GatherBlocks(const sShapePlan& p, const cShapeSource& source)
{
    // Partial blocks count as whole ones: a 5 x 3 frame gives 2 x 1 blocks and 128 bytes. Its
    // pixel (4, 2) lands in the second block at byte 64 + 32 = 96.
    const uint32 across = (uint32(p.width) + 3) / 4, down = (uint32(p.height) + 3) / 4;
    std::vector<uint8> blocks(size_t(across) * down * 64, 0);
    uint8* next = blocks.data();
    for (uint32 by = 0; by < down; ++by)
        for (uint32 bx = 0; bx < across; ++bx, next += 64)
            for (uint32 y = 0; y < 4; ++y)
                for (uint32 x = 0; x < 4; ++x)
                    if (bx * 4 + x < uint32(p.width) && by * 4 + y < uint32(p.height))
                        std::memcpy(next + (y * 4 + x) * 4, source.BGRA(bx * 4 + x, by * 4 + y), 4);
    return blocks;
}

// Encodes the blocks into the payload; returns the payload size and sets the
// compressed flag when the stream keeps its prefix.
uint32 EncodeDXT(const sShapePlan& p, const cShapeSource& source, uint8* payload, uint32& flags)
{
    const std::vector<uint8> blocks = GatherBlocks(p, source);
    yumcoorddef mode;
    mode.mode = DXTMode(p);
    char* out = reinterpret_cast<char*>(payload);
    const int size = p.kind == kKindS3TC ? S3TC_encode(out, blocks.data(), int(blocks.size()), &mode)
                                         : DXT_encode(out, blocks.data(), int(blocks.size()), &mode);
    // The large prefix keeps its 4-byte size where the small one has room
    // for the image's own numbers.
    if ((payload[0] & 0x80) == 0)
    {
        // These numbers go in high byte first, unlike the record fields. For 64 x 64 the stored
        // size is 8192, or 0x2000, written as 0x00, 0x20, 0x00.
        const uint32 stored = uint32(p.width) * uint32(p.height) * 2;
        payload[2] = uint8(stored >> 16), payload[3] = uint8(stored >> 8), payload[4] = uint8(stored);
        payload[6] = uint8(p.width >> 8), payload[7] = uint8(p.width);
    }
    const uint32 rounded = RoundUp16(uint32(size));
    if (p.f & kShapeFKeepDXTStream)
    {
        flags |= kShapeFlagCompressed;
        return rounded;
    }
    // Without the keep flag the record holds bare blocks, so the prefix is cut off. Source and
    // destination overlap, which is why this is memmove. The bytes freed at the end are then set
    // to zero.
    std::memmove(payload, payload + kDXTPrefixBytes, size_t(size) - kDXTPrefixBytes);
    std::memset(payload + size - kDXTPrefixBytes, 0, kDXTPrefixBytes);
    return rounded - kDXTPrefixBytes;
}

// Maps quality 100 to 1, 50 to 9 and 0 to 17, so a higher quality gives a lower number. Values
// outside 0 to 100 are clamped to the ends.
int IDECQuality(int quality)
{
    return std::clamp(int((100 - quality) / 6.25 + 1.5), 1, 17);
}

// The IDEC stream of the frame, or 0 when it does not fit the format (the
// record then stays uncompressed).
uint32 EncodeIDEC(const sShapePlan& p, const GINFO& info, const cShapeSource& source, uint8* payload,
                  uint32 capacity)
{
    if (p.width > kIDECLargestSide || p.height > kIDECLargestSide)
        return 0;
    // A macroblock-padded copy as 0xAARRGGBB words, edges repeated.
    const uint32 pw = (uint32(p.width) + 15) / 16 * 16, ph = (uint32(p.height) + 15) / 16 * 16;
    std::vector<ARGB> padded(size_t(pw) * ph);
    for (uint32 y = 0; y < ph; ++y)
        for (uint32 x = 0; x < pw; ++x)
        {
            const uint8* px =
                source.BGRA(std::min(x, uint32(p.width) - 1), std::min(y, uint32(p.height) - 1));
            padded[size_t(y) * pw + x] =
                ARGB(px[0]) | ARGB(px[1]) << 8 | ARGB(px[2]) << 16 | ARGB(px[3]) << 24;
        }
    const int flags = p.alpha > 0 ? kIDECFlagAlphaPlane : 0;
    const int depth = p.alpha >= 1 && p.alpha <= 4 ? 1 : 0;
    // The encoder gets the frame's real size but the row pitch of the padded copy: a 20-pixel row
    // is padded to 32 pixels, or 128 bytes.
    const int size = IDEC_encode(padded.data(), reinterpret_cast<char*>(payload), p.width, p.height,
                                 int(pw * 4), flags, unsigned(IDECQuality(info.quality)), depth,
                                 int(std::min<uint64>(capacity, kIDECLengthLimit)));
    // A size that reaches the length limit counts as not fitting, as does 0 or a negative result.
    return size > 0 && size < kIDECLengthLimit ? uint32(size) : 0;
}

// Replaces the payload by its ref-pack stream when that is smaller.
uint32 CompressREF(uint8* payload, uint32 payloadBytes, uint32& flags)
{
    std::vector<char> packed(static_cast<size_t>(REF_maxencodedlength(int(payloadBytes))));
    const int size = REF_encode(packed.data(), payload, int(payloadBytes));
    // The rounded size is compared because records are padded to 16 bytes. For a payload of 1000
    // bytes a stream of 990 rounds to 992 and is kept, while one of 995 rounds to 1008 and is
    // dropped.
    if (size <= 0 || RoundUp16(uint32(size)) >= payloadBytes)
        return payloadBytes;
    std::memcpy(payload, packed.data(), size_t(size));
    std::memset(payload + size, 0, payloadBytes - uint32(size));
    flags |= kShapeFlagCompressed;
    return uint32(size);
}

// Tries the encoders first and the raw layouts after them, and returns the payload size. Flags are
// changed here to match what was really stored, so the header must be written afterwards.
uint32 FillPayload(const sShapePlan& p, const GINFO& info, const cShapeSource& source, uint8* payload,
                   uint32 capacity, uint32& flags)
{
    if (p.dxt != 0)
        return EncodeDXT(p, source, payload, flags);
    // If the stream does not fit, control falls through to the raw layouts. IDEC targets are 16
    // bits or more, so PackPixel overwrites the payload there and does not depend on it being
    // zero.
    if (p.idec)
        if (const uint32 size = EncodeIDEC(p, info, source, payload, capacity))
        {
            flags |= kShapeFlagCompressed;
            return size;
        }
    const ShapePixelAt pixel = [&source](uint32 x, uint32 y) { return source.BGRA(x, y); };
    if (p.code == 0x68)
    {
        // The row size is the width rounded up to a pixel pair, at 2 bytes per pixel: 4 pixels
        // take 8 bytes and 5 take 12. The size returned below uses the same rounding.
        argb32toyuy2(pixel, uint32(p.width), uint32(p.height), payload, (2 * uint32(p.width) + 2) & ~3u);
        return (2 * uint32(p.width) + 2) / 4 * 4 * uint32(p.height);
    }
    if (p.code == 0x6C)
    {
        const uint32 size = rgbtoyum(pixel, uint32(p.width), uint32(p.height), payload);
        // DoYUVSwizzle refuses sides under 2. The planes then stay in row order, so the flag is
        // taken back.
        if (p.swizzle && !DoYUVSwizzle(payload, uint32(p.width), uint32(p.height)))
            flags &= ~kShapeFlagSwizzled;
        return size;
    }
    return PackRows(p, source, payload);
}

// The payload room: the raw size with head-room for the encoders.
uint64 PayloadCapacity(const sShapePlan& p)
{
    uint64 w = uint32(p.width), h = uint32(p.height);
    if (IsDXTKind(p.kind))
        w = (w + 3) / 4 * 4, h = (h + 3) / 4 * 4;
    if (p.code == 0x68)
        w = (w + 1) / 2 * 2;
    const uint64 raw = uint64(RowBytes(p, uint32(w))) * h;
    uint64 room = raw;
    if (p.kind == kKindIDEC)
        room = std::max<uint64>(raw * 4 + 1024, uint64(IDECWorstCaseBytes(p.width, p.height)));
    else if (p.kind == kKindREF || IsDXTKind(p.kind))
        room = raw + raw / 5 + 1024;
    if (p.code == 0x6C)
        room = std::max<uint64>(room, YUV420Bytes(uint32(p.width), uint32(p.height)));
    return room;
}

// Allocates for the largest case, fills the payload, writes the header and then shrinks the record
// to the size used. An empty result means the allocation failed, and SHPWAddShape reports that as
// 0.
std::vector<uint8> BuildImage(const sShapePlan& p, const GINFO& info, const uint8* pixels, int pitch)
{
    const uint64 capacity = PayloadCapacity(p);
    std::vector<uint8> record;
    try
    {
        record.assign(kShapeHeaderBytes + RoundUp16(capacity), 0);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
    uint32 flags = RecordFlags(p);
    const cShapeSource source(info, pixels, pitch);
    uint8* payload = record.data() + kShapeHeaderBytes;
    uint32 size = FillPayload(p, info, source, payload, uint32(capacity), flags);
    // Only kind 2 is packed here, since the DXT and IDEC streams are already compressed.
    if (p.kind == kKindREF && size > 0)
        size = CompressREF(payload, size, flags);
    PutHeader(record.data(), p.code, flags, kShapeHeaderBytes, size);
    PutField(record.data() + 16, uint32(info.x));
    PutField(record.data() + 20, uint32(info.y));
    PutField(record.data() + 24, uint32(p.width));
    PutField(record.data() + 28, uint32(p.height));
    record.resize(kShapeHeaderBytes + RoundUp16(size));
    return record;
}

// A source row must hold the frame's row within the pitch, and the size must
// be one the program makes pixels for.
bool IsBuildable(const sShapePlan& p, const char* pixels, int pitch)
{
    if (pixels == nullptr || p.width <= 0 || p.height <= 0 ||
        !IsImageSizeAllowed(uint32(p.width), uint32(p.height)))
        return false;
    // A frame 100 pixels wide needs a pitch of at least 400 bytes, or 100 when indexed. The
    // product is made in 64 bits so that it cannot overflow, and a negative pitch fails.
    return int64(pitch) >= int64(p.width) * (p.indexSource ? 1 : 4);
}

// Must agree with the bytes PutPaletteEntry writes for each code, because BuildPalette uses it for
// both the record size and the entry offsets. Codes 0x2C and 0x2E take 4: two of colour, a zero
// and the alpha.
int PaletteEntryBytes(int code)
{
    if (code == 0x29 || code == 0x2D)
        return 2;
    return code == 0x24 || code == 0x22 ? 3 : 4;
}

void PutPaletteEntry(int code, const uint8* bgra, uint8* out)
{
    switch (code)
    {
    case 0x2D:
        gputx(out, FSHWpixel8To5(bgra), 2, kShapeVariant);
        return;
    case 0x29:
        gputx(out, FSHWpixel8To565(bgra), 2, kShapeVariant);
        return;
    case 0x24:
        out[0] = bgra[2], out[1] = bgra[1], out[2] = bgra[0];
        return;
    case 0x22:
        out[0] = bgra[2] >> 2, out[1] = bgra[1] >> 2, out[2] = bgra[0] >> 2;
        return;
    case 0x2C:
        gputx(out, FSHWpixel8To565(bgra), 2, kShapeVariant);
        out[2] = 0, out[3] = bgra[3];
        return;
    case 0x2E:
        gputx(out, FSHWpixel8To5(bgra), 2, kShapeVariant);
        out[2] = 0, out[3] = bgra[3];
        return;
    default:
        std::memcpy(out, bgra, 4);
        return;
    }
}

std::vector<uint8> BuildPalette(const sShapePlan& p, const GINFO& info)
{
    const int count = std::min(info.paletteCount, 256);
    const int code = (p.f & kShapeFExtendedFormats) ? fshadvancedcluttype(p.alpha, p.red, p.green, p.blue)
                                                    : fshcluttype(p.alpha, p.red, p.green, p.blue);
    const int bytes = PaletteEntryBytes(code);
    // Adds the 32-byte header and rounds up to 16: 16 entries of 3 bytes give 48 + 47 = 95, cut to
    // 80. The payload size in the header includes the padding.
    std::vector<uint8> record((count * bytes + 47) & ~15, 0);
    PutHeader(record.data(), uint8(code), kShapeFlagAlways, kShapeHeaderBytes,
              uint32(record.size()) - kShapeHeaderBytes);
    // The count and a 1 stand where an image record has its width and height.
    PutField(record.data() + 24, uint32(count));
    PutField(record.data() + 28, 1);
    const cShapeSource palette(info, nullptr, 0);
    for (int i = 0; i < count; ++i)
        PutPaletteEntry(code, palette.Entry(uint8(i)), record.data() + kShapeHeaderBytes + i * bytes);
    return record;
}

// Builds a record with the short header. The copy is limited to the room in the record, but the
// header states payloadBytes as given. The record must be at least as large as the short header.
std::vector<uint8> ShortRecord(uint8 code, uint32 recordBytes, const void* payload, uint32 payloadBytes)
{
    std::vector<uint8> record(recordBytes, 0);
    PutHeader(record.data(), code, kShapeFlagAlways, kShapeShortHeaderBytes, payloadBytes);
    std::memcpy(record.data() + kShapeShortHeaderBytes, payload,
                std::min<size_t>(payloadBytes, recordBytes - kShapeShortHeaderBytes));
    return record;
}

std::vector<uint8> BuildAttachment()
{
    static const char kText[] = "OVGL64 metal bin attachment for runtime texture management";
    return ShortRecord(0x69, 80, kText, sizeof(kText));
}

std::vector<uint8> BuildUserData(int32 size)
{
    static const char kText[] = "UserData Reserved Area";
    // Passes a payload size of 0 so that nothing is copied yet, then writes the real size below.
    // The text is cut to the area, so a size of 5 holds only its first 5 characters, and the rest
    // of a larger area stays zero.
    std::vector<uint8> record = ShortRecord(0x6B, (uint32(size) + 31) & ~15u, kText, 0);
    PutField(record.data() + 12, uint32(size));
    std::memcpy(record.data() + kShapeShortHeaderBytes, kText, std::min<size_t>(sizeof(kText), size_t(size)));
    return record;
}

std::vector<uint8> BuildPointList(const GINFO& info)
{
    // The count may be 0 here, because BuildOtherRecords also asks for this record when only an
    // extra value is set.
    const int count = std::clamp(info.pointCount, 0, 1024);
    std::vector<uint8> record((count * 8 + 47) & ~15, 0);
    PutHeader(record.data(), 0x7C, kShapeFlagAlways, kShapeHeaderBytes,
              uint32(record.size()) - kShapeHeaderBytes);
    PutField(record.data() + 16, uint32(info.extraValues[0]));
    PutField(record.data() + 20, uint32(info.extraValues[1]));
    PutField(record.data() + 28, uint32(count));
    for (int i = 0; i < count; ++i)
    {
        PutField(record.data() + kShapeHeaderBytes + 8 * i, uint32(info.points[i][0]));
        PutField(record.data() + kShapeHeaderBytes + 8 * i + 4, uint32(info.points[i][1]));
    }
    return record;
}

std::vector<uint8> BuildComment(const GINFO& info)
{
    const size_t length = strnlen(info.comment, sizeof(info.comment) - 1);
    std::vector<uint8> record =
        ShortRecord(0x6F, uint32(length + 32) & ~15u, info.comment, uint32(length + 1));
    // A comment that fills its whole field may have no terminator, and then the last byte copied
    // above is not zero. This write ends the text in either case.
    record[kShapeShortHeaderBytes + length] = 0;
    return record;
}

bool IsExtended(const GINFO& info)
{
    return info.size >= kGInfoExtendedSize;
}

int32 DataAlignment(const GINFO& info)
{
    // The low three bytes of the code must be 'h', 'p', 'F'. The alignment field is used only with
    // that mark and the exact extended size.
    const bool ownCode =
        ((info.code >> 16) & 0xFF) == 'h' && ((info.code >> 8) & 0xFF) == 'p' && (info.code & 0xFF) == 'F';
    if (info.size != kGInfoExtendedSize || !ownCode)
        return 0;
    const int32 alignment = info.dataAlignment;
    // Returned as a mask, so 64 gives 63. An alignment of 1, 0 or less gives 0.
    return alignment > 0 ? alignment - 1 : 0;
}

// Fills the entry's parts that do not depend on the image. User data fields are read only after
// the size check shows that the info record has them.
void BuildOtherRecords(const sShapePlan& p, const GINFO& info, ShapeEntry& entry)
{
    // The special forms store intensity or alpha and not indices, so they get no palette.
    if (info.paletteCount > 0 && (p.f & kShapeFNoPalette) == 0 && p.form == eForm::kPlain)
        entry.palette = BuildPalette(p, info);
    if (p.f & kShapeFAttachment)
        entry.attachment = BuildAttachment();
    if (IsExtended(info))
    {
        const int32 size = info.userDataSize;
        if (size > 0 && size <= kLargestUserData)
            entry.userData = BuildUserData(size);
    }
    if ((p.f & kShapeFNoPointList) == 0 &&
        (info.pointCount > 0 || info.extraValues[0] || info.extraValues[1]))
        entry.pointList = BuildPointList(info);
    if ((p.f & kShapeFNoComment) == 0 && info.comment[0] != 0)
        entry.comment = BuildComment(info);
    entry.name.assign(info.name, strnlen(info.name, sizeof(info.name)));
    entry.flags = p.f;
    entry.dataAlignment = DataAlignment(info);
}
} // namespace

// Replaces the entry at an index that must already exist in the list. Returns 0 for bad arguments
// or when a wanted image could not be built, but in the second case the entry's other records are
// still filled.
int SHPWAddShape(ShapeList* list, const GINFO* info, const char* pixels, int pitch, int index, int, int)
{
    if (list == nullptr || info == nullptr || index < 0 || size_t(index) >= list->entries.size())
        return 0;
    ShapeEntry& entry = list->entries[size_t(index)];
    // Clears the entry first, so that a failed image does not leave the records of an earlier
    // call.
    entry = ShapeEntry();
    const sShapePlan plan = Plan(*info);
    int result = 1;
    // A palette-only entry needs no pixels and counts as a success.
    if ((plan.f & kShapeFPaletteOnly) == 0)
    {
        if (IsBuildable(plan, pixels, pitch))
            entry.image = BuildImage(plan, *info, reinterpret_cast<const uint8*>(pixels), pitch);
        result = entry.image.empty() ? 0 : 1;
    }
    BuildOtherRecords(plan, *info, entry);
    return result;
}
