/*
 * Gives names to the numbers passed to or returned by a Direct3D 7 device: result codes, render
 * states, texture stage settings, filters and lock flags. The values are fixed by the Direct3D
 * interface, so they cannot be renumbered.
 */
#pragma once
#include "Platform/DirectX/Direct3DTypes.h"

// The Direct3D 7 numbers the driver hands to the device beyond those the
// emulation's own headers name.
namespace nKGLDX7
{
// The top bit is set in each code, so the cast to HRESULT makes it negative, which is what Failed
// tests.
constexpr HRESULT kResultGenericFailure = HRESULT(0x80000008);
constexpr HRESULT kResultNotImplemented = HRESULT(0x80000001);
constexpr HRESULT kResultNoInterface = HRESULT(0x80000004);
constexpr HRESULT kResultSurfaceLost = HRESULT(0x887601C2);
constexpr HRESULT kResultOutOfVideoMemory = HRESULT(0x8876017C);
constexpr HRESULT kResultWasStillDrawing = HRESULT(0x8876021C);
constexpr HRESULT kResultAlreadyInScene = HRESULT(0x887602F8);

inline bool Failed(HRESULT result)
{
    // Success codes other than zero are positive and so do not count as failures.
    return result < 0;
}

// Render states.
constexpr auto kRSTexturePerspective = D3DRENDERSTATETYPE(4);
constexpr auto kRSSpecularEnable = D3DRENDERSTATETYPE(29);
constexpr auto kRSColorKeyEnable = D3DRENDERSTATETYPE(41);
constexpr auto kRSStencilEnable = D3DRENDERSTATETYPE(52);
constexpr auto kRSStencilFail = D3DRENDERSTATETYPE(53);
constexpr auto kRSStencilZFail = D3DRENDERSTATETYPE(54);
constexpr auto kRSStencilPass = D3DRENDERSTATETYPE(55);
constexpr auto kRSStencilFunc = D3DRENDERSTATETYPE(56);
constexpr auto kRSStencilRef = D3DRENDERSTATETYPE(57);
constexpr auto kRSStencilMask = D3DRENDERSTATETYPE(58);
constexpr auto kRSStencilWriteMask = D3DRENDERSTATETYPE(59);
constexpr auto kRSColorVertex = D3DRENDERSTATETYPE(141);
constexpr auto kRSSpecularMaterialSource = D3DRENDERSTATETYPE(146);

// Texture-stage operations.
enum eTextureOp : DWORD
{
    // Direct3D numbers its operations from 1, so 0 names none of them.
    kTOPInvalid = 0,
    kTOPDisable = 1,
    kTOPSelectArg1 = 2,
    kTOPModulate = 4,
    kTOPModulate2x = 5,
    kTOPModulate4x = 6,
    kTOPAdd = 7,
    kTOPAddSigned = 8,
    kTOPAddSigned2x = 9,
    kTOPBlendDiffuseAlpha = 12,
    kTOPBlendTextureAlpha = 13,
    kTOPBlendFactorAlpha = 14,
    kTOPBlendCurrentAlpha = 16,
    kTOPDotProduct3 = 24,
};

// Texture-stage arguments and their modifiers.
constexpr DWORD kTADiffuse = 0;
constexpr DWORD kTACurrent = 1;
constexpr DWORD kTATexture = 2;
constexpr DWORD kTAFactor = 3;
// Modifiers are combined with an argument by OR: kTATexture with kTAComplement is 0x12.
constexpr DWORD kTAComplement = 0x10;
constexpr DWORD kTAAlphaReplicate = 0x20;

// These share a word with the coordinate set index in the low 16 bits. They are values, not
// separate bits: normal OR position gives 0x30000, which is reflection, so use only one.
constexpr DWORD kTexCoordCameraSpaceNormal = 0x10000;
constexpr DWORD kTexCoordCameraSpacePosition = 0x20000;
constexpr DWORD kTexCoordCameraSpaceReflection = 0x30000;
// Combined by OR with the number of transformed coordinates, such as 0x100 | 3 = 0x103.
constexpr DWORD kTextureTransformProjected = 0x100;

constexpr DWORD kFilterPoint = 1;
constexpr DWORD kFilterLinear = 2;
// Mip filters have their own numbering: 2 is point here but linear above. All are plain DWORDs, so
// the compiler will not catch a mix-up.
constexpr DWORD kMipNone = 1;
constexpr DWORD kMipPoint = 2;
constexpr DWORD kMipLinear = 3;
constexpr DWORD kAddressWrap = 1;
constexpr DWORD kAddressClamp = 3;

constexpr DWORD kCullNone = 1;
constexpr DWORD kCullClockwise = 2;
constexpr DWORD kShadeFlat = 1;
constexpr DWORD kShadeGouraud = 2;

constexpr DWORD kStencilCapsAny = 0xFF;
constexpr DWORD kVertexBufferWriteOnly = 0x10000;
// Append and discard differ only in 0x1000 against 0x2000. Append promises not to overwrite data
// already in use; discard gives up the old contents.
constexpr DWORD kLockAppend = 0x1021;
constexpr DWORD kLockDiscard = 0x2021;
constexpr DWORD kBltWait = 0x1000000;
constexpr DWORD kSurfaceVideoMemory = 0x4000;
} // namespace nKGLDX7
