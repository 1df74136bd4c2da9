// Describing the driver, listing display modes, and setting a mode up and
// tearing it down.
#include "HBFrame/Graphic/KorGLDriverDX7/InterfaceSlot.h"
#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cDriverHost.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cIKGLDX7D3DX.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cPrimitiveManager.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"

#include <cstring>

namespace
{
using namespace nKGLDX7;

// Starting value for the window limits. If the host leaves it in place, ordinary sizes pass the
// limit tests and no mode of the maximum size is added.
constexpr int kUnknownWindowSize = 9999;

// Client sizes offered as 32-bit windowed modes when the display does not list them itself and
// they are below the window limits.
struct WindowSize
{
    int32 width;
    int32 height;
};

constexpr WindowSize kStandardWindowSizes[] = {
    {800, 600},   {1024, 768}, {1280, 800},  {1280, 960}, {1280, 1024}, {1344, 756},
    {1344, 1008}, {1440, 900}, {1440, 1080}, {1600, 900}, {1600, 1200}, {1680, 1050},
};

struct TextureFormat
{
    // Masks are those of the pixel format the device reports; a zero alpha mask means a format
    // without alpha.
    uint32 bitsPerPixel;
    uint32 alpha, red, green, blue;
};

// The uncompressed texture formats the texture store can convert into, by
// format number.
constexpr TextureFormat kTextureFormats[9] = {
    {24, 0, 0xFF0000, 0x00FF00, 0x0000FF},
    {32, 0xFF000000, 0xFF0000, 0x00FF00, 0x0000FF},
    {32, 0, 0xFF0000, 0x00FF00, 0x0000FF},
    {16, 0, 0xF800, 0x07E0, 0x001F},
    {16, 0, 0x7C00, 0x03E0, 0x001F},
    {16, 0x8000, 0x7C00, 0x03E0, 0x001F},
    {16, 0, 0x0F00, 0x00F0, 0x000F},
    {16, 0xF000, 0x0F00, 0x00F0, 0x000F},
    {16, 0x00FF, 0, 0, 0},
};
// Numbers 0 to 8 index the table above, and the DXT formats follow: DXT1 is 9 and DXT5 is 13.
constexpr uint32 kFirstCompressedFormat = 9;
constexpr DWORD kConsideredFlags = 0xEBE7A;

// Maps pixel coordinates, with the origin at the top left and y downwards, to clip space for row
// vectors: x becomes 2x / width - 1 and y becomes 1 - 2y / height. At 800 by 600 the point (400,
// 600) goes to (0, -1). Depth is negated, and a zero size gives a zero scale instead of a division
// by zero.
D3DMATRIX PixelProjection(DWORD width, DWORD height)
{
    D3DMATRIX matrix{};
    matrix.m[0][0] = width ? 2.0f / float(width) : 0.0f;
    matrix.m[1][1] = height ? -2.0f / float(height) : 0.0f;
    matrix.m[2][2] = -1.0f;
    matrix.m[3][0] = -1.0f;
    matrix.m[3][1] = 1.0f;
    matrix.m[3][3] = 1.0f;
    return matrix;
}
} // namespace

namespace nKGLDX7
{
void cGDriver::Init()
{
    // The error is cleared on repeated calls too; the rest runs once until Shutdown clears the
    // flag.
    mError = kErrorNone;
    if (mbInitialised)
        return;
    mbInitialised = true;
    mCurrentStage = 0;
    mStageCount = 0;
    mStages.clear();
    mCurrentMode = sGDMode();
    BuildDriverInfo();
}

// Builds the description text from a temporary context that is released at the end. If the device
// identifier cannot be read, the text is just the prefix; if the context cannot be made, an error
// is set and the previous text stays.
void cGDriver::BuildDriverInfo()
{
    mModeCount = 0;
    cIKGLDX7D3DX* context = nullptr;
    if (Failed(cDriverHost::Get().CreateContextInfoOnly(&context)) || !context)
        return SetError(kErrorModeSetup);
    mDriverInfo.FromChar(gDriverInfoPrefix);
    DDDEVICEIDENTIFIER2 identifier{};
    IDirectDraw7* directDraw = context->GetDD();
    if (directDraw && !Failed(directDraw->GetDeviceIdentifier(&identifier, 0)))
    {
        // The last byte of each text is forced to zero so that the strlen calls below cannot run
        // past the arrays.
        identifier.szDriver[sizeof identifier.szDriver - 1] = 0;
        identifier.szDescription[sizeof identifier.szDescription - 1] = 0;
        const uint32 high = identifier.liDriverVersionHigh;
        const uint32 low = identifier.liDriverVersionLow;
        const GUID& guid = identifier.guidDeviceIdentifier;
        cJXString line;
        mDriverInfo.Append(identifier.szDriver, uint32(std::strlen(identifier.szDriver)));
        mDriverInfo.Append("\n", 1);
        // The version is four 16-bit numbers packed in two words: a high word of 0x0006000E prints
        // as 6.14.
        line.Sprintf("%u.%u.%u.%u, GUID: %X-%X-%X-%02X%02X-%02X%02X%02X%02X%02X%02X\n", high >> 16,
                     high & 0xFFFF, low >> 16, low & 0xFFFF, guid.Data1, guid.Data2, guid.Data3,
                     guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                     guid.Data4[6], guid.Data4[7]);
        mDriverInfo.Append(line);
        mDriverInfo.Append(identifier.szDescription, uint32(std::strlen(identifier.szDescription)));
        mDriverInfo.Append("\n", 1);
        line.Sprintf("Vendor: %04x, Device: %04x, Board: %04x, Chipset: %04x\n", identifier.dwVendorId,
                     identifier.dwDeviceId, identifier.dwSubSysId, identifier.dwRevision);
        mDriverInfo.Append(line);
    }
    context->Release();
}

const char* cGDriver::GetDriverInfo()
{
    return mDriverInfo.ToChar();
}

// The current mode is taken down first. The releases after it cover objects that are still held
// when no mode was set. Clearing mbModesListed makes the next count build the list afresh.
void cGDriver::Shutdown()
{
    if (!mbInitialised)
        return;
    SetVideoMode(-1, nullptr, false, false);
    mModes.clear();
    mModeCount = 0;
    mbModesListed = false;
    ReleaseSlot(mpDD);
    ReleaseSlot(mpD3D);
    ReleaseSlot(mpD3DDevice);
    ReleaseSurfaces();
    mbInitialised = false;
}

uint32 cGDriver::CountVideoModes()
{
    // The list is built on first use. GetVideoModeInfo and SetVideoMode check their index through
    // this method, which also guarantees that the list exists before they index it.
    if (!mbModesListed)
        ListDisplayModes();
    return mModeCount;
}

void cGDriver::AppendMode(int32 width, int32 height, int32 bitsPerPixel, bool fullScreen)
{
    sGDMode mode;
    // The index is the position the entry is about to take, so it must be read before the push.
    mode.index = int32(mModes.size());
    mode.width = width;
    mode.height = height;
    mode.bitsPerPixel = bitsPerPixel;
    mode.fullScreen = fullScreen;
    mode.listed = true;
    mode.deviceNumber = mDeviceNumber;
    mModes.push_back(mode);
}

// Each display mode takes two consecutive entries, full screen then windowed, so display mode n
// sits at 2n and 2n + 1. The standard window sizes the display did not list come next, and the
// maximum window size last, if the host gave one.
void cGDriver::ListDisplayModes()
{
    mbModesListed = true;
    cDriverHost& host = cDriverHost::Get();
    int maxWidth = kUnknownWindowSize, maxHeight = kUnknownWindowSize;
    host.GetWindowMaxSizes(maxWidth, maxHeight);
    bool standardSeen[std::size(kStandardWindowSizes)] = {};
    const int displayModes = host.GetNumModes();
    for (int index = 0; index < displayModes; ++index)
    {
        int width = 0, height = 0, bitsPerPixel = 0;
        host.GetNthMode(index, width, height, bitsPerPixel);
        AppendMode(width, height, bitsPerPixel, true);
        // The comparison is strict in both directions. A mode too large for a window repeats its
        // full-screen entry to keep the pairs in step, and the copy keeps the index of the
        // original: choosing position 2n + 1 then selects the full-screen mode recorded as 2n.
        if (width < maxWidth && height < maxHeight)
            AppendMode(width, height, bitsPerPixel, false);
        else
            mModes.push_back(mModes.back());
        for (size_t size = 0; size < std::size(kStandardWindowSizes); ++size)
        {
            if (kStandardWindowSizes[size].width == width && kStandardWindowSizes[size].height == height)
                standardSeen[size] = true;
        }
    }
    for (size_t size = 0; size < std::size(kStandardWindowSizes); ++size)
    {
        const WindowSize& window = kStandardWindowSizes[size];
        if (!standardSeen[size] && window.width < maxWidth && window.height < maxHeight)
            AppendMode(window.width, window.height, 32, false);
    }
    // The strict tests above leave out a window of exactly the maximum size, so it is added here.
    if (maxWidth != kUnknownWindowSize)
        AppendMode(maxWidth, maxHeight, 32, false);
    mModeCount = uint32(mModes.size());
}

void cGDriver::GetVideoModeInfo(uint32 index, sGDMode& out)
{
    // A bad index sets the error and leaves out untouched.
    if (index >= CountVideoModes())
        return SetError(kErrorBadValue);
    out = mModes[index];
}

void cGDriver::GetVideoModeInfo(sGDMode& out)
{
    out = mCurrentMode;
}

// Index -1 takes the current mode down; any other index must be in the list. The pointer and the
// first flag are ignored. Failure is reported through the error state, not a return value.
void cGDriver::SetVideoMode(int32 index, void*, bool, bool flipping)
{
    EndScene();
    if (index == -1)
    {
        if (mCurrentMode.index != -1 && mpWindow)
        {
            TearDownMode();
            mpWindow = nullptr;
            mCurrentMode = sGDMode();
        }
        return;
    }
    mbFlipping = flipping;
    if (index < 0 || uint32(index) >= CountVideoModes())
        return SetError(kErrorBadValue);
    // The old mode is taken down completely before the new one is chosen, so that two contexts
    // never exist side by side. A bad index has already returned by now and leaves the running
    // mode in place.
    if (mCurrentMode.index != -1)
        SetVideoMode(-1, nullptr, false, flipping);
    mCurrentMode = mModes[size_t(index)];
    mbWindowed = !mCurrentMode.fullScreen;
    cDriverHost& host = cDriverHost::Get();
    if (host.SetupDisplay(mbWindowed, mCurrentMode.width, mCurrentMode.height))
    {
        mpWindow = host.GetMainWindow();
        // SetupDevice can fail halfway with some objects already taken. TearDownMode releases
        // them, and the null window then leads to the error below.
        if (mpWindow && !SetupDevice())
        {
            TearDownMode();
            mpWindow = nullptr;
        }
    }
    // Reached both when the host gave no display or window and when the device failed. Resetting
    // the mode keeps a later call from trying to tear this one down again.
    if (!mpWindow)
    {
        SetError(kErrorModeSetup);
        mCurrentMode = sGDMode();
    }
}

// Brings up everything that needs a device: context, capabilities, texture store, primitive
// manager, default state. It cleans up nothing on failure and leaves that to SetVideoMode.
bool cGDriver::SetupDevice()
{
    EndScene();
    if (!Create3DEnvironment())
        return false;
    sGDMode& listed = mModes[size_t(mCurrentMode.index)];
    // The capabilities are written into the listed mode, so the current mode is copied again
    // afterwards to pick them up. The reference stays valid because nothing is added to the list
    // in between.
    const bool propertiesRead = ReadDeviceProperties();
    mCurrentMode = listed;
    if (!propertiesRead)
        return false;
    StartTextureStore();
    mpPrimitiveManager->Init(this, mpDD, mpD3D, mpD3DDevice);
    // Started here rather than at the first frame end: the first frame's
    // draws would otherwise be dropped, and a caller that keeps that frame
    // (the city view's stored image) would keep it empty.
    mpPrimitiveManager->Restart(this, mpD3D, mpD3DDevice);
    SetDefaultState();
    cDriverHost::Get().GetWindowRect(mpWindow, mWindowRect.left, mWindowRect.top, mWindowRect.right,
                                     mWindowRect.bottom);
    // Set last, since Flush takes it as the sign that the device and primitive manager can be
    // used.
    mb3DEnvironmentSetUp = true;
    return true;
}

// Creates the context object and takes its interfaces, then sets up the viewport, the matrices and
// a cleared target. On an early return mpD3DX may still be held; the caller's teardown releases
// it.
bool cGDriver::Create3DEnvironment()
{
    cDriverHost& host = cDriverHost::Get();
    int32 clientWidth = 0, clientHeight = 0;
    host.GetWindowRect(mpWindow, mWindowRect.left, mWindowRect.top, mWindowRect.right, mWindowRect.bottom);
    host.GetClientSize(mpWindow, clientWidth, clientHeight);
    const int32 bitsPerPixel = host.GetCurrentBitsPerPixel();
    ReleaseSlot(mpD3DX);
    const HRESULT result =
        host.CreateContext(uint32(mDeviceNumber), !mbWindowed, mbFlipping, mpWindow, bitsPerPixel,
                           2 * int32(mCurrentMode.listed), clientWidth, clientHeight, &mpD3DX);
    if (Failed(result) || !mpD3DX)
    {
        RecordFailure(Failed(result) ? result : kResultGenericFailure);
        mpD3DX = nullptr;
        return false;
    }
    IDirect3DDevice7* device = mpD3DX->GetD3DDevice();
    mDeviceCaps = D3DDEVICEDESC7{};
    // A device without hardware rasterisation is refused, even though the context itself was
    // created.
    if (!device || Failed(device->GetCaps(&mDeviceCaps)) ||
        !(mDeviceCaps.dwDevCaps & D3DDEVCAPS_HWRASTERIZATION))
        return false;
    TakeSlot(mpDD, mpD3DX->GetDD());
    TakeSlot(mpD3D, mpD3DX->GetD3D());
    TakeContextObjects();
    mpD3DDevice->GetViewport(&mDeviceViewport);
    // The current viewport starts as the whole device viewport. The buffer regions use it as their
    // limit.
    mCurrentViewport = mDeviceViewport;
    D3DMATRIX identity = sD3DIdentMat;
    mpD3DDevice->SetTransform(D3DTRANSFORMSTATE_VIEW, &identity);
    mpD3DDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
    D3DMATRIX projection = PixelProjection(mDeviceViewport.dwWidth, mDeviceViewport.dwHeight);
    mpD3DDevice->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
    mMatrixTarget = kGDMatrixModelView;
    Clear(kClearColor | kClearDepth | kClearStencil);
    return true;
}

// The device, its depth buffer, the front surface and the render target,
// from the context object.
void cGDriver::TakeContextObjects()
{
    // Needs a context object with a working device. It runs at mode setup and again after a loss,
    // when it replaces the stub in the device slot.
    TakeSlot(mpD3DDevice, mpD3DX->GetD3DDevice());
    TakeSlot(mpDepthBuffer, mpD3DX->GetZBuffer());
    TakeSlot(mpFrontSurface, mpD3DX->GetPrimary());
    // GetRenderTarget hands over a reference of its own, so the pointer is stored directly rather
    // than through TakeSlot. The old target is released first.
    IDirectDrawSurface7* target = nullptr;
    mpD3DDevice->GetRenderTarget(&target);
    ReleaseSlot(mpRenderTarget);
    mpRenderTarget = target;
}

// Fills the listed mode, not mCurrentMode, and sizes the stage array to the number of blend
// stages. That number can differ from the number of textures usable at once, which goes into
// textureUnits.
bool cGDriver::ReadDeviceProperties()
{
    D3DDEVICEDESC7 caps{};
    mpD3DDevice->GetCaps(&caps);
    mStageCount = caps.wMaxTextureBlendStages;
    mStages.assign(mStageCount, cTextureStageData());
    mCurrentStage = 0;
    // Starts at zero, so the colour masks of the mode are 0 if there is no render target to ask.
    DDPIXELFORMAT target{};
    if (mpRenderTarget)
        RecordFailure(mpRenderTarget->GetPixelFormat(&target));
    sGDMode& mode = mModes[size_t(mCurrentMode.index)];
    mode.hasStencil = caps.dwStencilCaps != 0;
    mode.textureUnits = caps.wMaxSimultaneousTextures;
    mode.hasMultiTexture = caps.wMaxSimultaneousTextures > 1;
    mode.hasVertexFog = (caps.dpcTriCaps.dwRasterCaps & D3DPRASTERCAPS_FOGVERTEX) != 0;
    mode.reservedFlag2 = false;
    mode.reservedFlag3 = false;
    mode.hasCombiners = true;
    mode.reservedFlag1 = false;
    mode.hasPerspectiveTextures = (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_PERSPECTIVE) != 0;
    mode.reservedFlag4 = true;
    mode.alphaMask = target.dwRGBAlphaBitMask;
    mode.redMask = target.dwRBitMask;
    mode.greenMask = target.dwGBitMask;
    mode.blueMask = target.dwBBitMask;
    // The callback appends to this list and sets the flag, so both must be reset before each
    // enumeration or results of an earlier mode would remain.
    mAcceptedFormats.clear();
    mbSawCompressedFormat = false;
    const HRESULT result = mpD3DDevice->EnumTextureFormats(&FilterSurfaceFormat, this);
    if (Failed(result))
    {
        RecordFailure(result);
        return false;
    }
    mode.hasCompressedTextures = mbSawCompressedFormat;
    return true;
}

// Called by the device for each texture format it offers; the context pointer is the driver
// itself. Formats without a number are passed over, and the return value asks for the next one in
// every case.
HRESULT cGDriver::FilterSurfaceFormat(DDPIXELFORMAT* format, void* context)
{
    constexpr HRESULT kMore = 1;
    auto& driver = *static_cast<cGDriver*>(context);
    const auto accept = [&](uint32 number)
    { driver.mAcceptedFormats.push_back(cDXTextureFormatInfo::FromPixelFormat(*format, number)); };
    if (format->dwFlags & DDPF_FOURCC)
    {
        for (uint32 digit = 0; digit < 5; ++digit)
        {
            // Tries the codes DXT1 to DXT5 in turn. DXT3 matches at digit 2 and is accepted as
            // format 11.
            if (format->dwFourCC == MakeFourCC('D', 'X', 'T', char('1' + digit)))
            {
                accept(kFirstCompressedFormat + digit);
                driver.mbSawCompressedFormat = true;
            }
        }
    }
    // Of the considered flags, DDPF_RGB must be the one that is set, and formats of 8 bits or
    // fewer are skipped.
    if ((format->dwFlags & kConsideredFlags) != DDPF_RGB || format->dwRGBBitCount <= 8)
        return kMore;
    // Depth and all four masks must agree. The table entries differ from each other, so the
    // direction of the search does not affect the result: 16 bits with masks 0x8000, 0x7C00,
    // 0x03E0 and 0x001F always gives number 5.
    for (int number = 8; number >= 0; --number)
    {
        const TextureFormat& entry = kTextureFormats[number];
        if (entry.bitsPerPixel == format->dwRGBBitCount && entry.alpha == format->dwRGBAlphaBitMask &&
            entry.red == format->dwRBitMask && entry.green == format->dwGBitMask &&
            entry.blue == format->dwBBitMask)
        {
            accept(uint32(number));
            break;
        }
    }
    return kMore;
}

// Puts the device and the driver's own record of it into the same known state. It runs at mode
// setup and again after a loss, because a rebuilt device does not carry over the states set on the
// old one.
void cGDriver::SetDefaultState()
{
    const std::pair<D3DRENDERSTATETYPE, DWORD> renderStates[] = {
        {D3DRENDERSTATE_CULLMODE, kCullNone},
        {D3DRENDERSTATE_DITHERENABLE, 1},
        {kRSColorKeyEnable, 0},
        {kRSSpecularEnable, 0},
        {D3DRENDERSTATE_ALPHABLENDENABLE, 0},
        {kRSTexturePerspective, 1},
        {D3DRENDERSTATE_ZWRITEENABLE, 1},
        {D3DRENDERSTATE_ZFUNC, 4},
        {D3DRENDERSTATE_ALPHATESTENABLE, 0},
        {D3DRENDERSTATE_FOGENABLE, 0},
        {D3DRENDERSTATE_FILLMODE, 3},
        {kRSStencilEnable, 0},
        {kRSStencilFail, 1},
        {kRSStencilZFail, 6},
        {kRSStencilPass, 1},
        {kRSStencilFunc, 8},
        {kRSStencilRef, 1},
        {kRSStencilMask, 1},
        {kRSStencilWriteMask, 1},
        {D3DRENDERSTATE_TEXTUREFACTOR, 0xFFFFFFFF},
        {D3DRENDERSTATE_AMBIENT, 0},
        {D3DRENDERSTATE_LIGHTING, 0},
        {D3DRENDERSTATE_AMBIENTMATERIALSOURCE, 1},
        {D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, 1},
        {kRSSpecularMaterialSource, 0},
        {kRSColorVertex, 1},
    };
    for (const auto& [state, value] : renderStates)
        SetRenderState(state, value);
    // These flags mirror the render states just set, lighting off and both material sources at 1.
    // A change to one of those table rows must be matched here.
    mbLightingOn = false;
    // BeginScene does not clear the colour buffer while this is false.
    mbClearAtSceneStart = false;
    mbAmbientFromVertex = true;
    mbDiffuseFromVertex = true;
    // Stage 0 passes on the texture's colour and alpha alone, since both operations select
    // argument 1; the diffuse colour is in place as argument 2 for operations that use it.
    const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> firstStage[] = {
        {D3DTSS_COLOROP, kTOPSelectArg1}, {D3DTSS_ADDRESS, kAddressWrap},   {D3DTSS_TEXCOORDINDEX, 0},
        {D3DTSS_MAGFILTER, kFilterPoint}, {D3DTSS_MINFILTER, kFilterPoint}, {D3DTSS_MIPFILTER, kMipNone},
        {D3DTSS_COLORARG1, kTATexture},   {D3DTSS_COLORARG2, kTADiffuse},   {D3DTSS_ALPHAOP, kTOPSelectArg1},
        {D3DTSS_ALPHAARG1, kTATexture},   {D3DTSS_ALPHAARG2, kTADiffuse},
    };
    for (const auto& [type, value] : firstStage)
        SetStageState(0, type, value);
    // Disabling stage 1 ends the texture cascade there, so later stages have no effect.
    SetStageState(1, D3DTSS_COLOROP, kTOPDisable);
    if (HasDevice())
        mpD3DDevice->SetTexture(0, nullptr);
    // Marks the whole stage record for renewal, so that what it holds is not taken as already set
    // on the device.
    for (cTextureStageData& stage : mStages)
        MarkDirty(stage);
}

// Undoes SetupDevice and also copes with one that stopped halfway. The scene is closed first,
// while there is still a device to close it on, and the host's display is given back last.
void cGDriver::TearDownMode()
{
    EndScene();
    UnsetStageTextures();
    mStageCount = 0;
    mStages.clear();
    mCurrentStage = 0;
    mbStagesDirty = false;
    StopTextureStore();
    // The primitive manager was handed the Direct3D interfaces in SetupDevice, so it is shut down
    // before they are released.
    mpPrimitiveManager->Shutdown();
    ReleaseDirect3DObjects();
    // From here on Flush returns at once.
    mb3DEnvironmentSetUp = false;
    cDriverHost::Get().ReleaseDisplay();
}

// Shared by the loss of the device, the teardown of a mode and Shutdown, so it may run when the
// slots are already empty.
void cGDriver::ReleaseSurfaces()
{
    ReleaseSlot(mpRenderTarget);
    ReleaseSlot(mpFrontSurface);
    ReleaseSlot(mpDepthBuffer);
    ReleaseSlot(mpThirdSurface);
}

// Everything that belongs to the OpenGL context goes before the context
// object, whose release shuts that context down.
void cGDriver::ReleaseDirect3DObjects()
{
    UnsetStageTextures();
    // The region surfaces were created from mpDD and are released before it.
    DeleteAllBufferRegions();
    ReleaseSurfaces();
    ReleaseSlot(mpD3DDevice);
    ReleaseSlot(mpD3D);
    ReleaseSlot(mpDD);
    ReleaseSlot(mpD3DX);
    // Stale flags would disturb the next mode: a set loss flag would send its first Flush into
    // RestoreDevice, and a set scene flag would make BeginScene return without opening a scene.
    mbDeviceLost = false;
    mbInScene = false;
}
} // namespace nKGLDX7
