// Windows and OS/2 bitmaps: indexed, 5-5-5, bit-field and true-colour images,
// raw or run-length encoded (RLE8, RLE4).
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoByteOutput.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/cPictavoStreamReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32 kBMPCode = 0x2E424D50;
// Pixels per metre divided by this give pixels per inch: 2835 / 39.37008 is about 72. Headers
// multiplies by it to go back.
constexpr double kMetresPerInch = 39.37008;

// BMP_info puts this value into the record's variant, and BMPWriteLayout picks the header kind
// from it, so reader and writer must agree on the numbers.
enum eBMPVariant : int
{
    kWindows = 0,
    kOS2 = 1,
    kVersion4 = 2,
    // A 40-byte header with compression 3, whose three masks lie behind the header and not inside
    // it.
    kBitFields = 3,
};

struct sBMPHeader
{
    uint32 dataOffset = 0;
    uint32 headerSize = 0;
    int variant = kWindows;
    // Width and height are kept in 64 bits so that signed and unsigned file fields both fit and
    // can be checked before they are narrowed.
    int64 width = 0;
    int64 storedHeight = 0;
    uint32 bits = 0;
    uint32 compression = 0;
    int32 pixelsPerMetre = 0;
    uint32 coloursUsed = 0;
    uint32 masks[4] = {}; // red, green, blue, alpha
    // Where the palette begins, counted from the start of the file.
    uint64 paletteOffset = 0;
    uint32 paletteEntryBytes = 4;
};

// The number of rows without the sign that gives their order. The 64-bit field lets even
// -2147483648 be negated without overflow.
uint64 Height(const sBMPHeader& h)
{
    return uint64(h.storedHeight < 0 ? -h.storedHeight : h.storedHeight);
}

bool IsKnownDepth(uint32 bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The layout used when the file brings no masks: 5-5-5 at 16 bits, 8-8-8 otherwise. The alpha mask
// of 0 makes StoreMasked write 255.
void DefaultMasks(sBMPHeader& h)
{
    if (h.bits == 16)
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    else
        h.masks[0] = 0x00FF0000, h.masks[1] = 0x0000FF00, h.masks[2] = 0x000000FF;
    h.masks[3] = 0;
}

// Reads and checks the headers. Depths, compressions and sizes outside what
// this codec decodes are refused here, before anything is allocated.
bool ReadHeader(cPictavoStreamReader& in, sBMPHeader& h)
{
    in.Seek(10);
    h.dataOffset = in.U32();
    h.headerSize = in.U32();
    // The 12-byte header has unsigned 16-bit sizes, three-byte palette entries and no compression,
    // resolution or colour count, so those fields keep their defaults.
    if (h.headerSize == 12)
    {
        h.variant = kOS2;
        h.width = in.U16();
        h.storedHeight = in.U16();
        in.Skip(2);
        h.bits = in.U16();
        h.paletteEntryBytes = 3;
    }
    else
    {
        if (h.headerSize < 40)
            return false;
        // The casts keep the sign: a negative height marks rows stored from the top down, and a
        // negative width is refused below.
        h.width = int32(in.U32());
        h.storedHeight = int32(in.U32());
        in.Skip(2);
        h.bits = in.U16();
        h.compression = in.U32();
        in.Skip(4);
        h.pixelsPerMetre = int32(in.U32());
        in.Skip(4);
        h.coloursUsed = in.U32();
        in.Skip(4);
        if (h.headerSize == 108)
            h.variant = kVersion4;
        else if (h.headerSize == 40 && h.compression == 3)
            h.variant = kBitFields;
    }
    // A depth of 0 is taken as 8. This has to come before the masks, the depth check and the
    // palette size, which all use the depth.
    if (h.bits == 0)
        h.bits = 8;
    DefaultMasks(h);
    // The reader now stands at byte 54 for both kinds. In the 108-byte header the masks are part
    // of the header; after the 40-byte one they are 12 extra bytes.
    if (h.variant == kVersion4 || h.variant == kBitFields)
    {
        for (int i = 0; i < 3; ++i)
            h.masks[i] = in.U32();
        // A fourth mask is taken only from a 32-bit image with the 108-byte header; in the other
        // cases alpha counts as absent.
        h.masks[3] = (h.variant == kVersion4 && h.bits == 32) ? in.U32() : 0;
    }
    // This gives 26 for the OS/2 header, 54 for the plain 40-byte one, 66 with masks behind it and
    // 122 for the 108-byte one.
    h.paletteOffset = 14 + uint64(h.headerSize) + (h.variant == kBitFields ? 12 : 0);
    // The reads above are not tested one by one; this single test stands for them, so no header
    // value may be relied on before it.
    if (in.Failed() || !IsKnownDepth(h.bits) || h.width <= 0 || h.storedHeight == 0)
        return false;
    // The width is tested first because the cast to uint32 would cut off high bits, and the height
    // is capped for the same reason.
    if (h.width > int64(kMaxImageSide) ||
        !IsImageSizeAllowed(uint32(h.width), uint32(std::min<uint64>(Height(h), ~0u))))
        return false;
    // Run-length data must match its depth here, since ReadRunRow later tells nibbles from bytes
    // by the depth alone.
    if (h.compression > 3 || (h.compression == 1 && h.bits != 8) || (h.compression == 2 && h.bits != 4) ||
        (h.compression == 3 && h.bits != 16 && h.bits != 32))
        return false;
    return true;
}

int MaskBits(uint32 mask)
{
    int count = 0;
    for (; mask != 0; mask >>= 1)
        count += mask & 1;
    return count;
}

// The number of zero bits below the mask's lowest set bit: 5 for 0x03E0. An empty mask gives 0 and
// does not loop forever.
int MaskShift(uint32 mask)
{
    int shift = 0;
    for (; mask != 0 && (mask & 1) == 0; mask >>= 1)
        ++shift;
    return shift;
}

// A channel under a mask scaled to 0..255. A mask of no bits gives 0, and a
// 32-bit mask is scaled in 64 bits.
uint32 Channel(uint32 pixel, uint32 mask)
{
    const int n = MaskBits(mask);
    if (n == 0)
        return 0;
    const uint64 c = (pixel & mask) >> MaskShift(mask);
    const uint64 top = (uint64(1) << n) - 1;
    // Adding half the range before dividing rounds to the nearest value. With five bits, 16
    // becomes (16 * 255 + 16) / 31 = 132 and 31 becomes 255.
    return uint32((c * 255 + (uint64(1) << (n - 1))) / top);
}

// Callers ask only for depths up to 8. A stored count of 0 stands for the full 2^bits, and larger
// counts stop at 256, the most that a one-byte index can reach.
uint32 PaletteCount(const sBMPHeader& h)
{
    const uint32 full = 1u << h.bits;
    const uint32 used = h.variant == kOS2 || h.coloursUsed == 0 ? full : h.coloursUsed;
    return std::min(used, 256u);
}

bool ReadPalette(cPictavoStreamReader& in, const sBMPHeader& h, GINFO* info)
{
    const uint32 count = PaletteCount(h);
    if (!in.Seek(h.paletteOffset))
        return false;
    // These two flags tell a fourth byte that carries alpha from one that is mere filler, which
    // can be known only after the last entry.
    bool allZero = true, allOpaque = true;
    for (uint32 i = 0; i < count; ++i)
    {
        const uint32 b = in.U8(), g = in.U8(), r = in.U8();
        const uint32 a = h.paletteEntryBytes == 4 ? in.U8() : 255;
        allZero = allZero && a == 0;
        allOpaque = allOpaque && a == 255;
        info->palette[i] = GPaletteEntry(r, g, b, a);
    }
    // Fourth bytes that are all 0 would make the whole image invisible, so they are read as filler
    // and the entries become opaque.
    if (h.paletteEntryBytes == 4 && allZero)
        for (uint32 i = 0; i < count; ++i)
            info->palette[i] |= 0xFF000000;
    // Alpha is reported only when the fourth bytes are neither all 0 nor all 255.
    info->alphaBits = (h.paletteEntryBytes == 4 && !allZero && !allOpaque) ? 8 : 0;
    info->paletteCount = int32(count);
    return !in.Failed();
}

// Direct images are always handed out as 32-bit pixels; the file's own depth and channel widths
// are recorded beside that, and BMPWriteLayout uses the widths to choose a depth when saving.
void FillDirectInfo(const sBMPHeader& h, GINFO* info)
{
    info->bitsPerPixel = 32;
    info->fileBitsPerPixel = int32(h.bits);
    if (h.variant == kVersion4 || h.variant == kBitFields)
    {
        info->redBits = MaskBits(h.masks[0]);
        info->greenBits = MaskBits(h.masks[1]);
        info->blueBits = MaskBits(h.masks[2]);
        info->alphaBits = MaskBits(h.masks[3]);
    }
    else if (h.bits == 16)
    {
        // Plain 16-bit files use 15 bits for colour. On writing, 5 + 5 + 5 = 15 is rounded up to a
        // depth of 16 again.
        info->fileBitsPerPixel = 15;
        info->redBits = info->greenBits = info->blueBits = 5;
    }
    else
        info->redBits = info->greenBits = info->blueBits = 8;
}

// The reader of one frame's rows.
class cBMPRows
{
public:
    // The stream reader and header are held by reference and must outlive this object.
    cBMPRows(cPictavoStreamReader& in, const sBMPHeader& h) : mIn(in), mH(h), mWidth(uint32(h.width)) {}

    // Must succeed before the first ReadRow: it moves to the pixel data and sizes mRaw, whose
    // being empty is what marks a run-length image.
    bool Start()
    {
        uint64 offset = mH.dataOffset;
        // An offset of 0 means the pixels follow the palette directly: 54 + 256 * 4 = 1078 for a
        // full 8-bit palette.
        if (offset == 0)
            offset = mH.paletteOffset + (mH.bits <= 8 ? uint64(PaletteCount(mH)) * mH.paletteEntryBytes : 0);
        // Raw rows fill whole four-byte units: ten 24-bit pixels take 240 bits, so (240 + 31) / 32
        // * 4 = 32 bytes, the last two being padding.
        if (mH.compression != 1 && mH.compression != 2)
            mRaw.resize(size_t((uint64(mWidth) * mH.bits + 31) / 32 * 4));
        return mIn.Seek(offset);
    }

    bool ReadRow(uint8* to) { return mRaw.empty() ? ReadRunRow(to) : ReadRawRow(to); }

private:
    bool ReadRawRow(uint8* to)
    {
        if (!mIn.Read(mRaw.data(), mRaw.size()))
            return false;
        const uint8* p = mRaw.data();
        for (uint32 x = 0; x < mWidth; ++x)
        {
            switch (mH.bits)
            {
            case 1:
                // The leftmost pixel sits in the highest bit, and at depth 4 in the high nibble.
                to[x] = (p[x / 8] >> (7 - x % 8)) & 1;
                break;
            case 4:
                to[x] = (p[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
                break;
            case 8:
                to[x] = p[x];
                break;
            case 24:
                // The file stores blue, green, red, so the bytes are taken in reverse.
                StoreWord(to + 4 * x, GPaletteEntry(p[3 * x + 2], p[3 * x + 1], p[3 * x]));
                break;
            case 16:
                StoreMasked(to + 4 * x, uint32(p[2 * x]) | uint32(p[2 * x + 1]) << 8);
                break;
            default:
                StoreMasked(to + 4 * x, uint32(p[4 * x]) | uint32(p[4 * x + 1]) << 8 |
                                            uint32(p[4 * x + 2]) << 16 | uint32(p[4 * x + 3]) << 24);
                break;
            }
        }
        return true;
    }

    // Without an alpha mask the pixel is opaque; Channel would give 0 for it.
    void StoreMasked(uint8* to, uint32 pixel)
    {
        const uint32 alpha = mH.masks[3] != 0 ? Channel(pixel, mH.masks[3]) : 255;
        StoreWord(to, GPaletteEntry(Channel(pixel, mH.masks[0]), Channel(pixel, mH.masks[1]),
                                    Channel(pixel, mH.masks[2]), alpha));
    }

    // Writes the low byte first whatever the machine's byte order, so a pixel lies in memory as
    // blue, green, red, alpha. SourceWord reads it back the same way.
    static void StoreWord(uint8* to, uint32 word)
    {
        to[0] = uint8(word), to[1] = uint8(word >> 8), to[2] = uint8(word >> 16), to[3] = uint8(word >> 24);
    }

    // Counts pixels beyond the width but does not store them, so an absolute run that is too long
    // cannot leave the row, while x still ends the loop.
    void Put(uint8* to, uint32& x, uint8 index)
    {
        if (x < mWidth)
            to[x] = index;
        ++x;
    }

    // Pairs of bytes: runs, absolute runs, and the escapes that end a row.
    bool ReadRunRow(uint8* to)
    {
        const bool nibbles = mH.bits == 4;
        // Bytes used by this row, needed for the alignment skip at its end.
        uint64 taken = 0;
        uint32 x = 0;
        while (x < mWidth)
        {
            const uint8 count = mIn.U8();
            const uint8 value = mIn.U8();
            taken += 2;
            if (mIn.Failed())
                return false;
            if (count > 0)
            {
                // In RLE4 the two nibbles alternate, high one first: count 5 with value 0x12 gives
                // 1, 2, 1, 2, 1.
                for (uint32 i = 0; i < count && x < mWidth; ++i)
                    Put(to, x, nibbles ? uint8((i % 2 ? value : value >> 4) & 0xF) : value);
                continue;
            }
            if (value > 2)
            {
                const uint32 bytes = nibbles ? (value + 1u) / 2 : value;
                // Absolute runs are padded to an even length: five nibbles take 3 bytes and one of
                // padding. The largest RLE8 run, 255, becomes 256 and just fits the buffer.
                const uint32 padded = bytes + (bytes & 1);
                uint8 absolute[256];
                if (!mIn.Read(absolute, padded))
                    return false;
                taken += padded;
                for (uint32 i = 0; i < value; ++i)
                    Put(to, x, nibbles ? uint8((absolute[i / 2] >> (i % 2 ? 0 : 4)) & 0xF) : absolute[i]);
                continue;
            }
            // A row that reaches its width stops without reading its own end-of-line pair. After a
            // single run it has taken 2 bytes and the skip below passes over the pair; after two
            // runs it has taken 4, nothing is skipped, and the pair turns up here at x == 0, where
            // it must not end the new row.
            if (x > 0)
                break;
        }
        // Rows of runs are aligned to four bytes; the last may lack its padding.
        mIn.Skip(std::min<uint64>((4 - taken % 4) % 4, mIn.Remaining()));
        return true;
    }

    cPictavoStreamReader& mIn;
    const sBMPHeader& mH;
    uint32 mWidth;
    std::vector<uint8> mRaw;
};

// The caller may pass any record, so size and pixel format are compared with the header read
// afresh. The pitch must hold a full row, or rows would overlap in the caller's buffer.
bool RecordMatches(const sBMPHeader& h, const GINFO* info, int pitch)
{
    const int bits = h.bits <= 8 ? 8 : 32;
    return int64(info->width) == h.width && uint64(info->height) == Height(h) && info->bitsPerPixel == bits &&
           int64(pitch) >= h.width * (bits / 8);
}
} // namespace

GABOUT* BMP_about()
{
    return GNewAbout({kBMPCode,
                      0x000093D7,
                      0,
                      100,
                      0x42494E41,
                      kBMPCode,
                      {".bmp"},
                      "1.27",
                      "BMP",
                      "BMP",
                      "Windows BMP",
                      0});
}

// Looks only at the two letters, from the start of the stream wherever it stood; the rest of the
// header is judged later by ReadHeader.
int BMP_is(GSTREAM* stream)
{
    char start[2];
    if (!gseek(stream, 0) || gread(stream, start, 2) != 2)
        return 0;
    return start[0] == 'B' && start[1] == 'M' ? 100 : 0;
}

int BMP_open(GINSTANCE** instance, GSTREAM* stream, const char*, bool)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(kBMPCode, stream, 1);
    return *instance != nullptr ? 1 : 0;
}

// A file holds one image, so only frame 0 exists. The returned record belongs to the caller; on a
// palette failure it is freed here.
GINFO* BMP_info(GINSTANCE* instance, int frame)
{
    if (instance == nullptr || frame != 0)
        return nullptr;
    cPictavoStreamReader in(instance->stream);
    sBMPHeader h;
    if (!ReadHeader(in, h))
        return nullptr;
    GINFO* info = GNewInfo(kBMPCode, frame);
    if (info == nullptr)
        return nullptr;
    info->variant = h.variant;
    info->width = int32(h.width);
    info->height = int32(Height(h));
    info->quality = 100;
    // RLE8 and RLE4 are both reported as 1; the writer takes any nonzero value as a wish for
    // compression.
    info->compression = (h.compression == 1 || h.compression == 2) ? 1 : 0;
    info->resolution = float(h.pixelsPerMetre / kMetresPerInch);
    if (h.bits <= 8)
    {
        info->bitsPerPixel = 8;
        info->fileBitsPerPixel = int32(h.bits);
        info->redBits = info->greenBits = info->blueBits = 8;
        if (!ReadPalette(in, h, info))
        {
            gfree(info);
            return nullptr;
        }
    }
    else
        FillDirectInfo(h, info);
    return info;
}

// Parses the header again and does not rely on an earlier BMP_info call. If a row fails the result
// is 0, though rows decoded before it are already in the buffer.
int BMP_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    cPictavoStreamReader in(instance->stream);
    sBMPHeader h;
    if (!ReadHeader(in, h) || !RecordMatches(h, info, pitch))
        return 0;
    cBMPRows rows(in, h);
    if (!rows.Start())
        return 0;
    const uint64 height = Height(h);
    for (uint64 y = 0; y < height; ++y)
    {
        // A positive stored height means the bottom row comes first: with three rows, they go to
        // 2, 1, 0.
        const uint64 row = h.storedHeight < 0 ? y : height - 1 - y;
        if (!rows.ReadRow(reinterpret_cast<uint8*>(pixels) + size_t(row) * size_t(pitch)))
            return 0;
    }
    return 1;
}

// Frees the instance only; the stream is not closed here.
int BMP_close(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 0;
    gfree(instance);
    return 1;
}

namespace
{
// What the writer stores: header kind, depth, compression and the channel
// bit counts (alpha, red, green, blue) packed up from bit 0 as blue, green,
// red, alpha.
struct sBMPWriteLayout
{
    uint32 headerSize = 40;
    uint32 depth = 24;
    uint32 compression = 0;
    uint32 bits[4] = {0, 8, 8, 8}; // alpha, red, green, blue
    uint32 masks[4] = {};          // red, green, blue, alpha
    bool writeMasks = false;
};

// The smallest depth among those written that holds the sum: 15 gives 16, 17 gives 24, 25 gives
// 32.
uint32 RoundDepth(uint32 sum)
{
    for (uint32 depth : {1u, 4u, 8u, 16u, 24u})
        if (sum <= depth)
            return depth;
    return 32;
}

// The test for 32 is needed because shifting a 32-bit value by 32 is undefined.
uint32 Ones(uint32 n)
{
    return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
}

void SetChannels(sBMPWriteLayout& l, uint32 a, uint32 r, uint32 g, uint32 b)
{
    l.bits[0] = a, l.bits[1] = r, l.bits[2] = g, l.bits[3] = b;
}

// Stacks the channels from bit 0 as Pack does, so the stored masks describe the packed pixels. For
// 5-6-5 this gives 0xF800, 0x07E0 and 0x001F.
void MasksFromBits(sBMPWriteLayout& l)
{
    const uint32 a = l.bits[0], r = l.bits[1], g = l.bits[2], b = l.bits[3];
    l.masks[0] = Ones(r) << (g + b);
    l.masks[1] = Ones(g) << b;
    l.masks[2] = Ones(b);
    l.masks[3] = Ones(a) << (r + g + b);
}

// Settles everything about the format before a row is written, from the record's variant, channel
// widths and depth. Headers and the row writers then follow this one result, which keeps header
// and data in agreement.
sBMPWriteLayout BMPWriteLayout(const GINFO* info)
{
    sBMPWriteLayout l;
    const auto clampBits = [](int32 v) { return uint32(std::clamp(v, 0, 8)); };
    SetChannels(l, clampBits(info->alphaBits), clampBits(info->redBits), clampBits(info->greenBits),
                clampBits(info->blueBits));
    if (info->bitsPerPixel == 32)
        l.depth = RoundDepth(l.bits[0] + l.bits[1] + l.bits[2] + l.bits[3]);
    else
        l.depth = RoundDepth(info->fileBitsPerPixel > 7 ? 8 : uint32(std::max(info->fileBitsPerPixel, 1)));
    if (info->variant == kBitFields && l.depth > 8)
    {
        if (l.depth == 16 && l.bits[0] + l.bits[1] + l.bits[2] + l.bits[3] > 16)
            l.depth = 32;
        // Masks go with 16 or 32 bits only, the same rule ReadHeader applies to compression 3.
        if (l.depth == 24)
            l.depth = 32;
        l.compression = 3;
        l.writeMasks = true;
        MasksFromBits(l);
    }
    else if (info->variant == kVersion4)
    {
        l.headerSize = 108;
        if (info->alphaBits > 0 && l.depth > 8)
        {
            l.depth = 32;
            SetChannels(l, 8, 8, 8, 8);
        }
        else if (!(l.depth == 16 && l.bits[1] <= 5 && l.bits[3] <= 5 && l.bits[2] <= 6))
        {
            l.bits[0] = 0;
            if (l.depth == 24 || l.depth == 32)
                SetChannels(l, 0, 8, 8, 8);
        }
        else
        {
            l.compression = 3;
            if (l.bits[2] == 6)
                SetChannels(l, 0, 5, 6, 5);
            else
                SetChannels(l, 1, 5, 5, 5);
        }
        // Has to follow the choices above, since the masks are computed from the final channel
        // widths.
        if (l.depth > 8)
            MasksFromBits(l);
    }
    else
    {
        // Only depth 8 is run-length encoded; an RLE4 image is written back as raw nibbles.
        if (l.depth == 8 && info->compression != 0)
            l.compression = 1;
        else if (l.depth == 32)
            SetChannels(l, 8, 8, 8, 8);
        else if (l.depth == 16)
        {
            if (info->variant == 4)
                SetChannels(l, 0, 5, 6, 5);
            else
                SetChannels(l, 1, 5, 5, 5);
        }
    }
    return l;
}

// Scales 0..255 down to the given width, rounded: 132 in five bits is (31 * 132 + 128) / 255 = 16,
// the value Channel turned into 132. A width of 0 gives 0.
uint32 Reduce(uint32 v, uint32 bits)
{
    return (Ones(bits) * v + 128) / 255;
}

// A 0xAARRGGBB word packed up from bit 0: blue, green, red, alpha.
uint32 Pack(uint32 word, const sBMPWriteLayout& l)
{
    const uint32 a = word >> 24, r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
    const uint32 bitsA = l.bits[0], bitsR = l.bits[1], bitsG = l.bits[2], bitsB = l.bits[3];
    uint64 packed = Reduce(b, bitsB);
    packed |= uint64(Reduce(g, bitsG)) << bitsB;
    packed |= uint64(Reduce(r, bitsR)) << (bitsB + bitsG);
    packed |= uint64(Reduce(a, bitsA)) << (bitsB + bitsG + bitsR);
    return uint32(packed);
}

uint32 SourceWord(const GINFO* info, const uint8* row, int x)
{
    if (info->bitsPerPixel == 8)
        return info->palette[row[x]];
    return uint32(row[4 * x]) | uint32(row[4 * x + 1]) << 8 | uint32(row[4 * x + 2]) << 16 |
           uint32(row[4 * x + 3]) << 24;
}

// Appends one raw row. At depth 4 the indices 1, 2, 3 become 0x12, 0x30 and two bytes of padding.
void BMPwriteline(std::vector<uint8>& out, const GINFO* info, const sBMPWriteLayout& l, const uint8* row)
{
    const size_t start = out.size();
    const int width = info->width;
    if (l.depth <= 8)
    {
        const uint32 perByte = 8 / l.depth;
        for (int x = 0; x < width; x += int(perByte))
        {
            uint32 byte = 0;
            for (uint32 k = 0; k < perByte; ++k)
            {
                // Pixels past the row's end count as 0, and the mask keeps a large index from
                // spilling into its neighbour's bits.
                const uint32 index = x + int(k) < width ? row[x + int(k)] & Ones(l.depth) : 0;
                byte |= index << (8 - l.depth * (k + 1));
            }
            out.push_back(uint8(byte));
        }
    }
    else
        for (int x = 0; x < width; ++x)
        {
            const uint32 word = SourceWord(info, row, x);
            if (l.depth == 24)
            {
                out.push_back(uint8(word));
                out.push_back(uint8(word >> 8));
                out.push_back(uint8(word >> 16));
            }
            else if (l.depth == 16)
                Put16(out, Pack(word, l));
            else
                Put32(out, Pack(word, l));
        }
    while ((out.size() - start) % 4 != 0)
        out.push_back(0);
}

// The length of the run beginning at x, at least 1 and at most limit. x must lie inside the row.
size_t EqualRun(const uint8* row, int x, int width, size_t limit)
{
    size_t n = 1;
    while (x + int(n) < width && n < limit && row[x + int(n)] == row[x])
        ++n;
    return n;
}

// RLE8: runs of equal indices, absolute runs of 3 to 254 others, and the
// end-of-line pair after every row.
void BMPwriteRLE8(std::vector<uint8>& out, const uint8* row, int width)
{
    for (int x = 0; x < width;)
    {
        const size_t run = EqualRun(row, x, width, 255);
        size_t literal = 0;
        // Collects pixels until a run of three or more begins, which is cheaper as a pair. The
        // limit of 3 spares EqualRun from measuring further than this test needs.
        if (run < 3)
            while (x + int(literal) < width && literal < 254 && EqualRun(row, x + int(literal), width, 3) < 3)
                ++literal;
        // Absolute counts of 0, 1 and 2 are escapes, so one or two odd pixels go out as short
        // runs. The row 7, 8, 5, 5, 5 becomes (1, 7), (1, 8), (3, 5).
        if (literal < 3)
        {
            out.push_back(uint8(run));
            out.push_back(row[x]);
            x += int(run);
            continue;
        }
        out.push_back(0);
        out.push_back(uint8(literal));
        out.insert(out.end(), row + x, row + x + literal);
        // Keeps the data on an even byte, as ReadRunRow expects. The count written before does not
        // include this byte.
        if (literal % 2)
            out.push_back(0);
        x += int(literal);
    }
    out.push_back(0);
    out.push_back(0);
}

// Everything that stands before the pixels. It needs the size of the finished pixel data, so it is
// built after the rows.
std::vector<uint8> Headers(const GINFO* info, const sBMPWriteLayout& l, size_t imageSize)
{
    const uint32 paletteCount = l.depth <= 8 ? uint32(std::clamp(info->paletteCount, 0, 256)) : 0;
    // Must equal the number of bytes appended below, as readers go to this place for the pixels.
    const uint32 offset = 14 + l.headerSize + (l.writeMasks ? 12 : 0) + 4 * paletteCount;
    std::vector<uint8> out = {'B', 'M'};
    Put32(out, uint32(offset + imageSize));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, l.headerSize);
    Put32(out, uint32(info->width));
    // The height is written positive, which promises the bottom row first; BMP_write feeds its
    // rows in that order.
    Put32(out, uint32(info->height));
    Put16(out, 1);
    Put16(out, l.depth);
    Put32(out, l.compression);
    Put32(out, uint32(imageSize));
    // 72 pixels per inch become 2835 per metre. Infinite or undefined values become 0 and the rest
    // are clamped, because converting an out-of-range double to an integer is undefined.
    const double perMetre =
        std::isfinite(info->resolution) ? std::round(info->resolution * kMetresPerInch) : 0;
    const auto ppm = uint32(std::clamp(perMetre, 0.0, 2147483647.0));
    Put32(out, ppm);
    Put32(out, ppm);
    Put32(out, paletteCount);
    Put32(out, 0);
    if (l.writeMasks)
        for (int i = 0; i < 3; ++i)
            Put32(out, l.masks[i]);
    if (l.headerSize == 108)
    {
        for (int i = 0; i < 4; ++i)
            Put32(out, l.masks[i]);
        // The 40 bytes above, four masks, this word and 48 zeros add up to the 108 bytes
        // announced.
        Put32(out, 1);
        out.insert(out.end(), 48, 0);
    }
    for (uint32 i = 0; i < paletteCount; ++i)
    {
        const uint32 entry = info->palette[i];
        out.push_back(uint8(entry));
        out.push_back(uint8(entry >> 8));
        out.push_back(uint8(entry >> 16));
        // Without alpha the fourth byte is 255 throughout, which ReadPalette recognises as opaque.
        out.push_back(info->alphaBits > 0 ? uint8(entry >> 24) : 255);
    }
    return out;
}
} // namespace

int BMP_wopen(GINSTANCE** instance, GSTREAM* stream, const char*, int)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(0, stream, 1);
    return *instance != nullptr ? 1 : 0;
}

int BMP_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    // Only the two pixel formats that BMP_info hands out are accepted, and the size and pitch are
    // checked before any row is touched.
    if ((info->bitsPerPixel != 8 && info->bitsPerPixel != 32) || info->width <= 0 || info->height <= 0 ||
        !IsImageSizeAllowed(uint32(info->width), uint32(info->height)) ||
        int64(pitch) < int64(info->width) * (info->bitsPerPixel / 8))
        return 0;
    const sBMPWriteLayout layout = BMPWriteLayout(info);
    std::vector<uint8> data;
    // The rows are gathered in memory first because the length of run-length data is known only at
    // the end, while the headers that state it come first in the stream.
    for (int y = info->height - 1; y >= 0; --y)
    {
        const auto* row = reinterpret_cast<const uint8*>(pixels) + size_t(y) * size_t(pitch);
        if (layout.compression == 1)
            BMPwriteRLE8(data, row, info->width);
        else
            BMPwriteline(data, info, layout, row);
    }
    const std::vector<uint8> headers = Headers(info, layout, data.size());
    if (gwrite(instance->stream, headers.data(), int(headers.size())) != int(headers.size()))
        return 0;
    return gwrite(instance->stream, data.data(), int(data.size())) == int(data.size()) ? 1 : 0;
}

// Nothing is left to flush: BMP_write has already sent the whole file.
int BMP_wclose(GINSTANCE* instance)
{
    return BMP_close(instance);
}
