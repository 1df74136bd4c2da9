/*
 * Builds the texture for a lot's footprint: Make picks a power-of-two side that covers the lot,
 * centres the scaled rectangle in it, then paints the rim colour over the whole rectangle and the
 * inner colour over its middle.
 */
#include "VQM000App/CityView/PlaceLot/VQMPlaceLotFootprint.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kSmallestFootprintSide = 16;
constexpr uint32 kLargestFootprintSide = 256;

// Fills rows [top, bottom) of columns [left, right) of a square of side texels.
void FillFootprintRect(std::vector<uint32>& texels, uint32 side, uint32 left, uint32 top, uint32 right,
                       uint32 bottom, uint32 colour)
{
    // No bounds are checked: the caller must keep left <= right <= side and bottom <= side.
    for (uint32 row = top; row < bottom; ++row)
        std::fill(texels.begin() + row * side + left, texels.begin() + row * side + right, colour);
}
} // namespace

VQMPlaceLotFootprint VQMPlaceLotFootprint::Make(float widthMetres, float depthMetres)
{
    VQMPlaceLotFootprint footprint;
    const float longest = std::max({widthMetres, depthMetres, 0.0f});
    footprint.side = kSmallestFootprintSide;
    // A 48 by 32 metre lot gets side 64 at scale 1, with left 8 and top 16. A 512 by 128 metre lot
    // stops at side 256, spans 512 metres at scale 0.5 and fills 256 by 64 texels.
    while (float(footprint.side) < longest && footprint.side < kLargestFootprintSide)
        footprint.side *= 2;
    footprint.worldSize = std::max(float(footprint.side), longest);
    // A lot wider than the largest texture shrinks into it.
    const float scale = float(footprint.side) / footprint.worldSize;
    // Clamped at zero before the cast, since converting a negative float to unsigned is undefined.
    const uint32 width = std::min(footprint.side, uint32(std::max(0.0f, widthMetres * scale)));
    const uint32 depth = std::min(footprint.side, uint32(std::max(0.0f, depthMetres * scale)));
    footprint.texels.assign(size_t(footprint.side) * footprint.side, 0);
    const uint32 left = (footprint.side - width) / 2;
    const uint32 top = (footprint.side - depth) / 2;
    FillFootprintRect(footprint.texels, footprint.side, left, top, left + width, top + depth, kRim);
    // A lot of 4 texels or fewer either way is all rim; narrower than 4, the inner bounds would
    // cross.
    if (width > 2 * kRimTexels && depth > 2 * kRimTexels)
        FillFootprintRect(footprint.texels, footprint.side, left + kRimTexels, top + kRimTexels,
                          left + width - kRimTexels, top + depth - kRimTexels, kInside);
    return footprint;
}
