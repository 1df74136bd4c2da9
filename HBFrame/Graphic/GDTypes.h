#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The enumerations of the 3D driver interface. Their numbers are the
// interface's contract: callers pass them as they stand.

enum eGDPrimType : uint32
{
    kGDPrimTriangles = 0,
    kGDPrimTriangleStrip = 1,
    kGDPrimTriangleFan = 2,
    kGDPrimPoints = 3,
    kGDPrimLines = 4,
    kGDPrimLineStrip = 5,
    // Each drawn as the triangles (0, 1, 2) and (0, 2, 3).
    kGDPrimQuads = 6,
    kGDPrimQuadStrip = 7,
};

// Index types of DrawElements; the other values describe pixel data.
enum eGDType : uint32
{
    kGDTypeUnsignedByte = 1,
    kGDTypeUnsignedShort = 3,
    kGDTypeUnsignedInt = 5,
};

// A standard layout number, or a packed description with the top bit set.
enum eGDVertexFormat : uint32
{
    kGDVertexFormatV3F_C4UB = 1,
    kGDVertexFormatV3F_T2F = 2,
    kGDVertexFormatV3F_2T2F = 3,
    kGDVertexFormatV3F_C4UB_T2F = 10,
    kGDVertexFormatV3F_C4UB_2T2F = 11,
    kGDVertexFormatV3F = 32,
    kGDVertexFormatV3F_N3F = 33,
    kGDVertexFormatV3F_N3F_C4UB = 34,
    kGDVertexFormatV3F_N3F_T2F = 35,
    kGDVertexFormatV3F_N3F_2T2F = 36,
    kGDVertexFormatV3F_N3F_C4UB_T2F = 37,
    kGDVertexFormatV3F_N3F_C4UB_2T2F = 38,
    kGDVertexFormatPacked = 0x80000000,
};

// Vertex element kinds in the order they lie in a vertex.
enum eGDElementType : uint32
{
    kGDElementPosition = 0,
    kGDElementNormal = 3,
    kGDElementColor = 5,
    kGDElementTexCoord1 = 6,
    kGDElementTexCoord2 = 7,
    kGDElementTexCoord3 = 8,
    kGDElementTexCoord4 = 9,
};

enum eGDTestFunc : uint32
{
    kGDTestNever = 0,
    kGDTestLess = 1,
    kGDTestEqual = 2,
    kGDTestLessEqual = 3,
    kGDTestGreater = 4,
    kGDTestNotEqual = 5,
    kGDTestGreaterEqual = 6,
    kGDTestAlways = 7,
};

enum eGDStencilOp : uint32
{
    kGDStencilZero = 0,
    kGDStencilKeep = 1,
    kGDStencilReplace = 2,
    kGDStencilIncrementSaturate = 3,
    kGDStencilDecrementSaturate = 4,
    kGDStencilInvert = 5,
};

// Blend factors; also the operands of the texture combiners.
enum eGDBlend : uint32
{
    kGDBlendZero = 0,
    kGDBlendOne = 1,
    kGDBlendSourceColor = 2,
    kGDBlendOneMinusSourceColor = 3,
    kGDBlendSourceAlpha = 4,
    kGDBlendOneMinusSourceAlpha = 5,
    kGDBlendDestinationAlpha = 6,
    kGDBlendOneMinusDestinationAlpha = 7,
    kGDBlendDestinationColor = 8,
    kGDBlendOneMinusDestinationColor = 9,
    kGDBlendSourceAlphaSaturate = 10,
};

enum eGDShade : uint32
{
    kGDShadeFlat = 0,
    kGDShadeSmooth = 1,
};

enum eGDMatrixTarget : uint32
{
    kGDMatrixModelView = 0,
    kGDMatrixProjection = 1,
};

enum eGDTextureTarget : uint32
{
    kGDTexture2D = 0,
};

enum eGDDriverState : uint32
{
    kGDStateAlphaTest = 0,
    kGDStateDepthTest = 1,
    kGDStateStencilTest = 2,
    // Enabled culls clockwise faces.
    kGDStateCullFace = 3,
    kGDStateBlend = 4,
    kGDStateTexture = 5,
    kGDStateFog = 6,
    // Accepted and ignored; reported as on.
    kGDStateIgnored = 7,
};

enum eGDTextureParamType : uint32
{
    kGDTextureMagFilter = 0,
    kGDTextureMinFilter = 1,
    kGDTextureWrapS = 2,
    kGDTextureWrapT = 3,
};

enum eGDTextureParam : uint32
{
    kGDNearest = 0,
    kGDLinear = 1,
    kGDClamp = 2,
    kGDRepeat = 3,
    kGDNearestMipmapNearest = 4,
    kGDLinearMipmapNearest = 5,
    kGDNearestMipmapLinear = 6,
    kGDLinearMipmapLinear = 7,
};

// Neither is looked at: there is one environment and one parameter.
enum eGDTextureEnvTarget : uint32
{
    kGDTextureEnv = 0,
};

enum eGDTextureEnvParamType : uint32
{
    kGDTextureEnvMode = 0,
};

enum eGDTextureEnvModeParam : uint32
{
    kGDReplace = 0,
    kGDModulate = 1,
    kGDDecal = 2,
    kGDStageOff = 3,
    kGDCombine = 4,
    kGDCombine2 = 5,
};

enum eGDTextureStageCombineParamType : uint32
{
    kGDCombineColor = 0,
    kGDCombineAlpha = 1,
};

// Any value outside these switches the part off.
enum eGDTextureStageCombineModeParam : uint32
{
    kGDCombineReplace = 0,
    kGDCombineModulate = 1,
    kGDCombineAdd = 2,
    kGDCombineAddSigned = 3,
    kGDCombineInterpolate = 4,
    kGDCombineDot3 = 5,
};

// 0 to 2 the colour arguments, 4 to 6 the alpha arguments.
enum eGDTextureStageCombineSourceParamType : uint32
{
    kGDSourceColor0 = 0,
    kGDSourceColor1 = 1,
    kGDSourceColor2 = 2,
    kGDSourceAlpha0 = 4,
    kGDSourceAlpha1 = 5,
    kGDSourceAlpha2 = 6,
};

enum eGDTextureStageCombineOperandParamType : uint32
{
    kGDOperandColor0 = 0,
    kGDOperandColor1 = 1,
    kGDOperandColor2 = 2,
    kGDOperandAlpha0 = 4,
    kGDOperandAlpha1 = 5,
    kGDOperandAlpha2 = 6,
};

enum eGDTextureStageCombineSourceParam : uint32
{
    kGDCombineTexture = 0,
    kGDCombinePrevious = 1,
    kGDCombineConstant = 2,
    kGDCombinePrimaryColor = 3,
};

enum eGDTextureStageCombineScaleParamType : uint32
{
    kGDScaleColor = 0,
    kGDScaleAlpha = 1,
};

enum eGDTextureStageCombineScaleParam : uint32
{
    kGDScale1 = 0,
    kGDScale2 = 1,
    kGDScale4 = 2,
};

// Bits 0 to 2 the coordinate set, bits 4 and 5 the generation; the other
// bits must be 0.
enum eGDTexCoordSource : uint32
{
    kGDTexCoordFromVertex = 0x00,
    kGDTexCoordEyePosition = 0x10,
    kGDTexCoordEyeNormal = 0x20,
    kGDTexCoordEyeReflection = 0x30,
};

enum eGDTexMatFlags : uint32
{
    kGDTexMatProjective = 0x2,
};

enum eGDFogParamType : uint32
{
    kGDFogMode = 0,
    kGDFogColor = 1,
    kGDFogDensity = 2,
    kGDFogStart = 3,
    kGDFogEnd = 4,
};

enum eGDFogParam : uint32
{
    kGDFogExp = 0,
    kGDFogExp2 = 1,
    kGDFogLinear = 2,
};

enum eGDParameter : uint32
{
    // Pixels per source row of TexImage2D; 0 means the image width.
    kGDUnpackRowLength = 0,
    // How many draws the driver took so far, counting round past the
    // largest number: a caller compares two readings to learn whether
    // anything was drawn between them.
    kGDDrawCount = 1,
};

// The driver's texture storage formats, with the colour and alpha bits
// each asks for.
enum eGDInternalTextureFormat : uint32
{
    kGDInternalRGB16 = 0,
    kGDInternalRGB24 = 1,
    kGDInternalRGBA4 = 2,
    kGDInternalRGB5A1 = 3,
    kGDInternalRGBA8 = 4,
    kGDInternalDXT1 = 5,
    kGDInternalDXT3 = 6,
    kGDInternalDXT5 = 7,
};

// The layout of pixel data handed to the driver, read with its eGDType.
enum eGDTextureFormat : uint32
{
    kGDFormatBGR = 0,
    kGDFormatABGR = 1,
    kGDFormatRGB = 2,
    kGDFormatARGB = 3,
    kGDFormatDXT1 = 7,
    kGDFormatDXT1Alpha = 8,
    kGDFormatDXT3 = 9,
    kGDFormatDXT5 = 10,
};

enum eGDTextureHintFlags : uint32
{
    kGDTextureHintNone = 0,
};
