/*
 * Stands in for a 3D driver so that the graphics system can be tested without real hardware.
 * Settings shared by all drivers of one class ID sit in a map that outlives the driver objects. A
 * test fills in the modes and the start-up error there first, and each driver reads them back
 * through its class ID when asked. Errors follow a set-then-fetch pattern: Init, SetVideoMode or a
 * bad mode index leaves one pending, and GetError hands it over. What the driver was asked to do
 * stays in public counters and a list of mode indices, which tests read afterwards.
 */
#pragma once
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Jaxell/cJXUnknown.h"

#include <map>
#include <string>
#include <vector>

// What the fake driver of one class ID offers; tests set it before the
// graphics system loads its drivers.
struct FakeDriverClass
{
    // The position in this vector is the mode index that GetVideoModeInfo takes and that
    // SetVideoMode records, so reordering the entries changes the numbers tests expect.
    std::vector<sGDMode> modes;
    // Init copies this into the driver's pending error, so the failure shows at the next GetError
    // and not as a return value.
    uint32 initError = 0;
    std::string info = "Fake\nFake driver\nDraws nothing";
    // Counts constructions and does not go down when a driver dies; clearing the map starts it at
    // 0 again.
    int created = 0;
};

// Returns the one shared map by reference. Indexing it with an ID it lacks adds a default entry,
// which has no modes and no start-up error.
std::map<uint32, FakeDriverClass>& FakeDriverClasses();

// The hardware driver's class ID, under which tests usually fake it.
constexpr uint32 kDirect3D = cIHBGDriver::kHardwareDriverClassID;

// A display mode as the fake drivers list it.
inline sGDMode FakeMode(int32 width, int32 height, int32 depth, bool fullScreen = false, uint32 alphaMask = 0)
{
    sGDMode mode;
    mode.width = width;
    mode.height = height;
    mode.bitsPerPixel = depth;
    mode.fullScreen = fullScreen;
    mode.alphaMask = alphaMask;
    // Above 16 bits red is the third byte of the pixel; at 16 bits or fewer it is the top five
    // bits of a 5-6-5 pixel. A depth of 32 gives 0xFF0000, a depth of 16 gives 0xF800.
    mode.redMask = depth > 16 ? 0xFF0000 : 0xF800;
    mode.listed = true;
    return mode;
}

// A 3D driver that draws nothing and records what the graphics system and
// the canvas ask of it.
class cFakeGDriver : public cIHBGDriver, public cJXUnknown
{
public:
    // mClassID is set before the body runs, so Class() already finds the right entry to count in.
    explicit cFakeGDriver(uint32 classID) : mClassID(classID) { ++Class().created; }

    // Looks the entry up on each call instead of keeping a pointer, so a driver sees settings
    // changed after its creation and survives a clearing of the map, after which it gets a default
    // entry.
    FakeDriverClass& Class() { return FakeDriverClasses()[mClassID]; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Only these two interfaces are answered; for another ID the caller's pointer is left as
        // it was.
        if (iid != cIHBGDriver::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIHBGDriver*>(this);
        // The reference belongs to the caller, who has to release it.
        AddRef();
        return true;
    }
    // Both bases deal in references, so the driver interface's calls are passed on to the single
    // count kept by cJXUnknown.
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    uint32 CountVideoModes() override { return uint32(Class().modes.size()); }
    void GetVideoModeInfo(uint32 index, sGDMode& out) override
    {
        // The index is unsigned, so one upper bound is enough. With 8 modes, 7 is the last valid
        // index; 8 leaves the output untouched and sets the pending error.
        if (index < Class().modes.size())
            out = Class().modes[index];
        else
            mError = kErrorBadValue;
    }
    // Gives a default mode whatever was set before; the modes set are found in mVideoModes.
    void GetVideoModeInfo(sGDMode& out) override { out = sGDMode{}; }
    void SetVideoMode(int32 index, void*, bool, bool) override
    {
        // The index is noted even when the switch is made to fail, so tests can count attempts.
        // The pending error is overwritten either way, so a successful switch also drops an older
        // error.
        mVideoModes.push_back(index);
        mError = mModeError;
    }
    uint32 GetError() override
    {
        // Reading clears the error, so a second call in a row returns kErrorNone.
        const uint32 error = mError;
        mError = kErrorNone;
        return error;
    }
    void Flush() override { ++mFlushes; }
    // The pointer refers to the string in the shared map and holds only until that string changes
    // or the map is cleared.
    const char* GetDriverInfo() override { return Class().info.c_str(); }
    uint32 GetHBCLSID() override { return mClassID; }
    void Init() override
    {
        // Counts the failing starts too, since the error is only left for GetError.
        ++mInits;
        mError = Class().initError;
    }
    void Shutdown() override { ++mShutdowns; }
    // The device is ready at all times, so code that waits for a lost device goes straight on.
    bool IsDeviceReady() override { return true; }

    // The rendering calls from here on ignore their arguments; those that must return something
    // give zero, false or an empty value, except where noted.
    void DrawArrays(eGDPrimType, int32, int32) override {}
    void DrawElements(eGDPrimType, int32, eGDType, const void*) override {}
    int32 InterleavedArrays(eGDVertexFormat, int32, const void*) override { return 0; }
    eGDVertexFormat MakeVertexFormat(uint32, eGDElementType*) override { return eGDVertexFormat(0); }
    eGDVertexFormat MakeVertexFormat(eGDVertexFormat) override { return eGDVertexFormat(0); }
    uint32 VertexFormatStride(eGDVertexFormat) override { return 0; }
    uint32 VertexFormatElementOffset(eGDVertexFormat, eGDElementType, uint32) override { return 0; }
    uint32 VertexFormatNumElements(eGDVertexFormat, eGDElementType) override { return 0; }
    void Clear(uint32) override {}
    void ClearColor(float, float, float, float) override {}
    void ClearDepth(double) override {}
    void ClearStencil(int32) override {}
    void ColorMask(bool) override {}
    void DepthFunc(eGDTestFunc) override {}
    void DepthMask(bool) override {}
    void StencilFunc(eGDTestFunc, int32, uint32) override {}
    void StencilMask(uint32) override {}
    void StencilOp(eGDStencilOp, eGDStencilOp, eGDStencilOp) override {}
    void BlendFunc(eGDBlend, eGDBlend) override {}
    void AlphaFunc(eGDTestFunc, float) override {}
    void ShadeModel(eGDShade) override {}
    void BindTexture(eGDTextureTarget, uint32) override {}
    void TexImage2D(eGDTextureTarget, int32, eGDInternalTextureFormat, int32, int32, int32, eGDTextureFormat,
                    eGDType, const void*) override
    {
    }
    void PixelStore(eGDParameter, int32) override {}
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, eGDTextureEnvModeParam) override {}
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, const float*) override {}
    void TexParameter(eGDTextureTarget, eGDTextureParamType, eGDTextureParam) override {}
    void Fog(eGDFogParamType, eGDFogParam) override {}
    void Fog(eGDFogParamType, const float*) override {}
    void ColorMultiplier(float, float, float) override {}
    void AlphaMultiplier(float) override {}
    void EnableVertexColors(bool, bool) override {}
    void GenTextures(int32, uint32*) override {}
    void DeleteTextures(int32, const uint32*) override {}
    bool IsTexture(uint32) override { return false; }
    void PrioritizeTextures(int32, const uint32*, const float*) override {}
    // Claims that all textures are resident and does not write to the array.
    bool AreTexturesResident(int32, const uint32*, bool*) override { return true; }
    void MatrixMode(eGDMatrixTarget) override {}
    void LoadMatrix(const float*) override {}
    void LoadIdentity() override {}
    void Enable(eGDDriverState) override {}
    void Disable(eGDDriverState) override {}
    bool IsEnabled(eGDDriverState) override { return false; }
    void GetBoolean(eGDParameter, bool*) override {}
    void GetInteger(eGDParameter, int32*) override {}
    void GetFloat(eGDParameter, float*) override {}
    void TexStage(uint32) override {}
    void TexStageCoord(eGDTexCoordSource) override {}
    void TexStageMatrix(const float*, uint32, uint32, eGDTexMatFlags) override {}
    void TexStageCombine(eGDTextureStageCombineParamType, eGDTextureStageCombineModeParam) override {}
    void TexStageCombine(eGDTextureStageCombineSourceParamType, eGDTextureStageCombineSourceParam) override {}
    void TexStageCombine(eGDTextureStageCombineOperandParamType, eGDBlend) override {}
    void TexStageCombine(eGDTextureStageCombineScaleParamType, eGDTextureStageCombineScaleParam) override {}
    void SetTexture(uint32, uint32) override {}
    uint32 GetTexture(uint32) override { return 0; }
    // Gives 0 for each texture, so callers cannot tell textures apart by their number.
    uint32 CreateTexture(eGDInternalTextureFormat, uint32, uint32, uint32, eGDTextureHintFlags) override
    {
        return 0;
    }
    void LoadTextureLevel(uint32, uint32, uint32, uint32, uint32, uint32, eGDTextureFormat, eGDType, uint32,
                          const void*) override
    {
    }
    void SetCombiner(const cGDCombiner&, uint32) override {}
    void PolygonOffset(uint32) override {}
    void BitBlt(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                const void*) override
    {
    }
    void StretchBlt(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                    const void*) override
    {
    }
    void BitBltAlpha(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool, const void*,
                     uint32) override
    {
    }
    void StretchBltAlpha(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*,
                         bool, const void*, uint32) override
    {
    }
    void BitBltAlphaModulate(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                             const void*, uint32) override
    {
    }
    void StretchBltAlphaModulate(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType,
                                 const void*, bool, const void*, uint32) override
    {
    }
    void SetViewport() override {}
    void SetViewport(uint32, uint32, uint32, uint32) override {}
    cJXRect GetViewport() override { return {}; }
    void Punt(uint32, void*) override {}

    uint32 mClassID;
    // The one pending error; a later one replaces it.
    uint32 mError = kErrorNone;
    // A test sets this to make mode switches fail. It stays in force for each later SetVideoMode
    // until the test changes it.
    uint32 mModeError = kErrorNone;
    int mInits = 0;
    int mShutdowns = 0;
    // Goes up once per Flush, which lets tests tell presented frames from skipped ones.
    int mFlushes = 0;
    std::vector<int32> mVideoModes;
};
