/*
 * Keeps one texture unit's Direct3D stage states and turns them into OpenGL calls, leaving out
 * those that would change nothing. Filters and wraps belong to the texture object in OpenGL, so
 * they are worked out afresh from the stage states at each bind and compared with that texture's
 * own mirror. The caller must have made the unit active first.
 */
#include "Platform/DirectX/CTextureStage.h"

#include "Platform/DirectX/OpenGLTextureState.h"
#include "Platform/ZTK/MacGL.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr uint32 kPointFilter = 1;
constexpr uint32 kLinearFilter = 2;
constexpr uint32 kWrap = 1;
} // namespace

bool ApplyTexParameter(GLenum name, GLint value, GLint* mirror)
{
    // Without a mirror there is nothing to compare, so the parameter is set and the result is
    // true.
    if (mirror && *mirror == value)
        return false;
    gl().TexParameteri(GL_TEXTURE_2D, name, value);
    if (mirror)
        *mirror = value;
    return true;
}

CTextureStage::CTextureStage()
{
    std::copy(std::begin(kIdentityMatrix), std::end(kIdentityMatrix), matrix);
    std::fill(std::begin(mStates), std::end(mStates), kUnset);
    GetDefaultOpenGLState(environment);
}

void CTextureStage::SetEnabled(bool enabled)
{
    // The initial kUnset is neither 0 nor 1, so the first call reaches OpenGL whichever way it
    // goes.
    if (mEnabled == uint32(enabled))
        return;
    mEnabled = uint32(enabled);
    if (enabled)
        gl().Enable(GL_TEXTURE_2D);
    else
        gl().Disable(GL_TEXTURE_2D);
}

GLint CTextureStage::MagFilter() const
{
    return mStates[D3DTSS_MAGFILTER] == kPointFilter ? GL_NEAREST : GL_LINEAR;
}

GLint CTextureStage::MinFilter() const
{
    const bool linear = mStates[D3DTSS_MINFILTER] == kLinearFilter;
    // An unset state (0xCCCCCCCC) lands in the default, so no mip levels are sampled.
    switch (mStates[D3DTSS_MIPFILTER])
    {
    case 2:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case 3:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default:
        return linear ? GL_LINEAR : GL_NEAREST;
    }
}

GLint CTextureStage::Wrap(uint32 address)
{
    return address == kWrap ? GL_REPEAT : GL_CLAMP;
}

void CTextureStage::SetTexture(IDirectDrawSurface7* surface, OpenGLTextureState& state)
{
    mTexture = surface;
    // The bind must come first, since glTexParameteri acts on the bound texture.
    gl().BindTexture(GL_TEXTURE_2D, state.name);
    OpenGLTexParameters& mirror = state.parameters;
    ApplyTexParameter(GL_TEXTURE_MAG_FILTER, MagFilter(), &mirror.magFilter);
    ApplyTexParameter(GL_TEXTURE_WRAP_S, Wrap(mStates[D3DTSS_ADDRESSU]), &mirror.wrapS);
    ApplyTexParameter(GL_TEXTURE_WRAP_T, Wrap(mStates[D3DTSS_ADDRESSV]), &mirror.wrapT);
    ApplyTexParameter(GL_TEXTURE_MIN_FILTER, MinFilter(), &mirror.minFilter);
}
