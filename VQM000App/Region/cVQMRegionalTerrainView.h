#pragma once
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

// The region scene's ground: one flat quad over the whole regional terrain
// map, at its height.
class cVQMRegionalTerrainView : public cVQMViewObject3D
{
public:
    static constexpr uint32 kGroundColor = 0xFF400000;

    cVQMRegionalTerrainView();

    // An 0xAARRGGBB colour as the driver's vertex colour bytes (red first).
    static constexpr uint32 VertexColor(uint32 argb)
    {
        return (argb & 0xFF00FF00) | (argb >> 16 & 0xFF) | (argb & 0xFF) << 16;
    }

    bool Update(VQMDrawContext* context) override;

protected:
    ~cVQMRegionalTerrainView() override = default;

private:
    cVQMPackedRenderState mRenderState;
};
