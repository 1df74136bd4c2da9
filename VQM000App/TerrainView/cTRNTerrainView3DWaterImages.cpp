/*
 * Loads the images the water is coloured and drawn with, and turns the edge displacement images
 * into layer heights. Images come through GetBuffer and surface textures through the binding
 * factory, so both factories must be taken first. The results are kept in the shared sWater until
 * they are replaced or ReleaseWaterStatics is called.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"

#include <algorithm>

namespace
{
// Displacement bytes are thickness steps of half a metre around 127.
constexpr int kDisplacementMiddle = 127;
constexpr float kDisplacementMetres = 0.5f;

// The last row of an image, -1 without one.
int LastRow(const cIHBBuffer* image)
{
    return image && image->Height() > 0 ? int(image->Height()) - 1 : -1;
}
} // namespace

void cTRNTerrainView3D::LoadWaterImages()
{
    // The loads below overwrite the pointers, so references from an earlier load are given up
    // first.
    sWater.Release();
    sWater.mpWaterBoxGradient = GetBuffer(kWaterBoxGradientInstance, kWaterImageColorType);
    sWater.mWaterBoxGradientLastRow = LastRow(sWater.mpWaterBoxGradient);
    sWater.mpWaterColorDepthGradient = GetBuffer(kWaterColorDepthGradientInstance, kWaterImageColorType);
    sWater.mWaterColorDepthGradientLastRow = LastRow(sWater.mpWaterColorDepthGradient);
    if (cIQ3DTextureBindingFactory* bindings = spBindingFactory)
        for (int zoom = 0; zoom < TRNWaterStatics::kZoomCount; ++zoom)
            bindings->GetBinding(cHBPersistResourceKey{kTerrainImageType, kTerrainImageGroup,
                                                       kWaterSurfaceTextureInstance + uint32(zoom)},
                                 &sWater.mpWaterSurfaceTexture[zoom]);
    InitializeCityEdgeLayerHeights();
}

void cTRNTerrainView3D::LoadGlareMask()
{
    sWater.ReleaseGlareMask();
    sWater.mpWaterGlareMask = GetBuffer(kWaterGlareMaskInstance, kWaterImageColorType);
}

void cTRNTerrainView3D::InitializeCityEdgeLayerHeights()
{
    for (int layer = 0; layer < TRNWaterStatics::kDisplacedLayerCount; ++layer)
    {
        float* heights = sWater.mCityEdgeLayerHeights[layer];
        // Zeros go in first, so a layer whose image is missing has thickness 0.
        std::fill(heights, heights + TRNWaterStatics::kLayerHeightCount, 0.0f);
        cIHBBuffer* image = GetBuffer(kCityEdgeDisplacementInstances[layer], kDisplacementColorType);
        if (!image)
            continue;
        const float mean = 1.0f / sTuning.mEdgeTilings[layer];
        // Positions beyond a narrower image keep thickness 0, as without one.
        const int width = std::min<int>(int(image->Width()), TRNWaterStatics::kLayerHeightCount);
        for (int k = 0; k < width; ++k)
        {
            const int pixel = int(image->GetPixel(uint32(k), 0) & 0xFF);
            // Byte 127 gives the mean itself. With a tiling of 0.1 the mean is 10, and byte 131
            // gives 4 * 0.5 + 10 = 12.
            heights[k] = float(pixel - kDisplacementMiddle) * kDisplacementMetres + mean;
        }
        // The heights are copied out, so this image is not kept, unlike the gradients.
        image->Release();
    }
}

void cTRNTerrainView3D::ReleaseWaterStatics()
{
    sWater.Release();
}
