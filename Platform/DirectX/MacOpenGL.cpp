/*
 * Creates the screen context for the Direct3D emulation, works out what that context can do, and
 * builds the primary, depth and back-buffer surfaces and the device on top of it. InitializeOpenGL
 * reads the extension string and auxiliary buffer count and keeps the answers in file-level
 * variables, which the query functions return later; until it runs they hold their defaults.
 * ShutdownOpenGL releases the objects and the context but leaves those answers as they were. The
 * format functions depend on their arguments alone.
 */
#include "Platform/DirectX/MacOpenGL.h"

#include "Platform/DirectX/CDirect3DDevice7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacPCIDisplayInfo.h"
#include "Platform/Tools/MacPreferences.h"
#include "Platform/ZTK/MacGL.h"

#include <SDL.h>

#include <cstring>
#include <optional>

namespace
{
constexpr uint32 kDrawPixelsMethod = 2;

bool bIsTextureLODSupported = false;
bool bIsVertexArraySupported = false;
bool bIsWindowPosSupported = false;
uint32 uiFrameBufferBltTransferMethod = kDrawPixelsMethod;
uint32 dwVendorID = 0;
uint32 dwDeviceID = 0;
bool bIsFastATICard = false;
OpaqueContextRef* sPrimaryContext = nullptr;
// Empty until the first IsVertexArraySupported call, so the preference is read once and a later
// change to it is not noticed while the program runs.
std::optional<bool> sVertexArrayPreference;

bool Has(const char* extensions, const char* name)
{
    // glGetString can return null, which counts here as having no extensions.
    return extensions && std::strstr(extensions, name) != nullptr;
}

DDPIXELFORMAT RGBFormat(DWORD flags, DWORD bits, DWORD red, DWORD green, DWORD blue, DWORD alpha)
{
    return {sizeof(DDPIXELFORMAT), flags, 0, bits, red, green, blue, alpha};
}

DDPIXELFORMAT FourCCFormat(DWORD code)
{
    return {sizeof(DDPIXELFORMAT), DDPF_FOURCC, code, 0, 0, 0, 0, 0};
}

DDSURFACEDESC2 SurfaceDescription(DWORD caps, int width, int height, int32 pitch, const DDPIXELFORMAT& format)
{
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    description.dwWidth = DWORD(width);
    description.dwHeight = DWORD(height);
    description.lPitch = pitch;
    description.ddpfPixelFormat = format;
    description.ddsCaps.dwCaps = caps;
    return description;
}

DDPIXELFORMAT ColorFormat(int depth)
{
    // The 16-bit masks are one alpha bit above three five-bit colours; GetOpenGLFormat recognises
    // this layout by its alpha mask, 0x8000.
    if (depth == 16)
        return RGBFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x3E0, 0x1F, 0x8000);
    // Read back as GL_BGRA words: 0xAARRGGBB.
    return RGBFormat(DDPF_RGB | DDPF_ALPHAPIXELS, DWORD(depth), 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
}

D3DDEVICEDESC7 DeviceCaps(int depth)
{
    D3DDEVICEDESC7 caps{};
    caps.dwDevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
    caps.dpcTriCaps.dwRasterCaps = D3DPRASTERCAPS_FOGVERTEX;
    caps.dpcTriCaps.dwTextureCaps = D3DPTEXTURECAPS_PERSPECTIVE;
    caps.dwDeviceRenderBitDepth = DWORD(depth);
    // Fixed at 32 to match the z format InitializeOpenGL creates, while the render depth follows
    // the display mode.
    caps.dwDeviceZBufferBitDepth = 32;
    caps.wMaxTextureBlendStages = 2;
    caps.wMaxSimultaneousTextures = 2;
    return caps;
}

// Takes the address of the caller's pointer so that it can be cleared as well. Either level may be
// null, so a repeated shutdown finds nothing left to release.
template <typename Interface> void ReleaseAndNull(Interface** object)
{
    if (object && *object)
    {
        (*object)->Release();
        *object = nullptr;
    }
}
} // namespace

uint32 MacOpenGL::ChooseTransferMethod(int preference, int auxBuffers)
{
    if (preference < 0 || preference > 2)
        return kDrawPixelsMethod;
    // A preference of 1 with no auxiliary buffers becomes 2, while 1 with four buffers stays 1.
    if (preference < 2 && auxBuffers <= 0)
    {
        SDL_Log("blt-method %d needs an auxiliary buffer, which this context lacks: using 2", preference);
        return kDrawPixelsMethod;
    }
    return uint32(preference);
}

std::vector<DDPIXELFORMAT> MacOpenGL::AdvertisedTextureFormats(int depth, const char* extensions)
{
    std::vector<DDPIXELFORMAT> formats{
        RGBFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0xF00, 0xF0, 0xF, 0xF000),
        RGBFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x3E0, 0x1F, 0x8000),
    };
    // A depth of 32 without compression gives four entries; a depth of 16 with it gives 2 + 4 = 6.
    if (depth > 16)
    {
        formats.push_back(RGBFormat(DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, 0));
        formats.push_back(RGBFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000));
    }
    if (Has(extensions, "GL_ARB_texture_compression"))
        for (DWORD code : {FOURCC_DXT1, FOURCC_DXT2, FOURCC_DXT3, FOURCC_DXT5})
            formats.push_back(FourCCFormat(code));
    return formats;
}

HRESULT MacOpenGL::InitializeOpenGL(void*, int width, int height, int depth, void*, IDirectDraw7* directDraw,
                                    IDirect3DDevice7** device, IDirectDrawSurface7** primary,
                                    IDirectDrawSurface7** depthSurface, IDirectDrawSurface7** backBuffer)
{
    if (sPrimaryContext)
        MacDisplay::ReleaseContext(sPrimaryContext);
    MacDisplay::SetMode(width, height, depth);
    sPrimaryContext = MacDisplay::CreateScreenContext(nullptr, nullptr);
    // On this return the display mode has already been set, but no surface exists and the output
    // pointers are untouched.
    if (!sPrimaryContext)
        return kNoContext;
    // The GL queries below answer for the current context, so this has to come before them.
    MacDisplay::SetCurrentContext(sPrimaryContext);

    const char* extensions = reinterpret_cast<const char*>(gl().GetString(GL_EXTENSIONS));
    bIsTextureLODSupported = Has(extensions, "GL_SGIS_texture_lod");
    bIsVertexArraySupported = Has(extensions, "GL_APPLE_vertex_array_object") &&
                              Has(extensions, "GL_APPLE_fence") && Has(extensions, "GL_APPLE_element_array");
    bIsWindowPosSupported = Has(extensions, "GL_ARB_window_pos");
    GLint auxBuffers = 0;
    gl().GetIntegerv(GL_AUX_BUFFERS, &auxBuffers);
    uiFrameBufferBltTransferMethod =
        ChooseTransferMethod(MacPreferences::GetInteger("blt-method", int(kDrawPixelsMethod)), auxBuffers);

    const DDPIXELFORMAT color = ColorFormat(depth);
    // Bytes per row: 640 pixels at depth 16 give 640 * 16 / 8 = 1280.
    const int32 pitch = width * depth / 8;
    DDSURFACEDESC2 description =
        SurfaceDescription(DDSCAPS_3DDEVICE | DDSCAPS_PRIMARYSURFACE, width, height, pitch, color);
    directDraw->CreateSurface(&description, primary, nullptr);
    // For a z-buffer format DirectDraw reads the red and green mask positions as stencil depth and
    // z mask: no stencil, and all 32 bits for depth.
    DDPIXELFORMAT zFormat{sizeof(DDPIXELFORMAT), DDPF_ZBUFFER, 0, 32, 0, 0xFFFFFFFF, 0, 0};
    // Four bytes per pixel whatever the colour depth, because the z format is 32 bits wide.
    description = SurfaceDescription(DDSCAPS_3DDEVICE | DDSCAPS_ZBUFFER, width, height, width * 4, zFormat);
    directDraw->CreateSurface(&description, depthSurface, nullptr);
    description = SurfaceDescription(DDSCAPS_3DDEVICE | DDSCAPS_BACKBUFFER, width, height, pitch, color);
    description.dwFlags |= DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = 1;
    // Must precede the device, whose constructor takes this surface and the depth surface.
    directDraw->CreateSurface(&description, backBuffer, nullptr);

    *device = new CDirect3DDevice7(*backBuffer, *depthSurface, DeviceCaps(depth),
                                   AdvertisedTextureFormats(depth, extensions));
    return D3D_OK;
}

// The device goes first because it was built on the back buffer and depth surface. The context
// outlives all four objects, so any OpenGL clean-up in their Release still finds it.
void MacOpenGL::ShutdownOpenGL(IDirect3DDevice7** device, IDirectDrawSurface7** primary,
                               IDirectDrawSurface7** depthSurface, IDirectDrawSurface7** backBuffer)
{
    ReleaseAndNull(device);
    ReleaseAndNull(backBuffer);
    ReleaseAndNull(primary);
    ReleaseAndNull(depthSurface);
    MacDisplay::ReleaseContext(sPrimaryContext);
    // The entry points belong to the driver the context loaded, which SDL
    // may unload once the last window is gone.
    MacGL::Use(MacGLTable{});
}

void MacOpenGL::Flip()
{
    MacDisplay::SwapContext(sPrimaryContext);
}

MacOpenGL::OpenGLTextureFormat MacOpenGL::GetOpenGLFormat(const DDPIXELFORMAT& format)
{
    if (format.dwFlags & DDPF_FOURCC)
    {
        switch (format.dwFourCC)
        {
        // Compressed uploads take neither an external format nor a type, so both are 0 and the
        // pixel size comes out as 0 too.
        case FOURCC_DXT1:
            return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0};
        case FOURCC_DXT3:
            return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0};
        case FOURCC_DXT5:
            return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0};
        default:
            return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
        }
    }
    const DWORD bits = format.dwRGBBitCount;
    // Depth is transferred as floats whatever the bit count, which is why the pixel size is 4 even
    // for a 16-bit depth format.
    if ((format.dwFlags & DDPF_ZBUFFER) && (bits == 16 || bits == 24 || bits == 32))
        return {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT, GL_FLOAT};
    if (format.dwFlags & DDPF_ALPHAPIXELS)
    {
        // The _REV packed types read a pixel as one native-endian word with alpha in the top bits,
        // so this pair means 0xAARRGGBB on either byte order.
        if (bits == 32)
            return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
        // The two 16-bit formats share a bit count, so the alpha mask tells them apart: 0xF000 is
        // four alpha bits, 0x8000 is one.
        if (bits == 16 && format.dwRGBAlphaBitMask == 0xF000)
            return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        if (bits == 16 && format.dwRGBAlphaBitMask == 0x8000)
            return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    }
    else if (bits == 32)
    {
        return {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
    }
    // A 16-bit format without alpha ends here, for instance; the GL_RGBA external format then
    // gives a pixel size of 0.
    return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
}

uint32 MacOpenGL::OpenGLTextureFormat::GetExternalFormatPixelSizeInBytes() const
{
    if (format == GL_DEPTH_COMPONENT)
        return 4;
    if (format != GL_BGRA)
        return 0;
    if (type == GL_UNSIGNED_SHORT_4_4_4_4_REV || type == GL_UNSIGNED_SHORT_1_5_5_5_REV)
        return 2;
    if (type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_INT_8_8_8_8_REV)
        return 4;
    return 0;
}

void MacOpenGL::SetDeviceID(uint32 vendor, uint32 device, bool fast)
{
    dwVendorID = vendor;
    dwDeviceID = device;
    bIsFastATICard = fast;
}

bool MacOpenGL::IsFastATICard()
{
    return false;
}

bool MacOpenGL::IsTextureLODSupported()
{
    return bIsTextureLODSupported;
}

bool MacOpenGL::IsWindowPosSupported()
{
    return bIsWindowPosSupported;
}

bool MacOpenGL::IsVertexArraySupported()
{
    if (!sVertexArrayPreference)
        sVertexArrayPreference = MacPreferences::GetBoolean("vertex-array", false);
    return *sVertexArrayPreference && bIsVertexArraySupported;
}

uint32 MacOpenGL::GetFrameBufferBltTransferMethod()
{
    return uiFrameBufferBltTransferMethod;
}

int32 MacOpenGL::GetPCIDisplayInfo(uint32 display, ZTKPCIDisplayInfo_t* record)
{
    return MacPCIDisplayInfo::Read(display, record);
}

void MacEnableMTGL(bool) {}
