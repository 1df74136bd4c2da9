/*
 * Plays a 3D driver in memory, so graphics system and canvas code can run without drawing. Its
 * answers come from a table shared by class ID and looked up again at each use, so a test can
 * change those of a driver that already exists. Failures travel through one pending error: a call
 * stores it, and the next GetError hands it out and clears it. Drawing calls leave text in one
 * ordered list while logging is on. Vertices are gathered from the array last given, so an array
 * must be set before elements are drawn.
 */
#pragma once
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What the fake driver of one class ID offers; tests set it before the
// graphics system loads its drivers.
struct FakeDriverClass
{
    std::vector<sGDMode> modes;
    // Each Init copies this into the pending error, so a value other than kErrorNone makes the
    // start look failed to a caller that asks GetError.
    uint32 initError = 0;
    std::string info = "Fake\nFake driver\nDraws nothing";
    int created = 0;
};

// Hands out the table itself, not a copy, so entries set by one test stay for the next unless they
// are cleared.
std::map<uint32, FakeDriverClass>& FakeDriverClasses();

// The hardware driver's class ID, under which tests usually fake it.
constexpr uint32 kDirect3D = cIHBGDriver::kHardwareDriverClassID;

// A vertex of format 10 (position, colour, one texture coordinate).
struct sFakeVertex
{
    // The members add up to 12 + 4 + 8 = 24 bytes without padding, and DrawElements steps through
    // the array by that size.
    float x, y, z;
    uint8 red, green, blue, alpha;
    float u, v;
};

// A display mode as the fake drivers list it.
inline sGDMode FakeMode(int32 width, int32 height, int32 depth, bool fullScreen = false, uint32 alphaMask = 0)
{
    sGDMode mode;
    mode.width = width;
    mode.height = height;
    mode.bitsPerPixel = depth;
    mode.fullScreen = fullScreen;
    mode.alphaMask = alphaMask;
    // Above 16 bits red takes bits 16 to 23, otherwise the top five bits of a 16-bit pixel: depth
    // 32 gives 0xFF0000, depth 16 gives 0xF800. The green and blue masks stay 0.
    mode.redMask = depth > 16 ? 0xFF0000 : 0xF800;
    mode.listed = true;
    return mode;
}

// A 3D driver that draws nothing and records what the graphics system and
// the canvas ask of it.
class cFakeGDriver : public cIHBGDriver, public cJXUnknown
{
public:
    explicit cFakeGDriver(uint32 classID) : mClassID(classID) { ++Class().created; }

    // Creates the entry with its defaults when the test has set none, so a driver of an unprepared
    // class still offers an empty mode list and the default text.
    FakeDriverClass& Class() { return FakeDriverClasses()[mClassID]; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBGDriver::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIHBGDriver*>(this);
        AddRef();
        return true;
    }
    // Both bases take part in the counting, so these forwards give them one shared count in
    // cJXUnknown.
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    uint32 CountVideoModes() override { return uint32(Class().modes.size()); }
    void GetVideoModeInfo(uint32 index, sGDMode& out) override
    {
        // The index is unsigned, so a -1 passed in becomes a huge value and takes the error path
        // too. There out keeps what the caller had in it, and only GetError tells of the failure.
        if (index < Class().modes.size())
            out = Class().modes[index];
        else
            mError = kErrorBadValue;
    }
    void GetVideoModeInfo(sGDMode& out) override { out = sGDMode{}; }
    void SetVideoMode(int32 index, void*, bool, bool) override
    {
        // The index is recorded even when the mode is to fail, and without a check against the
        // list. The assignment after it also replaces an older pending error.
        mVideoModes.push_back(index);
        mError = mModeError;
    }
    uint32 GetError() override
    {
        // The value is taken out before the reset, so a failure is reported once: a second call in
        // a row gets kErrorNone.
        const uint32 error = mError;
        mError = kErrorNone;
        return error;
    }
    void Flush() override { ++mFlushes; }
    // The pointer leads into the shared entry's string, so it holds only until that text is
    // changed.
    const char* GetDriverInfo() override { return Class().info.c_str(); }
    uint32 GetHBCLSID() override { return mClassID; }
    void Init() override
    {
        ++mInits;
        mError = Class().initError;
    }
    void Shutdown() override { ++mShutdowns; }
    bool IsDeviceReady() override { return true; }

    void DrawArrays(eGDPrimType, int32, int32) override {}
    void DrawElements(eGDPrimType kind, int32 count, eGDType type, const void* indices) override
    {
        Log("DrawElements " + std::to_string(kind) + " " + std::to_string(count) + " " +
            std::to_string(type));
        // The quads' corners as the indices name them.
        const auto* index = static_cast<const uint16*>(indices);
        // Indices are read only when they are 16-bit; another type leaves just the log line.
        // Vertices are copied even with logging off: indices 0, 1, 2, 0, 2, 3 append six, with
        // corners 0 and 2 twice.
        for (int32 i = 0; i < count && type == kGDTypeUnsignedShort; ++i)
            mDrawnVertices.push_back(mpArray[index[i]]);
    }
    int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data) override
    {
        Log("InterleavedArrays " + std::to_string(format) + " " + std::to_string(stride));
        // Only the pointer is kept, so the caller's array must live until its last DrawElements.
        // The stride is logged and returned but does not steer the reading, which expects tightly
        // packed sFakeVertex items.
        mpArray = static_cast<const sFakeVertex*>(data);
        return stride;
    }
    eGDVertexFormat MakeVertexFormat(uint32, eGDElementType*) override { return eGDVertexFormat(0); }
    eGDVertexFormat MakeVertexFormat(eGDVertexFormat) override { return eGDVertexFormat(0); }
    uint32 VertexFormatStride(eGDVertexFormat) override { return 0; }
    uint32 VertexFormatElementOffset(eGDVertexFormat, eGDElementType, uint32) override { return 0; }
    uint32 VertexFormatNumElements(eGDVertexFormat, eGDElementType) override { return 0; }
    void Clear(uint32 mask) override { Log("Clear " + std::to_string(mask)); }
    void ClearColor(float red, float green, float blue, float alpha) override
    {
        Log("ClearColor " + Number(red) + " " + Number(green) + " " + Number(blue) + " " + Number(alpha));
    }
    void ClearDepth(double) override {}
    void ClearStencil(int32) override {}
    void ColorMask(bool) override {}
    void DepthFunc(eGDTestFunc) override {}
    void DepthMask(bool) override {}
    void StencilFunc(eGDTestFunc, int32, uint32) override {}
    void StencilMask(uint32) override {}
    void StencilOp(eGDStencilOp, eGDStencilOp, eGDStencilOp) override {}
    void BlendFunc(eGDBlend source, eGDBlend destination) override
    {
        Log("BlendFunc " + std::to_string(source) + " " + std::to_string(destination));
    }
    void AlphaFunc(eGDTestFunc function, float reference) override
    {
        Log("AlphaFunc " + std::to_string(function) + " " + Number(reference));
    }
    void ShadeModel(eGDShade) override {}
    void BindTexture(eGDTextureTarget, uint32) override {}
    void TexImage2D(eGDTextureTarget, int32, eGDInternalTextureFormat, int32, int32, int32, eGDTextureFormat,
                    eGDType, const void*) override
    {
    }
    void PixelStore(eGDParameter, int32) override {}
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, eGDTextureEnvModeParam mode) override
    {
        Log("TexEnv " + std::to_string(mode));
    }
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, const float*) override {}
    void TexParameter(eGDTextureTarget, eGDTextureParamType type, eGDTextureParam value) override
    {
        Log("TexParameter " + std::to_string(type) + " " + std::to_string(value));
    }
    void Fog(eGDFogParamType, eGDFogParam) override {}
    void Fog(eGDFogParamType, const float*) override {}
    void ColorMultiplier(float, float, float) override {}
    void AlphaMultiplier(float) override {}
    void EnableVertexColors(bool, bool) override {}
    void GenTextures(int32, uint32*) override {}
    void DeleteTextures(int32, const uint32*) override {}
    bool IsTexture(uint32) override { return false; }
    void PrioritizeTextures(int32, const uint32*, const float*) override {}
    bool AreTexturesResident(int32, const uint32*, bool*) override { return true; }
    void MatrixMode(eGDMatrixTarget target) override { mMatrixTarget = target; }
    void LoadMatrix(const float* matrix) override
    {
        // Matrices for other targets are dropped. The 16 floats are copied, so the caller may
        // reuse its array at once; mProjection stays empty until the first projection matrix
        // arrives.
        if (mMatrixTarget == kGDMatrixProjection)
            mProjection.assign(matrix, matrix + 16);
    }
    void LoadIdentity() override {}
    void Enable(eGDDriverState state) override { Log("Enable " + std::to_string(state)); }
    void Disable(eGDDriverState state) override { Log("Disable " + std::to_string(state)); }
    // Enable and Disable are logged but not remembered, so this answers false even right after
    // Enable.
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
    void SetTexture(uint32 stage, uint32 texture) override
    {
        Log("SetTexture " + std::to_string(stage) + " " + std::to_string(texture));
    }
    uint32 GetTexture(uint32) override { return 0; }
    uint32 CreateTexture(eGDInternalTextureFormat, uint32, uint32, uint32, eGDTextureHintFlags) override
    {
        // Counting up before returning makes the first texture 1 and the next 2, so numbering does
        // not start with 0.
        return ++mTexturesCreated;
    }
    void LoadTextureLevel(uint32, uint32, uint32, uint32, uint32, uint32, eGDTextureFormat, eGDType, uint32,
                          const void*) override
    {
        ++mTextureLoads;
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
    void SetViewport() override { mViewport = mScreen; }
    void SetViewport(uint32 x, uint32 y, uint32 width, uint32 height) override
    {
        Log("SetViewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
            std::to_string(height));
        // The rectangle holds edges, not sizes: x 10, y 20, width 100, height 50 become 10, 20,
        // 110, 70, while the log keeps the four numbers as passed.
        mViewport = {int32(x), int32(y), int32(x + width), int32(y + height)};
    }
    cJXRect GetViewport() override { return mViewport; }
    void Punt(uint32, void*) override {}

    void Log(std::string call)
    {
        if (mbLogging)
            mCalls.push_back(std::move(call));
    }
    static std::string Number(float value)
    {
        char text[32];
        // %g drops trailing zeros, so 1.0 reads "1" and 0.5 reads "0.5", where std::to_string
        // would give six decimals. Six significant digits with sign and exponent fit well within
        // 32 characters.
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    uint32 mClassID;
    uint32 mError = kErrorNone;
    // Set by a test to make each later SetVideoMode report this error; unlike mError, it is not
    // cleared by GetError.
    uint32 mModeError = kErrorNone;
    int mInits = 0;
    int mShutdowns = 0;
    int mFlushes = 0;
    std::vector<int32> mVideoModes;
    // Calls that set drawing state or draw, while logging is on.
    bool mbLogging = false;
    std::vector<std::string> mCalls;
    std::vector<sFakeVertex> mDrawnVertices;
    const sFakeVertex* mpArray = nullptr;
    eGDMatrixTarget mMatrixTarget = kGDMatrixModelView;
    std::vector<float> mProjection;
    cJXRect mScreen{0, 0, 800, 600};
    cJXRect mViewport{0, 0, 800, 600};
    uint32 mTexturesCreated = 0;
    int mTextureLoads = 0;
};
