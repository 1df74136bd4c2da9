/*
 * Answers the driver's Direct3D 7 calls without drawing: most calls write a line to the world's
 * log and return success or the result the world prescribes. RecordingDirectDraw makes surfaces
 * and RecordingDirect3D makes vertex buffers, each handed over with one reference.
 * RecordingContext owns these two along with the device and its three surfaces, which it can drop
 * and build again. Tests compare the log lines literally, so changing a line's wording or number
 * format breaks their expectations.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RecordingDirectX.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Upper case without a prefix or leading zeros: 0x2021 becomes "2021".
std::string Hex(uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// A null rectangle stands for the whole surface in DirectDraw and is logged as "(all)"; others
// give left, top, right, bottom, such as "(0,0,800,600)".
std::string RectText(const RECT* rect)
{
    if (!rect)
        return "(all)";
    return "(" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
           std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")";
}

DDSURFACEDESC2 Describe(int32 width, int32 height, DWORD caps, const DDPIXELFORMAT& format)
{
    // Fields not set below stay zero.
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwWidth = DWORD(width);
    description.dwHeight = DWORD(height);
    description.ddpfPixelFormat = format;
    description.ddsCaps.dwCaps = caps;
    return description;
}
} // namespace

// The default device has two texture stages and a 32-bit RGB target without alpha. A test that
// wants another device changes these fields before the driver reads them.
RecordingWorld::RecordingWorld()
{
    caps.dwDevCaps = D3DDEVCAPS_HWRASTERIZATION;
    caps.dpcTriCaps.dwRasterCaps = D3DPRASTERCAPS_FOGVERTEX;
    caps.dpcTriCaps.dwTextureCaps = D3DPTEXTURECAPS_PERSPECTIVE;
    caps.wMaxTextureBlendStages = 2;
    caps.wMaxSimultaneousTextures = 2;
    caps.dwStencilCaps = 0xFF;
    targetFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0};
}

// The mark is an index into the log, so one at its end gives an empty list. An empty prefix
// matches every line, and "Draw" finds both plain and indexed draws.
std::vector<std::string> RecordingWorld::Since(size_t mark, const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (size_t i = mark; i < log.size(); ++i)
    {
        if (log[i].compare(0, prefix.size(), prefix) == 0)
            lines.push_back(log[i]);
    }
    return lines;
}

RecordingSurface::RecordingSurface(RecordingWorld& world, const DDSURFACEDESC2& description)
    : mDescription(description), mWorld(world)
{
    // An 800 × 600 surface of 32 bits takes 1920000 bytes. The cast comes first so that the
    // product is computed in size_t, and a format with no bit count still gets one byte a pixel.
    const size_t bytes = size_t(description.dwWidth) * description.dwHeight *
                         std::max<DWORD>(description.ddpfPixelFormat.dwRGBBitCount / 8, 1);
    mPixels.assign(bytes, 0);
}

// Logs the two rectangles only; no pixels are copied, and the source surface is not named.
HRESULT RecordingSurface::Blt(RECT* destination, IDirectDrawSurface7*, RECT* sourceRect, DWORD, void*)
{
    mWorld.Log("Blt " + RectText(destination) + " <- " + RectText(sourceRect));
    return D3D_OK;
}

HRESULT RecordingSurface::Flip(IDirectDrawSurface7*, DWORD)
{
    mWorld.Log("Flip");
    return D3D_OK;
}

HRESULT RecordingSurface::Lock(RECT*, DDSURFACEDESC2* description, DWORD, void*)
{
    // On failure the caller's description stays untouched.
    if (mWorld.lockResult != D3D_OK)
        return mWorld.lockResult;
    *description = mDescription;
    description->lpSurface = mPixels.data();
    // Must use the same bytes per pixel as the constructor's allocation, or rows would run past
    // mPixels: 800 pixels of 4 bytes give 3200.
    description->lPitch =
        int32(mDescription.dwWidth * std::max<DWORD>(mDescription.ddpfPixelFormat.dwRGBBitCount / 8, 1));
    return D3D_OK;
}

// Reserves 32 bytes a vertex whatever the vertex format says, so a format with larger vertices
// would overrun the memory.
RecordingVertexBuffer::RecordingVertexBuffer(RecordingWorld& world, const D3DVERTEXBUFFERDESC& description)
    : mDescription(description), mVertices(size_t(description.dwNumVertices) * 32), mWorld(world)
{
    // The world's list holds plain pointers without a reference; the destructor takes this one out
    // again, so the world must outlive the buffer.
    mWorld.vertexBuffers.push_back(this);
}

RecordingVertexBuffer::~RecordingVertexBuffer()
{
    std::erase(mWorld.vertexBuffers, this);
}

HRESULT RecordingVertexBuffer::Lock(DWORD flags, void** data, DWORD*)
{
    // Counted and logged before the result is checked, so refused locks show up as well.
    ++mWorld.vertexBufferLocks;
    mWorld.Log("Lock " + Hex(flags));
    if (mWorld.lockResult != D3D_OK)
        return mWorld.lockResult;
    *data = mVertices.data();
    return D3D_OK;
}

HRESULT RecordingVertexBuffer::Unlock()
{
    return D3D_OK;
}

// Objects start with a count of 0, so the AddRef after new gives the caller the one reference it
// must release.
HRESULT RecordingDirect3D::CreateVertexBuffer(D3DVERTEXBUFFERDESC* description,
                                              IDirect3DVertexBuffer7** buffer, DWORD)
{
    mWorld.Log("CreateVertexBuffer " + Hex(description->dwCaps) + " " + Hex(description->dwFVF) + " " +
               std::to_string(description->dwNumVertices));
    *buffer = new RecordingVertexBuffer(mWorld, *description);
    (*buffer)->AddRef();
    return D3D_OK;
}

HRESULT RecordingDirect3D::EvictManagedTextures()
{
    mWorld.Log("EvictManagedTextures");
    return D3D_OK;
}

// Keeps a reference to the render target until the destructor, so the surface survives even if its
// maker lets go first. The viewport starts as the world's full size with depth 0 to 1.
RecordingDevice::RecordingDevice(RecordingWorld& world, IDirectDrawSurface7* renderTarget)
    : mRenderTarget(renderTarget), mWorld(world)
{
    mRenderTarget->AddRef();
    mViewport = {0, 0, DWORD(world.width), DWORD(world.height), 0.0f, 1.0f};
}

RecordingDevice::~RecordingDevice()
{
    mRenderTarget->Release();
}

HRESULT RecordingDevice::GetCaps(D3DDEVICEDESC7* description)
{
    *description = mWorld.caps;
    return D3D_OK;
}

HRESULT RecordingDevice::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context)
{
    // Each format is copied, so a callback that writes to it does not alter the world's list. The
    // callback's return value is ignored and cannot stop the enumeration.
    for (DDPIXELFORMAT format : mWorld.textureFormats)
        callback(&format, context);
    return D3D_OK;
}

HRESULT RecordingDevice::BeginScene()
{
    mWorld.Log("BeginScene");
    // BeginScene is logged even when the world makes it fail.
    return mWorld.beginSceneResult;
}

HRESULT RecordingDevice::EndScene()
{
    mWorld.Log("EndScene");
    return D3D_OK;
}

HRESULT RecordingDevice::GetRenderTarget(IDirectDrawSurface7** target)
{
    // The caller gets a reference of its own and has to release it.
    mRenderTarget->AddRef();
    *target = mRenderTarget;
    return D3D_OK;
}

HRESULT RecordingDevice::Clear(DWORD, void*, DWORD flags, D3DCOLOR colour, float, DWORD)
{
    // Flags are decimal and the colour is hexadecimal; depth and stencil values are not recorded.
    mWorld.Log("Clear " + std::to_string(flags) + " " + Hex(colour));
    return D3D_OK;
}

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX*)
{
    mWorld.Log("SetTransform " + std::to_string(type));
    return D3D_OK;
}

HRESULT RecordingDevice::SetViewport(D3DVIEWPORT7* viewport)
{
    // Kept for GetViewport but not logged.
    mViewport = *viewport;
    return D3D_OK;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT7* viewport)
{
    *viewport = mViewport;
    return D3D_OK;
}

HRESULT RecordingDevice::SetMaterial(D3DMATERIAL7* material)
{
    // Only ambient red, green and blue and the diffuse alpha are recorded; %g prints 1.0 as "1".
    char text[96];
    std::snprintf(text, sizeof text, "SetMaterial ambient %g %g %g diffuse alpha %g", material->ambient.r,
                  material->ambient.g, material->ambient.b, material->diffuse.a);
    mWorld.Log(text);
    return D3D_OK;
}

HRESULT RecordingDevice::SetLight(DWORD light, void*)
{
    mWorld.Log("SetLight " + std::to_string(light));
    return D3D_OK;
}

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    mRenderStates[state] = value;
    mWorld.Log("SetRenderState " + std::to_string(state) + " " + std::to_string(value));
    return D3D_OK;
}

// Like the emulation: switch states answer 0 or 1.
HRESULT RecordingDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    // Looks before reading, since the map's [] would insert a state that was never set; such a
    // state answers 0.
    const DWORD stored = mRenderStates.count(state) ? mRenderStates[state] : 0;
    *value = state == D3DRENDERSTATE_CULLMODE ? stored > 1 : stored != 0;
    return D3D_OK;
}

HRESULT RecordingDevice::DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7*, DWORD start,
                                         DWORD count, DWORD)
{
    mWorld.Log("DrawPrimitiveVB " + std::to_string(type) + " " + std::to_string(start) + " " +
               std::to_string(count));
    return D3D_OK;
}

HRESULT RecordingDevice::DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7*, DWORD start,
                                                DWORD count, uint16* indices, DWORD indexCount, DWORD)
{
    // Returns before the line is built, not just before it is logged: with thousands of indices
    // the text would cost more than the call being timed.
    if (mWorld.quiet)
        return D3D_OK;
    std::string line = "DrawIndexedPrimitiveVB " + std::to_string(type) + " " + std::to_string(start) + " " +
                       std::to_string(count) + " :";
    // The indices are written out during the call, so the driver may reuse its array afterwards
    // without changing the log.
    for (DWORD i = 0; i < indexCount; ++i)
        line += " " + std::to_string(indices[i]);
    mWorld.Log(line);
    return D3D_OK;
}

HRESULT RecordingDevice::SetTexture(DWORD stage, IDirectDrawSurface7* texture)
{
    // Tells only whether a surface or null was set, not which surface, and takes no reference to
    // it.
    mWorld.Log("SetTexture " + std::to_string(stage) + (texture ? " surface" : " null"));
    return D3D_OK;
}

HRESULT RecordingDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    mWorld.Log("SetTextureStageState " + std::to_string(stage) + " " + std::to_string(type) + " " +
               std::to_string(value));
    return D3D_OK;
}

HRESULT RecordingDevice::LightEnable(DWORD light, int32 enable)
{
    mWorld.Log("LightEnable " + std::to_string(light) + " " + std::to_string(enable));
    return D3D_OK;
}

HRESULT RecordingDirectDraw::QueryInterface(REFIID, void**)
{
    return HRESULT(0x80000004);
}

HRESULT RecordingDirectDraw::CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface,
                                           IUnknown*)
{
    mWorld.Log("CreateSurface " + Hex(description->ddsCaps.dwCaps) + " " +
               std::to_string(description->dwWidth) + "x" + std::to_string(description->dwHeight));
    if (mWorld.surfaceCreateResult != D3D_OK)
    {
        const HRESULT result = mWorld.surfaceCreateResult;
        // The failure is used up by one call, so a retry succeeds; lockResult, by contrast, stays
        // until changed.
        mWorld.surfaceCreateResult = D3D_OK;
        return result;
    }
    *surface = new RecordingSurface(mWorld, *description);
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT RecordingDirectDraw::GetCaps(DDCAPS* caps, DDCAPS*)
{
    // The only field written; the rest keep what the caller put there.
    caps->dwCaps = DDCAPS_3D;
    return D3D_OK;
}

HRESULT RecordingDirectDraw::TestCooperativeLevel()
{
    return mWorld.cooperativeLevel;
}

HRESULT RecordingDirectDraw::GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, DWORD)
{
    if (mWorld.identifierFails)
        return HRESULT(0x80000008);
    // Clears the structure first, so that whatever is not filled in below reads as zero.
    std::memset(identifier, 0, sizeof *identifier);
    std::snprintf(identifier->szDriver, sizeof identifier->szDriver, "Recorder");
    std::snprintf(identifier->szDescription, sizeof identifier->szDescription, "Recording device");
    // The two version words hold 1, 2, 3 and 4 in their 16-bit halves, so halves read in the wrong
    // order would show.
    identifier->liDriverVersionHigh = 0x00010002;
    identifier->liDriverVersionLow = 0x00030004;
    identifier->dwVendorId = 0x10DE;
    identifier->dwDeviceId = 0x42;
    identifier->guidDeviceIdentifier = {0xABCD, 0x12, 0x34, {1, 2, 3, 4, 5, 6, 7, 8}};
    return D3D_OK;
}

RecordingContext::RecordingContext(RecordingWorld& world, bool withDevice) : mWorld(world)
{
    mDirectDraw = new RecordingDirectDraw(world);
    mDirectDraw->AddRef();
    // Without a device only DirectDraw exists: Direct3D, the device and the surfaces stay null,
    // and the world does not learn of this context.
    if (!withDevice)
        return;
    mDirect3D = new RecordingDirect3D(world);
    mDirect3D->AddRef();
    world.context = this;
    ReinitDevice();
}

RecordingContext::~RecordingContext()
{
    ShutdownDevice();
    if (mDirect3D)
        mDirect3D->Release();
    mDirectDraw->Release();
    // A later context may have taken the place already, and then it must stay.
    if (mWorld.context == this)
        mWorld.context = nullptr;
}

HRESULT RecordingContext::ReinitDevice()
{
    // The old device goes before the result is checked, so a failed attempt leaves the context
    // with no device and no surfaces, as after a loss.
    ShutdownDevice();
    if (mWorld.reinitResult != D3D_OK)
        return mWorld.reinitResult;
    const DDPIXELFORMAT depthFormat{sizeof(DDPIXELFORMAT), DDPF_ZBUFFER, 0, 32, 0, 0xFFFFFFFF, 0, 0};
    mPrimary = new RecordingSurface(
        mWorld, Describe(mWorld.width, mWorld.height, DDSCAPS_PRIMARYSURFACE, mWorld.targetFormat));
    mBack = new RecordingSurface(
        mWorld, Describe(mWorld.width, mWorld.height, DDSCAPS_BACKBUFFER, mWorld.targetFormat));
    mDepth =
        new RecordingSurface(mWorld, Describe(mWorld.width, mWorld.height, DDSCAPS_ZBUFFER, depthFormat));
    // The context's own reference to each surface; the back buffer gets a second one from the
    // device that draws to it.
    for (RecordingSurface* surface : {mPrimary, mBack, mDepth})
        surface->AddRef();
    mDevice = new RecordingDevice(mWorld, mBack);
    mDevice->AddRef();
    mWorld.Log("ReinitDevice");
    return D3D_OK;
}

void RecordingContext::ShutdownDevice()
{
    // The list's type is spelled out because the pointers have different classes. Objects the
    // driver still holds a reference to live on after this.
    for (IUnknown* object : std::initializer_list<IUnknown*>{mDevice, mPrimary, mBack, mDepth})
    {
        if (object)
            object->Release();
    }
    // Cleared so that a second call, as from the destructor after an explicit shutdown, releases
    // nothing twice.
    mDevice = nullptr;
    mPrimary = mBack = mDepth = nullptr;
}

HRESULT RecordingContext::UpdateFrame(uint32)
{
    mWorld.Log("UpdateFrame");
    return D3D_OK;
}
