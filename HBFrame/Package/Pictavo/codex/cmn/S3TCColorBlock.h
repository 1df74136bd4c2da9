#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One tile's pixels as the colour coder takes them.
struct sS3TCTile
{
    // Bytes blue, green, red, alpha per pixel, row after row.
    uint8 pixels[16][4] = {};
    bool present[16] = {};
};

// The DXT colour block of a tile. With oneBitAlpha, pixels of alpha 64 or
// less are left out of the fit and take the transparent index; with
// fourColorOnly (DXT3 and DXT5, whose decoders always use four colours) the
// 3-colour mode is never chosen. weights are red, green, blue.
void CodeRGBBlock(const sS3TCTile& tile, bool oneBitAlpha, bool fourColorOnly, const double weights[3],
                  uint8* out);
