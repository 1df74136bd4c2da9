#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToHardware.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBBufferHardwareCache;
class cIHBBufferKorGLCache;
class cIHBDrawSystem;
class cIHBGDriver;
class cIHBGraphicSystem2;

// The hardware engine over the graphics system's 3D driver: draws the screen
// buffer's 2D content as textured and coloured triangles. Blit images live on
// the device as the textures of their buffer caches.
class cHBDrawContextRenderToKorGL : public cHBDrawContextRenderToHardware
{
public:
    // Vertices per driver call.
    static constexpr int32 kMaxTriangleVertices = 2046;
    static constexpr int32 kMaxQuadVertices = 2048;

    cHBDrawContextRenderToKorGL();
    ~cHBDrawContextRenderToKorGL() override;

    // Gives the device back to the graphics system's own state.
    void Suspend() override;
    // Takes the device: the graphics settings' translucency and the fixed
    // 2D state.
    void Resume() override;

protected:
    bool HWInit() override;
    void HWShutdown() override;
    void HWUpdateState() override;
    void HWSetViewport(const cJXRect& rect) override;
    void HWSetTransform(const float matrix[16]) override;
    bool HWSetImage(cIHBBuffer* image) override;
    void HWGetImageFragments(std::vector<cImageTexture>& textures,
                             std::vector<cImageFragment>& fragments) override;
    void HWSetTexture(uint32 texture, bool filtered, bool repeat) override;
    void HWDrawTriangleList(cVertex* vertices, int32 count) override;
    void HWDrawQuadList(cVertex* vertices, int32 count) override;

private:
    void SetFixedState();
    // Hands the device back and asks for the frame to be presented when
    // this engine drew.
    void ReleaseDevice();
    void DrawChunks(cVertex* vertices, int32 count, int32 chunk, eGDPrimType primitive);

    cJXAutoRefCount<cIHBBufferHardwareCache> mpBufferCache;
    cJXAutoRefCount<cIHBBufferKorGLCache> mpTileCache;
    cJXAutoRefCount<cIHBGDriver> mpDriver;
    cIHBDrawSystem* mpDrawSystem = nullptr;
    float mTranslucencyThreshold = 0.5f;
    bool mbFullResetPending = false;
    bool mbDeviceTouched = false;
    bool mbTranslucencyEnabled = true;
    bool mbDrawn = false;
};
