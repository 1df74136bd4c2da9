#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

// The pixel layout of the window the game draws into, which every off-screen
// frame it copies to or from shares: a copy between equal formats is a plain
// copy of memory, where any other is converted pixel by pixel, which a
// software renderer does in its shaders at a high price on every frame.
namespace MacGLFrameFormat
{
// Windows keep their pixels in this byte order; the unsized format lets the
// driver pick its storage from that layout.
constexpr GLint kColorFormat = GL_RGBA;
constexpr GLenum kColorLayout = GL_BGRA;
constexpr GLenum kColorType = GL_UNSIGNED_BYTE;
// Depth and stencil share one buffer, as the window's do.
constexpr GLenum kDepthFormat = GL_DEPTH24_STENCIL8;
} // namespace MacGLFrameFormat
