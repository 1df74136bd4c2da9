/*
 * Turns the driver's drawing and state calls into calls on a Direct3D 7 device. A state change
 * first flushes the primitive manager's queue, so that primitives already queued are drawn with
 * the state they were issued under, and then writes the new value. A draw takes the array last
 * described by InterleavedArrays, brings dirty texture stages up to date, rewrites strips, fans
 * and quads as triangle lists with 16-bit indices, and queues the result. Failures end up in one
 * error code, which GetError hands out and resets. Lights and the material are kept here as whole
 * records and sent again after each change, while the viewport goes straight to OpenGL.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"

#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"
#include "HBFrame/Graphic/KorGLDriverDX7/TriListGenerators.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cIKGLDX7D3DX.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cPrimitiveManager.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cTextureManager.h"
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/ZTK/MacGL.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A colour channel in 8 bits: times 256 rounded to nearest, kept in 0 to 255.
DWORD ChannelByte(float value)
{
    // Clamping happens on the signed result, before the cast, so a negative channel gives 0 and
    // does not wrap to a huge DWORD. 0.5 gives 128, and 1.0 gives 256, which the clamp brings down
    // to 255.
    return DWORD(std::clamp(std::lround(value * 256.0f), 0L, 255L));
}

// The result is laid out as 0xAARRGGBB, though alpha comes last in the arguments: red 1, green
// 0.5, blue 0, alpha 1 packs to 0xFFFF8000.
DWORD PackColour(float red, float green, float blue, float alpha)
{
    return ChannelByte(alpha) << 24 | ChannelByte(red) << 16 | ChannelByte(green) << 8 | ChannelByte(blue);
}

// Render states are passed as DWORDs, so a float state travels as its bit pattern and not as a
// converted number: 1.0f becomes 0x3F800000, where a cast would give 1.
DWORD FloatBits(float value)
{
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Indexed by eGDStencilOp. The first two entries are out of step with the rest, so the plus one
// used for test functions and blend factors would not work here.
constexpr DWORD kStencilOps[6] = {2, 1, 3, 4, 5, 6};

DWORD StencilOpValue(eGDStencilOp op)
{
    // A value past the table falls back to the entry for operation 1, so the table is not read
    // beyond its six entries.
    return op < 6 ? kStencilOps[op] : kStencilOps[1];
}

// The render state behind each on/off state; 0 where there is none.
D3DRENDERSTATETYPE SwitchState(eGDDriverState state)
{
    // IsEnabled needs the culling and fog entries; Enable and Disable treat those two states
    // themselves before they come here. Texturing has no render state and ends in the default.
    switch (state)
    {
    case kGDStateAlphaTest:
        return D3DRENDERSTATE_ALPHATESTENABLE;
    case kGDStateDepthTest:
        return D3DRENDERSTATE_ZENABLE;
    case kGDStateStencilTest:
        return nKGLDX7::kRSStencilEnable;
    case kGDStateCullFace:
        return D3DRENDERSTATE_CULLMODE;
    case kGDStateBlend:
        return D3DRENDERSTATE_ALPHABLENDENABLE;
    case kGDStateFog:
        return D3DRENDERSTATE_FOGENABLE;
    default:
        return D3DRENDERSTATETYPE(0);
    }
}

// DrawArrays and QueueDraw both rely on this test. A kind added here also needs a count in
// ExpandedIndexCount and a generator in both draw paths.
bool ExpandsToTriangles(eGDPrimType kind)
{
    return kind == kGDPrimTriangleStrip || kind == kGDPrimTriangleFan || kind == kGDPrimQuads ||
           kind == kGDPrimQuadStrip;
}

// The indices a draw of count vertices or indices queues: strips, fans and
// quads become triangle lists.
uint32 ExpandedIndexCount(eGDPrimType kind, uint32 count)
{
    switch (kind)
    {
    case kGDPrimTriangleStrip:
    case kGDPrimTriangleFan:
        return nKGLDX7::TriListIndexCountForStrip(count);
    case kGDPrimQuads:
        return nKGLDX7::TriListIndexCountForQuads(count);
    case kGDPrimQuadStrip:
        return nKGLDX7::TriListIndexCountForQuadStrip(count);
    default:
        return count;
    }
}

// The largest vertex count one draw may copy into the shared buffer.
constexpr int32 kMostVertices = nKGLDX7::cPrimitiveManager::kVertexBufferCapacity;
} // namespace

namespace nKGLDX7
{
const char cGDriver::gDriverInfoPrefix[] = "Brindle 3D GDriver\nDirectX\n2.0\n";
const D3DMATRIX cGDriver::sD3DIdentMat = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The members are built before the body runs, so the region list already exists when it is cleared
// here.
cGDriver::cGDriver() : mpTextureManager(new cTextureManager()), mpPrimitiveManager(new cPrimitiveManager())
{
    DeleteAllBufferRegions();
}

// Defined here because the class header only forward declares the two managers, and destroying the
// counted pointers to them needs the full types.
cGDriver::~cGDriver() = default;

// The casts matter because each base may sit at its own address inside the object, so a plain this
// would give the caller the wrong table. An unknown ID returns false and leaves out untouched.
bool cGDriver::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIHBGDriver::kIID:
        *out = static_cast<cIHBGDriver*>(this);
        break;
    case cIHBGBufferRegionExtension::kIID:
        *out = static_cast<cIHBGBufferRegionExtension*>(this);
        break;
    case cIHBGSnapshotExtension::kIID:
        *out = static_cast<cIHBGSnapshotExtension*>(this);
        break;
    case cIHBGDriverLightingExtension::kIID:
        *out = static_cast<cIHBGDriverLightingExtension*>(this);
        break;
    case cIHBGDriverVertexBufferExtension::kIID:
        // The primitive manager answers for itself and the function returns at once, so the
        // driver's own count does not rise for this interface.
        return mpPrimitiveManager->QueryInterface(iid, out);
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cGDriver::AddRef()
{
    return cJXRefCount::AddRef();
}

// The last release shuts the driver down before destroying it.
uint32 cGDriver::Release()
{
    // Counts of 0 and 1 both take the final path, so a Release on a new driver that nobody has
    // referenced also destroys it. Shutdown runs while the object and its managers are still
    // whole.
    if (mRefCount >= 2)
        return --mRefCount;
    mRefCount = 0;
    Shutdown();
    delete this;
    return 0;
}

// A success leaves an earlier error in place, but a lost surface overwrites it with kErrorNone.
void cGDriver::RecordFailure(HRESULT result)
{
    if (Failed(result))
        SetError(result == kResultSurfaceLost ? kErrorNone : kErrorBadEnum);
}

// Has to come before the device state changes. Called afterwards, it would draw the waiting
// primitives with the new state.
void cGDriver::FlushQueue()
{
    mpPrimitiveManager->Flush();
}

// For states whose result is not reported. Without a device the value is dropped and not kept for
// a later one.
void cGDriver::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    if (HasDevice())
        mpD3DDevice->SetRenderState(state, value);
}

// Works like SetRenderState, but a refusal by the device reaches the caller through GetError.
void cGDriver::SetCheckedRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    if (HasDevice())
        RecordFailure(mpD3DDevice->SetRenderState(state, value));
}

// Reading resets the code, so a second call in a row returns kErrorNone. SetError overwrites, so a
// caller sees the latest error and not the first.
uint32 cGDriver::GetError()
{
    const uint32 error = mError;
    mError = kErrorNone;
    return error;
}

void cGDriver::Clear(uint32 mask)
{
    // Queued primitives belong to the picture before the clear; left in the queue they would be
    // drawn on top of the cleared surface.
    FlushQueue();
    if (!HasDevice())
        return;
    DWORD flags = 0;
    if (mask & kClearColor)
        flags |= D3DCLEAR_TARGET;
    if (mask & kClearDepth)
        flags |= D3DCLEAR_ZBUFFER;
    // The stencil bit is dropped without an error when the mode has no stencil, so a caller may
    // ask for all three buffers in any mode.
    if ((mask & kClearStencil) && mCurrentMode.hasStencil)
        flags |= D3DCLEAR_STENCIL;
    // A count of 0 with no rectangles clears the whole viewport.
    mpD3DDevice->Clear(0, nullptr, flags, mClearColor, mClearDepth, DWORD(mClearStencil));
}

void cGDriver::ClearColor(float red, float green, float blue, float alpha)
{
    // Just stored for the next Clear. Queued primitives do not depend on the clear values, so no
    // flush is needed here or in the two setters below.
    mClearColor = PackColour(red, green, blue, alpha);
}

void cGDriver::ClearDepth(double depth)
{
    mClearDepth = float(depth);
}

void cGDriver::ClearStencil(int32 value)
{
    mClearStencil = value;
}

// The colour write mask is not supported: it stays all on.
void cGDriver::ColorMask(bool)
{
    FlushQueue();
}

void cGDriver::DepthFunc(eGDTestFunc function)
{
    FlushQueue();
    // The driver's test functions count from 0 and Direct3D's from 1, hence the plus one here, in
    // StencilFunc and in AlphaFunc.
    SetRenderState(D3DRENDERSTATE_ZFUNC, function + 1);
}

void cGDriver::DepthMask(bool write)
{
    FlushQueue();
    SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, write);
}

void cGDriver::StencilFunc(eGDTestFunc function, int32 reference, uint32 mask)
{
    FlushQueue();
    // Without a stencil buffer the call changes no state and records kErrorUnsupported. The flush
    // has already happened by then, which affects batching but not the picture.
    if (!mCurrentMode.hasStencil)
        return SetError(kErrorUnsupported);
    SetCheckedRenderState(kRSStencilMask, mask);
    SetCheckedRenderState(kRSStencilFunc, function + 1);
    // The signed reference keeps its bits: -1 becomes 0xFFFFFFFF, and the mask set above decides
    // which bits are compared.
    SetCheckedRenderState(kRSStencilRef, DWORD(reference));
}

void cGDriver::StencilMask(uint32 mask)
{
    FlushQueue();
    if (!mCurrentMode.hasStencil)
        return SetError(kErrorUnsupported);
    SetCheckedRenderState(kRSStencilWriteMask, mask);
}

void cGDriver::StencilOp(eGDStencilOp fail, eGDStencilOp depthFail, eGDStencilOp pass)
{
    FlushQueue();
    if (!mCurrentMode.hasStencil)
        return SetError(kErrorUnsupported);
    SetCheckedRenderState(kRSStencilFail, StencilOpValue(fail));
    SetCheckedRenderState(kRSStencilZFail, StencilOpValue(depthFail));
    SetCheckedRenderState(kRSStencilPass, StencilOpValue(pass));
}

void cGDriver::BlendFunc(eGDBlend source, eGDBlend destination)
{
    FlushQueue();
    // Blend factors also count from 1 in Direct3D, so both are shifted by one.
    SetRenderState(D3DRENDERSTATE_SRCBLEND, source + 1);
    SetRenderState(D3DRENDERSTATE_DESTBLEND, destination + 1);
}

void cGDriver::AlphaFunc(eGDTestFunc function, float reference)
{
    FlushQueue();
    SetRenderState(D3DRENDERSTATE_ALPHAFUNC, function + 1);
    // The reference is compared on the 8-bit scale: 0.5 is sent as 128.
    SetRenderState(D3DRENDERSTATE_ALPHAREF, ChannelByte(reference));
}

void cGDriver::ShadeModel(eGDShade model)
{
    FlushQueue();
    SetRenderState(D3DRENDERSTATE_SHADEMODE, model == kGDShadeFlat ? kShadeFlat : kShadeGouraud);
}

void cGDriver::PixelStore(eGDParameter parameter, int32 value)
{
    // Other parameters are ignored without an error.
    if (parameter == kGDUnpackRowLength)
        mUnpackRowLength = value;
}

void cGDriver::GetInteger(eGDParameter parameter, int32* out)
{
    if (!out)
        return;
    // A parameter other than kGDDrawCount is answered with the unpack row length, and no error is
    // recorded.
    if (parameter == kGDDrawCount)
        *out = mpPrimitiveManager ? int32(mpPrimitiveManager->DrawCount()) : 0;
    else
        *out = mUnpackRowLength;
}

void cGDriver::TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, const float* rgba)
{
    FlushQueue();
    // The colour needs four floats and becomes the texture factor; a null pointer leaves the old
    // factor in place.
    if (rgba)
        SetCheckedRenderState(D3DRENDERSTATE_TEXTUREFACTOR, PackColour(rgba[0], rgba[1], rgba[2], rgba[3]));
}

void cGDriver::Fog(eGDFogParamType type, eGDFogParam mode)
{
    if (type != kGDFogMode)
        return SetError(kErrorBadEnum);
    if (!mCurrentMode.hasVertexFog)
        return SetError(kErrorUnsupported);
    FlushQueue();
    // Exponential fog is 1 and squared exponential 2; other modes become 3, which is linear.
    SetCheckedRenderState(D3DRENDERSTATE_FOGVERTEXMODE, mode == kGDFogExp ? 1 : mode == kGDFogExp2 ? 2 : 3);
}

void cGDriver::Fog(eGDFogParamType type, const float* values)
{
    // The fog mode belongs to the other overload and is refused here. A colour needs four readable
    // floats, the remaining types one.
    if (type == kGDFogMode || type > kGDFogEnd || !values)
        return SetError(kErrorBadEnum);
    FlushQueue();
    switch (type)
    {
    case kGDFogColor:
        return SetCheckedRenderState(D3DRENDERSTATE_FOGCOLOR,
                                     PackColour(values[0], values[1], values[2], values[3]));
    case kGDFogDensity:
        return SetCheckedRenderState(D3DRENDERSTATE_FOGDENSITY, FloatBits(values[0]));
    case kGDFogStart:
        return SetCheckedRenderState(D3DRENDERSTATE_FOGSTART, FloatBits(values[0]));
    default:
        return SetCheckedRenderState(D3DRENDERSTATE_FOGEND, FloatBits(values[0]));
    }
}

// Does not flush, so its callers do that first. The flag it stores lets them skip a switch that is
// already made.
void cGDriver::SwitchLighting(bool enable)
{
    SetCheckedRenderState(D3DRENDERSTATE_LIGHTING, enable);
    mbLightingOn = enable;
}

// Sends the whole material, so callers change the fields they want in mMaterial and then call
// this. The untouched fields go out again with their last values.
void cGDriver::SetMaterial()
{
    if (HasDevice())
        RecordFailure(mpD3DDevice->SetMaterial(&mMaterial));
}

// Through the lighting stage: with no light on, the ambient term scales each
// vertex colour.
void cGDriver::ColorMultiplier(float red, float green, float blue)
{
    FlushQueue();
    if (!mbLightingOn)
        SwitchLighting(true);
    // White ambient in the material keeps the multiplier unscaled when the material, and not the
    // vertex, supplies the ambient colour.
    mMaterial.ambient.r = 1;
    mMaterial.ambient.g = 1;
    mMaterial.ambient.b = 1;
    SetMaterial();
    // This is the same render state that LightModelAmbient writes, so the later of the two calls
    // wins. A multiplier of 0.5 on each channel is sent as 0xFF808080.
    SetCheckedRenderState(D3DRENDERSTATE_AMBIENT, PackColour(red, green, blue, 1.0f));
}

void cGDriver::AlphaMultiplier(float alpha)
{
    FlushQueue();
    if (!mbLightingOn)
        SwitchLighting(true);
    mMaterial.diffuse.a = alpha;
    SetMaterial();
    // Below 1 the diffuse colour has to come from the material (0), or the alpha just stored there
    // would have no effect. From 1 upwards the vertex colour (1) returns, provided
    // EnableVertexColors last asked for it.
    if (alpha < 1.0f)
        SetCheckedRenderState(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, 0);
    else if (mbDiffuseFromVertex)
        SetCheckedRenderState(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, 1);
}

void cGDriver::EnableVertexColors(bool ambient, bool diffuse)
{
    FlushQueue();
    SetCheckedRenderState(kRSColorVertex, 1);
    SetCheckedRenderState(D3DRENDERSTATE_AMBIENTMATERIALSOURCE, ambient);
    // The bools serve as colour sources: false is 0, the material, and true is 1, the vertex
    // colour. The diffuse choice is remembered because AlphaMultiplier overrides it for a time and
    // must be able to restore it.
    SetCheckedRenderState(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, diffuse);
    mbAmbientFromVertex = ambient;
    mbDiffuseFromVertex = diffuse;
}

void cGDriver::EnableLighting(bool enable)
{
    // Returning before the flush keeps the current batch whole when nothing changes.
    if (enable == mbLightingOn)
        return;
    FlushQueue();
    SwitchLighting(enable);
}

void cGDriver::EnableLight(uint32 light, bool enable)
{
    FlushQueue();
    if (HasDevice())
        RecordFailure(mpD3DDevice->LightEnable(light, enable));
}

void cGDriver::LightModelAmbient(float red, float green, float blue, float)
{
    FlushQueue();
    SetCheckedRenderState(D3DRENDERSTATE_AMBIENT, PackColour(red, green, blue, 1.0f));
}

// The light must already have a record in mLights; LightColor makes sure of that before it calls.
void cGDriver::SetLight(uint32 light)
{
    if (HasDevice())
        RecordFailure(mpD3DDevice->SetLight(light, &mLights[light]));
}

void cGDriver::LightColor(uint32 light, uint32 which, const float* rgba)
{
    // Picks one colour by number: 0 ambient, 1 diffuse, 2 specular. For a higher number all three
    // stay null and the light is sent again unchanged.
    const float* colours[3] = {nullptr, nullptr, nullptr};
    if (which < 3)
        colours[which] = rgba;
    LightColor(light, colours[0], colours[1], colours[2]);
}

void cGDriver::LightColor(uint32 light, const float* ambient, const float* diffuse, const float* specular)
{
    FlushQueue();
    // The list grows to reach the light's number: light 4 on an empty list makes five records. The
    // reference below is taken after the resize, because growing may move the records.
    if (mLights.size() <= light)
        mLights.resize(size_t(light) + 1);
    sD3DLight7& record = mLights[light];
    const auto store = [](D3DCOLORVALUE& colour, const float* rgba)
    {
        if (rgba)
            colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    };
    store(record.ambient, ambient);
    store(record.diffuse, diffuse);
    store(record.specular, specular);
    SetLight(light);
}

void cGDriver::MaterialColor(uint32 which, const float* values)
{
    const float* colours[4] = {nullptr, nullptr, nullptr, nullptr};
    if (which < 4)
        colours[which] = values;
    // Numbers 0 to 3 choose a colour and 4 the power, of which one float is read. The -1 tells the
    // full overload to keep the current power.
    const float power = which == 4 && values ? values[0] : -1.0f;
    MaterialColor(colours[0], colours[1], colours[2], colours[3], power);
}

void cGDriver::MaterialColor(const float* ambient, const float* diffuse, const float* specular,
                             const float* emissive, float power)
{
    FlushQueue();
    const auto store = [](D3DCOLORVALUE& colour, const float* rgba)
    {
        if (rgba)
            colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    };
    store(mMaterial.ambient, ambient);
    store(mMaterial.diffuse, diffuse);
    store(mMaterial.specular, specular);
    store(mMaterial.emissive, emissive);
    // Zero is a valid power and is stored; a negative one means no change.
    if (power >= 0.0f)
        mMaterial.power = power;
    SetMaterial();
}

void cGDriver::SwitchTexturing(bool enable)
{
    // With no stages the current stage does not exist, and CurrentStage would index an empty list.
    // Otherwise the change is recorded and reaches the device before a later draw.
    if (mStages.empty())
        return;
    CurrentStage().enabled = enable;
    MarkDirty(CurrentStage());
}

void cGDriver::Enable(eGDDriverState state)
{
    FlushQueue();
    switch (state)
    {
    case kGDStateTexture:
        return SwitchTexturing(true);
    case kGDStateCullFace:
        // Culling is a mode and not a switch: in Direct3D the value 1 means no culling, so the
        // general path below would turn it off.
        return SetRenderState(D3DRENDERSTATE_CULLMODE, kCullClockwise);
    case kGDStateFog:
        // Where the mode lacks vertex fog the request is ignored quietly, whereas setting the fog
        // mode reports kErrorUnsupported.
        if (mCurrentMode.hasVertexFog)
            SetRenderState(D3DRENDERSTATE_FOGENABLE, 1);
        return;
    case kGDStateIgnored:
        return;
    default:
        // A state without a render state yields 0 and is skipped.
        if (const D3DRENDERSTATETYPE renderState = SwitchState(state))
            SetRenderState(renderState, 1);
    }
}

void cGDriver::Disable(eGDDriverState state)
{
    FlushQueue();
    switch (state)
    {
    case kGDStateTexture:
        return SwitchTexturing(false);
    case kGDStateCullFace:
        // Off also needs its own value, since 0 is not a Direct3D cull mode.
        return SetCheckedRenderState(D3DRENDERSTATE_CULLMODE, kCullNone);
    case kGDStateFog:
        if (mCurrentMode.hasVertexFog)
            SetCheckedRenderState(D3DRENDERSTATE_FOGENABLE, 0);
        return;
    case kGDStateIgnored:
        return;
    default:
        if (const D3DRENDERSTATETYPE renderState = SwitchState(state))
            SetCheckedRenderState(renderState, 0);
    }
}

// The device answers the switch states as 0 or 1, culling included.
bool cGDriver::IsEnabled(eGDDriverState state)
{
    // A lost device answers false for each state, even for kGDStateIgnored, which is otherwise
    // reported as on.
    if (mbDeviceLost)
        return false;
    if (state == kGDStateIgnored)
        return true;
    // Texturing is answered from the stage record, which may be ahead of the device until the next
    // draw.
    if (state == kGDStateTexture)
        return !mStages.empty() && CurrentStage().enabled;
    const D3DRENDERSTATETYPE renderState = SwitchState(state);
    DWORD value = 0;
    if (!renderState || !HasDevice() || Failed(mpD3DDevice->GetRenderState(renderState, &value)))
        return false;
    return value != 0;
}

void cGDriver::MatrixMode(eGDMatrixTarget target)
{
    mMatrixTarget = target;
}

void cGDriver::LoadMatrix(const float* matrix)
{
    FlushQueue();
    // A target beyond projection is dropped without an error, though MatrixMode accepts it.
    if (!HasDevice() || !matrix || mMatrixTarget > kGDMatrixProjection)
        return;
    D3DMATRIX copy;
    // Takes sixteen floats in the order given, with no transposing.
    std::memcpy(&copy, matrix, sizeof copy);
    // The model-view matrix goes whole into the world transform.
    mpD3DDevice->SetTransform(
        mMatrixTarget == kGDMatrixModelView ? D3DTRANSFORMSTATE_WORLD : D3DTRANSFORMSTATE_PROJECTION, &copy);
}

void cGDriver::LoadIdentity()
{
    LoadMatrix(&sD3DIdentMat.m[0][0]);
}

void cGDriver::PolygonOffset(uint32 bias)
{
    FlushQueue();
    SetCheckedRenderState(D3DRENDERSTATE_ZBIAS, bias);
}

void cGDriver::BitBlt(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool, const void*)
{
    // This blit and the five variants below draw nothing, do not read their pixel pointers and
    // report kErrorUnsupported.
    SetError(kErrorUnsupported);
}

void cGDriver::StretchBlt(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*,
                          bool, const void*)
{
    SetError(kErrorUnsupported);
}

void cGDriver::BitBltAlpha(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                           const void*, uint32)
{
    SetError(kErrorUnsupported);
}

void cGDriver::StretchBltAlpha(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType,
                               const void*, bool, const void*, uint32)
{
    SetError(kErrorUnsupported);
}

void cGDriver::BitBltAlphaModulate(int32, int32, int32, int32, eGDTextureFormat, eGDType, const void*, bool,
                                   const void*, uint32)
{
    SetError(kErrorUnsupported);
}

void cGDriver::StretchBltAlphaModulate(int32, int32, int32, int32, int32, int32, eGDTextureFormat, eGDType,
                                       const void*, bool, const void*, uint32)
{
    SetError(kErrorUnsupported);
}

// Goes back to the whole device viewport. Scissoring is switched off, or the rectangle of an
// earlier partial viewport would go on clipping.
void cGDriver::SetViewport()
{
    FlushQueue();
    const DWORD width = mDeviceViewport.dwWidth;
    const DWORD height = mDeviceViewport.dwHeight;
    if (gl().Viewport)
    {
        gl().Viewport(0, 0, GLsizei(width), GLsizei(height));
        gl().Disable(GL_SCISSOR_TEST);
    }
    mCurrentViewport = {0, 0, width, height, mDeviceViewport.dvMinZ, mDeviceViewport.dvMaxZ};
}

void cGDriver::SetViewport(uint32 x, uint32 y, uint32 width, uint32 height)
{
    FlushQueue();
    if (gl().Viewport)
    {
        gl().Viewport(GLint(x), GLint(y), GLsizei(width), GLsizei(height));
        // OpenGL's viewport does not limit clears but its scissor box does, so the same rectangle
        // is set for both.
        gl().Scissor(GLint(x), GLint(y), GLsizei(width), GLsizei(height));
        gl().Enable(GL_SCISSOR_TEST);
    }
    // Recorded even when the OpenGL entry point is absent, so GetViewport still answers with the
    // last request. The depth range is the device viewport's.
    mCurrentViewport = {x, y, width, height, mDeviceViewport.dvMinZ, mDeviceViewport.dvMaxZ};
}

cJXRect cGDriver::GetViewport()
{
    const int32 x = int32(mCurrentViewport.dwX);
    const int32 y = int32(mCurrentViewport.dwY);
    // Turns origin and size into edges: x 10, y 20, width 100, height 50 gives 10, 20, 110, 70.
    return {x, y, x + int32(mCurrentViewport.dwWidth), y + int32(mCurrentViewport.dwHeight)};
}

// Vertex formats.

int32 cGDriver::InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data)
{
    // Keeps the pointer and not the data, so the caller's array must stay valid for the draws that
    // use it. A stride of 0 means tightly packed, and the return value is the format's own size
    // even when another stride was passed.
    mArrayFormat = format;
    mArrayFormatStride = int32(nJXKorGL::StandardVFStride(format));
    mArrayStride = stride == 0 ? mArrayFormatStride : stride;
    mpArray = data;
    mbArraySet = true;
    return mArrayFormatStride;
}

eGDVertexFormat cGDriver::MakeVertexFormat(uint32 count, eGDElementType* elements)
{
    return eGDVertexFormat(nJXKorGL::MakeStandardVertexFormat(count, elements));
}

eGDVertexFormat cGDriver::MakeVertexFormat(eGDVertexFormat standard)
{
    return eGDVertexFormat(nJXKorGL::PackStandardVertexFormat(standard));
}

uint32 cGDriver::VertexFormatStride(eGDVertexFormat format)
{
    return nJXKorGL::StandardVFStride(format);
}

uint32 cGDriver::VertexFormatElementOffset(eGDVertexFormat format, eGDElementType kind, uint32 index)
{
    return nJXKorGL::StandardVFElementOffset(format, kind, index);
}

uint32 cGDriver::VertexFormatNumElements(eGDVertexFormat format, eGDElementType kind)
{
    return nJXKorGL::StandardVFNumElements(format, kind);
}

// Draw calls.

bool cGDriver::PrepareDraw()
{
    // Until the primitive manager is started, draws do nothing and record no error.
    if (!mpPrimitiveManager->IsStarted())
        return false;
    if (mbStagesDirty)
    {
        // ApplyDirtyStages does not flush, so the waiting primitives are drawn here first, while
        // the device still holds the old stages.
        FlushQueue();
        ApplyDirtyStages();
    }
    return true;
}

void cGDriver::QueueDraw(eGDPrimType kind, const void* vertices, int32 first, int32 count, uint32 indexCount,
                         uint16* indices)
{
    // Expanded kinds are queued as triangle lists, because their indices have been rewritten by
    // then; the others keep their own type.
    const D3DPRIMITIVETYPE type =
        ExpandsToTriangles(kind) ? D3DPT_TRIANGLELIST : mpPrimitiveManager->PrimitiveType(kind);
    RecordFailure(mpPrimitiveManager->Queue(mArrayFormat, type, mArrayStride, first, count, vertices,
                                            int32(indexCount), indices));
}

void cGDriver::DrawArrays(eGDPrimType kind, int32 first, int32 count)
{
    if (!PrepareDraw() || count <= 0 || kind > kGDPrimQuadStrip || !mbArraySet)
        return;
    // One draw fills at most the whole shared buffer.
    if (first < 0 || count > kMostVertices)
        return SetError(kErrorBadValue);
    // The start is applied to the pointer, so generated indices count from 0: first 10 with stride
    // 24 skips 240 bytes. That is why QueueDraw gets 0 as its first vertex.
    const auto* vertices = static_cast<const uint8*>(mpArray) + size_t(first) * size_t(mArrayStride);
    if (!ExpandsToTriangles(kind))
        return QueueDraw(kind, vertices, 0, count, 0, nullptr);
    const auto vertexCount = uint32(count);
    const uint32 indexCount = ExpandedIndexCount(kind, vertexCount);
    if (indexCount == 0)
        return;
    // The room asked for must match what the generator writes, so the count and the generator have
    // to be changed together.
    uint16* indices = mpPrimitiveManager->GetIndices(indexCount);
    switch (kind)
    {
    case kGDPrimTriangleStrip:
        GenerateIndexedTriListForTriangleStrip(vertexCount, indices);
        break;
    case kGDPrimTriangleFan:
        GenerateIndexedTriListForTriangleFan(vertexCount, indices);
        break;
    case kGDPrimQuads:
        GenerateIndexedTriListForQuads(vertexCount, indices);
        break;
    default:
        GenerateIndexedTriListForQuadStrip(vertexCount, indices);
        break;
    }
    QueueDraw(kind, vertices, 0, count, indexCount, indices);
}

template <typename Index> void cGDriver::DrawIndexed(eGDPrimType kind, uint32 count, const Index* in)
{
    uint32 smallest = 0, largest = 0;
    FindIndexRange(count, in, smallest, largest);
    // The device takes 16-bit indices, and one draw fills at most the buffer.
    if (largest > 0xFFFF || largest - smallest >= uint32(kMostVertices))
        return SetError(kErrorBadValue);
    const uint32 indexCount = ExpandedIndexCount(kind, count);
    if (indexCount == 0)
        return;
    uint16* out = mpPrimitiveManager->GetIndices(indexCount);
    switch (kind)
    {
    case kGDPrimTriangleStrip:
        GenerateIndexedTriListForIndexedTriangleStrip(count, in, out);
        break;
    case kGDPrimTriangleFan:
        GenerateIndexedTriListForIndexedTriangleFan(count, in, out);
        break;
    case kGDPrimQuads:
        GenerateIndexedTriListForIndexedQuads(count, in, out);
        break;
    case kGDPrimQuadStrip:
        GenerateIndexedTriListForIndexedQuadStrip(count, in, out);
        break;
    default:
        // Points, lines and plain triangle lists keep their order but still need a 16-bit copy.
        ConvertIndicesToUint16(count, in, out);
        break;
    }
    // Unlike in DrawArrays, the array pointer stays at its start and the smallest index goes along
    // as the first vertex. With indices 60000 to 60010 the draw passes 60000 and a count of 11.
    QueueDraw(kind, mpArray, int32(smallest), int32(largest - smallest + 1), indexCount, out);
}

void cGDriver::DrawElements(eGDPrimType kind, int32 count, eGDType indexType, const void* indices)
{
    // PrepareDraw comes first, so dirty stages reach the device even when the remaining checks end
    // the call.
    if (!PrepareDraw() || count <= 0 || kind > kGDPrimQuadStrip || !indices || !mbArraySet)
        return;
    switch (indexType)
    {
    case kGDTypeUnsignedByte:
        return DrawIndexed(kind, uint32(count), static_cast<const uint8*>(indices));
    case kGDTypeUnsignedShort:
        return DrawIndexed(kind, uint32(count), static_cast<const uint16*>(indices));
    case kGDTypeUnsignedInt:
        return DrawIndexed(kind, uint32(count), static_cast<const uint32*>(indices));
    default:
        return SetError(kErrorBadEnum);
    }
}
} // namespace nKGLDX7

cIHBUnknown* ZADID_CreatecKGLDriverDX7()
{
    // The caller has to take the first reference; nothing is counted here.
    return static_cast<cIHBGDriver*>(new nKGLDX7::cGDriver());
}

uint32 ZADID_cKGLDriverDX7CLSID()
{
    return nKGLDX7::cGDriver::kCLSID;
}
