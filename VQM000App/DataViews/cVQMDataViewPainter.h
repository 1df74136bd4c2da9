#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// Turns a data view's source grid into coloured pixel blocks of the legend
// map's overlay and coloured cells for the terrain. Grids are vectors of
// rows: the first index runs along city x (drawn left to right), the second
// along z (drawn top to bottom). Each value becomes one palette look-up.
class cVQMDataViewPainter
{
public:
    static constexpr int kPaletteSize = 256;

    // Locked 32-bit pixels, A, R, G, B from the high byte down; stride in
    // pixels.
    struct cPixels
    {
        uint32* bits = nullptr;
        int32 width = 0;
        int32 height = 0;
        int32 stride = 0;
    };
    // A lot's zone type and its bounding city cells, inclusive.
    struct cLot
    {
        uint32 zoneType = 0;
        int32 x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    };
    struct cCell
    {
        int32 x, z;
    };
    // The cells to colour on the terrain, with their colours (A, B, G, R
    // from the high byte down) and the size of a cell in metres.
    struct cMarkedCells
    {
        std::vector<cCell> cells;
        std::vector<uint32> colors;
        float sizeX = 16.0f;
        float sizeZ = 16.0f;
    };
    // The city the grids cover: its cell counts and a cell's size in metres.
    struct cCity
    {
        int32 cellsX = 0;
        int32 cellsZ = 0;
        float cellWidthX = 16.0f;
        float cellWidthZ = 16.0f;
    };

    // Spreads a colour ramp of (position, ARGB) pairs over both palettes; a
    // ramp too short to spread keeps them as they are.
    void SetRamp(const std::vector<uint32>& ramp);
    uint32 TerrainColor(uint8 index) const { return mTerrainPalette[index]; }
    uint32 OverlayColor(uint8 index) const { return mOverlayPalette[index]; }
    void SetTerrainColor(uint8 index, uint32 color) { mTerrainPalette[index] = color; }
    void SetOverlayColor(uint8 index, uint32 color) { mOverlayPalette[index] = color; }

    void SetCity(const cCity& city) { mCity = city; }
    void SetInterpolate(bool on) { mbInterpolate = on; }
    bool GetInterpolate() const { return mbInterpolate; }
    // Lots whose zone type has its bit in the mask paint their average.
    void SetLotAveraging(bool on, uint32 mask, std::vector<cLot> lots);
    // The 16.16 factors of the 16-bit painters.
    void SetScales(uint32 unsignedScale, uint32 signedScale);
    // Null: no terrain cells are collected.
    void SetMarkedCells(cMarkedCells* cells) { mpMarkedCells = cells; }

    // rows values of rowLength each; tract widths in metres.
    void PaintUint8(const uint8* const* rows, int32 rowCount, int32 rowLength, const cPixels& overlay,
                    float tractWidthX, float tractWidthZ);
    void PaintSint8(const int8* const* rows, int32 rowCount, int32 rowLength, const cPixels& overlay,
                    float tractWidthX, float tractWidthZ);
    // The value truncated to an integer, its low 8 bits.
    void PaintFloat32(const float* const* rows, int32 rowCount, int32 rowLength, const cPixels& overlay,
                      float tractWidthX, float tractWidthZ);
    void PaintSint16Scaled(const int16* const* rows, int32 rowCount, int32 rowLength, const cPixels& overlay,
                           float tractWidthX, float tractWidthZ);
    void PaintUint16Scaled(const uint16* const* rows, int32 rowCount, int32 rowLength, const cPixels& overlay,
                           float tractWidthX, float tractWidthZ);

    uint8 ScaleSigned(int16 value) const;
    uint8 ScaleUnsigned(uint16 value) const;

    // Footprint of a highlighted building: its bounding city cells as
    // overlay pixels, blended in the colour at the colour's own alpha.
    void PaintFootprint(const cPixels& overlay, const cLot& cells, uint32 color) const;
    // A coverage ring of radius metres around (x, z) metres, two pixels
    // wide and fading from its centre line.
    void PaintRing(const cPixels& overlay, float x, float z, float radius, uint32 color) const;

    // Blends one pixel: colour channels (alpha·c + (256 − alpha)·d + 128)
    // >> 8, the pixel's alpha grows towards opaque. No clipping.
    static void PutAntialiasedPixel(const cPixels& pixels, int32 x, int32 y, uint32 color, uint32 alpha);

private:
    template <class T> struct cPlane;

    template <class T> cPlane<T> Prepare(cPlane<T> plane, float& tractWidthX, float& tractWidthZ) const;
    template <class T> cPlane<T> Interpolate(const cPlane<T>& plane) const;
    template <class T> cPlane<T> AverageLots(const cPlane<T>& plane) const;
    void PaintBlocks(const cPlane<uint8>& plane, const cPixels& overlay) const;
    void CollectCells(const cPlane<uint8>& plane, float tractWidthX, float tractWidthZ) const;
    void PaintPrepared(const cPlane<uint8>& plane, const cPixels& overlay, float tractWidthX,
                       float tractWidthZ) const;

    uint32 mTerrainPalette[kPaletteSize] = {};
    uint32 mOverlayPalette[kPaletteSize] = {};
    cCity mCity;
    bool mbInterpolate = false;
    bool mbLotAveraging = false;
    uint32 mLotMask = 0;
    std::vector<cLot> mLots;
    uint32 mUnsignedScale = 256;
    uint32 mSignedScale = 256;
    cMarkedCells* mpMarkedCells = nullptr;
};
