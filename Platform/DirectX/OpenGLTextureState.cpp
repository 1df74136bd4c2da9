/*
 * Reads and writes a texture surface's OpenGL record as one raw block of private data.
 */
#include "Platform/DirectX/OpenGLTextureState.h"

#include "Platform/DirectX/IDirectDrawSurface7.h"

namespace
{
// The record is stored under the all-zero tag.
constexpr GUID kTextureStateTag{};
} // namespace

bool ReadTextureState(IDirectDrawSurface7& surface, OpenGLTextureState& state)
{
    DWORD size = sizeof state;
    // On return size holds the stored length, so a block of another length counts as no record.
    return surface.GetPrivateData(kTextureStateTag, &state, &size) == DD_OK && size == sizeof state;
}

void WriteTextureState(IDirectDrawSurface7& surface, const OpenGLTextureState& state)
{
    surface.SetPrivateData(kTextureStateTag, &state, sizeof state, 0);
}
