// The font's glyph caches: glyph images rasterised once into 8-bit strips.
#include "HBFrame/Graphic/HBFont/cHBFont.h"

#include FT_GLYPH_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
constexpr uint32 kFormatMono = 2;
constexpr uint32 kFormatGray = 256;
constexpr uint32 kZeroWidthSpace = 0x200B;
constexpr uint32 kByteOrderMark = 0xFEFF;
// Rows kept free above and below a strip's usable area.
constexpr uint32 kStripMarginRows = 2;
constexpr uint32 kStripGrowthGlyphs = 32;

// Neither code takes any width: ReadGlyphImage sets its advance to 0 whatever the face says, and
// AddHollowSquare gives it a square of side 0, so it never shows as a box.
bool AdvancesByNothing(uint32 code)
{
    return code == kZeroWidthSpace || code == kByteOrderMark;
}

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
int16 ToInt16(int64 value)
{
    return int16(std::clamp<int64>(value, INT16_MIN, INT16_MAX));
}

// Underline and strikethrough grow thicker with the size.
uint32 UnderlineThickness(uint32 size)
{
    return size < 16 ? 1 : size < 26 ? 2 : size < 36 ? 3 : 4;
}

uint32 StrikethroughThickness(uint32 size)
{
    return size < 24 ? 1 : size < 48 ? 2 : size < 72 ? 3 : 4;
}

// Releases a FreeType glyph when it goes out of scope.
struct sGlyphHolder
{
    // The pointer is read when the scope ends, so once FT_Glyph_To_Bitmap has swapped the outline
    // for a bitmap, it is the bitmap that is released.
    ~sGlyphHolder()
    {
        if (glyph)
            FT_Done_Glyph(glyph);
    }
    FT_Glyph glyph = nullptr;
};
} // namespace

cHBFont::CachedBitmapData* cHBFont::GetAppropriateCachedBitmapData()
{
    return mAntialiasing == 1 ? &mMonoCache : &mAntialiasedCache;
}

// Looks in the flat table, then in the hash map, and only then rasterises. The pointer stays good
// while the strip grows, but not past ClearGlyphCache. A failure is not remembered, so the next
// call tries again.
const cHBFont::CachedBitmapDataDetail* cHBFont::GetCharData(uint32 code)
{
    CachedBitmapData* cache = GetAppropriateCachedBitmapData();
    const bool flat = code < kFlatDetailCodes;
    if (flat && !cache->flatDetails.empty() && cache->flatDetails[code])
        return cache->flatDetails[code];
    auto found = cache->details.find(code);
    const CachedBitmapDataDetail* detail =
        found != cache->details.end() ? &found->second : AddCharData(code, cache);
    if (flat && detail)
    {
        // The first character found allocates both tables; later resizes change nothing.
        // UnitsWidth has to read the advance table's address again after such a call.
        cache->flatDetails.resize(kFlatDetailCodes);
        cache->flatAdvances.resize(kFlatDetailCodes, kNotCached);
        cache->flatDetails[code] = detail;
        cache->flatAdvances[code] = detail->advance;
    }
    return detail;
}

// Tries the face first and the hollow square second. When the strip is full nothing is entered in
// the map, so a full strip is not mistaken for a character the face lacks.
const cHBFont::CachedBitmapDataDetail* cHBFont::AddCharData(uint32 code, CachedBitmapData* cache)
{
    if (!mFace || !cache)
        return nullptr;
    CachedBitmapDataDetail detail;
    const eGlyphImage image = ReadGlyphImage(code, cache, detail);
    if (image == eGlyphImage::kNoRoom ||
        (image == eGlyphImage::kMissing && !AddHollowSquare(code, cache, detail)))
        return nullptr;
    return &cache->details.emplace(code, detail).first->second;
}

cHBFont::eGlyphImage cHBFont::ReadGlyphImage(uint32 code, CachedBitmapData* cache,
                                             CachedBitmapDataDetail& detail)
{
    // Index 0 means that the face has no glyph for the code. The fallback glyph stands in, and if
    // that is 0 as well the caller draws the hollow square.
    FT_UInt index = FT_Get_Char_Index(mFace, code);
    if (index == 0)
        index = mFallbackGlyphIndex;
    auto stored = [](bool copied) { return copied ? eGlyphImage::kStored : eGlyphImage::kNoRoom; };
    sGlyphHolder holder;
    if (index == 0 || FT_Load_Glyph(mFace, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Get_Glyph(mFace->glyph, &holder.glyph) != 0)
        return eGlyphImage::kMissing;
    const bool mono = mAntialiasing == 1;
    // The last argument frees the outline, leaving the bitmap in the holder. A failed conversion
    // leaves the outline there, and the format test below then treats the glyph as one without an
    // image.
    if (holder.glyph->format != FT_GLYPH_FORMAT_BITMAP)
        FT_Glyph_To_Bitmap(&holder.glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL, nullptr, 1);

    // A corrupt face can describe images and advances far beyond its size
    // (and scale); they would only grow the strip without bound.
    const double limit = (4.0 * mSize + 64.0) * std::max({1.0f, mScaleX, mScaleY});
    double advance = 0;
    // The two sources differ in unit: the scaled face maximum is in 1/64 pixel, the glyph's own
    // advance in 1/65536. An advance.x of 655360 is 10 pixels, or 15 at an advance scale of 1.5.
    if (FT_IS_FIXED_WIDTH(mFace))
        advance =
            double(FT_MulFix(mFace->max_advance_width, mFace->size->metrics.x_scale)) * mAdvanceScale / 64;
    else
        advance = holder.glyph->advance.x * double(mAdvanceScale) / 65536.0;
    const double advanceLimit = limit * std::max(1.0f, mAdvanceScale);
    detail.advance =
        AdvancesByNothing(code) ? 0 : ToInt16(int64(std::clamp(advance, -advanceLimit, advanceLimit)));

    if (holder.glyph->format != FT_GLYPH_FORMAT_BITMAP)
    {
        // A glyph without an image: it only advances.
        detail.rect = {int32(cache->nextColumn), 0, int32(cache->nextColumn), 0};
        // Puts row 0 on the baseline, which is where DrawUnderlineAndStrike measures from. The
        // copy is still made with no image because an underlined space needs its cell filled.
        detail.yOffset = ToInt16(mAscent);
        return stored(CopyGlyphToSourceData(cache, &detail, int32(cache->nextColumn), 0, nullptr, 0, 0, 0,
                                            kFormatGray));
    }
    const auto* image = reinterpret_cast<FT_BitmapGlyph>(holder.glyph);
    const FT_Bitmap& bitmap = image->bitmap;
    // The test is on the bitmap's own pixel mode, not on the antialiasing setting, since a face
    // may supply embedded bitmaps in another mode. Other modes end up as the hollow square.
    const bool usable = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ||
                        (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays == 256);
    if (!usable || bitmap.width > limit || bitmap.rows > limit)
        return eGlyphImage::kMissing;
    detail.rect = {int32(cache->nextColumn), 0, int32(cache->nextColumn + bitmap.width), int32(bitmap.rows)};
    detail.xOffset = ToInt16(image->left);
    // With an ascent of 13 and an image reaching 9 rows above the baseline, the image starts 4
    // rows below the top of the line.
    detail.yOffset = ToInt16(int64(mAscent) - image->top);
    return stored(CopyGlyphToSourceData(cache, &detail, int32(cache->nextColumn), 0, bitmap.buffer,
                                        bitmap.width, bitmap.rows, bitmap.pitch,
                                        bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? kFormatMono : kFormatGray));
}

// A character that the face cannot show: a hollow square of half the height.
bool cHBFont::AddHollowSquare(uint32 code, CachedBitmapData* cache, CachedBitmapDataDetail& detail)
{
    // ReadGlyphImage may already have filled in an advance before it gave up.
    detail = {};
    const uint32 side = AdvancesByNothing(code) ? 0 : mHeight / 2;
    std::vector<uint8> square(size_t(side) * side, 0);
    for (uint32 i = 0; i < side; ++i)
    {
        // Top and bottom rows, then left and right columns. For a side of 8 the bottom row starts
        // at byte 56.
        square[i] = square[size_t(side - 1) * side + i] = 255;
        square[size_t(i) * side] = square[size_t(i) * side + side - 1] = 255;
    }
    detail.rect = {int32(cache->nextColumn), 0, int32(cache->nextColumn + side), int32(side)};
    detail.advance = ToInt16(int64(side * mAdvanceScale));
    return CopyGlyphToSourceData(cache, &detail, int32(cache->nextColumn), 0, square.data(), side, side,
                                 int32(side), kFormatGray);
}

bool cHBFont::CopyGlyphToSourceData(CachedBitmapData* cache, CachedBitmapDataDetail* detail, int column,
                                    int row, const uint8* bits, uint32 width, uint32 rows, int32 pitch,
                                    uint32 format)
{
    const bool lined = (mStyle & (kStyleUnderline | kStyleStrikethrough)) != 0;
    uint32 cellWidth = width;
    if (lined)
    {
        // The cell starts at the pen position and spans the advance, so the
        // lines of neighbouring glyphs join.
        if (detail->advance >= 1 && uint32(detail->advance) >= width)
            cellWidth = uint32(detail->advance);
        // A positive offset becomes blank columns inside the cell. An image 6 wide with advance 9
        // and offset 2 gets a cell of 11 columns and starts in the third.
        if (detail->xOffset > 0)
        {
            detail->rect.left += detail->xOffset;
            detail->rect.right += detail->xOffset;
            cellWidth += uint32(detail->xOffset);
            detail->xOffset = 0;
        }
    }
    // This may replace the block, so cache->data must not be read before it. nextColumn moves only
    // after success, which leaves the strip as it was on failure.
    if (!MakeRoom(cache, uint32(column), cellWidth, uint32(row) + rows))
        return false;
    cache->nextColumn = uint32(column) + cellWidth;

    const bool remap = mAntialiasing != 1 && !mAntialiasingTable.empty();
    // A negative pitch means that the rows are stored bottom up. With pitch -4 and 3 rows, reading
    // starts at byte 8 and steps back to 4 and 0, so the strip is still filled from the top.
    const uint8* sourceRow = pitch < 0 && rows ? bits + int64(rows - 1) * -int64(pitch) : bits;
    for (uint32 r = 0; bits && r < rows; ++r, sourceRow += pitch)
    {
        uint8* target = cache->data + int64(row + r) * cache->pitch + detail->rect.left;
        const uint32 copied = std::min<uint32>(width, cache->width - uint32(detail->rect.left));
        for (uint32 x = 0; x < copied; ++x)
        {
            // Monochrome pixel 10 is bit 5 of byte 1 and becomes 0 or 255, the same range as gray
            // coverage.
            const uint8 coverage =
                format == kFormatMono ? ((sourceRow[x >> 3] >> (7 - (x & 7))) & 1) * 255 : sourceRow[x];
            target[x] = remap ? mAntialiasingTable[coverage] : coverage;
        }
    }
    if (lined)
        DrawUnderlineAndStrike(cache, detail, column, row, cellWidth);
    return true;
}

// Room for a cell of cellWidth columns at the column and rowEnd rows: a
// strip that must widen gets room for many more cells, as far as
// kStripMaxBytes allows.
bool cHBFont::MakeRoom(CachedBitmapData* cache, uint32 column, uint32 cellWidth, uint32 rowEnd)
{
    const uint64 end = uint64(column) + cellWidth;
    uint64 width = cache->width;
    uint64 height = cache->height;
    if (end >= width)
    {
        // A cell of 10 at column 100 widens the strip to 420. A cell of width 0 counts as 1, so
        // even a leading space creates a strip.
        width = column + uint64(kStripGrowthGlyphs) * std::max(cellWidth, 1u);
        height = std::max<uint64>(height, mHeight);
    }
    height = std::max<uint64>(height, rowEnd);
    const uint64 widest = kStripMaxBytes / (height + 2 * kStripMarginRows);
    width = std::max<uint64>(cache->width, std::min(width, widest));
    // The end must stay below the width, so one column is always left over. If the existing strip
    // has room, ReallocateSourceData returns at once.
    return end < width && ReallocateSourceData(cache, uint32(width), uint32(height));
}

void cHBFont::DrawUnderlineAndStrike(CachedBitmapData* cache, CachedBitmapDataDetail* detail, int column,
                                     int row, uint32 cellWidth)
{
    // The baseline as a row of the strip. With ascent 13, yOffset 4, size 16 and height 16 it is
    // row 9: the underline fills rows 11 and 12, the strikethrough row 5.
    const int32 baseline = mAscent - detail->yOffset;
    if (mStyle & kStyleUnderline)
    {
        const uint32 thickness = UnderlineThickness(mSize);
        FillCellRows(cache, detail, column, row + baseline + int32(thickness), thickness, cellWidth);
    }
    if (mStyle & kStyleStrikethrough)
        FillCellRows(cache, detail, column, row + baseline - int32(mHeight / 4),
                     StrikethroughThickness(mSize), cellWidth);
    // Undoes the shift by the offset so that the rectangle covers the whole cell. The pixel copy
    // needed the shifted value, hence this runs after it.
    detail->rect.left = column;
    // Every cell spans its whole width, the first one in the strip too, so
    // that a line of text shows one unbroken line.
    detail->rect.right = column + int32(cellWidth);
}

void cHBFont::FillCellRows(CachedBitmapData* cache, CachedBitmapDataDetail* detail, int column, int firstRow,
                           uint32 thickness, uint32 cellWidth)
{
    const int64 limit = std::min<int64>(cache->height, int64(mHeight));
    if (firstRow < 0 || firstRow >= limit)
        return;
    const int64 lastRow = std::min<int64>(firstRow + int64(thickness), limit);
    const uint32 width = std::min<uint32>(cellWidth, cache->width - uint32(column));
    for (int64 r = firstRow; r < lastRow; ++r)
        std::memset(cache->data + r * cache->pitch + column, 255, width);
    // The rectangle must reach down to the line, or an underline below a short image would lie
    // outside it.
    detail->rect.bottom = std::max(detail->rect.bottom, int32(lastRow));
}

bool cHBFont::ReallocateSourceData(CachedBitmapData* cache, uint32 width, uint32 height)
{
    if (cache->width >= width && cache->height >= height)
        return true;
    const uint64 bytes = uint64(width) * (uint64(height) + 2 * kStripMarginRows);
    if (bytes > kStripMaxBytes)
        return false;
    std::vector<uint8> block;
    try
    {
        block.resize(size_t(bytes), 0);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // Computed before the move below, which keeps the buffer's address. The rows are copied one at
    // a time because the pitch changes; cached details hold columns and rows, not addresses, so
    // they stay valid.
    uint8* data = block.data() + size_t(kStripMarginRows) * width;
    const uint32 keptWidth = std::min(width, cache->width);
    for (uint32 r = 0; r < std::min(height, cache->height); ++r)
        std::memcpy(data + size_t(r) * width, cache->data + size_t(r) * cache->pitch, keptWidth);
    cache->block = std::move(block);
    cache->data = data;
    cache->width = width;
    cache->height = height;
    cache->pitch = width;
    return true;
}

void cHBFont::ClearGlyphCache(CachedBitmapData& cache)
{
    // Details, flat tables, strip and nextColumn go together, because flatDetails points into
    // details.
    cache = CachedBitmapData();
}

bool cHBFont::HasCachedGlyphs() const
{
    return !mMonoCache.details.empty() || !mAntialiasedCache.details.empty();
}

void cHBFont::BuildAntialiasingTable()
{
    // Antialiased images have the old table baked into their pixels. Monochrome ones never pass
    // through it, so their cache stays.
    ClearGlyphCache(mAntialiasedCache);
    if (mGammaCorrection == 1.0f && mSharpness == 0.0f)
    {
        mAntialiasingTable.clear();
        return;
    }
    mAntialiasingTable.resize(256);
    // Sharpness 0 gives exponent 1, which leaves the curve straight; sharpness 1 gives about 10.
    const float exponent = float(std::pow(double(mSharpness) + 1.0, 3.321928094887362));
    for (uint32 i = 0; i < 256; ++i)
    {
        const double v = double(i) / 255.0;
        double g = mGammaCorrection == 1.0f ? v : std::pow(v, double(mGammaCorrection));
        if (mSharpness != 0.0f)
        {
            const double h = std::min(1.0, g);
            // Pushes coverage away from the middle: at gamma 1 and sharpness 1, 64 becomes 0 and
            // 192 becomes 254. The half is chosen by i, not by g, so with a gamma above 1 the
            // upper formula can fall below 0 and relies on the clamp.
            g = i <= 127 ? 0.5 * std::pow(2.0 * h, double(exponent))
                         : 1.0 - 0.5 * std::pow(2.0 * (1.0 - h), double(exponent));
        }
        mAntialiasingTable[i] = uint8(std::clamp(g * 255.0, 0.0, 255.0));
    }
}
