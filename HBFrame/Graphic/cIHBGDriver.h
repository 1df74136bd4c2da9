/*
 * Declares the abstract contract through which a program draws without knowing which 3D driver is
 * loaded. State is set first and kept between calls: matrices, tests, blending, textures and the
 * vertex array all apply to the draw calls that follow them. A mode is set with SetVideoMode,
 * vertices are named with InterleavedArrays, drawn with DrawArrays or DrawElements, and the
 * finished frame goes out with Flush. Since the setters return nothing, a caller learns of a
 * failure by asking GetError afterwards.
 */
#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// Declared without a definition because this header passes both structures by reference; code that
// fills or reads one needs its full definition.
struct cGDCombiner;
struct sGDMode;

// The immediate-mode 3D driver, modelled on fixed-function OpenGL. Nothing
// returns a failure: operations that can fail record an error code, which
// GetError answers and clears. The same object answers the buffer-region,
// snapshot and lighting extensions and hands out the vertex-buffer one.
class cIHBGDriver : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA4554849;

    // These are the values cIHBGraphicSystem2 takes in GetGDriverByID and SetDefaultDriverClassID.
    // They are unsigned, so in ascending order software (0x7ACA35C6) comes before hardware
    // (0xBADB6906), and OpenGL (0xC4554841) comes last.
    static constexpr uint32 kOpenGLDriverClassID = 0xC4554841;
    static constexpr uint32 kSoftwareDriverClassID = 0x7ACA35C6;
    static constexpr uint32 kHardwareDriverClassID = 0xBADB6906;

    // Numbered independently of OpenGL, whose error codes start at 0x500, so the two sets must not
    // be compared directly. The values have a gap: 4 and 5 carry no name here.
    enum eError : uint32
    {
        kErrorNone = 0,
        kErrorBadEnum = 1,
        kErrorBadValue = 2,
        kErrorUnsupported = 3,
        kErrorModeSetup = 6,
    };

    // Clear masks.
    static constexpr uint32 kClearColor = 0x4000;
    // Unlike the colour bit, the stencil and depth bits differ from OpenGL's 0x400 and 0x100, so a
    // mask has to be translated before it reaches glClear. Masks combine by OR: colour with depth
    // is 0x4000 | 0x1000 = 0x5000.
    static constexpr uint32 kClearStencil = 0x2000;
    static constexpr uint32 kClearDepth = 0x1000;

    // Reads from the array last given to InterleavedArrays, so that memory must still be valid
    // here; first and count are in vertices.
    virtual void DrawArrays(eGDPrimType kind, int32 first, int32 count) = 0;
    // count is the number of indices, not of vertices or primitives: a quad drawn as two separate
    // triangles passes 6 indices over 4 vertices.
    virtual void DrawElements(eGDPrimType kind, int32 count, eGDType indexType, const void* indices) = 0;
    // Keeps the pointer: the vertices are read by each later draw call.
    virtual int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data) = 0;
    virtual eGDVertexFormat MakeVertexFormat(uint32 count, eGDElementType* elements) = 0;
    virtual eGDVertexFormat MakeVertexFormat(eGDVertexFormat standard) = 0;
    virtual uint32 VertexFormatStride(eGDVertexFormat format) = 0;
    // index tells apart several elements of one kind, such as two sets of texture coordinates;
    // VertexFormatNumElements gives how many there are.
    virtual uint32 VertexFormatElementOffset(eGDVertexFormat format, eGDElementType kind, uint32 index) = 0;
    virtual uint32 VertexFormatNumElements(eGDVertexFormat format, eGDElementType kind) = 0;
    virtual void Clear(uint32 mask) = 0;
    virtual void ClearColor(float red, float green, float blue, float alpha) = 0;
    virtual void ClearDepth(double depth) = 0;
    virtual void ClearStencil(int32 value) = 0;
    // One flag covers the whole colour, where OpenGL takes one per channel.
    virtual void ColorMask(bool write) = 0;
    virtual void DepthFunc(eGDTestFunc function) = 0;
    virtual void DepthMask(bool write) = 0;
    // As in OpenGL, mask is applied to both the reference and the stored value before they are
    // compared: reference 0x13 under mask 0x0F compares as 3. It does not limit writing, which is
    // StencilMask's part.
    virtual void StencilFunc(eGDTestFunc function, int32 reference, uint32 mask) = 0;
    virtual void StencilMask(uint32 mask) = 0;
    virtual void StencilOp(eGDStencilOp fail, eGDStencilOp depthFail, eGDStencilOp pass) = 0;
    virtual void BlendFunc(eGDBlend source, eGDBlend destination) = 0;
    virtual void AlphaFunc(eGDTestFunc function, float reference) = 0;
    virtual void ShadeModel(eGDShade model) = 0;
    virtual void BindTexture(eGDTextureTarget target, uint32 texture) = 0;
    virtual void TexImage2D(eGDTextureTarget target, int32 level, eGDInternalTextureFormat internalFormat,
                            int32 width, int32 height, int32 border, eGDTextureFormat format, eGDType type,
                            const void* pixels) = 0;
    // Describes how pixel rows lie in the caller's memory, so it has to be set before the upload
    // that depends on it.
    virtual void PixelStore(eGDParameter parameter, int32 value) = 0;
    virtual void TexEnv(eGDTextureEnvTarget target, eGDTextureEnvParamType type,
                        eGDTextureEnvModeParam mode) = 0;
    virtual void TexEnv(eGDTextureEnvTarget target, eGDTextureEnvParamType type, const float* rgba) = 0;
    virtual void TexParameter(eGDTextureTarget target, eGDTextureParamType type, eGDTextureParam value) = 0;
    virtual void Fog(eGDFogParamType type, eGDFogParam mode) = 0;
    virtual void Fog(eGDFogParamType type, const float* values) = 0;
    virtual void ColorMultiplier(float red, float green, float blue) = 0;
    virtual void AlphaMultiplier(float alpha) = 0;
    virtual void EnableVertexColors(bool ambient, bool diffuse) = 0;
    virtual void GenTextures(int32 count, uint32* names) = 0;
    virtual void DeleteTextures(int32 count, const uint32* names) = 0;
    virtual bool IsTexture(uint32 texture) = 0;
    virtual void PrioritizeTextures(int32 count, const uint32* names, const float* priorities) = 0;
    virtual bool AreTexturesResident(int32 count, const uint32* names, bool* resident) = 0;
    // Selects the matrix that LoadMatrix and LoadIdentity replace. There is no multiply or stack
    // here, so callers combine matrices themselves and load the result.
    virtual void MatrixMode(eGDMatrixTarget target) = 0;
    virtual void LoadMatrix(const float* matrix) = 0;
    virtual void LoadIdentity() = 0;
    // Ends and presents the frame; detects the loss and return of the device.
    virtual void Flush() = 0;
    virtual void Enable(eGDDriverState state) = 0;
    virtual void Disable(eGDDriverState state) = 0;
    virtual bool IsEnabled(eGDDriverState state) = 0;
    virtual void GetBoolean(eGDParameter parameter, bool* out) = 0;
    virtual void GetInteger(eGDParameter parameter, int32* out) = 0;
    virtual void GetFloat(eGDParameter parameter, float* out) = 0;
    // The recorded error, which is reset to 0.
    virtual uint32 GetError() = 0;
    // Selects the stage for the TexStageCoord, TexStageMatrix and TexStageCombine calls after it,
    // none of which takes a stage number. SetTexture, GetTexture and SetCombiner name their stage
    // themselves.
    virtual void TexStage(uint32 stage) = 0;
    virtual void TexStageCoord(eGDTexCoordSource source) = 0;
    virtual void TexStageMatrix(const float* matrix, uint32 ignored, uint32 count, eGDTexMatFlags flags) = 0;
    // The enumeration types of the arguments choose among the four overloads: mode, source,
    // operand or scale. A plain integer would not convert to any of them.
    virtual void TexStageCombine(eGDTextureStageCombineParamType part,
                                 eGDTextureStageCombineModeParam mode) = 0;
    virtual void TexStageCombine(eGDTextureStageCombineSourceParamType argument,
                                 eGDTextureStageCombineSourceParam source) = 0;
    virtual void TexStageCombine(eGDTextureStageCombineOperandParamType argument, eGDBlend operand) = 0;
    virtual void TexStageCombine(eGDTextureStageCombineScaleParamType part,
                                 eGDTextureStageCombineScaleParam scale) = 0;
    virtual void SetTexture(uint32 stage, uint32 texture) = 0;
    virtual uint32 GetTexture(uint32 stage) = 0;
    // Fixes format, size and number of levels up front and takes no pixels; LoadTextureLevel
    // supplies those level by level.
    virtual uint32 CreateTexture(eGDInternalTextureFormat format, uint32 width, uint32 height, uint32 levels,
                                 eGDTextureHintFlags hints) = 0;
    // Coordinates are those of the level itself, whose sides halve at each step: level 3 of a 256
    // by 64 texture is 32 by 8. The rectangle allows part of a level to be replaced.
    virtual void LoadTextureLevel(uint32 texture, uint32 level, uint32 x, uint32 y, uint32 width,
                                  uint32 height, eGDTextureFormat format, eGDType type, uint32 rowLength,
                                  const void* pixels) = 0;
    virtual void SetCombiner(const cGDCombiner& combiner, uint32 stage) = 0;
    virtual uint32 CountVideoModes() = 0;
    // index runs from 0 to CountVideoModes() - 1, the same numbering SetVideoMode takes.
    virtual void GetVideoModeInfo(uint32 index, sGDMode& out) = 0;
    // The current mode; index -1 when none is set.
    virtual void GetVideoModeInfo(sGDMode& out) = 0;
    // Index -1 releases the current mode.
    virtual void SetVideoMode(int32 index, void* window, bool ignored, bool flipping) = 0;
    virtual void PolygonOffset(uint32 bias) = 0;
    virtual void BitBlt(int32 x, int32 y, int32 width, int32 height, eGDTextureFormat format, eGDType type,
                        const void* pixels, bool flag, const void* extra) = 0;
    // Takes the source size apart from the destination size; BitBlt has one size for both and so
    // cannot scale.
    virtual void StretchBlt(int32 x, int32 y, int32 width, int32 height, int32 sourceWidth,
                            int32 sourceHeight, eGDTextureFormat format, eGDType type, const void* pixels,
                            bool flag, const void* extra) = 0;
    virtual void BitBltAlpha(int32 x, int32 y, int32 width, int32 height, eGDTextureFormat format,
                             eGDType type, const void* pixels, bool flag, const void* extra,
                             uint32 alpha) = 0;
    virtual void StretchBltAlpha(int32 x, int32 y, int32 width, int32 height, int32 sourceWidth,
                                 int32 sourceHeight, eGDTextureFormat format, eGDType type,
                                 const void* pixels, bool flag, const void* extra, uint32 alpha) = 0;
    virtual void BitBltAlphaModulate(int32 x, int32 y, int32 width, int32 height, eGDTextureFormat format,
                                     eGDType type, const void* pixels, bool flag, const void* extra,
                                     uint32 alpha) = 0;
    virtual void StretchBltAlphaModulate(int32 x, int32 y, int32 width, int32 height, int32 sourceWidth,
                                         int32 sourceHeight, eGDTextureFormat format, eGDType type,
                                         const void* pixels, bool flag, const void* extra, uint32 alpha) = 0;
    // The whole drawing surface, without scissoring.
    virtual void SetViewport() = 0;
    // Window coordinates with the origin at the bottom left.
    virtual void SetViewport(uint32 x, uint32 y, uint32 width, uint32 height) = 0;
    virtual cJXRect GetViewport() = 0;
    // Lines of description text, valid while the driver lives.
    virtual const char* GetDriverInfo() = 0;
    virtual uint32 GetHBCLSID() = 0;
    virtual void Init() = 0;
    virtual void Shutdown() = 0;
    virtual bool IsDeviceReady() = 0;
    virtual void Punt(uint32 request, void* data) = 0;
};
