/*
 * Turns a padded 32-bit image into one IDEC stream. IDEC_encode walks the macroblocks column by
 * column, rgb_to_yuv splits each into four luma and two chroma blocks, and CodeBlock takes each
 * block through DCT, quantisation and variable-length coding. All output passes through one bit
 * writer that keeps counting past the end of the buffer, so an overrun is tested once, at the end.
 * The writer and the DC predictors live within a single call, and blocks must be coded in stream
 * order because each DC is stored as a difference. The header is filled in last, when the length
 * is known.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/IDEC.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Maps a scan position to row * 8 + column: position 2 gives 8, which is row 1, column 0.
constexpr uint8 kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                               12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                               35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                               58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The MPEG default intra quantiser matrix, in natural order.
constexpr uint8 kIntraMatrix[64] = {8,  16, 19, 22, 26, 27, 29, 34, 16, 16, 22, 24, 27, 29, 34, 37,
                                    19, 22, 26, 27, 29, 34, 34, 38, 22, 22, 26, 27, 29, 34, 37, 40,
                                    22, 26, 27, 29, 32, 35, 40, 48, 26, 27, 29, 32, 35, 40, 48, 58,
                                    26, 27, 29, 34, 38, 46, 56, 69, 27, 29, 35, 38, 46, 56, 69, 83};

struct sVLCtable
{
    // The code is right-aligned and length counts its leading zeros, so {4, 4} is written as 0100.
    uint16 code;
    uint8 length;
};

// DC size codes, sizes 0 to 8.
constexpr sVLCtable kLumaDC[9] = {{4, 3},  {0, 2},  {1, 2},  {5, 3},  {6, 3},
                                  {14, 4}, {30, 5}, {62, 6}, {126, 7}};
constexpr sVLCtable kChromaDC[9] = {{0, 2},  {1, 2},  {2, 2},   {6, 3},  {14, 4},
                                    {30, 5}, {62, 6}, {126, 7}, {254, 8}};

// AC codes without the sign bit: runs 0 and 1 by level (1-40, 1-18), then
// runs 2 to 31 by level (1-5); length 0 where there is no code.
constexpr sVLCtable kRun0[40] = {
    {3, 2},   {4, 4},   {5, 5},   {6, 7},   {38, 8},  {33, 8},  {10, 10}, {29, 12}, {24, 12}, {19, 12},
    {16, 12}, {26, 13}, {25, 13}, {24, 13}, {23, 13}, {31, 14}, {30, 14}, {29, 14}, {28, 14}, {27, 14},
    {26, 14}, {25, 14}, {24, 14}, {23, 14}, {22, 14}, {21, 14}, {20, 14}, {19, 14}, {18, 14}, {17, 14},
    {16, 14}, {24, 15}, {23, 15}, {22, 15}, {21, 15}, {20, 15}, {19, 15}, {18, 15}, {17, 15}, {16, 15}};
constexpr sVLCtable kRun1[18] = {{3, 3},   {6, 6},   {37, 8},  {12, 10}, {27, 12}, {22, 13},
                                 {21, 13}, {31, 15}, {30, 15}, {29, 15}, {28, 15}, {27, 15},
                                 {26, 15}, {25, 15}, {19, 16}, {18, 16}, {17, 16}, {16, 16}};
constexpr sVLCtable kRuns[30][5] = {
    {{5, 4}, {4, 7}, {11, 10}, {20, 12}, {20, 13}}, // run 2
    {{7, 5}, {36, 8}, {28, 12}, {19, 13}, {0, 0}},  // 3
    {{6, 5}, {15, 10}, {18, 12}, {0, 0}, {0, 0}},   // 4
    {{7, 6}, {9, 10}, {18, 13}, {0, 0}, {0, 0}},    // 5
    {{5, 6}, {30, 12}, {20, 16}, {0, 0}, {0, 0}},   // 6
    {{4, 6}, {21, 12}, {0, 0}, {0, 0}, {0, 0}},     // 7
    {{7, 7}, {17, 12}, {0, 0}, {0, 0}, {0, 0}},     // 8
    {{5, 7}, {17, 13}, {0, 0}, {0, 0}, {0, 0}},     // 9
    {{39, 8}, {16, 13}, {0, 0}, {0, 0}, {0, 0}},    // 10
    {{35, 8}, {26, 16}, {0, 0}, {0, 0}, {0, 0}},    // 11
    {{34, 8}, {25, 16}, {0, 0}, {0, 0}, {0, 0}},    // 12
    {{32, 8}, {24, 16}, {0, 0}, {0, 0}, {0, 0}},    // 13
    {{14, 10}, {23, 16}, {0, 0}, {0, 0}, {0, 0}},   // 14
    {{13, 10}, {22, 16}, {0, 0}, {0, 0}, {0, 0}},   // 15
    {{8, 10}, {21, 16}, {0, 0}, {0, 0}, {0, 0}},    // 16
    {{31, 12}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 17
    {{26, 12}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 18
    {{25, 12}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 19
    {{23, 12}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 20
    {{22, 12}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 21
    {{31, 13}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 22
    {{30, 13}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 23
    {{29, 13}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 24
    {{28, 13}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 25
    {{27, 13}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 26
    {{31, 16}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 27
    {{30, 16}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 28
    {{29, 16}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 29
    {{28, 16}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 30
    {{27, 16}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},     // 31
};

// Needs a level of at least 1, as the tables are indexed by level - 1. A null result tells putAC
// to use the escape form: run 3, level 5 lands on a {0, 0} entry and gives null.
const sVLCtable* ACCode(int run, int level)
{
    const sVLCtable* code = nullptr;
    if (run == 0 && level <= 40)
        code = &kRun0[level - 1];
    else if (run == 1 && level <= 18)
        code = &kRun1[level - 1];
    else if (run >= 2 && run <= 31 && level <= 5)
        code = &kRuns[run - 2][level - 1];
    return code != nullptr && code->length != 0 ? code : nullptr;
}

// Most significant bit first into a bounded buffer; past the end it only
// counts, and the stream is then refused.
class cIDECBitWriter
{
public:
    cIDECBitWriter(uint8* out, int capacity) : mpOut(out), mCapacity(capacity) {}

    // Writes the low bits of value, highest first, so Put(1, 6) gives 000001. Bits that do not
    // fill a byte wait in mShift for the next call.
    void Put(uint32 value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i)
        {
            mShift = uint8(mShift << 1 | ((value >> i) & 1));
            if (++mBitCount == 8)
                Byte(mShift), mBitCount = 0, mShift = 0;
        }
    }

    // Bypasses the bits waiting in mShift, so the writer must be on a byte boundary; otherwise
    // those bits would come out after this byte.
    void Byte(uint8 byte)
    {
        if (mBytes < mCapacity)
            mpOut[mBytes] = byte;
        // Counts the byte even when it was not stored, which is how Fits later learns of the
        // overrun.
        ++mBytes;
    }

    void PadToByte()
    {
        // Without this test an aligned stream would gain a whole zero byte.
        if (mBitCount != 0)
            Put(0, 8 - mBitCount);
    }

    int Bytes() const { return mBytes; }
    bool Fits() const { return mBytes <= mCapacity; }

private:
    uint8* mpOut;
    int mCapacity;
    uint8 mShift = 0;
    int mBitCount = 0;
    int mBytes = 0;
};

void putDC(cIDECBitWriter& out, const sVLCtable* table, int difference)
{
    if (difference > 255 || difference < -255)
    {
        std::printf("warning:: DC value out of range (%d)\n", difference);
        difference = difference > 0 ? 255 : -255;
    }
    const int magnitude = std::abs(difference);
    int size = 0;
    // Finds the bit width of the magnitude: 5 gives size 3 and 0 gives size 0. The limit of 255
    // keeps size at 8 or less, the last entry of the DC tables.
    while ((1 << size) <= magnitude)
        ++size;
    out.Put(table[size].code, table[size].length);
    // A negative difference is stored as difference + 2^size - 1, so its top bit is 0 where a
    // positive one has 1: 5 is 101 and -5 is 010.
    if (size > 0)
        out.Put(uint32(difference < 0 ? difference + (1 << size) - 1 : difference), size);
}

void putAC(cIDECBitWriter& out, int run, int signedLevel)
{
    const int level = std::abs(signedLevel);
    if (run > 63 || level == 0 || level > 255)
    {
        std::printf("warning:: AC value out of range (run=%d, signed_level=%d)\n", run, signedLevel);
        run = run > 63 ? 63 : run;
        signedLevel = signedLevel > 255    ? 255
                      : signedLevel < -255 ? -255
                      : signedLevel == 0   ? 1
                                           : signedLevel;
    }
    if (const sVLCtable* code = ACCode(run, level))
    {
        out.Put(code->code, code->length);
        out.Put(signedLevel < 0 ? 1 : 0, 1);
        return;
    }
    // The escape form is a 6-bit marker, the 6-bit run and the level. Levels from -127 to 127 take
    // one byte; larger ones take a lead byte of 0 or 0x80 and then their low byte, so -200 becomes
    // 0x80 0x38.
    out.Put(1, 6);
    out.Put(uint32(run), 6);
    if (signedLevel >= 128)
        out.Put(0, 8), out.Put(uint32(signedLevel), 8);
    else if (signedLevel <= -128)
        out.Put(0x80, 8), out.Put(uint32(signedLevel) & 0xFF, 8);
    else
        out.Put(uint32(signedLevel) & 0xFF, 8);
}

// Luma blocks as samples, chroma blocks as averages kept as fractions.
struct sMacroblock
{
    double luma[4][64] = {};
    // These must start at zero, since rgb_to_yuv adds to them pixel by pixel.
    double cb[64] = {}, cr[64] = {};
};

// One 8 x 8 luma block (bx, by of the macroblock) and its quarter of each
// chroma block.
void rgb_to_yuv(const ARGB* pixels, int rowStep, int block, sMacroblock& mb)
{
    const int bx = block % 2, by = block / 2;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const ARGB p = pixels[(by * 8 + y) * rowStep + bx * 8 + x];
            const double r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            // Squeezes luma into the video range and centres it near zero: black becomes -111 and
            // white 107.
            mb.luma[block][y * 8 + x] = int(luma * 0.85546875 + 16.5 - 128 + 0.5);
            // Two pixels in each direction share a chroma sample, and bx and by choose the
            // quadrant: block 3, x = 2, y = 0 goes to row 4, column 5.
            const int chroma = (by * 4 + y / 2) * 8 + bx * 4 + x / 2;
            // Each pixel's value is cut to an integer before it is quartered, so the four
            // contributions sum in steps of 0.25.
            mb.cb[chroma] += int((b - luma) * 0.5643341 * 0.875 + 0.5) * 0.25;
            mb.cr[chroma] += int((r - luma) * 0.7132668 * 0.875 + 0.5) * 0.25;
        }
}

// One dimension of the fast DCT on 8 values step apart.
void FastDCT8(double* d, int step)
{
    double* p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = d + i * step;
    // All eight inputs are read before the first result is stored, because the results overwrite
    // the same slots.
    const double t0 = *p[0] + *p[7], t7 = *p[0] - *p[7], t1 = *p[1] + *p[6], t6 = *p[1] - *p[6];
    const double t2 = *p[2] + *p[5], t5 = *p[2] - *p[5], t3 = *p[3] + *p[4], t4 = *p[3] - *p[4];
    const double t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
    *p[0] = t10 + t11;
    *p[4] = t10 - t11;
    const double z1 = (t12 + t13) * 0.70710677;
    *p[2] = t13 + z1;
    *p[6] = t13 - z1;
    const double s10 = t4 + t5, s11 = t5 + t6, s12 = t6 + t7;
    const double z5 = (s10 - s12) * 0.3826834;
    const double z2 = 0.5411961 * s10 + z5, z4 = 1.3065629 * s12 + z5, z3 = s11 * 0.70710677;
    const double z11 = t7 + z3, z13 = t7 - z3;
    *p[5] = z13 + z2;
    *p[3] = z13 - z2;
    *p[1] = z11 + z4;
    *p[7] = z11 - z4;
}

// FastDCT8 leaves each output multiplied by a factor that depends on its index; this gives the
// divisor that removes it. It is applied once for the row and once for the column.
double Scale(int k)
{
    static const double kScale[8] = {2.828427,
                                     4 * std::cos(1 * M_PI / 16),
                                     4 * std::cos(2 * M_PI / 16),
                                     4 * std::cos(3 * M_PI / 16),
                                     4 * std::cos(4 * M_PI / 16),
                                     4 * std::cos(5 * M_PI / 16),
                                     4 * std::cos(6 * M_PI / 16),
                                     4 * std::cos(7 * M_PI / 16)};
    return kScale[k];
}

void Transform(const double* block, int* out)
{
    double d[64];
    std::memcpy(d, block, sizeof(d));
    // Works on a copy, rows first and then columns. A flat block of 107 reaches 64 * 107 at index
    // 0, and dividing by Scale(0) twice, about 8, leaves 856.
    for (int row = 0; row < 8; ++row)
        FastDCT8(d + row * 8, 1);
    for (int column = 0; column < 8; ++column)
        FastDCT8(d + column, 8);
    for (int i = 0; i < 64; ++i)
        out[i] = int(d[i] / (Scale(i / 8) * Scale(i % 8)) + 0.5);
}

// Rounds to the nearest multiple of 8 with halves away from zero: 856 gives 107, 4 gives 1 and -4
// gives -1.
int QuantiseDC(int c)
{
    return c >= 0 ? (c + 4) / 8 : -((4 - c) / 8);
}

// Scales by 32 / m, then divides by 4q with an offset of about 3/8 of the divisor, so small
// coefficients tend towards zero. With c = 100, m = 16 and q = 8 it computes (200 + 12) / 32 = 6.
// q must not be 0.
int QuantiseAC(int c, int m, int q)
{
    int level = ((std::abs(c) * 32 + m / 2) / m + (6 * q + 2) / 4) / (4 * q);
    // 255 is the largest level the escape form can carry.
    level = level > 255 ? 255 : level;
    return c < 0 ? -level : level;
}

// The caller keeps one predictor per colour component and passes it by reference; it leaves
// holding this block's DC for the next block of that component.
void CodeBlock(cIDECBitWriter& out, const double* samples, const sVLCtable* dcTable, int& predictor, int q)
{
    int c[64];
    Transform(samples, c);
    const int dc = QuantiseDC(c[0]);
    putDC(out, dcTable, dc - predictor);
    predictor = dc;
    int run = 0;
    // Starts at 1 because the DC has been coded already. That also keeps run at 62 or less, within
    // the escape's 6 bits.
    for (int i = 1; i < 64; ++i)
    {
        const int at = kZigZag[i];
        const int level = QuantiseAC(c[at], kIntraMatrix[at], q);
        if (level == 0)
        {
            ++run;
            continue;
        }
        putAC(out, run, level);
        run = 0;
    }
    // End of block. Zeros still counted in run are never written; this code stands for them.
    out.Put(2, 2);
}

void PutAlphaPlane(cIDECBitWriter& out, const ARGB* pixels, int rowStep, int width, int height, int depth)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint32 alpha = pixels[y * rowStep + x] >> 24;
            // Depth 1 keeps the upper four bits, so alpha 0xC7 is stored as 0xC; any other depth
            // stores the full byte.
            if (depth == 1)
                out.Put(alpha >> 4, 4);
            else
                out.Put(alpha, 8);
        }
    out.PadToByte();
}
} // namespace

bool IDEC_is_idec(const void* data)
{
    // Reads two bytes, so a non-null buffer must hold at least that many.
    const auto* bytes = static_cast<const uint8*>(data);
    return bytes != nullptr && bytes[0] == 0x47 && bytes[1] == 0x4D;
}

int64 IDECWorstCaseBytes(int width, int height)
{
    // A macroblock codes 384 coefficients for 256 pixels at no more than 28 bits each, about 5.25
    // bytes per pixel; alpha adds one more, which 8 covers. The 64 covers header, padding and
    // trailer. A 17 x 1 image counts as 32 x 16 and gives 4160.
    const int64 pixels = int64((width + 15) / 16 * 16) * ((height + 15) / 16 * 16);
    return 64 + pixels * 8;
}

int IDEC_encode(const ARGB* pixels, char* out, int width, int height, int pitchBytes, int flags,
                unsigned quantiser, int alphaDepth, int capacity)
{
    // The side limit keeps the macroblock counts within one header byte each, and a capacity of 8
    // lets the header be written without a further check.
    if (pixels == nullptr || out == nullptr || width <= 0 || height <= 0 || width > kIDECLargestSide ||
        height > kIDECLargestSide || capacity < 8)
        return 0;
    const int mbw = (width + 15) / 16, mbh = (height + 15) / 16;
    const int rowStep = pitchBytes / 4;
    // A scale of 0 would divide by zero: it is coded as 1.
    const uint32 scale = quantiser % 32 == 0 ? 1 : quantiser % 32;
    const int q = int(scale);
    cIDECBitWriter bits(reinterpret_cast<uint8*>(out), capacity);
    // Reserves the header. A refused stream keeps these zeros, so IDEC_is_idec does not recognise
    // it.
    for (int i = 0; i < 8; ++i)
        bits.Byte(0);
    int predictors[3] = {0, 0, 0};
    // Columns are the outer loop: macroblocks run top to bottom, then left to right, and the
    // predictors follow that order.
    for (int mx = 0; mx < mbw; ++mx)
        for (int my = 0; my < mbh; ++my)
        {
            // Only the first macroblock carries the scale, which then holds for the whole image.
            if (mx == 0 && my == 0)
                bits.Put(1, 2), bits.Put(scale, 5);
            else
                bits.Put(3, 2);
            sMacroblock mb;
            for (int block = 0; block < 4; ++block)
                rgb_to_yuv(pixels + (my * 16) * rowStep + mx * 16, rowStep, block, mb);
            for (const double* luma : mb.luma)
                CodeBlock(bits, luma, kLumaDC, predictors[0], q);
            CodeBlock(bits, mb.cb, kChromaDC, predictors[1], q);
            CodeBlock(bits, mb.cr, kChromaDC, predictors[2], q);
        }
    // Brings the writer to a byte boundary, which the Byte calls below depend on.
    bits.PadToByte();
    bits.Put(0x00000134, 32);
    // The alpha plane, or the trailer when there is none, starts at a multiple of 16 bytes from
    // the start of out.
    while (bits.Bytes() % 16 != 0)
        bits.Byte(0);
    if (flags & kIDECFlagAlphaPlane)
        PutAlphaPlane(bits, pixels, rowStep, mbw * 16, mbh * 16, alphaDepth);
    for (int i = 0; i < 16; ++i)
        bits.Byte(0);
    const int length = bits.Bytes();
    if (!bits.Fits() || length >= kIDECLengthLimit)
        return 0;
    // Length takes bits 0-19, alpha depth 20-21, scale 22-26 and flags 27-31. The limit tested
    // above means the mask cuts nothing off. Length 0x1000, depth 0, scale 8 and flags 1 give
    // 0x0A001000.
    const uint32 word =
        (uint32(length) & 0xFFFFF) | uint32(alphaDepth & 3) << 20 | scale << 22 | uint32(flags & 31) << 27;
    auto* header = reinterpret_cast<uint8*>(out);
    header[0] = 0x47, header[1] = 0x4D, header[2] = uint8(mbw), header[3] = uint8(mbh);
    // Stored low byte first whatever the host's byte order.
    for (int i = 0; i < 4; ++i)
        header[4 + i] = uint8(word >> (8 * i));
    return length;
}
