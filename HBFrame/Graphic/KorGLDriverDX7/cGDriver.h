/*
 * Declares the driver object, which offers several interfaces over one reference count, together
 * with the state it keeps between calls. Public calls either change device state through the
 * private helpers or update a record here, such as the texture stages, lights, material, vertex
 * array and clear values. The draws then combine those records with the primitive manager's queue.
 * The Direct3D objects are held as raw pointers, so their release depends on explicit calls and
 * not on the destructor.
 */
#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cDXTextureFormatInfo.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cTextureStageData.h"
#include "HBFrame/Graphic/KorGLDriverDX7/sD3DLight7.h"
#include "HBFrame/Graphic/cIHBGBufferRegionExtension.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGDriverLightingExtension.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/DirectX/Direct3DTypes.h"

#include <vector>

class IDirectDraw7;
class IDirect3D7;
class IDirect3DDevice7;
class IDirectDrawSurface7;
class cIKGLDX7D3DX;

namespace nKGLDX7
{
// Forward declarations are enough for the counted pointers below, but they oblige the constructor
// and destructor to be defined where the full types are known.
class cPrimitiveManager;
class cTextureManager;

// The 3D driver on the Direct3D 7 interfaces, which the platform emulates on
// OpenGL. State calls go to the device at once, after the queued primitives
// have been drawn with the earlier state; only the texture stages are kept
// here and handed over lazily before a draw. Main thread only.
class cGDriver : public cIHBGBufferRegionExtension,
                 public cIHBGSnapshotExtension,
                 public cIHBGDriverLightingExtension,
                 public cIHBGDriver,
                 public cJXRefCount
{
public:
    // GetHBCLSID and the registry function at the end of the header both return this value, so a
    // driver and its registration agree.
    static constexpr uint32 kCLSID = 0xBADB6906;
    // Posted on message server 2.
    static constexpr uint32 kDeviceLostMessage = 0xAACB92A3;
    static constexpr uint32 kDeviceRestoredMessage = 0x8ACAA95F;
    static constexpr uint32 kDeviceRebuildMessage = 0x6ACB92A9;
    static const char gDriverInfoPrefix[];
    // LoadIdentity passes the address of its first element as sixteen floats in a row.
    static const D3DMATRIX sD3DIdentMat;

    cGDriver();
    ~cGDriver() override;

    // Counts by hand: the count is cJXRefCount's, which also offers RemoveRef and RefCount.
    // cIHBUnknown, shared by the five bases.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Overrides the interface's call so that the last release can run Shutdown before the delete;
    // the defaulted destructor does not call it.
    uint32 Release() override;

    // cIHBGBufferRegionExtension
    bool BufferRegionEnabled() override { return true; }
    uint32 NewBufferRegion(eGDBufferRegionType type) override;
    bool DeleteBufferRegion(uint32 handle) override;
    bool ReadBufferRegion(uint32 handle, int32 x, int32 y, int32 width, int32 height, int32 destX,
                          int32 destY) override;
    bool DrawBufferRegion(uint32 handle, int32 x, int32 y, int32 width, int32 height, int32 destX,
                          int32 destY) override;
    bool IsBufferRegion(uint32 handle) override;
    bool CanDoPartialRegionWrites() override { return true; }
    bool CanDoOffsetReads() override { return true; }
    void DeleteAllBufferRegions();

    // cIHBGSnapshotExtension
    cIHBBuffer* CopyColorBuffer(int32 x, int32 y, int32 width, int32 height, cIHBBuffer* buffer) override;

    // cIHBGDriverLightingExtension
    void EnableLighting(bool enable) override;
    // Turns one light on or off without touching the lighting switch, which EnableLighting
    // controls.
    void EnableLight(uint32 light, bool enable) override;
    // The alpha is ignored and sent as 1. The value shares its render state with ColorMultiplier.
    void LightModelAmbient(float red, float green, float blue, float alpha) override;
    void LightColor(uint32 light, uint32 which, const float* rgba) override;
    void LightColor(uint32 light, const float* ambient, const float* diffuse, const float* specular) override;
    // Positions and directions are accepted and ignored: the light's record and the error code
    // stay as they were.
    void LightPosition(uint32, const float*) override {}
    void LightDirection(uint32, const float*) override {}
    void MaterialColor(uint32 which, const float* values) override;
    void MaterialColor(const float* ambient, const float* diffuse, const float* specular,
                       const float* emissive, float power) override;

    // cIHBGDriver
    void DrawArrays(eGDPrimType kind, int32 first, int32 count) override;
    // InterleavedArrays must have been called before either draw; until then a draw returns
    // without recording an error. A null index pointer also ends the call quietly, while an index
    // type other than the three unsigned ones gives kErrorBadEnum.
    void DrawElements(eGDPrimType kind, int32 count, eGDType indexType, const void* indices) override;
    int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data) override;
    eGDVertexFormat MakeVertexFormat(uint32 count, eGDElementType* elements) override;
    eGDVertexFormat MakeVertexFormat(eGDVertexFormat standard) override;
    uint32 VertexFormatStride(eGDVertexFormat format) override;
    uint32 VertexFormatElementOffset(eGDVertexFormat format, eGDElementType kind, uint32 index) override;
    uint32 VertexFormatNumElements(eGDVertexFormat format, eGDElementType kind) override;
    // Uses the values last given to the three setters below, so those have to be called first.
    void Clear(uint32 mask) override;
    void ClearColor(float red, float green, float blue, float alpha) override;
    void ClearDepth(double depth) override;
    void ClearStencil(int32 value) override;
    // The argument has no effect; the call just flushes the queue.
    void ColorMask(bool write) override;
    void DepthFunc(eGDTestFunc function) override;
    void DepthMask(bool write) override;
    void StencilFunc(eGDTestFunc function, int32 reference, uint32 mask) override;
    void StencilMask(uint32 mask) override;
    void StencilOp(eGDStencilOp fail, eGDStencilOp depthFail, eGDStencilOp pass) override;
    void BlendFunc(eGDBlend source, eGDBlend destination) override;
    void AlphaFunc(eGDTestFunc function, float reference) override;
    void ShadeModel(eGDShade model) override;
    void BindTexture(eGDTextureTarget target, uint32 texture) override;
    void TexImage2D(eGDTextureTarget target, int32 level, eGDInternalTextureFormat internalFormat,
                    int32 width, int32 height, int32 border, eGDTextureFormat format, eGDType type,
                    const void* pixels) override;
    void PixelStore(eGDParameter parameter, int32 value) override;
    void TexEnv(eGDTextureEnvTarget target, eGDTextureEnvParamType type,
                eGDTextureEnvModeParam mode) override;
    void TexEnv(eGDTextureEnvTarget target, eGDTextureEnvParamType type, const float* rgba) override;
    void TexParameter(eGDTextureTarget target, eGDTextureParamType type, eGDTextureParam value) override;
    void Fog(eGDFogParamType type, eGDFogParam mode) override;
    // Takes four floats for the colour and one for density, start or end.
    void Fog(eGDFogParamType type, const float* values) override;
    void ColorMultiplier(float red, float green, float blue) override;
    // Turns lighting on if it is off and leaves it on, as ColorMultiplier does; returning to 1
    // does not switch it off again.
    void AlphaMultiplier(float alpha) override;
    void EnableVertexColors(bool ambient, bool diffuse) override;
    void GenTextures(int32 count, uint32* names) override;
    void DeleteTextures(int32 count, const uint32* names) override;
    bool IsTexture(uint32 texture) override;
    void PrioritizeTextures(int32 count, const uint32* names, const float* priorities) override;
    bool AreTexturesResident(int32 count, const uint32* names, bool* resident) override;
    // Chooses which matrix later LoadMatrix and LoadIdentity calls replace, and changes nothing on
    // the device.
    void MatrixMode(eGDMatrixTarget target) override;
    void LoadMatrix(const float* matrix) override;
    void LoadIdentity() override;
    void Flush() override;
    void Enable(eGDDriverState state) override;
    void Disable(eGDDriverState state) override;
    bool IsEnabled(eGDDriverState state) override;
    // Does not write to its output, and neither does GetFloat, so a caller's variable keeps the
    // value it had before the call.
    void GetBoolean(eGDParameter, bool*) override {}
    void GetInteger(eGDParameter parameter, int32* out) override;
    void GetFloat(eGDParameter, float*) override {}
    // Returns the latest error and clears it.
    uint32 GetError() override;
    void TexStage(uint32 stage) override;
    void TexStageCoord(eGDTexCoordSource source) override;
    void TexStageMatrix(const float* matrix, uint32 ignored, uint32 count, eGDTexMatFlags flags) override;
    void TexStageCombine(eGDTextureStageCombineParamType part, eGDTextureStageCombineModeParam mode) override;
    void TexStageCombine(eGDTextureStageCombineSourceParamType argument,
                         eGDTextureStageCombineSourceParam source) override;
    void TexStageCombine(eGDTextureStageCombineOperandParamType argument, eGDBlend operand) override;
    void TexStageCombine(eGDTextureStageCombineScaleParamType part,
                         eGDTextureStageCombineScaleParam scale) override;
    void SetTexture(uint32 stage, uint32 texture) override;
    uint32 GetTexture(uint32 stage) override;
    uint32 CreateTexture(eGDInternalTextureFormat format, uint32 width, uint32 height, uint32 levels,
                         eGDTextureHintFlags hints) override;
    void LoadTextureLevel(uint32 texture, uint32 level, uint32 x, uint32 y, uint32 width, uint32 height,
                          eGDTextureFormat format, eGDType type, uint32 rowLength,
                          const void* pixels) override;
    void SetCombiner(const cGDCombiner& combiner, uint32 stage) override;
    uint32 CountVideoModes() override;
    void GetVideoModeInfo(uint32 index, sGDMode& out) override;
    void GetVideoModeInfo(sGDMode& out) override;
    void SetVideoMode(int32 index, void* window, bool ignored, bool flipping) override;
    void PolygonOffset(uint32 bias) override;
    void BitBlt(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                const void*) override;
    void StretchBlt(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                    const void*) override;
    void BitBltAlpha(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool, const void*,
                     uint32) override;
    void StretchBltAlpha(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*,
                         bool, const void*, uint32) override;
    void BitBltAlphaModulate(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                             const void*, uint32) override;
    void StretchBltAlphaModulate(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType,
                                 const void*, bool, const void*, uint32) override;
    void SetViewport() override;
    void SetViewport(uint32 x, uint32 y, uint32 width, uint32 height) override;
    cJXRect GetViewport() override;
    const char* GetDriverInfo() override;
    // Lets a caller learn the class of driver it holds through the interface alone.
    uint32 GetHBCLSID() override { return kCLSID; }
    void Init() override;
    void Shutdown() override;
    // Reports loss and nothing more: the flag starts false, so a driver with no mode set also
    // answers true.
    bool IsDeviceReady() override { return !mbDeviceLost; }
    void Punt(uint32, void*) override {}

    // Hands every dirty texture stage to the device, without flushing.
    void ApplyDirtyStages();
    // The vertex-buffer extension object.
    cPrimitiveManager& GetPrimitiveManager() { return *mpPrimitiveManager; }

private:
    // A plain record without a destructor: taking it out of mRegions does not release the surface,
    // which has to be done beforehand.
    struct sBufferRegion
    {
        int32 slot = -1;
        int32 type = 0;
        IDirectDrawSurface7* surface = nullptr;
        int32 width = 0;
        int32 height = 0;
    };

    // Errors and device results.
    void SetError(uint32 error) { mError = error; }
    // A failure records 0 for a lost surface and 1 otherwise.
    void RecordFailure(HRESULT result);
    // Draws the queued primitives with the state the device has now, so it belongs before a state
    // change.
    void FlushQueue();
    // Ignores the device's answer. SetCheckedRenderState is the one to use where the caller should
    // learn of a refusal.
    void SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    void SetCheckedRenderState(D3DRENDERSTATETYPE state, DWORD value);
    // Setters test this before they touch the device, so state calls made before a mode exists do
    // nothing harmful but are not replayed later.
    bool HasDevice() const { return mpD3DDevice != nullptr; }
    void SetMaterial();
    // Reads mLights without a bounds check, so the light's record must exist.
    void SetLight(uint32 light);
    // Leaves flushing to the caller.
    void SwitchLighting(bool enable);
    // Acts on the current stage alone.
    void SwitchTexturing(bool enable);

    // Draw calls.
    bool PrepareDraw();
    // Format and stride come from the last InterleavedArrays call. An unindexed draw passes a
    // count of 0 and null indices; otherwise the indices come from the primitive manager's
    // GetIndices.
    void QueueDraw(eGDPrimType kind, const void* vertices, int32 first, int32 count, uint32 indexCount,
                   uint16* indices);
    // Defined in the source file, which is enough because DrawElements there is its caller, with
    // 8, 16 and 32-bit indices.
    template <typename Index> void DrawIndexed(eGDPrimType kind, uint32 count, const Index* indices);

    // Texture stages.
    cTextureStageData& CurrentStage() { return mStages[mCurrentStage]; }
    void MarkDirty(cTextureStageData& stage);
    void ApplyState(uint32 stage);
    void ApplyEnvironment(uint32 stage, const cTextureStageData& record);
    void ApplyCombine(uint32 stage, const cTextureStageData& record);
    void SetStageState(uint32 stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    // The texture store through the mode's life.
    void StartTextureStore();
    void StopTextureStore();
    // The texture store's Direct3D objects, dropped at device loss.
    void StartTextureDevice();
    void StopTextureDevice();
    // The texture store's surface for a texture; null when it has none.
    IDirectDrawSurface7* StoreSurface(uint32 texture);
    void ResetStages();
    void UnsetStageTextures();

    // Mode set-up.
    void BuildDriverInfo();
    void ListDisplayModes();
    void AppendMode(int32 width, int32 height, int32 bitsPerPixel, bool fullScreen);
    void TearDownMode();
    bool SetupDevice();
    bool Create3DEnvironment();
    bool ReadDeviceProperties();
    void SetDefaultState();
    void TakeContextObjects();
    void ReleaseDirect3DObjects();
    void ReleaseSurfaces();
    // Static, because a Direct3D format enumeration calls a plain function; whatever it needs has
    // to arrive through the context pointer.
    static HRESULT FilterSurfaceFormat(DDPIXELFORMAT* format, void* context);

    // Frame end.
    void BeginScene();
    void EndScene();
    void HandleLostDevice();
    void RestoreDevice();
    void Post(uint32 type);

    // Buffer regions and the snapshot.
    IDirectDrawSurface7* LiveSurface(int32 type) const;
    sBufferRegion* LiveRegion(uint32 handle);
    bool RegionRectInside(int32 x, int32 y, int32 width, int32 height, int32 limitWidth,
                          int32 limitHeight) const;
    HRESULT CreateRegionSurface(IDirectDrawSurface7* live, int32 type, IDirectDrawSurface7** out);
    HRESULT LockRenderTarget(DDSURFACEDESC2& description);
    bool CanLockRenderTarget();

    cJXAutoRefCount<cTextureManager> mpTextureManager;
    // Created in the constructor and used by FlushQueue without a null test, so it must stay set
    // for as long as calls can arrive.
    cJXAutoRefCount<cPrimitiveManager> mpPrimitiveManager;
    D3DDEVICEDESC7 mDeviceCaps{};
    std::vector<sGDMode> mModes;
    void* mpWindow = nullptr;
    // Holds one code, so a new error replaces an unread one.
    uint32 mError = 0;
    // Indexes mStages without a check in CurrentStage, so it must stay below the list's size
    // whenever the list is not empty.
    uint32 mCurrentStage = 0;
    uint32 mStageCount = 0;
    // May be empty, and code that uses the current stage has to test for that first.
    std::vector<cTextureStageData> mStages;
    // One flag for the whole list, so a draw with nothing changed costs a single test instead of a
    // walk over the stages.
    bool mbStagesDirty = false;
    bool mbBoundWithBindTexture = false;
    int32 mUnpackRowLength = 0;
    // Packed as 0xAARRGGBB, so the starting value is black with zero alpha.
    uint32 mClearColor = 0;
    // Starts at 1, the far end of the depth range.
    float mClearDepth = 1.0f;
    int32 mClearStencil = 0;
    cJXRect mViewportRect;
    cJXRect mWindowRect;
    eGDVertexFormat mArrayFormat = kGDVertexFormatV3F;
    // The bytes from one vertex to the next, which may exceed mArrayFormatStride when the caller's
    // records hold more than the format describes.
    int32 mArrayStride = 0;
    int32 mArrayFormatStride = 0;
    bool mbArraySet = false;
    // Borrowed from the caller and not owned or freed here.
    const void* mpArray = nullptr;
    uint32 mModeCount = 0;
    bool mbModesListed = false;
    // Its stencil and vertex fog flags decide whether those calls reach the device or are refused.
    sGDMode mCurrentMode;
    eGDMatrixTarget mMatrixTarget = kGDMatrixModelView;
    // This pointer and the Direct3D and surface pointers below are raw, so the defaulted
    // destructor releases none of them; that has to happen before the delete.
    IDirectDraw7* mpDD = nullptr;
    IDirect3D7* mpD3D = nullptr;
    IDirect3DDevice7* mpD3DDevice = nullptr;
    IDirectDrawSurface7* mpFrontSurface = nullptr;
    IDirectDrawSurface7* mpRenderTarget = nullptr;
    IDirectDrawSurface7* mpDepthBuffer = nullptr;
    IDirectDrawSurface7* mpThirdSurface = nullptr;
    // The full area that SetViewport without arguments returns to. Its depth range is also used
    // for partial viewports.
    D3DVIEWPORT7 mDeviceViewport{};
    // What GetViewport reports; both SetViewport overloads update it.
    D3DVIEWPORT7 mCurrentViewport{};
    cIKGLDX7D3DX* mpD3DX = nullptr;
    bool mbWindowed = true;
    bool mbFlipping = false;
    bool mbInScene = false;
    bool mbDeviceLost = false;
    bool mbInitialised = false;
    bool mb3DEnvironmentSetUp = false;
    int32 mDeviceNumber = -1;
    std::vector<sBufferRegion> mRegions;
    bool mbSnapshotTested = false;
    bool mbSnapshotLockable = false;
    // Starts with all fields zero and is sent whole, so a first call that sets one colour also
    // sends zeros for the rest.
    D3DMATERIAL7 mMaterial{};
    // Indexed by light number. LightColor extends it on demand, so a first call for light 3
    // creates records 0 to 3.
    std::vector<sD3DLight7> mLights;
    // The driver's own note of the lighting switch, compared by EnableLighting to avoid a needless
    // flush. SwitchLighting keeps it in step with the render state.
    bool mbLightingOn = false;
    bool mbClearAtSceneStart = false;
    bool mbAmbientFromVertex = true;
    // The choice last made through EnableVertexColors, not the device's present source: an
    // AlphaMultiplier below 1 changes the source but leaves this flag, so that a later 1 can
    // restore it.
    bool mbDiffuseFromVertex = true;
    // The texture formats the device offers that the texture store can fill.
    std::vector<cDXTextureFormatInfo> mAcceptedFormats;
    bool mbSawCompressedFormat = false;
    cJXString mDriverInfo;
};
} // namespace nKGLDX7

// The class registry's creator: a new driver with no references yet.
cIHBUnknown* ZADID_CreatecKGLDriverDX7();
// The class ID the creator is registered under.
uint32 ZADID_cKGLDriverDX7CLSID();
