/*
 * Defines the surface descriptions, pixel formats, capability bits and identifiers shared by the
 * DirectDraw and Direct3D interfaces. A surface description embeds a pixel format and a capability
 * set, and its flag word tells which of its other fields hold meaningful values. The flag groups
 * reuse the same numbers: 0x1000 is DDSD_PIXELFORMAT, DDSCAPS_TEXTURE and DDLOCK_NOOVERWRITE, so a
 * bit makes sense only in the field it belongs to.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXWindowsTypes.h"
#include "Platform/ZTK/ZTKCOMTypes.h"

// The DirectDraw 7 records and constants the emulation works with.
using DWORD = uint32;
using RECT = tagRECT;

constexpr HRESULT DD_OK = 0;

constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_LPSURFACE = 0x800;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSD_MIPMAPCOUNT = 0x20000;
constexpr DWORD DDSD_LINEARSIZE = 0x80000;

constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr DWORD DDSCAPS_TEXTURE = 0x1000;
constexpr DWORD DDSCAPS_3DDEVICE = 0x2000;
constexpr DWORD DDSCAPS_ZBUFFER = 0x20000;
constexpr DWORD DDSCAPS_MIPMAP = 0x400000;

constexpr DWORD DDPF_ALPHAPIXELS = 0x1;
constexpr DWORD DDPF_FOURCC = 0x4;
constexpr DWORD DDPF_RGB = 0x40;
constexpr DWORD DDPF_ZBUFFER = 0x400;

constexpr DWORD DDCAPS_3D = 0x1;
constexpr DWORD DDLOCK_WAIT = 0x1;
// The caller promises to leave vertices already in use alone, whereas the discard flag gives up
// the old contents altogether.
constexpr DWORD DDLOCK_NOOVERWRITE = 0x1000;
constexpr DWORD DDLOCK_DISCARDCONTENTS = 0x2000;

constexpr DWORD MakeFourCC(char a, char b, char c, char d)
{
    // The first character lands in the lowest byte, so 'DXT1' becomes 0x31545844. The uint8 casts
    // keep a negative char from spreading its sign into the higher bytes.
    return DWORD(uint8(a)) | DWORD(uint8(b)) << 8 | DWORD(uint8(c)) << 16 | DWORD(uint8(d)) << 24;
}
constexpr DWORD FOURCC_DXT1 = MakeFourCC('D', 'X', 'T', '1');
constexpr DWORD FOURCC_DXT2 = MakeFourCC('D', 'X', 'T', '2');
constexpr DWORD FOURCC_DXT3 = MakeFourCC('D', 'X', 'T', '3');
constexpr DWORD FOURCC_DXT5 = MakeFourCC('D', 'X', 'T', '5');

struct DDPIXELFORMAT
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount; // the z-buffer bit depth for depth formats
    DWORD dwRBitMask;
    DWORD dwGBitMask; // the z mask for depth formats
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};
static_assert(sizeof(DDPIXELFORMAT) == 32);

struct DDSCAPS2
{
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};

struct DDCOLORKEY
{
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDSURFACEDESC2
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    // One slot with two meanings: DDSD_PITCH marks it as bytes per row, DDSD_LINEARSIZE as the
    // byte size of a whole compressed image.
    union
    {
        int32 lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    DWORD dwMipMapCount;
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    void* lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};
// Holds for 8-byte pointers: four bytes of padding align lpSurface at offset 40, the last field
// ends at 132, and tail padding makes 136.
static_assert(sizeof(DDSURFACEDESC2) == 136);

// Only the size and the capability word are ever written.
struct DDCAPS
{
    DWORD dwSize;
    DWORD dwCaps;
};

struct DDDEVICEIDENTIFIER2
{
    char szDriver[512];
    char szDescription[512];
    // The two halves form one 64-bit version, with the high half in the upper 32 bits.
    uint32 liDriverVersionLow;
    uint32 liDriverVersionHigh;
    DWORD dwVendorId;
    DWORD dwDeviceId;
    DWORD dwSubSysId;
    DWORD dwRevision;
    GUID guidDeviceIdentifier;
    DWORD dwWHQLLevel;
};

// The bytes one pixel takes, 0 for block-compressed and unknown formats.
inline DWORD BitCountOf(const DDPIXELFORMAT& format)
{
    // The result is dwRGBBitCount unchanged, so a 16-bit RGB format gives 16. A format flagged
    // with DDPF_FOURCC alone gives 0, which callers must handle before using it as a pixel size.
    return format.dwFlags & (DDPF_RGB | DDPF_ALPHAPIXELS | DDPF_ZBUFFER) ? format.dwRGBBitCount : 0;
}
