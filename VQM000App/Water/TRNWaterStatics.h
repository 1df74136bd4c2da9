#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBBuffer;
class cQ3DTextureBinding;

// What the terrain view keeps for the water, the water box and the city's
// edges: the images it colours them from, the strips it draws them as and the
// thickness of the edge layers. One set per process, like the mesh.
struct TRNWaterStatics
{
    static constexpr int kEdgeCount = 4;
    static constexpr int kEdgeLayerCount = 3;
    // Layers 0 and 1 take their thickness from a displacement image.
    static constexpr int kDisplacedLayerCount = 2;
    // Thicknesses per displaced layer, one per position along the longest edge.
    static constexpr int kLayerHeightCount = 257;
    static constexpr int kZoomCount = 5;

    // A water-box vertex in the driver's format 1.
    struct cBoxPoint
    {
        float x, y, z;
        // The driver reads these formats' colours as red, green, blue, alpha.
        uint8 r, g, b, a;
    };
    static_assert(sizeof(cBoxPoint) == 16);

    // A city-edge vertex in the driver's format 10.
    struct cBorderPoint
    {
        float x, y, z;
        // The driver reads these formats' colours as red, green, blue, alpha.
        uint8 r, g, b, a;
        float u, v;
    };
    static_assert(sizeof(cBorderPoint) == 24);

    // Images, null when missing; 32-bit pixels read 0xAARRGGBB.
    cIHBBuffer* mpWaterBoxGradient = nullptr;
    cIHBBuffer* mpWaterColorDepthGradient = nullptr;
    cIHBBuffer* mpWaterGlareMask = nullptr;
    // The last rows of the two gradients, -1 without the image.
    int mWaterBoxGradientLastRow = -1;
    int mWaterColorDepthGradientLastRow = -1;
    cQ3DTextureBinding* mpWaterSurfaceTexture[kZoomCount] = {};

    // Per edge: top vertices 0 to d - 1, then the bottom ones.
    std::vector<cBoxPoint> mWaterBoxPoints[kEdgeCount];
    std::vector<cBorderPoint> mBorderPoints[kEdgeCount][kEdgeLayerCount];
    float mCityEdgeLayerHeights[kDisplacedLayerCount][kLayerHeightCount] = {};

    // Releases every image and texture and forgets the strips.
    void Release();
    void ReleaseGlareMask();
};
