/*
 * Turns Direct3D 7 device calls into fixed-function OpenGL by way of cached values. Setters record
 * a state or mark it dirty, and UpdateRenderingState brings the deferred part into force before a
 * draw takes its vertices from a buffer object. The caches describe a single OpenGL context, so
 * code elsewhere that changes the same GL state has to put it back, or a later call may be skipped
 * although it is needed.
 */
#pragma once
#include "Platform/DirectX/CColorArray.h"
#include "Platform/DirectX/CTextureStage.h"
#include "Platform/DirectX/CVertexArray.h"
#include "Platform/DirectX/IDirect3DDevice7.h"

#include <vector>

class CDirect3DVertexBuffer7;
struct OpenGLTextureState;

// The Direct3D 7 device on fixed-function OpenGL. It mirrors the state it
// has set and skips calls whose value is already in force; blending, alpha
// test, matrices and texture uploads wait for the next draw. Main thread
// only, with the display's OpenGL context current.
class CDirect3DDevice7 : public IDirect3DDevice7
{
public:
    // Start value of the matrix mode and of both unit selectors. It is not a valid value for any
    // of the three, so the first request differs from the cache and reaches OpenGL.
    static constexpr uint32 kUnset = 0xCCCCCCCC;

    CDirect3DDevice7(IDirectDrawSurface7* renderTarget, IDirectDrawSurface7* depthSurface,
                     const D3DDEVICEDESC7& caps, std::vector<DDPIXELFORMAT> textureFormats);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetCaps(D3DDEVICEDESC7* description) override;
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override;
    HRESULT GetRenderTarget(IDirectDrawSurface7** target) override;
    HRESULT Clear(DWORD count, void* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) override;
    HRESULT SetViewport(D3DVIEWPORT7* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT7* viewport) override;
    HRESULT SetMaterial(D3DMATERIAL7* material) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD startVertex,
                            DWORD vertexCount, DWORD flags) override;
    HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD startVertex,
                                   DWORD vertexCount, uint16* indices, DWORD indexCount,
                                   DWORD flags) override;
    HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;

    // Deferred state and texture uploads, before each draw.
    void UpdateRenderingState();
    void SetAmbientMaterialColor(const float colour[4]);
    void SetDiffuseMaterialColor(const float colour[4]);

protected:
    // Lets go of the surfaces still bound to the stages.
    ~CDirect3DDevice7() override;

private:
    void SetMatrixMode(GLenum mode);
    void SetActiveUnit(uint32 unit);
    void SetClientActiveUnit(uint32 unit);
    void SetCapability(GLenum cap, bool on);
    void ApplyRenderState(D3DRENDERSTATETYPE state, DWORD value);
    void ApplyColorMaterial(D3DRENDERSTATETYPE changed);
    void ApplyTextureStageState(uint32 stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    void ApplyTextureParameter(uint32 stage, D3DTEXTURESTAGESTATETYPE type);
    void ApplyColorOp(CTextureStage& stage, DWORD op, bool alpha);
    void SetScale(float& cached, GLenum name, float scale);
    void UpdateBlending();
    void UpdateAlphaTest();
    void UpdateStageTexture(uint32 unit);
    static void LevelParameters(const CTextureStage& stage, uint32 levels, GLint& maxLevel, GLint& minFilter);
    void UploadTexture(IDirectDrawSurface7& surface, OpenGLTextureState& state, uint32 levels);
    void SetArrayPointers(const CDirect3DVertexBuffer7& buffer, uint32 startVertex);
    void Draw(IDirect3DVertexBuffer7* buffer, DWORD startVertex);

    uint32 mRefCount = 0;
    // Both surfaces are held as raw pointers, so the members themselves take and drop no
    // references.
    IDirectDrawSurface7* mRenderTarget;
    IDirectDrawSurface7* mDepthSurface;
    D3DDEVICEDESC7 mCaps;
    uint32 mMatrixMode = kUnset;
    D3DVIEWPORT7 mViewport{};
    // Both colours start at -1, outside the usual 0 to 1 range, so the first ordinary colour
    // cannot compare equal to the cached one.
    float mDiffuse[4] = {-1, -1, -1, -1};
    float mAmbient[4] = {-1, -1, -1, -1};
    D3DMATRIX mWorld{};
    // Clear at the start although mWorld holds zeroes: a zero matrix would collapse all geometry
    // to a point, so nothing should load it before a real one is set. The projection pair follows
    // the same rule.
    bool mWorldDirty = false;
    D3DMATRIX mProjection{};
    bool mProjectionDirty = false;
    uint32 mActiveUnit = kUnset;
    // OpenGL keeps a separate unit selector for texture-coordinate arrays, so this cannot share a
    // cache with mActiveUnit, which covers texture binding and environment.
    uint32 mClientActiveUnit = kUnset;
    // Two stages exist, so a stage number must be checked against 2 before it indexes this array.
    CTextureStage mStages[2];
    CVertexArray mVertexArray;
    CColorArray mColorArray;
    std::vector<DDPIXELFORMAT> mTextureFormats;
    // This flag and the next start set, so the first draw sends blending and alpha test whatever
    // the context held before.
    bool mBlendDirty = true;
    bool mAlphaTestDirty = true;
    // Has no initialiser here, so the entries are indeterminate until they are written; a state
    // number must be below 256 to index it.
    uint32 mRenderStates[256];
    GLState mGLState;
};
