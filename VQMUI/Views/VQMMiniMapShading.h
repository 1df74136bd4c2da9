#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The mini map's pixel arithmetic: terrain shading, the scaling of a block
// of cells into the map, the turn of the map with the view, the overlay
// blend and the dither to 4-bit channels.
namespace VQMMiniMapShading
{
constexpr int32 kBlockCells = 16;

struct cLight
{
    float x, y, z;
};
// The light over the map for a view rotation 0..3: it turns with the view.
cLight LightFor(int32 rotation);
// One palette entry per 5 m of height, entry 64 at sea level.
int32 HeightIndex(float heightAboveSea);
// 128 for faces turned away from the light, up to 255.
int32 Brightness(float nx, float ny, float nz, const cLight& light);
// Each channel scaled by brightness / 256; alpha 0.
uint32 Shade(uint32 color, int32 brightness);
// The water colour's alpha is its opacity over the shaded ground.
uint32 BlendWater(uint32 shaded, uint32 water);
// A block of 16 × 16 pixels into the map at (x, y), scaled by the shift:
// −2 and −1 repeat each pixel, 0 copies, 1 and 2 average (the means drop
// alpha). Pixels past the map's edge are skipped; other shifts copy nothing.
void ScaleBlock(const uint32* block, uint32* map, int32 mapSize, int32 x, int32 y, int32 shift);
// The source pixel (column, row) shown at picture pixel (x, y) of an n × n
// map turned by the rotation.
void RotatedSource(int32 x, int32 y, int32 n, int32 rotation, int32& column, int32& row);
// A premultiplied overlay pixel over a map pixel; opaque.
uint32 BlendOverlay(uint32 overlay, uint32 map);
// One 8-bit channel to 4 bits with the ordered dither value m (0..15).
uint32 DitherChannel(uint32 channel, uint32 m);
uint32 DitherMatrix(int32 row, int32 column);
} // namespace VQMMiniMapShading
