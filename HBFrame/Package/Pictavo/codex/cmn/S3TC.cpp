/*
 * Encodes 4 x 4 tiles into DXT1, DXT3 or DXT5 blocks. S3TC_encode writes the stream prefix and
 * presents its gathered blocks to S3TCencode as an image 4 pixels wide; S3TCencode cuts out each
 * tile and appends its blocks in row order.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/S3TC.h"

#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/S3TCAlphaBlock.h"
#include "HBFrame/Package/Pictavo/codex/cmn/S3TCColorBlock.h"

#include <algorithm>
#include <cstring>

namespace
{
// Green counts most in the colour error.
constexpr float kWeights[3] = {0.3f, 0.4f, 0.3f};

sS3TCTile TileAt(const unsigned char* pixels, int stride, int width, int height, int tx, int ty)
{
    sS3TCTile tile;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int px = tx * 4 + x, py = ty * 4 + y;
            // Pixels beyond the edge are skipped and not marked present: in an image 6 wide, tile
            // 1 gets columns 4 and 5 only.
            if (px >= width || py >= height)
                continue;
            std::memcpy(tile.pixels[y * 4 + x], pixels + size_t(py) * size_t(stride) + size_t(px) * 4, 4);
            tile.present[y * 4 + x] = true;
        }
    return tile;
}
} // namespace

int S3TC_encode(char* out, const void* blocks, int byteCount, const yumcoorddef* mode)
{
    const int32 word = mode != nullptr ? mode->mode : 0;
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    // The second-kind bit is cleared for the prefix only; the encoder below receives the whole
    // word.
    DXTWritePrefix(bytes, DXTStreamKind(word & ~kDXTModeSecondKind), byteCount);
    // 16 bytes make one row of 4 pixels, so 128 bytes become a 4 x 8 image of two tiles. A
    // negative count writes the prefix alone.
    return kDXTPrefixBytes + S3TCencode(4, std::max(byteCount, 0) / 16, 16,
                                        static_cast<const unsigned char*>(blocks), bytes + kDXTPrefixBytes,
                                        unsigned(word), kWeights, 0, 0);
}

int S3TCencode(int width, int height, int stride, const unsigned char* pixels, unsigned char* out,
               unsigned mode, const float* weights, int, int)
{
    const bool dxt3 = mode == unsigned(kDXTModeDXT3), dxt5 = mode == unsigned(kDXTModeDXT5);
    const bool oneBitAlpha = !dxt3 && !dxt5 && (mode & 0xFF) == unsigned(kDXTModeOneBitAlpha);
    const double w[3] = {weights[0], weights[1], weights[2]};
    unsigned char* next = out;
    for (int ty = 0; ty * 4 < height; ++ty)
        for (int tx = 0; tx * 4 < width; ++tx)
        {
            const sS3TCTile tile = TileAt(pixels, stride, width, height, tx, ty);
            uint8 alphas[16];
            for (int p = 0; p < 16; ++p)
                alphas[p] = tile.present[p] ? tile.pixels[p][3] : 0;
            // The alpha block comes before the colour block, making 16 bytes per tile against 8
            // for DXT1.
            if (dxt3)
                DXTEncodeExplicitAlpha(alphas, next), next += 8;
            else if (dxt5)
                CodeAlphaBlock(alphas, tile.present, next), next += 8;
            CodeRGBBlock(tile, oneBitAlpha, dxt3 || dxt5, w, next);
            next += 8;
        }
    return int(next - out);
}
