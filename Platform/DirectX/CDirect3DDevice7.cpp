/*
 * Carries out Direct3D 7 device calls with OpenGL. Render states, stage states, transforms and
 * material colours are compared with a stored copy, and a change either goes to OpenGL at once or
 * sets a dirty flag. Matrices, blending, alpha test and texture uploads wait for the next draw,
 * where Draw brings OpenGL up to date, binds the vertex buffer and sets the array pointers. Matrix
 * mode and texture units are mirrored too, so they must be changed through SetMatrixMode,
 * SetActiveUnit and SetClientActiveUnit. What OpenGL holds for a texture is read from its surface
 * with ReadTextureState and put back with WriteTextureState.
 */
#include "Platform/DirectX/CDirect3DDevice7.h"

#include "Platform/DirectX/CDirect3DVertexBuffer7.h"
#include "Platform/DirectX/CDirectDrawSurface7.h"
#include "Platform/DirectX/MacOpenGL.h"
#include "Platform/DirectX/OpenGLTextureState.h"
#include "Platform/ZTK/MacGL.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Indexed by the value of SRCBLEND or DESTBLEND: 2 gives GL_ONE, 5 gives GL_SRC_ALPHA. Entry 0
// also serves values past the end, so an unset source factor becomes GL_ZERO.
constexpr GLenum aOpenGLBlends[14] = {GL_ZERO,
                                      GL_ZERO,
                                      GL_ONE,
                                      GL_SRC_COLOR,
                                      GL_ONE_MINUS_SRC_COLOR,
                                      GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA,
                                      GL_DST_COLOR,
                                      GL_ONE_MINUS_DST_COLOR,
                                      GL_SRC_ALPHA_SATURATE,
                                      GL_ZERO,
                                      GL_ZERO};
// Shared by the depth and alpha tests. The constructor's ZFUNC of 4 gives GL_LEQUAL and its
// ALPHAFUNC of 8 gives GL_ALWAYS; an unknown value lets everything pass.
constexpr GLenum aOpenGLCmpFuncs[9] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Indexed by D3DPRIMITIVETYPE, which starts at 1; entry 0 only catches invalid values, which are
// drawn as points.
constexpr GLenum aOpenGLPrimitives[7] = {GL_POINTS,    GL_POINTS,         GL_LINES,       GL_LINE_STRIP,
                                         GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

constexpr D3DMATRIX kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
constexpr DWORD kMaterialFromVertex = 1;
constexpr DWORD kOpDisable = 1;
// Compared with the upper 16 bits of TEXCOORDINDEX; the lower 16 bits pick the coordinate set.
constexpr uint32 kCameraSpacePosition = 0x00020000;

// Out-of-range enumerations map to the tables' first entry.
template <size_t N> GLenum Lookup(const GLenum (&table)[N], DWORD value)
{
    return value < N ? table[value] : table[0];
}

// Unpacks 0xAARRGGBB into the red, green, blue, alpha order OpenGL takes. For example 0x80FF4000
// becomes 1.0, 0.251, 0.0, 0.502.
void ColorToFloats(D3DCOLOR colour, float out[4])
{
    out[0] = float((colour >> 16) & 0xFF) / 255.0f;
    out[1] = float((colour >> 8) & 0xFF) / 255.0f;
    out[2] = float(colour & 0xFF) / 255.0f;
    out[3] = float(colour >> 24) / 255.0f;
}

// Reinterprets the bits and converts nothing: fog parameters arrive as floats stored in a DWORD,
// so 0x3F800000 is 1.0. The memcpy avoids the aliasing trouble of a pointer cast.
float AsFloat(DWORD value)
{
    float result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// Maps a stage argument to a combiner source. Only the low four bits count, so 0x12 selects
// GL_TEXTURE just as 2 does. A result of 0 means there is no match, and the caller then leaves the
// current source in place.
GLint ArgumentSource(DWORD argument)
{
    switch (argument & 0xF)
    {
    case 0:
        return GL_PRIMARY_COLOR;
    case 1:
        return GL_PREVIOUS;
    case 2:
        return GL_TEXTURE;
    case 3:
        return GL_CONSTANT;
    default:
        return 0;
    }
}

bool IsCompressed(GLenum internalFormat)
{
    return internalFormat == GL_COMPRESSED_RGB_S3TC_DXT1_EXT ||
           internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ||
           internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT ||
           internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}
} // namespace

CDirect3DDevice7::CDirect3DDevice7(IDirectDrawSurface7* renderTarget, IDirectDrawSurface7* depthSurface,
                                   const D3DDEVICEDESC7& caps, std::vector<DDPIXELFORMAT> textureFormats)
    : mRenderTarget(renderTarget), mDepthSurface(depthSurface), mCaps(caps),
      mTextureFormats(std::move(textureFormats))
{
    // No entry may look current yet, or SetRenderState would drop the first value for that state
    // as a repeat.
    std::fill(std::begin(mRenderStates), std::end(mRenderStates), kUnset);
    GetDefaultOpenGLState(mGLState);
    SetMatrixMode(GL_MODELVIEW);
    D3DMATRIX identity = kIdentity;
    SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
    // Set by hand because SetTransform raises the flag only when the bytes differ; if the stored
    // matrix already held the identity, the first draw would not load it.
    mWorldDirty = true;
    SetTransform(D3DTRANSFORMSTATE_PROJECTION, &identity);
    mProjectionDirty = true;
    // No client storage here: uploads copy from the surfaces' memory.
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are read and written with no padding. Under OpenGL's default of 4, a level one pixel
    // wide with 2-byte pixels would have each row start 4 bytes after the last instead of 2.
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Unit 0 comes last so that it is the active unit when the loop ends.
    for (uint32 unit : {1u, 0u})
    {
        SetActiveUnit(unit);
        std::memcpy(mStages[unit].matrix, &kIdentity, sizeof kIdentity);
        mStages[unit].matrixDirty = true;
        // The combine mode must be on for the sources, operands and scales set through
        // ApplyColorOp and ApplyTextureStageState to have any effect.
        gl().TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        const bool first = unit == 0;
        // Unit 0 starts with colour op 4, which modulates argument 2 (texture) with argument 1
        // (previous), and alpha op 2, which takes the texture's alpha alone. Unit 1 starts
        // disabled.
        const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> states[] = {
            {D3DTSS_COLOROP, first ? 4u : kOpDisable},
            {D3DTSS_COLORARG1, 2},
            {D3DTSS_COLORARG2, 1},
            {D3DTSS_ALPHAOP, first ? 2u : kOpDisable},
            {D3DTSS_ALPHAARG1, 2},
            {D3DTSS_ALPHAARG2, 1},
            {D3DTSS_TEXCOORDINDEX, 0},
            {D3DTSS_ADDRESS, 1},
            {D3DTSS_MAGFILTER, 1},
            {D3DTSS_MINFILTER, 1},
            {D3DTSS_MIPFILTER, 1},
            {D3DTSS_TEXTURETRANSFORMFLAGS, 0}};
        for (const auto& [type, value] : states)
            SetTextureStageState(unit, type, value);
        // Comes after the states because a COLOROP other than kOpDisable enables the stage, and no
        // texture is set yet. SetTexture turns the stage on later.
        mStages[unit].SetEnabled(false);
    }
    // These go through SetRenderState so that the stored values and OpenGL start out in agreement.
    // FOGDENSITY and FOGEND are the bit pattern of 1.0.
    const std::pair<D3DRENDERSTATETYPE, DWORD> renderStates[] = {
        {D3DRENDERSTATE_ZFUNC, 4},
        {D3DRENDERSTATE_SRCBLEND, 2},
        {D3DRENDERSTATE_DESTBLEND, 1},
        {D3DRENDERSTATE_ZWRITEENABLE, 1},
        {D3DRENDERSTATE_ALPHAFUNC, 8},
        {D3DRENDERSTATE_ALPHAREF, 128},
        {D3DRENDERSTATE_SHADEMODE, 2},
        {D3DRENDERSTATE_TEXTUREFACTOR, 0xFFFFFFFF},
        {D3DRENDERSTATE_FOGVERTEXMODE, 3},
        {D3DRENDERSTATE_FOGCOLOR, 0},
        {D3DRENDERSTATE_FOGDENSITY, 0x3F800000},
        {D3DRENDERSTATE_FOGSTART, 0},
        {D3DRENDERSTATE_FOGEND, 0x3F800000},
        {D3DRENDERSTATE_LIGHTING, 1},
        {D3DRENDERSTATE_AMBIENT, 0},
        {D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, kMaterialFromVertex},
        {D3DRENDERSTATE_AMBIENTMATERIALSOURCE, kMaterialFromVertex},
        {D3DRENDERSTATE_CULLMODE, 3},
        {D3DRENDERSTATE_FOGENABLE, 0},
        {D3DRENDERSTATE_ZENABLE, 1},
        {D3DRENDERSTATE_ZBIAS, 0},
        {D3DRENDERSTATE_DITHERENABLE, 0},
        {D3DRENDERSTATE_ALPHABLENDENABLE, 0},
        {D3DRENDERSTATE_ALPHATESTENABLE, 0},
        {D3DRENDERSTATE_FILLMODE, 3}};
    for (const auto& [state, value] : renderStates)
        SetRenderState(state, value);
    // The device is born with the creator's reference, as CDirect3D7 is.
    AddRef();
}

CDirect3DDevice7::~CDirect3DDevice7()
{
    // Gives back the reference that SetTexture took on the surface still held by each stage.
    for (CTextureStage& stage : mStages)
        if (IDirectDrawSurface7* texture = stage.GetTexture())
            texture->Release();
}

HRESULT CDirect3DDevice7::QueryInterface(REFIID, void** object)
{
    AddRef();
    *object = static_cast<IDirect3DDevice7*>(this);
    return D3D_OK;
}

ULONG CDirect3DDevice7::AddRef()
{
    return ++mRefCount;
}

ULONG CDirect3DDevice7::Release()
{
    // After the delete no member may be read, so zero is returned as a constant.
    if (--mRefCount == 0)
    {
        delete this;
        return 0;
    }
    return mRefCount;
}

HRESULT CDirect3DDevice7::GetCaps(D3DDEVICEDESC7* description)
{
    *description = mCaps;
    return D3D_OK;
}

HRESULT CDirect3DDevice7::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context)
{
    // Iterates by value: the callback gets a pointer to a copy and can't alter the stored list.
    for (DDPIXELFORMAT format : mTextureFormats)
        callback(&format, context);
    return D3D_OK;
}

HRESULT CDirect3DDevice7::GetRenderTarget(IDirectDrawSurface7** target)
{
    // The caller receives its own reference and must release it; a null target is handed out as
    // null.
    if (mRenderTarget)
        mRenderTarget->AddRef();
    *target = mRenderTarget;
    return D3D_OK;
}

// The rectangles are ignored: the whole buffer is cleared.
HRESULT CDirect3DDevice7::Clear(DWORD, void*, DWORD flags, D3DCOLOR colour, float z, DWORD stencil)
{
    // Saves the masks, depth function, dithering and clear values changed below. PopAttrib
    // restores them, so mRenderStates still describes OpenGL afterwards without any of these calls
    // being recorded there.
    gl().PushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    GLbitfield buffers = 0;
    if (flags & D3DCLEAR_TARGET)
    {
        float rgba[4];
        ColorToFloats(colour, rgba);
        // A clear obeys the write masks, so they are opened first; otherwise ZWRITEENABLE 0, for
        // instance, would keep the depth buffer from being cleared.
        gl().ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl().Disable(GL_DITHER);
        gl().ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER)
    {
        gl().DepthMask(GL_TRUE);
        gl().Enable(GL_DEPTH_TEST);
        gl().DepthFunc(GL_ALWAYS);
        gl().ClearDepth(z);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL)
    {
        gl().StencilMask(0xFFFFFFFF);
        gl().ClearStencil(GLint(stencil));
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    gl().Clear(buffers);
    gl().PopAttrib();
    return D3D_OK;
}

// Stores the matrix and marks it dirty; nothing reaches OpenGL until UpdateRenderingState runs at
// the next draw. Several changes between two draws therefore cost one load.
HRESULT CDirect3DDevice7::SetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix)
{
    auto store = [matrix](void* target, bool& dirty)
    {
        // A bytewise comparison: 0.0 and -0.0 count as different, which costs only a needless
        // load.
        if (std::memcmp(target, matrix, sizeof(D3DMATRIX)) == 0)
            return;
        std::memcpy(target, matrix, sizeof(D3DMATRIX));
        dirty = true;
    };
    switch (type)
    {
    case D3DTRANSFORMSTATE_WORLD:
        store(&mWorld, mWorldDirty);
        break;
    case D3DTRANSFORMSTATE_PROJECTION:
        store(&mProjection, mProjectionDirty);
        break;
    case D3DTRANSFORMSTATE_TEXTURE0:
    case D3DTRANSFORMSTATE_TEXTURE1:
    {
        // The two texture transform types are consecutive, so the difference is the stage index, 0
        // or 1.
        CTextureStage& stage = mStages[type - D3DTRANSFORMSTATE_TEXTURE0];
        store(stage.matrix, stage.matrixDirty);
        break;
    }
    default:
        break; // the driver folds its view into the world matrix
    }
    return D3D_OK;
}

HRESULT CDirect3DDevice7::SetViewport(D3DVIEWPORT7* viewport)
{
    mViewport = *viewport;
    return D3D_OK;
}

HRESULT CDirect3DDevice7::GetViewport(D3DVIEWPORT7* viewport)
{
    *viewport = mViewport;
    return D3D_OK;
}

// Each colour is passed by the address of its red member; the four floats of a D3DCOLORVALUE lie
// in a row and are read as an array.
HRESULT CDirect3DDevice7::SetMaterial(D3DMATERIAL7* material)
{
    SetAmbientMaterialColor(&material->ambient.r);
    SetDiffuseMaterialColor(&material->diffuse.r);
    return D3D_OK;
}

// Sends the colour only on a change. UpdateRenderingState sends it again before each draw in any
// case, since a tracked vertex colour can replace it inside OpenGL.
void CDirect3DDevice7::SetAmbientMaterialColor(const float colour[4])
{
    if (std::equal(colour, colour + 4, mAmbient))
        return;
    std::copy(colour, colour + 4, mAmbient);
    gl().Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mAmbient);
}

void CDirect3DDevice7::SetDiffuseMaterialColor(const float colour[4])
{
    if (std::equal(colour, colour + 4, mDiffuse))
        return;
    std::copy(colour, colour + 4, mDiffuse);
    gl().Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mDiffuse);
}

// Matrix loads act on the current mode, and UpdateStageTexture can leave it at GL_TEXTURE. Every
// load must therefore be preceded by this call; a direct MatrixMode call would make mMatrixMode
// stale.
void CDirect3DDevice7::SetMatrixMode(GLenum mode)
{
    if (mMatrixMode == mode)
        return;
    mMatrixMode = mode;
    gl().MatrixMode(mode);
}

// Selects the unit that texture binding, environment, parameter and texture matrix calls act on.
void CDirect3DDevice7::SetActiveUnit(uint32 unit)
{
    if (mActiveUnit == unit)
        return;
    mActiveUnit = unit;
    gl().ActiveTexture(GL_TEXTURE0 + unit);
}

// OpenGL keeps a separate current unit for texture coordinate arrays, so SetActiveUnit doesn't
// affect them and a second mirror is needed.
void CDirect3DDevice7::SetClientActiveUnit(uint32 unit)
{
    if (mClientActiveUnit == unit)
        return;
    mClientActiveUnit = unit;
    gl().ClientActiveTexture(GL_TEXTURE0 + unit);
}

void CDirect3DDevice7::SetCapability(GLenum cap, bool on)
{
    if (on)
        gl().Enable(cap);
    else
        gl().Disable(cap);
}

// The bound protects the 256-entry range of states. The value is stored before it is applied
// because ApplyColorMaterial reads the new value back from mRenderStates.
HRESULT CDirect3DDevice7::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    if (state >= 256 || mRenderStates[state] == value)
        return D3D_OK;
    mRenderStates[state] = value;
    ApplyRenderState(state, value);
    return D3D_OK;
}

// Translates one state. Those that map to a single OpenGL call are sent at once; blending and
// alpha test each combine three states into one setting, so they only raise a flag for the next
// draw.
void CDirect3DDevice7::ApplyRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    float colour[4];
    switch (state)
    {
    case D3DRENDERSTATE_ZENABLE:
        SetCapability(GL_DEPTH_TEST, value != 0);
        break;
    case D3DRENDERSTATE_FILLMODE:
        gl().PolygonMode(GL_FRONT_AND_BACK, value == 3 ? GL_FILL : value == 2 ? GL_LINE : GL_POINT);
        break;
    case D3DRENDERSTATE_SHADEMODE:
        gl().ShadeModel(value == 1 ? GL_FLAT : GL_SMOOTH);
        break;
    case D3DRENDERSTATE_ZWRITEENABLE:
        gl().DepthMask(value != 0);
        break;
    case D3DRENDERSTATE_ALPHATESTENABLE:
    case D3DRENDERSTATE_ALPHAREF:
    case D3DRENDERSTATE_ALPHAFUNC:
        // The enable, reference and function may arrive in any order; UpdateAlphaTest reads all
        // three together.
        mAlphaTestDirty = true;
        break;
    case D3DRENDERSTATE_SRCBLEND:
    case D3DRENDERSTATE_DESTBLEND:
    case D3DRENDERSTATE_ALPHABLENDENABLE:
        mBlendDirty = true;
        break;
    case D3DRENDERSTATE_CULLMODE:
        SetCapability(GL_CULL_FACE, value != 1);
        // Value 1 turns culling off. Otherwise back faces are culled and the value picks the front
        // winding: 2 makes counter-clockwise the front, while 3, the constructor's choice, makes
        // clockwise the front and drops counter-clockwise triangles.
        if (value != 1)
        {
            gl().FrontFace(value == 2 ? GL_CCW : GL_CW);
            gl().CullFace(GL_BACK);
        }
        break;
    case D3DRENDERSTATE_ZFUNC:
        gl().DepthFunc(Lookup(aOpenGLCmpFuncs, value));
        break;
    case D3DRENDERSTATE_DITHERENABLE:
        SetCapability(GL_DITHER, value != 0);
        break;
    case D3DRENDERSTATE_FOGENABLE:
        SetCapability(GL_FOG, value != 0);
        break;
    case D3DRENDERSTATE_FOGCOLOR:
        ColorToFloats(value, colour);
        gl().Fogfv(GL_FOG_COLOR, colour);
        break;
    case D3DRENDERSTATE_FOGSTART:
    case D3DRENDERSTATE_FOGEND:
    case D3DRENDERSTATE_FOGDENSITY:
    {
        const GLenum name = state == D3DRENDERSTATE_FOGSTART ? GL_FOG_START
                            : state == D3DRENDERSTATE_FOGEND ? GL_FOG_END
                                                             : GL_FOG_DENSITY;
        // The DWORD carries a float's bits; a plain numeric conversion would turn 1.0 into
        // 1065353216.
        float parameter = AsFloat(value);
        gl().Fogfv(name, &parameter);
        break;
    }
    case D3DRENDERSTATE_ZBIAS:
        if (value == 0)
            gl().Disable(GL_POLYGON_OFFSET_FILL);
        break;
    case D3DRENDERSTATE_TEXTUREFACTOR:
        ColorToFloats(value, colour);
        // The constant colour belongs to each unit's environment, so both need it for arguments
        // that select GL_CONSTANT. Unit 0 again ends up active.
        for (uint32 unit : {1u, 0u})
        {
            SetActiveUnit(unit);
            gl().TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
        }
        break;
    case D3DRENDERSTATE_LIGHTING:
        SetCapability(GL_LIGHTING, value != 0);
        break;
    case D3DRENDERSTATE_AMBIENT:
        ColorToFloats(value, colour);
        gl().LightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
        break;
    case D3DRENDERSTATE_FOGVERTEXMODE:
        gl().Fogi(GL_FOG_MODE, GL_LINEAR);
        break;
    case D3DRENDERSTATE_DIFFUSEMATERIALSOURCE:
    case D3DRENDERSTATE_AMBIENTMATERIALSOURCE:
        ApplyColorMaterial(state);
        break;
    default:
        break;
    }
}

// Vertex colours feed the material members whose source says so.
void CDirect3DDevice7::ApplyColorMaterial(D3DRENDERSTATETYPE changed)
{
    // Works out what to track from both sources, whichever was just set. In the constructor, the
    // diffuse source arrives while the ambient one is still kUnset, so only GL_DIFFUSE is tracked;
    // when the ambient source follows, both are 1 and GL_AMBIENT_AND_DIFFUSE is chosen.
    const bool diffuseChanged = changed == D3DRENDERSTATE_DIFFUSEMATERIALSOURCE;
    const uint32 own = mRenderStates[changed];
    const uint32 other = mRenderStates[diffuseChanged ? D3DRENDERSTATE_AMBIENTMATERIALSOURCE
                                                      : D3DRENDERSTATE_DIFFUSEMATERIALSOURCE];
    const GLenum ownMember = diffuseChanged ? GL_DIFFUSE : GL_AMBIENT;
    const GLenum otherMember = diffuseChanged ? GL_AMBIENT : GL_DIFFUSE;
    const bool otherOffOrUnset = other == 0 || other == kUnset;
    if (own == kMaterialFromVertex)
    {
        if (other == kMaterialFromVertex)
            gl().ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        else if (otherOffOrUnset)
            gl().ColorMaterial(GL_FRONT_AND_BACK, ownMember);
        // Enabling comes after ColorMaterial because OpenGL copies the current colour into the
        // tracked members as soon as tracking is on; the other order could overwrite the wrong
        // member.
        gl().Enable(GL_COLOR_MATERIAL);
    }
    else if (other == kMaterialFromVertex)
    {
        gl().ColorMaterial(GL_FRONT_AND_BACK, otherMember);
        gl().Enable(GL_COLOR_MATERIAL);
    }
    else if (otherOffOrUnset)
    {
        gl().Disable(GL_COLOR_MATERIAL);
    }
}

// Answers with 0 or 1, not with the stored value: a CULLMODE of 2 or 3 reads back as 1, and a
// CULLMODE of 1 as 0.
HRESULT CDirect3DDevice7::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    switch (state)
    {
    case D3DRENDERSTATE_ZENABLE:
    case D3DRENDERSTATE_ALPHATESTENABLE:
    case D3DRENDERSTATE_ALPHABLENDENABLE:
    case D3DRENDERSTATE_FOGENABLE:
        *value = mRenderStates[state] != 0 ? 1 : 0;
        break;
    case D3DRENDERSTATE_CULLMODE:
        *value = mRenderStates[state] != 1 ? 1 : 0;
        break;
    default:
        break;
    }
    return D3D_OK;
}

HRESULT CDirect3DDevice7::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    // Rejects stages and types outside the stored arrays and drops repeated values before any
    // OpenGL call.
    if (stage >= 2 || type >= CTextureStage::kStateCount || mStages[stage].GetState(type) == value)
        return D3D_OK;
    SetActiveUnit(stage);
    // Stored before being applied, since ApplyTextureParameter takes its values from the stage and
    // not from an argument.
    mStages[stage].StoreState(type, value);
    ApplyTextureStageState(stage, type, value);
    return D3D_OK;
}

// The comparison is exact, which is enough here because only the constants 1, 2 and 4 are passed
// in.
void CDirect3DDevice7::SetScale(float& cached, GLenum name, float scale)
{
    if (cached == scale)
        return;
    cached = scale;
    gl().TexEnvf(GL_TEXTURE_ENV, name, scale);
}

// Sets the combine mode and output scale for either the colour or the alpha half of a stage. Ops
// 4, 5 and 6 all modulate and differ in scale: 1, 2 and 4. Ops 8 and 9 do the same for a signed
// add, with 1 and 2.
void CDirect3DDevice7::ApplyColorOp(CTextureStage& stage, DWORD op, bool alpha)
{
    float& cachedScale = alpha ? stage.alphaScale : stage.rgbScale;
    const GLenum scaleName = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
    const GLenum combineName = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    // Resets the scale first, so an op that leaves through the default case doesn't keep a doubled
    // or quadrupled result. Going from op 5 to op 6 thus sends 1 and then 4.
    SetScale(cachedScale, scaleName, 1.0f);
    GLint combine = 0;
    float scale = 1.0f;
    switch (op)
    {
    case 2:
        combine = GL_REPLACE;
        break;
    case 4:
    case 5:
    case 6:
        combine = GL_MODULATE;
        scale = op == 5 ? 2.0f : op == 6 ? 4.0f : 1.0f;
        break;
    case 7:
        combine = GL_ADD;
        break;
    case 8:
    case 9:
        combine = GL_ADD_SIGNED;
        scale = op == 9 ? 2.0f : 1.0f;
        break;
    case 12:
    case 13:
    case 14:
    case 16:
        combine = GL_INTERPOLATE;
        break;
    case 24:
        combine = GL_DOT3_RGBA;
        break;
    default:
        return; // the combine mode stays as it is
    }
    gl().TexEnvi(GL_TEXTURE_ENV, combineName, combine);
    SetScale(cachedScale, scaleName, scale);
    // Interpolation weighs the first two sources by a third. For op 13 that weight is the alpha of
    // the stage's texture.
    if (op == 13 && !alpha)
    {
        gl().TexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_TEXTURE);
        gl().TexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
    }
}

void CDirect3DDevice7::ApplyTextureStageState(uint32 unit, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    CTextureStage& stage = mStages[unit];
    // Meaningful only for the four argument types; the other cases ignore it.
    const GLint source = ArgumentSource(value);
    switch (type)
    {
    case D3DTSS_COLOROP:
        // Decides whether the stage takes part in drawing: UpdateStageTexture skips a disabled
        // stage and SetArrayPointers turns its coordinate array off.
        stage.SetEnabled(value != kOpDisable);
        ApplyColorOp(stage, value, false);
        break;
    case D3DTSS_ALPHAOP:
        ApplyColorOp(stage, value, true);
        break;
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2:
    {
        // Indexed by distance from COLORARG1. The zero fills the place of ALPHAOP, which lies
        // between the colour and alpha arguments and has its own case above, so it is never sent.
        static constexpr GLenum kNames[] = {GL_SOURCE0_RGB, GL_SOURCE1_RGB, 0, GL_SOURCE0_ALPHA,
                                            GL_SOURCE1_ALPHA};
        if (source)
            gl().TexEnvi(GL_TEXTURE_ENV, kNames[type - D3DTSS_COLORARG1], source);
        break;
    }
    case D3DTSS_TEXCOORDINDEX:
        // 0x00000001 means coordinate set 1 from the vertex, 0x00020000 means the position serves
        // as the coordinate. Any other upper half leaves cameraSpace as it was. The matrix becomes
        // dirty because cameraSpace decides whether the world matrix is multiplied in.
        if ((value >> 16) == 0 || (value & 0xFFFF0000) == kCameraSpacePosition)
        {
            stage.cameraSpace = (value & 0xFFFF0000) == kCameraSpacePosition;
            stage.matrixDirty = true;
        }
        break;
    case D3DTSS_ADDRESS:
        // Splits into the two directions through the public setter, so each is stored and filtered
        // on its own. The nested calls end in ApplyTextureParameter and go no deeper.
        SetTextureStageState(unit, D3DTSS_ADDRESSU, value);
        SetTextureStageState(unit, D3DTSS_ADDRESSV, value);
        break;
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
    case D3DTSS_MAGFILTER:
    case D3DTSS_MINFILTER:
    case D3DTSS_MIPFILTER:
        ApplyTextureParameter(unit, type);
        break;
    case D3DTSS_TEXTURETRANSFORMFLAGS:
        if (value == 0)
        {
            // Resets the stored matrix itself, so a later SetTransform with the earlier matrix
            // differs from it and is loaded again.
            std::memcpy(stage.matrix, &kIdentity, sizeof kIdentity);
            stage.matrixDirty = true;
        }
        break;
    default:
        break;
    }
}

// Through the bound texture's mirror when there is one.
void CDirect3DDevice7::ApplyTextureParameter(uint32 unit, D3DTEXTURESTAGESTATETYPE type)
{
    CTextureStage& stage = mStages[unit];
    OpenGLTextureState state{};
    // Without a texture, or when its state can't be read, no mirror is passed and nothing is
    // written back.
    const bool bound = stage.GetTexture() && ReadTextureState(*stage.GetTexture(), state);
    OpenGLTexParameters& mirror = state.parameters;
    bool changed = false;
    switch (type)
    {
    case D3DTSS_ADDRESSU:
        changed = ApplyTexParameter(GL_TEXTURE_WRAP_S, CTextureStage::Wrap(stage.GetState(type)),
                                    bound ? &mirror.wrapS : nullptr);
        break;
    case D3DTSS_ADDRESSV:
        changed = ApplyTexParameter(GL_TEXTURE_WRAP_T, CTextureStage::Wrap(stage.GetState(type)),
                                    bound ? &mirror.wrapT : nullptr);
        break;
    case D3DTSS_MAGFILTER:
        changed =
            ApplyTexParameter(GL_TEXTURE_MAG_FILTER, stage.MagFilter(), bound ? &mirror.magFilter : nullptr);
        break;
    // Handles both MINFILTER and MIPFILTER: OpenGL has one minification filter that covers the
    // two, which MinFilter supplies.
    default:
        changed =
            ApplyTexParameter(GL_TEXTURE_MIN_FILTER, stage.MinFilter(), bound ? &mirror.minFilter : nullptr);
        break;
    }
    // The state was read into a local copy, so a changed mirror must be written back to the
    // surface or the next comparison would use old values.
    if (bound && changed)
        WriteTextureState(*stage.GetTexture(), state);
}

HRESULT CDirect3DDevice7::SetTexture(DWORD unit, IDirectDrawSurface7* surface)
{
    if (unit >= 2)
        return D3D_OK;
    CTextureStage& stage = mStages[unit];
    SetActiveUnit(unit);
    if (stage.GetTexture())
        stage.GetTexture()->Release();
    stage.ClearTexture();
    if (!surface)
    {
        // A null surface unsets the texture and takes the stage out of drawing.
        stage.SetEnabled(false);
        return D3D_OK;
    }
    // The stage keeps this reference until the texture is replaced or the device is destroyed.
    surface->AddRef();
    stage.SetEnabled(true);
    OpenGLTextureState state{};
    ReadTextureState(*surface, state);
    // First use of this surface as a texture. It gets a name now, but its pixels wait: needsUpload
    // makes the next draw on an enabled stage call UploadTexture, and storageCreated at 0 makes
    // that call allocate the levels.
    if (state.name == 0)
    {
        gl().GenTextures(1, &state.name);
        state.needsUpload = 1;
        state.storageCreated = 0;
        gl().BindTexture(GL_TEXTURE_2D, state.name);
        DDPIXELFORMAT format;
        surface->GetPixelFormat(&format);
        state.internalFormat = GLint(MacOpenGL::GetOpenGLFormat(format).internalFormat);
    }
    stage.SetTexture(surface, state);
    // Keeps the name with the surface, so setting the same surface again finds it and creates no
    // second texture.
    WriteTextureState(*surface, state);
    return D3D_OK;
}

void CDirect3DDevice7::UpdateBlending()
{
    if (!mBlendDirty)
        return;
    mBlendDirty = false;
    const uint32 enable = mRenderStates[D3DRENDERSTATE_ALPHABLENDENABLE];
    // The factors are sent only while blending is on. Factors changed while it is off aren't lost:
    // switching it on raises mBlendDirty again, and they are read from mRenderStates then.
    if (enable != 0 && enable != kUnset)
    {
        const uint32 destination = mRenderStates[D3DRENDERSTATE_DESTBLEND];
        gl().BlendFunc(Lookup(aOpenGLBlends, mRenderStates[D3DRENDERSTATE_SRCBLEND]),
                       destination == kUnset ? GL_ZERO : Lookup(aOpenGLBlends, destination));
        // mGLState records the switch as OpenGL has it, so a change of factors alone sends no
        // Enable.
        if (!mGLState.blendEnabled)
            gl().Enable(GL_BLEND);
        mGLState.blendEnabled = GL_TRUE;
    }
    else
    {
        if (mGLState.blendEnabled)
            gl().Disable(GL_BLEND);
        mGLState.blendEnabled = GL_FALSE;
    }
}

void CDirect3DDevice7::UpdateAlphaTest()
{
    if (!mAlphaTestDirty)
        return;
    mAlphaTestDirty = false;
    const uint32 enable = mRenderStates[D3DRENDERSTATE_ALPHATESTENABLE];
    if (enable != 0 && enable != kUnset)
    {
        const uint32 reference = mRenderStates[D3DRENDERSTATE_ALPHAREF];
        // Scales the reference from 0-255 to OpenGL's 0-1: the constructor's 128 becomes about
        // 0.502.
        gl().AlphaFunc(Lookup(aOpenGLCmpFuncs, mRenderStates[D3DRENDERSTATE_ALPHAFUNC]),
                       reference == kUnset ? 0.0f : float(reference) / 255.0f);
        if (!mGLState.alphaTestEnabled)
            gl().Enable(GL_ALPHA_TEST);
        mGLState.alphaTestEnabled = GL_TRUE;
    }
    else
    {
        if (mGLState.alphaTestEnabled)
            gl().Disable(GL_ALPHA_TEST);
        mGLState.alphaTestEnabled = GL_FALSE;
    }
}

// Brings OpenGL up to date with all deferred state; Draw calls it before each draw.
void CDirect3DDevice7::UpdateRenderingState()
{
    // Sent without a comparison: while GL_COLOR_MATERIAL is on, vertex colours overwrite the
    // tracked members inside OpenGL, and mAmbient and mDiffuse don't see that.
    gl().Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mAmbient);
    gl().Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mDiffuse);
    if (mWorldDirty)
    {
        SetMatrixMode(GL_MODELVIEW);
        // No transpose is needed. Direct3D stores rows for row vectors and OpenGL stores columns
        // for column vectors, which puts the sixteen floats in the same order.
        gl().LoadMatrixf(&mWorld.m[0][0]);
        mWorldDirty = false;
    }
    if (mProjectionDirty)
    {
        SetMatrixMode(GL_PROJECTION);
        gl().LoadMatrixf(&mProjection.m[0][0]);
        mProjectionDirty = false;
    }
    UpdateBlending();
    UpdateAlphaTest();
    for (uint32 unit : {0u, 1u})
        UpdateStageTexture(unit);
}

void CDirect3DDevice7::UpdateStageTexture(uint32 unit)
{
    CTextureStage& stage = mStages[unit];
    IDirectDrawSurface7* surface = stage.GetTexture();
    OpenGLTextureState state{};
    // Leaving here keeps matrixDirty and needsUpload set, so the work is done once the stage is
    // enabled with a texture.
    if (!stage.IsEnabled() || !surface || !ReadTextureState(*surface, state))
        return;
    DDSURFACEDESC2 description;
    surface->GetSurfaceDesc(&description);
    // Every level the surface holds goes up, so that a mip filter always
    // finds a complete texture.
    const uint32 levels = CDirectDrawSurface7::GetLevelCount(description);
    GLint maxLevel = 0;
    GLint minFilter = 0;
    LevelParameters(stage, levels, maxLevel, minFilter);
    OpenGLTexParameters& mirror = state.parameters;
    // The sentinels -1 and 0 from LevelParameters ask for nothing and must not count as a
    // difference.
    const bool levelUpdate =
        (maxLevel >= 0 && mirror.maxLevel != maxLevel) || (minFilter != 0 && mirror.minFilter != minFilter);
    if (!stage.matrixDirty && !state.needsUpload && !levelUpdate)
        return;
    // The parameter, matrix and upload calls below all act on the active unit.
    SetActiveUnit(unit);
    bool changed = false;
    if (maxLevel >= 0)
        changed |= ApplyTexParameter(GL_TEXTURE_MAX_LEVEL, maxLevel, &mirror.maxLevel);
    if (minFilter != 0)
        changed |= ApplyTexParameter(GL_TEXTURE_MIN_FILTER, minFilter, &mirror.minFilter);
    if (stage.matrixDirty)
    {
        SetMatrixMode(GL_TEXTURE);
        // OpenGL multiplies on the right, so with cameraSpace the result is stage matrix times
        // world matrix: the position given as a coordinate passes through the world matrix first
        // and then the stage's.
        gl().LoadMatrixf(stage.matrix);
        stage.matrixDirty = false;
        if (stage.cameraSpace)
            gl().MultMatrixf(&mWorld.m[0][0]);
    }
    if (state.needsUpload)
    {
        UploadTexture(*surface, state, levels);
        changed = true;
    }
    // Saves the cleared needsUpload flag and the new mirror values, without which the next draw
    // would repeat the upload.
    if (changed)
        WriteTextureState(*surface, state);
}

// The highest level OpenGL may sample (-1: left alone) and a minification
// filter that replaces the stage's (0: none).
void CDirect3DDevice7::LevelParameters(const CTextureStage& stage, uint32 levels, GLint& maxLevel,
                                       GLint& minFilter)
{
    const uint32 mipFilter = stage.GetState(D3DTSS_MIPFILTER);
    const bool mipmapped = mipFilter != 1 && mipFilter != CTextureStage::kUnset;
    maxLevel = -1;
    minFilter = 0;
    if (MacOpenGL::IsTextureLODSupported())
    {
        // Levels count from 0, so a surface with four levels allows up to level 3.
        maxLevel = GLint(levels - 1);
        // A mip filter on a single level is swapped for a plain one: GL_NEAREST for mip filter 2,
        // GL_LINEAR for the others.
        if (mipmapped && levels == 1)
            minFilter = mipFilter == 2 ? GL_NEAREST : GL_LINEAR;
    }
    else if (mipmapped)
    {
        minFilter = GL_LINEAR;
    }
}

// Copies all levels from the locked surface into the bound texture. The caller must have made the
// right unit active and must write state back afterwards.
void CDirect3DDevice7::UploadTexture(IDirectDrawSurface7& surface, OpenGLTextureState& state, uint32 levels)
{
    DDSURFACEDESC2 locked;
    surface.Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
    const uint8* data = static_cast<const uint8*>(locked.lpSurface);
    // With no pixels needsUpload stays set, so the next draw tries again.
    if (!data)
    {
        surface.Unlock(nullptr);
        return;
    }
    const MacOpenGL::OpenGLTextureFormat format = MacOpenGL::GetOpenGLFormat(locked.ddpfPixelFormat);
    const bool compressed = IsCompressed(format.internalFormat);
    uint32 width = std::max<uint32>(locked.dwWidth, 1);
    uint32 height = std::max<uint32>(locked.dwHeight, 1);
    // The levels lie one after another in memory, each half the size of the last but never below
    // 1. An 8x2 surface goes up as 8x2, 4x1, 2x1 and 1x1.
    for (uint32 level = 0; level < levels; ++level)
    {
        const uint32 size = CDirectDrawSurface7::GetLevelSizeInBytes(width, height, locked.ddpfPixelFormat);
        const GLint l = GLint(level);
        // The first upload allocates storage; later ones overwrite it in place, which relies on
        // the surface keeping its size and format.
        if (compressed && !state.storageCreated)
            gl().CompressedTexImage2D(GL_TEXTURE_2D, l, format.internalFormat, width, height, 0, size, data);
        else if (compressed)
            gl().CompressedTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, width, height, format.internalFormat, size,
                                         data);
        else if (!state.storageCreated)
            gl().TexImage2D(GL_TEXTURE_2D, l, GLint(format.internalFormat), width, height, 0, format.format,
                            format.type, data);
        else if (levels == 1)
        {
            // A single level streams through the texture's unpack buffer.
            const bool first = state.unpackBuffer == 0;
            // The buffer object is created on the first update after allocation, and its name is
            // kept in state for later ones.
            if (first)
                gl().GenBuffers(1, &state.unpackBuffer);
            gl().BindBuffer(GL_PIXEL_UNPACK_BUFFER, state.unpackBuffer);
            if (first)
                gl().BufferData(GL_PIXEL_UNPACK_BUFFER, size, data, GL_STREAM_DRAW);
            else
            {
                // A null pointer requests fresh storage, so the copy needn't wait for OpenGL to
                // finish reading the previous contents.
                gl().BufferData(GL_PIXEL_UNPACK_BUFFER, size, nullptr, GL_STREAM_DRAW);
                if (void* mapped = gl().MapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_WRITE_ONLY))
                {
                    std::memcpy(mapped, data, size);
                    gl().UnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
                }
            }
            // While an unpack buffer is bound the last argument is an offset into it, so null
            // means its start.
            gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format.format, format.type, nullptr);
        }
        else
            gl().TexSubImage2D(GL_TEXTURE_2D, l, 0, 0, width, height, format.format, format.type, data);
        data += size;
        width = std::max<uint32>(width / 2, 1);
        height = std::max<uint32>(height / 2, 1);
    }
    // Left bound, the buffer would make the next upload's client pointer be taken as an offset.
    if (state.unpackBuffer)
        gl().BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    state.storageCreated = 1;
    surface.Unlock(nullptr);
    state.needsUpload = 0;
}

// Describes the vertices to OpenGL. Draw binds the array buffer first, since the pointers set here
// are offsets into it.
void CDirect3DDevice7::SetArrayPointers(const CDirect3DVertexBuffer7& buffer, uint32 startVertex)
{
    const GLsizei stride = GLsizei(buffer.GetVertexSize());
    // Moves the start of every array to startVertex: with startVertex 10 and a stride of 32 the
    // base is 320. The draw calls then count from 0.
    const uint8* base = reinterpret_cast<const uint8*>(uintptr_t(startVertex) * uintptr_t(stride));
    const CDirect3DVertexBuffer7::Layout& layout = buffer.GetLayout();
    mVertexArray.SetPointer(3, GL_FLOAT, stride, base);
    mVertexArray.SetEnable(GL_VERTEX_ARRAY, true);
    // A negative offset means the vertices carry no colour.
    if (layout.colorOffset >= 0)
    {
        // A vertex colour is the word 0xAARRGGBB: blue comes first in memory.
        mColorArray.SetPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + layout.colorOffset);
        mColorArray.SetEnable(GL_COLOR_ARRAY, true);
    }
    else
    {
        mColorArray.SetEnable(GL_COLOR_ARRAY, false);
    }
    for (uint32 unit : {0u, 1u})
    {
        CTextureStage& stage = mStages[unit];
        SetClientActiveUnit(unit);
        stage.texCoordArray.SetEnable(GL_TEXTURE_COORD_ARRAY, stage.IsEnabled());
        if (!stage.IsEnabled())
            continue;
        // The position, three floats at the start of the vertex, doubles as the texture
        // coordinate; the texture matrix built in UpdateStageTexture transforms it.
        if (stage.cameraSpace)
        {
            stage.texCoordArray.SetPointer(3, GL_FLOAT, stride, base);
            continue;
        }
        // Drops the generation bits and limits the index to the two sets in the layout, so an
        // index of 3 uses set 1.
        const uint32 set = std::min<uint32>(stage.GetState(D3DTSS_TEXCOORDINDEX) & 0xFFFF, 1);
        stage.texCoordArray.SetPointer(layout.texCoordSize[set], GL_FLOAT, stride,
                                       base + layout.texCoordOffset[set]);
    }
}

void CDirect3DDevice7::Draw(IDirect3DVertexBuffer7* buffer, DWORD startVertex)
{
    UpdateRenderingState();
    // An unchecked cast: the buffer must be a CDirect3DVertexBuffer7, as
    // CDirect3D7::CreateVertexBuffer makes them.
    auto* vertices = static_cast<CDirect3DVertexBuffer7*>(buffer);
    CDirect3DVertexBuffer7::BindArrayBuffer(vertices->GetBufferObject());
    SetArrayPointers(*vertices, startVertex);
}

HRESULT CDirect3DDevice7::DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                          DWORD startVertex, DWORD vertexCount, DWORD)
{
    // Without a buffer nothing is drawn, and the call still reports success.
    if (!buffer)
        return D3D_OK;
    Draw(buffer, startVertex);
    // The first vertex is 0 because SetArrayPointers has already moved the arrays to startVertex.
    gl().DrawArrays(Lookup(aOpenGLPrimitives, type), 0, GLsizei(vertexCount));
    return D3D_OK;
}

HRESULT CDirect3DDevice7::DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                                 DWORD startVertex, DWORD, uint16* indices, DWORD indexCount,
                                                 DWORD)
{
    if (!buffer)
        return D3D_OK;
    Draw(buffer, startVertex);
    // Indices count from startVertex as well: index 5 with startVertex 100 fetches vertex 105.
    gl().DrawElements(Lookup(aOpenGLPrimitives, type), GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
    return D3D_OK;
}
