/*
 * Returns the shared water set to its initial state: held images and textures are released, row
 * numbers go back to -1, strips are emptied and layer heights zeroed.
 */
#include "VQM000App/Water/TRNWaterStatics.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Q3DLib/cQ3DTextureBinding.h"

#include <algorithm>

namespace
{
// Nulling the pointer keeps a repeated call from releasing the same reference twice.
template <class T> void ReleaseAndClear(T*& held)
{
    if (held)
        held->Release();
    held = nullptr;
}
} // namespace

void TRNWaterStatics::Release()
{
    ReleaseAndClear(mpWaterBoxGradient);
    ReleaseAndClear(mpWaterColorDepthGradient);
    ReleaseGlareMask();
    mWaterBoxGradientLastRow = -1;
    mWaterColorDepthGradientLastRow = -1;
    for (cQ3DTextureBinding*& texture : mpWaterSurfaceTexture)
        ReleaseAndClear(texture);
    for (int edge = 0; edge < kEdgeCount; ++edge)
    {
        mWaterBoxPoints[edge] = {};
        for (std::vector<cBorderPoint>& layer : mBorderPoints[edge])
            layer = {};
    }
    // Zero heights match the member's initial value.
    for (auto& layer : mCityEdgeLayerHeights)
        std::fill(std::begin(layer), std::end(layer), 0.0f);
}

void TRNWaterStatics::ReleaseGlareMask()
{
    ReleaseAndClear(mpWaterGlareMask);
}
