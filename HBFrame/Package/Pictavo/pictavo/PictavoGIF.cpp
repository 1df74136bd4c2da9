// GIF images and animations: a parser that composes the wanted frame on a
// canvas of the logical screen's size, and a writer of looping animations,
// both with LZW coders of our own.
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoByteOutput.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/cPictavoStreamReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace
{
constexpr uint32 kGIFCode = 0x2E474946;
// LZW codes in a GIF are at most 12 bits wide, which gives 4096 of them.
constexpr int kMaxCodes = 4096;
// Larger than any 12-bit code, so a walk that meets an unset prefix fails the "walk >= next" test.
constexpr uint16 kNoCode = 4098;
// Codes start one bit wider than this size, so 11 is the largest that still fits 12 bits.
constexpr int kLargestCodeSize = 11;
// Disposal methods are kept where they sit in the packed byte, bits 2 to 4: method 1 reads as 4
// and method 2 as 8.
constexpr uint8 kDisposalNone = 4;
constexpr uint8 kDisposalBackground = 8;

// Screen fields are set once, but the rectangle is overwritten by each image and the delay,
// disposal and transparent index by each graphic control extension. They keep their values until
// the next one, so a full parse ends with the last values read.
struct sGIFState
{
    uint32 screenWidth = 0, screenHeight = 0;
    // Bits per index of the global table, 1 to 8, or 0 when the file has none.
    int globalBits = 0;
    uint8 globalTable[256 * 3] = {};
    uint8 background = 0;
    int32 left = 0, top = 0;
    uint32 width = 0, height = 0;
    bool interlaced = false;
    uint8 disposal = 0;
    uint16 delay = 0;
    // The transparent index, or -1 for none; an int so that all 256 indices remain usable.
    int transparent = -1;
    int images = 0;
};

// Where the parser draws: the caller's memory of screen-sized rows, or none.
struct sGIFCanvas
{
    // Null makes the parse count images without drawing, and the other two fields are then unused.
    uint8* pixels = nullptr;
    size_t pitch = 0;
    int wanted = 0;
};

// Reads the image data's sub-blocks as a stream of codes, least significant
// bit first.
class cGIFCodeReader
{
public:
    explicit cGIFCodeReader(cPictavoStreamReader& in) : mIn(in) {}

    // False when the data ends (its terminator met) or the stream fails.
    bool Next(int width, int& code)
    {
        // A code may straddle bytes and sub-blocks, so bytes are added until enough bits are held.
        // At most 11 bits wait here for a 12-bit code, so 32 bits suffice.
        while (mBits < width)
        {
            if (mLeft == 0)
            {
                // Once the terminator is read, no more bytes may be taken, as they belong to the
                // next block.
                if (mEnded)
                    return false;
                mLeft = mIn.U8();
                if (mIn.Failed() || mLeft == 0)
                {
                    mEnded = true;
                    return false;
                }
            }
            mBuffer |= uint32(mIn.U8()) << mBits;
            mBits += 8;
            --mLeft;
        }
        // With a width of 3, the bytes 0x8C 0x0B give 4, 1, 6 and 5; the 6 takes two bits from the
        // first byte and one from the second.
        code = int(mBuffer & ((1u << width) - 1));
        mBuffer >>= width;
        mBits -= width;
        return !mIn.Failed();
    }

    // Reads over what is left of the data, up to the empty sub-block.
    bool Finish()
    {
        if (!mEnded && !mIn.Skip(mLeft))
            return false;
        while (!mEnded)
        {
            const uint8 size = mIn.U8();
            if (mIn.Failed())
                return false;
            mEnded = size == 0;
            mIn.Skip(size);
        }
        return !mIn.Failed();
    }

private:
    cPictavoStreamReader& mIn;
    uint32 mBuffer = 0;
    int mBits = 0;
    uint32 mLeft = 0;
    bool mEnded = false;
};

// Walks the image's rectangle in row order, or in the four passes of an
// interlaced image.
class cGIFPlacer
{
public:
    // Keeps references to the state and canvas, which must outlive it. The corner is passed in
    // separately because LoadImageA may have shifted it.
    cGIFPlacer(const sGIFState& s, const sGIFCanvas& canvas, int32 left, int32 top)
        : mS(s), mCanvas(canvas), mLeft(left), mTop(top)
    {
    }

    // An image without columns places nothing, however many rows it claims.
    bool Done() const { return mS.width == 0 || mRow >= mS.height; }

    void Put(uint8 index)
    {
        // Pixels beyond the rectangle are dropped, since one LZW string can run past its end.
        if (Done())
            return;
        // A transparent pixel leaves the canvas alone, so what earlier frames drew shows through.
        if (int(index) != mS.transparent)
            mCanvas.pixels[size_t(mTop + int32(mRow)) * mCanvas.pitch + size_t(mLeft) + mX] = index;
        if (++mX < mS.width)
            return;
        mX = 0;
        if (!mS.interlaced)
        {
            ++mRow;
            return;
        }
        // For a height of 10 the rows come as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        static constexpr uint32 kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        mRow += kStep[mPass];
        // A loop, because low images skip whole passes: with a height of 3, the pass starting at
        // row 4 is empty and the next starts at row 2.
        while (mRow >= mS.height && mPass < 3)
            mRow = kStart[++mPass];
    }

private:
    const sGIFState& mS;
    const sGIFCanvas& mCanvas;
    int32 mLeft, mTop;
    uint32 mRow = 0, mX = 0;
    int mPass = 0;
};

// Decodes one image's LZW data into the canvas.
bool LoadImageA(cPictavoStreamReader& in, const sGIFState& s, const sGIFCanvas& canvas, int codeSize)
{
    int32 left = std::max(s.left, 0), top = std::max(s.top, 0);
    // An image hanging over the edge is moved inwards, not cut: width 40 at left 80 on a screen of
    // 100 is drawn at 60. One larger than the screen ends up negative and is refused, so each
    // pixel placed lies on the canvas.
    if (int64(left) + s.width > s.screenWidth)
        left = int32(int64(s.screenWidth) - s.width);
    if (int64(top) + s.height > s.screenHeight)
        top = int32(int64(s.screenHeight) - s.height);
    if (left < 0 || top < 0)
        return false;
    auto prefix = std::make_unique<uint16[]>(kMaxCodes);
    auto suffix = std::make_unique<uint8[]>(kMaxCodes);
    auto stack = std::make_unique<uint8[]>(kMaxCodes + 1);
    std::fill(prefix.get(), prefix.get() + kMaxCodes, kNoCode);
    // For a code size of 8, clear is 256, end is 257, the first free entry is 258 and codes start
    // at 9 bits.
    const int clear = 1 << codeSize, end = clear + 1;
    int next = clear + 2, width = codeSize + 1, previous = -1;
    uint8 firstOfPrevious = 0;
    cGIFCodeReader codes(in);
    cGIFPlacer placer(s, canvas, left, top);
    int code = 0;
    while (!placer.Done() && codes.Next(width, code))
    {
        if (code == clear)
        {
            // The tables need no wiping, because entries from next upwards are rejected until they
            // are written again.
            next = clear + 2, width = codeSize + 1, previous = -1;
            continue;
        }
        if (code == end)
            break;
        int depth = 0;
        int walk = code;
        if (code >= next)
        {
            // Only the string not yet in the table: the previous one plus its
            // own first character.
            if (code != next || previous < 0)
                return false;
            stack[depth++] = firstOfPrevious;
            walk = previous;
        }
        // Follows the prefixes from the string's last character to its first, so the characters
        // are stacked in reverse.
        while (walk >= clear)
        {
            // Bounds the stack and refuses links to entries that are not in the table yet.
            if (depth >= kMaxCodes - 1 || walk >= next)
                return false;
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        // Codes below clear stand for themselves, which makes this the string's first character.
        stack[depth++] = uint8(walk);
        const uint8 first = uint8(walk);
        // The first code after a clear has no predecessor and adds nothing. Once 4096 entries
        // exist the table stays as it is and codes remain 12 bits wide until a clear.
        if (previous >= 0 && next < kMaxCodes)
        {
            prefix[next] = uint16(previous);
            suffix[next] = first;
            ++next;
            // Adding entry 511 makes next 512, so the following code is read with 10 bits.
            if (next >= (1 << width) && width < 12)
                ++width;
        }
        // The first character was stacked last, so popping restores the order. For the codes 4, 1,
        // 6 at code size 2, the 6 is not in the table yet and becomes 1, 1, giving three pixels of
        // index 1.
        while (depth > 0)
            placer.Put(stack[--depth]);
        previous = code;
        firstOfPrevious = first;
    }
    // Data that ends before the rectangle is full still succeeds, and the remaining pixels keep
    // what the canvas held.
    return codes.Finish();
}

bool SkipSubBlocks(cPictavoStreamReader& in)
{
    for (;;)
    {
        const uint8 size = in.U8();
        if (in.Failed())
            return false;
        if (size == 0)
            return true;
        if (!in.Skip(size))
            return false;
    }
}

// Extensions other than graphic control are skipped whole.
bool ReadExtension(cPictavoStreamReader& in, sGIFState& s)
{
    const uint8 label = in.U8();
    if (label == 0xF9)
    {
        const uint8 size = in.U8();
        // The four known bytes are read and a longer block's remainder skipped; the terminator is
        // left to SkipSubBlocks below. A packed byte of 0x09 gives disposal 8 with the transparent
        // index in use.
        if (size >= 4)
        {
            const uint8 packed = in.U8();
            s.delay = in.U16();
            const uint8 index = in.U8();
            s.disposal = packed & 0x1C;
            s.transparent = (packed & 1) ? index : -1;
            in.Skip(size - 4u);
        }
        else
            in.Skip(size);
    }
    return !in.Failed() && SkipSubBlocks(in);
}

void FillRect(const sGIFState& s, const sGIFCanvas& canvas, uint8 value)
{
    // The rectangle is clipped to the screen: left 80 with width 40 on a screen of 100 fills
    // columns 80 to 99.
    const int64 left = std::max<int64>(s.left, 0), top = std::max<int64>(s.top, 0);
    const int64 right = std::min<int64>(int64(s.left) + s.width, s.screenWidth);
    const int64 bottom = std::min<int64>(int64(s.top) + s.height, s.screenHeight);
    for (int64 y = top; y < bottom; ++y)
        if (right > left)
            std::memset(canvas.pixels + size_t(y) * canvas.pitch + size_t(left), value, size_t(right - left));
}

// The transparent index wins over the background colour, so cleared areas read as see-through.
uint8 ClearIndex(const sGIFState& s)
{
    return s.transparent >= 0 ? uint8(s.transparent) : s.background;
}

// One image block: its descriptor, local table and data, drawn or skipped.
// Sets done once the wanted frame is drawn.
bool ReadImage(cPictavoStreamReader& in, sGIFState& s, const sGIFCanvas& canvas, bool& done)
{
    // The comma operator fixes the order of these reads, which is the order of the fields in the
    // file.
    s.left = in.U16(), s.top = in.U16(), s.width = in.U16(), s.height = in.U16();
    const uint8 packed = in.U8();
    s.interlaced = (packed & 0x40) != 0;
    // A local table of 2 to 256 colours lies before the code size and must be passed over; packed
    // 0x87 skips 768 bytes.
    if (packed & 0x80)
        in.Skip(3u << ((packed & 7) + 1));
    const int codeSize = in.U8();
    if (in.Failed() || codeSize > kLargestCodeSize)
        return false;
    if (canvas.pixels == nullptr)
    {
        ++s.images;
        return SkipSubBlocks(in);
    }
    // The canvas is cleared at the first image and not before, because a graphic control extension
    // ahead of it may set the transparent index.
    if (s.images == 0)
        for (uint32 y = 0; y < s.screenHeight; ++y)
            std::memset(canvas.pixels + size_t(y) * canvas.pitch, ClearIndex(s), s.screenWidth);
    const int index = s.images++;
    // Frames before the wanted one are drawn if their disposal leaves them in place. Those
    // restored to background have their rectangle cleared, and other disposals leave the canvas as
    // it was.
    if (index == canvas.wanted || (index < canvas.wanted && s.disposal == kDisposalNone))
    {
        done = index == canvas.wanted;
        return LoadImageA(in, s, canvas, codeSize);
    }
    if (s.disposal == kDisposalBackground)
        FillRect(s, canvas, ClearIndex(s));
    return SkipSubBlocks(in);
}

// Parses the file from its start; with a canvas, composes the wanted frame.
bool GIFgetinfo(GSTREAM* stream, sGIFState& s, const sGIFCanvas& canvas)
{
    cPictavoStreamReader in(stream);
    char signature[6];
    if (!in.Read(signature, 6) ||
        (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0))
        return false;
    // Read in sequence through the comma operator, width before height.
    s.screenWidth = in.U16(), s.screenHeight = in.U16();
    const uint8 packed = in.U8();
    s.background = in.U8();
    // The pixel aspect ratio is read over.
    in.U8();
    if (packed & 0x80)
    {
        s.globalBits = (packed & 7) + 1;
        // At most 3 << 8 = 768 bytes, the size of globalTable.
        in.Read(s.globalTable, 3u << s.globalBits);
    }
    // The size is settled before any image block, as the canvas rows are written on the strength
    // of it.
    if (in.Failed() || s.screenWidth == 0 || s.screenHeight == 0 ||
        !IsImageSizeAllowed(s.screenWidth, s.screenHeight))
        return false;
    bool done = false;
    while (!done)
    {
        const uint8 block = in.U8();
        if (in.Failed())
            return false;
        // Reaching the trailer is success when counting, but with a canvas it means that the
        // wanted frame does not exist.
        if (block == ';')
            return canvas.pixels == nullptr;
        // Any block other than an extension or an image ends the parse as a failure.
        if (block == '!' ? !ReadExtension(in, s) : block == ',' ? !ReadImage(in, s, canvas, done) : true)
            return false;
    }
    return true;
}

void FillInfo(const sGIFState& s, GINFO* info)
{
    info->width = int32(s.screenWidth);
    info->height = int32(s.screenHeight);
    info->variant = s.interlaced ? 1 : 0;
    info->compression = 1;
    info->quality = 100;
    info->alphaBits = s.transparent >= 0 ? 1 : 0;
    info->redBits = info->greenBits = info->blueBits = 8;
    info->bitsPerPixel = 8;
    // Without a global table the image counts as 8-bit with 256 entries; a table of 3 bits gives
    // 8.
    info->fileBitsPerPixel = s.globalBits == 0 ? 8 : s.globalBits;
    info->paletteCount = 1 << info->fileBitsPerPixel;
    info->x = s.left;
    info->y = s.top;
    // Delays are in hundredths of a second, so 10 gives 10 frames a second; a delay of 0 is
    // reported as 15.
    info->frameRate = s.delay != 0 ? 100.0f / float(s.delay) : 15.0f;
    for (int i = 0; i < 256; ++i)
    {
        const uint32 alpha = i == s.transparent ? 0 : 255;
        // Entries the global table does not cover become a grey ramp, and the transparent one gets
        // alpha 0 in either case.
        const bool fromTable = s.globalBits > 0 && i < (1 << s.globalBits);
        const uint8* rgb = s.globalTable + 3 * i;
        info->palette[i] = fromTable ? GPaletteEntry(rgb[0], rgb[1], rgb[2], alpha)
                                     : GPaletteEntry(uint32(i), uint32(i), uint32(i), alpha);
    }
}
} // namespace

GABOUT* GIF_about()
{
    return GNewAbout({kGIFCode,
                      0x0201B4D7,
                      0,
                      100,
                      0x47494666,
                      0,
                      {".gif"},
                      "1.20",
                      "GIF",
                      "GIF",
                      "Compuserve GIF",
                      0x01080808});
}

int GIF_is(GSTREAM* stream)
{
    char start[6];
    if (!gseek(stream, 0) || gread(stream, start, 6) != 6)
        return 0;
    return std::memcmp(start, "GIF87a", 6) == 0 || std::memcmp(start, "GIF89a", 6) == 0 ? 100 : 0;
}

// A stream that does not parse still yields an instance, with no frames, and the return value is
// 0.
int GIF_open(GINSTANCE** instance, GSTREAM* stream, const char*, bool)
{
    if (instance == nullptr)
        return 0;
    sGIFState s;
    const int frames = GIFgetinfo(stream, s, sGIFCanvas{}) ? s.images : 0;
    *instance = GNewInstance(kGIFCode, stream, frames);
    if (*instance == nullptr)
        return 0;
    (*instance)->codecWord = -1;
    return frames;
}

GINFO* GIF_info(GINSTANCE* instance, int frame)
{
    if (instance == nullptr || frame < 0)
        return nullptr;
    sGIFState s;
    // Nothing is cached in the instance; the stream is parsed from its start again on each call.
    if (!GIFgetinfo(instance->stream, s, sGIFCanvas{}) || frame >= s.images)
        return nullptr;
    GINFO* info = GNewInfo(kGIFCode, frame);
    if (info != nullptr)
        FillInfo(s, info);
    return info;
}

int GIF_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr || info->frame < 0)
        return 0;
    // A first pass without a canvas checks that the screen still has the size in info, on which
    // the caller's memory is based. Comparing the pitch in 64 bits also turns away negative ones
    // before the cast to size_t.
    sGIFState probe;
    if (!GIFgetinfo(instance->stream, probe, sGIFCanvas{}) || int64(probe.screenWidth) != info->width ||
        int64(probe.screenHeight) != info->height || int64(pitch) < info->width)
        return 0;
    // The second pass needs a fresh state, because the image count and transparent index of the
    // first would carry over.
    sGIFState s;
    const sGIFCanvas canvas{reinterpret_cast<uint8*>(pixels), size_t(pitch), info->frame};
    return GIFgetinfo(instance->stream, s, canvas) ? 1 : 0;
}

int GIF_close(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 0;
    gfree(instance);
    return 1;
}

namespace
{
// The writer's state: where the screen size fields and the next frame go,
// the largest frame so far, and the transparent index of the first frame.
struct sGIFWriter
{
    int screenPosition = 0;
    int nextPosition = 0;
    int32 largestWidth = 0, largestHeight = 0;
    int transparent = -1;
    // Bits per pixel of the global table, taken from the first frame and used for all later ones.
    int bits = 8;
};

// LZW codes packed least significant bit first into sub-blocks of 255 bytes.
class cGIFEncoder
{
public:
    // The hash has twice as many slots as there are codes, so a probe is sure to meet an empty
    // one. Reset comes before the first Emit because it sets the code width.
    cGIFEncoder(std::vector<uint8>& out, int codeSize)
        : mOut(out), mCodeSize(codeSize), mClear(1 << codeSize), mHash(kHashSize)
    {
        Reset();
        Emit(mClear);
    }

    // Extends the current string while the table knows it. The first unknown extension emits the
    // string's code, adds the longer string and starts again from this pixel.
    void Add(uint8 pixel)
    {
        if (mPrefix < 0)
        {
            mPrefix = pixel;
            return;
        }
        // A prefix of up to 12 bits and a pixel of 8 make a key that is unique to the pair.
        const uint32 key = uint32(mPrefix) << 8 | pixel;
        const int found = Find(key);
        if (found >= 0)
        {
            mPrefix = found;
            return;
        }
        Emit(mPrefix);
        if (mNext < kMaxCodes)
        {
            Insert(key, mNext++);
            GrowAfterEntry();
        }
        else
        {
            // The clear code must go out at the old width, which is what the reader expects,
            // before Reset narrows it.
            Emit(mClear);
            Reset();
        }
        mPrefix = pixel;
    }

    // Must be called once, after the last pixel. Three pixels of index 1 at code size 2 come out
    // as the codes 4, 1, 6, 5.
    void Finish()
    {
        if (mPrefix >= 0)
        {
            Emit(mPrefix);
            // The reader adds an entry for this code before it reads the end.
            if (mNext < kMaxCodes)
            {
                ++mNext;
                GrowAfterEntry();
            }
        }
        Emit(mClear + 1);
        // Fewer than 8 bits are left at this point, and zeros fill up the last byte.
        if (mBits > 0)
            PutByte(uint8(mBuffer));
        FlushBlock();
        mOut.push_back(0);
    }

private:
    static constexpr size_t kHashSize = 8192;
    struct sEntry
    {
        uint32 key;
        int code;
    };

    void Reset()
    {
        // An empty slot is marked by code -1, because 0 is a real key: prefix 0 followed by pixel
        // 0.
        std::fill(mHash.begin(), mHash.end(), sEntry{0, -1});
        mNext = mClear + 2;
        mWidth = mCodeSize + 1;
    }

    void GrowAfterEntry()
    {
        // The reader adds each entry one code later than this side does, so the test is "greater"
        // where LoadImageA has "greater or equal". At code size 8 both turn to 10 bits at the same
        // code, with mNext at 513 here and next at 512 there.
        if (mNext > (1 << mWidth) && mWidth < 12)
            ++mWidth;
    }

    static size_t Hash(uint32 key) { return (key ^ (key >> 12)) & (kHashSize - 1); }

    int Find(uint32 key) const
    {
        for (size_t i = Hash(key);; i = (i + 1) & (kHashSize - 1))
        {
            if (mHash[i].code < 0)
                return -1;
            if (mHash[i].key == key)
                return mHash[i].code;
        }
    }

    // Expects a key that Find has just missed; it does not look for duplicates.
    void Insert(uint32 key, int code)
    {
        size_t i = Hash(key);
        while (mHash[i].code >= 0)
            i = (i + 1) & (kHashSize - 1);
        mHash[i] = {key, code};
    }

    void Emit(int code)
    {
        // At most 7 bits wait here and a code adds up to 12, so the buffer cannot overflow.
        mBuffer |= uint32(code) << mBits;
        mBits += mWidth;
        while (mBits >= 8)
        {
            PutByte(uint8(mBuffer));
            mBuffer >>= 8;
            mBits -= 8;
        }
    }

    void PutByte(uint8 byte)
    {
        mBlock[mBlockSize++] = byte;
        if (mBlockSize == 255)
            FlushBlock();
    }

    void FlushBlock()
    {
        // An empty block must not be written, since a size of 0 is what ends the image data.
        if (mBlockSize == 0)
            return;
        mOut.push_back(uint8(mBlockSize));
        mOut.insert(mOut.end(), mBlock, mBlock + mBlockSize);
        mBlockSize = 0;
    }

    std::vector<uint8>& mOut;
    int mCodeSize, mClear, mNext = 0, mWidth = 0, mPrefix = -1;
    std::vector<sEntry> mHash;
    uint32 mBuffer = 0;
    int mBits = 0;
    uint8 mBlock[255] = {};
    size_t mBlockSize = 0;
};

// The screen descriptor, the global table and the looping block.
std::vector<uint8> ScreenHeader(const GINFO* info, sGIFWriter& w)
{
    // The first palette entry with an alpha of 63 or less becomes the transparent index. It is
    // stored in the writer, so Frame has to run after this.
    if (info->alphaBits > 0)
        for (int i = 0; i < std::min(info->paletteCount, 256) && w.transparent < 0; ++i)
            if ((info->palette[i] >> 24) <= 63)
                w.transparent = i;
    std::vector<uint8> out;
    Put16(out, uint32(info->width));
    Put16(out, uint32(info->height));
    // For 8 bits this gives 0xF7: table present, colour resolution 7, table size 7.
    out.push_back(uint8(0x80 | (w.bits - 1) << 4 | (w.bits - 1)));
    out.push_back(uint8(w.transparent < 0 ? 0 : w.transparent));
    out.push_back(0);
    // The table must have exactly 1 << bits entries, so missing ones are written as black.
    for (int i = 0; i < (1 << w.bits); ++i)
    {
        const uint32 entry = i < std::min(info->paletteCount, 256) ? info->palette[i] : 0;
        out.insert(out.end(), {uint8(entry >> 16), uint8(entry >> 8), uint8(entry)});
    }
    // The text contains zero bytes, so its length comes from sizeof, less the closing null. The
    // 0x0B escape ends at the N, which is no hex digit. A loop count of 0 means repeat forever.
    const char loop[] = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
    out.insert(out.end(), loop, loop + sizeof loop - 1);
    return out;
}

// Turns a rate into hundredths of a second: 30 gives 3, and 0.01 is held at 6000. A result that is
// not finite also becomes 6000.
uint16 Delay(float frameRate)
{
    const double delay = std::round(100.0 / double(frameRate));
    return uint16(std::isfinite(delay) ? std::clamp(delay, 0.0, 6000.0) : 6000.0);
}

std::vector<uint8> Frame(const GINFO* info, const uint8* pixels, int pitch, const sGIFWriter& w)
{
    std::vector<uint8> out;
    const bool hasRate = info->frameRate != 0;
    if (hasRate || w.transparent >= 0)
    {
        // The 8 asks for the frame to be cleared to background before the next one, the same value
        // as kDisposalBackground.
        out.insert(out.end(), {0x21, 0xF9, 4, uint8(8 | (w.transparent >= 0 ? 1 : 0))});
        Put16(out, hasRate ? Delay(info->frameRate) : 10);
        out.insert(out.end(), {uint8(std::max(w.transparent, 0)), 0});
    }
    out.push_back(0x2C);
    Put16(out, uint32(info->x) & 0xFFFF);
    Put16(out, uint32(info->y) & 0xFFFF);
    Put16(out, uint32(info->width));
    Put16(out, uint32(info->height));
    // No local table and no interlacing, so every frame is shown with the first frame's colours.
    out.push_back(0);
    // GIF requires a code size of at least 2, even for images of one bit.
    const int codeSize = std::max(w.bits, 2);
    out.push_back(uint8(codeSize));
    cGIFEncoder encoder(out, codeSize);
    // An index at or above the clear code would be taken for a control code or a table entry, so
    // it is cut to the table's bits.
    const uint8 mask = uint8((1 << w.bits) - 1);
    for (int y = 0; y < info->height; ++y)
        for (int x = 0; x < info->width; ++x)
        {
            uint8 index = pixels[size_t(y) * size_t(pitch) + size_t(x)];
            // All of the frame's see-through colours are folded into the one index that GIF can
            // mark as transparent.
            if (w.transparent >= 0 && (info->palette[index] >> 24) <= 63)
                index = uint8(w.transparent);
            encoder.Add(index & mask);
        }
    encoder.Finish();
    return out;
}
} // namespace

int GIF_wopen(GINSTANCE** instance, GSTREAM* stream, const char*, int frames)
{
    if (instance == nullptr)
        return 0;
    *instance = nullptr;
    auto* writer = static_cast<sGIFWriter*>(galloc(sizeof(sGIFWriter)));
    GINSTANCE* opened = GNewInstance(0, stream, frames);
    if (writer == nullptr || opened == nullptr || gwrite(stream, "GIF87a", 6) != 6)
    {
        gfree(writer);
        gfree(opened);
        return 0;
    }
    // galloc hands out raw memory, so the defaults are set by constructing in place.
    new (writer) sGIFWriter();
    // The position just after the signature, where the screen header will start.
    writer->screenPosition = gtell(stream);
    // -1 tells GIF_write that the screen header is still to be written.
    opened->codecWord = -1;
    opened->state = writer;
    *instance = opened;
    return 1;
}

int GIF_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || instance->state == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    // GIF stores sizes in 16 bits, and the pitch must cover a full row of one-byte pixels.
    if (info->bitsPerPixel > 8 || info->width <= 0 || info->height <= 0 || info->width > 0xFFFF ||
        info->height > 0xFFFF || int64(pitch) < info->width)
        return 0;
    auto& w = *static_cast<sGIFWriter*>(instance->state);
    GSTREAM* stream = instance->stream;
    if (instance->codecWord < 0)
    {
        // The first frame settles the bit depth and global table for the whole file.
        w.bits = info->fileBitsPerPixel >= 1 && info->fileBitsPerPixel <= 8 ? info->fileBitsPerPixel : 8;
        if (!gseek(stream, w.screenPosition) || !PutBytes(stream, ScreenHeader(info, w)))
            return 0;
        w.nextPosition = gtell(stream);
    }
    if (info->width > w.largestWidth || info->height > w.largestHeight)
    {
        // The screen grows to hold every frame written.
        w.largestWidth = std::max(w.largestWidth, info->width);
        w.largestHeight = std::max(w.largestHeight, info->height);
        std::vector<uint8> size;
        Put16(size, uint32(w.largestWidth));
        Put16(size, uint32(w.largestHeight));
        // The header begins with width and height, so these four bytes overwrite them in place.
        // Frames of 100x50 and 80x60 end with a screen of 100x60.
        if (!gseek(stream, w.screenPosition) || !PutBytes(stream, size))
            return 0;
    }
    // The size update may have moved the stream, so the frame seeks to its own place first.
    if (!gseek(stream, w.nextPosition) ||
        !PutBytes(stream, Frame(info, reinterpret_cast<const uint8*>(pixels), pitch, w)))
        return 0;
    // Position and count advance after a complete write, so the next call overwrites a frame that
    // failed halfway.
    w.nextPosition = gtell(stream);
    ++instance->codecWord;
    return 1;
}

int GIF_wclose(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 0;
    bool written = true;
    if (auto* w = static_cast<sGIFWriter*>(instance->state))
    {
        // The trailer goes after the last complete frame, wherever the stream stands now.
        written = gseek(instance->stream, w->nextPosition) && gwrite(instance->stream, ";", 1) == 1;
        gfree(w);
    }
    // Everything is released even if the trailer could not be written; the return value reports
    // that failure.
    gfree(instance);
    return written ? 1 : 0;
}
