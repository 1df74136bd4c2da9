/*
 * Renders one 32-bit tile of the region image from back to front: background, city pictures,
 * labels and icons, then the selection's tint. A city's picture is composed once into its record,
 * with the grid and softened edges worked in, and listed as runs of opaque and translucent pixels;
 * DrawRecord copies or blends by those runs. mbComposed guards that cache, so whatever changes the
 * picture, map mode or grid has to clear it for the change to show. Positions passed as x and y
 * are the tile's top-left corner in region-image pixels.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMUI/Windows/cVQMLockedBuffer.h"

#include <algorithm>

// Drawing the region's tiles: the background, each city's composed picture,
// the labels and map icons over them, and the selection's highlight.

namespace
{
constexpr uint32 kOpaque = 0xFF;

uint32 Channel(uint32 pixel, int32 shift)
{
    return (pixel >> shift) & 0xFF;
}

// Each colour channel of c moved toward the target by weight / 256 (alpha
// kept): c + (weight x (target - c) + 128) >> 8.
uint32 Tinted(uint32 c, uint32 target, int32 weight)
{
    uint32 out = c & 0xFF000000;
    for (int32 shift : {0, 8, 16})
    {
        const int32 from = int32(Channel(c, shift));
        const int32 to = int32(Channel(target, shift));
        // From 100 to 200 at weight 128 this adds (12800 + 128) >> 8 = 50, giving 150. Going down
        // from 200 to 100 it adds -12672 >> 8 = -50, again giving 150.
        out |= uint32(std::clamp(from + ((weight * (to - from) + 128) >> 8), 0, 255)) << shift;
    }
    return out;
}

// c + other x (255 - alpha of c), per channel with (x + 128) / 256 for the
// division and a ceiling of 255; alpha included.
uint32 Over(uint32 c, uint32 other)
{
    // The colours of c are added unscaled, so they must already be multiplied by its alpha. An
    // opaque c comes back unchanged; a clear c gives other, with channels above 128 one lower, so
    // 255 becomes 254.
    const uint32 remaining = kOpaque - (c >> 24);
    uint32 out = 0;
    for (int32 shift : {0, 8, 16, 24})
        out |= std::min<uint32>(Channel(c, shift) + (Channel(other, shift) * remaining + 128) / 256, 255)
               << shift;
    return out;
}

// A translucent source pixel over a tile pixel; the tile stays opaque.
uint32 Blended(uint32 source, uint32 tile)
{
    // Like Over, this expects the source's colours already multiplied by alpha: 64 at alpha 128
    // over 200 gives 64 + (200 * 127 + 128) / 256 = 163.
    const uint32 remaining = kOpaque - (source >> 24);
    uint32 out = 0xFF000000;
    for (int32 shift : {0, 8, 16})
        out |= std::min<uint32>(Channel(source, shift) + (Channel(tile, shift) * remaining + 128) / 256, 255)
               << shift;
    return out;
}

// Appends the row's runs of fully opaque and of partly transparent pixels as
// (row << 16 | first column), (row << 16 | column after the run).
void NoteRuns(const uint32* pixels, int32 width, uint32 row, std::vector<uint32>& runs)
{
    for (int32 column = 0; column < width;)
    {
        const uint32 alpha = pixels[column] >> 24;
        if (alpha == 0)
        {
            ++column;
            continue;
        }
        // A run holds one kind only, so that DrawRecord can tell its kind from its first pixel.
        const bool opaque = alpha == kOpaque;
        const int32 first = column;
        while (column < width && (pixels[column] >> 24) != 0 && ((pixels[column] >> 24) == kOpaque) == opaque)
            ++column;
        // Alphas 0, 255, 255, 100, 0 in row 3 give the pairs (3, 1), (3, 3) and (3, 3), (3, 4).
        // Row and column share one word, so each must stay below 65536.
        runs.push_back(row << 16 | uint32(first));
        runs.push_back(row << 16 | uint32(column));
    }
}

// Whether the record's picture reaches into the tile's rectangle.
bool RecordOverlapsTile(const cVQMRegionViewCity& record, const cJXRect& tileRect)
{
    cJXRect rect;
    cVQMWinRegionView::GetRegionPlayfieldRect(record, rect);
    // Right and bottom are exclusive: a picture that merely touches the tile's edge does not
    // overlap it.
    return rect.left < tileRect.right && rect.right > tileRect.left && rect.top < tileRect.bottom &&
           rect.bottom > tileRect.top;
}

bool Is32Bit(cIHBBuffer* buffer)
{
    return buffer && buffer->GetBytesPerPixel() == 4;
}

// Walks a span list with values: each run's row, first column, end column
// and its values.
template <class tVisit> void ForEachValuedRun(const std::vector<uint32>& spans, tVisit visit)
{
    for (size_t at = 0; at + 1 < spans.size();)
    {
        // Two header words are followed by one value for each column: 0x00050002, 0x00050004, 10,
        // 20 is row 5, columns 2 and 3, with values 10 and 20, and the next run starts four words
        // on.
        const uint32 row = spans[at] >> 16, first = spans[at] & 0xFFFF, end = spans[at + 1] & 0xFFFF;
        const size_t count = end > first ? end - first : 0;
        // A run that claims more values than the list holds ends the walk instead of reading past
        // the end.
        if (at + 2 + count > spans.size())
            return;
        visit(int32(row), int32(first), &spans[at + 2], count);
        at += 2 + count;
    }
}
} // namespace

void cVQMWinRegionView::RenderTile(cIHBBuffer* tile, int32 x, int32 y)
{
    if (!Is32Bit(tile))
        return;
    DrawBackground(tile, x, y);
    const cJXRect tileRect{x, y, x + int32(tile->Width()), y + int32(tile->Height())};
    // Pictures are painted in the order of mCities, later ones over earlier ones. Composing only
    // what overlaps the tile puts off the work for cities out of sight.
    for (cVQMRegionViewCity* record : mCities)
    {
        if (!RecordOverlapsTile(*record, tileRect) || !record->mpComposedImage)
            continue;
        Compose(*record);
        DrawRecord(tile, *record, x, y);
    }
    // A second pass, so that a neighbour's picture painted later cannot cover a label or icon that
    // reaches over it.
    for (cVQMRegionViewCity* record : mCities)
    {
        cIVQMRegionalCity* city = RecordOverlapsTile(*record, tileRect) ? RegionalCityAt(*record) : nullptr;
        if (!city)
            continue;
        DrawLabels(tile, *record, city, x, y);
        if (mMapMode != 0)
            DrawMapIcons(tile, *record, x, y);
    }
    // Last, because it tints the pixels already on the tile, labels and icons included.
    if (mpSelected)
        DrawHighlight(tile, *mpSelected, x, y);
}

void cVQMWinRegionView::DrawBackground(cIHBBuffer* tile, int32 x, int32 y)
{
    if (!mpBackground)
    {
        tile->Fill(0xFF000000, nullptr);
        return;
    }
    tile->Lock(cVQMLockedBuffer::kFlags);
    // The pattern's offset comes from the scroll and the tile's origin together, so tiles drawn at
    // the same scroll continue one another: scroll 10 and x 256 give -266.
    JXDrawBltTiled(tile, mpBackground, mpBackground->GetBufferArea(), tile->GetBufferArea(), -(mScrollX + x),
                   -(mScrollY + y), nullptr);
    tile->Unlock(cVQMLockedBuffer::kFlags);
}

void cVQMWinRegionView::Compose(cVQMRegionViewCity& record)
{
    // The early returns below leave the flag unset, so a picture that could not be composed is
    // tried again at the next draw.
    if (record.mbComposed)
        return;
    cIHBBuffer* source = mMapMode == 1 && record.mpAlternateImage ? record.mpAlternateImage.operator->()
                                                                  : record.mpImage.operator->();
    if (!Is32Bit(source) || !Is32Bit(record.mpComposedImage))
        return;
    const cVQMLockedBuffer from(source);
    const cVQMLockedBuffer to(record.mpComposedImage);
    if (!from.Ready() || !to.Ready())
        return;
    // The smaller of the two sizes bounds the later steps too, so the runs noted below stay inside
    // both buffers.
    const int32 width = std::min(from.Width(), to.Width()), height = std::min(from.Height(), to.Height());
    // Copied afresh from the source, so that an earlier grid or edge pass is not applied twice.
    // Going row by row allows the two buffers different row lengths in memory.
    for (int32 row = 0; row < height; ++row)
        std::copy(from.Row(row), from.Row(row) + width, to.Row(row));
    if (mbGrid)
        ForEachValuedRun(record.mGridSpans,
                         [&](int32 row, int32 first, const uint32* values, size_t count)
                         {
                             for (size_t k = 0; k < count; ++k)
                             {
                                 const int32 column = first + int32(k);
                                 // The grid is tinted at half its value, and half of 1 is 0, so
                                 // values of 0 and 1 would change nothing.
                                 if (values[k] > 1 && row < height && column < width)
                                     to.Row(row)[column] =
                                         Tinted(to.Row(row)[column], mGridColor, int32(values[k] / 2));
                             }
                         });
    // Edges: a translucent pixel takes on the pixels below and to its right
    // (as they were before this pass); then the row's runs of opaque and of
    // translucent pixels are noted for drawing.
    record.mRuns.clear();
    // Rows go downwards and columns leftwards so that the pixels read below and to the right are
    // still untouched; right keeps the old value of the pixel just rewritten.
    for (int32 row = 0; row < height; ++row)
    {
        uint32* pixels = to.Row(row);
        const uint32* next = row + 1 < height ? to.Row(row + 1) : nullptr;
        uint32 right = 0;
        for (int32 column = width - 1; column >= 0; --column)
        {
            const uint32 c = pixels[column];
            // This includes fully clear pixels, so a picture can grow by a pixel up and to the
            // left. A pixel of alpha 128 above an opaque one gets 128 + (255 * 127 + 128) / 256 =
            // 255 and turns opaque.
            if ((c >> 24) < kOpaque)
                pixels[column] = Over(c, Over(next ? next[column] : 0, right));
            right = c;
        }
        // Noted only after the edge pass, which can change a pixel's alpha and so its kind of run.
        NoteRuns(pixels, width, uint32(row), record.mRuns);
    }
    record.mbComposed = true;
}

void cVQMWinRegionView::DrawRecord(cIHBBuffer* tile, const cVQMRegionViewCity& record, int32 x, int32 y)
{
    cJXRect rect;
    GetRegionPlayfieldRect(record, rect);
    const cVQMLockedBuffer from(record.mpComposedImage);
    const cVQMLockedBuffer to(tile);
    if (!from.Ready() || !to.Ready())
        return;
    for (size_t at = 0; at + 1 < record.mRuns.size(); at += 2)
    {
        const int32 row = int32(record.mRuns[at] >> 16);
        const int32 first = int32(record.mRuns[at] & 0xFFFF), end = int32(record.mRuns[at + 1] & 0xFFFF);
        // Runs are in picture coordinates; adding the picture's corner and taking off the tile's
        // gives the tile row.
        const int32 ty = rect.top + row - y;
        if (ty < 0 || ty >= to.Height() || row >= from.Height())
            continue;
        // Clips the run to the tile, still in picture columns: a picture at 200 on the tile from
        // 256 to 512 is drawn from its column 56 up to, not including, 312.
        const int32 startColumn = std::max(first, x - rect.left);
        const int32 endColumn = std::min({end, x + to.Width() - rect.left, from.Width()});
        const uint32* source = from.Row(row);
        uint32* target = to.Row(ty);
        // Read from the run's true start, which may lie left of the clipped part. This holds as
        // long as mRuns matches the composed image.
        const bool opaque = (source[first] >> 24) == kOpaque;
        for (int32 column = startColumn; column < endColumn; ++column)
        {
            uint32& pixel = target[rect.left + column - x];
            pixel = opaque ? source[column] : (source[column] >> 24 ? Blended(source[column], pixel) : pixel);
        }
    }
}

void cVQMWinRegionView::DrawHighlight(cIHBBuffer* tile, const cVQMRegionViewCity& record, int32 x, int32 y)
{
    cJXRect rect;
    GetRegionPlayfieldRect(record, rect);
    const cVQMLockedBuffer to(tile);
    if (!to.Ready())
        return;
    // Unlike the grid, the highlight uses its values at full weight and tints the tile itself, so
    // the composed picture stays free of it and a new selection needs no recomposing.
    ForEachValuedRun(record.mHighlightSpans,
                     [&](int32 row, int32 first, const uint32* values, size_t count)
                     {
                         const int32 ty = rect.top + row - y;
                         if (ty < 0 || ty >= to.Height())
                             return;
                         for (size_t k = 0; k < count; ++k)
                         {
                             const int32 tx = rect.left + first + int32(k) - x;
                             // The test on tx guards each pixel because spans are placed by the
                             // picture and may run off either side of the tile.
                             if (values[k] > 0 && tx >= 0 && tx < to.Width())
                                 to.Row(ty)[tx] = Tinted(to.Row(ty)[tx], mSelectionColor, int32(values[k]));
                         }
                     });
}
