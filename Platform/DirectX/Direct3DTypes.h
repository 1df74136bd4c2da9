/*
 * Defines the records, flag bits and state numbers that pass through the Direct3D interfaces.
 * Matrices, viewports, materials and capabilities travel by pointer, while render and stage states
 * travel as a number naming the state plus a DWORD value. A vertex format is one DWORD built by
 * OR-ing a position kind, optional fields, a count of coordinate sets and a size code for each
 * set. The numbers are Direct3D's own, so they cannot be renumbered.
 */
#pragma once
#include "Platform/DirectX/DirectDrawTypes.h"

// The Direct3D 7 records and constants the emulation works with.
using D3DCOLOR = DWORD;
constexpr HRESULT D3D_OK = 0;

struct D3DMATRIX
{
    // Direct3D multiplies row vectors, so translation sits in m[3][0] to m[3][2]. In memory that
    // is elements 12 to 14, the same place OpenGL's column-major matrices keep it.
    float m[4][4];
};

struct D3DVIEWPORT7
{
    DWORD dwX;
    // Counted from the top of the target, whereas OpenGL counts a viewport's y from the bottom.
    DWORD dwY;
    DWORD dwWidth;
    DWORD dwHeight;
    float dvMinZ;
    float dvMaxZ;
};

struct D3DCOLORVALUE
{
    float r, g, b, a;
};

struct D3DMATERIAL7
{
    D3DCOLORVALUE diffuse;
    D3DCOLORVALUE ambient;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    float power;
};

struct D3DPRIMCAPS
{
    DWORD dwSize;
    DWORD dwMiscCaps;
    DWORD dwRasterCaps;
    DWORD dwZCmpCaps;
    DWORD dwSrcBlendCaps;
    DWORD dwDestBlendCaps;
    DWORD dwAlphaCmpCaps;
    DWORD dwShadeCaps;
    DWORD dwTextureCaps;
    DWORD dwTextureFilterCaps;
    DWORD dwTextureBlendCaps;
    DWORD dwTextureAddressCaps;
    DWORD dwStippleWidth;
    DWORD dwStippleHeight;
};

struct D3DDEVICEDESC7
{
    DWORD dwDevCaps;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    DWORD dwDeviceRenderBitDepth;
    DWORD dwDeviceZBufferBitDepth;
    DWORD dwMinTextureWidth, dwMinTextureHeight;
    DWORD dwMaxTextureWidth, dwMaxTextureHeight;
    DWORD dwMaxTextureRepeat;
    DWORD dwMaxTextureAspectRatio;
    DWORD dwMaxAnisotropy;
    float dvGuardBandLeft, dvGuardBandTop, dvGuardBandRight, dvGuardBandBottom;
    float dvExtentsAdjust;
    DWORD dwStencilCaps;
    DWORD dwFVFCaps;
    DWORD dwTextureOpCaps;
    uint16 wMaxTextureBlendStages;
    uint16 wMaxSimultaneousTextures;
    DWORD dwMaxActiveLights;
    float dvMaxVertexW;
    GUID deviceGUID;
    uint16 wMaxUserClipPlanes;
    uint16 wMaxVertexBlendMatrices;
    DWORD dwVertexProcessingCaps;
    DWORD dwReserved1, dwReserved2, dwReserved3, dwReserved4;
};

constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr DWORD D3DDEVCAPS_HWRASTERIZATION = 0x80000;
constexpr DWORD D3DPRASTERCAPS_FOGVERTEX = 0x80;
constexpr DWORD D3DPTEXTURECAPS_PERSPECTIVE = 0x1;

struct D3DVERTEXBUFFERDESC
{
    DWORD dwSize;
    DWORD dwCaps;
    DWORD dwFVF;
    DWORD dwNumVertices;
};

constexpr DWORD D3DVBCAPS_SYSTEMMEMORY = 0x800;

// Flexible vertex format bits.
constexpr DWORD D3DFVF_POSITION_MASK = 0x00E;
constexpr DWORD D3DFVF_XYZ = 0x002;
// The position is already in screen space and carries a reciprocal w, so it is four floats where
// D3DFVF_XYZ has three.
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_SPECULAR = 0x080;
constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
// Masking and shifting gives the set count: 0x212 & 0xF00 is 0x200, and 0x200 >> 8 is 2 sets.
constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xF00;

// The float count of texture-coordinate set `set`: bits 16 + 2 set.
constexpr DWORD D3DFVF_TEXCOORDSIZE3(int set)
{
    // Each set has a two-bit code, and code 0 means the usual two floats. For set 1 the shift is
    // 18, giving 0x40000 for three floats.
    return 1u << (16 + 2 * set);
}
constexpr DWORD D3DFVF_TEXCOORDSIZE4(int set)
{
    return 2u << (16 + 2 * set);
}
constexpr DWORD D3DFVF_TEXCOORDSIZE1(int set)
{
    // One float takes code 3, not 1, so the code cannot be read as a float count. Set 0 gives
    // 0x30000.
    return 3u << (16 + 2 * set);
}

enum D3DPRIMITIVETYPE : DWORD
{
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum D3DTRANSFORMSTATETYPE : DWORD
{
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
    D3DTRANSFORMSTATE_TEXTURE0 = 16,
    // Texture matrices are numbered from 16, so stage 1 is 16 + 1.
    D3DTRANSFORMSTATE_TEXTURE1 = 17,
};

enum D3DRENDERSTATETYPE : DWORD
{
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_FILLMODE = 8,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_ALPHATESTENABLE = 15,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_ZFUNC = 23,
    D3DRENDERSTATE_ALPHAREF = 24,
    D3DRENDERSTATE_ALPHAFUNC = 25,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_FOGENABLE = 28,
    D3DRENDERSTATE_FOGCOLOR = 34,
    // Fog start, end and density are floats whose bits are passed in the DWORD: 1.0f arrives as
    // 0x3F800000. Converting the number instead of reinterpreting its bits gives a wrong distance.
    D3DRENDERSTATE_FOGSTART = 36,
    D3DRENDERSTATE_FOGEND = 37,
    D3DRENDERSTATE_FOGDENSITY = 38,
    D3DRENDERSTATE_ZBIAS = 47,
    D3DRENDERSTATE_TEXTUREFACTOR = 60,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_AMBIENT = 139,
    D3DRENDERSTATE_FOGVERTEXMODE = 140,
    D3DRENDERSTATE_DIFFUSEMATERIALSOURCE = 145,
    D3DRENDERSTATE_AMBIENTMATERIALSOURCE = 147,
};

enum D3DTEXTURESTAGESTATETYPE : DWORD
{
    // These values index CTextureStage's state array directly. The highest here is 24, within its
    // 32 entries; a new one of 32 or more would need a larger array.
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    // In Direct3D 7 this one state stands for both directions, while CTextureStage picks its wraps
    // from the separate U and V entries.
    D3DTSS_ADDRESS = 12,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
};

// The clear flags combine: 3 asks for colour and depth together.
constexpr DWORD D3DCLEAR_TARGET = 1;
constexpr DWORD D3DCLEAR_ZBUFFER = 2;
constexpr DWORD D3DCLEAR_STENCIL = 4;
