// Truevision TGA: colour-mapped, true-colour and grey images, raw or with
// run-length packets.
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoByteOutput.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/cPictavoStreamReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32 kTGACode = 0x2E544741;
constexpr uint8 kRightToLeft = 0x10;
constexpr uint8 kTopToBottom = 0x20;

// Filled field by field and not copied from the file, because the compiler pads this struct while
// the file packs the same fields into 18 bytes.
struct sTGAHeader
{
    uint8 idLength, mapType, imageType;
    uint16 mapFirst, mapLength;
    uint8 mapEntrySize;
    uint16 x, y, width, height;
    uint8 depth, descriptor;
};

bool ReadHeader(cPictavoStreamReader& in, sTGAHeader& h)
{
    in.Seek(0);
    // The reads must keep the file's field order; the comma operator guarantees left to right.
    // Failure is tested once, after the last field.
    h.idLength = in.U8(), h.mapType = in.U8(), h.imageType = in.U8();
    h.mapFirst = in.U16(), h.mapLength = in.U16(), h.mapEntrySize = in.U8();
    h.x = in.U16(), h.y = in.U16(), h.width = in.U16(), h.height = in.U16();
    h.depth = in.U8(), h.descriptor = in.U8();
    return !in.Failed();
}

bool IsKnownType(uint8 type)
{
    // Types 9 to 11 are types 1 to 3 with packets: mapped, direct colour and grey.
    return type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
}

bool IsKnownDepth(uint8 depth)
{
    return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

uint32 MapBytes(const sTGAHeader& h)
{
    // Entry bits round up to whole bytes, so a 15-bit entry takes (15 + 7) / 8 = 2 bytes and 256
    // entries take 512.
    return h.mapType == 1 ? uint32(h.mapLength) * ((h.mapEntrySize + 7u) / 8u) : 0;
}

// Only the variants this codec reads: indices at 8 bits, direct colour at 15
// to 32 bits, and colour maps of 15 to 32 bits per entry.
bool IsReadable(const sTGAHeader& h, uint64 length)
{
    if (!IsKnownType(h.imageType) || !IsKnownDepth(h.depth) || h.mapType > 1)
        return false;
    const bool direct = h.imageType == 2 || h.imageType == 10;
    if (h.depth != 8 && !direct)
        return false;
    // Checked for direct colour images too: they may carry a map, and its byte size is needed to
    // find the pixels behind it.
    if (h.mapType == 1 && h.mapEntrySize != 15 && h.mapEntrySize != 16 && h.mapEntrySize != 24 &&
        h.mapEntrySize != 32)
        return false;
    if (h.width == 0 || h.height == 0 || !IsImageSizeAllowed(h.width, h.height))
        return false;
    // Header, id text and map must fit the stream, e.g. 18 + 0 + 768 = 786 bytes with 256 entries
    // of 24 bits. Pixel data is not counted here; if it is short, ReadRow fails.
    return 18 + uint64(h.idLength) + MapBytes(h) <= length;
}

uint32 Expand5(uint32 c)
{
    // Scales so that 31 becomes exactly 255, where a plain shift by 3 would stop at 248; 16
    // becomes 131.
    return c * 255 / 31;
}

// A 15/16-bit value as 0xAARRGGBB; alpha 255 without attribute bits or with
// bit 15 set.
uint32 From16(uint32 v, bool attribute)
{
    const uint32 alpha = !attribute || (v & 0x8000) ? 255 : 0;
    // For example 0x7C00 has red 31 and bit 15 clear: it gives 0xFFFF0000 without attribute bits
    // and 0x00FF0000 with them.
    return alpha << 24 | Expand5((v >> 10) & 31) << 16 | Expand5((v >> 5) & 31) << 8 | Expand5(v & 31);
}

int AttributeAlphaBits(const sTGAHeader& h)
{
    // The low four descriptor bits are a count, and a count of exactly 1 is what makes bit 15 mean
    // alpha; any other count yields 0 and so opaque 16-bit colours.
    return (h.descriptor & 0xF) == 1 ? 1 : 0;
}

void ReadColourMap(cPictavoStreamReader& in, const sTGAHeader& h, GINFO* info)
{
    in.Seek(18 + uint64(h.idLength));
    const bool attribute = AttributeAlphaBits(h) != 0;
    // Runs over the whole map even when part of it is dropped: with mapFirst 250 and 10 entries,
    // six land in 250 to 255 and four are discarded. A read failure is left for TGA_info to
    // notice.
    for (uint32 i = 0; i < h.mapLength; ++i)
    {
        uint32 entry;
        if (h.mapEntrySize <= 16)
            entry = From16(in.U16(), attribute);
        else
        {
            // The file stores blue first. Separate declarators are evaluated in order, which
            // arguments of a single call would not be, so the reads must not move into the
            // GPaletteEntry call.
            const uint32 b = in.U8(), g = in.U8(), r = in.U8();
            const uint32 a = h.mapEntrySize == 32 ? in.U8() : 255;
            entry = GPaletteEntry(r, g, b, a);
        }
        // Entries that would land past index 255 are read over and dropped.
        if (uint32(h.mapFirst) + i < 256)
            info->palette[h.mapFirst + i] = entry;
    }
}

void FillInfo(cPictavoStreamReader& in, const sTGAHeader& h, GINFO* info)
{
    info->width = h.width;
    info->height = h.height;
    info->quality = 100;
    info->dataSize = int32(in.Length());
    info->x = (h.descriptor & kRightToLeft) ? -int32(h.x) : int32(h.x);
    // The sign carries the row direction: a bottom-up image with y 10 is reported as -10, and
    // Header negates it again when writing.
    info->y = (h.descriptor & kTopToBottom) ? int32(h.y) : -int32(h.y);
    info->compression = h.imageType >= 9 ? 1 : 0;
    if (h.depth == 32)
        info->alphaBits = 8;
    else if (h.depth == 15 || h.depth == 16 || (h.depth == 8 && h.mapType == 1 && h.mapEntrySize <= 16))
        info->alphaBits = AttributeAlphaBits(h);
    if (h.depth >= 15)
    {
        // Direct colour reaches the caller as 32-bit words whatever the file holds;
        // fileBitsPerPixel and the channel bits tell the file's own precision.
        info->bitsPerPixel = 32;
        info->fileBitsPerPixel = h.depth == 16 ? 15 : h.depth;
        const int channel = h.depth <= 16 ? 5 : 8;
        info->redBits = info->greenBits = info->blueBits = channel;
        info->alphaBits = h.depth == 32 ? 8 : 0;
        return;
    }
    info->bitsPerPixel = 8;
    info->fileBitsPerPixel = 8;
    info->redBits = info->greenBits = info->blueBits = 8;
    const bool mapped = h.imageType == 1 || h.imageType == 9;
    // Grey and direct 8-bit images index the full ramp.
    info->paletteCount = std::min(256, mapped ? int(h.mapLength) : 256);
    info->firstPaletteIndex = h.mapFirst;
    if (h.mapType == 1)
    {
        // Entries of 15 or 16 bits match neither test and keep the alpha bits chosen further up.
        if (h.mapEntrySize == 32)
            info->alphaBits = 8;
        else if (h.mapEntrySize == 24)
            info->alphaBits = 0;
        ReadColourMap(in, h, info);
    }
    else
    {
        info->alphaBits = 0;
        // Without a map, index i stands for grey i, so the pixels can be passed on as indices; 128
        // shows as 0xFF808080.
        for (uint32 i = 0; i < 256; ++i)
            info->palette[i] = GPaletteEntry(i, i, i);
    }
}

// One file pixel as the caller's bytes: an index, or a 0xAARRGGBB word.
void StorePixel(const uint8* p, uint8 depth, bool attribute, uint8* to)
{
    // Writes one byte at depth 8 and four at the other depths, which is the outBytes step ReadRow
    // uses. The default case is depth 32, since IsReadable has refused unknown depths.
    uint32 word;
    switch (depth)
    {
    case 8:
        *to = p[0];
        return;
    case 15:
    case 16:
        word = From16(uint32(p[0]) | uint32(p[1]) << 8, attribute);
        break;
    case 24:
        word = GPaletteEntry(p[2], p[1], p[0]);
        break;
    default:
        word = GPaletteEntry(p[2], p[1], p[0], p[3]);
        break;
    }
    // Stored byte by byte, so the order is B, G, R, A on a host of either endianness.
    to[0] = uint8(word), to[1] = uint8(word >> 8), to[2] = uint8(word >> 16), to[3] = uint8(word >> 24);
}

// Reads one row of width pixels (raw or in packets that end with the row).
bool ReadRow(cPictavoStreamReader& in, const sTGAHeader& h, bool packets, bool attribute, uint8* row)
{
    const uint32 fileBytes = (h.depth + 7u) / 8u;
    const uint32 outBytes = h.depth == 8 ? 1 : 4;
    uint8 pixel[4] = {};
    for (uint32 x = 0; x < h.width;)
    {
        // A raw image is handled as if each pixel were a literal packet of one, without a header
        // byte.
        uint32 count = 1;
        bool run = false;
        if (packets)
        {
            const uint8 header = in.U8();
            // The top bit marks a run and the low seven bits hold the count less one: 0x83 is one
            // pixel repeated four times, 0x03 is four separate pixels.
            run = (header & 0x80) != 0;
            count = (header & 0x7Fu) + 1;
        }
        // A run stores its pixel once, so it is read before the loop and then reused for each
        // repeat.
        if (run && !in.Read(pixel, fileBytes))
            return false;
        // x also advances for dropped pixels, which ends the outer loop. The surplus of a packet
        // is not carried over, so the next row starts with a new packet.
        for (uint32 i = 0; i < count; ++i, ++x)
        {
            if (!run && !in.Read(pixel, fileBytes))
                return false;
            // Pixels past the row's end are read over and dropped.
            if (x < h.width)
                StorePixel(pixel, h.depth, attribute, row + size_t(x) * outBytes);
        }
        if (in.Failed())
            return false;
    }
    // The row is decoded left to right first and mirrored in place afterwards; a width of 5 swaps
    // 0 with 4 and 1 with 3. IsReadable has refused width 0, for which width - 1u would wrap.
    if (h.descriptor & kRightToLeft)
        for (uint32 left = 0, right = h.width - 1u; left < right; ++left, --right)
            for (uint32 k = 0; k < outBytes; ++k)
                std::swap(row[left * outBytes + k], row[right * outBytes + k]);
    return true;
}

// The record and pitch come from the caller, who sized the buffer by them, so they must agree with
// the header before rows are written. The 64-bit product cannot overflow, and a negative pitch is
// refused.
bool RecordMatches(const sTGAHeader& h, const GINFO* info, int pitch)
{
    const int bits = h.depth == 8 ? 8 : 32;
    return info->width == h.width && info->height == h.height && info->bitsPerPixel == bits &&
           int64(pitch) >= int64(h.width) * (bits / 8);
}

// ---- writing

bool IsOpaqueGreyPalette(const GINFO* info)
{
    for (int i = 0; i < std::min(info->paletteCount, 256); ++i)
    {
        // Only greyness matters, not the order of the entries, because PutPixel writes the entry's
        // value in place of the index.
        const uint32 e = info->palette[i];
        if ((e >> 24) != 255 || ((e >> 16) & 0xFF) != ((e >> 8) & 0xFF) || ((e >> 8) & 0xFF) != (e & 0xFF))
            return false;
    }
    return true;
}

// Worked out once per image and handed to Header and EncodeRow alike, so that the depth and type
// announced are those the pixels are stored in.
struct sTGAWriteLayout
{
    uint8 imageType, depth, mapEntrySize;
    bool grey, mapped;
};

uint8 MapEntrySize(const GINFO* info)
{
    // Small entries need exactly five bits in each colour and at most one of alpha. Otherwise just
    // an alpha depth of 8 selects 32 bits; the rest get 24 and store no alpha.
    if (info->redBits == 5 && info->greenBits == 5 && info->blueBits == 5 && info->alphaBits <= 1)
        return 16;
    return info->alphaBits == 8 ? 32 : 24;
}

sTGAWriteLayout TGAWriteLayout(const GINFO* info)
{
    // Adding 8 turns types 1, 2 and 3 into their packet forms 9, 10 and 11.
    const uint8 packed = info->compression != 0 ? 8 : 0;
    if (info->bitsPerPixel == 8)
    {
        if (IsOpaqueGreyPalette(info))
            return {uint8(3 + packed), 8, 0, true, false};
        return {uint8(1 + packed), 8, MapEntrySize(info), false, true};
    }
    uint8 depth = 24;
    // Tested before the alpha case because one alpha bit still fits in bit 15; eight-bit colours
    // with one alpha bit go on to depth 32.
    if (info->alphaBits <= 1 && info->redBits <= 5 && info->greenBits <= 5 && info->blueBits <= 5)
        depth = 16;
    else if (info->alphaBits > 0)
        depth = 32;
    return {uint8(2 + packed), depth, info->paletteCount > 0 ? MapEntrySize(info) : uint8(0), false,
            info->paletteCount > 0};
}

// A 0xAARRGGBB word in the file's depth.
void PutWord(std::vector<uint8>& out, uint32 word, uint8 depth, bool alpha)
{
    const uint32 a = word >> 24, r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
    if (depth == 16)
    {
        // One bit is left for alpha, so 128 and above count as opaque. Without alpha the bit is
        // set, and opaque red 0xFFFF0000 is packed as 0xFC00.
        const uint32 top = alpha ? (a >> 7) : 1;
        Put16(out, top << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        return;
    }
    out.push_back(uint8(b));
    out.push_back(uint8(g));
    out.push_back(uint8(r));
    if (depth == 32)
        out.push_back(uint8(a));
}

std::vector<uint8> Header(const GINFO* info, const sTGAWriteLayout& layout)
{
    // The leading 0 is the id length: no id text is written, so the map or the pixels follow the
    // header directly.
    std::vector<uint8> out = {0, uint8(layout.mapped ? 1 : 0), layout.imageType};
    const int first = std::clamp(info->firstPaletteIndex, 0, 255);
    Put16(out, layout.mapped ? uint32(first) : 0);
    // First index plus count stays within 256, which also bounds the palette loop below: first 250
    // with a count of 20 writes six entries.
    Put16(out, layout.mapped ? uint32(std::clamp(info->paletteCount, 0, 256 - first)) : 0);
    out.push_back(layout.mapped ? layout.mapEntrySize : 0);
    Put16(out, uint32(info->x));
    Put16(out, uint32(-info->y));
    Put16(out, uint32(info->width));
    Put16(out, uint32(info->height));
    out.push_back(layout.depth);
    // The clamp to 15 keeps the count out of the two direction bits. Both stay clear, which
    // declares the image left to right and bottom-up, as TGA_write stores it.
    out.push_back(uint8(std::clamp(info->alphaBits, 0, 15)));
    if (layout.mapped)
        for (int i = first; i < first + std::clamp(info->paletteCount, 0, 256 - first); ++i)
            PutWord(out, info->palette[i], layout.mapEntrySize, info->alphaBits > 0);
    return out;
}

// One source pixel as the file's bytes.
void PutPixel(std::vector<uint8>& out, const GINFO* info, const sTGAWriteLayout& layout, const uint8* row,
              int x)
{
    // With a grey palette the colour itself is stored: if entry 5 is 0xFF808080, index 5 is
    // written as 128.
    if (info->bitsPerPixel == 8)
        out.push_back(layout.grey ? uint8(info->palette[row[x]] & 0xFF) : row[x]);
    else
        PutWord(out,
                uint32(row[4 * x]) | uint32(row[4 * x + 1]) << 8 | uint32(row[4 * x + 2]) << 16 |
                    uint32(row[4 * x + 3]) << 24,
                layout.depth, info->alphaBits > 0);
}

bool SamePixel(const GINFO* info, const uint8* row, int a, int b)
{
    const int size = info->bitsPerPixel / 8;
    // Source pixels are compared, not stored ones. Two words that become equal at depth 16 still
    // count as different, which costs a little size but no correctness.
    return std::memcmp(row + a * size, row + b * size, size_t(size)) == 0;
}

// The length of the run of equal pixels starting at x, at most 128.
int RunLength(const GINFO* info, const uint8* row, int x)
{
    int n = 1;
    // The limit of 128 is what seven bits of count less one can express; the width test keeps a
    // run inside its row.
    while (x + n < info->width && n < 128 && SamePixel(info, row, x, x + n))
        ++n;
    return n;
}

void EncodeRow(std::vector<uint8>& out, const GINFO* info, const sTGAWriteLayout& layout, const uint8* row)
{
    const bool packets = layout.imageType >= 9;
    // At 8 bits a pair costs two bytes either way and would only split a literal packet, so runs
    // start at three. At 16 bits a pair already shrinks from four bytes to three.
    const int shortestRun = layout.depth > 8 ? 2 : 3;
    for (int x = 0; x < info->width;)
    {
        if (!packets)
        {
            PutPixel(out, info, layout, row, x++);
            continue;
        }
        const int run = RunLength(info, row, x);
        if (run >= shortestRun)
        {
            out.push_back(uint8(0x80 | (run - 1)));
            PutPixel(out, info, layout, row, x);
            x += run;
            continue;
        }
        int literal = 0;
        // Literals go on until a worthwhile run begins. The run at x was just found too short, so
        // at least one pixel is taken, literal - 1 cannot wrap and x moves on. The 8-bit row 5 5 7
        // 9 9 9 becomes 02 05 05 07, then 82 09.
        while (x + literal < info->width && literal < 128 && RunLength(info, row, x + literal) < shortestRun)
            ++literal;
        out.push_back(uint8(literal - 1));
        for (int i = 0; i < literal; ++i)
            PutPixel(out, info, layout, row, x + i);
        x += literal;
    }
}
} // namespace

GABOUT* TGA_about()
{
    return GNewAbout({kTGACode,
                      0x000093D7,
                      0,
                      100,
                      0x54504943,
                      0,
                      {".tga", ".vda", ".icb", ".vst"},
                      "1.38",
                      "TGA",
                      "Targa",
                      "Targa",
                      0});
}

// No signature is looked for; the header fields alone are judged, 100 for modest sizes and 60 for
// other known variants. IsReadable is stricter, so a stream can score here and still be refused by
// TGA_info.
int TGA_is(GSTREAM* stream)
{
    cPictavoStreamReader in(stream);
    sTGAHeader h;
    if (!ReadHeader(in, h))
        return 0;
    if (h.mapType > 1 || !IsKnownType(h.imageType) || !IsKnownDepth(h.depth))
        return 0;
    const bool plausible = h.x <= 4096 && h.y <= 2048 && h.width >= 1 && h.width <= 4096 && h.height >= 1 &&
                           h.height <= 2048 && h.mapFirst < 256 && h.mapLength <= 256 && h.mapEntrySize <= 32;
    return plausible ? 100 : 60;
}

// Does not touch the stream, so success says nothing about the content; the header is first
// checked in TGA_info or TGA_read.
int TGA_open(GINSTANCE** instance, GSTREAM* stream, const char*, bool)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(kTGACode, stream, 1);
    return *instance != nullptr ? 1 : 0;
}

// Returns a record from galloc that passes to the caller, or null for a frame other than 0 or an
// unreadable file.
GINFO* TGA_info(GINSTANCE* instance, int frame)
{
    if (instance == nullptr || frame != 0)
        return nullptr;
    cPictavoStreamReader in(instance->stream);
    sTGAHeader h;
    if (!ReadHeader(in, h) || !IsReadable(h, in.Length()))
        return nullptr;
    GINFO* info = GNewInfo(kTGACode, frame);
    if (info == nullptr)
        return nullptr;
    FillInfo(in, h, info);
    // The map is read inside FillInfo, so a stream that breaks off there shows up only now, and
    // the record has to be released.
    if (in.Failed())
    {
        gfree(info);
        return nullptr;
    }
    return info;
}

// Parses the header afresh because the instance keeps no decoding state. On failure, rows decoded
// before the fault remain in the caller's buffer.
int TGA_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    cPictavoStreamReader in(instance->stream);
    sTGAHeader h;
    if (!ReadHeader(in, h) || !IsReadable(h, in.Length()) || !RecordMatches(h, info, pitch))
        return 0;
    // The map is skipped, not read: its colours were already delivered in the record by TGA_info.
    in.Seek(18 + uint64(h.idLength) + MapBytes(h));
    const bool packets = h.imageType >= 9;
    const bool attribute = info->alphaBits != 0;
    const bool topDown = (h.descriptor & kTopToBottom) != 0;
    for (uint32 y = 0; y < h.height; ++y)
    {
        // Rows are consumed in file order, as packets have no index to seek by, and only the
        // target changes: bottom-up with height 3 fills rows 2, 1, 0.
        const uint32 row = topDown ? y : h.height - 1 - y;
        if (!ReadRow(in, h, packets, attribute,
                     reinterpret_cast<uint8*>(pixels) + size_t(row) * size_t(pitch)))
            return 0;
    }
    return 1;
}

int TGA_close(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 0;
    // Only the record is released; the stream belongs to the caller and stays open.
    gfree(instance);
    return 1;
}

int TGA_wopen(GINSTANCE** instance, GSTREAM* stream, const char*, int)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(0, stream, 1);
    return *instance != nullptr ? 1 : 0;
}

int TGA_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    // The header keeps each side in 16 bits, hence the 0xFFFF limit. The pitch is checked against
    // a full row because the encoder reads that far.
    if ((info->bitsPerPixel != 8 && info->bitsPerPixel != 32) || info->width <= 0 || info->height <= 0 ||
        info->width > 0xFFFF || info->height > 0xFFFF ||
        int64(pitch) < int64(info->width) * (info->bitsPerPixel / 8))
        return 0;
    const sTGAWriteLayout layout = TGAWriteLayout(info);
    if (!PutBytes(instance->stream, Header(info, layout)))
        return 0;
    std::vector<uint8> row;
    // Last row first, to match the direction bits left clear in the header. Encoding one row at a
    // time also ends the packets at the row, as ReadRow expects.
    for (int y = info->height - 1; y >= 0; --y)
    {
        row.clear();
        EncodeRow(row, info, layout, reinterpret_cast<const uint8*>(pixels) + size_t(y) * size_t(pitch));
        // A failed write stops at once and leaves the part already written in the stream.
        if (!PutBytes(instance->stream, row))
            return 0;
    }
    return 1;
}

int TGA_wclose(GINSTANCE* instance)
{
    return TGA_close(instance);
}
